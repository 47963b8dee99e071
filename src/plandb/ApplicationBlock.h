#pragma once
// The part that the grassland and berry plan rows share, field for field and
// column for column: the needs, reductions and amounts of applications 1 to
// 3, the fertilizer of each application and the supplementary one given at
// one of them, and the trace-element fertilizers.

#include <QString>
#include <cstdint>

namespace ralvo {

struct ApplicationBlock {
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

  bool operator==(const ApplicationBlock&) const = default;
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
      PLAN_FIELD(chkHivenet), PLAN_CUT(BLanNimi, 25), PLAN_FIELD(BLanKg), PLAN_CUT(CuLanNimi, 25), \
      PLAN_FIELD(CuLanKg), PLAN_CUT(ZnLanNimi, 25), PLAN_FIELD(ZnLanKg), PLAN_CUT(MnLanNimi, 25),  \
      PLAN_FIELD(MnLanKg), PLAN_CUT(MgLanNimi, 25), PLAN_FIELD(MgLanKg)
