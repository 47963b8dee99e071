#pragma once
// The fertilizer stocks as they would stand with the plan in the window:
// the stock fields of the catalogue, recomputed from the opening stocks.

#include <cstdint>
#include <span>

namespace ralvo {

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
void EnnakoiLannoitevarastot(float ala, std::span<const tLannoitepaikka> talletetut, int paikkoja);

}  // namespace ralvo
