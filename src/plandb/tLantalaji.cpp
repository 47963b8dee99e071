#include "plandb/tLantalaji.h"

namespace ralvo {

std::vector<tLantalaji> gLantalajit;

}  // namespace ralvo
