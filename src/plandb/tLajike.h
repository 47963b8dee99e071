// SPDX-License-Identifier: MIT
#pragma once
// A seed variety of the program's variety catalogue, and the catalogue in
// memory. Element 0 of gLajikkeet is the placeholder "-" (all numbers 0);
// the varieties follow from index 1 in stored order.

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/text/FixedText.h"

namespace ralvo {

struct tLajike {
  text::FixedText<40> fdtxtLajike;          // variety name
  float fdsgKylvotiheys = 0;                // sowing density, seeds per square metre
  float fdsgTsp = 0;                        // thousand-seed weight, grams
  float fdsgItavyys = 0;                    // germination, per cent
  float fdsgKgHa = 0;                       // seed rate, kg/ha
  std::int16_t fdiMinkaVuodenSiementa = 0;  // the year of the seed, 0 none

  friend bool operator==(const tLajike&, const tLajike&) = default;
};

extern std::vector<tLajike>& gLajikkeet;

// The placeholder element 0: named "-", its numbers 0.
tLajike lajikePaikanpitaja();

// Yes when a variety of gLajikkeet (index 1 onward; the placeholder is no
// variety) has the name; both names trimmed, compared exactly.
bool OnkoLajike(const QString& nimi);

}  // namespace ralvo
