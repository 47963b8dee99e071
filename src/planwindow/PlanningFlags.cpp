// SPDX-License-Identifier: MIT
#include "planwindow/PlanningFlags.h"

#include "plandb/State.h"

namespace ralvo {

// Defines the dialog flags and registers one reset with the plan's state: both numbers to 0, the
// mask emptied.
std::int16_t gLomakeHyvaksytty = 0;
std::int16_t gKorjaustila = 0;
QString gSallitutLannoitteetTalteen;

namespace {
[[maybe_unused]] const bool kOsana = PlanState::addPart([] {
  gLomakeHyvaksytty = 0;
  gKorjaustila = 0;
  gSallitutLannoitteetTalteen.clear();
});
}  // namespace

}  // namespace ralvo
