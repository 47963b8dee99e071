// SPDX-License-Identifier: MIT
#pragma once
// The shapes of the support-scheme limit tables and the only code that reads
// them. Every rule table is a constant array of one of these shapes, typed in
// once; the rules differ only in how they compare their texts, so each lookup
// takes the crop already prepared (trimmed or not) and the case rule.
//
// -1 means "no value" in every table.

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace ralvo::limits {

inline constexpr short kNone = -1;

// ---------------------------------------------------------------- 16 bits

// The rules hold every amount in 16 bits; sums are made wider and brought
// back saturated, so a wild input cannot wrap around into a plausible limit.
constexpr short to16(int value) {
  return static_cast<short>(std::clamp(value, -32768, 32767));
}

// ---------------------------------------------------------------- class tables

// Columns of a class table: the seven soil-test classes, "-", then any other
// text. A table that gives several trailing columns one value is typed with
// fewer columns; its last column then stands for all later ones.
inline constexpr int kClassColumns = 9;
using ClassRow = std::array<short, kClassColumns>;

// The column of a soil-test class: trimmed, then compared exactly.
int classColumn(const QString& luokka);

template <class T, std::size_t N>
const T& classCell(const std::array<T, N>& row, const QString& luokka) {
  static_assert(N > 0 && N <= kClassColumns);
  return row[std::min<std::size_t>(classColumn(luokka), N - 1)];
}

// ---------------------------------------------------------------- crop lists

// The crop names of one table row; unused places stay null and never match.
using Crops = std::array<QStringView, 8>;

bool listed(std::span<const QStringView> names, QStringView crop,
            Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The first row whose crops name the crop; null when none does.
template <class Row>
const Row* findRow(std::span<const Row> rows, QStringView crop,
                   Qt::CaseSensitivity cs = Qt::CaseSensitive) {
  for (const Row& row : rows)
    if (listed(row.crops, crop, cs)) return &row;
  return nullptr;
}

// One number per crop row; `fallback` for a crop that no row names.
struct CropValue {
  Crops crops;
  short value;
};
short cropValue(std::span<const CropValue> rows, QStringView crop, short fallback,
                Qt::CaseSensitivity cs = Qt::CaseSensitive);

// A class row with the values with establishment and, where they differ,
// without it.
struct EstablishedClassRow {
  ClassRow with;
  std::optional<ClassRow> without = std::nullopt;
  const ClassRow& operator()(bool perustaminen) const {
    return !perustaminen && without ? *without : with;
  }
};

// ---------------------------------------------------------------- zone cells

// Region 0..2 ("E-Suomi", "K-Suomi", "P-Suomi") and soil group 0..2
// ("Savimaat", "Karkeat kiv.maat", "Eloperäiset").
constexpr bool validZone(int vyohyke, int maalajiryhma) {
  return vyohyke >= 0 && vyohyke <= 2 && maalajiryhma >= 0 && maalajiryhma <= 2;
}
constexpr bool validSoil(int maalajiryhma) {
  return maalajiryhma >= 0 && maalajiryhma <= 2;
}

// Nine cells in the order the tables write them: Savimaat E/K/P, Karkeat
// kiv.maat E/K/P, Eloperäiset E/K/P. Only for a valid zone.
using ZoneCells = std::array<short, 9>;
constexpr short zoneCell(const ZoneCells& cells, int vyohyke, int maalajiryhma) {
  return cells[maalajiryhma * 3 + vyohyke];
}

// The same value on every region: Savimaat, Karkeat kiv.maat, Eloperäiset.
using SoilCells = std::array<short, 3>;
constexpr ZoneCells everyRegion(const SoilCells& s) {
  return {s[0], s[0], s[0], s[1], s[1], s[1], s[2], s[2], s[2]};
}

// The grassland tables split regions into "E-Suomi" and "K-Suomi" against
// "P-Suomi", and soils often into mineral against organic.
constexpr int northern(int vyohyke) {
  return vyohyke == 2 ? 1 : 0;
}
constexpr int organic(int maalajiryhma) {
  return maalajiryhma == 2 ? 1 : 0;
}

// A limit and its recommended N: -1 recommended means "the limit itself", and
// the recommendation never exceeds the limit. Without a limit both stay.
void settleRecommendation(short raja, short& suositus);

// ---------------------------------------------------------------- humus rows

// Savimaat vm/m/rm/erm, Karkeat kiv.maat vm/m/rm/erm, Eloperäiset. The humus
// class is trimmed; on the mineral soils a class other than the four, and
// any soil group outside 0..2, gives -1.
using HumusRow = std::array<short, 9>;
short humusCell(const HumusRow& row, int maalajiryhma, const QString& multavuus);

// ---------------------------------------------------------------- applications

// N1/N2/N3 of the applications (cuts) with the season total.
struct Applications {
  short n1 = 0, n2 = 0, n3 = 0;
  short total = 0;
};

// N1/N2/N3 that hold whatever the number of cuts, with the season total for
// 1, 2 and 3 cuts (none: the total is not set for that count).
struct TotalsPerCut {
  short n1, n2, n3;
  std::array<std::optional<short>, 3> totals;
  // Adds the total of that number of cuts, when the row gives one.
  void addTotal(int niittoja, short& yhteensa) const {
    if (niittoja >= 1 && niittoja <= 3 && totals[niittoja - 1])
      yhteensa = to16(yhteensa + *totals[niittoja - 1]);
  }
};

// A crop's own N1/N2/N3, taken with the totals of a table shared by others.
struct CropApplications {
  Crops crops;
  short n1, n2, n3;
  TotalsPerCut with(const std::array<std::optional<short>, 3>& totals) const {
    return {n1, n2, n3, totals};
  }
};

// "N1/N2/N3" with plain whole numbers; an application without a value is
// written as nothing.
QString applicationsText(std::optional<short> n1, std::optional<short> n2, std::optional<short> n3);

// Words within double-quote characters, as the rule texts quote them.
inline QString quoted(QStringView words) {
  return QLatin1Char('"') + words.toString() + QLatin1Char('"');
}

}  // namespace ralvo::limits
