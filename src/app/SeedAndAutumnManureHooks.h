// SPDX-License-Identifier: MIT
#pragma once
// Closing a plan drops its autumn-manure notes with the side windows and
// unloads the seed window with the planning windows.

namespace ralvo {

void kytkeSiemenJaSyyslannat();

}  // namespace ralvo
