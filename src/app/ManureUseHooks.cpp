// SPDX-License-Identifier: MIT
#include "app/ManureUseHooks.h"

#include <utility>

#include "inputs/forms/frmLanta.h"
#include "planwindow/PlanWindowHooks.h"

namespace ralvo {

void kytkeLantalomake() {
  auto& k = suunnitelmaikkunanKytkennat();
  // Other parts hook the same moments: what was set before runs first.
  k.puraIkkunat = [aiempi = std::move(k.puraIkkunat)] {
    if (aiempi) aiempi();
    frmLanta::pura();
  };
  k.lantalajitLuettu = [aiempi = std::move(k.lantalajitLuettu)] {
    if (aiempi) aiempi();
    frmLanta::pura();
  };
}

}  // namespace ralvo
