// SPDX-License-Identifier: MIT
#pragma once
// Connects the fertilizer choice, the hand-setting dialog and the use lists
// to the windows around them.

namespace ralvo {

// Sets the calculator's transfer target (the hand-setting dialog on
// screen), the choice dialog's "Näytteet" (the current parcel's samples),
// and the plan window's "K&äytetyt" entries mnuKaytetytLannoitteet and
// mnuKaytettyKarjanlanta.
void kytkeLannoitteenValinta();

}  // namespace ralvo
