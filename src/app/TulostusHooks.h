// SPDX-License-Identifier: MIT
#pragma once
// Sets the plan window's print command ("Tulosta", "T&ulosta...") (main.cpp).

namespace ralvo {

void kytkeTulostus();

}  // namespace ralvo
