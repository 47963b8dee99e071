#include "planwindow/PlanWindowState.h"

#include "plandb/State.h"

namespace ralvo {

PlanWindowState gSuunnitelmaikkuna;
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
