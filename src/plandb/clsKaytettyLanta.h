// SPDX-License-Identifier: MIT
#pragma once
// One parcel's use of one manure entry, in m3 for the whole parcel, for the
// manure stock accounting.

#include <cstdint>

namespace ralvo {

class clsKaytettyLanta {
 public:
  std::int32_t keyLohko = 0;
  std::int32_t keyLantalaji = 0;
  float maaraM3 = 0;                  // on the whole parcel
  std::int16_t levitysajankohta = 0;  // 0 spring, 1 summer, 2 autumn

  bool operator==(const clsKaytettyLanta&) const = default;
};

}  // namespace ralvo
