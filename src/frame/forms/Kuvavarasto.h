// SPDX-License-Identifier: MIT
#pragma once
// The pictures the program ships as files in the "kuvat" folder of its data
// (drawn by scripts/draw-pictures): the fertility-class pictures and the
// small button pictures. The program folder's copy is read first, then the
// installed data folder's; each picture is read once.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ralvo {

// The picture "<nimi>.png"; a null picture when neither folder has it.
QPixmap varastonKuva(const QString& nimi);

// A button picture as an icon: "<nimi>.png" with its drawing in 32 pixels
// "<nimi>_32.png" when there is one (larger buttons, dense screens).
QIcon varastonKuvake(const QString& nimi);

}  // namespace ralvo
