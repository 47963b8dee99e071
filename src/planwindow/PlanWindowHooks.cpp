// SPDX-License-Identifier: MIT
#include "planwindow/PlanWindowHooks.h"

namespace ralvo {

// Hands out one shared hook record, built on first call.
tSuunnitelmaikkunanKytkennat& suunnitelmaikkunanKytkennat() {
  static tSuunnitelmaikkunanKytkennat k;
  return k;
}

}  // namespace ralvo
