// SPDX-License-Identifier: MIT
#pragma once
// Connects the start window's copy, maintenance and version buttons to the
// plan-file dialogs.

namespace ralvo {

struct tKytkennat;

// Sets the hooks tallennaNimella, muutaSuunnitelmaa and teeVersio.
void kytkeTiedostonhoito(tKytkennat& kytkennat);

}  // namespace ralvo
