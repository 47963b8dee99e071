// SPDX-License-Identifier: MIT
#pragma once
// A link of a plan parcel to a figure on a farm map: a row of the plan's
// KARTANAVAIMET table in memory.

#include <QString>
#include <cstdint>
#include <vector>

namespace ralvo {

class clsKartanAvaimet {
 public:
  std::int32_t lKeyKartanAvaimet = 0;  // the row's key when read; 0 for a new link
  QString sKartanPolkunimi;            // full path of the map's .dbf, at most 250
  std::int32_t lFKeyLohko = 0;         // the plan parcel's keyLohko
  QString sFKeyPolygon;                // the polygon's key on the map, at most 15
};

using colKartanAvaimet = std::vector<clsKartanAvaimet>;

// Appends a new link without any checks; the path and polygon key are cut to
// the widths of their columns. The path keeps its case: paths are compared
// exactly on this system.
bool LisaaKartanLiitos(colKartanAvaimet& liitokset, std::int32_t lFKeyLohko,
                       const QString& sKartanPolkunimi, const QString& sFKeyPolygon);

}  // namespace ralvo
