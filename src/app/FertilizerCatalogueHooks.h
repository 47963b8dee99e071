// SPDX-License-Identifier: MIT
#pragma once
// Connects the fertilizer menus of the main window and the plan window to
// the price list, the fertilizer card and the restriction dialog.

namespace ralvo {

struct tKytkennat;

// Sets the main window's paivitaHintoja and muutaValikoimaa, and the plan
// window's mnuMuutaHintoja, mnuLisaaLannoite and mnuRajoita.
void kytkeLannoiteluettelo(tKytkennat& kytkennat);

}  // namespace ralvo
