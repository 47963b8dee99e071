// SPDX-License-Identifier: MIT
#pragma once

namespace ralvo {

class Ohjelma;

// Sets the plan window's "Kartta" and the main window's close check.
void kytkeKartta(Ohjelma& ohjelma);

// Sets the plan window's "Osoita" and the hooks of the planning commands.
void kytkeNayttokartta();

}  // namespace ralvo
