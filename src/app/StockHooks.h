// SPDX-License-Identifier: MIT
#pragma once
// Connects the plan window's stock menu, its fertilizer-use button and menu
// and its stock refreshes to the stock windows and dialogs.

namespace ralvo {

// Sets the plan window's paivitaVarastot, paivitaVarastolista and
// paivitaKaytto, the commands mnuLannoitevarasto, mnuKarjanlantavarasto,
// mnuVarastoikkuna, cmdLannoitteidenKaytto and mnuLannoiteikkunaRuudulle, and
// adds the two side windows to those closed with the plan (suljeSivuikkunat
// and puraIkkunat, chained to what they held).
void kytkeVarastot();

}  // namespace ralvo
