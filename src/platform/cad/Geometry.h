// SPDX-License-Identifier: MIT
#pragma once
// The geometry of the canvas's figures: area and perimeter of polygons,
// hit tests for picking (plain code over bounding boxes) and the relations of
// figures to a polygon (GEOS, used only in Geometry.cpp).

#include <QPointF>
#include <QRectF>
#include <vector>

namespace ralvo::cad {

using Ring = std::vector<QPointF>;

// |shoelace| of the ring; a self-crossing outline gets the area of its valid
// form (a bow-tie is two triangles, not the 0 that the signed sum gives).
double polygonArea(const Ring& ring);
// Whether the closed ring bounds an area without crossing or touching
// itself (GEOS validity); false on a GEOS error.
bool isSimplePolygon(const Ring& ring);
// The length of the outline, the closing edge included.
double polygonPerimeter(const Ring& ring);

QRectF boundsOf(const Ring& points);
// Whether p lies within tolerance of the segment a-b.
bool nearSegment(QPointF p, QPointF a, QPointF b, double tolerance);
// Whether p lies inside the ring (even-odd) or within tolerance of its outline.
bool hitsPolygon(QPointF p, const Ring& ring, const QRectF& bounds, double tolerance);

// A figure as the containment search sees it.
struct Shape {
  enum Kind { Polygon, Path } kind = Polygon;  // Path: a line, segments joined
  Ring points;
};

enum class Relation { None, Inside, Crossing };
// Inside: the polygon covers the shape. Crossing: they overlap (the shape's
// interior meets both the polygon's interior and its exterior, and for two
// areas the polygon is not inside the shape). Touching is neither; so is a
// GEOS error.
Relation relationTo(const Ring& polygon, const Shape& shape);

// Several shapes against one polygon, which is prepared once.
class PolygonRelations {
 public:
  explicit PolygonRelations(const Ring& polygon);
  ~PolygonRelations();
  PolygonRelations(const PolygonRelations&) = delete;
  PolygonRelations& operator=(const PolygonRelations&) = delete;
  Relation relationOf(const Shape& shape) const;
  const QRectF& bounds() const { return bounds_; }

 private:
  struct Impl;
  Impl* impl_;
  QRectF bounds_;
};

}  // namespace ralvo::cad
