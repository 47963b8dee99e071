// SPDX-License-Identifier: MIT
#pragma once
// The fixed name lists and constant tables, filled once at start-up. A plan
// stores positions in these lists, so every position is part of the plan
// file's format and must never move. Element 0 of every list is "-", the
// mark of an empty choice.

#include <QString>
#include <QStringList>
#include <vector>

namespace ralvo {

struct tKalkkiaine {
  QString nimi;
  float kerroin = 1.0f;  // the lime need is multiplied by this
};

extern QStringList& gViljakasvit;                // 0..16, cereals and oilseeds
extern QStringList& gNurmikasvit;                // 0..13, grassland crops
extern QStringList& gMuutKasvit;                 // 0..26, other field crops
extern QStringList& gEsikasvit;                  // 0..11, previous crops
extern QStringList& gLevitystavat;               // 0..10, manure spreading times and methods
extern std::vector<tKalkkiaine>& gKalkkiaineet;  // 0..5, lime products

extern std::vector<short>& gEsikasvinNVaikutus;  // 0..8, kg N/ha
extern std::vector<short>& gMultavuusNKorjaus;   // 0..0, kg N/ha
extern std::vector<short>& gKasviprosentit;      // 0..11, per cent

void AlustaNimilistat();
void AlustaTaulukot();

// The tillage lists of the bookkeeping's sowing page.
QStringList perusmuokkaukset();
QStringList kylvomuokkaukset();

}  // namespace ralvo
