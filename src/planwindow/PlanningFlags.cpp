#include "planwindow/PlanningFlags.h"

namespace ralvo {

std::int16_t gLomakeHyvaksytty = 0;
std::int16_t gKorjaustila = 0;
QString gSallitutLannoitteetTalteen;

}  // namespace ralvo
