// SPDX-License-Identifier: MIT
// The full pick walk at a point (PickAt from record 0, then from each found
// record until none is found) over a map of 1,000 parcels of 20 corners,
// against a loop over the same polygons kept in plain vectors with their
// bounding boxes. Counter "ratio" = canvas / vectors, measured in this run;
// "setup_s" the map's drawing through the canvas.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <random>

#include "GridMap.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/Geometry.h"

namespace {

struct Map {
  QTemporaryDir dir;
  ralvo::cad::CadCanvas canvas;
  std::vector<ralvo::cad::Ring> rings;
  std::vector<QRectF> boxes;
  std::vector<QPointF> points;
  double setupSeconds = 0;

  Map() {
    const auto t0 = std::chrono::steady_clock::now();
    std::mt19937 rng(14);
    const QString table = bench::tableInOwnRoot(dir, QStringLiteral("pelto"));
    rings = bench::drawGridMap(canvas, table, rng);
    for (const ralvo::cad::Ring& ring : rings) boxes.push_back(ralvo::cad::boundsOf(ring));
    canvas.UseTable({});
    canvas.UseTable(table);
    for (int i = 0; i < 256; ++i) points.emplace_back(double(rng() % 4000), double(rng() % 2500));
    setupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
};

Map& map() {
  static Map m;
  return m;
}

int canvasWalk(ralvo::cad::CadCanvas& c, QPointF p) {
  int hits = 0;
  for (c.PickAt(p.x(), p.y(), 0); c.IsFound(); c.PickAt(p.x(), p.y(), c.GetRecordNumber())) ++hits;
  return hits;
}

int vectorWalk(const Map& m, QPointF p) {
  int hits = 0;
  for (size_t i = 0; i < m.rings.size(); ++i) {
    const QRectF& b = m.boxes[i];
    if (p.x() < b.left() - 4 || p.x() > b.right() + 4 || p.y() < b.top() - 4 ||
        p.y() > b.bottom() + 4)
      continue;
    if (ralvo::cad::hitsPolygon(p, m.rings[i], b, 4)) ++hits;
  }
  return hits;
}

double secondsPerWalk(const std::function<int(QPointF)>& walk) {
  const Map& m = map();
  const auto t0 = std::chrono::steady_clock::now();
  int sink = 0;
  for (int round = 0; round < 20; ++round)
    for (const QPointF& p : m.points) sink += walk(p);
  benchmark::DoNotOptimize(sink);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
         (20.0 * double(m.points.size()));
}

void BM_PickWalkCanvas(benchmark::State& state) {
  Map& m = map();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(canvasWalk(m.canvas, m.points[i++ % 256]));
  const double canvas = secondsPerWalk([&](QPointF p) { return canvasWalk(m.canvas, p); });
  const double vectors = secondsPerWalk([&](QPointF p) { return vectorWalk(m, p); });
  state.counters["ratio"] = canvas / vectors;
  state.counters["us_per_walk"] = canvas * 1e6;
  state.counters["setup_s"] = m.setupSeconds;
}
BENCHMARK(BM_PickWalkCanvas)->Unit(benchmark::kMicrosecond);

void BM_PickWalkVectors(benchmark::State& state) {
  Map& m = map();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(vectorWalk(m, m.points[i++ % 256]));
}
BENCHMARK(BM_PickWalkVectors)->Unit(benchmark::kMicrosecond);

// Reopening the unchanged map, as the routines do for each lookup.
void BM_ReopenUnchangedMap(benchmark::State& state) {
  Map& m = map();
  const QString path = m.canvas.tablePath();
  for (auto _ : state) {
    m.canvas.UseTable({});
    m.canvas.UseTable(path);
  }
}
BENCHMARK(BM_ReopenUnchangedMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
