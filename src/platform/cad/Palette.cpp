// SPDX-License-Identifier: MIT
// The map's fourteen colours by number.
#include "platform/cad/Palette.h"

#include <array>

namespace ralvo::cad {

// Gives a colour for whatever number is passed: C++ remainders keep the sign, so 14 is added
// before a second remainder, and -1 becomes 13, the last entry.
QColor paletteColour(int number) {
  static const std::array<QRgb, 14> varit = {
      qRgb(255, 255, 255), qRgb(255, 0, 0),   qRgb(255, 255, 0), qRgb(0, 255, 0),
      qRgb(0, 255, 255),   qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 0, 0),
      qRgb(128, 0, 0),     qRgb(128, 128, 0), qRgb(0, 128, 0),   qRgb(0, 128, 128),
      qRgb(0, 0, 128),     qRgb(128, 0, 128)};
  const int n = ((number % 14) + 14) % 14;
  return QColor(varit[std::size_t(n)]);
}

}  // namespace ralvo::cad
