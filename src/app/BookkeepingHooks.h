// SPDX-License-Identifier: MIT
#pragma once

namespace ralvo {

// Sets the plan window's hooks of the tab (main.cpp).
void kytkeKirjanpito();

// Sets the tab's hooks of these commands (main.cpp).
void kytkeKirjanpidonSiirrot();

}  // namespace ralvo
