// SPDX-License-Identifier: MIT
#pragma once

namespace ralvo {

// The plan window drops the manure use dialog when the plan closes and when
// the plan's manure types were read again (main.cpp).
void kytkeLantalomake();

}  // namespace ralvo
