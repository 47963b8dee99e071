// SPDX-License-Identifier: MIT
// 102b's "Täytä suunnitelmasta" as the user waits for it: the window open
// on a plan of 1,000, 4,000 or 10,000 parcels with ten years of history
// (BenchPlan.h), the button clicked (a row for every parcel, not only the
// planned ones) and the clock stopped when the window's row list has
// painted with the new rows (the first row shown). The
// question before a fill over earlier rows is answered at once (its time is
// the user's). In a fresh process the first fill (first_ms, the headline)
// and the warm median (warm_ms); the 4,000 also with eight busy loops beside
// it. The child fills a copy of the plan.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>

#include "BenchPlan.h"
#include "FirstPaint.h"
#include "FreshProcess.h"
#include "WindowBenchApp.h"
#include "frame/ProgramFolder.h"
#include "plandb/NameLists.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/ui/MessageBox.h"
#include "records/forms/frm102b.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_Fill102bToPaintedList(benchmark::State& state) {
  firstAndWarmOnPlan(state, "fill", "102b", int(state.range(1)));
}
BENCHMARK(BM_Fill102bToPaintedList)->Apply(planSizes);

// Opens the window, fills it from the plan and closes it; the time from the
// click until the list has painted.
double fillMs(const QString& path, int parcels) {
  using namespace ralvo;
  double ms = -1;
  bench::onModal([&](QWidget* w) {
    auto* window = dynamic_cast<frm102b*>(w);
    if (!window) std::abort();
    bench::waitForFirstPaint(window);
    window->chkVainSuunnitellut->setChecked(false);  // a row for every parcel
    const auto clicked = Clock::now();
    window->cmdTayta->click();
    bench::waitForFirstPaint(window->lstRivit->viewport());
    ms = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
    if (window->lstRivit->count() != parcels) std::abort();
    window->reject();
  });
  frm102b::Tayta102b(nullptr, path);
  if (ms < 0) std::abort();
  return ms;
}

int child(int argc, char** argv) {
  int one = 1;
  WindowBenchApp app(one, argv);
  const QStringList args = bench::freshArguments(argc, argv);
  using namespace ralvo;
  setProgramFolder(args.at(0));
  asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
  AlustaNimilistat();
  // The question before a fill over earlier rows: yes, at once.
  ui::setMessageHandler([](const ui::Message&) { return int(ui::Yes); });
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("102b.s90"));
  if (!QFile::copy(args.at(1), path)) std::abort();
  const int parcels = args.at(2).toInt();
  return bench::printFirstAndWarm([&] { return fillMs(path, parcels); });
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "102b")) return child(argc, argv);
  WindowBenchApp app(argc, argv);
  return app.run();
}
