// SPDX-License-Identifier: MIT
#include "app/ManureTypeCommands.h"

#include <QAction>

#include "frame/forms/Ohjelma.h"
#include "inputs/forms/frmMuutaLanta.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"

namespace ralvo {

// Connects the manure-type editor to two commands that differ in the database opened and in the
// flag given to AvaaLantanimet: true for the main window's, false for the plan window's. Each
// lambda reads its path when the command runs, so the editor follows whichever database is set at
// that moment.
void kytkeLantalajit(Ohjelma& ohjelma) {
  if (QAction* a = ohjelma.komento(QStringLiteral("mnuKarjanlanta"))) {
    QObject::connect(a, &QAction::triggered, &ohjelma, [&ohjelma] {
      frmMuutaLanta editori(&ohjelma);
      QString polku = gOhjelmanAsetukset.sPerustietokanta;
      editori.AvaaLantanimet(polku, true);
    });
    // Enabled once its handler is connected; without this action the plan window's command is
    // still set.
    a->setEnabled(true);
  }
  suunnitelmaikkunanKytkennat().komennot.insert(QStringLiteral("mnuKarjanlanta"),
                                                [](frmLannoitus& ikkuna) {
                                                  frmMuutaLanta editori(&ikkuna);
                                                  QString polku = gSuunnitelmaikkuna.pubDBPolku;
                                                  editori.AvaaLantanimet(polku, false);
                                                });
}

}  // namespace ralvo
