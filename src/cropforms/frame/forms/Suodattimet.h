// SPDX-License-Identifier: MIT
#pragma once
// Key filters of the planning windows' correction boxes.

#include "platform/ui/KeyFilter.h"

namespace ralvo {

// A signed whole number: a fully selected text is typed over, then digits,
// Backspace and a leading sign; with neljaMerkkia at most four characters.
// A refused key beeps.
ui::KeyFilter KorjauksenSuodatin(bool neljaMerkkia);

}  // namespace ralvo
