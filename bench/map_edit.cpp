// SPDX-License-Identifier: MIT
// Editing a map of 1,000 parcels of 20 corners (built as bench_map_pick
// builds its map; counter "setup_s" is that build):
//  - a corner: AddVertex on a polygon being drawn (a new polygon every 20);
//  - a figure: the map's new parcel key (the first free "F" number), then
//    BeginPolygon, 20 corners, EndPolygon and DrawEntity, as drawing a
//    parcel does before its one write of the files (not timed here).
// Each run is a map transaction rolled back afterwards, so the map stays at
// 1,000 figures. The time of each is one corner or one figure; aim ≤ 1 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <random>

#include "GridMap.h"
#include "map/KartanLiitokset.h"
#include "map/basKartta.h"
#include "platform/cad/CadCanvas.h"

namespace {

using bench::kGridCell;
using bench::kGridCorners;

struct Map {
  QTemporaryDir dir;
  ralvo::cad::CadCanvas canvas;
  double setupSeconds = 0;

  Map() {
    const auto t0 = std::chrono::steady_clock::now();
    std::mt19937 rng(14);
    const QString table = bench::tableInOwnRoot(dir, QStringLiteral("pelto"));
    bench::drawGridMap(canvas, table, rng);
    canvas.UseTable({});
    canvas.UseTable(table);
    canvas.SetCurrentLayer(QStringLiteral("LOHKOT"));
    setupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  // Starts a run: a transaction, the index ready as after any lookup.
  void begin() {
    canvas.beginTransaction();
    canvas.SeekKey(QStringLiteral("EF0000000"));
  }
  // Ends it: everything added is rolled back.
  void end() {
    canvas.endTransaction(false);
    canvas.SeekKey(QStringLiteral("EF0000000"));
  }
};

Map& map() {
  static Map m;
  return m;
}

QPointF corner(int figure, int k) {
  const double a = 2 * M_PI * k / kGridCorners;
  return {(figure % 40 + 0.5) * kGridCell + 30 * std::cos(a),
          (figure / 40 + 0.5) * kGridCell + 30 * std::sin(a)};
}

void BM_AddCorner(benchmark::State& state) {
  Map& m = map();
  m.begin();
  int figure = 0, k = 0;
  for (auto _ : state) {
    if (k == kGridCorners) {
      state.PauseTiming();
      m.canvas.EndPolygon({}, 2, 0.0, 0.0);
      k = 0;
      ++figure;
      state.ResumeTiming();
    }
    if (k == 0) {
      state.PauseTiming();
      m.canvas.BeginPolygon(QStringLiteral("N%1").arg(figure, 7, 10, QLatin1Char('0')), 7, {});
      state.ResumeTiming();
    }
    const QPointF p = corner(figure, k++);
    m.canvas.AddVertex(p.x(), p.y());
  }
  m.end();
  state.counters["setup_s"] = m.setupSeconds;
}
BENCHMARK(BM_AddCorner)->Unit(benchmark::kMicrosecond);

void BM_AddFigure(benchmark::State& state) {
  Map& m = map();
  m.begin();
  int figure = 0;
  for (auto _ : state) {
    const QString key = ralvo::UusiMonikulmionAvain(m.canvas);
    m.canvas.BeginPolygon(key, 7, {});
    for (int k = 0; k < kGridCorners; ++k) {
      const QPointF p = corner(figure, k);
      m.canvas.AddVertex(p.x(), p.y());
    }
    m.canvas.EndPolygon(key, 2, 0.0, 0.0);
    m.canvas.DrawEntity(key, 256);
    if (++figure % 50 == 0) {
      // Back to 1,000 figures now and then, so the map does not grow.
      state.PauseTiming();
      m.end();
      m.begin();
      state.ResumeTiming();
    }
  }
  m.end();
}
BENCHMARK(BM_AddFigure)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
