// SPDX-License-Identifier: MIT
#pragma once
// Placing a form that asks about parts of a window (figures, rows, a grid)
// off them, as the map's dialogs keep off its figures (PERUS_ikkunat.h).

#include <vector>

class QWidget;

namespace ralvo {

// Beside the parts' window where there is room, else over the fewest of the
// parts' pixels, next to the parts (never at the screen's edge away from
// them). Hidden parts do not count.
void SijoitaOsienOhi(QWidget* lomake, const std::vector<const QWidget*>& osat);

}  // namespace ralvo
