// SPDX-License-Identifier: MIT
// The all-nutrient balance report (TeeKaikkienRavinteidenTase) on this
// year's plan (basis 1) and on the bookkeeping (basis 3) over a plan of 300
// parcels in 150 basic parcels, all four crop groups, against one raw SQLite
// pass reading the same columns and writing the rows the report writes, in
// one transaction. Counters: report_ms for each basis, raw_ms and the ratio.
// The aim is under half a second for each basis.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Smoke.h"
#include "platform/db/Database.h"
#include "records/Taseet.h"
#include "support/ReportPlan.h"

namespace {

using namespace ralvo;

constexpr int kParcels = 300;

void benchSql(const QString& path, const char* sql) {
  db::closeIdleConnections();
  sqlite3* h = nullptr;
  char* err = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, err ? err : sqlite3_errmsg(h));
    std::abort();
  }
  sqlite3_close(h);
}

// One stored value of a row, as SQLite gave it.
struct Cell {
  int type = SQLITE_NULL;
  sqlite3_int64 i = 0;
  double d = 0;
  QByteArray text;
};

struct BalanceBench {
  test::ReportPlan plan{kParcels};
  std::vector<std::int32_t> keys;
  // The rows the report stored, for the raw pass to write again.
  std::vector<std::vector<Cell>> rows;

  BalanceBench() {
    // Two growing parcels per basic parcel; bookkeeping balances for basis 3.
    benchSql(plan.path(),
             "UPDATE LOHKOT SET perLohTunnus = 'P' || ((keyLohko + 1) / 2);"
             "INSERT INTO KIRJANPITO (fKeyLohko) SELECT keyLohko FROM LOHKOT "
             "WHERE keyLohko NOT IN (SELECT fKeyLohko FROM KIRJANPITO);"
             "UPDATE KIRJANPITO SET siirtyvaYmpN = '12', siirtyvaYmpP = '-3', siirtyvaK = '20';");
    for (int k = 1; k <= kParcels; ++k) keys.push_back(k);
  }

  void report(std::int16_t basis) const {
    if (!TeeKaikkienRavinteidenTase(plan.path(), basis, keys)) {
      std::fprintf(stderr, "balance report on basis %d failed\n", basis);
      std::abort();
    }
  }

  // The lines the last report stored.
  double storedRows() const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(plan.path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM YHTEENVETO", -1, &st, nullptr);
    const double n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
  }

  void keepStoredRows() {
    rows.clear();
    sqlite3* db = nullptr;
    sqlite3_open_v2(plan.path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM YHTEENVETO", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<Cell> row(size_t(sqlite3_column_count(st)));
      for (int c = 0; c < int(row.size()); ++c) {
        Cell& v = row[size_t(c)];
        v.type = sqlite3_column_type(st, c);
        v.i = sqlite3_column_int64(st, c);
        v.d = sqlite3_column_double(st, c);
        v.text = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                            sqlite3_column_bytes(st, c));
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
  }

  // One pass over the columns the report reads (the parcel, its plan's
  // carry-over by group and its bookkeeping texts), then the report's rows
  // written in place of the old ones, in one transaction.
  long long raw() const {
    db::closeIdleConnections();
    sqlite3* db = nullptr;
    sqlite3_open_v2(plan.path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const char* sql =
        "SELECT l.Lohko, l.perLohTunnus, l.kasvuLohTunnus, l.Pala, l.tauluTamaVuosi, "
        "v.seurVuodenEuN, v.seurVuodenEuP, v.seurVuodenK, n.lblSeurVuodenEuN, "
        "n.lblSeurVuodenEuP, n.txtSeurVuodenK, m.lblSeurVuodenEuN, m.lblSeurVuodenEuP, "
        "m.txtSeurVuodenK, b.txtSeurVuodenN, b.txtSeurVuodenP, b.txtSeurVuodenK, "
        "k.siirtyvaYmpN, k.siirtyvaYmpP, k.siirtyvaK FROM LOHKOT l "
        "LEFT JOIN VILJA v ON l.tauluTamaVuosi = 'VILJA' AND v.keyVilja = l.fKeyTamaVuosi "
        "LEFT JOIN NURMI n ON l.tauluTamaVuosi = 'NURMI' AND n.keyNurmi = l.fKeyTamaVuosi "
        "LEFT JOIN MUUT m ON l.tauluTamaVuosi = 'MUUT ' AND m.keyMuut = l.fKeyTamaVuosi "
        "LEFT JOIN MARJA b ON l.tauluTamaVuosi = 'MARJA' AND b.keyMarjat = l.fKeyTamaVuosi "
        "LEFT JOIN KIRJANPITO k ON k.fKeyLohko = l.keyLohko";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
      std::abort();
    }
    long long sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(st); ++c) sum += sqlite3_column_bytes(st, c);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "DELETE FROM YHTEENVETO", nullptr, nullptr, nullptr);
    if (!rows.empty()) {
      QByteArray insert = "INSERT INTO YHTEENVETO VALUES (";
      for (size_t c = 0; c < rows.front().size(); ++c) insert += c ? ",?" : "?";
      insert += ")";
      sqlite3_stmt* ins = nullptr;
      if (sqlite3_prepare_v2(db, insert.constData(), -1, &ins, nullptr) != SQLITE_OK) std::abort();
      for (const std::vector<Cell>& row : rows) {
        for (int c = 0; c < int(row.size()); ++c) {
          const Cell& v = row[size_t(c)];
          if (v.type == SQLITE_INTEGER)
            sqlite3_bind_int64(ins, c + 1, v.i);
          else if (v.type == SQLITE_FLOAT)
            sqlite3_bind_double(ins, c + 1, v.d);
          else if (v.type == SQLITE_NULL)
            sqlite3_bind_null(ins, c + 1);
          else
            sqlite3_bind_text(ins, c + 1, v.text.constData(), int(v.text.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(ins) != SQLITE_DONE) std::abort();
        sqlite3_reset(ins);
      }
      sqlite3_finalize(ins);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    sqlite3_close(db);
    return sum;
  }
};

double millis(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_BalanceReport(benchmark::State& state) {
  static BalanceBench bench;
  const auto basis = static_cast<std::int16_t>(state.range(0));
  bench.report(basis);
  bench.keepStoredRows();
  double reportMs = 0, rawMs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    bench.report(basis);
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(bench.raw());
    const auto t2 = std::chrono::steady_clock::now();
    reportMs += millis(t1 - t0);
    rawMs += millis(t2 - t1);
  }
  const double n = double(state.iterations());
  state.counters["report_ms"] = reportMs / n;
  state.counters["raw_ms"] = rawMs / n;
  state.counters["rows"] = bench.storedRows();
  state.counters["ratio"] = rawMs > 0 ? reportMs / rawMs : 0;
}
BENCHMARK(BM_BalanceReport)
    ->Arg(1)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::runs(3));

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
