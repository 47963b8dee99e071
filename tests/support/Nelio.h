// SPDX-License-Identifier: MIT
#pragma once
// A square polygon figure drawn into the table in use of the canvas.

#include <QString>

#include "platform/cad/CadCanvas.h"

namespace ralvo::test {

inline void piirraNelio(cad::CadCanvas& c, const QString& kerros, const QString& avain, double x,
                        double y, double s) {
  c.SetCurrentLayer(kerros);
  c.BeginPolygon(avain, 7, {});
  c.AddVertex(x, y);
  c.AddVertex(x + s, y);
  c.AddVertex(x + s, y + s);
  c.AddVertex(x, y + s);
  c.EndPolygon(avain, 2, 0, 0);
}

}  // namespace ralvo::test
