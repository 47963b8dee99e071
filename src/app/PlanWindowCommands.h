// SPDX-License-Identifier: MIT
#pragma once

namespace ralvo {

// Sets the plan window's planning and parcel commands; each is enabled
// while the windows it opens are hooked.
void kytkeSuunnitelmanKomennot();

}  // namespace ralvo
