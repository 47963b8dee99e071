// SPDX-License-Identifier: MIT
#include "planwindow/PlanWindowState.h"

#include "plandb/State.h"

namespace ralvo {

// Holds the window's global record and the map lists, and registers their clearing with the plan's
// and the program's state.
PlanWindowState gSuunnitelmaikkuna;

EiTabPaivitysta::EiTabPaivitysta(std::int16_t arvo)
    : entinen_(gSuunnitelmaikkuna.pubTabOhjaintaEiPaiviteta) {
  gSuunnitelmaikkuna.pubTabOhjaintaEiPaiviteta = arvo;
}

// Restores the value found, not 0, so a nested guard leaves the outer one's in force.
EiTabPaivitysta::~EiTabPaivitysta() {
  gSuunnitelmaikkuna.pubTabOhjaintaEiPaiviteta = entinen_;
}
QStringList gKarttakerrokset;
QStringList gFonttikoot;

namespace {
[[maybe_unused]] const bool kIkkunaOsana = PlanState::addPart([] { gSuunnitelmaikkuna.reset(); });
[[maybe_unused]] const bool kKarttaOsana = ProgramState::addPart([] {
  gKarttakerrokset.clear();
  gFonttikoot.clear();
});
}  // namespace

}  // namespace ralvo
