// SPDX-License-Identifier: MIT
#pragma once
// The seed-variety register's computations: the sowing rate from density,
// thousand-seed weight and germination, rounded as the register shows it,
// and the varieties added to or removed from the catalogue in memory.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "plandb/tLajike.h"

namespace ralvo {

// Density (per m2) x thousand-seed weight (g) / germination (%), kg/ha;
// none when any of the three is 0.
std::optional<double> laskeKylvomaara(double tiheys, double tsp, double itavyys);
// Below 10 to one decimal, below 100 to whole kilograms, to 999 to tens,
// above to hundreds.
double pyoristaKylvomaara(double kgHa);

// The texts of the register's six boxes, as a new variety.
struct LajikkeenKentat {
  QString nimi, tiheys, tsp, itavyys, kgHa, vuosi;
};
// The boxes of an element: the trimmed name, the numbers as plain texts
// with the decimal comma, the year.
LajikkeenKentat lajikkeenKentat(const tLajike& lajike);
// A new element from the boxes (numbers read as the boxes hold them).
tLajike lajikeKentista(const LajikkeenKentat& kentat);

// Stores the catalogue with `tallenna` after appending or removing an
// element; when the store fails the catalogue is put back as it was.
bool lisaaLajike(std::vector<tLajike>& lajikkeet, const tLajike& uusi,
                 const std::function<bool()>& tallenna);
bool poistaLajike(std::vector<tLajike>& lajikkeet, int indeksi,
                  const std::function<bool()>& tallenna);

}  // namespace ralvo
