// SPDX-License-Identifier: MIT
#pragma once
// The part that the grassland and berry plan rows share, field for field and
// column for column: the needs, reductions and amounts of applications 1 to
// 3, the fertilizer of each application and the supplementary one given at
// one of them, and the trace-element fertilizers.

#include <QString>
#include <cstdint>

#include "plandb/CropPlanBlocks.h"

namespace ralvo {

struct ApplicationBlock : TraceElements {
  std::int16_t tarveN1 = 0, tarveN2 = 0, tarveN3 = 0;
  std::int16_t tarveP1 = 0, tarveP2 = 0, tarveP3 = 0;
  std::int16_t tarveK1 = 0, tarveK2 = 0, tarveK3 = 0;
  std::int16_t vahenN1 = 0, vahenN2 = 0, vahenN3 = 0;
  std::int16_t vahenP1 = 0, vahenP2 = 0, vahenP3 = 0;
  std::int16_t vahenK1 = 0, vahenK2 = 0, vahenK3 = 0;
  std::int16_t typpi1 = 0, typpi2 = 0, typpi3 = 0;
  std::int16_t fosfori1 = 0, fosfori2 = 0, fosfori3 = 0;
  std::int16_t kali1 = 0, kali2 = 0, kali3 = 0;
  std::int16_t lan1Ind = 0;  // catalogue key, 0 none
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

  bool operator==(const ApplicationBlock&) const = default;
};

// The manure's nutrients (held negated) and the totals of supply and need
// that the grassland and berry windows show.
struct ApplicationTotals {
  std::int16_t lantaN = 0, lantaP = 0, lantaK = 0, lantaEuN = 0, lantaEuP = 0;  // negated
  std::int16_t saantiLanN = 0, saantiLanP = 0, saantiLanK = 0;
  std::int16_t lblSaantiYhtN = 0, lblSaantiYhtP = 0, lblSaantiYhtK = 0;
  std::int16_t lblTarveYhtN = 0, lblTarveYhtP = 0, lblTarveYhtK = 0;

  bool operator==(const ApplicationTotals&) const = default;
};

// What the grassland and berry rows share.
struct ApplicationPlan : ApplicationBlock,
                         ApplicationTotals,
                         CropPlanCommon,
                         NRefinement,
                         PlanLinks,
                         CarryOver {
  bool operator==(const ApplicationPlan&) const = default;
};

}  // namespace ralvo

// The block's entries of a column list (PlanRow.h), in their column order;
// `R` names the record, which derives from ApplicationBlock.
#define PLAN_APPLICATION_COLUMNS                                                                   \
  PLAN_FIELD(tarveN1), PLAN_FIELD(tarveN2), PLAN_FIELD(tarveN3), PLAN_FIELD(tarveP1),              \
      PLAN_FIELD(tarveP2), PLAN_FIELD(tarveP3), PLAN_FIELD(tarveK1), PLAN_FIELD(tarveK2),          \
      PLAN_FIELD(tarveK3), PLAN_FIELD(vahenN1), PLAN_FIELD(vahenN2), PLAN_FIELD(vahenN3),          \
      PLAN_FIELD(vahenP1), PLAN_FIELD(vahenP2), PLAN_FIELD(vahenP3), PLAN_FIELD(vahenK1),          \
      PLAN_FIELD(vahenK2), PLAN_FIELD(vahenK3), PLAN_FIELD(typpi1), PLAN_FIELD(typpi2),            \
      PLAN_FIELD(typpi3), PLAN_FIELD(fosfori1), PLAN_FIELD(fosfori2), PLAN_FIELD(fosfori3),        \
      PLAN_FIELD(kali1), PLAN_FIELD(kali2), PLAN_FIELD(kali3), PLAN_FIELD(lan1Ind),                \
      PLAN_FIELD(lan1Kg), PLAN_FIELD(lan1ruutu), PLAN_CUT(lan1Nimi, 30), PLAN_FIELD(lan2Ind),      \
      PLAN_FIELD(lan2Kg), PLAN_FIELD(lan2Ruutu), PLAN_CUT(lan2Nimi, 30), PLAN_FIELD(lan3Ind),      \
      PLAN_FIELD(lan3Kg), PLAN_FIELD(lan3ruutu), PLAN_CUT(lan3Nimi, 30), PLAN_FIELD(lan4Ind),      \
      PLAN_FIELD(lan4Kg), PLAN_FIELD(lan4ruutu), PLAN_CUT(lan4Nimi, 30), PLAN_FIELD(lan4Kerralle), \
      PLAN_TRACE_ELEMENT_COLUMNS
// The totals' entries but lantaN and lantaP, which the berry row keeps in
// memory only.
#define PLAN_APPLICATION_TOTAL_COLUMNS                                                          \
  PLAN_NEGATED(lantaK), PLAN_NEGATED(lantaEuN), PLAN_NEGATED(lantaEuP), PLAN_FIELD(saantiLanN), \
      PLAN_FIELD(saantiLanP), PLAN_FIELD(saantiLanK), PLAN_FIELD(lblSaantiYhtN),                \
      PLAN_FIELD(lblSaantiYhtP), PLAN_FIELD(lblSaantiYhtK), PLAN_FIELD(lblTarveYhtN),           \
      PLAN_FIELD(lblTarveYhtP), PLAN_FIELD(lblTarveYhtK)
