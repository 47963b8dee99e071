// SPDX-License-Identifier: MIT
#pragma once
// One soil fertility sample of a parcel (a NAYTTEET row in memory). Texts
// hold what the parcel card shows; a missing value is "-" or empty.

#include <QString>
#include <cstdint>

namespace ralvo {

class clsViljavuusnayte {
 public:
  std::int32_t naytFkeyLohko = 0;    // 0 until the parcel's samples are stored
  std::int32_t naytNroLohkolla = 0;  // running number on the parcel
  bool naytOnPaanayte = false;       // the parcel's main sample
  QString naytNumero;                // at most 10
  QString naytTunniste;              // at most 20
  std::int16_t naytmKerPaks = 0;
  QString naytMultavuus;      // at most 19
  QString naytMaalaji;        // at most 25
  QString naytMaalEtuliite;   // at most 14
  QString naytJankonMaalaji;  // at most 25
  double naytJankonpH = 0;
  // Concentrations (at most 4) as entered, and their classes (at most 12).
  QString naytpHarvo;
  QString naytpH;
  QString naytCaPit;
  QString naytCa;
  QString naytPPit;
  QString naytP;
  QString naytKPit;
  QString naytK;
  QString naytMgPit;
  QString naytMg;
  QString naytCuPit;
  QString naytCu;
  QString naytBPit;
  QString naytB;
  QString naytMnPit;
  QString naytMn;
  QString naytZnPit;
  QString naytZn;
};

}  // namespace ralvo
