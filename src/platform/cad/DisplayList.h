// SPDX-License-Identifier: MIT
#pragma once
// Internal: what the canvas's display list is made of: each table version's
// figures (kinds, rings, bounds, visibility and the layers' styles), kept
// for drawing, picking and searching, and the drawable of a record.

#include <QRectF>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cad/Drawable.h"

namespace ralvo::cad {

class DrawingTable;

// A figure's colour or line style that says "the layer's".
inline constexpr int kOwnColour = 256;

// Each layer's own colour and line style, by its ID: its first live record's.
using LayerStyles = std::map<QString, std::pair<int, int>>;

// The figures of one table version: kinds, outer rings, bounds, visibility.
struct Figures {
  enum Kind { None, Polygon, Line, Circle, Text };
  struct Fig {
    int record = 0;
    Kind kind = None;
    bool visible = true;
    Rings rings;  // Polygon: the outer ring, then its holes and islands; Line: both ends
    QRectF box;
  };
  const DrawingTable* table = nullptr;
  quint64 version = 0;
  std::vector<Fig> figs;  // the entity records that are figures, in record order
  LayerStyles styles;

  // The figures of the table as it is now.
  static std::shared_ptr<Figures> of(const DrawingTable& t);
  // Whether they are still those of the table: the same one, unchanged since.
  bool current(const DrawingTable& t) const;
  // The first figure after the record.
  std::vector<Fig>::const_iterator after(int record) const {
    return std::upper_bound(figs.begin(), figs.end(), record,
                            [](int r, const Fig& g) { return r < g.record; });
  }
  // The figure of the record; null when it is none.
  const Fig* at(int record) const {
    const auto it = after(record - 1);
    return it != figs.end() && it->record == record ? &*it : nullptr;
  }
};

// A whole number from a record's field (a colour, a style); 0 when the field
// holds none.
int wholeNumber(const QString& text);
// The rings of the polygon of that key from its corner records, in order;
// empty when a corner is not sane.
std::vector<Ring> ringsOf(const DrawingTable& t, const QString& key);
// The record's drawable in that colour (kOwnColour: its own), none when the
// record draws nothing. A polygon's rings and its layer's style are looked
// up unless the figures hold them.
std::optional<Drawable> drawableOf(const DrawingTable& t, int record, int colour,
                                   const Figures* figures = nullptr);

}  // namespace ralvo::cad
