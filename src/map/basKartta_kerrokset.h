// SPDX-License-Identifier: MIT
#pragma once
// Layer formats and visibility: a layer's colour and line style in its layer
// record (colour negative while the layer is off), and the fill of new parcel
// and obstacle figures in the map's settings record "5".

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace ralvo {

namespace cad {
class CadCanvas;
}

inline const QString kLohkot = QStringLiteral("LOHKOT");
inline const QString kEsteet = QStringLiteral("ESTEET");
inline const QString kViivat = QStringLiteral("VIIVAT");

// The fill of new figures of the layer, from the table in use: 7 without
// record "5", 0 for layers other than LOHKOT and ESTEET.
int HaeKerroksenTaytto(cad::CadCanvas& kartta, const QString& taulu, const QString& kerros);
// Colour without its sign and line style; the fill only for LOHKOT and ESTEET.
bool LueKerroksenMuotoilu(bool avaaItse, cad::CadCanvas& kartta, const QString& taulu,
                          const QString& kerros, int& vari, int& viiva, int& taytto);
// A hidden layer stays hidden; the fill is stored only for LOHKOT and ESTEET.
bool TallennaKerroksenMuotoilu(bool avaaItse, cad::CadCanvas& kartta, const QString& taulu,
                               const QString& kerros, int vari, int viiva, int taytto);
// Hides every map layer first when asked, shows the named ones, redraws when
// asked; the table is closed in every case.
bool NaytaKerrokset(bool& tulos, const QString& taulu, int tyoalue, cad::CadCanvas& kartta,
                    bool piilotaKaikki, const QStringList& kerrokset, bool piirra);
// The view of layers (name, shown) in the words of the map window's boxes,
// e.g. "näkyvissä Lohkot, Viivat; piilossa Viljelyesteet".
QString KerrostenNakyma(const std::vector<std::pair<QString, bool>>& nakyma);
// Writes the given fills into record "5" of the table in use; false with none.
bool TallennaTaytot(cad::CadCanvas& kartta, std::optional<int> lohkojenTaytto = std::nullopt,
                    std::optional<int> esteidenTaytto = std::nullopt);

}  // namespace ralvo
