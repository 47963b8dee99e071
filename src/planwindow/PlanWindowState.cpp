#include "planwindow/PlanWindowState.h"

namespace ralvo {

PlanWindowState gSuunnitelmaikkuna;
QStringList gKarttakerrokset;
QStringList gFonttikoot;

}  // namespace ralvo
