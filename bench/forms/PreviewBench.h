// SPDX-License-Identifier: MIT
#pragma once
// What the report preview benchmarks share: each farm size runs in a fresh
// child process (FreshProcess.h) that opens the plan in the plan window and
// then times the print window's "Esikatsele" to the previews painted, the
// first time in the process and warm. The parent puts the sizes side by side:
// the growth is the time at the largest size over the time at the smallest.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FirstPaint.h"
#include "FreshProcess.h"
#include "PlanWindowBench.h"
#include "Smoke.h"
#include "WindowBenchApp.h"
#include "records/forms/frmTulostus.h"

namespace bench {

// The farm sizes of a growth case: four times the parcels (the growth), then
// 10,000 (the peak of a large farm and the growth beyond 4,000); small ones
// in the tests' smoke run.
inline std::vector<int> previewSizes() {
  return smoke() ? std::vector<int>{100, 400, 1000} : std::vector<int>{1000, 4000, 10000};
}

// One click on "Esikatsele": the ms to `expected` previews shown and painted,
// which are then closed (their pages added to `pages`). Any other count of
// previews ends the run.
inline double previewMs(ralvo::frmTulostus& tulostus, size_t expected, double* pages = nullptr) {
  const auto t0 = std::chrono::steady_clock::now();
  tulostus.cmdTulosta[std::size_t(ralvo::frmTulostus::kEsikatselu)]->click();
  const std::vector<ralvo::report::ReportPreview*> shown = paintedPreviews();
  const double ms = msSince(t0);
  if (shown.size() != expected) std::abort();
  const double n = closePreviews(shown);
  if (pages) *pages = n;
  return ms;
}

// The child's side: the application, `Window(parcels)` made untimed (the
// plan, the plan window and the print window), then `once(window)` timed
// cold and warm; `after(window)` may print figures of its own. The peak
// before the first preview is printed as open_mb.
template <class Window, class Once, class After>
int previewChild(int argc, char** argv, Once once, After after) {
  WindowBenchApp app(argc, argv);
  WindowBenchApp::abortOnMessageBoxes();
  auto w = std::make_unique<Window>(freshArguments(argc, argv).value(0).toInt());
  print("open_mb", peakMb());
  const int status = printFirstAndWarm([&] { return once(*w); });
  after(*w);
  w.reset();  // before the application
  return status;
}

// The parent's side: for each iteration a fresh child per size ("--fresh
// CASE SIZE"). Counters per size `<name>_<size>_first_ms` (the headline),
// `_warm_ms`, `_peak_mb` (the child's whole process) and `_open_mb` (its
// peak before the first preview: the plan made and open), and
// `<name>_growth_first` / `<name>_growth_warm`, the second size's median over
// the first's (four times the parcels), and `<name>_growth_beyond_first` /
// `_warm`, the third size's over the second's. Figures a child prints besides
// these are passed in `extra` and reported per size too.
inline void previewGrowth(benchmark::State& state, const std::string& name, const QString& caseName,
                          const std::vector<const char*>& extra = {}) {
  const std::vector<int> sizes = previewSizes();
  std::vector<std::vector<double>> first(sizes.size()), warm(sizes.size()), peak(sizes.size()),
      open(sizes.size());
  std::vector<std::vector<std::vector<double>>> more(
      sizes.size(), std::vector<std::vector<double>>(extra.size()));
  for (auto _ : state)
    for (size_t s = 0; s < sizes.size(); ++s) {
      const QByteArray out = runFresh(caseName, {QString::number(sizes[s])});
      first[s].push_back(printed(out, "first_ms"));
      warm[s].push_back(printed(out, "warm_ms"));
      peak[s].push_back(printed(out, "peak_mb"));
      open[s].push_back(printed(out, "open_mb"));
      for (size_t e = 0; e < extra.size(); ++e) more[s][e].push_back(printed(out, extra[e]));
    }
  for (size_t s = 0; s < sizes.size(); ++s) {
    const std::string at = name + '_' + std::to_string(sizes[s]) + '_';
    state.counters[at + "first_ms"] = median(first[s]);
    state.counters[at + "warm_ms"] = median(warm[s]);
    state.counters[at + "peak_mb"] = median(peak[s]);
    state.counters[at + "open_mb"] = median(open[s]);
    for (size_t e = 0; e < extra.size(); ++e) state.counters[at + extra[e]] = median(more[s][e]);
  }
  state.counters[name + "_growth_first"] = median(first[1]) / median(first[0]);
  state.counters[name + "_growth_warm"] = median(warm[1]) / median(warm[0]);
  state.counters[name + "_growth_beyond_first"] = median(first[2]) / median(first[1]);
  state.counters[name + "_growth_beyond_warm"] = median(warm[2]) / median(warm[1]);
}

}  // namespace bench
