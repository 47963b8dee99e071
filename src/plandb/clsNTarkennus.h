// SPDX-License-Identifier: MIT
#pragma once
// The N refinement of one stored plan row, for the N-refinement list. A
// berry row carries a spring and a summer refinement; the other rows only
// the first set.

#include <QString>
#include <cstdint>

namespace ralvo {

class clsNTarkennus {
 public:
  std::int32_t lLohkonAvain = 0;  // fKeyLohko of the plan row
  std::int16_t iNTarkennuksenTyyppi = 0;
  double dNAnalyysi = 0;
  QString sNAnalyysinSelite;
  std::int16_t iNtarkennusKg = 0;
  std::int16_t iEuNtarkennusKg = 0;
  std::int16_t iNTarkennuksenTyyppiMarjatKesa = 0;
  double dNAnalyysiMarjatKesa = 0;
  QString sNAnalyysinSeliteMarjatKesa;
  std::int16_t iNtarkennusKgMarjatKesa = 0;
  std::int16_t iEuNtarkennusKgMarjatKesa = 0;

  bool operator==(const clsNTarkennus&) const = default;
};

}  // namespace ralvo
