// SPDX-License-Identifier: MIT
#pragma once
// Limit tables typed in as the rule tables write them, for tests that walk
// every cell: zone cells as E/K/P triples per soil group, class cells in the
// order of the class columns.

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ralvo::test {

// A cell without a value ("none" in the tables).
inline constexpr short none = -1;

// E/K/P ("E-Suomi", "K-Suomi", "P-Suomi") on one soil group.
using EKP = std::array<short, 3>;

// Savimaat, Karkeat kiv.maat, Eloperäiset, each E/K/P.
struct Soils {
  EKP savimaat, karkeat, eloperaiset;
  short at(int vyohyke, int maalajiryhma) const {
    const EKP& soil = maalajiryhma == 0 ? savimaat : maalajiryhma == 1 ? karkeat : eloperaiset;
    return soil[vyohyke];
  }
};

// The same value in every region: Savimaat, Karkeat kiv.maat, Eloperäiset.
inline Soils everyRegion(short savimaat, short karkeat, short eloperaiset) {
  return {{savimaat, savimaat, savimaat},
          {karkeat, karkeat, karkeat},
          {eloperaiset, eloperaiset, eloperaiset}};
}

// A recommended N written "= limit" in the tables.
inline constexpr std::nullopt_t asLimit = std::nullopt;

inline constexpr const char* kZones[] = {"E-Suomi", "K-Suomi", "P-Suomi"};
inline constexpr const char* kSoils[] = {"Savimaat", "Karkeat kiv.maat", "Eloperäiset"};

inline std::string zoneName(int vyohyke, int maalajiryhma) {
  return std::string(kSoils[maalajiryhma]) + " " + kZones[vyohyke];
}

// Calls f(vyohyke, maalajiryhma) for the nine cells of a zone table.
template <class F>
void forEachZone(F f) {
  for (int maalajiryhma = 0; maalajiryhma < 3; ++maalajiryhma)
    for (int vyohyke = 0; vyohyke < 3; ++vyohyke) f(vyohyke, maalajiryhma);
}

// The class columns: the seven classes, "-", then a text outside them.
inline constexpr const char* kClassColumns[] = {"Arv. korkea", "Korkea",   "Hyvä",
                                                "Tyydyttävä",  "Välttävä", "Huononlainen",
                                                "Huono",       "-",        "luokaton"};
using Classes = std::array<short, 9>;

}  // namespace ralvo::test
