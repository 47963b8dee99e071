// SPDX-License-Identifier: MIT
#include "app/CareHarvestHooks.h"

#include <QListWidget>

#include "cropforms/cereal/forms/Viljat.h"
#include "frame/forms/PERUS_ikkunat.h"
#include "map/forms/frmValitseLohkot.h"
#include "plandb/tLohko.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/Messages.h"
#include "records/Satomerkinnat.h"
#include "records/forms/frmKasvinsuojelu.h"
#include "records/forms/frmKeskisato.h"
#include "records/forms/frmMerkintaUseita.h"
#include "records/forms/frmSato.h"
#include "records/forms/frmTilanKeskisato.h"
#include "records/forms/frmValmiitMerkinnat.h"
#include "records/forms/tabKirjanpito.h"

namespace ralvo {
namespace {

// Opens the average yields for the rows selected in the plan window's list. With no row selected
// nothing opens, and ilmoita decides whether the user is told why.
void avaaKeskisadot(tabKirjanpito& tab, bool ilmoita) {
  const auto n = std::int16_t(ValittujenRivienMaara(tab.ikkuna().lista(), false));
  if (n == 0) {
    if (ilmoita)
      ui::information(QStringLiteral("Valitse lohkolistasta lohkot joilta keskisato lasketaan"));
    return;
  }
  frmKeskisato::NaytaKeskisadot(n, &tab.ikkuna());
}

}  // namespace

void kytkeHoitoJaSato() {
  auto& k = tabKirjanpito::komennot();
  k.insert(QStringLiteral("cmdHoitoUseita"), [](tabKirjanpito& tab) {
    frmHoitomerkintaUseita f(&tab.ikkuna());
    f.TeeHoitomerkinnat(tab.ikkuna().lista());
  });
  k.insert(QStringLiteral("cmdUseita"), [](tabKirjanpito& tab) {
    frmSatomerkintaUseita f(&tab.ikkuna());
    f.TeeSatomerkinnat(tab.ikkuna().lista());
  });
  for (int i = 0; i < 6; ++i) {
    // Command keys count from 0 but the places from 1, so cmdTaytaKasvinsuojelu_0 fills place 1.
    // The columns are looked up once here, and each callback keeps its own copy.
    const QStringList sarakkeet = merkintapaikanSarakkeet(Merkintalaji::Hoito, i + 1);
    k.insert(QStringLiteral("cmdTaytaKasvinsuojelu_%1").arg(i), [sarakkeet](tabKirjanpito& tab) {
      QString merkinta, pvm;
      // On false both fields stay as they were.
      if (!frmValmiitMerkinnat::ValmiitKasvinsuojelumerkinnat(merkinta, pvm, &tab.ikkuna())) return;
      tab.aseta(sarakkeet[0], db::Value(merkinta));
      // An empty date keeps the one already in the tab, though the entry text is replaced.
      if (!pvm.isEmpty()) tab.aseta(sarakkeet[1], db::Value(pvm));
    });
  }
  // Keys 4 to 7 stand for harvest places 1 to 4: cmdSatosumma_4 gives 4 - 3 = 1.
  for (int i = 4; i <= 7; ++i) {
    const QStringList sarakkeet = merkintapaikanSarakkeet(Merkintalaji::Sato, i - 3);
    k.insert(QStringLiteral("cmdSatosumma_%1").arg(i), [sarakkeet](tabKirjanpito& tab) {
      QString ha = tab.kentta(sarakkeet[1]);
      QString yht = tab.kentta(sarakkeet[3]);
      // The tab's present values go in through ha and yht, and the results come back in them; the
      // tab is written only on true. gLohko is read at the click, not when the hook is set.
      if (!frmSato::LaskeSato(gLohko.Pala, ha, yht, &tab.ikkuna())) return;
      tab.aseta(sarakkeet[1], db::Value(ha));
      tab.aseta(sarakkeet[3], db::Value(yht));
    });
  }
  k.insert(QStringLiteral("cmdKeskisato"), [](tabKirjanpito& tab) { avaaKeskisadot(tab, true); });
  k.insert(QStringLiteral("cmdValitseKeskisato"), [](tabKirjanpito& tab) {
    bool valittu = false;
    {
      // The inner block destroys this window before the averages open; only valittu outlives it.
      frmValitseLohkot valinta(&tab.ikkuna());
      std::int16_t vapaat = -1;
      valittu = valinta.ValitseListanLohkot(vapaat);
    }
    // With false, a choice that leaves no row selected ends without a message.
    if (valittu) avaaKeskisadot(tab, false);
  });
  k.insert(QStringLiteral("cmdTilanKeskisato"),
           [](tabKirjanpito& tab) { frmTilanKeskisato::AsetaKeskisato(&tab.ikkuna()); });
  // The cereal window's planned plant protection; the window shows it again after.
  Viljat::kytkennat().komennot.insert(QStringLiteral("cmdKasvinsuojelu"), [](Viljat& ikkuna) {
    // The form works on a copy, written back only when it returns true.
    QString teksti = ikkuna.tila().lblKasvinsuojelu;
    if (frmKasvinsuojelu::TeeKasvinsuojelumerkinta(teksti, &ikkuna))
      ikkuna.tila().lblKasvinsuojelu = teksti;
  });
}

}  // namespace ralvo
