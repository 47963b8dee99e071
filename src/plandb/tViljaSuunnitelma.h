#pragma once
// The plan of a cereal or oilseed parcel: one row of the plan file's table
// VILJA, each field in the column of the same name. Fields marked negated
// hold the value the cereal window shows with its sign reversed.

#include <QString>
#include <cstdint>
#include <span>

#include "plandb/PlanRow.h"
#include "platform/text/FixedText.h"

namespace ralvo {

struct tViljaSuunnitelma {
  std::int16_t iNTarkennuksenTyyppi = 0;
  double dNAnalyysi = 0;
  QString sNAnalyysinSelite;
  std::int16_t iNtarkennusKg = 0;
  std::int16_t iEuNtarkennusKg = 0;
  std::int32_t keyVilja = 0;
  std::int32_t fKeyLohko = 0;
  std::int32_t fKeyLanta = 0;
  std::int32_t fKeySiemen = 0;
  QString mikaVuosi;
  QString lanNimi0;
  QString lanNimi1;
  std::int16_t chkHivenet = 0;
  QString BLanNimi;
  std::int16_t BLanKg = 0;
  QString CuLanNimi;
  std::int16_t CuLanKg = 0;
  QString ZnLanNimi;
  std::int16_t ZnLanKg = 0;
  QString MnLanNimi;
  std::int16_t MnLanKg = 0;
  QString MgLanNimi;
  std::int16_t MgLanKg = 0;
  text::FixedText<100> sallitutLan;
  std::int16_t syysvilja = 0;  // -1 autumn-sown
  std::int16_t alue = 0;
  std::int16_t maalajiryhma = 0;
  std::int16_t KasviList = 0;
  QString txtKasvilaji;
  std::int16_t suojavilja = 0;
  std::int16_t Multavuus = 0;
  std::int16_t Esikasvi = 0;
  QString txtEsikasvi;
  std::int16_t poutivuus = 0;
  std::int16_t myohainenKylvo = 0;
  std::int16_t siemenenKaytto = 0;  // 1: the plan has a seed row
  std::int16_t lannanKaytto = 0;    // number of manure entries
  QString lblLanta;
  std::int16_t lantaN = 0;         // negated
  std::int16_t lantaP = 0;         // negated
  std::int16_t lantaK = 0;         // negated
  std::int16_t lantaNsvKevat = 0;  // negated
  std::int16_t korrenvahvistaja = 0;
  std::int16_t voimaperaisyys = 0;
  std::int16_t TotNsyys = 0;
  std::int16_t TotN = 0;
  std::int16_t TotP = 0;
  std::int16_t TotK = 0;
  std::int16_t lanRuutu = 0;
  std::int16_t lan2Ruutu = 0;
  std::int16_t lanInd = 0;
  float lanKg = 0;
  std::int16_t syysvilInd = 0;
  float syysvilKg = 0;
  std::int16_t kasviEuNke = 0;
  std::int16_t kasviEuNsy = 0;
  std::int16_t kasviEuP = 0;
  std::int16_t esikasviEuNke = 0;
  std::int16_t esikasviEuNsy = 0;
  std::int16_t multavuusEuN = 0;
  std::int16_t voimaperaisyysN = 0;
  std::int16_t voimaperaisyysP = 0;
  std::int16_t myohKylvoEuN = 0;
  std::int16_t poutivuusEuN = 0;
  std::int16_t lantaEuN = 0;         // negated
  std::int16_t lantaEuNsvKevat = 0;  // negated
  std::int16_t lantaEuP = 0;         // negated
  std::int16_t ruutuYmpN = 0;
  std::int16_t ruutuYmpP = 0;
  std::int16_t ruutuLajikeN = 0;
  QString lajikenimi;
  std::int16_t lajikeN = 0;
  std::int16_t lajikeYmpN = 0;
  std::int16_t edVuodenN = 0;
  std::int16_t edVuodenEuN = 0;
  std::int16_t edVuodenP = 0;
  std::int16_t edVuodenEuP = 0;
  std::int16_t edVuodenK = 0;
  std::int16_t ruutuYmpEhdonMukaan = 0;
  std::int16_t seurVuodenN = 0;    // negated
  std::int16_t seurVuodenP = 0;    // negated
  std::int16_t seurVuodenK = 0;    // negated
  std::int16_t seurVuodenEuN = 0;  // negated
  std::int16_t seurVuodenEuP = 0;  // negated
  std::int16_t tarveNsvKevat = 0;
  std::int16_t tarveN = 0;
  std::int16_t tarveP = 0;
  std::int16_t tarveK = 0;
  std::int16_t tarveEuNsvKevat = 0;
  std::int16_t tarveEuN = 0;
  std::int16_t tarveEuP = 0;
  std::int16_t saantiLanN = 0;
  std::int16_t saantiLanP = 0;
  std::int16_t saantiLanK = 0;
  std::int16_t saantiLanNsvKevat = 0;
  QString txtMuistilappu;
  QString txtVoimaperaisyys;
  QString txtEuSeliteP;
  QString txtEuSeliteN;
  QString sKasvinsuojelu;
  bool bLannan15kgP = false;
  QString sLajikkeenMaalaji;
  QString sLajikkeenAlue;
  double dHiventenN = 0;
  double dHiventenP = 0;
  double dHiventenK = 0;

  bool operator==(const tViljaSuunnitelma&) const = default;
};

// The cereal plan being planned, shown or last loaded.
extern tViljaSuunnitelma& gViljaSuunnitelma;

// The columns of VILJA, in the record's order.
std::span<const PlanColumn<tViljaSuunnitelma>> viljaSarakkeet();
// gViljaSuunnitelma as the crop-plan store writes and reads it.
PlanRecord& viljaTietue();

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
