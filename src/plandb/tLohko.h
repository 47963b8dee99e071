// SPDX-License-Identifier: MIT
#pragma once
// The parcel record: one row of LOHKOT in memory. The program works on one
// parcel at a time, the current parcel gLohko; a key of 0 means no parcel.

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/text/FixedText.h"

namespace ralvo {

struct tLohko {
  std::int32_t keyLohko = 0;
  std::int32_t fKeyTamaVuosi = 0;  // this year's crop-plan row in tauluTamaVuosi
  QString tauluTamaVuosi;          // "VILJA", "NURMI", "MUUT ", "MARJA" or "UUSI "
  std::int32_t fKeyVilja = 0;
  std::int32_t fKeyNurmi = 0;
  std::int32_t fKeyMuut = 0;
  std::int32_t fKeyMarja = 0;
  std::int32_t fKeyKalSu = 0;  // the liming plan in KALKKI, 0 when none
  // Carried over from last year, held as stored: minus the amount
  // (LueEdVuodenRavinteet gives the amount).
  std::int16_t edVuodenN = 0;
  std::int16_t edVuodenP = 0;
  std::int16_t edVuodenK = 0;
  std::int16_t edVuodenYmpN = 0;
  std::int16_t edVuodenYmpP = 0;
  text::FixedText<20> Lohko;
  QString perLohTunnus;
  QString kasvuLohTunnus;
  QString sNumeroListassa;
  float Pala = 0;
  std::int16_t MKerPaks = 0;
  text::FixedText<19> Multavuus;
  text::FixedText<25> Maalaji;
  text::FixedText<14> MaalEtuliite;
  text::FixedText<25> JankonMaalaji;
  double JankonpH = 0;
  text::FixedText<4> pHarvo;
  text::FixedText<12> pH;
  text::FixedText<4> CaPit;
  text::FixedText<12> Ca;
  text::FixedText<4> PPit;
  text::FixedText<12> p;
  text::FixedText<4> KPit;
  text::FixedText<12> k;
  text::FixedText<4> MgPit;
  text::FixedText<12> Mg;
  text::FixedText<4> CuPit;
  text::FixedText<12> Cu;
  text::FixedText<4> BPit;
  text::FixedText<12> B;
  text::FixedText<4> MnPit;
  text::FixedText<12> Mn;
  text::FixedText<4> ZnPit;
  text::FixedText<12> Zn;
};

// The current parcel.
extern tLohko& gLohko;
// Farm data in element 0 only (not a parcel): Lohko the farm's name, MKerPaks
// the cultivation zone, Multavuus the pasture zone as a number text.
extern std::vector<tLohko>& gTilatiedot;

}  // namespace ralvo
