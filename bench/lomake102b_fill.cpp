// SPDX-License-Identifier: MIT
// 102b's "Täytä suunnitelmasta" on a plan of 1,000 and 4,000 parcels with
// ten years of history (bench/forms/BenchPlan.h): the form's rows made anew
// from every parcel and its cereal or berry plan. In a fresh process the
// first fill (first_ms, the headline) and the warm median (warm_ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>

#include "FreshProcess.h"
#include "forms/BenchPlan.h"
#include "frame/ProgramFolder.h"
#include "records/Lomake102b.h"

namespace {

void BM_Fill102b(benchmark::State& state) {
  firstAndWarmOnPlan(state, "fill", "102b");
}
BENCHMARK(BM_Fill102b)
    ->ArgName("parcels")
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);

int child(int argc, char** argv) {
  const QStringList args = bench::freshArguments(argc, argv);
  ralvo::setProgramFolder(args.at(0));
  const QString path = args.at(1);
  return bench::printFirstAndWarm([&] {
    if (ralvo::TaytaSuunnitelmasta102b(path, false) <= 0) std::abort();
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (bench::isFreshChild(argc, argv, "102b")) return child(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
