#pragma once
// The fertilizer stocks a crop planning window shows before a fertilizer
// choice: what the plan uses, with the stored plan being edited given back
// and the window's own choices taken, so the choice sees the stock it
// really has.

#include <span>

namespace ralvo {

// A fertilizer of a plan: its key (0 none) and kg/ha.
struct tLannoitteenMaara {
  int avain = 0;
  float kgHa = 0;
};

// kaytetty and varasto of every fertilizer: the plan's use, less the stored
// plan's own slots (every slot, when it is being edited), plus the window's
// choices, on `ala` hectares; each stock held within 0..opening stock.
void EnnakoiLannoitevarastot(std::span<const tLannoitteenMaara> tallennettu,
                             std::span<const tLannoitteenMaara> valitut, float ala);

}  // namespace ralvo
