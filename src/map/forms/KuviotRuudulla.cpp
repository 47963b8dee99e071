// SPDX-License-Identifier: MIT
// Where the map's figures show on the screen, for the dialogs that keep off
// them.
#include "map/forms/KuviotRuudulla.h"

#include "platform/cad/CadCanvas.h"
#include "platform/cad/forms/CanvasWidget.h"

namespace ralvo {

// Turns figures of the canvas's display list into polygons in global screen pixels. One function
// takes each corner from map to widget coordinates, rounds it to whole pixels and moves it to the
// screen; the other two pick entries from the list and pass their corners to it. The polygons do
// not follow a later move or zoom.
QPolygon kuvioRuudulla(const cad::CanvasWidget& kangas, const cad::Ring& kulmat) {
  QPolygon p;
  p.reserve(qsizetype(kulmat.size()));
  for (const QPointF& k : kulmat) p << kangas.mapToGlobal(kangas.toScreen(k).toPoint());
  return p;
}

std::vector<QPolygon> monikulmiotRuudulla(cad::CanvasWidget& kangas) {
  std::vector<QPolygon> kuviot;
  const auto& lista = kangas.canvas().displayList();
  for (const cad::Drawable& d : lista)
    if (d.kind == cad::Drawable::Polygon && !d.rings.empty())
      kuviot.push_back(kuvioRuudulla(kangas, d.rings.front()));
  return kuviot;
}

std::vector<QPolygon> kuviotRuudulla(cad::CanvasWidget& kangas, size_t alkaen, size_t asti) {
  std::vector<QPolygon> kuviot;
  const auto& lista = kangas.canvas().displayList();
  // Both bounds apply: the default end, the largest size_t, means the whole rest of the list, and
  // a start past the end gives an empty result.
  for (size_t i = alkaen; i < lista.size() && i < asti; ++i) {
    const cad::Drawable& d = lista[i];
    if (d.kind == cad::Drawable::Polygon && !d.rings.empty())
      kuviot.push_back(kuvioRuudulla(kangas, d.rings.front()));
    else if (d.kind == cad::Drawable::Line)
      kuviot.push_back(kuvioRuudulla(kangas, {d.a, d.b}));
    else if (d.kind == cad::Drawable::Circle)  // an end mark, as its square
      kuviot.push_back(kuvioRuudulla(
          kangas, {d.a + QPointF(-d.radius, -d.radius), d.a + QPointF(d.radius, -d.radius),
                   d.a + QPointF(d.radius, d.radius), d.a + QPointF(-d.radius, d.radius)}));
  }
  return kuviot;
}

}  // namespace ralvo
