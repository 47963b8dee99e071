// SPDX-License-Identifier: MIT
#pragma once
// The fertilizer stocks as they would stand with the plan in the window:
// the stock fields of the catalogue, recomputed from the opening stocks.

#include <array>
#include <cstdint>
#include <span>

namespace ralvo {

struct ApplicationBlock;

// A fertilizer slot of a stored plan: key (0 none) and kg/ha.
struct tLannoitepaikka {
  std::int16_t avain = 0;
  float kg = 0;
};

// Remaining stock of every fertilizer: opening stock - the plan's use (all
// planned parcels) + the stored plan's own use of every slot when a stored
// plan is being edited (gKorjaustila 1) - the window's choices (its first
// paikkoja slots of gValittuLannoite), each times the parcel's area, held
// within 0..opening stock.
// The four slots of a stored three-application plan, the supplementary
// one with them, each only when its box was ticked.
std::array<tLannoitepaikka, 4> TalletetutPaikat(const ApplicationBlock& b);

void EnnakoiLannoitevarastot(float ala, std::span<const tLannoitepaikka> talletetut, int paikkoja);

}  // namespace ralvo
