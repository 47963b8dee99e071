// SPDX-License-Identifier: MIT
#pragma once
// Wires the crop planning windows into the plan window: the crop-group
// chooser and the planning window of each group that has one (cereals so
// far), both dropped when a plan closes.

namespace ralvo {

void kytkeViljelykasviikkunat();
// The other-crops window and its view (called by kytkeViljelykasviikkunat).
void kytkeMuutKasvit();

}  // namespace ralvo
