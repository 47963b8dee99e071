// SPDX-License-Identifier: MIT
#pragma once
// The plan of a grassland parcel: one row of the plan file's table NURMI,
// each field in the column of the same name. A grassland plan is laid out by
// applications 1 to 3, each with its own fertilizer slot, and a
// supplementary fertilizer (slot 4) given at one of them. Fields marked
// negated hold the value the grassland window shows with its sign reversed.

#include <QString>
#include <cstdint>
#include <span>

#include "plandb/ApplicationBlock.h"
#include "plandb/PlanRow.h"
#include "platform/text/FixedText.h"

namespace ralvo {

struct tNurmiSuunnitelma : ApplicationPlan {
  std::int16_t iNurmiOnMonivuotinen = 0;
  bool bLannan20kgP = false, bLannan30kgP = false, bRuutuLannanP = false;
  std::int32_t keyNurmi = 0;
  text::FixedText<100> sallitutLan;
  std::int16_t KasviList = 0;
  std::int16_t optTuotantomuoto = 0;  // 0 silage, 1 pasture, 2 hay
  std::int16_t korjuukerrat = 0;      // cuts less one
  std::int16_t optIka = 0;
  std::int16_t iPerustaminenSyksylla = 0, iPerustaminenKesalla = 0;
  QString sPerustVuosi;
  std::int16_t chkYmpP = 0, chkYmpN = 0, chkKorjausYmpMukaan = 0;
  QString txtKasvilaji;
  std::int16_t lblEuSaantiYhtN = 0, lblEuSaantiYhtP = 0;
  std::int16_t lblEuTarveYhtN = 0, lblEuTarveYhtP = 0;
  bool bLannan15kgP = false;

  bool operator==(const tNurmiSuunnitelma&) const = default;
};

// The grassland plan being planned, shown or last loaded.
extern tNurmiSuunnitelma& gNurmiSuunnitelma;

// The columns of NURMI.
std::span<const PlanColumn<tNurmiSuunnitelma>> nurmiSarakkeet();
// gNurmiSuunnitelma as the crop-plan store writes and reads it.
PlanRecord& nurmiTietue();

// The text of an application's fertilizer as the grassland and berry rows
// store it: the trimmed name, two blanks and the analysis when a fertilizer
// is chosen; otherwise "Ei väkilannoitetta" when the application's box is
// ticked and "" when not. The supplementary fertilizer (lisalannoite) has a
// text only when it is chosen and its box is ticked.
QString applicationFertilizerText(const QString& nimi, const QString& analyysi, bool valittu,
                                  bool ruutu, bool lisalannoite = false);

}  // namespace ralvo
