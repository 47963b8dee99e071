// SPDX-License-Identifier: MIT
// The year roll-over of a plan of 1,000 and 4,000 parcels with ten years of
// cultivation history (every history choice ticked, the manure types and the
// map links carried) against two copies of the same rows into the same
// template, in the same run: a program's copy on raw SQLite and SQLite's own
// copy (the physical limit), each paying the template copy, its sync and the
// rename that the roll-over pays; and plans of 1,000 parcels built through the
// stores, as the tests' fixtures build them. The roll-over must grow linearly.
// Each figure is the median of the runs (roll_over_ms and the ratio to the
// raw copy with their least and most), the growth the ratio of the medians.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BuildDataDir.h"
#include "FreshProcess.h"
#include "Smoke.h"
#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/ProgramFolder.h"
#include "frame/RollOverQuestions.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/HistoryPlan.h"
#include "support/ReportPlan.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, err);
    std::abort();
  }
}

ralvo::test::HistoryPlan& plan(int parcels) {
  static std::map<int, std::unique_ptr<ralvo::test::HistoryPlan>> plans;
  auto& p = plans[parcels];
  if (!p) p = std::make_unique<ralvo::test::HistoryPlan>(parcels);
  return *p;
}

// Frees a name for a run: the roll-over refuses a name in use.
QString freeName(const QTemporaryDir& dir, const char* name) {
  const QString path = dir.filePath(QLatin1String(name));
  ralvo::db::closeIdleConnections();
  QFile::remove(path);
  return path;
}

// A copy of the built template under a temporary name, synced, as the
// roll-over makes its new file (timed with the copy that fills it).
QString templateCopy(const QString& path) {
  const QString tmp = path + QStringLiteral(".tmp");
  QFile::remove(tmp);
  if (!QFile::copy(QStringLiteral(RALVO_BUILD_DATA_DIR "/suunR90.db"), tmp)) std::abort();
  QFile::setPermissions(tmp, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile f(tmp);
  if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0) std::abort();
  return tmp;
}
// The filled copy renamed to its name, as the roll-over ends.
void install(const QString& tmp, const QString& path) {
  if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0)
    std::abort();
}

const char* const kCarried[] = {"LOHKOT",        "NAYTTEET",     "KIRJANPITO", "TILA",
                                "KARTANAVAIMET", "KIERTOLOHKOT", "KIERROT",    "LANTALAJIT"};

// The rows the roll-over carries, copied by a program on raw SQLite: each row
// read from the old plan with its values taken into the program (texts as
// QString, as the roll-over holds them), written to the new plan by one
// prepared statement per table, in one transaction.
void rawCopy(const QString& from, const QString& to) {
  sqlite3* old = nullptr;
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(from).constData(), &old, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_open_v2(QFile::encodeName(to).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  exec(old, "BEGIN");
  exec(db, "BEGIN");
  exec(db, "DELETE FROM LANTALAJIT");
  for (const char* table : kCarried) {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* insert = nullptr;
    const QByteArray s = QByteArray("SELECT * FROM ") + table;
    if (sqlite3_prepare_v2(old, s.constData(), -1, &select, nullptr) != SQLITE_OK) std::abort();
    const int n = sqlite3_column_count(select);
    QByteArray i = QByteArray("INSERT INTO ") + table + " VALUES (";
    for (int c = 0; c < n; ++c) i += c ? ",?" : "?";
    i += ")";
    if (sqlite3_prepare_v2(db, i.constData(), -1, &insert, nullptr) != SQLITE_OK) std::abort();
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(select, c)) {
          case SQLITE_INTEGER:
            sqlite3_bind_int64(insert, c + 1, sqlite3_column_int64(select, c));
            break;
          case SQLITE_FLOAT:
            sqlite3_bind_double(insert, c + 1, sqlite3_column_double(select, c));
            break;
          case SQLITE_NULL:
            sqlite3_bind_null(insert, c + 1);
            break;
          default: {
            const QString text =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, c)),
                                  sqlite3_column_bytes(select, c));
            const QByteArray utf8 = text.toUtf8();
            sqlite3_bind_text(insert, c + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
          }
        }
      }
      if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
      sqlite3_reset(insert);
    }
    sqlite3_finalize(select);
    sqlite3_finalize(insert);
  }
  exec(db, "COMMIT");
  exec(old, "COMMIT");
  sqlite3_close(db);
  sqlite3_close(old);
}

// The physical limit: SQLite copies the same rows itself, one INSERT ... SELECT
// per table over both files attached to one connection.
void sqliteCopy(const QString& from, const QString& to) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(to).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  exec(db, ("ATTACH '" + QFile::encodeName(from) + "' AS vanha").constData());
  exec(db, "BEGIN");
  exec(db, "DELETE FROM LANTALAJIT");
  for (const char* table : kCarried)
    exec(db,
         (QByteArray("INSERT INTO main.") + table + " SELECT * FROM vanha." + table).constData());
  exec(db, "COMMIT");
  exec(db, "DETACH vanha");
  sqlite3_close(db);
}

// The rows of every table of a plan, by table.
std::map<std::string, sqlite3_int64> rowCounts(const QString& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK)
    std::abort();
  std::map<std::string, sqlite3_int64> counts;
  sqlite3_stmt* tables = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables,
                     nullptr);
  while (sqlite3_step(tables) == SQLITE_ROW) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
    sqlite3_stmt* count = nullptr;
    const std::string sql = "SELECT count(*) FROM \"" + name + "\"";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &count, nullptr) != SQLITE_OK ||
        sqlite3_step(count) != SQLITE_ROW)
      std::abort();
    counts[name] = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
  }
  sqlite3_finalize(tables);
  sqlite3_close(db);
  return counts;
}

// A copy that leaves out rows the roll-over carries would make the ratio
// look worse than it is: every table of the copies holds as many rows as the
// rolled-over plan's.
void checkSameRows(const QString& rolled, const QString& copy) {
  const auto want = rowCounts(rolled), got = rowCounts(copy);
  for (const auto& [table, rows] : want) {
    const auto it = got.find(table);
    const sqlite3_int64 copied = it == got.end() ? -1 : it->second;
    if (copied == rows) continue;
    std::fprintf(stderr, "%s: %lld rows in the rolled-over plan, %lld in %s\n", table.c_str(),
                 static_cast<long long>(rows), static_cast<long long>(copied),
                 QFile::encodeName(copy).constData());
    std::abort();
  }
}

// One roll-over of a copy of the plan in `dir`, timed alone.
double rollOverOnceMs(const QString& built, const QTemporaryDir& dir) {
  const QString vanha = dir.filePath(QStringLiteral("vanha.s90"));
  ralvo::db::closeIdleConnections();
  QFile::remove(vanha);
  QFile::copy(built, vanha);
  QString uusi = freeName(dir, "uusi.s90");
  QString nimi, vuosi;
  const auto t0 = Clock::now();
  if (!ralvo::TeeSiirto(3, vanha, uusi, true, nimi, vuosi)) std::abort();
  return msSince(t0);
}

int gBoxes = 0;
double gRollOver1000Ms = 0;

void BM_RollOverOverRawCopy(benchmark::State& state) {
  const int parcels = int(state.range(0));
  const QString built = plan(parcels).path();
  QTemporaryDir dir;
  std::vector<double> roll, raw, limit, ratio;
  gBoxes = 0;
  for (auto _ : state) {
    // The roll-over takes the map links from the old plan: each run a copy.
    // The copies carry the rows the roll-over wrote (the year's crops added
    // to the history too), read from its plan. Each of the three makes its
    // file from the template and names it.
    roll.push_back(rollOverOnceMs(built, dir));
    const QString rolled = dir.filePath(QStringLiteral("uusi.s90"));

    const QString kopio = freeName(dir, "kopio.s90");
    auto t0 = Clock::now();
    const QString kopioTmp = templateCopy(kopio);
    rawCopy(rolled, kopioTmp);
    install(kopioTmp, kopio);
    raw.push_back(msSince(t0));

    const QString raja = freeName(dir, "raja.s90");
    t0 = Clock::now();
    const QString rajaTmp = templateCopy(raja);
    sqliteCopy(rolled, rajaTmp);
    install(rajaTmp, raja);
    limit.push_back(msSince(t0));
    // Each ratio to its own cycle's copy, so that a change of the load meets both.
    ratio.push_back(roll.back() / raw.back());
  }
  const QString rolled = dir.filePath(QStringLiteral("uusi.s90"));
  checkSameRows(rolled, dir.filePath(QStringLiteral("kopio.s90")));
  checkSameRows(rolled, dir.filePath(QStringLiteral("raja.s90")));
  // Medians: one run slowed by other work beside it moves none of them.
  const double rollMs = bench::median(roll);
  bench::withSpread(state, "roll_over_ms", roll);
  state.counters["raw_copy_ms"] = bench::median(raw);
  state.counters["sqlite_copy_ms"] = bench::median(limit);
  bench::withSpread(state, "ratio", ratio);
  state.counters["ratio_sqlite"] = rollMs / bench::median(limit);
  state.counters["parcels"] = parcels;
  state.counters["boxes"] = gBoxes / double(state.iterations());
  if (parcels == 1000) gRollOver1000Ms = rollMs;
  if (parcels == 4000 && gRollOver1000Ms > 0)
    state.counters["growth_from_1000"] = rollMs / gRollOver1000Ms;
}

// The roll-over as a user meets it: the first of a fresh process (the
// headline) and the warm median after it.
void BM_RollOverFirstAndWarm(benchmark::State& state) {
  const QString built = plan(int(state.range(0))).path();
  bench::firstAndWarm(state, "roll_over", QStringLiteral("roll"), {ralvo::programFolder(), built});
  state.counters["parcels"] = double(state.range(0));
}

// The roll-over's plan (ten years of history) and the report tests' plan.
void BM_BuildThroughStores(benchmark::State& state) {
  const bool history = state.range(1) != 0;
  for (auto _ : state) {
    if (history)
      ralvo::test::HistoryPlan p(int(state.range(0)));
    else
      ralvo::test::ReportPlan p(int(state.range(0)));
  }
  state.SetLabel(history ? "HistoryPlan" : "ReportPlan");
  state.counters["parcels"] = double(state.range(0));
}

}  // namespace

BENCHMARK(BM_RollOverOverRawCopy)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RollOverFirstAndWarm)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildThroughStores)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Iterations(bench::runs(3))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  using namespace ralvo;
  QTemporaryDir folder;
  const bool child = bench::isFreshChild(argc, argv, "roll");
  const QStringList args = child ? bench::freshArguments(argc, argv) : QStringList();
  if (!child)
    seedProgramFolder(folder.path(), QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
  setProgramFolder(child ? args.at(0) : folder.path());
  asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
  tValintaikkunat& k = valintaikkunat();
  k.siirretaankoKartanLiitokset = [] { return std::int16_t(1); };
  k.kysyVuosi = [] { return QStringLiteral("2026"); };
  k.kysyHistoriasiirrot = [] { return tHistoriavalinnat{true, true, true, true, true}; };
  k.naytaVaroitus = [] {};
  // The one box of a run: the links moved. Counted, answered at once.
  ui::setMessageHandler([](const ui::Message&) {
    ++gBoxes;
    return int(ui::Ok);
  });
  if (child) {
    QTemporaryDir dir;
    return bench::printFirstAndWarm([&] { return rollOverOnceMs(args.at(1), dir); }, 3);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
