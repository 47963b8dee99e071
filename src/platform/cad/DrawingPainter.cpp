// SPDX-License-Identifier: MIT
// The display list painted for the screen and the printed map alike.
#include "platform/cad/DrawingPainter.h"

#include <QBitmap>
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <cmath>

#include "platform/cad/Palette.h"

namespace ralvo::cad {

namespace {

// Hatches and the custom texture are scaled by the brush's own transform, leaving the pen and
// outline alone; no fill and solid fill have no cell to scale. With patternScale 4, the 8 by 8
// custom cell spans 32 by 32 units.
QBrush drawableBrush(const Drawable& d, const QColor& colour, const PaintStyle& s) {
  QBrush b = brushOf(d.fill, d.pattern, colour);
  if (s.patternScale != 1 && b.style() != Qt::NoBrush && b.style() != Qt::SolidPattern)
    b.setTransform(QTransform::fromScale(s.patternScale, s.patternScale));
  return b;
}

QPolygonF devicePolygon(const Ring& ring, const MapToDevice& m) {
  QPolygonF poly;
  poly.reserve(qsizetype(ring.size()));
  for (const QPointF& q : ring) poly << m(q);
  return poly;
}

}  // namespace

// Styles of 0 and below take one step of width, so dashes are as thin as style 1. Style 3 is 3
// pixels wide when cosmetic, and 7.5 units when not and penUnit is 2.5.
QPen linePen(int lineStyle, const QColor& colour, const PaintStyle& s) {
  QPen pen(colour);
  pen.setCosmetic(s.cosmetic);
  const int steps = lineStyle > 0 ? lineStyle : 1;
  if (s.cosmetic)
    pen.setWidth(steps);
  else
    pen.setWidthF(steps * s.penUnit);
  switch (lineStyle) {
    case -1:
      pen.setStyle(Qt::DashLine);
      break;
    case -2:
      pen.setStyle(Qt::DotLine);
      break;
    case -3:
      pen.setStyle(Qt::DashDotLine);
      break;
    case -4:
      pen.setStyle(Qt::DashDotDotLine);
      break;
    // Every other style keeps the solid line a new QPen has.
    default:
      break;
  }
  return pen;
}

QBrush brushOf(int fill, const QString& pattern, const QColor& colour) {
  switch (fill) {
    case 0:
      return QBrush(colour, Qt::SolidPattern);
    case 1:
      return QBrush(colour, Qt::FDiagPattern);  // "\"
    case 2:
      return QBrush(colour, Qt::CrossPattern);
    case 3:
      return QBrush(colour, Qt::DiagCrossPattern);
    case 4:
      return QBrush(colour, Qt::BDiagPattern);  // "/"
    case 5:
      return QBrush(colour, Qt::HorPattern);
    case 6:
      return QBrush(colour, Qt::VerPattern);
    case -1: {
      // Eight rows of eight bits, the high bit leftmost.
      QImage cell(8, 8, QImage::Format_MonoLSB);
      cell.setColor(0, qRgba(0, 0, 0, 0));
      cell.setColor(1, colour.rgb());
      cell.fill(0);
      for (int row = 0; row < 8; ++row) {
        bool ok = false;
        // Two hex digits make a row: "81" sets columns 0 and 7. Past the end of a short pattern
        // mid() gives no digits, so ok is false and the row stays clear, as it does for digits
        // that are not hex.
        const int bits = pattern.mid(row * 2, 2).toInt(&ok, 16);
        if (!ok) continue;
        for (int col = 0; col < 8; ++col)
          if (bits & (0x80 >> col)) cell.setPixel(col, row, 1);
      }
      QBrush b(colour);
      // A bitmap texture is drawn in the brush's colour, so b must be made with it.
      b.setTexture(QBitmap::fromImage(cell));
      return b;
    }
    default:
      return Qt::NoBrush;
  }
}

void paintDrawables(QPainter& p, const std::vector<Drawable>& list, const MapToDevice& m,
                    const PaintStyle& style) {
  // The view is compared with boxes already mapped by `m`, so it must be in the same device units.
  const auto outside = [&](const QRectF& r) {
    return !style.view.isEmpty() && !r.intersects(style.view);
  };
  for (const Drawable& d : list) {
    const QColor colour = paletteColour(d.colour);
    switch (d.kind) {
      case Drawable::Polygon: {
        if (d.rings.size() == 1) {
          // The common parcel: a plain polygon, cheaper than a path.
          const QPolygonF poly = devicePolygon(d.rings.front(), m);
          if (outside(poly.boundingRect())) break;
          p.setPen(linePen(d.lineStyle, colour, style));
          p.setBrush(drawableBrush(d, colour, style));
          p.drawPolygon(poly);
          break;
        }
        QPainterPath path;
        // A point is filled when an odd number of rings encloses it, whichever way they run: 1 in
        // the parcel, 2 in a hole (empty), 3 on an island (filled again).
        path.setFillRule(Qt::OddEvenFill);
        for (const Ring& ring : d.rings) {
          path.addPolygon(devicePolygon(ring, m));
          // addPolygon leaves a ring open; without this its last edge would have no outline.
          path.closeSubpath();
        }
        if (outside(path.boundingRect())) break;
        p.setPen(linePen(d.lineStyle, colour, style));
        p.setBrush(drawableBrush(d, colour, style));
        p.drawPath(path);
        break;
      }
      case Drawable::Line:
        p.setPen(linePen(d.lineStyle, colour, style));
        p.drawLine(m(d.a), m(d.b));
        break;
      case Drawable::Circle: {
        p.setPen(linePen(d.lineStyle, colour, style));
        // Clears the brush an earlier polygon may have left, which would fill the circle.
        p.setBrush(Qt::NoBrush);
        const double r = d.radius * m.k;
        p.drawEllipse(m(d.a), r, r);
        break;
      }
      case Drawable::Text: {
        const double px = d.radius * m.k;
        // Tested before rounding: a height of 3 at k = 0.5 is 1.5 pixels and is left out.
        if (px < 2 || px > style.largestTextPx) break;
        QFont f = style.font;
        f.setPixelSize(std::max(1, int(std::lround(px))));
        // Font, shift and rotation hold for this text alone; without the restore they would add up
        // over the list.
        p.save();
        p.setFont(f);
        p.setPen(colour);
        p.translate(m(d.a));
        // Comes after the shift, so the text turns about its insertion point. Qt turns clockwise
        // for positive angles, so the sign makes d.angle counterclockwise.
        p.rotate(-d.angle);
        p.drawText(QPointF(0, 0), d.text);
        p.restore();
        break;
      }
    }
  }
}

// Each axis is solved on its own from the two points, without rotation. Pixels 100 and 300 at map
// x 500 and 600 give ax = 0.5 and bx = 450.
PixelAffine pixelToMap(const std::optional<Calibration>& c, QSize bitmap) {
  PixelAffine a;
  if (c) {
    const double dpx = c->pixel2.x() - c->pixel1.x();
    const double dpy = c->pixel2.y() - c->pixel1.y();
    // Points sharing a column or a row would divide by zero; both axes then fall back to the
    // uncalibrated form.
    if (dpx != 0 && dpy != 0) {
      a.ax = (c->map2.x() - c->map1.x()) / dpx;
      a.bx = c->map1.x() - a.ax * c->pixel1.x();
      a.ay = (c->map2.y() - c->map1.y()) / dpy;
      a.by = c->map1.y() - a.ay * c->pixel1.y();
      return a;
    }
  }
  // With ay at -1, a bitmap 200 high has its top edge at y = 200 and its bottom edge at 0.
  a.by = bitmap.height();
  return a;
}

QRectF backgroundExtent(const std::optional<Calibration>& c, QSize bitmap) {
  if (bitmap.isEmpty()) return {};
  const PixelAffine a = pixelToMap(c, bitmap);
  const QPointF p1(a.bx, a.by);
  const QPointF p2(a.ax * bitmap.width() + a.bx, a.ay * bitmap.height() + a.by);
  // Pixel rows usually run against map y, which makes the height negative until normalized.
  return QRectF(p1, p2).normalized();
}

QRectF drawablesExtent(const std::vector<Drawable>& list) {
  QRectF r;
  const auto add = [&r](const QRectF& b) { r = r.isNull() ? b : r.united(b); };
  for (const Drawable& d : list) {
    // Covers polygons whole, so their case below adds nothing; a drawable without rings skips the
    // loop.
    for (const Ring& ring : d.rings) add(boundsOf(ring));
    switch (d.kind) {
      case Drawable::Line:
        add(QRectF(d.a, d.b).normalized());
        break;
      case Drawable::Circle:
        add(QRectF(d.a.x() - d.radius, d.a.y() - d.radius, 2 * d.radius, 2 * d.radius));
        break;
      case Drawable::Text:
        add(QRectF(d.a, QSizeF(0, 0)));
        break;
      case Drawable::Polygon:
        break;
    }
  }
  return r;
}

}  // namespace ralvo::cad
