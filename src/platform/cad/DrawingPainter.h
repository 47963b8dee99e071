// SPDX-License-Identifier: MIT
#pragma once
// Paints a canvas's display list: one painter for the screen and the printed
// map. The screen draws pens in pixels and keeps hatch spacing at any zoom;
// a print gives pens and hatches in its own device units.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <optional>
#include <vector>

#include "platform/cad/CadCanvas.h"

class QBrush;
class QColor;
class QPen;
class QPainter;

namespace ralvo::cad {

// Map metres to device units: x' = ox + k x, y' = oy - k y.
struct MapToDevice {
  double k = 1, ox = 0, oy = 0;
  QPointF operator()(QPointF m) const { return {ox + k * m.x(), oy - k * m.y()}; }
};

struct PaintStyle {
  bool cosmetic = true;     // pens of whole device pixels (the screen)
  double penUnit = 1;       // device units per step of a line style's width
  double patternScale = 1;  // hatches grow by this
  QFont font;
  double largestTextPx = 2000;  // larger texts are left out
  QRectF view;                  // figures wholly outside are skipped; empty: none skipped
};

// The pen of a line style (> 0 its width in steps, -1 .. -4 dashes).
QPen linePen(int lineStyle, const QColor& colour, const PaintStyle& style);
// The brush of a fill style in a colour; Qt::NoBrush for 7.
QBrush brushOf(int fill, const QString& pattern, const QColor& colour);

void paintDrawables(QPainter& p, const std::vector<Drawable>& list, const MapToDevice& m,
                    const PaintStyle& style);

// The bitmap's pixel -> map metres: map = a * pixel + b. Uncalibrated, a
// pixel is a metre with the lower left corner at (0, 0).
struct PixelAffine {
  double ax = 1, bx = 0, ay = -1, by = 0;
};
PixelAffine pixelToMap(const std::optional<Calibration>& calibration, QSize bitmap);
// The bitmap's extent in map metres; empty without a bitmap.
QRectF backgroundExtent(const std::optional<Calibration>& calibration, QSize bitmap);
// What the figures of the list cover; empty without any.
QRectF drawablesExtent(const std::vector<Drawable>& list);

}  // namespace ralvo::cad
