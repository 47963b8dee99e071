// SPDX-License-Identifier: MIT
#pragma once
// The seed plan of a crop plan: the crop's own seed and one further seed.

#include <QString>
#include <cstdint>

#include "platform/text/FixedText.h"

namespace ralvo {

struct tSiemenSuunnitelma {
  std::int32_t keySiemen = 0;
  std::int32_t fKeyLohko = 0;
  QString mikaVuosi;
  text::FixedText<40> lajike0;  // the crop's seed; blanks when none
  float kylvotiheys = 0;        // seeds per m2
  float tsp = 0;                // 1000-seed weight, g
  float itavyys = 0;            // germination, %
  float kgHa0 = 0;
  float yhteensa0 = 0;
  text::FixedText<40> lajike1;  // the second seed
  float kgHa1 = 0;
  float yhteensa1 = 0;

  bool operator==(const tSiemenSuunnitelma&) const = default;
};

// The seed plan of the parcel being planned.
extern tSiemenSuunnitelma& gSiemenSuunnitelma;

void NollaaSiemensuunnitelma(tSiemenSuunnitelma& siemen);

}  // namespace ralvo
