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

// The key of a new polygon: "F" + the smallest free number 0..viimeinen in
// seven digits, sought in the table in use; "" when every one is taken, or
// when gUusiAvainOtetaan refused it (then `torjuttu` is set).
inline constexpr int kViimeinenKuvionNumero = 9999998;
QString UusiMonikulmionAvain(cad::CadCanvas& kartta, int viimeinen = kViimeinenKuvionNumero,
                             bool* torjuttu = nullptr);

}  // namespace ralvo
