// The plan window's "Tase" with every parcel of the list selected, on a plan
// of 1,000 and 4,000 parcels with ten years of history (BenchPlan.h):
// the click until the balance text is ready, its boxes answered at once
// (their time is the user's). The plan is opened untimed before each run. In
// a fresh process the first run (first_ms, the headline) and the warm median
// (warm_ms); boxes the boxes of a run.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <chrono>
#include <cstdlib>

#include "BenchPlan.h"
#include "FreshProcess.h"
#include "WindowBenchApp.h"
#include "WiredProgram.h"
#include "planwindow/forms/frmLannoitus.h"

namespace {

double taseMs(const QString& path) {
  using namespace ralvo;
  if (!frmLannoitus::VanhaLannoituslomake(path)) std::abort();
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  ikkuna->lista()->selectAll();
  auto* tase = ikkuna->findChild<QAbstractButton*>(QStringLiteral("cmdTase"));
  if (!tase || !tase->isEnabled()) std::abort();
  bench::boxesShown() = 0;
  const auto t0 = std::chrono::steady_clock::now();
  tase->click();
  const double ms = bench::msSince(t0);
  if (bench::boxesShown() == 0) std::abort();  // the balance text is a box
  ikkuna->cmdSulje_Click();
  QApplication::processEvents();
  return ms;
}

void BM_TaseOfAllParcels(benchmark::State& state) {
  firstAndWarmOnPlan(state, "tase", "tase");
}
BENCHMARK(BM_TaseOfAllParcels)
    ->ArgName("parcels")
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);

int child(int argc, char** argv) {
  int one = 1;
  WindowBenchApp app(one, argv);
  const QStringList args = bench::freshArguments(argc, argv);
  bench::WiredProgram program(args.at(0));
  return bench::printFirstAndWarm([&] { return taseMs(args.at(1)); });
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "tase")) return child(argc, argv);
  WindowBenchApp app(argc, argv);
  return app.run();
}
