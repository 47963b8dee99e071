// SPDX-License-Identifier: MIT
// One plan-database operation (open the file, seek a row by key through an
// index, read ten fields, close) through the layer, against the same reads
// through raw SQLite on one connection kept open.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include "Smoke.h"
#include "platform/db/Database.h"

namespace {

// Times the same ten-field read of one parcel row in two ways over one temporary database. The
// first caller builds the file; after that the benchmarks only read it. The layer path opens a
// database and recordset for every key, while the raw path prepares one statement and binds it
// again for each key. Both fill the same kind of row and step through the keys by 37, so they meet
// the rows in the same order.
constexpr int kRows = 2000;

struct Plan {
  QTemporaryDir dir;
  QString path;
  Plan() {
    path = dir.filePath(QStringLiteral("bench.s90"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // The trailing BEGIN keeps one transaction open over the inserts below until COMMIT, so they
    // share a single commit instead of paying for one each. The index name carries the table's
    // name and a dollar sign before the name that readThroughLayer gives to setIndex.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE;"
                 "CREATE TABLE LOHKOT (keyLohko INTEGER, Lohko TEXT(20) DEFAULT '', "
                 "kasvuLohTunnus TEXT(10), perLohTunnus TEXT(20), Pala FLOAT, MKerPaks SMALLINT, "
                 "edVuodenN SMALLINT, edVuodenP SMALLINT, JankonpH DOUBLE, fKeyVilja INTEGER, "
                 "tauluTamaVuosi TEXT(5), vara1 TEXT(10), vara2 TEXT(10));"
                 "CREATE INDEX \"LOHKOT$LohkoInd\" ON LOHKOT (keyLohko);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO LOHKOT VALUES (?1, 'Lohko ' || ?1, 'K' || ?1, 'P' || ?1, "
                       "?1 * 0.25, 20, -5, -3, 6.4, ?1, 'VILJA', '', '')",
                       -1, &ins, nullptr);
    // keys in a scrambled stored order
    for (int i = 0; i < kRows; ++i) {
      // 7919 and 2000 share no factor, so each key from 1 to 2000 is stored exactly once: i = 0
      // gives 1, i = 1 gives 1920, i = 2 gives 1839.
      sqlite3_bind_int(ins, 1, (i * 7919) % kRows + 1);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
};

// Built on the first call and kept until the program exits, when QTemporaryDir removes the folder.
// Callers take the path before their timed loop, so the inserts stay out of the figures.
Plan& plan() {
  static Plan p;
  return p;
}

struct Row {
  QString lohko, kasvu, per, taulu;
  float pala = 0;
  qint16 mker = 0, n = 0, p = 0;
  double ph = 0;
  qint32 vilja = 0;
};

// The database and recordset are locals, so every call pays for its own opening and closing. A key
// that isn't found leaves the row as the previous call filled it.
void readThroughLayer(const QString& path, int key, Row& r) {
  ralvo::db::Database db(path);
  ralvo::db::Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  rs.setIndex(QStringLiteral("LohkoInd"));
  rs.seek({key});
  if (rs.noMatch()) return;
  r.lohko = rs.field(QStringLiteral("Lohko")).toText();
  r.kasvu = rs.field(QStringLiteral("kasvuLohTunnus")).toText();
  r.per = rs.field(QStringLiteral("perLohTunnus")).toText();
  r.taulu = rs.field(QStringLiteral("tauluTamaVuosi")).toText();
  r.pala = rs.field(QStringLiteral("Pala")).toFloat();
  r.mker = rs.field(QStringLiteral("MKerPaks")).toInt16();
  r.n = rs.field(QStringLiteral("edVuodenN")).toInt16();
  r.p = rs.field(QStringLiteral("edVuodenP")).toInt16();
  r.ph = rs.field(QStringLiteral("JankonpH")).toDouble();
  r.vilja = rs.field(QStringLiteral("fKeyVilja")).toInt32();
}

QString text(sqlite3_stmt* s, int col) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                           sqlite3_column_bytes(s, col));
}

void BM_Layer(benchmark::State& state) {
  const QString path = plan().path;
  ralvo::db::setKeepIdleConnections(state.range(0) != 0);
  Row r;
  int key = 0;
  for (auto _ : state) {
    readThroughLayer(path, key % kRows + 1, r);
    // 37 shares no factor with 2000 either, so all the keys come up once before one repeats: 1,
    // 38, 75 and so on.
    key += 37;
    benchmark::DoNotOptimize(r);
  }
  // The setting outlives this benchmark, so the run with argument 0 must switch it back for those
  // that follow.
  ralvo::db::setKeepIdleConnections(true);
}

struct Raw {
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  Raw() {
    sqlite3_open_v2(QFile::encodeName(plan().path).constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    // The order of the columns here must match the numbers that read() passes.
    sqlite3_prepare_v2(db,
                       "SELECT Lohko, kasvuLohTunnus, perLohTunnus, tauluTamaVuosi, Pala, "
                       "MKerPaks, edVuodenN, edVuodenP, JankonpH, fKeyVilja FROM LOHKOT "
                       "WHERE keyLohko=?1",
                       -1, &s, nullptr);
  }
  ~Raw() {
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
  void read(int key, Row& r) {
    sqlite3_bind_int(s, 1, key);
    if (sqlite3_step(s) == SQLITE_ROW) {
      r.lohko = text(s, 0);
      r.kasvu = text(s, 1);
      r.per = text(s, 2);
      r.taulu = text(s, 3);
      r.pala = float(sqlite3_column_double(s, 4));
      r.mker = qint16(sqlite3_column_int(s, 5));
      r.n = qint16(sqlite3_column_int(s, 6));
      r.p = qint16(sqlite3_column_int(s, 7));
      r.ph = sqlite3_column_double(s, 8);
      r.vilja = sqlite3_column_int(s, 9);
    }
    // Without the reset the next bind would fail on a statement still in use; the texts are
    // already copied by now.
    sqlite3_reset(s);
  }
};

void BM_RawSqlite(benchmark::State& state) {
  Raw raw;
  Row r;
  int key = 0;
  for (auto _ : state) {
    raw.read(key % kRows + 1, r);
    key += 37;
    benchmark::DoNotOptimize(r);
  }
}

// Both paths over the same 10,000 keys in one run, so the ratio is read off
// directly: microseconds per operation of each and layer / raw.
void BM_LayerOverRaw(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const QString path = plan().path;
  Row r;
  double layerUs = 0, rawUs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < 10000; ++i) readThroughLayer(path, (i * 37) % kRows + 1, r);
    auto t1 = Clock::now();
    {
      // Built inside the timed span, so one open, prepare and close are spread over the 10,000
      // reads.
      Raw raw;
      for (int i = 0; i < 10000; ++i) raw.read((i * 37) % kRows + 1, r);
    }
    auto t2 = Clock::now();
    // A pass of 50 ms adds 5 µs per operation; the sum is divided by the iterations below.
    layerUs += std::chrono::duration<double, std::micro>(t1 - t0).count() / 10000;
    rawUs += std::chrono::duration<double, std::micro>(t2 - t1).count() / 10000;
    benchmark::DoNotOptimize(r);
  }
  const double n = double(state.iterations());
  state.counters["layer_us"] = layerUs / n;
  state.counters["raw_us"] = rawUs / n;
  state.counters["ratio"] = layerUs / rawUs;
}

}  // namespace

// Arg 1: connections stay open between operations; arg 0: every close really closes.
BENCHMARK(BM_Layer)->Arg(1)->Arg(0)->Iterations(bench::runs(10000))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqlite)->Iterations(bench::runs(10000))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayerOverRaw)->Iterations(bench::runs(3))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
