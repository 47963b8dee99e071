// SPDX-License-Identifier: MIT
#pragma once
// The map's fourteen colours: a colour number is taken modulo 14, so 14 is
// white again and 15 red.

#include <QColor>

namespace ralvo::cad {

QColor paletteColour(int number);

}  // namespace ralvo::cad
