// SPDX-License-Identifier: MIT
// Redrawing the map window's canvas offscreen at 1200 x 800: SetRedrawMode(0)
// + Redraw and the widget's paint of 1,000 hatched parcels of 20 corners
// over a 6000 x 4000 background, against QPainter drawing the same polygons,
// pens and brushes on the same prescaled background in one pass. Counter
// "ratio" = canvas / plain painter, "ms_per_frame" the canvas's time,
// "setup_s" the drawing of the parcels through the canvas.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>

#include "Background.h"
#include "GridMap.h"
#include "Smoke.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/forms/CanvasWidget.h"

namespace {

constexpr int kParcels = 1000;
constexpr int kCorners = 20;
constexpr double kCell = 100;  // 40 x 25 parcels of about 100 m
constexpr int kBitmapW = 6000, kBitmapH = 4000;
constexpr double kMapW = 4000, kMapH = 4000.0 * kBitmapH / kBitmapW;

struct Scene {
  QTemporaryDir dir;
  ralvo::cad::CadCanvas canvas;
  std::unique_ptr<ralvo::cad::CanvasWidget> widget;
  std::vector<ralvo::cad::Ring> rings;
  QImage frame{1200, 800, QImage::Format_RGB32};
  QImage prescaled;         // the copy of the bitmap at the view's scale
  double setupSeconds = 0;  // the parcels' drawing through the canvas

  Scene() {
    const QImage bitmap = bench::rampBackground(kBitmapW, kBitmapH);
    const QString bmp = dir.filePath(QStringLiteral("tausta.bmp"));
    bitmap.save(bmp, "BMP");

    const auto t0 = std::chrono::steady_clock::now();
    canvas.OpenCanvas();
    canvas.SelectWorkSlot(1);
    canvas.CreateDrawing(bench::tableInOwnRoot(dir, QStringLiteral("pelto")), 40);
    canvas.AddLayer(QStringLiteral("0"), 7, 1);
    canvas.AddLayer(QStringLiteral("LOHKOT"), 5, 1);
    canvas.SetCurrentLayer(QStringLiteral("LOHKOT"));
    std::mt19937 rng(14);
    for (int i = 0; i < kParcels; ++i) {
      const QPointF centre((i % 40 + 0.5) * kCell, (i / 40 + 0.5) * kCell);
      ralvo::cad::Ring ring;
      canvas.BeginPolygon(QStringLiteral("F%1").arg(i, 7, 10, QLatin1Char('0')), 1 + i % 6, {});
      for (int k = 0; k < kCorners; ++k) {
        const double r = 45 + double(rng() % 10), a = 2 * M_PI * k / kCorners;
        ring.emplace_back(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        canvas.AddVertex(ring.back().x(), ring.back().y());
      }
      canvas.EndPolygon({}, 2, 0, 0);
      rings.push_back(std::move(ring));
    }
    setupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    canvas.SetBackgroundImage(bmp);
    canvas.CalibrateBackground(0, kBitmapH, 0, 0, kBitmapW, 0, kMapW, kMapH);
    widget = std::make_unique<ralvo::cad::CanvasWidget>(canvas);
    widget->resize(frame.size());
    widget->fit();
    // The plain painter's background: the bitmap scaled once to the view.
    const double scale = (kMapW / widget->metresPerPixel()) / kBitmapW;
    prescaled = bitmap.convertToFormat(QImage::Format_RGB32)
                    .scaled(int(kBitmapW * scale), int(kBitmapH * scale), Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
  }

  void canvasFrame() {
    canvas.SetRedrawMode(0);
    canvas.Redraw();
    QPainter p(&frame);
    widget->paintView(p);
  }

  void plainFrame() {
    QPainter p(&frame);
    p.fillRect(frame.rect(), Qt::white);
    const QPointF origin = widget->toScreen({0, kMapH});
    p.drawImage(origin, prescaled);
    QPen pen(QColor(0, 0, 255));
    pen.setCosmetic(true);
    p.setPen(pen);
    const Qt::BrushStyle styles[] = {Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
                                     Qt::BDiagPattern, Qt::HorPattern,   Qt::VerPattern};
    for (size_t i = 0; i < rings.size(); ++i) {
      QPolygonF poly;
      poly.reserve(kCorners);
      for (const QPointF& q : rings[i]) poly << widget->toScreen(q);
      p.setBrush(QBrush(QColor(0, 0, 255), styles[i % 6]));
      p.drawPolygon(poly);
    }
  }
};

Scene& scene() {
  static Scene s;
  return s;
}

double secondsPerFrame(const std::function<void()>& frame) {
  frame();
  const int frames = bench::runs(20);
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_MapRedrawCanvas(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) s.canvasFrame();
  const double canvas = secondsPerFrame([&] { s.canvasFrame(); });
  const double plain = secondsPerFrame([&] { s.plainFrame(); });
  state.counters["ratio"] = canvas / plain;
  state.counters["ms_per_frame"] = canvas * 1e3;
  state.counters["setup_s"] = s.setupSeconds;
}
BENCHMARK(BM_MapRedrawCanvas)->Unit(benchmark::kMillisecond);

void BM_MapRedrawPlainPainter(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) s.plainFrame();
}
BENCHMARK(BM_MapRedrawPlainPainter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
