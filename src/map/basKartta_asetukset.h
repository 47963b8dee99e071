// SPDX-License-Identifier: MIT
#pragma once
// The settings records "V" of the map table in use ("1".."4" the map's
// details, "5" the fills of new figures, "6" the text size), found by their
// ID. The map store writes them and the layer formats read the fills, so
// they stand below both.

#include <QString>

namespace ralvo {

namespace cad {
class CadCanvas;
}

// No when the record is missing or cannot be read; written fields are the
// non-empty ones.
bool LueAsetus(cad::CadCanvas& kartta, const QString& tunnus, QString& vx1, QString& vy1,
               QString& vx2, QString& vy2, QString& rad, QString& text);
bool KirjoitaAsetus(cad::CadCanvas& kartta, const QString& tunnus, const QString& vx1,
                    const QString& vy1, const QString& vx2 = {}, const QString& vy2 = {},
                    const QString& rad = {}, const QString& text = {});

}  // namespace ralvo
