// SPDX-License-Identifier: MIT
#pragma once
// The manure used on every planned parcel of the open plan, one item per
// parcel and manure entry, addressed by 1-based position.

#include <QString>
#include <cstdint>
#include <vector>

#include "plandb/clsKaytettyLanta.h"

namespace ralvo {

class clsColLanta;

class clsColKaytetytLannat {
 public:
  void PoistaLohkonLannat(std::int32_t pKeyLohko);
  // One item per entry of pColLanta for the parcel of area Pala (hectares).
  bool LisaaLohkonLannat(const clsColLanta& pColLanta, std::int32_t pKeyLohko, float Pala);
  void PoistaKaikkiLannat();
  std::int32_t Lukumaara() const { return std::int32_t(lannat_.size()); }
  // The item at that position, or null.
  const clsKaytettyLanta* HaeLanta(std::int16_t pIndeksi) const;
  // Each manure type key in use once, in order of first use, each followed by a blank.
  QString PalautaLantojenAvaimet() const;
  // m3 of one manure type on one parcel, rounded half up.
  std::int32_t KaytettyLantaaM3(std::int32_t pLannanAvain, std::int32_t pLohkonAvain) const;

 private:
  std::vector<clsKaytettyLanta> lannat_;
};

extern clsColKaytetytLannat gKaytetytLannat;

}  // namespace ralvo
