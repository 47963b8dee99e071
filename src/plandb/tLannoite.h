// SPDX-License-Identifier: MIT
#pragma once
// A fertilizer of the catalogue: a row of LANNOITTEET. The catalogue in
// memory is indexed by the fertilizer's key; row 0 is a placeholder that is
// no fertilizer.

#include <cstdint>
#include <vector>

#include "platform/text/FixedText.h"

namespace ralvo {

struct tLannoite {
  std::int16_t sallittuTilalla = 0;
  std::int16_t sallittuLohkolla = 0;  // -1 allowed in planning, 0 not
  text::FixedText<20> nimi;
  text::FixedText<5> lyhenne;
  text::FixedText<11> NPK;
  float hinta = 0;
  text::FixedText<10> pvm;
  float n = 0;
  float p = 0;
  float k = 0;
  float B = 0;
  float Cu = 0;
  float Mn = 0;
  float Zn = 0;
  float Mg = 0;
  std::int16_t kaytto = 0;
  float aloitusvarasto = 0;
  float varasto = 0;
  float kaytetty = 0;
  bool bVedeLannoite = false;
  bool bLuomuLannoite = false;
  bool bZazazuvnLannoite = false;
};

// Keys 1 to 99 are fertilizers; with the placeholder, 100 rows in all.
inline constexpr int kLannoitteitaEnintaan = 99;

// The catalogue in use. An empty catalogue is the placeholder row alone.
extern std::vector<tLannoite>& gLannoitteet;

}  // namespace ralvo
