// SPDX-License-Identifier: MIT
#include "support/forms/StartedProgram.h"

#include <QApplication>

#include "app/Kytkennat.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"

namespace ralvo::test {

// Builds and wires a main window, opens plans through its hooks and tears it down again. The
// program folder and the plan window's hooks are global state that outlives the returned object,
// so the hooks are emptied at both ends.
std::unique_ptr<Ohjelma> startProgram(const QString& programFolder) {
  frmLannoitus::kytkennat() = {};
  asetaOhjelmakansio(gOhjelmanAsetukset, programFolder);
  auto ohjelma = std::make_unique<Ohjelma>();
  ohjelma->avausikkunanKestoMs = 0;
  kytkeOhjelma(*ohjelma);
  ohjelma->paivitaKomennot();
  if (!ohjelma->kaynnista()) return nullptr;
  return ohjelma;
}

bool openPlan(Ohjelma& ohjelma, const QString& plan) {
  MessageScript hiljaa;
  hiljaa.acceptAll();
  const bool auki = ohjelma.kytkennat.avaaSuunnitelma(plan);
  // Runs while the script is still in scope, so boxes raised by queued events are answered too.
  QApplication::processEvents();
  return auki;
}

void closeProgram(std::unique_ptr<Ohjelma>& ohjelma) {
  // Closes the parent holding the form while the program object still exists; skipped when no plan
  // is open.
  if (frmLannoitus* w = frmLannoitus::nykyinen()) w->parentWidget()->close();
  ohjelma.reset();
  frmLannoitus::kytkennat() = {};
  db::closeIdleConnections();
}

}  // namespace ralvo::test
