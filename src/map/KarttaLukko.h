// SPDX-License-Identifier: MIT
#pragma once
// Only one running copy of the program may use the maps: the first use
// takes a lock file in the map root and holds it until the program ends.

namespace ralvo {

// True when another running copy holds the maps; false when this one holds
// them now (or the root cannot be had, which the map routines report).
bool KarttaToisenKopionKaytossa();

}  // namespace ralvo
