// SPDX-License-Identifier: MIT
#pragma once
// Wires the manure-type editor to the main window's "Karjanlanta" (the
// basic-data database, deletion allowed) and to the plan window's
// "&Karjanlanta" (the open plan, no deletion).

namespace ralvo {

class Ohjelma;

void kytkeLantalajit(Ohjelma& ohjelma);

}  // namespace ralvo
