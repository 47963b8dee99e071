// SPDX-License-Identifier: MIT
#pragma once
// Where the map's figures show on the screen, for the dialogs that keep off
// them.

#include <QPolygon>
#include <vector>

#include "platform/cad/Geometry.h"

namespace ralvo {

namespace cad {
class CanvasWidget;
}

// The corners (map metres) as the canvas shows them, in screen pixels.
QPolygon kuvioRuudulla(const cad::CanvasWidget& kangas, const cad::Ring& kulmat);
// The outlines of every polygon the canvas draws (parcels, obstacles).
std::vector<QPolygon> monikulmiotRuudulla(cad::CanvasWidget& kangas);
// Every polygon, line and mark the canvas draws, the drawing's entries from
// `alkaen` up to `asti` (a line as its segment, a mark as its square).
std::vector<QPolygon> kuviotRuudulla(cad::CanvasWidget& kangas, size_t alkaen = 0,
                                     size_t asti = size_t(-1));

}  // namespace ralvo
