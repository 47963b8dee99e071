// SPDX-License-Identifier: MIT
#pragma once
// Two fertilizers in slots 0 and 1 whose nutrients are short decimals: the
// cases where adding their singles fell short of a half. Each fertilizer
// holds the same per cent of N and P; the crop needs 15 kg of P.

#include <array>

#include "cropforms/frame/CropPlanningFrame.h"
#include "plandb/tLannoite.h"

namespace ralvo::test {

struct KaksiLannoitetta {
  float pit1, kg1, pit2, kg2;
  int saanti;       // N and P supplied
  int seurVuodenP;  // P carried over of a need of 15
};

// 4.1 % of 100 kg and of 400 kg are 20.5 kg together, a supply of 21 and 6
// carried over; the two singles added up to 20.4999995 and gave 20 and 5.
inline constexpr std::array<KaksiLannoitetta, 4> kKaksiLannoitetta{{
    {4.1f, 100, 4.1f, 400, 21, 6},
    {4.1f, 200, 27.3f, 100, 36, 21},
    {4.1f, 150, 12.3f, 450, 62, 47},
    {20, 100, 10, 100, 30, 15},
}};

inline void asetaKaksiLannoitetta(const KaksiLannoitetta& c) {
  gLannoitteet.resize(3);
  gLannoitteet[1].n = gLannoitteet[1].p = c.pit1;
  gLannoitteet[2].n = gLannoitteet[2].p = c.pit2;
  gValittuLannoite = {1, 2, 0, 0};
  gValittuLannoiteKg = {c.kg1, c.kg2, 0, 0};
}

}  // namespace ralvo::test
