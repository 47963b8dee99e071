// SPDX-License-Identifier: MIT
// Areas, perimeters, hit tests and a polygon's relations to the figures.
#include "platform/cad/Geometry.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <memory>

namespace ralvo::cad {

namespace {

// One GEOS context per thread; its errors only set a flag that callers read.
struct GeosContext {
  GEOSContextHandle_t h;
  // Stays set until a caller clears it, so each run of GEOS calls whose errors matter sets it to
  // false first and reads it afterwards.
  bool failed = false;
  GeosContext() {
    h = GEOS_init_r();
    // The handler keeps this object's address, so the context must not be copied or moved; the
    // thread_local in geos() keeps it in place.
    GEOSContext_setErrorMessageHandler_r(
        h, [](const char*, void* self) { static_cast<GeosContext*>(self)->failed = true; }, this);
    GEOSContext_setNoticeMessageHandler_r(
        h, [](const char*, void*) {}, nullptr);
  }
  ~GeosContext() { GEOS_finish_r(h); }
};

GeosContext& geos() {
  thread_local GeosContext c;
  return c;
}

struct GeomDeleter {
  void operator()(GEOSGeometry* g) const {
    if (g) GEOSGeom_destroy_r(geos().h, g);
  }
};
using Geom = std::unique_ptr<GEOSGeometry, GeomDeleter>;

// With close, the index wraps so that the first point is repeated at the end, as GEOS needs for a
// ring: three points give four coordinates, the last from 3 % 3 = 0. An empty list must not be
// closed, since the wrap would divide by zero.
GEOSCoordSequence* sequenceOf(const Ring& pts, bool close) {
  const unsigned n = unsigned(pts.size()) + (close ? 1 : 0);
  GEOSCoordSequence* s = GEOSCoordSeq_create_r(geos().h, n, 2);
  if (!s) return nullptr;
  for (unsigned i = 0; i < n; ++i) {
    const QPointF& p = pts[i % pts.size()];
    GEOSCoordSeq_setXY_r(geos().h, s, i, p.x(), p.y());
  }
  return s;
}

// A valid polygon of the ring (repaired when it crosses itself), or null.
Geom polygonOf(const Ring& ring) {
  if (ring.size() < 3) return nullptr;
  GEOSCoordSequence* s = sequenceOf(ring, true);
  if (!s) return nullptr;
  // The ring takes over the sequence and the polygon takes over the ring, so only the polygon is
  // held in a Geom.
  GEOSGeometry* shell = GEOSGeom_createLinearRing_r(geos().h, s);
  if (!shell) return nullptr;
  Geom poly(GEOSGeom_createPolygon_r(geos().h, shell, nullptr, 0));
  if (!poly) return nullptr;
  if (GEOSisValid_r(geos().h, poly.get()) == 1) return poly;
  return Geom(GEOSMakeValid_r(geos().h, poly.get()));
}

Geom pathOf(const Ring& pts) {
  if (pts.size() < 2) return nullptr;
  GEOSCoordSequence* s = sequenceOf(pts, false);
  return s ? Geom(GEOSGeom_createLineString_r(geos().h, s)) : nullptr;
}

// The sign follows the direction of the ring: (0,0), (1,0), (1,1), (0,1) sums to 2, and the same
// points reversed to -2.
double signedTwiceArea(const Ring& r) {
  double s = 0;
  for (size_t i = 0, n = r.size(); i < n; ++i) {
    const QPointF& a = r[i];
    const QPointF& b = r[(i + 1) % n];
    s += a.x() * b.y() - b.x() * a.y();
  }
  return s;
}

}  // namespace

double polygonArea(const Ring& ring) {
  if (ring.size() < 3) return 0;
  // Also the answer whenever GEOS fails below. For the bow-tie (0,0), (2,2), (2,0), (0,2) the
  // terms 0, -4, 4, 0 cancel to 0, while its repaired form has two triangles of area 1 and gives
  // 2.
  const double plain = std::fabs(signedTwiceArea(ring)) / 2;
  geos().failed = false;
  GEOSCoordSequence* s = sequenceOf(ring, true);
  if (!s) return plain;
  GEOSGeometry* shell = GEOSGeom_createLinearRing_r(geos().h, s);
  if (!shell) return plain;
  Geom poly(GEOSGeom_createPolygon_r(geos().h, shell, nullptr, 0));
  if (!poly || GEOSisValid_r(geos().h, poly.get()) == 1) return plain;
  Geom valid(GEOSMakeValid_r(geos().h, poly.get()));
  double area = 0;
  if (!valid || GEOSArea_r(geos().h, valid.get(), &area) != 1 || geos().failed) return plain;
  return area;
}

bool isSimplePolygon(const Ring& ring) {
  if (ring.size() < 3) return false;
  // NaN and infinite coordinates are turned away before GEOS sees them.
  for (const QPointF& p : ring)
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
  geos().failed = false;
  GEOSCoordSequence* s = sequenceOf(ring, true);
  if (!s) return false;
  GEOSGeometry* shell = GEOSGeom_createLinearRing_r(geos().h, s);
  if (!shell) return false;
  Geom poly(GEOSGeom_createPolygon_r(geos().h, shell, nullptr, 0));
  if (!poly) return false;
  double area = 0;
  return GEOSisValid_r(geos().h, poly.get()) == 1 && GEOSArea_r(geos().h, poly.get(), &area) == 1 &&
         area > 0 && !geos().failed;
}

double polygonPerimeter(const Ring& ring) {
  double s = 0;
  // Two points count their edge there and back: (0,0) and (3,4) give 10.
  for (size_t i = 0, n = ring.size(); n > 1 && i < n; ++i) {
    const QPointF d = ring[(i + 1) % n] - ring[i];
    s += std::hypot(d.x(), d.y());
  }
  return s;
}

QRectF boundsOf(const Ring& points) {
  if (points.empty()) return {};
  double x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
  for (const QPointF& p : points) {
    x0 = std::min(x0, p.x());
    x1 = std::max(x1, p.x());
    y0 = std::min(y0, p.y());
    y1 = std::max(y1, p.y());
  }
  return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

bool nearSegment(QPointF p, QPointF a, QPointF b, double tol) {
  const QPointF d = b - a;
  const double len2 = d.x() * d.x() + d.y() * d.y();
  // The place of p's projection along the segment, 0 at a and 1 at b; a segment of no length uses
  // a. For p (5,3) and the segment (0,0)-(4,0), t is 20/16, clamped to 1, so the distance is
  // measured from b.
  double t = len2 > 0 ? ((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const QPointF q = a + t * d - p;
  return q.x() * q.x() + q.y() * q.y() <= tol * tol;
}

// The box must hold the whole ring, as boundsOf gives it, or real hits are rejected early.
bool hitsPolygon(QPointF p, const Ring& ring, const QRectF& b, double tol) {
  if (ring.empty() || p.x() < b.left() - tol || p.x() > b.right() + tol || p.y() < b.top() - tol ||
      p.y() > b.bottom() + tol)
    return false;
  bool inside = false;
  for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
    const QPointF& a = ring[i];
    const QPointF& c = ring[j];
    // An edge counts only when one end is above p.y and the other is not. A corner at p's height
    // is thus not counted twice, and a level edge is skipped, which keeps the divisor from being
    // zero.
    if ((a.y() > p.y()) != (c.y() > p.y()) &&
        p.x() < (c.x() - a.x()) * (p.y() - a.y()) / (c.y() - a.y()) + a.x())
      inside = !inside;
  }
  if (inside) return true;
  for (size_t i = 0, n = ring.size(); i < n; ++i)
    if (nearSegment(p, ring[i], ring[(i + 1) % n], tol)) return true;
  return false;
}

struct PolygonRelations::Impl {
  Geom polygon;
  // Refers to the polygon without owning it, so the destructor frees it before the polygon member
  // goes.
  const GEOSPreparedGeometry* prepared = nullptr;
  ~Impl() {
    if (prepared) GEOSPreparedGeom_destroy_r(geos().h, prepared);
  }
};

PolygonRelations::PolygonRelations(const Ring& polygon)
    : impl_(new Impl), bounds_(boundsOf(polygon)) {
  geos().failed = false;
  impl_->polygon = polygonOf(polygon);
  if (impl_->polygon && !geos().failed)
    impl_->prepared = GEOSPrepare_r(geos().h, impl_->polygon.get());
}

PolygonRelations::~PolygonRelations() {
  delete impl_;
}

Relation PolygonRelations::relationOf(const Shape& shape) const {
  if (!impl_->prepared) return Relation::None;
  geos().failed = false;
  const Geom g = shape.kind == Shape::Polygon ? polygonOf(shape.points) : pathOf(shape.points);
  if (!g || geos().failed) return Relation::None;
  const GEOSContextHandle_t h = geos().h;
  // Asked first, because a covered path would need no crossing test; an error here leaves the flag
  // set for the check below.
  if (GEOSPreparedCovers_r(h, impl_->prepared, g.get()) == 1) return Relation::Inside;
  char result = 0;
  // Overlaps holds only between figures of the same dimension, so a path needs a pattern instead.
  // The path comes first there: the first T is its interior meeting the polygon's interior, the
  // second its interior meeting the exterior.
  if (shape.kind == Shape::Polygon) {
    result = GEOSPreparedOverlaps_r(h, impl_->prepared, g.get());
  } else {
    // A line crosses when it runs both inside and outside the polygon.
    result = GEOSRelatePattern_r(h, g.get(), impl_->polygon.get(), "T*T******");
  }
  if (geos().failed) return Relation::None;
  return result == 1 ? Relation::Crossing : Relation::None;
}

Relation relationTo(const Ring& polygon, const Shape& shape) {
  return PolygonRelations(polygon).relationOf(shape);
}

}  // namespace ralvo::cad
