// Opening a plan of 1,000 and of 4,000 parcels with ten years of history, a
// third of them unplanned, in the plan window (offscreen) until the parcel
// list has painted: the list with its rows and tags, the whole-farm
// summaries, the bookkeeping row and the farm data; against the
// plan-database read of the same parcels and plans (each parcel, then its
// plan of this year) in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchPlan.h"
#include "FirstPaint.h"
#include "Smoke.h"
#include "WindowBenchApp.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanReading.h"
#include "planwindow/forms/frmLannoitus.h"

namespace {

// What the plan window reads of every parcel while it opens.
int readThroughPlandb(const QString& path) {
  using namespace ralvo;
  std::vector<std::int32_t> keys;
  if (!lueLohkojenAvaimet(path, keys)) std::abort();
  int parcels = 0;
  for (std::int32_t key : keys) {
    if (!LueLohko(path, key)) std::abort();
    ++parcels;
    if (gLohko.fKeyTamaVuosi == 0) continue;  // unplanned
    if (!readCropPlan(path, gLohko.tauluTamaVuosi, gLohko.fKeyTamaVuosi)) std::abort();
  }
  return parcels;
}

// Opens the plan in the window until its list has painted; the close is
// not timed.
double openInWindowMs(const QString& path, int parcels) {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  if (!ralvo::frmLannoitus::VanhaLannoituslomake(path)) std::abort();
  QListWidget* list = ralvo::frmLannoitus::nykyinen()->lista();
  bench::waitForFirstPaint(list->viewport());
  const auto t1 = Clock::now();
  if (list->count() != parcels) std::abort();
  ralvo::frmLannoitus::nykyinen()->cmdSulje_Click();
  QApplication::processEvents();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_PlanWindowOverPlandb(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int parcels = int(state.range(0));
  const QString path = benchPlan(parcels, true).path;
  ralvo::Ohjelma ohjelma;
  ohjelma.show();
  double windowMs = 0, plandbMs = 0;
  for (auto _ : state) {
    windowMs += openInWindowMs(path, parcels);
    const auto t0 = Clock::now();
    if (readThroughPlandb(path) != parcels) std::abort();
    plandbMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  const double n = double(state.iterations());
  state.counters["window_ms"] = windowMs / n;
  state.counters["plandb_ms"] = plandbMs / n;
  state.counters["ratio"] = windowMs / plandbMs;
  state.counters["parcels"] = parcels;
}

}  // namespace

BENCHMARK(BM_PlanWindowOverPlandb)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  WindowBenchApp app(argc, argv);
  return app.run();
}
