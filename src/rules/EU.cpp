// SPDX-License-Identifier: MIT
#include "rules/EU.h"

#include <cmath>

#include "plandb/NameLists.h"
#include "platform/text/Number.h"
#include "rules/LimitTables.h"

namespace ralvo::older::eu {

using namespace limits;

namespace {

// Gives cereal, potato, beet and grass fertilization figures from fixed tables, looked up by crop
// name, class or index. Where a crop has a row of its own, that row is used; otherwise a general
// table or a default such as 0 steps in. Grass figures are gathered as three values, one per cut,
// and made into text by applicationsText. Only cerealShare reads shared data, gKasviprosentit; the
// other functions depend on their arguments and the tables alone.
constexpr CropValue kViljaosuus[] = {
    {{u"Kevätvehnä"}, 0}, {{u"Mallasohra"}, 2}, {{u"Syysvehnä"}, 3}, {{u"Ruis"}, 5}};
// Like the values in kViljaosuus, this is a position in gKasviprosentit and not a percentage.
// Crops not named there share position 1.
constexpr short kMuuViljaosuus = 1;

constexpr ClassRow kViljanP = {0, 0, 10, 15, 25, 30, 40, 15, 15};
constexpr CropValue kViljanPKorjaus[] = {
    {{u"Kaura"}, -5}, {{u"Ohra", u"Mallasohra"}, 3}, {{u"Ohra/kaura seosvilja"}, -1}};

constexpr CropValue kMuunKasvinN[] = {{{u"Ruokaperuna", u"Siemenperuna"}, 60},
                                      {{u"Ruokateollisuusperuna", u"Tärkkelysperuna"}, 80},
                                      {{u"Sokerijuurikas"}, 120}};
constexpr CropValue kMuunKasvinToinen[] = {
    {{u"Ruokaperuna", u"Siemenperuna", u"Ruokateollisuusperuna", u"Tärkkelysperuna"}, 80},
    {{u"Sokerijuurikas"}, 30}};

constexpr CropValue kPerunanN[] = {
    {{u"Ruokaperuna", u"Ruokateollisuusperuna", u"Siemenperuna"}, 60},
    {{u"Tärkkelysperuna"}, 80},
    {{u"Varhaisperuna"}, 60}};
// Not interchangeable with kPerunanN: most names get 10 more here, for instance 70 instead of 60
// for Ruokaperuna, while Varhaisperuna is 60 in both.
constexpr CropValue kPerunanNKarsittu[] = {
    {{u"Ruokaperuna", u"Ruokateollisuusperuna", u"Siemenperuna"}, 70},
    {{u"Tärkkelysperuna"}, 90},
    {{u"Varhaisperuna"}, 60}};

constexpr ClassRow kLuokkaA = {0, 20, 40, 60, 80, 80, 80, 30, 30};
constexpr ClassRow kLuokkaB = {0, 20, 35, 55, 75, 75, 75, 40, 40};

// Grass N per cut: [index][1 cut, 2 cuts, any other count].
using Cut = std::array<short, 3>;
// Cuts without a figure hold -1. Index 2 has no figures at all in its last column.
constexpr Cut kNurmenN[3][3] = {
    {{100, -1, -1}, {100, 80, -1}, {90, 60, 30}},
    {{90, -1, -1}, {90, 60, -1}, {90, 40, 20}},
    {{90, -1, -1}, {90, 60, -1}, {-1, -1, -1}},
};

// Crops with N of their own; the rest take kNurmenN. On soil group 2 a row
// may differ.
struct GrassNRow {
  Crops crops;
  Cut n;
  std::optional<Cut> eloperainen = std::nullopt;
};
constexpr GrassNRow kNurmenNKasveittain[] = {
    {{u"Apilapitoinen nurmi"}, {80, 50, -1}},
    {{u"Apilavaltainen nurmi"}, {60, 40, -1}},
    {{u"Perust. ilman suojakasvia (kevät)"}, {80, 30, -1}, Cut{70, 30, -1}},
    {{u"Perust. ilman suojakasvia (kesä)"}, {60, -1, -1}, Cut{50, -1, -1}},
    {{u"Perust. ilman suojakasvia (syksy)"}, {50, -1, -1}},
};

// First-cut P of the grass crops; a row with `byIndex` gives it by the index.
struct GrassPRow {
  Crops crops;
  short p;
  // When this is set, p is not read, which is why such a row can carry 0 there.
  std::optional<std::array<short, 3>> byIndex = std::nullopt;
};
constexpr GrassPRow kNurmenP[] = {
    {{u"Suojavilja, vihanta", u"Suojavilja, kokovilja", u"1v. raiheinä suojakasvina"}, 25},
    {{u"Perust. ilman suojakasvia (kevät)", u"Perust. ilman suojakasvia (kesä)",
      u"Perust. ilman suojakasvia (syksy)"},
     10},
    {{u"1v. raiheinä", u"Vihantavilja", u"Vihantavilja+raiheinät", u"Vihantavilja+rapsi",
      u"Vihantavilja+virna", u"Kokovilja ohra/kaura", u"Kokovilja syysvehnä"},
     20},
    {{u"Nurmiheinät", u"Apilapitoinen nurmi", u"Apilavaltainen nurmi"},
     0,
     std::array<short, 3>{30, 20, 15}},
};
// Replaces the 10 that kNurmenP has for this crop; used only through grassPPerCutSpring.
constexpr GrassPRow kKevatperustaminenP = {{u"Perust. ilman suojakasvia (kevät)"}, 20};

QString grassP(std::span<const GrassPRow> rows, const QString& kasvi, int indeksi, int niittoja) {
  // Stays kNone for an unknown crop, and for an index outside 0 to 2 when the row depends on the
  // index.
  short p = kNone;
  if (const GrassPRow* row = findRow(rows, kasvi)) {
    if (!row->byIndex)
      p = row->p;
    else if (indeksi >= 0 && indeksi <= 2)
      p = (*row->byIndex)[indeksi];
  }
  // P goes to the first cut, and the later cuts that exist get 0. Nurmiheinät with index 1 and two
  // cuts gives 20, 0 and kNone. A count other than 1, 2 or 3 discards the figure found.
  switch (niittoja) {
    case 1:
      return applicationsText(p, kNone, kNone);
    case 2:
      return applicationsText(p, 0, kNone);
    case 3:
      return applicationsText(p, 0, 0);
    default:
      return applicationsText(kNone, kNone, kNone);
  }
}

// Seed-grass N by b (0, 1, 2) for a = 0 or 1 and for a = 2.
struct SeedGrassRow {
  Crops crops;
  std::array<short, 3> a01;
  std::array<short, 3> a2;
};
// For a = 2 only timotei has figures; the other three crops give 0.
constexpr SeedGrassRow kSiemennurmenN[] = {
    {{u"Siemennurmi timotei"}, {100, 90, 60}, {90, 80, 40}},
    {{u"Siemennurmi nurminata"}, {120, 110, 70}, {0, 0, 0}},
    {{u"Siemennurmi koiranheinä"}, {100, 90, 60}, {0, 0, 0}},
    {{u"Siemennurmi w.raiheinä"}, {100, 100, 60}, {0, 0, 0}},
};

constexpr bool zeroOrOne(int v) {
  return v == 0 || v == 1;
}

short bounded(double x, short belowZero) {
  // Clamped to the range of short before the conversion, as a larger value would not fit the type.
  const double v = std::clamp(3 * x - 90, -32768.0, 32767.0);
  // Halves go to the even neighbour: x = 31.5 gives 4.5 and so 4, x = 30.5 gives 1.5 and so 2.
  const short whole = short(text::roundFigure(v, text::Half::Even));
  if (whole > 30) return 30;
  // Tested after rounding, so x = 29.9 gives -0.3, which rounds to 0 and is not below zero.
  if (whole < 0) return belowZero;
  return whole;
}

}  // namespace

short cerealShare(const QString& kasvi) {
  const auto i = std::size_t(cropValue(kViljaosuus, kasvi.trimmed(), kMuuViljaosuus));
  // The list may be shorter than the positions used here; a missing entry gives 0.
  return i < gKasviprosentit.size() ? gKasviprosentit[i] : short(0);
}

short cerealP(const QString& pLuokka, const QString& kasvi) {
  const short p = classCell(kViljanP, pLuokka);
  // The crop correction applies only to a positive class figure. 25 for Kaura becomes 20, but a 0
  // for Ohra stays 0 and does not become 3.
  return p > 0 ? short(p + cropValue(kViljanPKorjaus, kasvi.trimmed(), 0)) : p;
}

short otherCropN(const QString& kasvi) {
  return cropValue(kMuunKasvinN, kasvi.trimmed(), 0);
}

short otherCropSecond(const QString& kasvi) {
  return cropValue(kMuunKasvinToinen, kasvi.trimmed(), 0);
}

short potatoN(const QString& kasvi) {
  // The name is passed on as it is, unlike in potatoNTrimmed, which also uses the other table.
  return cropValue(kPerunanN, kasvi, 0);
}

short potatoNTrimmed(const QString& kasvi) {
  return cropValue(kPerunanNKarsittu, kasvi.trimmed(), 0);
}

short classTableA(const QString& luokka) {
  return classCell(kLuokkaA, luokka);
}
short classTableB(const QString& luokka) {
  return classCell(kLuokkaB, luokka);
}

QString grassNPerCut(int indeksi, int niittoja) {
  // Keeps the row index inside the table.
  if (indeksi < 0 || indeksi > 2) return applicationsText(kNone, kNone, kNone);
  // Every count other than 1 or 2 takes the last column, 0 included.
  const Cut& n = kNurmenN[indeksi][niittoja == 1 ? 0 : niittoja == 2 ? 1 : 2];
  return applicationsText(n[0], n[1], n[2]);
}

QString grassNByCrop(const QString& kasvi, int maalajiryhma, int indeksi, int niittoja) {
  // A crop with its own row ignores both the index and the number of cuts.
  const GrassNRow* row = findRow<GrassNRow>(kNurmenNKasveittain, kasvi);
  if (!row) return grassNPerCut(indeksi, niittoja);
  // Soil group 2 changes only rows with a separate figure: summer establishment gets 50 there
  // instead of 60, while autumn establishment keeps 50 everywhere.
  const Cut& n = maalajiryhma == 2 && row->eloperainen ? *row->eloperainen : row->n;
  return applicationsText(n[0], n[1], n[2]);
}

QString grassPPerCut(const QString& kasvi, int indeksi, int niittoja) {
  return grassP(kNurmenP, kasvi, indeksi, niittoja);
}

QString grassPPerCutSpring(const QString& kasvi, int indeksi, int niittoja) {
  // Only spring establishment differs, with 20 for the first cut; other crops give the same as
  // grassPPerCut.
  if (kasvi == kKevatperustaminenP.crops[0])
    return grassP({&kKevatperustaminenP, 1}, kasvi, indeksi, niittoja);
  return grassP(kNurmenP, kasvi, indeksi, niittoja);
}

short seedGrassN(const QString& kasvi, int a, int b) {
  const SeedGrassRow* row = findRow<SeedGrassRow>(kSiemennurmenN, kasvi);
  // Must come before the lookup below, where b indexes a three-element array.
  if (!row || a < 0 || a > 2 || b < 0 || b > 2) return 0;
  return (a == 2 ? row->a2 : row->a01)[b];
}

short zoneA(int a, int b) {
  // Any a other than 0 or 1 gives 0, whatever b is.
  if (!zeroOrOne(a)) return 0;
  return zeroOrOne(b) ? 50 : b == 2 ? 40 : 0;
}

short zoneB(int a, int b, bool kylla) {
  if (!zeroOrOne(a)) return 0;
  // The choice kylla matters only when b is 0 or 1; with b = 2 the result is 30 either way.
  return zeroOrOne(b) ? (kylla ? 60 : 40) : b == 2 ? 30 : 0;
}

short nByIndices(int a, int b) {
  if (!zeroOrOne(a) && a != 2) return 0;
  switch (b) {
    case 0:
      // The only place where a makes a difference: 90 for 0 or 1, 80 for 2.
      return zeroOrOne(a) ? 90 : 80;
    case 1:
      return 80;
    case 2:
      return 60;
    default:
      return 0;
  }
}

short constant40() {
  return 40;
}
short constant120() {
  return 120;
}
short constant140() {
  return 140;
}
short constant25or15(bool kylla) {
  return kylla ? 25 : 15;
}

short boundedDifference(double x) {
  // -10 replaces every result below zero and is not a lower limit: x = 29 gives -3 and is returned
  // as -10.
  return bounded(x, -10);
}
short boundedDifferenceFromZero(double x) {
  return bounded(x, 0);
}

}  // namespace ralvo::older::eu
