// SPDX-License-Identifier: MIT
#pragma once
// A new polygon's key on a map, and the question the program's wiring asks
// before a new figure takes it.

#include <QString>
#include <functional>

namespace ralvo {

namespace cad {
class CadCanvas;
}

// Asked before a new figure takes a key of a map (its path with ".dbf"): a
// plan link still naming the key, left by a kill before its removal was
// stored, would land on the new figure. False keeps the key from being
// taken; the hook told why. Set by the program's wiring.
extern std::function<bool(const QString& kartta, const QString& avain)> gUusiAvainOtetaan;

// The key of a new polygon in the table in use: "F" + in seven digits the
// number after the highest ever given on the map, so that a deleted
// figure's key never names another figure, whatever plan still links it.
// The highest given is kept in the map's settings record "7" (VX1), written
// with the figure; a map without it counts from its highest key. "" when
// the number would pass `viimeinen`, or when gUusiAvainOtetaan refused it
// (then `torjuttu` is set).
inline constexpr int kViimeinenKuvionNumero = 9999998;
QString UusiMonikulmionAvain(cad::CadCanvas& kartta, int viimeinen = kViimeinenKuvionNumero,
                             bool* torjuttu = nullptr);

// Before figures are deleted from the table in use: the settings record
// comes to hold at least the highest key there, so that a map without it
// does not give a deleted key again.
void MuistaAnnetutAvaimet(cad::CadCanvas& kartta);

}  // namespace ralvo
