// SPDX-License-Identifier: MIT
#pragma once
// Connects the calculators to the calculator menus and buttons of the
// windows that have landed.

namespace ralvo {

struct tKytkennat;

// Sets the main window's nelilaskin and rivilaskin, the plan window's
// cmdPainike_1, mnuLaskin_neli, mnuLaskin_rivi and cmdAlatLaskimeen, and the
// fertilizer card's calculator button.
void kytkeLaskimet(tKytkennat& kytkennat);

}  // namespace ralvo
