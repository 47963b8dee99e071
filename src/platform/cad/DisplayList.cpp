// SPDX-License-Identifier: MIT
// The display list's sources: a table version's figures, built in one walk
// of its index, and the drawable each record makes.
#include "platform/cad/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/Error.h"
#include "platform/cad/DrawingTable.h"
#include "platform/text/Number.h"

namespace ralvo::cad {

namespace {

bool isMarker(const RecordView& r) {
  return r.is(Field::Layer, QLatin1String("HOLE")) || r.is(Field::Layer, QLatin1String("POLYGON"));
}

// The layers' styles, and into `visible` whether each is shown: its last
// live record tells. The layers are walked in the index's order, one key's
// records in record order.
LayerStyles layerStyles(const DrawingTable& t, std::map<QString, bool>* visible = nullptr) {
  LayerStyles styles;
  for (const quint32 n : t.startingWith(QStringLiteral("L"))) {
    if (!t.isLiveIn(int(n), QLatin1String("L"))) continue;
    const StoredRecord r = t.record(int(n));
    const QString id = r[Field::Id];
    if (visible) (*visible)[id] = !r.startsWith(Field::EColor, QLatin1String("-"));
    styles.try_emplace(id, wholeNumber(r[Field::EColor]), wholeNumber(r[Field::ELine]));
  }
  return styles;
}

Figures::Kind kindOf(const StoredRecord& r) {
  using F = Figures;
  if (r.startsWith(Field::Descr, QLatin1String("POLYGON"))) return F::Polygon;
  if (r.is(Field::Descr, QLatin1String("LINE"))) return F::Line;
  if (r.is(Field::Descr, QLatin1String("CIRCLE"))) return F::Circle;
  if (r.startsWith(Field::Descr, QLatin1String("TEXT"))) return F::Text;
  return F::None;
}

// The rings of a polygon from its corner records, in order; empty when one
// is not sane. Each ring holds just its corners: a map keeps two copies of
// every ring.
template <class Number>
std::vector<Ring> ringsOf(const DrawingTable& t, const Number* first, const Number* last) {
  Ring corners;
  std::vector<size_t> starts;
  corners.reserve(size_t(last - first));
  for (; first != last; ++first) {
    const RecordView v = t.view(int(*first));
    if (!v.valid()) return {};
    if (starts.empty() || isMarker(v)) starts.push_back(corners.size());
    corners.emplace_back(v.coordinate(Field::Vx1), v.coordinate(Field::Vy1));
  }
  starts.push_back(corners.size());
  std::vector<Ring> rings;
  rings.reserve(starts.size() - 1);
  // Most polygons are one ring: the corners themselves, not a copy.
  if (starts.size() == 2) rings.push_back(std::move(corners));
  for (size_t i = 0; i + 1 < starts.size() && starts.size() > 2; ++i)
    rings.emplace_back(corners.begin() + qsizetype(starts[i]),
                       corners.begin() + qsizetype(starts[i + 1]));
  return rings;
}

// The corner records of every polygon entity at once: the entities and the
// corners walked in the index's order side by side (their keys differ only
// in the first character), where a lookup for each polygon would seek
// again. For each live entity ("E") in record order, its record and where
// its corners lie in `corners`.
struct EntityCorners {
  quint32 record, first, last;
};
std::vector<EntityCorners> cornersOfEntities(const DrawingTable& t,
                                             std::span<const quint32>& corners) {
  std::vector<quint32> runs;
  corners = t.startingWith(QStringLiteral("P"), &runs);
  runs.push_back(quint32(corners.size()));
  std::vector<EntityCorners> out;
  size_t run = 0;
  for (const quint32 e : t.startingWith(QStringLiteral("E"))) {
    if (!t.isLiveIn(int(e), QLatin1String("E"))) continue;
    const auto order = [&] { return t.compareKeys(int(corners[runs[run]]), int(e), 1); };
    while (run + 1 < runs.size() && order() < 0) ++run;
    const bool has = run + 1 < runs.size() && order() == 0;
    out.push_back({e, runs[run], has ? runs[run + 1] : runs[run]});
  }
  std::sort(out.begin(), out.end(),
            [](const EntityCorners& a, const EntityCorners& b) { return a.record < b.record; });
  return out;
}

}  // namespace

int wholeNumber(const QString& text) {
  try {
    const double v = text::val(text);
    return std::isfinite(v) && std::fabs(v) < 1e9 ? int(v) : 0;
  } catch (const Error&) {
    return 0;
  }
}

std::vector<Ring> ringsOf(const DrawingTable& t, const QString& key) {
  const std::vector<int> numbers = t.all(QStringLiteral("P") + key);
  return ringsOf(t, numbers.data(), numbers.data() + numbers.size());
}

bool Figures::current(const DrawingTable& t) const {
  return table == &t && version == t.version();
}

std::shared_ptr<Figures> Figures::of(const DrawingTable& t) {
  auto f = std::make_shared<Figures>();
  f->table = &t;
  f->version = t.version();
  std::map<QString, bool> visible;
  f->styles = layerStyles(t, &visible);
  std::span<const quint32> corners;
  const std::vector<EntityCorners> entities = cornersOfEntities(t, corners);
  f->figs.reserve(entities.size());
  for (const EntityCorners& e : entities) {
    const int n = int(e.record);
    const StoredRecord r = t.record(n);
    if (!r.valid) continue;
    Figures::Fig g;
    g.record = n;
    const auto v = visible.find(r[Field::Layer]);
    g.visible = v == visible.end() || v->second;
    g.kind = kindOf(r);
    switch (g.kind) {
      case Figures::Polygon: {
        g.rings = ringsOf(t, corners.data() + e.first, corners.data() + e.last);
        if (g.rings.empty()) {
          g.kind = Figures::None;
          break;
        }
        g.box = boundsOf(g.rings.front());
        break;
      }
      case Figures::Line:
        g.rings = std::vector<Ring>(1, Ring{QPointF(r.x1, r.y1), QPointF(r.x2, r.y2)});
        g.box = boundsOf(g.rings.front());
        break;
      case Figures::Circle:
        g.box = QRectF(r.x1 - r.rad, r.y1 - r.rad, 2 * r.rad, 2 * r.rad);
        break;
      case Figures::Text: {
        const double width = 0.6 * r.rad * double(r[Field::Text].size());
        g.box = QRectF(r.x1, r.y1 - r.rad / 2, width, r.rad);
        break;
      }
      case Figures::None:
        break;
    }
    if (g.kind != Figures::None) f->figs.push_back(std::move(g));
  }
  return f;
}

std::optional<Drawable> drawableOf(const DrawingTable& t, int number, int colour,
                                   const Figures* figures) {
  const StoredRecord r = t.record(number);
  if (!r.valid) return std::nullopt;
  const Figures::Fig* fig = figures ? figures->at(number) : nullptr;
  Drawable d;
  const Figures::Kind kind = kindOf(r);
  int ownColour = wholeNumber(r[Field::EColor]);
  int lineStyle = wholeNumber(r[Field::ELine]);
  if (ownColour == kOwnColour || lineStyle == kOwnColour) {
    const LayerStyles styles = figures ? LayerStyles() : layerStyles(t);
    const LayerStyles& known = figures ? figures->styles : styles;
    const auto style = known.find(r[Field::Layer]);
    if (style != known.end()) {
      if (ownColour == kOwnColour) ownColour = style->second.first;
      if (lineStyle == kOwnColour) lineStyle = style->second.second;
    }
  }
  d.colour = std::abs(colour == kOwnColour ? ownColour : colour) % 14;
  d.lineStyle = lineStyle == kOwnColour ? 1 : lineStyle;
  switch (kind) {
    case Figures::Polygon:
      d.kind = Drawable::Polygon;
      if (fig) {
        // The rings the figures hold already, shared, not looked up again.
        d.rings = fig->rings;
      } else {
        d.rings = ringsOf(t, r[Field::Id]);
      }
      if (d.rings.empty()) return std::nullopt;
      d.fill = wholeNumber(r[Field::Descr].mid(10));
      d.pattern = r[Field::Text];
      break;
    case Figures::Line:
      d.kind = Drawable::Line;
      d.a = QPointF(r.x1, r.y1);
      d.b = QPointF(r.x2, r.y2);
      break;
    case Figures::Circle:
      d.kind = Drawable::Circle;
      d.a = QPointF(r.x1, r.y1);
      d.radius = r.rad;
      break;
    case Figures::Text:
      d.kind = Drawable::Text;
      d.a = QPointF(r.x1, r.y1);
      d.radius = r.rad;
      d.angle = r.x2;
      d.text = r[Field::Text];
      break;
    case Figures::None:
      return std::nullopt;
  }
  return d;
}

}  // namespace ralvo::cad
