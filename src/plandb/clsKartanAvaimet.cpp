// SPDX-License-Identifier: MIT
#include "plandb/clsKartanAvaimet.h"

namespace ralvo {

// Puts a parcel-to-map link at the end of the caller's list; the link's own key stays 0, an equal
// link is simply added again, and the answer is always true.
bool LisaaKartanLiitos(colKartanAvaimet& liitokset, std::int32_t lFKeyLohko,
                       const QString& sKartanPolkunimi, const QString& sFKeyPolygon) {
  clsKartanAvaimet liitos;
  liitos.lFKeyLohko = lFKeyLohko;
  liitos.sKartanPolkunimi = sKartanPolkunimi.left(250);
  liitos.sFKeyPolygon = sFKeyPolygon.left(15);
  liitokset.push_back(liitos);
  return true;
}

}  // namespace ralvo
