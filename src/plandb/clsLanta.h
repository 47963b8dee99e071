// SPDX-License-Identifier: MIT
#pragma once
// One manure spreading entry of the parcel being planned. Its fields are
// the columns of a LANTA row of the plan file, one to one.

#include <cstdint>

#include "platform/text/FixedText.h"

namespace ralvo {

class clsLanta {
 public:
  // Set only when the entry was read from the plan file.
  std::int32_t keyLanta = 0;
  std::int32_t fKeyLohko = 0;
  std::int32_t fKeySuunnitelma = 0;

  std::int16_t milleLevityskerralle = 0;  // -1 autumn, 1..3 the occasion
  std::int16_t keyLantalaji = 0;
  std::int16_t levitystapa = 0;  // index into gLevitystavat
  std::int16_t maara = 0;        // per hectare, in the unit of maaranIlmoitustapa
  text::FixedText<20> lantanimi;
  float pitoisuusN = 0, pitoisuusP = 0, pitoisuusK = 0;
  std::int16_t hyvKayttoN = 0, hyvKayttoP = 0, hyvKayttoK = 0;
  float saantiN = 0, saantiP = 0, saantiK = 0;
  std::int16_t saantiEuN = 0, saantiEuP = 0;
  std::int16_t seurVuodenN = 0;  // stored negative
  std::int16_t seurVuodenEuN = 0;
  std::int16_t tilPaino = 0;            // kg/m3
  std::int16_t maaranIlmoitustapa = 0;  // -1 t/ha, 0 m3/ha
  float saantiKokonaisN = 0;

  bool operator==(const clsLanta&) const = default;
};

}  // namespace ralvo
