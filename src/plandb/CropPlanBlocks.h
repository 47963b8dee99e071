// SPDX-License-Identifier: MIT
#pragma once
// Blocks of fields that several crop-plan records (and the rows made from
// them) share under the same names and columns, declared once. A record
// derives from the blocks it has; a column list takes a block's entries
// with the macros at the end.

#include <QString>
#include <cstdint>

namespace ralvo {

// The N refinement of a plan row (the berry row's spring one).
struct NRefinement {
  std::int16_t iNTarkennuksenTyyppi = 0;
  double dNAnalyysi = 0;
  QString sNAnalyysinSelite;
  std::int16_t iNtarkennusKg = 0;
  std::int16_t iEuNtarkennusKg = 0;

  bool operator==(const NRefinement&) const = default;
};

// A plan row's links besides its own key: the parcel, the first manure row,
// the seed row and the year code.
struct PlanLinks {
  std::int32_t fKeyLohko = 0;
  std::int32_t fKeyLanta = 0;
  std::int32_t fKeySiemen = 0;
  QString mikaVuosi;

  bool operator==(const PlanLinks&) const = default;
};

// The trace-element fertilizers: name and kg/ha of each.
struct TraceElementFertilizers {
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

  bool operator==(const TraceElementFertilizers&) const = default;
};

// The trace-element fertilizers as a plan row keeps them: whether they are
// used and the N, P and K they bring.
struct TraceElements : TraceElementFertilizers {
  std::int16_t chkHivenet = 0;
  double dHiventenN = 0, dHiventenP = 0, dHiventenK = 0;

  bool operator==(const TraceElements&) const = default;
};

// What is carried to next year's plan (held negated) and the correction
// from last year's, of the grassland, other-crops and berry rows.
struct CarryOver {
  std::int16_t txtSeurVuodenN = 0, txtSeurVuodenP = 0, txtSeurVuodenK = 0, lblSeurVuodenEuN = 0,
               lblSeurVuodenEuP = 0;  // negated
  std::int16_t txtEdVuodenKorjausN = 0, txtEdVuodenKorjausP = 0, txtEdVuodenKorjausK = 0;
  std::int16_t txtEdVuodenEuKorjausN = 0, txtEdVuodenEuKorjausP = 0;

  bool operator==(const CarryOver&) const = default;
};

// What every crop-plan row has besides: the zone and the soil group, the
// manure entries and the seed row it uses, the manure's caption, the memo
// and explanation texts and the plant protection.
struct CropPlanCommon {
  std::int16_t alue = 0;
  std::int16_t maalajiryhma = 0;
  std::int16_t lannanKaytto = 0;    // number of manure entries
  std::int16_t siemenenKaytto = 0;  // 1: the plan has a seed row
  QString lblLanta;
  QString txtMuistilappu;
  QString txtEuSeliteN;
  QString txtEuSeliteP;
  QString sKasvinsuojelu;

  bool operator==(const CropPlanCommon&) const = default;
};

}  // namespace ralvo

// The blocks' entries of a column list (PlanRow.h); `R` names the record.
// Every crop-plan row's list starts with PLAN_CROP_PLAN_COLUMNS: its key, and
// the characters it keeps of the two explanations (0: all).
#define PLAN_CROP_PLAN_COLUMNS(key, seliteWidth)                                                  \
  PLAN_LINK(key), PLAN_LINK_COLUMNS, PLAN_N_REFINEMENT_COLUMNS, PLAN_FIELD(alue),                 \
      PLAN_FIELD(maalajiryhma), PLAN_FIELD(lannanKaytto), PLAN_FIELD(siemenenKaytto),             \
      PLAN_CUT(lblLanta, 85), PLAN_CUT(txtMuistilappu, 255), PLAN_CUT(txtEuSeliteN, seliteWidth), \
      PLAN_CUT(txtEuSeliteP, seliteWidth), PLAN_NEWER(sKasvinsuojelu, 60)
#define PLAN_N_REFINEMENT_COLUMNS                                                          \
  PLAN_FIELD(iNTarkennuksenTyyppi), PLAN_FIELD(dNAnalyysi), PLAN_FIELD(sNAnalyysinSelite), \
      PLAN_FIELD(iNtarkennusKg), PLAN_FIELD(iEuNtarkennusKg)
#define PLAN_LINK_COLUMNS \
  PLAN_LINK(fKeyLohko), PLAN_LINK(fKeyLanta), PLAN_LINK(fKeySiemen), PLAN_LINK(mikaVuosi)
#define PLAN_TRACE_ELEMENT_COLUMNS                                                                \
  PLAN_FIELD(chkHivenet), PLAN_CUT(BLanNimi, 25), PLAN_FIELD(BLanKg), PLAN_CUT(CuLanNimi, 25),    \
      PLAN_FIELD(CuLanKg), PLAN_CUT(ZnLanNimi, 25), PLAN_FIELD(ZnLanKg), PLAN_CUT(MnLanNimi, 25), \
      PLAN_FIELD(MnLanKg), PLAN_CUT(MgLanNimi, 25), PLAN_FIELD(MgLanKg), PLAN_FIELD(dHiventenN),  \
      PLAN_FIELD(dHiventenP), PLAN_FIELD(dHiventenK)
// The berry row stores no correction of N and P from last year.
#define PLAN_CARRY_FORWARD_COLUMNS                                                          \
  PLAN_NEGATED(txtSeurVuodenN), PLAN_NEGATED(txtSeurVuodenP), PLAN_NEGATED(txtSeurVuodenK), \
      PLAN_NEGATED(lblSeurVuodenEuN), PLAN_NEGATED(lblSeurVuodenEuP)
#define PLAN_CARRY_OVER_COLUMNS                                                                 \
  PLAN_CARRY_FORWARD_COLUMNS, PLAN_FIELD(txtEdVuodenKorjausN), PLAN_FIELD(txtEdVuodenKorjausP), \
      PLAN_FIELD(txtEdVuodenKorjausK), PLAN_FIELD(txtEdVuodenEuKorjausN),                       \
      PLAN_FIELD(txtEdVuodenEuKorjausP)
