// The print window's preview of the bookkeeping ("Kirjanpito", a page for
// each parcel) with its P balance ("P-tase kirjanpidon yhteydessä"), over a
// plan of 1,000 parcels open in the plan window (offscreen): from the click
// on "Esikatsele" to both previews shown and painted. Counters: preview_ms,
// the whole; balance_ms, the P balance's rows alone (TeePTaseKirjanpidosta)
// and pages, of the two previews. Aim: preview_ms at most 200.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchPlan.h"
#include "PlanWindowBench.h"
#include "Smoke.h"
#include "frame/forms/Ohjelma.h"
#include "planwindow/forms/frmLannoitus.h"
#include "records/Taseet.h"
#include "records/forms/frmTulostus.h"

namespace {

constexpr int kParcels = 1000;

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
  Window() {
    path = benchPlan(kParcels).path;
    runBenchSql(path, kKirjanpitoSql);
    bench::openInPlanWindow(path, kParcels);
    for (int k = 1; k <= kParcels; ++k) keys.push_back(k);
  }
};

double millis(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_BookkeepingPreview(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Window& w = bench::window<Window>();
  ralvo::frmTulostus tulostus(w.path);
  tulostus.alusta();
  double previewMs = 0, balanceMs = 0, pages = 0;
  for (auto _ : state) {
    tulostus.valitseOptio(6);
    if (!tulostus.chkMyosPTase->isChecked()) tulostus.chkMyosPTase->click();
    const auto t0 = Clock::now();
    tulostus.cmdTulosta[std::size_t(ralvo::frmTulostus::kEsikatselu)]->click();
    const std::vector<ralvo::report::ReportPreview*> shown = bench::paintedPreviews();
    const auto t1 = Clock::now();
    if (shown.size() != 2) std::abort();
    pages = bench::closePreviews(shown);
    const auto t2 = Clock::now();
    if (!ralvo::TeePTaseKirjanpidosta(w.path, true, w.keys)) std::abort();
    const auto t3 = Clock::now();
    previewMs += millis(t1 - t0);
    balanceMs += millis(t3 - t2);
  }
  const double n = double(state.iterations());
  state.counters["preview_ms"] = previewMs / n;
  state.counters["balance_ms"] = balanceMs / n;
  state.counters["pages"] = pages;
}
BENCHMARK(BM_BookkeepingPreview)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWindowBenchmarks<Window>(argc, argv);
}
