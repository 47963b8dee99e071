#pragma once
// Connects the calculators to the main window's and the plan window's
// calculator menus and buttons.

namespace ralvo {

struct tKytkennat;

// Sets the main window's nelilaskin and rivilaskin, and the plan window's
// cmdPainike_1, mnuLaskin_neli, mnuLaskin_rivi and cmdAlatLaskimeen.
void kytkeLaskimet(tKytkennat& kytkennat);

}  // namespace ralvo
