// SPDX-License-Identifier: MIT
// Where the map's figures show on the screen, for the dialogs that keep off
// them.
#include "map/forms/KuviotRuudulla.h"

#include "platform/cad/CadCanvas.h"
#include "platform/cad/forms/CanvasWidget.h"

namespace ralvo {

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

}  // namespace ralvo
