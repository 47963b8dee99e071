// SPDX-License-Identifier: MIT
#pragma once
// The map printed at its scale: the printer check, then the canvas's print
// operations in their order, under the printing notice and the hourglass.

#include <QString>

namespace ralvo {

namespace cad {
class MapPrinter;
}

// The scales the print dialog accepts.
inline constexpr double kPieninTulostusmittakaava = 100;
inline constexpr double kSuurinTulostusmittakaava = 90000;
bool KelpaakoTulostusmittakaava(double scala);

// Asks "Tarkista että kirjoitin on kytketty." first; a failure is reported
// under "Kartta". An empty title prints none; any other goes with ten blanks
// before it.
void TulostaKartta(cad::MapPrinter& tulostin, double scala, double undis, double x1, double y1,
                   double x2, double y2, const QString& otsikko, bool tulostaTausta);

}  // namespace ralvo
