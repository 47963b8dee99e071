// SPDX-License-Identifier: MIT
#pragma once
// The area a map's table holds for a figure, read as another reader of the
// table would: how the tests tell which figure a link names.

#include <QString>

#include "platform/cad/CadCanvas.h"

namespace ralvo::test {

// The area of the figure's polygon, or -1 when the table has no such key.
inline double figureArea(const QString& table, const QString& key) {
  cad::CadCanvas c;
  c.SelectWorkSlot(1);
  c.UseTable(table);
  c.SeekKey(QStringLiteral("E") + key);
  const double a = c.IsFound() ? c.GetField(QStringLiteral("VY2")).toDouble() : -1;
  c.UseTable({});
  return a;
}

}  // namespace ralvo::test
