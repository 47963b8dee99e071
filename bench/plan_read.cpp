// SPDX-License-Identifier: MIT
// Opening a plan of 1,000 (and 4,000) parcels, each with two soil samples and
// a crop plan of one of the four groups (a third of them with manure, a
// quarter with a seed row): every parcel, its samples and its plan row read
// through the plan-database operations the way the plan window reads them,
// against two baselines on one connection: raw SQLite reading the same rows
// parcel by parcel, and the physical limit, one SELECT * per table in a
// single pass. Reading parcel by parcel must grow linearly with the plan.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "BuildDataDir.h"
#include "SinglePass.h"
#include "Smoke.h"
#include "plandb/RowSink.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "platform/db/Database.h"

namespace {

using bench::exec;
using bench::readRow;
using bench::singlePass;

// The plan, made once per size from the built template with plain SQL.
struct Plan {
  // Deletes the directory and the database in it when the Plan is destroyed, so path can be used
  // only as long as the Plan lives.
  QTemporaryDir dir;
  QString path;
  // The parcel number alone decides group, keys, manure and seed, so two plans of one size hold
  // the same rows.
  explicit Plan(int parcels) {
    path = dir.filePath(QStringLiteral("bench.s90"));
    QFile::copy(QStringLiteral(RALVO_BUILD_DATA_DIR "/suunR90.db"), path);
    // QFile::copy carries the template's permissions over, and the inserts below need a file its
    // owner may write.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // One transaction around all the inserts; without it each statement would commit, and wait for
    // the disk, by itself.
    exec(db, "BEGIN");
    // These four arrays are read with the same index g, and Raw::plan keeps the same order. The
    // stored code "MUUT " ends in a space, while its table name does not.
    const char* codes[] = {"VILJA", "NURMI", "MUUT ", "MARJA"};
    const char* tables[] = {"VILJA", "NURMI", "MUUT", "MARJA"};
    const char* keys[] = {"keyVilja", "keyNurmi", "keyMuut", "keyMarjat"};
    const char* links[] = {"fKeyVilja", "fKeyNurmi", "fKeyMuut", "fKeyMarja"};
    // The last keys given out. A plan row names its manure or seed key before that row exists, so
    // the counters move only when the row itself is written.
    int seedKey = 0, manureKey = 0;
    for (int i = 1; i <= parcels; ++i) {
      const int g = i % 4;
      // Numbers the plans of each group 1, 2, 3 without gaps: parcels 1 to 4 fall into groups 1,
      // 2, 3, 0 and all get key 1, parcel 5 is group 1 again and gets key 2.
      const int planKey = (i + 3) / 4;
      // Parcel 1 gets a seed row only, parcel 3 manure only, parcel 9 both and parcel 2 neither. A
      // seed row needs g == 1, so seeds occur only with NURMI plans.
      const bool manure = i % 3 == 0, seed = i % 4 == 1;
      char sql[1024];
      // The plan key goes in twice, into fKeyTamaVuosi and into the group's own link column. The
      // area runs from 0.5 to 6.5 and repeats every seven parcels.
      snprintf(sql, sizeof sql,
               "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, "
               "tauluTamaVuosi, fKeyTamaVuosi, %s, Maalaji) VALUES (%d, 'Lohko %d', '%d', "
               "'P%d', %g, '%s', %d, %d, 'HtS, hietasavi');"
               "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (%d);"
               "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Maalaji, pH, p, k) "
               "VALUES (%d, 1, -1, 'HtS', '6.2', '12', '150'), (%d, 2, 0, 'HtS', '6.0', "
               "'10', '140');",
               links[g], i, i, i, i, 0.5 + i % 7, codes[g], planKey, planKey, i, i, i);
      exec(db, sql);
      // The + 1 must match the ++ of the inserts below: parcel 3 stores fKeyLanta 1 and then
      // writes LANTA row 1, parcel 6 stores 2 and writes row 2.
      snprintf(sql, sizeof sql,
               "INSERT INTO %s (%s, fKeyLohko, mikaVuosi, lannanKaytto, siemenenKaytto, "
               "fKeyLanta, fKeySiemen, txtMuistilappu) VALUES (%d, %d, 'UUSI ', %d, %d, %d, "
               "%d, 'Muistilappu %d')",
               tables[g], keys[g], planKey, i, manure ? 1 : 0, seed ? 1 : 0,
               manure ? manureKey + 1 : 0, seed ? seedKey + 1 : 0, i);
      exec(db, sql);
      if (manure) {
        snprintf(sql, sizeof sql,
                 "INSERT INTO LANTA (keyLanta, fKeyLohko, fKeySuunnitelma, keyLantalaji, maara, "
                 "lantanimi, pitoisuusN, saantiN) VALUES (%d, %d, %d, 2, 30, "
                 "'Naudan lietelanta   ', 3.6, 40.5)",
                 ++manureKey, i, planKey);
        exec(db, sql);
      }
      if (seed) {
        snprintf(sql, sizeof sql,
                 "INSERT INTO SIEMEN (keySiemen, fKeyLohko, mikaVuosi, lajike0, kgHa0) VALUES "
                 "(%d, %d, 'UUSI ', 'Vilde', 200)",
                 ++seedKey, i);
        exec(db, sql);
      }
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
  }
};

// Builds the plan at the first call for a size and hands out the same file afterwards. The
// reference stays good when other sizes are added, since the map holds pointers and the Plan
// objects do not move.
const QString& plan(int parcels) {
  static std::map<int, std::unique_ptr<Plan>> plans;
  auto& p = plans[parcels];
  if (!p) p = std::make_unique<Plan>(parcels);
  return p->path;
}

// Takes the parcel list as bare keys: the row's text is dropped and its number kept, which the
// reads then use as the parcel key.
struct Keys : ralvo::RowSink {
  std::vector<int> keys;
  void clear() override { keys.clear(); }
  void addRow(const QString&, int data) override { keys.push_back(data); }
};

// What the plan window does on opening: the parcel list, then for every
// parcel the parcel, its samples and its plan of this year.
int readThroughPlandb(const QString& path) {
  using namespace ralvo;
  Keys list;
  if (!TaytaPeruslohkolista(path, list, false)) std::abort();
  // Lives until the function returns, so it spans the reads of all parcels but not the list read
  // before it.
  const PlanReadSession session(path);
  int plans = 0;
  for (int key : list.keys) {
    if (!LueLohko(path, key)) std::abort();
    // The sample collection is global and outlives the parcel, so it is emptied before the next
    // parcel's samples are read.
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    if (!LueLohkonNaytteet(path, key)) std::abort();
    // LueLohko leaves the parcel in gLohko, whose table code and key lead to the plan row. A
    // parcel marked kUusi has no plan to read and is not counted.
    if (gLohko.tauluTamaVuosi != kUusi) {
      if (!readCropPlan(path, gLohko.tauluTamaVuosi, gLohko.fKeyTamaVuosi)) std::abort();
      ++plans;
    }
  }
  return plans;
}

// Baseline that owns one connection and its prepared statements. Each statement is compiled once
// and then bound, stepped and reset for every parcel that needs it.
struct Raw {
  sqlite3* db = nullptr;
  sqlite3_stmt* parcels = nullptr;
  sqlite3_stmt* parcel = nullptr;
  sqlite3_stmt* samples = nullptr;
  sqlite3_stmt* manure = nullptr;
  sqlite3_stmt* seed = nullptr;
  sqlite3_stmt* plan[4] = {};
  Raw(const QString& path) {
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    prepare("SELECT keyLohko FROM LOHKOT", &parcels);
    prepare("SELECT * FROM LOHKOT WHERE keyLohko = ?1", &parcel);
    prepare("SELECT * FROM NAYTTEET WHERE fKeyLohko = ?1", &samples);
    prepare("SELECT * FROM LANTA WHERE fKeyLohko = ?1", &manure);
    prepare("SELECT * FROM SIEMEN WHERE keySiemen = ?1", &seed);
    // The slots follow the group numbers that pass() derives from the table code; a changed order
    // would look keys up in the wrong table.
    prepare("SELECT * FROM VILJA WHERE keyVilja = ?1", &plan[0]);
    prepare("SELECT * FROM NURMI WHERE keyNurmi = ?1", &plan[1]);
    prepare("SELECT * FROM MUUT WHERE keyMuut = ?1", &plan[2]);
    prepare("SELECT * FROM MARJA WHERE keyMarjat = ?1", &plan[3]);
  }
  void prepare(const char* sql, sqlite3_stmt** s) {
    if (sqlite3_prepare_v2(db, sql, -1, s, nullptr) != SQLITE_OK) std::abort();
  }
  ~Raw() {
    // Statements go before the connection, because sqlite3_close refuses to close while one is
    // still open.
    for (sqlite3_stmt* s :
         {parcels, parcel, samples, manure, seed, plan[0], plan[1], plan[2], plan[3]})
      sqlite3_finalize(s);
    sqlite3_close(db);
  }
  // Finds a column by name, ignoring case, since SELECT * leaves its position to the table
  // definition. A missing column aborts instead of yielding a wrong value.
  static int columnOf(sqlite3_stmt* s, const char* name) {
    for (int i = 0; i < sqlite3_column_count(s); ++i)
      if (sqlite3_stricmp(sqlite3_column_name(s, i), name) == 0) return i;
    std::abort();
  }
  // Steps the bound statement through its rows, reading every column.
  void rows(sqlite3_stmt* s, std::vector<QString>& texts, double& sum) {
    while (sqlite3_step(s) == SQLITE_ROW) readRow(s, texts, sum);
  }
  // Reads the whole plan once and returns the number of parcels with a crop plan. The key list is
  // read to its end first, then each parcel leads to its samples, its plan row and, where flagged,
  // manure and seed.
  int pass() {
    std::vector<int> keys;
    while (sqlite3_step(parcels) == SQLITE_ROW) keys.push_back(sqlite3_column_int(parcels, 0));
    sqlite3_reset(parcels);
    std::vector<QString> texts;
    double sum = 0;
    int plans = 0;
    // Holds one read transaction over all parcels, so the statements do not each take and release
    // the file lock.
    exec(db, "BEGIN");
    for (int key : keys) {
      texts.clear();
      sqlite3_bind_int(parcel, 1, key);
      if (sqlite3_step(parcel) != SQLITE_ROW) std::abort();
      readRow(parcel, texts, sum);
      // The text belongs to the statement and is valid only until its reset, so it is copied into
      // a QString, and the plan key fetched, before that.
      const QString code = QString::fromUtf8(reinterpret_cast<const char*>(
          sqlite3_column_text(parcel, columnOf(parcel, "tauluTamaVuosi"))));
      const int planKey = sqlite3_column_int(parcel, columnOf(parcel, "fKeyTamaVuosi"));
      sqlite3_reset(parcel);
      sqlite3_bind_int(samples, 1, key);
      rows(samples, texts, sum);
      sqlite3_reset(samples);
      // The comparison is exact, trailing space of "MUUT " included. An unknown code gives -1, and
      // that parcel is left out of the count.
      const int g = code == QLatin1String("VILJA")   ? 0
                    : code == QLatin1String("NURMI") ? 1
                    : code == QLatin1String("MUUT ") ? 2
                    : code == QLatin1String("MARJA") ? 3
                                                     : -1;
      if (g < 0) continue;
      sqlite3_stmt* p = plan[g];
      sqlite3_bind_int(p, 1, planKey);
      if (sqlite3_step(p) != SQLITE_ROW) std::abort();
      readRow(p, texts, sum);
      // Flags and seed key are taken before the reset, after which the row is gone.
      const bool hasManure = sqlite3_column_int(p, columnOf(p, "lannanKaytto")) > 0;
      const bool hasSeed = sqlite3_column_int(p, columnOf(p, "siemenenKaytto")) == 1;
      const int seedKey = sqlite3_column_int(p, columnOf(p, "fKeySiemen"));
      sqlite3_reset(p);
      if (hasManure) {
        // Manure is looked up by parcel and may give several rows; seed is looked up by the key
        // the plan row holds.
        sqlite3_bind_int(manure, 1, key);
        rows(manure, texts, sum);
        sqlite3_reset(manure);
      }
      if (hasSeed) {
        sqlite3_bind_int(seed, 1, seedKey);
        rows(seed, texts, sum);
        sqlite3_reset(seed);
      }
      ++plans;
    }
    exec(db, "COMMIT");
    // Uses the sum, so that the compiler cannot drop the reading that produced it.
    benchmark::DoNotOptimize(sum);
    return plans;
  }
};

void BM_OpenPlanThroughPlandb(benchmark::State& state) {
  // Fetched before the loop, so building the plan is not part of the measured time.
  const QString& path = plan(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(readThroughPlandb(path));
  state.counters["parcels"] = double(state.range(0));
}

void BM_OpenPlanRawSqlite(benchmark::State& state) {
  const QString& path = plan(int(state.range(0)));
  for (auto _ : state) {
    // Created anew in each run, so opening the file and preparing the statements count as part of
    // the opening.
    Raw raw(path);
    benchmark::DoNotOptimize(raw.pass());
  }
}

void BM_OpenPlanSinglePass(benchmark::State& state) {
  const QString& path = plan(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(singlePass(path));
}

// The three in one run: milliseconds of each, plandb / raw parcel by parcel
// ("ratio"), plandb / single pass ("ratio_pass"), and microseconds per
// parcel of the plandb read, which stay level when the read grows linearly.
void BM_PlandbOverRaw(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int parcels = int(state.range(0));
  const QString& path = plan(parcels);
  double plandbMs = 0, rawMs = 0, passMs = 0;
  const auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const int a = readThroughPlandb(path);
    const auto t1 = Clock::now();
    int b = 0;
    {
      // The inner block destroys Raw before t2 is taken, so closing the connection is timed as
      // well.
      Raw raw(path);
      b = raw.pass();
    }
    const auto t2 = Clock::now();
    const int c = singlePass(path);
    const auto t3 = Clock::now();
    // Times are comparable only if all three did the whole job. Every built parcel has a plan, so
    // the plan counts a and b must equal the parcel count, as must the result of the single pass.
    if (a != b || a != parcels || c != parcels) std::abort();
    plandbMs += ms(t0, t1);
    rawMs += ms(t1, t2);
    passMs += ms(t2, t3);
  }
  const double n = double(state.iterations());
  state.counters["plandb_ms"] = plandbMs / n;
  state.counters["raw_ms"] = rawMs / n;
  state.counters["pass_ms"] = passMs / n;
  // A ratio of sums, in which the number of runs cancels out.
  state.counters["ratio"] = plandbMs / rawMs;
  state.counters["ratio_pass"] = plandbMs / passMs;
  // Milliseconds to microseconds, per run and parcel: 50 ms for 1,000 parcels gives 50, and 200 ms
  // for 4,000 gives 50 again.
  state.counters["plandb_us_per_parcel"] = 1000 * plandbMs / n / parcels;
}

}  // namespace

// The two sizes differ by a factor of four, so linear growth shows as about four times the time.
BENCHMARK(BM_OpenPlanThroughPlandb)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPlanRawSqlite)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPlanSinglePass)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
// The run count is fixed through bench::runs, as each run already reads the plan three times.
BENCHMARK(BM_PlandbOverRaw)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
