// SPDX-License-Identifier: MIT
#pragma once
// The area a map's table holds for a figure, read as another reader of the
// table would: how the tests tell which figure a link names.

#include <QString>
#include <map>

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

// Every polygon of the table with its area.
inline std::map<QString, double> figureAreas(const QString& table) {
  cad::CadCanvas c;
  c.SelectWorkSlot(1);
  c.UseTable(table);
  std::map<QString, double> out;
  for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1))
    if (c.GetField(QStringLiteral("SECTION")).trimmed() == QLatin1String("E") &&
        c.GetField(QStringLiteral("DESCR")).startsWith(QLatin1String("POLYGON")))
      out[c.GetField(QStringLiteral("ID")).trimmed()] = c.GetField(QStringLiteral("VY2")).toDouble();
  c.UseTable({});
  return out;
}

}  // namespace ralvo::test
