// SPDX-License-Identifier: MIT
// The first crop window of a session: a plan of 1,000 or 4,000 parcels with
// ten years of cultivation history (BenchPlan.h) opened in the plan window
// (offscreen, the program's own wiring), a planned parcel chosen and
// "Korjaa" clicked until its crop window has painted, as the user sees it; on
// the way the plan window reads the planning year and the parcel's
// autumn-manure notes. Each run opens the plan anew (the notes are read once
// per opened plan; the open is not timed).
//  - BM_FirstCropWindow/parcels/busy: in a fresh process, the first run
//    (first_ms, the headline) and the warm median (warm_ms), 1,000, 4,000
//    and 10,000 parcels, the 4,000 also with eight busy loops beside it;
//  - BM_AutumnManureNotes/parcels: every basic parcel's notes read, warm.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>

#include "BenchPlan.h"
#include "FirstPaint.h"
#include "FreshProcess.h"
#include "Smoke.h"
#include "WindowBenchApp.h"
#include "WiredProgram.h"
#include "inputs/Syyslannat.h"
#include "plandb/tLohko.h"
#include "planwindow/forms/frmLannoitus.h"

namespace {

using Clock = std::chrono::steady_clock;

// BenchPlan.h's parcel 1 has a grassland plan this year.
constexpr int kPlannedParcel = 1;

void click(QWidget* w, const char* name) {
  auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
  if (!b) std::abort();
  b->click();
}

// Opens the plan, clicks "Korjaa" on the planned parcel and closes its
// crop window as soon as it has painted; the time between the click and then.
double firstCropWindowMs(const QString& path) {
  using namespace ralvo;
  if (!frmLannoitus::VanhaLannoituslomake(path)) std::abort();
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  ikkuna->ValitseListanLohko(kPlannedParcel);
  if (gLohko.fKeyTamaVuosi == 0) std::abort();
  Clock::time_point up;
  bool opened = false;
  bench::onModal([&](QWidget* cropWindow) {
    bench::waitForFirstPaint(cropWindow);
    up = Clock::now();
    opened = true;
    click(cropWindow, "Peruuta");
  });
  const auto clicked = Clock::now();
  click(ikkuna, "cmdLannoitusMuuta");
  if (!opened) std::abort();
  frmLannoitus::nykyinen()->cmdSulje_Click();
  QApplication::processEvents();
  // The closed plan window goes now, as it would long before a user's next
  // click, not inside the next run's clock.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return std::chrono::duration<double, std::milli>(up - clicked).count();
}

void BM_FirstCropWindow(benchmark::State& state) {
  firstAndWarmOnPlan(state, "window", "crop", int(state.range(1)));
}

void BM_AutumnManureNotes(benchmark::State& state) {
  const QString path = benchPlan(int(state.range(0)), true).path;
  std::vector<ralvo::clsSyyslantarivi> rivit;
  for (auto _ : state)
    if (!ralvo::LueSyyslantarivit(path, rivit)) std::abort();
  state.counters["notes"] = double(rivit.size());
}

int child(int argc, char** argv) {
  int one = 1;
  WindowBenchApp app(one, argv);
  const QStringList args = bench::freshArguments(argc, argv);
  bench::WiredProgram program(args.at(0));
  return bench::printFirstAndWarm([&] {
    const double ms = firstCropWindowMs(args.at(1));
    if (bench::boxesShown() != 0) std::abort();  // a box would wait for a user
    return ms;
  });
}

}  // namespace

BENCHMARK(BM_FirstCropWindow)->Apply(planSizes);
BENCHMARK(BM_AutumnManureNotes)
    ->ArgName("parcels")
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "crop")) return child(argc, argv);
  WindowBenchApp app(argc, argv);
  return app.run();
}
