// SPDX-License-Identifier: MIT
// The print window's previews over the cultivation history of a plan of
// 1,000, 4,000 and 10,000 parcels with ten years of history each, open in the
// plan window (offscreen): "Viljelyhistoria" (every basic parcel with its
// years, a note on a part of the years that wraps in its column) and "P-tase
// edellisiltä vuosilta". From the click on "Esikatsele" to the preview shown
// and painted, the first time in a fresh process (the headline) and warm.
// Counters per report and size: <report>_<n>_first_ms, _warm_ms, _peak_mb
// (the process) and _pages; <report>_growth_*, 4,000 parcels over 1,000,
// and <report>_growth_beyond_*, 10,000 over 4,000. Aims: the growth at most
// 4.5, the growth beyond at most 2.8, the peak at 10,000 parcels at most
// 100 MB.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <cstdlib>
#include <memory>

#include "BenchPlan.h"
#include "PreviewBench.h"
#include "frame/forms/Ohjelma.h"
#include "records/forms/frmTulostus.h"

namespace {

constexpr int kHistoryOption = 17;
constexpr int kPBalanceOption = 18;

struct Window {
  ralvo::Ohjelma ohjelma;
  std::unique_ptr<ralvo::frmTulostus> tulostus;
  double pages = 0;
  explicit Window(int parcels) {
    const QString path = benchPlan(parcels, true).path;
    bench::openInPlanWindow(path, parcels);
    tulostus = std::make_unique<ralvo::frmTulostus>(path);
    tulostus->alusta();
  }
};

template <int Option>
double once(Window& w) {
  w.tulostus->valitseOptio(Option);
  if (w.tulostus->chkVainValitut->isChecked()) w.tulostus->chkVainValitut->click();
  return bench::previewMs(*w.tulostus, 1, &w.pages);
}

void after(Window& w) {
  bench::print("pages", w.pages);
}

void BM_HistoryPreview(benchmark::State& state) {
  bench::previewGrowth(state, "history", QStringLiteral("history"), {"pages"});
}
BENCHMARK(BM_HistoryPreview)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

void BM_PBalanceHistoryPreview(benchmark::State& state) {
  bench::previewGrowth(state, "pbalance", QStringLiteral("pbalance"), {"pages"});
}
BENCHMARK(BM_PBalanceHistoryPreview)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "history"))
    return bench::previewChild<Window>(argc, argv, once<kHistoryOption>, after);
  if (bench::isFreshChild(argc, argv, "pbalance"))
    return bench::previewChild<Window>(argc, argv, once<kPBalanceOption>, after);
  return bench::runWindowBenchmarks<Window>(argc, argv);
}
