/*
 * Ties the variety list and the variety N dialogs to the menu commands of the main window, to the
 * fertilising window's command table and to the seed window's hook. It also extends two of the
 * fertilising window's teardown hooks so that the dialogs opened from there are unloaded with it.
 */
#include "cropforms/forms/CompanionHooks.h"

#include <QAction>

#include "cropforms/forms/Lajikkeet.h"
#include "cropforms/forms/frmAsetaN.h"
#include "cropforms/forms/frmHivenet.h"
#include "cropforms/forms/frmLajikeN.h"
#include "frame/forms/Ohjelma.h"
#include "inputs/forms/Siemen.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/forms/frmLannoitus.h"

namespace ralvo {

void kytkeLajikkeet(Ohjelma& ohjelma) {
  // A command the main window does not have is skipped; one that is found is enabled only once its
  // handler is connected.
  if (QAction* a = ohjelma.komento(QStringLiteral("mnuLajikkeet"))) {
    QObject::connect(a, &QAction::triggered, &ohjelma,
                     [&ohjelma] { Lajikkeet::PaivitaLajikelista(&ohjelma); });
    a->setEnabled(true);
  }
  if (QAction* a = ohjelma.komento(QStringLiteral("mnuLajikeN"))) {
    QObject::connect(a, &QAction::triggered, &ohjelma, [&ohjelma] {
      frmAsetaN::NaytaLajikkeidenTypentarve(gOhjelmanAsetukset.sYhteinenKanta, &ohjelma);
    });
    a->setEnabled(true);
  }
  auto& k = frmLannoitus::kytkennat();
  k.komennot.insert(QStringLiteral("mnuLajikkeet"),
                    [](frmLannoitus& ikkuna) { Lajikkeet::PaivitaLajikelista(&ikkuna); });
  Siemen::lajikerekisteri() = [] { return Lajikkeet::PaivitaLajikelista(Siemen::ikkuna(false)); };
  // The earlier hook is copied and run first, so its work is kept. Each further call of
  // kytkeLajikkeet would add another layer to the chain.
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
