// SPDX-License-Identifier: MIT
// The quick plan ("Yhteinen lannoite useammalle lohkolle") of 500 parcels
// over a plan open in the plan window (offscreen), played as a user would:
// the window lists the plan's parcels, all of them are moved to be planned,
// "Hae lannoite" averages their samples' need and the fertilizer choice
// takes its first alternative, the rows move to the planned list, and
// "Tulosta" previews the report until it has painted. The user's own steps
// (the choice's click and its confirmation) are played at once. Counters:
// each step's milliseconds and total_ms, the whole. Aim: total_ms under 1 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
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
#include "platform/ui/MessageBox.h"
#include "rules/forms/LannoitteenValinta.h"
#include "rules/forms/frmYhteinenLannoite.h"

namespace {

constexpr int kParcels = 500;

// Samples with P and K classes, so the mean need can be counted.
const char* const kSamplesSql =
    "UPDATE NAYTTEET SET p = CASE fKeyLohko % 3 WHEN 0 THEN 'Välttävä' WHEN 1 THEN 'Tyydyttävä' "
    "ELSE 'Hyvä' END, k = CASE fKeyLohko % 2 WHEN 0 THEN 'Tyydyttävä' ELSE 'Välttävä' END";

struct Window {
  ralvo::Ohjelma ohjelma;
  QString path;
  Window() {
    path = benchPlan(kParcels).path;
    runBenchSql(path, kSamplesSql);
    bench::openInPlanWindow(path, kParcels);
  }
};

// The user's part in the fertilizer choice, once it is up: the first
// alternative, OK.
void chooseFirstWhenShown() {
  QTimer::singleShot(0, [] {
    auto* f = qobject_cast<ralvo::LannoitteenValinta*>(QApplication::activeModalWidget());
    if (!f) {
      chooseFirstWhenShown();
      return;
    }
    f->btn_valinta_Click(0);
    f->OK_Click();
  });
}

using Clock = std::chrono::steady_clock;
double millis(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_QuickPlan(benchmark::State& state) {
  bench::window<Window>();
  // The choice's confirmation is the one box the run answers; any other
  // ends it as a box does in every window benchmark.
  const ralvo::ui::MessageHandler before =
      ralvo::ui::setMessageHandler([](const ralvo::ui::Message& m) -> int {
        if (m.title == QStringLiteral("Valittu lannoite")) return ralvo::ui::Ok;
        std::fprintf(stderr, "message box: %s\n", qPrintable(m.text));
        std::abort();
      });
  double listMs = 0, addMs = 0, fetchMs = 0, moveMs = 0, printMs = 0, totalMs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ralvo::frmYhteinenLannoite w;
    w.LueLista();
    const auto t1 = Clock::now();
    if (w.lstKaikkiLohkot->count() != kParcels) std::abort();
    w.lstKaikkiLohkot->selectAll();
    w.Lisaa();
    w.cmbKasvilaji->setCurrentText(QStringLiteral("Ohra"));
    w.txtNTarve->setText(QStringLiteral("90"));
    const auto t2 = Clock::now();
    chooseFirstWhenShown();
    w.Hae();
    const auto t3 = Clock::now();
    w.SiirraValmiisiin(true);
    const auto t4 = Clock::now();
    w.Tulosta();
    const std::vector<ralvo::report::ReportPreview*> shown = bench::paintedPreviews();
    const auto t5 = Clock::now();
    if (w.suunnitelmat().rivit().size() != std::size_t(kParcels) || shown.size() != 1) std::abort();
    bench::closePreviews(shown);
    listMs += millis(t0, t1);
    addMs += millis(t1, t2);
    fetchMs += millis(t2, t3);
    moveMs += millis(t3, t4);
    printMs += millis(t4, t5);
    totalMs += millis(t0, t5);
  }
  ralvo::ui::setMessageHandler(before);
  ralvo::LannoitteenValinta::pura();
  const double n = double(state.iterations());
  state.counters["list_ms"] = listMs / n;
  state.counters["add_ms"] = addMs / n;
  state.counters["fetch_ms"] = fetchMs / n;
  state.counters["move_ms"] = moveMs / n;
  state.counters["print_ms"] = printMs / n;
  state.counters["total_ms"] = totalMs / n;
}
BENCHMARK(BM_QuickPlan)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWindowBenchmarks<Window>(argc, argv);
}
