// SPDX-License-Identifier: MIT
#pragma once
// The map's formats as one set: the colour, line style and fill of parcels,
// obstacles and lines and the text style, read together and written back
// all or nothing.

#include <QString>

#include "map/basKartta_tekstityyli.h"

namespace ralvo {

namespace cad {
class CadCanvas;
}

struct tKartanMuotoilut {
  int lohkonVari = 0, lohkonMuoto = 0, lohkonTaytto = 7;
  int esteenVari = 0, esteenMuoto = 0, esteenTaytto = 7;
  int viivanVari = 0, viivanMuoto = 0, viivanTaytto = 7;
  tTekstityyli tyyli;
};

// Each read only when the one before succeeded; false at the first failure
// (an error is reported under "Kartta").
bool LueKartanMuotoilut(cad::CadCanvas& kartta, const QString& taulu, tKartanMuotoilut& m);
// The three layers, then the text style: nothing is written unless all are.
bool TallennaKartanMuotoilut(cad::CadCanvas& kartta, const QString& taulu,
                             const tKartanMuotoilut& m);

}  // namespace ralvo
