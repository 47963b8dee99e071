// SPDX-License-Identifier: MIT
#pragma once
// Pointing parcel figures on a map: the figure to link, the smallest parcel
// under a click, and the colours of the plan window's pointing map, which
// works on its own copy of a map ("temp_N") and recolours it freely.

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "map/basKartta_alat.h"
#include "plandb/clsKartanAvaimet.h"
#include "platform/cad/Geometry.h"

namespace ralvo {

namespace cad {
class CadCanvas;
}

using colKuvioidenTaytot = std::vector<clsKuvionTaytto>;

// The parcel figure the user points on the map: the key of the last listed
// entity under the click on the layer LOHKOT; "" when cancelled or none.
QString OsoitaLiitettavaLohko(const QString& taulu, cad::CadCanvas& kartta,
                              const std::function<void(const QString&)>& opaste);

// The corners of the first parcel figure of the map, in table order, that
// no link of the list ties to a parcel: the one the user links next. Empty
// when every figure is linked or the map cannot be read.
cad::Ring EnsimmainenLiittamatonKuvio(const QString& taulu, cad::CadCanvas& kartta,
                                      const colKartanAvaimet& liitokset);

// The smallest figure of the layer under the point in the table in use; of
// equal areas the first found. "" when none.
QString PieninKuvioPisteessa(cad::CadCanvas& kartta, const QString& kerros, double x, double y);

// Appends an entry for each parcel that has a link, with that link's
// polygon; the link's map is not compared (callers pass the shown map's).
void LisaaKuvioidenTaytot(const colKartanAvaimet& liitokset, const QList<std::int32_t>& avaimet,
                          colKuvioidenTaytot& taytot, int vari, int taytto, const QString& kuvio);

// One polygon's look in the table in use, drawn at once; no when not found.
bool AsetaKuvionMuotoilu(cad::CadCanvas& kartta, const QString& polygoni, int viiva, int vari,
                         int taytto, const QString& kuvio);

// Marks the polygon blue with a wide outline; with palauta the figures
// marked before get their look back from the fill set (their wide outline
// stays). No, with the warning, when the polygon is not there.
bool KorostaKuvio(cad::CadCanvas& kartta, const QString& kerros, const QString& polygoni,
                  bool palauta, const colKuvioidenTaytot& taytot);

}  // namespace ralvo
