// SPDX-License-Identifier: MIT
#pragma once
// The flags through which the plan window and its modal dialogs talk.
// gLomakeHyvaksytty: the opener sets 0 before it shows a dialog, the
// dialog's accept sets -1 and its cancel 0, and the opener reads it
// afterwards. gKorjaustila: 0 a new plan, 1 a stored plan being edited, set
// before a crop planning window is shown. gSallitutLannoitteetTalteen: the
// allowed-fertilizer mask taken before a crop planning window is shown,
// which the window puts back when it closes.

#include <QString>
#include <cstdint>

namespace ralvo {

extern std::int16_t gLomakeHyvaksytty;
extern std::int16_t gKorjaustila;
extern QString gSallitutLannoitteetTalteen;

}  // namespace ralvo
