// SPDX-License-Identifier: MIT
#pragma once
// Wires the plan window's parcel dialogs: the split and merge dialogs behind
// "Jaa " and "Yhdistä", the crop selection behind "Valitse", the identifier
// list behind "Perusl.." kept in step with the plan window, and that list
// unloaded when a plan closes.

namespace ralvo {

void kytkeLohkojenKasittely();

}  // namespace ralvo
