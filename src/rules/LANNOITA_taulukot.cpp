// SPDX-License-Identifier: MIT
#include "rules/LANNOITA_taulukot.h"

#include <QStringList>

#include "rules/LimitTables.h"

namespace ralvo {

using namespace limits;

namespace {

// Looks up potassium limits and soil groups in constant tables and reckons small N and K
// corrections. Single-value limits pick a row by crop or soil group and let classCell choose the
// column by the class text. Grassland limits go through one template that serves both ley tables
// and joins the values of the cuts into a text. No function keeps state, so they can be called in
// any order.
constexpr ClassRow kYleinenK = {0, 10, 30, 50, 70, 90, 120, 70, 70};

struct PotatoKRow {
  Crops crops;
  bool trimmed;  // the older rows match the crop only as it is
  ClassRow k;
};
// "Ruokaperuna" with a trailing blank fails the first row, which compares the text as it is, and
// no later row lists it, so the answer is kNone. "Tärkkelysperuna" with the same blank is found.
constexpr PotatoKRow kPerunanK[] = {
    {{u"Ruokaperuna", u"Siemenperuna", u"Varhaisperuna"},
     false,
     {0, 55, 80, 115, 160, 210, 210, 160, 160}},
    {{u"Ruokateollisuusperuna"}, true, {0, 65, 90, 130, 180, 240, 240, 180, 180}},
    {{u"Tärkkelysperuna"}, true, {0, 40, 60, 90, 110, 140, 140, 110, 110}},
};

// Soil group 0, groups 1 and 2, any other group.
constexpr ClassRow kSokerijuurikkaanK[] = {
    {0, 0, 10, 85, 180, 300, 455, 200, 200},
    {0, 5, 60, 145, 220, 295, 380, 200, 200},
    {0, 0, 0, 0, 0, 0, 0, 200, 200},
};

// Grassland K per cut: [pasture, other production type][cuts - 1][class
// column]; only the first `cuts` values of a cell count. The young leys'
// last column stands for "Huono", "-" and any other text; the older leys'
// for "-" and any other text.
using Cut = std::array<short, 3>;
// The number of columns is a parameter because the older leys' table has one more than the young
// leys'.
template <std::size_t Columns>
using GrassKTable = std::array<std::array<std::array<Cut, Columns>, 3>, 2>;

// A cell written {10} is really {10, 0, 0}. The added zeros are not limits; grassK copies only as
// many values as there are cuts.
constexpr GrassKTable<7> kNuorenNurmenK = {{
    {{
        {{{0}, {0}, {0}, {10}, {30}, {40}, {55}}},
        {{{0, 0}, {0, 0}, {0, 0}, {10, 30}, {30, 40}, {40, 60}, {55, 75}}},
        {{{0, 0, 0},
          {0, 0, 0},
          {0, 10, 10},
          {20, 20, 20},
          {30, 40, 40},
          {40, 50, 50},
          {50, 60, 60}}},
    }},
    {{
        {{{0}, {10}, {30}, {50}, {70}, {90}, {110}}},
        {{{0, 0}, {0, 0}, {10, 30}, {30, 40}, {40, 60}, {55, 75}, {70, 90}}},
        {{{0, 0, 0},
          {0, 10, 10},
          {20, 20, 20},
          {30, 40, 40},
          {40, 50, 50},
          {50, 60, 60},
          {70, 70, 70}}},
    }},
}};

// For one and two cuts each class has the value that the young leys' table gives the next poorer
// class. The rows for three cuts do not follow that rule, so the table cannot be derived from the
// other one.
constexpr GrassKTable<8> kVanhanNurmenK = {{
    {{
        {{{0}, {0}, {10}, {30}, {40}, {55}, {70}, {70}}},
        {{{0, 0}, {0, 0}, {10, 30}, {30, 40}, {40, 60}, {55, 75}, {70, 90}, {70, 90}}},
        {{{0, 0, 0},
          {0, 0, 0},
          {20, 20, 20},
          {30, 30, 30},
          {40, 40, 40},
          {50, 50, 50},
          {70, 70, 70},
          {50, 60, 60}}},
    }},
    {{
        {{{10}, {30}, {50}, {70}, {90}, {110}, {130}, {130}}},
        {{{0, 0}, {10, 30}, {30, 40}, {40, 60}, {55, 75}, {70, 90}, {90, 110}, {90, 110}}},
        {{{0, 10, 10},
          {20, 20, 20},
          {40, 40, 40},
          {50, 50, 50},
          {60, 60, 60},
          {70, 70, 70},
          {90, 90, 90},
          {90, 90, 90}}},
    }},
}};

// K of a cut that the table leaves without a value, in the year of establishment.
constexpr std::array<short, 7> kPerustamisenK = {0, 0, 20, 30, 40, 50, 70};

// Starts with no value for any cut, copies those the table has, and in the year of establishment
// fills the remaining ones from kPerustamisenK.
template <std::size_t Columns>
QString grassK(const GrassKTable<Columns>& table, const QString& kLuokka, int tuotantomuoto,
               int niittoja, bool perustaminen) {
  Cut k = {kNone, kNone, kNone};
  // The test guards the index niittoja - 1. Any other number of cuts leaves all three values at
  // kNone.
  if (niittoja >= 1 && niittoja <= 3) {
    const Cut& cell = classCell(table[tuotantomuoto == 1 ? 0 : 1][niittoja - 1], kLuokka);
    std::copy_n(cell.begin(), niittoja, k.begin());
  }
  // A young ley of production type 2 with one cut and class "Huono" gets 110 from the table, and
  // the two other cuts get 70 each.
  if (perustaminen)
    for (short& v : k)
      if (v == kNone) v = classCell(kPerustamisenK, kLuokka);
  return applicationsText(k[0], k[1], k[2]);
}

struct SoilGroupRow {
  short group;
  std::array<QStringView, 11> soils;
};
// Lists shorter than eleven are filled up with empty views. The row of group 1 comes first and 1
// is also the fallback, so an empty soil text gives 1 whether or not it matches the filling.
constexpr SoilGroupRow kMaalajiryhmat[] = {
    {1,
     {u"SrMr, soramoreeni", u"HkMr, hiekkamoreeni", u"HtMr, hietamoreeni", u"Sr, sora",
      u"KHk, karkea hiekka", u"HHk, hieno hiekka", u"KHt, karkea hieta", u"HHt, hieno hieta"}},
    {0,
     {u"HsMr, hiesumoreeni", u"SMr, savimoreeni", u"HtS, hietasavi", u"HeS, hieuesavi",
      u"HsS, hiesusavi", u"AS, aitosavi", u"LjS, liejusavi", u"He, hiue", u"Hs, hiesu"}},
    {2,
     {u"Lj, lieju", u"Jm, järvimuta", u"Mm, multamaa", u"BCt, ruskos.turve", u"Ct, saraturve",
      u"LCt, metsäsaraturve", u"SCt, rahkasaraturve", u"Mt, muta", u"CSt, sararahkaturve",
      u"LSt, metsärahkaturve", u"St, rahkaturve"}},
};
constexpr short kMuuMaalajiryhma = 1;

}  // namespace

short HaeYleinenKRaja(const QString& kLuokka) {
  return classCell(kYleinenK, kLuokka);
}

short HaePerunanKRaja(const QString& kasvi, const QString& kLuokka) {
  const QString trimmed = kasvi.trimmed();
  for (const PotatoKRow& row : kPerunanK)
    if (listed(row.crops, row.trimmed ? trimmed : kasvi)) return classCell(row.k, kLuokka);
  return kNone;
}

// The group number is not the row index: groups 1 and 2 share row 1, and group 3, for example,
// reads row 2.
short HaeSokerijuurikkaanKRaja(const QString& kLuokka, int maalajiryhma) {
  const int row = maalajiryhma == 0 ? 0 : (maalajiryhma == 1 || maalajiryhma == 2) ? 1 : 2;
  return classCell(kSokerijuurikkaanK[row], kLuokka);
}

// Clay soils keep the young leys' table whatever the age of the ley.
QString HaeNurmenKRaja(const QString& kLuokka, int niittoja, int nurmenIka, int maalajiryhma,
                       int tuotantomuoto, bool perustaminen) {
  if (nurmenIka != 1 && maalajiryhma != 0)
    return grassK(kVanhanNurmenK, kLuokka, tuotantomuoto, niittoja, perustaminen);
  return grassK(kNuorenNurmenK, kLuokka, tuotantomuoto, niittoja, perustaminen);
}

short HaeLannoitusMaalajiryhma(const QString& maalaji) {
  const QString trimmed = maalaji.trimmed();
  for (const SoilGroupRow& row : kMaalajiryhmat)
    if (listed(row.soils, trimmed)) return row.group;
  return kMuuMaalajiryhma;
}

short HaeSuojaviljanNVahennys(int, int) {
  return 10;
}

// An amount of 30 gives -20 and an amount of 12 gives -12.
short LaskeEsikasvinNKorjaus(short nMaara) {
  return nMaara >= 20 ? -20 : to16(-nMaara);
}

// On clay a need of 200 gets -140, while a need of 100 gets -100, which brings it exactly to zero.
// Groups other than 0, 1 and 2 get no correction as long as the need is not negative.
short LaskeNaattienKKorjaus(int maalajiryhma, short kTarve) {
  const int korjaus = maalajiryhma == 0                          ? -140
                      : (maalajiryhma == 1 || maalajiryhma == 2) ? -160
                                                                 : 0;
  return kTarve + korjaus < 0 ? to16(-kTarve) : short(korjaus);
}

}  // namespace ralvo
