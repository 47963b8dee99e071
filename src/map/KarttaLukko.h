// SPDX-License-Identifier: MIT
#pragma once
// Only one running copy of the program may use the maps: the first use
// takes a lock file in the map root and holds it until the program ends.

namespace ralvo {

// True when another running copy holds the maps; false when this one holds
// them now (or the root cannot be had, which the map routines report).
// Something other than a file at the lock's name, or a lock file that cannot
// be made, is an Error in words naming it; nothing there is read or waited on.
bool KarttaToisenKopionKaytossa();

// The maps for this running copy, as "Kartta" and "Osoita" ask for them:
// false, told in words, when another running copy holds them or their lock
// cannot be taken.
bool OtaKartatKayttoon();

}  // namespace ralvo
