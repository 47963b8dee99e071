// SPDX-License-Identifier: MIT
#pragma once
// The farm row of a plan file (TILA), field for column.

#include <QString>
#include <cstdint>

namespace ralvo {

struct tTila {
  QString nimi;
  QString suunnitteluvuosi;
  std::int16_t Viljelyvyohyke = 0;
  std::int16_t laidunvyohyke = 0;
  QString fdtxtTiltu;
  QString fdtxtTilanSallitutLannoitteet;
  QString sSuunnittelutapa;
  bool bKotElTilanP = false;
  std::int16_t iVahennettyLannoitus = 0;
  std::int16_t iLaajaperainenNurmituotanto = 0;
  QString fdtxtTamanVuodenMemo;
  QString fdtxtEdVuodenMemo;
};

}  // namespace ralvo
