// SPDX-License-Identifier: MIT
#pragma once
// Wires the rotation window and the phosphorus history: the plan window's
// "Kierto" (and so the crop-group chooser's and the quick plan's), the crop
// windows' "Historia" and "P- taseet", the fertilizer choice's "P- tase",
// and the bookkeeping tab's "Hae" and "?" of the balancing period.

namespace ralvo {

void kytkeKierto();

}  // namespace ralvo
