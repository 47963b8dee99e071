// The plan window's "Tase" with every parcel of the list selected, on a plan
// of 1,000 and 4,000 parcels with ten years of history (BenchPlan.h):
// the click until the balance text is ready, its boxes answered at once
// (their time is the user's). The plan is opened untimed before each run. In
// a fresh process the first run (first_ms, the headline) and the warm median
// (warm_ms); boxes the boxes of a run. Every parcel of the plan has a basic
// parcel of its own, so the balance is refused at the second one; the same
// plan with every parcel on one basic parcel has the balance of them all read
// and written out (tase_one).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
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

// Each case at both sizes, a fresh process a run.
void sizes(benchmark::internal::Benchmark* b) {
  b->ArgName("parcels")
      ->Arg(1000)
      ->Arg(4000)
      ->Iterations(bench::runs(5))
      ->Unit(benchmark::kMillisecond);
}

void BM_TaseOfAllParcels(benchmark::State& state) {
  firstAndWarmOnPlan(state, "tase", "tase");
}
BENCHMARK(BM_TaseOfAllParcels)->Apply(sizes);

void BM_TaseOfOneBasicParcel(benchmark::State& state) {
  firstAndWarmOnPlan(state, "tase_one", "tase-one");
}
BENCHMARK(BM_TaseOfOneBasicParcel)->Apply(sizes);

int child(int argc, char** argv, bool oneBasicParcel) {
  int one = 1;
  WindowBenchApp app(one, argv);
  const QStringList args = bench::freshArguments(argc, argv);
  bench::WiredProgram program(args.at(0));
  QString path = args.at(1);
  // A copy, so that the shared plan stays as the other cases know it.
  QTemporaryDir dir;
  if (oneBasicParcel) {
    path = dir.filePath(QStringLiteral("yksi.s90"));
    if (!QFile::copy(args.at(1), path)) std::abort();
    runBenchSql(path, "UPDATE LOHKOT SET perLohTunnus = 'P1';");
  }
  return bench::printFirstAndWarm([&] { return taseMs(path); });
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "tase")) return child(argc, argv, false);
  if (bench::isFreshChild(argc, argv, "tase-one")) return child(argc, argv, true);
  WindowBenchApp app(argc, argv);
  return app.run();
}
