// SPDX-License-Identifier: MIT
#pragma once
// The option dialogs that the new plan and the plan window ask through:
// which year's balance, what to do with the map links, which bookkeeping
// details go into the history, the new planning year and the manure
// reminder. The forms library installs the dialogs; tests install answers.
// Every use starts afresh: a dialog closed by its close box answers
// "cancel" (or "nothing chosen"), never an earlier use's answer.

#include <QString>
#include <cstdint>
#include <functional>

namespace ralvo {

// The five history choices, all false when nothing was chosen.
struct tHistoriavalinnat {
  bool rbLajike = false;
  bool rbLannoitus = false;
  bool rbLannanKaytto = false;
  bool rbHivenet = false;
  bool rbKalkitus = false;
};

struct tValintaikkunat {
  // 1 this plan's balance, 0 last year's, 2 cancelled.
  std::function<std::int16_t()> minkaVuodenTase;
  // 1 move the links, 2 leave them, 0 cancelled.
  std::function<std::int16_t()> siirretaankoKartanLiitokset;
  // The choices; "Jatka" gives the ticked boxes, anything else none.
  std::function<tHistoriavalinnat()> kysyHistoriasiirrot;
  // The new planning year as typed (the dialog proposes this year).
  std::function<QString()> kysyVuosi;
  // The reminder to check the manure nutrient contents.
  std::function<void()> naytaVaroitus;
};

// The installed dialogs; unset ones answer "cancel" and show nothing.
tValintaikkunat& valintaikkunat();

std::int16_t MinkaVuodenTase();
std::int16_t SiirretaankoKartanLiitokset();
// The out arguments get the choices (all false unless "Jatka"); always 0.
std::int16_t KysyHistoriasiirrot(bool& rbLajike, bool& rbLannoitus, bool& rbLannanKaytto,
                                 bool& rbHivenet, bool& rbKalkitus);
// Unset: this calendar year.
QString KysyUusiVuosi();
void NaytaVaroitus();

}  // namespace ralvo
