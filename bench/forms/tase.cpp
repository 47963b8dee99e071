// SPDX-License-Identifier: MIT
// The plan window's "Tase" with every parcel of the list selected, on a plan
// of 1,000, 4,000 and 10,000 parcels with ten years of history
// (BenchPlan.h), all on one basic parcel so that the balance of them all is
// read and written out: from the click until the box with the balance has
// painted, as the user sees it. The question before it (a third of the
// parcels have no plan this year: last year's balance?) is answered at once
// (its time is the user's). The plan is opened untimed before each run. In
// a fresh process the first run (first_ms, the headline) and the warm median
// (warm_ms); the 4,000 also with eight busy loops beside it. Beside it
// (BM_TaseTextReady) the part of the wait until the text is ready.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "BenchPlan.h"
#include "FirstPaint.h"
#include "FreshProcess.h"
#include "WindowBenchApp.h"
#include "WiredProgram.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/MessageBox.h"

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point gBalanceText0, gBalancePainted;
QString gBalanceText;
std::vector<double> gTextMs;  // the click until the balance text was ready

// Questions are answered yes at once; the balance box is shown as the
// program shows it and closed once it has painted.
int answerOrShow(const ralvo::ui::Message& m) {
  using namespace ralvo;
  if (m.icon != ui::Icon::Information) return ui::Yes;
  gBalanceText0 = Clock::now();
  gBalanceText = m.text;
  const ui::MessageHandler mine = ui::setMessageHandler(nullptr);
  bench::onModal([](QWidget* box) {
    bench::waitForFirstPaint(box);
    gBalancePainted = Clock::now();
    box->close();
  });
  const int answer = ui::showMessage(m);
  ui::setMessageHandler(mine);
  return answer;
}

double taseMs(const QString& path, int parcels) {
  using namespace ralvo;
  if (!frmLannoitus::VanhaLannoituslomake(path)) std::abort();
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  ikkuna->lista()->selectAll();
  auto* tase = ikkuna->findChild<QAbstractButton*>(QStringLiteral("cmdTase"));
  if (!tase || !tase->isEnabled()) std::abort();
  gBalanceText.clear();
  const auto clicked = Clock::now();
  tase->click();
  // A balance of them all: a line a parcel and the weighted total.
  if (!gBalanceText.contains(QStringLiteral("Pinta-ala yhteensä")) ||
      gBalanceText.count(u'\n') < parcels)
    std::abort();
  const double ms = std::chrono::duration<double, std::milli>(gBalancePainted - clicked).count();
  gTextMs.push_back(std::chrono::duration<double, std::milli>(gBalanceText0 - clicked).count());
  ikkuna->cmdSulje_Click();
  QApplication::processEvents();
  // The closed plan window goes now, as it would long before a user's next
  // click, not inside the next run's box (its event loop deleted it, timed).
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return ms;
}

void BM_TaseOfAllParcels(benchmark::State& state) {
  firstAndWarmOnPlan(state, "tase", "tase", int(state.range(1)));
}

// The same child's split: the click until the balance text was ready (the
// rest of the wait is the box laid out and painted).
void BM_TaseTextReady(benchmark::State& state) {
  const int parcels = int(state.range(0));
  const BenchPlan& plan = benchPlan(parcels, true);
  std::vector<double> first, warm;
  for (auto _ : state) {
    const QByteArray out =
        bench::runFresh(QStringLiteral("tase"), {plan.folder, plan.path, QString::number(parcels)});
    first.push_back(bench::printed(out, "text_first_ms"));
    warm.push_back(bench::printed(out, "text_warm_ms"));
  }
  state.counters["text_first_ms"] = bench::median(first);
  state.counters["text_warm_ms"] = bench::median(warm);
}
BENCHMARK(BM_TaseTextReady)
    ->ArgName("parcels")
    ->Arg(4000)
    ->Arg(10000)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaseOfAllParcels)->Apply(planSizes);

int child(int argc, char** argv) {
  int one = 1;
  WindowBenchApp app(one, argv);
  const QStringList args = bench::freshArguments(argc, argv);
  bench::WiredProgram program(args.at(0));
  ralvo::ui::setMessageHandler(answerOrShow);
  // A copy, so that the shared plan stays as the other cases know it.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("yksi.s90"));
  if (!QFile::copy(args.at(1), path)) std::abort();
  runBenchSql(path, "UPDATE LOHKOT SET perLohTunnus = 'P1';");
  const int parcels = args.at(2).toInt();
  const int status = bench::printFirstAndWarm([&] { return taseMs(path, parcels); });
  bench::print("text_first_ms", gTextMs.front());
  bench::print("text_warm_ms",
               bench::median(std::vector<double>(gTextMs.begin() + 1, gTextMs.end())));
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "tase")) return child(argc, argv);
  WindowBenchApp app(argc, argv);
  return app.run();
}
