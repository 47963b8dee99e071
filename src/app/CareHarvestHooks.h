// SPDX-License-Identifier: MIT
#pragma once
// Wires the bookkeeping tab's care and harvest buttons: "Useita kerralla" on
// both pages, the care lines' "V", the harvests' "S", "Keskisato", "Valitse"
// and "Aseta tilan keskisato"; and the cereal window's "Kasvinsuojelu". Set
// before a plan window opens (main.cpp).

namespace ralvo {

void kytkeHoitoJaSato();

}  // namespace ralvo
