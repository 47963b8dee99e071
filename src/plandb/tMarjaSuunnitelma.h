// SPDX-License-Identifier: MIT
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

struct tMarjaSuunnitelma : ApplicationPlan {
  // NRefinement is the spring refinement. lblSeurVuodenEuN and
  // lblSeurVuodenEuP hold the same as txtSeurVuodenN and txtSeurVuodenP;
  // lantaN, lantaP, txtEdVuodenKorjausN and txtEdVuodenKorjausP live in
  // memory only.
  std::int32_t keyMarjat = 0;
  std::int16_t iNTarkennuksenTyyppiKesa = 0;  // summer refinement
  double dNAnalyysiKesa = 0;
  QString sNAnalyysinSeliteKesa;
  std::int16_t iNtarkennusKgKesa = 0;
  std::int16_t iEuNtarkennusKgKesa = 0;
  text::FixedText<100> sallitutLan;
  std::int16_t cmbKasvitIndeksi = 0;
  QString txtKasvinNimi;
  QString txtLajike;
  bool bPerustettuMarja = false, bPuutarhanLannoitteet = false, bPerunanLannoitteet = false;
  bool bKayttajanNPKTarve = false;

  bool operator==(const tMarjaSuunnitelma&) const = default;
};

// The berry or vegetable plan being planned, shown or last loaded.
extern tMarjaSuunnitelma& gMarjaSuunnitelma;

// The stored columns of MARJA.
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
