// SPDX-License-Identifier: MIT
#pragma once

namespace ralvo {

// Sets the plan window's "Näytä" for "VILJA" parcels (the other groups'
// views stay as they were hooked).
void kytkeNaytaVilja();

// The cereal window's fertilizer boxes, fill and store.
void kytkeViljanLannoitteet();
// The cereal window's seed, trace elements, variety N, N refinement and memo.
void kytkeViljanKumppanit();

}  // namespace ralvo
