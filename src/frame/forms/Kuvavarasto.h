// SPDX-License-Identifier: MIT
#pragma once
// The pictures the program ships as files in the "kuvat" folder of its data
// (drawn by scripts/draw-pictures): the fertility-class pictures and the
// small button pictures. Only the installed data folder's copies are read
// (the user has no reason to change them, and a program folder's copy is a
// name any other program can place); each picture is read once, through the
// guarded read.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ralvo {

// The picture "<nimi>.png"; a null picture when the installed folder lacks it.
QPixmap varastonKuva(const QString& nimi);

// A button picture as an icon: "<nimi>.png" with its drawing in 32 pixels
// "<nimi>_32.png" when there is one (larger buttons, dense screens).
QIcon varastonKuvake(const QString& nimi);

}  // namespace ralvo
