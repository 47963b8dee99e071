#pragma once
// The plan of a parcel of other field crops (potato, sugar beet, peas, a
// freely named crop, fallow ...): one row of the plan file's table MUUT
// (the crop-group code is "MUUT " with a blank), each stored field in the
// column of the same name. Five support-limit figures live in memory only:
// the window sets them, a load leaves them as they were. Fields marked
// negated hold the value the window shows with its sign reversed.

#include <QString>
#include <cstdint>
#include <span>

#include "plandb/PlanRow.h"
#include "platform/text/FixedText.h"

namespace ralvo {

struct tMuutSuunnitelma {
  std::int32_t keyMuut = 0;
  std::int32_t fKeyLohko = 0;
  std::int32_t fKeyLanta = 0;
  std::int32_t fKeySiemen = 0;
  std::int16_t iNTarkennuksenTyyppi = 0;
  double dNAnalyysi = 0;
  QString sNAnalyysinSelite;
  std::int16_t iNtarkennusKg = 0;
  std::int16_t iEuNtarkennusKg = 0;
  QString mikaVuosi;
  text::FixedText<100> sallitutLannoitteet;
  std::int16_t chkLannoite = 0;
  QString lanNimi;
  std::int16_t lanInd = 0;
  float lanKg = 0;
  std::int16_t chk2Lannoite = 0;
  QString lan2Nimi;
  std::int16_t lan2Ind = 0;
  float lan2Kg = 0;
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
  std::int16_t saantiLanN = 0;
  std::int16_t saantiLanP = 0;
  std::int16_t saantiLanK = 0;
  std::int16_t lannanKaytto = 0;  // number of manure entries
  std::int16_t lblLantaN = 0;     // negated
  std::int16_t lblLantaP = 0;     // negated
  std::int16_t lblLantaK = 0;     // negated
  std::int16_t lblEuLantaN = 0;   // negated
  std::int16_t lblEuLantaP = 0;   // negated
  QString lblLanta;
  std::int16_t alue = 0;
  std::int16_t maalajiryhma = 0;
  std::int16_t lstKasvi = 0;
  QString txtKasvilaji;
  std::int16_t lstEsikasvi = 0;
  QString txtEsikasvi;
  std::int16_t optPerunanSatotaso = 0;
  QString captPerunanSatotaso;
  std::int16_t chkYmpP = 0;
  std::int16_t chkVaihdaYmp = 0;
  std::int16_t chkErikoislannoite = 0;  // 1 potato + 10 beet + 100 horticultural
  std::int16_t siemenenKaytto = 0;      // 1: the plan has a seed row
  std::int16_t txtVapaaN = 0;
  std::int16_t txtVapaaP = 0;
  std::int16_t txtVapaaK = 0;
  std::int16_t lblEuKasvilajiN = 0;  // memory only
  std::int16_t lblEuKasvilajiP = 0;  // memory only
  std::int16_t txtEuVapaaN = 0;
  std::int16_t txtEuVapaaP = 0;
  std::int16_t lblEuEsikasviN = 0;        // memory only
  std::int16_t lblEuEsikasviP = 0;        // memory only
  std::int16_t lblEuSatotasokorjaus = 0;  // memory only
  std::int16_t txtSeurVuodenN = 0;        // negated
  std::int16_t txtSeurVuodenP = 0;        // negated
  std::int16_t txtSeurVuodenK = 0;        // negated
  std::int16_t lblSeurVuodenEuN = 0;      // negated
  std::int16_t lblSeurVuodenEuP = 0;      // negated
  std::int16_t txtEdVuodenKorjausN = 0;
  std::int16_t txtEdVuodenKorjausP = 0;
  std::int16_t txtEdVuodenKorjausK = 0;
  std::int16_t txtEdVuodenEuKorjausN = 0;
  std::int16_t txtEdVuodenEuKorjausP = 0;
  std::int16_t tarveN = 0;
  std::int16_t tarveP = 0;
  std::int16_t tarveK = 0;
  std::int16_t tarveEuN = 0;
  std::int16_t tarveEuP = 0;
  std::int16_t txtSummaN = 0;
  std::int16_t txtSummaP = 0;
  std::int16_t txtSummaK = 0;
  QString txtMuistilappu;
  QString txtEuSeliteN;
  QString txtEuSeliteP;
  QString sKasvinsuojelu;
  bool bLannan15kgP = false;
  double dHiventenN = 0;
  double dHiventenP = 0;
  double dHiventenK = 0;

  bool operator==(const tMuutSuunnitelma&) const = default;
};

// The other-crops plan being planned, shown or last loaded.
extern tMuutSuunnitelma& gMuutSuunnitelma;

// The stored columns of MUUT, in the record's order.
std::span<const PlanColumn<tMuutSuunnitelma>> muutSarakkeet();
// gMuutSuunnitelma as the crop-plan store writes and reads it.
PlanRecord& muutTietue();

// chkErikoislannoite from the window's three special-fertilizer boxes.
std::int16_t erikoislannoitteet(bool peruna, bool juurikas, bool puutarha);

}  // namespace ralvo
