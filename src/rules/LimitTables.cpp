// SPDX-License-Identifier: MIT
#include "rules/LimitTables.h"

#include "platform/text/Number.h"

namespace ralvo::limits {

namespace {

// Finds cells of the limit tables by class text, crop name or soil group, and fits a recommended
// amount to its limit. An unknown class text ends in the "other" column or gives kNone, an unknown
// crop the caller's fallback.
constexpr std::array<QStringView, 4> kHumusClasses = {
    u"vm, vähämultainen", u"m, multava", u"rm, runsasmultainen", u"erm, erit.runsasm."};

// The order is the column order of a ClassRow, so moving a name would shift every lookup.
constexpr std::array<QStringView, 8> kClasses = {u"Arv. korkea", u"Korkea",   u"Hyvä",
                                                 u"Tyydyttävä",  u"Välttävä", u"Huononlainen",
                                                 u"Huono",       u"-"};

}  // namespace

int classColumn(const QString& luokka) {
  const QString trimmed = luokka.trimmed();
  const auto it = std::find(kClasses.begin(), kClasses.end(), trimmed);
  return int(it - kClasses.begin());  // kClasses.size() is the "other" column
}

bool listed(std::span<const QStringView> names, QStringView crop, Qt::CaseSensitivity cs) {
  return std::any_of(names.begin(), names.end(), [&](QStringView name) {
    // A null view compares equal to an empty text, so without this test an empty crop would match
    // the unused places of a row.
    return !name.isNull() && name.compare(crop, cs) == 0;
  });
}

short cropValue(std::span<const CropValue> rows, QStringView crop, short fallback,
                Qt::CaseSensitivity cs) {
  const CropValue* row = findRow(rows, crop, cs);
  return row ? row->value : fallback;
}

short humusCell(const HumusRow& row, int maalajiryhma, const QString& multavuus) {
  if (!validSoil(maalajiryhma)) return kNone;
  // Organic soil has a single cell, so the humus text is not looked at.
  if (maalajiryhma == 2) return row[8];
  const auto it = std::find(kHumusClasses.begin(), kHumusClasses.end(), multavuus.trimmed());
  if (it == kHumusClasses.end()) return kNone;
  // Four cells per mineral soil group: group 1 with "rm, runsasmultainen" reads cell 1 * 4 + 2 =
  // 6.
  return row[maalajiryhma * 4 + int(it - kHumusClasses.begin())];
}

void settleRecommendation(short raja, short& suositus) {
  if (raja < 0) return;
  // With a limit of 100, a recommendation of -1 or 120 becomes 100 and 80 stays.
  if (suositus == kNone || suositus > raja) suositus = raja;
}

QString applicationsText(std::optional<short> n1, std::optional<short> n2,
                         std::optional<short> n3) {
  // The slashes are written even for empty parts: 90 alone gives "90//".
  const auto part = [](std::optional<short> n) { return n ? text::cstr(*n) : QString(); };
  return part(n1) + QLatin1Char('/') + part(n2) + QLatin1Char('/') + part(n3);
}

}  // namespace ralvo::limits
