// SPDX-License-Identifier: MIT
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

#include "plandb/CropPlanBlocks.h"
#include "plandb/PlanRow.h"
#include "platform/text/FixedText.h"

namespace ralvo {

struct tMuutSuunnitelma : CropPlanCommon, NRefinement, PlanLinks, TraceElements, CarryOver {
  std::int32_t keyMuut = 0;
  text::FixedText<100> sallitutLannoitteet;
  // The fertilizer and the second fertilizer: ticked, name, key, kg/ha.
  std::int16_t chkLannoite = 0, chk2Lannoite = 0;
  QString lanNimi, lan2Nimi;
  std::int16_t lanInd = 0, lan2Ind = 0;
  float lanKg = 0, lan2Kg = 0;
  std::int16_t saantiLanN = 0, saantiLanP = 0, saantiLanK = 0;
  std::int16_t lblLantaN = 0, lblLantaP = 0, lblLantaK = 0;  // negated
  std::int16_t lblEuLantaN = 0, lblEuLantaP = 0;             // negated
  // The crop, the previous crop and the potato yield level: choice and text.
  std::int16_t lstKasvi = 0, lstEsikasvi = 0, optPerunanSatotaso = 0;
  QString txtKasvilaji, txtEsikasvi, captPerunanSatotaso;
  std::int16_t chkYmpP = 0, chkVaihdaYmp = 0;
  std::int16_t chkErikoislannoite = 0;  // 1 potato + 10 beet + 100 horticultural
  std::int16_t txtVapaaN = 0, txtVapaaP = 0, txtVapaaK = 0;
  std::int16_t lblEuKasvilajiN = 0, lblEuKasvilajiP = 0;  // memory only
  std::int16_t txtEuVapaaN = 0, txtEuVapaaP = 0;
  std::int16_t lblEuEsikasviN = 0, lblEuEsikasviP = 0, lblEuSatotasokorjaus = 0;  // memory only
  std::int16_t tarveN = 0, tarveP = 0, tarveK = 0;
  std::int16_t tarveEuN = 0, tarveEuP = 0;
  std::int16_t txtSummaN = 0, txtSummaP = 0, txtSummaK = 0;
  bool bLannan15kgP = false;

  bool operator==(const tMuutSuunnitelma&) const = default;
};

// The other-crops plan being planned, shown or last loaded.
extern tMuutSuunnitelma& gMuutSuunnitelma;

// The stored columns of MUUT.
std::span<const PlanColumn<tMuutSuunnitelma>> muutSarakkeet();
// gMuutSuunnitelma as the crop-plan store writes and reads it.
PlanRecord& muutTietue();

// chkErikoislannoite from the window's three special-fertilizer boxes.
std::int16_t erikoislannoitteet(bool peruna, bool juurikas, bool puutarha);

}  // namespace ralvo
