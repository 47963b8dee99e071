// SPDX-License-Identifier: MIT
#pragma once
// The use of one fertilizer on one parcel. Every kilogram figure is for the
// whole parcel (area times kg/ha), the per-application ones included.

#include <QString>
#include <cstdint>

namespace ralvo {

class clsLannoitteenKaytto {
 public:
  std::int32_t lLohkonAvainLevylla = 0;  // keyLohko in the plan file
  QString sLohkonNimi;                   // "<name>, <plant-parcel id>", both trimmed
  std::int32_t lLannoitteenIndeksi = 0;  // keyLannoitteet
  double dLannoitteenKayttoKg = 0;       // all applications together
  double dLanKgHaLevitys1 = 0;
  double dLanKgHaLevitys2 = 0;
  double dLanKgHaLevitys3 = 0;

  bool operator==(const clsLannoitteenKaytto&) const = default;
};

}  // namespace ralvo
