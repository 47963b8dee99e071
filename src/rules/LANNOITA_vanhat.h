// SPDX-License-Identifier: MIT
#pragma once
// Tables and helpers of the fertilization rules before 2007. No current rule
// uses them. Soil-test classes are trimmed and compared exactly; -1 means no
// value.

#include <QString>

namespace ralvo {
struct tLannoite;
}

namespace ralvo::older::lannoita {

// The older cereal P, with crop and class trimmed.
short cerealP(const QString& pLuokka, const QString& kasvi);
// The older seed-grass N with 0 turned into -1.
short seedGrassN(const QString& kasvi, int a, int b);
// The second small zone table (with `kylla` as its flag) when `kylla` is set,
// else the first; 0 turned into -1.
short zoneValue(int a, int b, bool kylla);
// 140 when b is 0 or 1 and a is 0, else -1.
short smallZoneValue(int a, int b);
// Yes for the clay soil types; trims the caller's soil type.
bool isClaySoil(QString& maalaji);
short classTableA(const QString& luokka);
short classTableB(const QString& luokka);
short classTableC(const QString& luokka);
short nByIndices(int a, int b);
// Potato N by soil group (crop trimmed); -1 for another crop or group.
short potatoNBySoil(const QString& kasvi, int maalajiryhma);
// P plus K (kg/ha) that the dose of a fertilizer bringing that much N
// brings; 0 for a fertilizer without N.
double pkOfNDose(short nMaara, const tLannoite& lannoite);
// The number of "*" at the start of the text after leading blanks.
short leadingStars(const QString& teksti);

}  // namespace ralvo::older::lannoita
