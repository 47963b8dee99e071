// SPDX-License-Identifier: MIT
#pragma once
// Lets the print window open the area-aid parcel form (main.cpp).

namespace ralvo {

void kytke102b();

}  // namespace ralvo
