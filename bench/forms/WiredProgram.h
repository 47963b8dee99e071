// SPDX-License-Identifier: MIT
#pragma once
// A child run's program as main() makes it: the program folder the parent
// made, the name lists, the main window with the program's own wiring, and
// a message handler that answers every box at once and counts them.
#include <QString>

#include "app/Kytkennat.h"
#include "frame/ProgramFolder.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/NameLists.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/ui/MessageBox.h"

namespace bench {

inline int& boxesShown() {
  static int n = 0;
  return n;
}

struct WiredProgram {
  explicit WiredProgram(const QString& folder) {
    using namespace ralvo;
    setProgramFolder(folder);
    asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
    AlustaNimilistat();
    kytkeOhjelma(ohjelma);
    ui::setMessageHandler([](const ui::Message&) {
      ++boxesShown();
      return int(ui::Yes);
    });
  }
  ralvo::Ohjelma ohjelma;
};

}  // namespace bench
