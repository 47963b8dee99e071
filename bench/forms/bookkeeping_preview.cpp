// SPDX-License-Identifier: MIT
// The print window's preview of the bookkeeping ("Kirjanpito", a page for
// each parcel) with its P balance ("P-tase kirjanpidon yhteydessä"), over a
// plan of 1,000 and of 4,000 parcels open in the plan window (offscreen):
// from the click on "Esikatsele" to both previews shown and painted, the
// first time in a fresh process (the headline) and warm. Counters per size:
// preview_<n>_first_ms, _warm_ms, _peak_mb (the process), _balance_ms (the P
// balance's rows alone, TeePTaseKirjanpidosta) and _pages; preview_growth_*,
// 4,000 parcels over 1,000, and preview_growth_beyond_*, 10,000 over 4,000.
// Aims: at 1,000 parcels at most 200 ms; the growth at most 4.5, the growth
// beyond at most 2.8 and the peak at 10,000 parcels at most 100 MB. Beside
// it a one-page preview before and after them in one process
// (onepage_before_ms, onepage_after_ms and their ratio, aim about 1).
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QPushButton>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "BenchPlan.h"
#include "PreviewBench.h"
#include "frame/forms/Ohjelma.h"
#include "records/Taseet.h"
#include "records/forms/frmTulostus.h"

namespace {

// Every bookkeeping row filled as a season leaves it; the P balances of a
// fifth above 0.
const char* const kKirjanpitoSql = R"(
UPDATE KIRJANPITO SET kasvilaji = 'Kaura', esikasvi = 'Ohra', kylvoPvm1 = '12.5.2026',
  lajike1 = 'Vilde', lajike1KgHa = '200', lannoite1 = 'Y-lannos 1  27-3-3',
  lannoite1KgHa = '350', lan1Pvm = '12.5.2026', kasvins1 = 'Rikkaruiskutus',
  kasvins1Pvm = '10.6.2026', sato1 = 'Kaura', sato1KgHa = '4200', sato1Pvm = '20.8.2026',
  txtKalkitus = 'Kalkkikivijauhe 4 t/ha', txtMuistilappu = 'Ojat perattava keväällä',
  siirtyvaYmpN = '12', siirtyvaYmpP = CAST(fKeyLohko % 5 - 3 AS TEXT), siirtyvaK = '20';
)";

struct Window {
  ralvo::Ohjelma ohjelma;
  QString path;
  std::vector<std::int32_t> keys;
  std::unique_ptr<ralvo::frmTulostus> tulostus;
  double pages = 0;
  explicit Window(int parcels) {
    path = benchPlan(parcels).path;
    runBenchSql(path, kKirjanpitoSql);
    bench::openInPlanWindow(path, parcels);
    for (int k = 1; k <= parcels; ++k) keys.push_back(k);
    tulostus = std::make_unique<ralvo::frmTulostus>(path);
    tulostus->alusta();
  }
};

double once(Window& w) {
  w.tulostus->valitseOptio(6);
  if (!w.tulostus->chkMyosPTase->isChecked()) w.tulostus->chkMyosPTase->click();
  return bench::previewMs(*w.tulostus, 2, &w.pages);
}

// The P balance's rows alone, and the pages of the two previews.
void after(Window& w) {
  std::vector<double> balance;
  for (int i = 0; i < bench::runs(5); ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!ralvo::TeePTaseKirjanpidosta(w.path, true, w.keys)) std::abort();
    balance.push_back(bench::msSince(t0));
  }
  bench::print("balance_ms", bench::median(balance));
  bench::print("pages", w.pages);
}

// A one-page report ("Karjanlantavalikoima") before and after the bookkeeping's
// previews in one process: the warm median of each, and the ratio.
int onePageChild(int argc, char** argv) {
  WindowBenchApp app(argc, argv);
  WindowBenchApp::abortOnMessageBoxes();
  auto w = std::make_unique<Window>(bench::freshArguments(argc, argv).value(0).toInt());
  auto onePage = [&] {
    std::vector<double> ms;
    for (int i = 0; i < 1 + bench::runs(5); ++i) {
      w->tulostus->valitseOptio(12);
      double pages = 0;
      ms.push_back(bench::previewMs(*w->tulostus, 1, &pages));
      if (pages != 1) std::abort();
    }
    ms.erase(ms.begin());  // the first is a first
    return bench::median(ms);
  };
  const double before = onePage();
  once(*w);
  const double after = onePage();
  bench::print("before_ms", before);
  bench::print("after_ms", after);
  w.reset();
  return 0;
}

void BM_OnePageAfterBookkeeping(benchmark::State& state) {
  std::vector<double> before, after;
  const QString parcels = QString::number(bench::previewSizes()[1]);
  for (auto _ : state) {
    const QByteArray out = bench::runFresh(QStringLiteral("onepage"), {parcels});
    before.push_back(bench::printed(out, "before_ms"));
    after.push_back(bench::printed(out, "after_ms"));
  }
  state.counters["onepage_before_ms"] = bench::median(before);
  state.counters["onepage_after_ms"] = bench::median(after);
  state.counters["onepage_after_ratio"] = bench::median(after) / bench::median(before);
}
BENCHMARK(BM_OnePageAfterBookkeeping)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

void BM_BookkeepingPreview(benchmark::State& state) {
  bench::previewGrowth(state, "preview", QStringLiteral("bookkeeping"), {"balance_ms", "pages"});
}
BENCHMARK(BM_BookkeepingPreview)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "bookkeeping"))
    return bench::previewChild<Window>(argc, argv, once, after);
  if (bench::isFreshChild(argc, argv, "onepage")) return onePageChild(argc, argv);
  return bench::runWindowBenchmarks<Window>(argc, argv);
}
