// SPDX-License-Identifier: MIT
#pragma once
// The map the map benchmarks edit and pick on: 1,000 parcels of 20 corners
// on a grid of 40 x 25 cells of about 100 m (or as many parcels as asked, 40
// to a row), slightly larger than their cells so that neighbours overlap a
// little, drawn through the canvas into the layer LOHKOT of a new drawing
// table.

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <vector>

#include "platform/cad/CadCanvas.h"
#include "platform/cad/Geometry.h"

namespace bench {

// A map's table "<dir>/tila/<name>": the benchmark's own temporary folder is
// then the map root, so what the program keeps beside the farms (the record
// of the keys given) stays inside it.
inline QString tableInOwnRoot(const QTemporaryDir& dir, const QString& name) {
  const QString farm = dir.filePath(QStringLiteral("tila"));
  QDir().mkpath(farm);
  return farm + u'/' + name;
}

constexpr int kGridParcels = 1000;
constexpr int kGridCorners = 20;
constexpr double kGridCell = 100;

// Draws `count` parcels on the grid, 40 to a row, into the current layer of
// the table in use; each parcel's corners as drawn.
inline std::vector<ralvo::cad::Ring> drawGridParcels(ralvo::cad::CadCanvas& canvas, int count,
                                                     std::mt19937& rng) {
  std::vector<ralvo::cad::Ring> rings;
  rings.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const double cx = (i % 40 + 0.5) * kGridCell, cy = (i / 40 + 0.5) * kGridCell;
    const QString key = QStringLiteral("F%1").arg(i, 7, 10, QLatin1Char('0'));
    ralvo::cad::Ring ring;
    canvas.BeginPolygon(key, 7, {});
    for (int k = 0; k < kGridCorners; ++k) {
      const double r = 55 + double(rng() % 10), a = 2 * M_PI * k / kGridCorners;
      ring.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
      canvas.AddVertex(ring.back().x(), ring.back().y());
    }
    canvas.EndPolygon(key, 2, 0.0, 0.0);
    rings.push_back(std::move(ring));
  }
  return rings;
}

// Draws the grid into `table` (left open); each parcel's corners as drawn.
inline std::vector<ralvo::cad::Ring> drawGridMap(ralvo::cad::CadCanvas& canvas,
                                                 const QString& table, std::mt19937& rng) {
  canvas.SelectWorkSlot(1);
  canvas.CreateDrawing(table, 40);
  canvas.AddLayer(QStringLiteral("0"), 7, 1);
  canvas.AddLayer(QStringLiteral("LOHKOT"), 5, 1);
  canvas.SetCurrentLayer(QStringLiteral("LOHKOT"));
  return drawGridParcels(canvas, kGridParcels, rng);
}

}  // namespace bench
