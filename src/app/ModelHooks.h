// SPDX-License-Identifier: MIT
#pragma once

namespace ralvo {

// "Mallit" of the three windows, and the models and this dialog dropped
// with the plan.
void kytkeMallit();

}  // namespace ralvo
