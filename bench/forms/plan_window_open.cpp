// SPDX-License-Identifier: MIT
// Opening a plan of 1,000 and of 4,000 parcels with ten years of history, a
// third of them unplanned, in the plan window (offscreen) until the parcel
// list has painted: the list with its rows and tags, the whole-farm
// summaries, the bookkeeping row and the farm data. The open checks the
// whole file first, unless this process found the same file sound before.
// The figures a user waits for: the open of a plan the session already
// found sound (window_ms), and the open with the whole check (checked_ms),
// as the first open of a plan in a session; beside them, in the same
// iterations and in turns, the same open without any check (unchecked_ms),
// the check alone (check_ms), and what the check adds to the open
// (check_cost_ms, the median of each iteration's checked minus unchecked,
// with the spread between the quartiles of those differences,
// check_cost_spread_ms; remembered_cost_ms the same for window_ms) against
// the open's own noise (noise_ms, the quartile spread of the unchecked
// opens). For scale, without goals: the plan-database read of the same
// parcels and plans (each parcel, then its plan of this year), which reads
// more than the window does, and a plain read of only what the open reads:
// the columns of exactly the tables it reads, the lists taken from the
// program (columns_ms, ratio_columns; lohkot_columns_ms the list's columns
// of LOHKOT alone). Arguments: the parcels, and the busy loops beside the
// run (the 4,000 also with eight, as on a loaded machine). Each figure the
// median of the run's iterations, each ratio the median of the iterations'
// own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "BenchPlan.h"
#include "FirstPaint.h"
#include "FreshProcess.h"
#include "SinglePass.h"
#include "Smoke.h"
#include "WindowBenchApp.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanOpenChecks.h"
#include "planwindow/PlanReading.h"
#include "planwindow/forms/frmLannoitus.h"

namespace {

// What the plan window reads of every parcel while it opens.
int readThroughPlandb(const QString& path) {
  using namespace ralvo;
  std::vector<std::int32_t> keys;
  if (!lueLohkojenAvaimet(path, keys)) std::abort();
  int parcels = 0;
  for (std::int32_t key : keys) {
    if (!LueLohko(path, key)) std::abort();
    ++parcels;
    if (gLohko.fKeyTamaVuosi == 0) continue;  // unplanned
    if (!readCropPlan(path, gLohko.tauluTamaVuosi, gLohko.fKeyTamaVuosi)) std::abort();
  }
  return parcels;
}

// One plain statement on an open connection, every row taken as the
// program holds it; the rows read.
int readStatement(sqlite3* db, const QString& sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) std::abort();
  std::vector<QString> texts;
  double sum = 0;
  int rows = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    texts.clear();
    bench::readRow(s, texts, sum);
    ++rows;
  }
  sqlite3_finalize(s);
  benchmark::DoNotOptimize(sum);
  return rows;
}

QString selectOf(const QString& table, const QStringList& columns) {
  return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
         table;
}

// What the window's open reads, read alone: the list's columns of LOHKOT
// and the plan tables' columns the list reader takes (both lists from the
// program), the catalogues and the single rows it reads whole. The lookups
// of a few rows by key (the selected parcel, the last plan of each group)
// are left out. `lohkotOnly` reads only LOHKOT's columns. The parcels.
int readShownColumns(const QString& path, bool lohkotOnly = false) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  bench::exec(db, "BEGIN");
  const int rows =
      readStatement(db, selectOf(QStringLiteral("LOHKOT"), ralvo::parcelListColumns()));
  if (!lohkotOnly) {
    for (const ralvo::ListTableColumns& t : ralvo::cropPlanListColumns())
      readStatement(db, selectOf(t.table, t.columns));
    for (const char* sql : {"SELECT * FROM LANNOITTEET", "SELECT * FROM LANTALAJIT",
                            "SELECT * FROM KARTANAVAIMET", "SELECT * FROM KIRJANPITO LIMIT 1",
                            "SELECT * FROM TILA LIMIT 1", "SELECT * FROM VERSIONUMERO LIMIT 1"})
      readStatement(db, QString::fromLatin1(sql));
  }
  bench::exec(db, "COMMIT");
  sqlite3_close(db);
  return rows;
}

// Opens the plan in the window until its list has painted; the close is
// not timed.
double openInWindowMs(const QString& path, int parcels) {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  if (!ralvo::frmLannoitus::VanhaLannoituslomake(path)) std::abort();
  QListWidget* list = ralvo::frmLannoitus::nykyinen()->lista();
  bench::waitForFirstPaint(list->viewport());
  const auto t1 = Clock::now();
  if (list->count() != parcels) std::abort();
  ralvo::frmLannoitus::nykyinen()->cmdSulje_Click();
  QApplication::processEvents();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

using bench::median;
using bench::quartileSpread;

void BM_PlanWindowOverPlandb(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  using namespace ralvo;
  const int parcels = int(state.range(0));
  const QString path = benchPlan(parcels, true).path;
  Ohjelma ohjelma;
  ohjelma.show();
  const bench::BusyLoops busy(int(state.range(1)));
  std::vector<double> windowMs, checkedMs, uncheckedMs, checkMs, costMs, rememberedMs, plandbMs,
      columnsMs, lohkotMs, ratio, ratioColumns;
  const auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  const auto unchecked = [&] {
    testing::setOpenCheck(false);
    const double t = openInWindowMs(path, parcels);
    testing::setOpenCheck(true);
    return t;
  };
  const auto checked = [&] {
    testing::forgetSoundPlans();
    return openInWindowMs(path, parcels);
  };
  // The plan found sound once, as before the opens of a session after its first.
  openInWindowMs(path, parcels);
  int turn = 0;
  for (auto _ : state) {
    // In turns, so that no open always finds another's warm caches.
    double remembered = 0, full = 0, none = 0;
    for (int i = 0; i < 3; ++i) switch ((turn + i) % 3) {
        case 0:
          remembered = openInWindowMs(path, parcels);
          break;
        case 1:
          full = checked();
          break;
        default:
          none = unchecked();
      }
    ++turn;
    windowMs.push_back(remembered);
    checkedMs.push_back(full);
    uncheckedMs.push_back(none);
    costMs.push_back(full - none);
    rememberedMs.push_back(remembered - none);
    const auto t0 = Clock::now();
    if (IlmoitaJosVioittunut(path)) std::abort();
    const auto t1 = Clock::now();
    if (readThroughPlandb(path) != parcels) std::abort();
    const auto t2 = Clock::now();
    if (readShownColumns(path) != parcels) std::abort();
    const auto t3 = Clock::now();
    if (readShownColumns(path, true) != parcels) std::abort();
    const auto t4 = Clock::now();
    checkMs.push_back(ms(t0, t1));
    plandbMs.push_back(ms(t1, t2));
    columnsMs.push_back(ms(t2, t3));
    lohkotMs.push_back(ms(t3, t4));
    ratioColumns.push_back(windowMs.back() / columnsMs.back());
    ratio.push_back(windowMs.back() / plandbMs.back());
  }
  // Medians: one slow iteration on a shared machine moves no figure.
  state.counters["window_ms"] = median(windowMs);
  state.counters["checked_ms"] = median(checkedMs);
  state.counters["unchecked_ms"] = median(uncheckedMs);
  state.counters["check_ms"] = median(checkMs);
  state.counters["noise_ms"] = quartileSpread(uncheckedMs);
  state.counters["check_cost_ms"] = median(costMs);
  state.counters["check_cost_spread_ms"] = quartileSpread(costMs);
  state.counters["remembered_cost_ms"] = median(rememberedMs);
  state.counters["remembered_cost_spread_ms"] = quartileSpread(rememberedMs);
  state.counters["plandb_ms"] = median(plandbMs);
  state.counters["ratio"] = median(ratio);
  state.counters["columns_ms"] = median(columnsMs);
  state.counters["ratio_columns"] = median(ratioColumns);
  state.counters["lohkot_columns_ms"] = median(lohkotMs);
  state.counters["parcels"] = parcels;
}

// The open as a user meets it: the first of a fresh process (the headline)
// and the warm median after it, of a plan the process found sound before
// (window_warm_ms, the check passed over); then the warm open after another
// program's write each time, which the whole check runs for again
// (window_warm_checked_ms).
void BM_PlanWindowFirstAndWarm(benchmark::State& state) {
  firstAndWarmOnPlan(state, "window", "open", 0, {"warm_checked_ms"});
}

// Another program's commit into the plan, one that changes nothing the
// window shows: the process must check the file again at its next open.
void writeAsAnotherProgram(const QString& path) {
  static int version = 0;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
      SQLITE_OK)
    std::abort();
  bench::exec(db, QByteArray("PRAGMA user_version=" + QByteArray::number(++version)).constData());
  sqlite3_close(db);
}

int child(int argc, char** argv) {
  int one = 1;
  WindowBenchApp app(one, argv);
  // A box would wait for a user until the parent gives up on the child.
  WindowBenchApp::abortOnMessageBoxes();
  const QStringList args = bench::freshArguments(argc, argv);
  ralvo::setProgramFolder(args.at(0));
  ralvo::asetaOhjelmakansio(ralvo::gOhjelmanAsetukset, ralvo::programFolder());
  ralvo::AlustaNimilistat();
  ralvo::Ohjelma ohjelma;
  ohjelma.show();
  const auto open = [&] { return openInWindowMs(args.at(1), args.at(2).toInt()); };
  bench::printFirstAndWarm(open);
  std::vector<double> checked;
  for (int i = 0; i < bench::runs(5); ++i) {
    writeAsAnotherProgram(args.at(1));
    checked.push_back(open());
  }
  bench::print("warm_checked_ms", median(checked));
  return 0;
}

}  // namespace

BENCHMARK(BM_PlanWindowFirstAndWarm)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanWindowOverPlandb)
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({4000, 8})
    ->Iterations(bench::runs(15))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "open")) return child(argc, argv);
  WindowBenchApp app(argc, argv);
  return app.run();
}
