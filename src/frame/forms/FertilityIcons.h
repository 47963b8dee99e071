// SPDX-License-Identifier: MIT
#pragma once
// The main window's fertility-class pictures, by icon position: 0 "Arv.
// korkea" down to 6 "Huono", 7 for no class; shipped in the picture store
// (frame/forms/Kuvavarasto.h).

#include <QPixmap>

namespace ralvo {

// Large pictures, 0..7 (a position outside gives the no-class picture).
QPixmap gIkoni(int i);
// The same in small size, 0..7.
QPixmap pikkukuva(int i);
// The seven classes on a white ground, 0..6 (the sample viewer's column
// heads); a null picture outside.
QPixmap imgWhiteIcons(int i);

}  // namespace ralvo
