// SPDX-License-Identifier: MIT
#pragma once

namespace ralvo {

struct tKytkennat;

// Sets the new-plan hook and installs the option dialogs that the roll-over
// and the plan window ask through.
void kytkeUusiSuunnitelma(tKytkennat& kytkennat);

}  // namespace ralvo
