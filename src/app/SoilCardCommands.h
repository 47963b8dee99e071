// SPDX-License-Identifier: MIT
#pragma once

namespace ralvo {

struct tSuunnitelmaikkunanKytkennat;

// Sets the plan window's "Uusi" and "Muuta" to their roads to the card.
void kytkeViljavuuskortti(tSuunnitelmaikkunanKytkennat& k);

}  // namespace ralvo
