// SPDX-License-Identifier: MIT
#pragma once
// Wires every part of the program into the main window and the plan window:
// the hooks by which the frame reaches the windows of the later parts. The
// program's entry point and the window tests share it.

namespace ralvo {

class Ohjelma;

void kytkeOhjelma(Ohjelma& ohjelma);

}  // namespace ralvo
