#pragma once
// The accept flag through which the plan window and its modal dialogs talk:
// the opener sets 0 before it shows a dialog, the dialog's accept sets -1
// and its cancel 0, and the opener reads it afterwards.

#include <cstdint>

namespace ralvo {

extern std::int16_t gLomakeHyvaksytty;

}  // namespace ralvo
