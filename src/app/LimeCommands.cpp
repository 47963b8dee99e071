// SPDX-License-Identifier: MIT
#include "app/LimeCommands.h"

#include <QAction>

#include "frame/forms/Ohjelma.h"
#include "inputs/forms/frmKalinValinta.h"
#include "inputs/forms/frmKalkinMuutos.h"
#include "inputs/forms/frmKalkkiArvio.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/WindowStands.h"
#include "rules/basKALKKI.h"

namespace ralvo {

// Handles liming from the plan window and connects it to the menus. The choice dialog stores
// through a callback, and the new key reaches gLohko and the list of limed areas only after
// acceptance. The estimate goes on to the plan by looking up the same registered command, so both
// ways lead through one function.
void cmdKalkitus_Click(frmLannoitus& ikkuna) {
  if (gLohko.keyLohko == 0 || !ikkuna.TarkistaYksiLohkoValittuna(ikkuna.lista())) return;
  PlanWindowState& s = gSuunnitelmaikkuna;
  // A nonzero key means the parcel already has a lime plan; it is shown and nothing is stored.
  if (gLohko.fKeyKalSu != 0) {
    NaytaKalkitus(s.pubDBPolku, QString::number(gLohko.keyLohko), true);
    return;
  }
  NollaaKalkitus();
  // Stored by the window's OK, so that a failed store (a full disk) leaves
  // the window open with the choice.
  const std::int32_t lohko = gLohko.keyLohko;
  // Filled by the callback through a reference, so the callback must not run after this function
  // has returned. The parcel key is copied instead, which keeps the store on the parcel chosen at
  // the start even if gLohko changes meanwhile.
  std::int32_t avain = 0;
  const ui::WindowStands seisoo(&ikkuna);
  frmKalinValinta::NaytaKalkinvalinta(&ikkuna, [&s, lohko, &avain] {
    ui::HourglassGuard tiimalasi;
    return TallennaKalkitus(s.pubDBPolku, lohko, avain);
  });
  ui::HourglassGuard tiimalasi;
  // Only -1 means accepted. The window is checked too, since it is used below and may have gone
  // while the dialog was open.
  if (gLomakeHyvaksytty != -1 || !seisoo) return;
  gLohko.fKeyKalSu = avain;
  // Counted once, whatever the list held before.
  s.colKalSuPAlat.poista(gLohko.keyLohko);
  s.colKalSuPAlat.lisaa(gLohko.keyLohko, gLohko.Pala);
  ikkuna.paivitaAlat();
  ikkuna.NaytaLohkonOtsikko();
}

void cmdKalkkiArvio_Click(frmLannoitus& ikkuna) {
  if (gLohko.keyLohko == 0 || !ikkuna.TarkistaYksiLohkoValittuna(ikkuna.lista())) return;
  frmKalkkiArvio::NaytaKalkkiArvio(&ikkuna);
}

void kytkeKalkitus(Ohjelma& ohjelma) {
  if (QAction* a = ohjelma.komento(QStringLiteral("mnuKalkki"))) {
    QObject::connect(a, &QAction::triggered, &ohjelma, [&ohjelma] {
      // The editor is a local object, destroyed as soon as AvaaKalkkinimet returns.
      frmKalkinMuutos editori(&ohjelma);
      editori.AvaaKalkkinimet(gOhjelmanAsetukset.sYhteinenKanta, true);
    });
    a->setEnabled(true);
  }
  auto& k = suunnitelmaikkunanKytkennat();
  k.komennot.insert(QStringLiteral("cmdKalkitus"), cmdKalkitus_Click);
  k.komennot.insert(QStringLiteral("cmdKalkkiArvio"), cmdKalkkiArvio_Click);
  frmKalkkiArvio::suunnittele() = [] {
    // Whatever the plan window's command is by then.
    const auto komento =
        suunnitelmaikkunanKytkennat().komennot.value(QStringLiteral("cmdKalkitus"));
    // With no plan window, or no command under that name, the request does nothing.
    if (frmLannoitus* ikkuna = frmLannoitus::nykyinen(); ikkuna && komento) komento(*ikkuna);
  };
  // Kept by value so that the new hook can run the earlier one first; overwriting it would leave
  // the other dialogs loaded.
  auto aiempi = k.puraIkkunat;
  k.puraIkkunat = [aiempi] {
    if (aiempi) aiempi();
    frmKalinValinta::pura();
  };
}

}  // namespace ralvo
