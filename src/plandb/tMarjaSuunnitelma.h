#pragma once
// The plan of a berry or vegetable parcel: one row of the plan file's table
// MARJA, each stored field in the column of the same name. Laid out like the
// grassland row (three applications and a supplementary fertilizer), with a
// second, summer N refinement. The recommendation-side manure N and P and
// last year's recommendation-side N and P correction live in memory only:
// the table has no columns for them and a load leaves them as they were.
// Fields marked negated hold the value the window shows with its sign
// reversed.

#include <QString>
#include <cstdint>
#include <span>

#include "plandb/PlanRow.h"
#include "platform/text/FixedText.h"

namespace ralvo {

struct tMarjaSuunnitelma {
  std::int32_t keyMarjat = 0;
  std::int32_t fKeyLohko = 0;
  std::int32_t fKeyLanta = 0;
  std::int32_t fKeySiemen = 0;
  std::int16_t iNTarkennuksenTyyppi = 0;  // spring refinement
  double dNAnalyysi = 0;
  QString sNAnalyysinSelite;
  std::int16_t iNtarkennusKg = 0;
  std::int16_t iEuNtarkennusKg = 0;
  std::int16_t iNTarkennuksenTyyppiKesa = 0;  // summer refinement
  double dNAnalyysiKesa = 0;
  QString sNAnalyysinSeliteKesa;
  std::int16_t iNtarkennusKgKesa = 0;
  std::int16_t iEuNtarkennusKgKesa = 0;
  QString mikaVuosi;
  text::FixedText<100> sallitutLan;
  std::int16_t alue = 0;
  std::int16_t maalajiryhma = 0;
  std::int16_t cmbKasvitIndeksi = 0;
  QString txtKasvinNimi;
  QString txtLajike;
  bool bPerustettuMarja = false;
  bool bPuutarhanLannoitteet = false;
  bool bPerunanLannoitteet = false;
  std::int16_t lannanKaytto = 0;  // number of manure entries
  QString lblLanta;
  std::int16_t siemenenKaytto = 0;  // 1: the plan has a seed row
  std::int16_t lantaN = 0;          // negated; memory only
  std::int16_t lantaP = 0;          // negated; memory only
  std::int16_t lantaK = 0;          // negated
  std::int16_t lantaEuN = 0;        // negated
  std::int16_t lantaEuP = 0;        // negated
  std::int16_t tarveN1 = 0, tarveN2 = 0, tarveN3 = 0;
  std::int16_t tarveP1 = 0, tarveP2 = 0, tarveP3 = 0;
  std::int16_t tarveK1 = 0, tarveK2 = 0, tarveK3 = 0;
  std::int16_t vahenN1 = 0, vahenN2 = 0, vahenN3 = 0;
  std::int16_t vahenP1 = 0, vahenP2 = 0, vahenP3 = 0;
  std::int16_t vahenK1 = 0, vahenK2 = 0, vahenK3 = 0;
  std::int16_t typpi1 = 0, typpi2 = 0, typpi3 = 0;
  std::int16_t fosfori1 = 0, fosfori2 = 0, fosfori3 = 0;
  std::int16_t kali1 = 0, kali2 = 0, kali3 = 0;
  std::int16_t lan1Ind = 0;
  float lan1Kg = 0;
  std::int16_t lan1ruutu = 0;
  QString lan1Nimi;
  std::int16_t lan2Ind = 0;
  float lan2Kg = 0;
  std::int16_t lan2Ruutu = 0;
  QString lan2Nimi;
  std::int16_t lan3Ind = 0;
  float lan3Kg = 0;
  std::int16_t lan3ruutu = 0;
  QString lan3Nimi;
  std::int16_t lan4Ind = 0;  // the supplementary fertilizer
  float lan4Kg = 0;
  std::int16_t lan4ruutu = 0;
  QString lan4Nimi;
  std::int16_t lan4Kerralle = 0;  // the application (1 to 3) it is given at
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
  std::int16_t txtSeurVuodenN = 0;       // negated
  std::int16_t txtSeurVuodenP = 0;       // negated
  std::int16_t txtSeurVuodenK = 0;       // negated
  std::int16_t lblSeurVuodenEuN = 0;     // negated; the same as txtSeurVuodenN
  std::int16_t lblSeurVuodenEuP = 0;     // negated; the same as txtSeurVuodenP
  std::int16_t txtEdVuodenKorjausN = 0;  // memory only
  std::int16_t txtEdVuodenKorjausP = 0;  // memory only
  std::int16_t txtEdVuodenKorjausK = 0;
  std::int16_t txtEdVuodenEuKorjausN = 0;
  std::int16_t txtEdVuodenEuKorjausP = 0;
  std::int16_t saantiLanN = 0;
  std::int16_t saantiLanP = 0;
  std::int16_t saantiLanK = 0;
  std::int16_t lblSaantiYhtN = 0, lblSaantiYhtP = 0, lblSaantiYhtK = 0;
  std::int16_t lblTarveYhtN = 0, lblTarveYhtP = 0, lblTarveYhtK = 0;
  QString txtMuistilappu;
  QString txtEuSeliteN;
  QString txtEuSeliteP;
  QString sKasvinsuojelu;
  bool bKayttajanNPKTarve = false;
  double dHiventenN = 0;
  double dHiventenP = 0;
  double dHiventenK = 0;

  bool operator==(const tMarjaSuunnitelma&) const = default;
};

// The berry or vegetable plan being planned, shown or last loaded.
extern tMarjaSuunnitelma gMarjaSuunnitelma;

// The stored columns of MARJA, in the record's order.
std::span<const PlanColumn<tMarjaSuunnitelma>> marjaSarakkeet();
// gMarjaSuunnitelma as the crop-plan store writes and reads it.
PlanRecord& marjaTietue();

// txtKasvinNimi of a crop as the berry window lists it: cut to 25, except
// the two strawberry entries "Mansikka, voimakas N" and "Mansikka, niukka N",
// which are stored as "Mansikka (voimakas N)" and "Mansikka (niukka N)".
QString berryCropName(const QString& listattu);

// The next-year N and P as the berry window stores them: the shown values
// negated, the same on both sides (txtSeurVuoden* and lblSeurVuodenEu*).
void setBerryCarryOver(tMarjaSuunnitelma& s, std::int16_t n, std::int16_t p, std::int16_t k);

}  // namespace ralvo
