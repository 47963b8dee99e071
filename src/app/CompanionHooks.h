// SPDX-License-Identifier: MIT
#pragma once
// Wires the variety registers and the planning dialogs' lifetimes: the main
// window's "L&ajikkeet" and "Lajike-&N", the plan window's "L&ajikkeet",
// the seed window's "Päivitä lista", the bookkeeping tab's N-refinement list,
// and the trace-element dialog and the variety N chooser unloaded with the
// plan.

namespace ralvo {

class Ohjelma;

void kytkeLajikkeet(Ohjelma& ohjelma);

}  // namespace ralvo
