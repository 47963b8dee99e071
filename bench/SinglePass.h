// SPDX-License-Identifier: MIT
#pragma once
// The physical limit of reading a plan: every row of the tables its opening
// reads, one SELECT * per table on one connection, each column read as the
// program would hold it (texts copied into QStrings, numbers converted).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

inline void exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, err);
    sqlite3_free(err);
    std::abort();
  }
}

// Every column of the statement's current row, as the program would hold it.
inline void readRow(sqlite3_stmt* s, std::vector<QString>& texts, double& sum) {
  const int n = sqlite3_column_count(s);
  for (int i = 0; i < n; ++i) {
    switch (sqlite3_column_type(s, i)) {
      case SQLITE_TEXT:
        texts.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                          sqlite3_column_bytes(s, i)));
        break;
      case SQLITE_NULL:
        break;
      default:
        sum += sqlite3_column_double(s, i);
    }
  }
}

// The parcels, their samples, their plans of the four groups and the plans'
// manure and seed rows; the number of parcels.
inline int singlePass(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::vector<QString> texts;
  double sum = 0;
  int parcels = 0;
  exec(db, "BEGIN");
  for (const char* table :
       {"LOHKOT", "NAYTTEET", "VILJA", "NURMI", "MUUT", "MARJA", "LANTA", "SIEMEN"}) {
    sqlite3_stmt* s = nullptr;
    const std::string sql = std::string("SELECT * FROM ") + table;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) std::abort();
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      texts.clear();
      readRow(s, texts, sum);
      ++rows;
    }
    sqlite3_finalize(s);
    if (table == std::string("LOHKOT")) parcels = rows;
  }
  exec(db, "COMMIT");
  sqlite3_close(db);
  benchmark::DoNotOptimize(sum);
  return parcels;
}

}  // namespace bench
