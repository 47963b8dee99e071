// SPDX-License-Identifier: MIT
#include "app/CompanionHooks.h"

#include <QAction>

#include "cropforms/companions/forms/Lajikkeet.h"
#include "cropforms/companions/forms/frmAsetaN.h"
#include "cropforms/companions/forms/frmHivenet.h"
#include "cropforms/companions/forms/frmLajikeN.h"
#include "cropforms/companions/forms/frmNTarkennukset.h"
#include "frame/forms/Ohjelma.h"
#include "inputs/forms/Siemen.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "records/forms/tabKirjanpito.h"

namespace ralvo {

// Connects menu actions, plan window commands and tab buttons to the variety and nitrogen dialogs.
// The two unload hooks are extended, not replaced: each keeps the function found there, runs it
// first and then unloads its own dialog. Call this once for a main window, since a second call
// would connect the actions again and one click would run twice.
void kytkeLajikkeet(Ohjelma& ohjelma) {
  if (QAction* a = ohjelma.komento(QStringLiteral("mnuLajikkeet"))) {
    QObject::connect(a, &QAction::triggered, &ohjelma,
                     [&ohjelma] { Lajikkeet::PaivitaLajikelista(&ohjelma); });
    // Enabled only after the connection is made; a menu without this action skips both steps.
    a->setEnabled(true);
  }
  if (QAction* a = ohjelma.komento(QStringLiteral("mnuLajikeN"))) {
    QObject::connect(a, &QAction::triggered, &ohjelma, [&ohjelma] {
      frmAsetaN::NaytaLajikkeidenTypentarve(gOhjelmanAsetukset.sYhteinenKanta, &ohjelma);
    });
    a->setEnabled(true);
  }
  auto& k = suunnitelmaikkunanKytkennat();
  k.komennot.insert(QStringLiteral("mnuLajikkeet"),
                    [](frmLannoitus& ikkuna) { Lajikkeet::PaivitaLajikelista(&ikkuna); });
  // The bookkeeping tab's "Näytä": the plan's N refinements by the parcel list.
  tabKirjanpito::komennot().insert(QStringLiteral("cmdNaytaNTarkennukset"), [](tabKirjanpito&) {
    // The plan window is looked up when the button is pressed, and without one nothing is shown.
    if (frmLannoitus* f = frmLannoitus::nykyinen())
      frmNTarkennukset::NaytaNTarkennukset(gSuunnitelmaikkuna.pubDBPolku, f->lista(), f);
  });
  Siemen::lajikerekisteri() = [] { return Lajikkeet::PaivitaLajikelista(Siemen::ikkuna(false)); };
  // Copied before the assignment below overwrites the hook; an empty earlier hook is skipped when
  // the chain runs.
  auto lajikeN = k.puraLajikeN;
  k.puraLajikeN = [lajikeN] {
    if (lajikeN) lajikeN();
    frmLajikeN::pura();
  };
  auto ikkunat = k.puraIkkunat;
  k.puraIkkunat = [ikkunat] {
    if (ikkunat) ikkunat();
    frmHivenet::pura();
  };
}

}  // namespace ralvo
