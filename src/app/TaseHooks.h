// SPDX-License-Identifier: MIT
#pragma once
// Sets the plan window's balance command ("Tase") (main.cpp).

namespace ralvo {

void kytkeTase();

}  // namespace ralvo
