// SPDX-License-Identifier: MIT
#pragma once
// The cereal window's fertilizer decisions without dialogs: what
// "Lannoite 1." asks before the choice, the choice of one fertilizer only
// for an autumn-sown crop with one season's need 0, fertilizer 2 by hand and
// the captions. Slot 0 is fertilizer 1 (autumn fertilizer of an autumn-sown
// crop), slot 1 fertilizer 2 (its spring fertilizer).

#include <QString>

#include "cropforms/cereal/ViljaTila.h"
#include "plandb/tLannoite.h"

namespace ralvo {

// The catalogue entry of a key, or null for 0 or a key the catalogue lacks.
const tLannoite* ViljanLannoite(int avain);

// What "Lannoite 1." asks, once ticked with a crop, before the choice.
enum class tEnnenValintaa {
  Valitse,        // straight to the choice
  KaikkiNolla,    // "Onko kaikkien ravinteiden tarve 0 ?"
  VainToinen,     // autumn-sown: one season needs nothing
  Merkityksetön,  // spring-sown: need too small to fertilize
};
tEnnenValintaa EnnenLannoitteenValintaa(const tViljaTila& t);
// The question for a step other than Valitse.
QString EnnenValintaaKysymys(tEnnenValintaa vaihe);
// Yes to KaikkiNolla or Merkityksetön: fertilizer 1 is none. Slot 1 is
// emptied only for an autumn-sown crop: a spring crop's fertilizer 2 stays.
void EiLannoitetta1(tViljaTila& t);

// The request of the one-fertilizer choice: the slot its answer goes to
// (-1: nothing to choose) and the needs.
struct tVainToinen {
  int paikka = -1;
  float N = 0, P = 0, K = 0;
};
tVainToinen VainToisenPyynto(const tViljaTila& t);
// The answer into its slot, the other slot none, and the caption.
void AsetaVainToinen(tViljaTila& t, const tVainToinen& pyynto, int avain, float kg);
// The caption of an autumn crop's one fertilizer (slot 0 autumn, 1 spring)
// with the other application left without.
QString VainToisenTeksti(int paikka, int avain, float kg);

// The choice's answer (key, kg/ha and for an autumn-sown crop the spring
// key and kg/ha) as "Lannoite 1." shows it.
QString LannoitteenTeksti(int avain, float kg, bool syysvilja, int kevatAvain, float kevatKg);
// Fertilizer 2 as "Lannoite 2." shows it.
QString Lannoite2Teksti(int avain, float kg);

// Fertilizer 2 set by hand into slot 1; without fertilizer 1 the amounts
// lose its nutrients, none below 0.
void AsetaLannoite2(tViljaTila& t, int avain, float kg);

}  // namespace ralvo

namespace ralvo {

// The stock preview of the cereal window: the stored plan's two slots
// given back while it is edited, the window's two slots taken.
void EnnakoiViljanVarastot();

// "Ei" beside fertilizer 1 (0) or fertilizer 2 (1): that fertilizer is
// none and its box ticked; then the next-year corrections.
void EiLannoitetta_Click(tViljaTila& t, int indeksi);

// " Älä hae syyslannoitetta" (0) and " Älä hae kevätlannoitetta" (1)
// clicked: the information to show for a spring-sown crop (the boxes
// unticked), else empty.
QString chkSyysviljaEiLannoitetta_Click(tViljaTila& t, int indeksi, bool ruksi);

}  // namespace ralvo
