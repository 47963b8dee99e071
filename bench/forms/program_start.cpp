// SPDX-License-Identifier: MIT
// The program as a user starts it: a fresh process makes the main window
// with the program's own wiring (as main() does, the opening picture's
// pause left out), shows the start window with the plan registered in its
// list, and opens the plan with "Avaa suunnitelma listasta" until the plan
// window's parcel list has painted. Plans of 1,000, 4,000 and 10,000
// parcels with ten years of history (BenchPlan.h), the 4,000 also with eight
// busy loops beside it. Counters: open_first_ms (the headline: the click in
// the start window to the painted plan window, the first of the process),
// open_warm_ms (the plan closed, back in the start window, and opened
// again: the median), start_ms (the process's start until the start window
// has painted) and open_peak_mb, each the median over the fresh processes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "BenchPlan.h"
#include "FirstPaint.h"
#include "FreshProcess.h"
#include "WindowBenchApp.h"
#include "WiredProgram.h"
#include "frame/forms/frmAloitus.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "planwindow/forms/frmLannoitus.h"

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point kProcessStart = Clock::now();

void BM_StartWindowToPlanWindow(benchmark::State& state) {
  const int parcels = int(state.range(0));
  const BenchPlan& plan = benchPlan(parcels, true);
  const QString& path = plan.path;
  // The plan in the start window's list, once per plan (each has a
  // program folder of its own).
  ralvo::setProgramFolder(plan.folder);
  ralvo::asetaOhjelmakansio(ralvo::gOhjelmanAsetukset, ralvo::programFolder());
  static std::set<int> registered;
  if (registered.insert(parcels).second &&
      !ralvo::LisaaSuunnitelmaListaan(QStringLiteral("Koetila %1").arg(parcels), path,
                                      QStringLiteral("2026")))
    std::abort();
  const bench::BusyLoops busy(int(state.range(1)));
  std::vector<double> first, warm, start, peak;
  for (auto _ : state) {
    const QByteArray out =
        bench::runFresh(QStringLiteral("start"), {plan.folder, QString::number(parcels)});
    first.push_back(bench::printed(out, "first_ms"));
    warm.push_back(bench::printed(out, "warm_ms"));
    start.push_back(bench::printed(out, "start_ms"));
    peak.push_back(bench::printed(out, "peak_mb"));
  }
  state.counters["open_first_ms"] = bench::median(first);
  state.counters["open_warm_ms"] = bench::median(warm);
  state.counters["start_ms"] = bench::median(start);
  state.counters["open_peak_mb"] = bench::median(peak);
  state.counters["parcels"] = parcels;
  if (state.range(1) > 0) state.counters["busy"] = double(state.range(1));
}
BENCHMARK(BM_StartWindowToPlanWindow)->Apply(planSizes);

// The start window on screen and painted: watched from before it is
// shown, so that a paint inside the start-up is seen.
ralvo::frmAloitus& shownStartWindow(ralvo::Ohjelma& ohjelma, const std::function<void()>& show) {
  ralvo::frmAloitus* aloitus = ohjelma.aloitus();
  if (!aloitus) std::abort();
  bench::PaintSeen seen;
  aloitus->installEventFilter(&seen);
  show();
  for (int i = 0; i < 100 && !aloitus->naytetaanko(); ++i) QApplication::processEvents();
  // Shown when the main window is first activated; a platform that
  // activates no window gets it shown as that would.
  if (!aloitus->naytetaanko()) aloitus->NaytaFrmAloitus();
  QElapsedTimer limit;
  limit.start();
  while (!seen.painted) {
    QApplication::processEvents();
    if (limit.elapsed() > 10000) std::abort();
  }
  aloitus->removeEventFilter(&seen);
  return *aloitus;
}

// "Avaa suunnitelma listasta" on the plan in the list, until the plan
// window's list has painted; the plan is then closed. The time of the open.
double openFromStartWindow(ralvo::Ohjelma& ohjelma, int parcels) {
  using namespace ralvo;
  frmAloitus& aloitus = *ohjelma.aloitus();
  if (!aloitus.naytetaanko()) std::abort();
  auto* lista = aloitus.findChild<QListWidget*>(QStringLiteral("lstSuunnitelmat"));
  if (!lista || lista->count() != 1) std::abort();
  lista->setCurrentRow(0);
  const auto clicked = Clock::now();
  aloitus.painikettaPainettu(frmAloitus::Avaa);
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  if (!ikkuna || ikkuna->lista()->count() != parcels) std::abort();
  bench::waitForFirstPaint(ikkuna->lista()->viewport());
  const double ms = bench::msSince(clicked);
  // Closed, the plan window shows the start window again, for the next run.
  shownStartWindow(ohjelma, [ikkuna] { ikkuna->cmdSulje_Click(); });
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return ms;
}

int child(int argc, char** argv) {
  int one = 1;
  WindowBenchApp app(one, argv);
  const QStringList args = bench::freshArguments(argc, argv);
  bench::WiredProgram program(args.at(0));
  ralvo::Ohjelma& ohjelma = program.ohjelma;
  ohjelma.paivitaKomennot();
  ohjelma.avausikkunanKestoMs = 0;  // the opening picture's pause is not a wait of this
  shownStartWindow(ohjelma, [&ohjelma] {
    if (!ohjelma.kaynnista()) std::abort();
    ohjelma.show();
    ohjelma.activateWindow();
  });
  bench::print("start_ms", bench::msSince(kProcessStart));
  const int parcels = args.at(1).toInt();
  const int status =
      bench::printFirstAndWarm([&] { return openFromStartWindow(ohjelma, parcels); });
  if (bench::boxesShown() != 0) std::abort();  // a box would wait for a user
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "start")) return child(argc, argv);
  WindowBenchApp app(argc, argv);
  return app.run();
}
