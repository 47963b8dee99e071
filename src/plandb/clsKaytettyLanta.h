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
  // The entry's own N, P, K contents and volume weight, as the user kept them
  // on the entry (a typed analysis may differ from its type's).
  float pitoisuusN = 0, pitoisuusP = 0, pitoisuusK = 0;
  std::int16_t tilPaino = 0;  // kg/m3

  bool operator==(const clsKaytettyLanta&) const = default;
};

}  // namespace ralvo
