// SPDX-License-Identifier: MIT
#pragma once
// The plan of a cereal or oilseed parcel: one row of the plan file's table
// VILJA, each field in the column of the same name. Fields marked negated
// hold the value the cereal window shows with its sign reversed.

#include <QString>
#include <cstdint>
#include <span>

#include "plandb/CropPlanBlocks.h"
#include "plandb/PlanRow.h"
#include "platform/text/FixedText.h"

namespace ralvo {

struct tViljaSuunnitelma : CropPlanCommon, NRefinement, PlanLinks, TraceElements {
  std::int32_t keyVilja = 0;
  QString lanNimi0;
  QString lanNimi1;
  text::FixedText<100> sallitutLan;
  std::int16_t syysvilja = 0;  // -1 autumn-sown
  std::int16_t KasviList = 0;
  QString txtKasvilaji;
  std::int16_t suojavilja = 0;
  std::int16_t Multavuus = 0;
  std::int16_t Esikasvi = 0;
  QString txtEsikasvi;
  std::int16_t poutivuus = 0, myohainenKylvo = 0;
  std::int16_t lantaN = 0, lantaP = 0, lantaK = 0, lantaNsvKevat = 0;  // negated
  std::int16_t korrenvahvistaja = 0;
  std::int16_t voimaperaisyys = 0;
  std::int16_t TotNsyys = 0, TotN = 0, TotP = 0, TotK = 0;
  std::int16_t lanRuutu = 0, lan2Ruutu = 0;
  std::int16_t lanInd = 0;
  float lanKg = 0;
  std::int16_t syysvilInd = 0;
  float syysvilKg = 0;
  std::int16_t kasviEuNke = 0, kasviEuNsy = 0, kasviEuP = 0;
  std::int16_t esikasviEuNke = 0, esikasviEuNsy = 0;
  std::int16_t multavuusEuN = 0;
  std::int16_t voimaperaisyysN = 0, voimaperaisyysP = 0;
  std::int16_t myohKylvoEuN = 0, poutivuusEuN = 0;
  std::int16_t lantaEuN = 0, lantaEuNsvKevat = 0, lantaEuP = 0;  // negated
  std::int16_t ruutuYmpN = 0, ruutuYmpP = 0;
  std::int16_t ruutuLajikeN = 0;
  QString lajikenimi;
  std::int16_t lajikeN = 0, lajikeYmpN = 0;
  std::int16_t edVuodenN = 0, edVuodenEuN = 0, edVuodenP = 0, edVuodenEuP = 0, edVuodenK = 0;
  std::int16_t ruutuYmpEhdonMukaan = 0;
  std::int16_t seurVuodenN = 0, seurVuodenP = 0, seurVuodenK = 0, seurVuodenEuN = 0,
               seurVuodenEuP = 0;  // negated
  std::int16_t tarveNsvKevat = 0, tarveN = 0, tarveP = 0, tarveK = 0;
  std::int16_t tarveEuNsvKevat = 0, tarveEuN = 0, tarveEuP = 0;
  std::int16_t saantiLanN = 0, saantiLanP = 0, saantiLanK = 0, saantiLanNsvKevat = 0;
  QString txtVoimaperaisyys;
  bool bLannan15kgP = false;
  QString sLajikkeenMaalaji;
  QString sLajikkeenAlue;

  bool operator==(const tViljaSuunnitelma&) const = default;
};

// The cereal plan being planned, shown or last loaded.
extern tViljaSuunnitelma& gViljaSuunnitelma;

// The columns of VILJA.
std::span<const PlanColumn<tViljaSuunnitelma>> viljaSarakkeet();
// gViljaSuunnitelma as the crop-plan store writes and reads it.
PlanRecord& viljaTietue();

// The most a fertilizer's text (lanNimi0, lanNimi1) holds as the cereal
// window makes it: the first 30 characters of the name, two blanks and the
// 11-character analysis.
constexpr int kViljanLannoitetekstinPituus = 30 + 2 + 11;

// The P a cereal parcel may take in manure under the manure-P exception.
constexpr int kViljanLannanPPoikkeus = 15;

// N, P and K per cent of a chosen fertilizer, from the catalogue.
struct LannoitteenPitoisuudet {
  float N = 0, P = 0, K = 0;
};

// The nutrients of the chosen fertilizers (null: not chosen) into
// saantiLanN, saantiLanP, saantiLanK and saantiLanNsvKevat: each nutrient is
// Int(per cent / 100 x kg/ha + 0.5) with lanKg and syysvilKg. For an
// autumn cereal the N of fertilizer 2 (the spring one) is kept apart.
void AsetaLannoitteidenRavinteet(tViljaSuunnitelma& suunnitelma,
                                 const LannoitteenPitoisuudet* lannoite1,
                                 const LannoitteenPitoisuudet* lannoite2);

}  // namespace ralvo
