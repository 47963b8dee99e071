// The print window's preview of the cultivation history ("Viljelyhistoria":
// every basic parcel with its ten years, a note on a part of the years that
// wraps in its column) over a plan of 750 parcels with history, 327 pages,
// open in the plan window (offscreen): from the click on "Esikatsele" to the
// preview shown and painted. Counters: preview_ms and pages. Aim: at most
// 150 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchPlan.h"
#include "PlanWindowBench.h"
#include "Smoke.h"
#include "frame/forms/Ohjelma.h"
#include "planwindow/forms/frmLannoitus.h"
#include "records/forms/frmTulostus.h"

namespace {

constexpr int kParcels = 750;
constexpr int kHistoryOption = 17;

struct Window {
  ralvo::Ohjelma ohjelma;
  QString path;
  Window() {
    path = benchPlan(kParcels, true).path;
    bench::openInPlanWindow(path, kParcels);
  }
};

void BM_HistoryPreview(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Window& w = bench::window<Window>();
  ralvo::frmTulostus tulostus(w.path);
  tulostus.alusta();
  double previewMs = 0, pages = 0;
  for (auto _ : state) {
    tulostus.valitseOptio(kHistoryOption);
    if (tulostus.chkVainValitut->isChecked()) tulostus.chkVainValitut->click();
    const auto t0 = Clock::now();
    tulostus.cmdTulosta[std::size_t(ralvo::frmTulostus::kEsikatselu)]->click();
    const std::vector<ralvo::report::ReportPreview*> shown = bench::paintedPreviews();
    const auto t1 = Clock::now();
    if (shown.size() != 1) std::abort();
    pages = bench::closePreviews(shown);
    previewMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
  }
  state.counters["preview_ms"] = previewMs / double(state.iterations());
  state.counters["pages"] = pages;
}
BENCHMARK(BM_HistoryPreview)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWindowBenchmarks<Window>(argc, argv);
}
