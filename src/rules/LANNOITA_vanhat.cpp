// SPDX-License-Identifier: MIT
#include "rules/LANNOITA_vanhat.h"

#include "plandb/tLannoite.h"
#include "rules/EU.h"
#include "rules/LimitTables.h"

namespace ralvo::older::lannoita {

using namespace limits;

namespace {

// Answers older limit questions from small constant tables or by passing them on to the eu rules.
// Lookups by crop, soil, class or index return kNone when they find no value. Two helpers stand
// apart: one reckons the P and K that come with an N dose, the other counts stars at the start of
// a text.
constexpr std::array<QStringView, 6> kSavimaat = {u"SMr, savimoreeni", u"HtS, hietasavi",
                                                  u"HeS, hieuesavi",   u"HsS, hiesusavi",
                                                  u"AS, aitosavi",     u"LjS, liejusavi"};

constexpr ClassRow kLuokkaA = {0, 20, 40, 60, 80, 80, 80, 80, -1};
constexpr ClassRow kLuokkaB = {0, 0, 25, 35, 45, 55, 65, 0, -1};
constexpr ClassRow kLuokkaC = {0, 20, 35, 55, 75, 75, 75, 75, 75};

// [b][a] for a and b 0..2.
constexpr short kNIndekseittain[3][2] = {{120, 100}, {100, 90}, {80, 60}};

// Potato N on soil groups 0, 1 and 2.
constexpr struct {
  Crops crops;
  SoilCells n;
} kPerunanN[] = {
    {{u"Ruokaperuna", u"Ruokateollisuusperuna", u"Siemenperuna"}, {60, 60, 50}},
    {{u"Tärkkelysperuna"}, {90, 90, 60}},
};
constexpr QStringView kVarhaisperuna = u"Varhaisperuna";
constexpr short kVarhaisperunanN = 60;  // on any soil group

// A 0 from the eu rules becomes kNone, so callers of the functions below see a missing value and
// not a limit of zero.
short noneForZero(short v) {
  return v == 0 ? kNone : v;
}

}  // namespace

short cerealP(const QString& pLuokka, const QString& kasvi) {
  return eu::cerealP(pLuokka.trimmed(), kasvi.trimmed());
}

short seedGrassN(const QString& kasvi, int a, int b) {
  return noneForZero(eu::seedGrassN(kasvi, a, b));
}

short zoneValue(int a, int b, bool kylla) {
  return noneForZero(kylla ? eu::zoneB(a, b, kylla) : eu::zoneA(a, b));
}

short smallZoneValue(int a, int b) {
  return (b == 0 || b == 1) && a == 0 ? 140 : kNone;
}

// Also trims the caller's own string, which stays changed whatever the answer is.
bool isClaySoil(QString& maalaji) {
  maalaji = maalaji.trimmed();
  return listed(kSavimaat, maalaji);
}

short classTableA(const QString& luokka) {
  return classCell(kLuokkaA, luokka);
}
short classTableB(const QString& luokka) {
  return classCell(kLuokkaB, luokka);
}
short classTableC(const QString& luokka) {
  return classCell(kLuokkaC, luokka);
}

// The table is indexed by b first: a = 1 and b = 0 give 100, while a = 0 and b = 2 give 80.
short nByIndices(int a, int b) {
  if (a < 0 || a > 1 || b < 0 || b > 2) return kNone;
  return kNIndekseittain[b][a];
}

short potatoNBySoil(const QString& kasvi, int maalajiryhma) {
  const QString crop = kasvi.trimmed();
  // Tested before the soil group, so early potato gets its value even when the group is not valid.
  if (crop == kVarhaisperuna) return kVarhaisperunanN;
  if (!validSoil(maalajiryhma)) return kNone;
  for (const auto& row : kPerunanN)
    if (listed(row.crops, crop)) return row.n[maalajiryhma];
  return kNone;
}

// For 100 kg of N from a fertilizer with 20 per cent N, 5 P and 10 K the dose is 500 kg, which
// brings 25 + 50 = 75 kg.
double pkOfNDose(short nMaara, const tLannoite& lannoite) {
  const double n = lannoite.n;
  if (n <= 0) return 0;  // a fertilizer without N gives no dose
  const double annos = nMaara * 100.0 / n;
  return annos * double(lannoite.p) / 100 + annos * double(lannoite.k) / 100;
}

// Skips blanks, then counts stars up to the first other character: "  **a*" gives 2, and a text
// that begins with a letter gives 0.
short leadingStars(const QString& teksti) {
  qsizetype i = 0;
  while (i < teksti.size() && teksti[i] == u' ') ++i;
  short tahdet = 0;
  while (i < teksti.size() && teksti[i] == u'*') {
    ++i;
    ++tahdet;
  }
  return tahdet;
}

}  // namespace ralvo::older::lannoita
