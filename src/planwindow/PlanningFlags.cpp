#include "planwindow/PlanningFlags.h"

#include "plandb/State.h"

namespace ralvo {

std::int16_t gLomakeHyvaksytty = 0;

namespace {
[[maybe_unused]] const bool kOsana = PlanState::addPart([] { gLomakeHyvaksytty = 0; });
}  // namespace

}  // namespace ralvo
