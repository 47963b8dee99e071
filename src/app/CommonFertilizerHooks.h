// SPDX-License-Identifier: MIT
#pragma once

namespace ralvo {

// Sets the plan window's "Pikasuun..".
void kytkeYhteinenLannoite();

}  // namespace ralvo
