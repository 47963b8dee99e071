// SPDX-License-Identifier: MIT
#include "app/ParcelCommands.h"

#include "commands/forms/frmJaaLohko.h"
#include "commands/forms/frmYhdistaLohkot.h"
#include "map/forms/frmValitseLohkot.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmPeruslohkolista.h"

namespace ralvo {

// Fills the plan window's hooks and command table with the parcel dialogs. The split and merge
// dialogs live only for one call, so their results are copied out before they go, while the
// identifier list is a shared window that the update, select and unload hooks all reach.
void kytkeLohkojenKasittely() {
  auto& k = suunnitelmaikkunanKytkennat();
  // The result is copied only after a successful split; on false the caller's tulos keeps what it
  // had.
  k.ikkunat.jaaLohko = [](const QString& polku, std::int32_t avain, float ala, tJaonTulos& tulos) {
    frmJaaLohko jako(frmLannoitus::nykyinen());
    if (!jako.JaaLohko(polku, avain, ala)) return false;
    tulos = jako.tulos();
    return true;
  };
  k.ikkunat.yhdistaLohkot = [](const QString& polku, std::int32_t avain1, std::int32_t avain2,
                               std::int32_t& jaava, std::int32_t& poistettava) {
    frmYhdistaLohkot yhdistys(frmLannoitus::nykyinen());
    if (!yhdistys.Yhdista(polku, avain1, avain2)) return false;
    jaava = yhdistys.tulos().pubJaava;
    poistettava = yhdistys.tulos().pubPoistettava;
    return true;
  };
  // Asked with false, the list may be null; then there is nothing to update and the call does
  // nothing.
  k.ikkunat.paivitaPeruslohkolista = [] {
    if (frmPeruslohkolista* l = frmPeruslohkolista::ikkuna(false)) l->PaivitaLista();
  };
  k.valitsePeruslohkolistalla = [](std::int32_t avain) {
    if (frmPeruslohkolista* l = frmPeruslohkolista::ikkuna(false)) l->valitseLohko(avain);
  };
  k.komennot.insert(QStringLiteral("cmdValitse"), [](frmLannoitus& ikkuna) {
    frmValitseLohkot valinta(&ikkuna);
    std::int16_t vapaat = -1;
    valinta.ValitseListanLohkot(vapaat);
  });
  k.komennot.insert(QStringLiteral("cmdPeruslohkolista"),
                    [](frmLannoitus&) { frmPeruslohkolista::ikkuna(true)->NaytaLista(); });
  // The earlier hook is kept and runs before the list is unloaded.
  k.puraIkkunat = [aiempi = k.puraIkkunat] {
    if (aiempi) aiempi();
    frmPeruslohkolista::pura();
  };
}

}  // namespace ralvo
