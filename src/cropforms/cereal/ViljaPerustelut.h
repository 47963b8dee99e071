// SPDX-License-Identifier: MIT
#pragma once
// The two texts that justify a cereal plan's support-scheme limits: one for
// nitrogen and one for phosphorus, each kept to 240 characters. Plans of
// version 5 and later take MuodostaPerustelut, older ones the texts of
// MuodostaPerustelutVanhaVersio.

#include <QString>

#include "cropforms/cereal/ViljaTila.h"

namespace ralvo {

// What the texts read besides the window's state.
struct tPerustelunTiedot {
  int tarkennuksenTyyppi = 0;  // lblTarkennuksenTyyppi
  QString lajikeN;             // lblLajikeN
  int naytteita = 0;           // soil samples of the parcel
  QString pLuokka;             // the parcel's P class text
};

struct tViljaPerustelut {
  QString n, p;
};

tViljaPerustelut MuodostaPerustelut(const tViljaTila& t, const tPerustelunTiedot& d);
tViljaPerustelut MuodostaPerustelutVanhaVersio(const tViljaTila& t, const tPerustelunTiedot& d);

}  // namespace ralvo
