// SPDX-License-Identifier: MIT
#include "app/KiertoHooks.h"

#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/forms/WindowStands.h"
#include "records/Kierto_rivit.h"
#include "records/forms/frmKierto.h"
#include "records/forms/frmPTase.h"
#include "records/forms/tabKirjanpito.h"
#include "rules/forms/LannoitteenValinta.h"

namespace ralvo {

// Opens the rotation window and the phosphorus history from the plan window, crop windows,
// fertilizer choice and bookkeeping tab. The commands mostly work on the current parcel in gLohko
// and the plan path in gSuunnitelmaikkuna, both read when the command runs. Only the search for a
// starting entry writes a value back, into a field of the tab.
void kytkeKierto() {
  auto& ikkunat = suunnitelmaikkunanKytkennat().ikkunat;
  ikkunat.avaaKiertoikkuna = [](const QString& polku, const QString& perLohTunnus) {
    frmKierto::AvaaKiertoikkuna(polku, perLohTunnus, frmLannoitus::nykyinen());
  };
  auto& viljat = Viljat::kytkennat().komennot;
  viljat.insert(QStringLiteral("cmdHistoria"), [](Viljat& ikkuna) {
    // A key of 0 means no current parcel, and the rotation window is then not opened.
    if (gLohko.keyLohko != 0)
      frmKierto::AvaaKiertoikkuna(gSuunnitelmaikkuna.pubDBPolku, gLohko.perLohTunnus, &ikkuna);
  });
  viljat.insert(QStringLiteral("cmdPTasehistoria"),
                [](Viljat& ikkuna) { frmPTase::NaytaTasetiedot(gLohko.perLohTunnus, &ikkuna); });
  // The other crops window opens the rotation window through the plan window's hook.
  frmMuut::kytkennat().komennot.insert(QStringLiteral("cmdPTasehistoria"), [](frmMuut& ikkuna) {
    frmPTase::NaytaTasetiedot(gLohko.perLohTunnus, &ikkuna);
  });
  LannoitteenValinta::tasetiedot() = [](QWidget* omistaja, const QString& perLohTunnus) {
    frmPTase::NaytaTasetiedot(perLohTunnus, omistaja);
  };
  auto& tab = tabKirjanpito::komennot();
  tab.insert(QStringLiteral("cmdHaeTasausmerkinnanAlku"), [](tabKirjanpito& t) {
    const QString vuosi = LueSuunnitteluvuosi(gSuunnitelmaikkuna.pubDBPolku);
    // Without a planning year in the plan there is nothing to search back from, so the field stays
    // as it is.
    if (vuosi.isEmpty()) return;
    // A year that is no number finds nothing before it.
    const double arvo = Kiertovuosiluku(vuosi);
    // The range is tested before the cast, because converting a double that does not fit 16 bits
    // is undefined. The year 1995 stays 1995, while 40000, a negative value and NaN all become 0.
    const auto aloitusvuosi = std::int16_t(arvo > 0 && arvo < 32767 ? arvo : 0);
    // Set up before the search, which is given the tab's window as owner, so that the last line
    // can tell whether that window still stands.
    const ui::WindowStands seisoo(&t.ikkuna());
    const std::int16_t alku = frmPTase::EtsiAloitusmerkinta(
        gLohko.perLohTunnus, gLohko.kasvuLohTunnus, gLohko.Pala, aloitusvuosi, true, &t.ikkuna());
    // Zero or less means no starting year was found, and the old field value is kept.
    if (alku > 0 && seisoo) t.aseta(QStringLiteral("sTasauksenAlVuosi"), QString::number(alku));
  });
  tab.insert(QStringLiteral("cmdTasausjakso"),
             [](tabKirjanpito& t) { frmPTase::NaytaTasetiedot(gLohko.perLohTunnus, &t.ikkuna()); });
}

}  // namespace ralvo
