// SPDX-License-Identifier: MIT
#pragma once
// A temporary folder with small database files made by plain SQLite, so the
// layer is tested against files it did not write itself.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Database.h"

inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace ralvo::test {

inline void makeDatabase(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  ASSERT_EQ(rc, SQLITE_OK) << (err ? err : "");
  sqlite3_close(db);
}

inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs f and gives the error number it threw (0 when none).
template <typename F>
int errorOf(F&& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db::setKeepIdleConnections(true);
    db::testing::failAtWrite(0);
  }
  void TearDown() override {
    db::testing::failAtWrite(0);
    db::closeIdleConnections();
  }
  QString path(const QString& name) const { return dir.filePath(name); }
  // A plan-like file: counters, widths, 16-bit and single columns, indexes per table.
  QString samplePlan(const QString& name = QStringLiteral("plan.s90")) {
    const QString p = path(name);
    makeDatabase(p, R"sql(
      PRAGMA journal_mode=DELETE;
      CREATE TABLE LOHKOT (keyLohko INTEGER, Lohko TEXT(20) DEFAULT '', Pala FLOAT DEFAULT 0,
                           MKerPaks SMALLINT DEFAULT 0, JankonpH DOUBLE, onPaa BOOLEAN DEFAULT 0,
                           tavu TINYINT, muistio TEXT, pvm DATETIME);
      CREATE INDEX "LOHKOT$LohkoInd" ON LOHKOT (keyLohko);
      CREATE INDEX "LOHKOT$indNimi" ON LOHKOT (Lohko COLLATE NOCASE);
      INSERT INTO LOHKOT (keyLohko, Lohko, Pala) VALUES (3, 'Rantapelto', 2.5), (1, 'Kotipelto', 1.25),
                                                       (2, 'aittapelto', 4), (2, 'Mäki', 0.5);
      CREATE TABLE NAYTTEET (keyNayte INTEGER PRIMARY KEY AUTOINCREMENT, fKeyLohko INTEGER,
                             Maalaji TEXT(5) DEFAULT '' NOT NULL);
      CREATE UNIQUE INDEX "NAYTTEET$indKey$P" ON NAYTTEET (keyNayte);
      CREATE INDEX "NAYTTEET$LohkoInd" ON NAYTTEET (fKeyLohko);
      CREATE TABLE KIRJOITUSSUOJA (x INTEGER);
    )sql");
    return p;
  }
  QTemporaryDir dir;
};

}  // namespace ralvo::test
