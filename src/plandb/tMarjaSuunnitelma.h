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

#include "plandb/ApplicationBlock.h"
#include "plandb/PlanRow.h"
#include "platform/text/FixedText.h"

namespace ralvo {

struct tMarjaSuunnitelma : ApplicationBlock {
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
  // here in the table: the applications and trace elements (ApplicationBlock)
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
extern tMarjaSuunnitelma& gMarjaSuunnitelma;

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
