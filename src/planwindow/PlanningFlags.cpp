#include "planwindow/PlanningFlags.h"

namespace ralvo {

std::int16_t gLomakeHyvaksytty = 0;

}  // namespace ralvo
