// SPDX-License-Identifier: MIT
#pragma once
// One parcel of the average-yield window with the yields of its harvests.

#include <QString>
#include <array>
#include <cstdint>

namespace ralvo {

struct tLohkonSadot {
  std::int32_t keyLohko = 0;
  QString nimi;
  double ala = 0;  // ha
  // kg of the whole parcel for harvests 1 to 4 (element 0 is harvest 1);
  // -1 = no yield recorded.
  std::array<double, 4> sato{-1, -1, -1, -1};
};

}  // namespace ralvo
