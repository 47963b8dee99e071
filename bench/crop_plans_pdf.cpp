// SPDX-License-Identifier: MIT
// The four full crop-plan templates ("viljR90.rpt", "nurmR90.rpt",
// "muutR90.rpt", "marjaR90.rpt") over a plan of 300 parcels, 75 per crop
// group, to PDF through report::Job, against plain QPainter drawing the same
// texts, lines and boxes of the same pages on a QPdfWriter (no reading,
// joining, layout or alignment: the physical limit of PDF output). Counters:
// report_ms and raw_ms for all four, and the ratio. The aim is under two
// seconds for the four.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Smoke.h"
#include "plandb/CropRowLimits.h"
#include "platform/report/Document.h"
#include "platform/report/Job.h"
#include "support/ReportPlan.h"

namespace {

using namespace ralvo;

constexpr int kParcels = 300;

struct CropPlanBench {
  test::ReportPlan plan{kParcels};
  std::array<report::Job, 4> jobs;
  std::array<report::Document, 4> pages;

  CropPlanBench() {
    const char* const names[4] = {"viljR90.rpt", "nurmR90.rpt", "muutR90.rpt", "marjaR90.rpt"};
    const char* const tables[4] = {"VILJA", "NURMI", "MUUT", "MARJA"};
    for (size_t i = 0; i < 4; ++i) {
      report::Job& j = jobs[i];
      j.dataFile = plan.path();
      j.templatePath = test::ReportPlan::dataFile(QLatin1String(names[i]));
      j.formula0 = QStringLiteral("mLappu={%1.txtMuistilappu}").arg(QLatin1String(tables[i]));
      j.destination = report::Destination::PdfFile;
      j.pdfFile = plan.folder() + QStringLiteral("/%1.pdf").arg(i);
      pages[i] = j.render();
    }
  }

  void runAll() const {
    for (const report::Job& j : jobs) {
      const report::Result r = j.run();
      if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.description.toUtf8().constData());
        std::abort();
      }
    }
  }

  // Each item drawn where it stands, a font set only when it changes.
  void paintAll() const {
    for (const report::Document& d : pages) {
      QPdfWriter w(plan.folder() + QStringLiteral("/raw.pdf"));
      w.setResolution(600);
      w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
      QPainter p(&w);
      const double mm = w.resolution() / 25.4;
      report::FontSpec current;
      bool first = true;
      for (const report::Page& page : d.pages) {
        if (!first) w.newPage();
        first = false;
        for (const report::PageItem& it : page.items) {
          const QRectF r(it.x * mm, it.y * mm, it.w * mm, it.h * mm);
          if (it.kind == report::PageItem::Kind::Text) {
            if (!(it.font == current) || p.font().family().isEmpty()) {
              current = it.font;
              QFont f(it.font.family);
              f.setPointSizeF(it.font.size);
              f.setBold(it.font.bold);
              f.setItalic(it.font.italic);
              p.setFont(f);
            }
            p.drawText(r.bottomLeft(), it.text);
          } else if (it.kind == report::PageItem::Kind::Line) {
            p.drawLine(r.topLeft(), r.topLeft() + QPointF(it.w * mm, it.h * mm));
          } else {
            p.drawRect(r);
          }
        }
      }
    }
  }
};

CropPlanBench& bench() {
  static CropPlanBench b;
  return b;
}

// The plan is built once, before any timing.
void BM_FourFullCropPlansToPdf(benchmark::State& state) {
  const CropPlanBench& b = bench();
  for (auto _ : state) b.runAll();
  size_t pageCount = 0;
  for (const report::Document& d : b.pages) pageCount += d.pages.size();
  state.counters["parcels"] = kParcels;
  state.counters["pages"] = double(pageCount);
}

void BM_PlainPainter(benchmark::State& state) {
  const CropPlanBench& b = bench();
  for (auto _ : state) b.paintAll();
}

// Both in one run: milliseconds of each for the four and their ratio.
void BM_FourFullCropPlansOverRaw(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double reportMs = 0, rawMs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bench().runAll();
    const auto t1 = Clock::now();
    bench().paintAll();
    const auto t2 = Clock::now();
    reportMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    rawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["report_ms"] = reportMs / n;
  state.counters["raw_ms"] = rawMs / n;
  state.counters["ratio"] = reportMs / rawMs;
}

}  // namespace

BENCHMARK(BM_FourFullCropPlansToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourFullCropPlansOverRaw)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ralvo::installCropRowFigures();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
