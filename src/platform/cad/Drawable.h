// SPDX-License-Identifier: MIT
#pragma once
// What the display list paints: a figure's shared rings and one drawable
// resolved to its colour and styles.

#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

#include "platform/cad/Geometry.h"

namespace ralvo::cad {

// A figure's rings, shared by whoever holds them: the figures of a table
// and the display list hold the same rings without copying their corners.
class Rings {
 public:
  Rings() = default;
  Rings(std::vector<Ring> rings)  // implicit: a list of rings is taken as it is
      : rings_(rings.empty() ? nullptr
                             : std::make_shared<const std::vector<Ring>>(std::move(rings))) {}
  size_t size() const { return rings_ ? rings_->size() : 0; }
  bool empty() const { return !rings_; }
  const Ring& front() const { return rings_->front(); }
  const Ring& operator[](size_t i) const { return (*rings_)[i]; }
  std::vector<Ring>::const_iterator begin() const {
    return rings_ ? rings_->begin() : none().begin();
  }
  std::vector<Ring>::const_iterator end() const { return rings_ ? rings_->end() : none().end(); }

 private:
  static const std::vector<Ring>& none() {
    static const std::vector<Ring> empty;
    return empty;
  }
  std::shared_ptr<const std::vector<Ring>> rings_;
};

// One thing the display list paints, resolved to its colour and styles.
struct Drawable {
  enum Kind { Polygon, Line, Circle, Text } kind = Line;
  Rings rings;        // Polygon: outer ring first, then holes/islands
  QPointF a, b;       // Line: ends; Circle, Text: centre/insertion
  double radius = 0;  // Circle: radius; Text: height
  double angle = 0;   // Text: degrees
  QString text;
  int colour = 7;     // colour number 0..13 (taken modulo 14)
  int lineStyle = 1;  // > 0 width in pixels; -1 .. -4 dashes
  int fill = 7;       // fill style; -1 custom pattern
  QString pattern;    // 16 hex digits when fill is -1
};

}  // namespace ralvo::cad
