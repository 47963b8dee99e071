// SPDX-License-Identifier: MIT
#include "support/CrashedFile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

namespace ralvo::test {

namespace {

// A failed ASSERT leaves only this helper, so the caller goes on to its next statement.
void sql(sqlite3* h, const char* text) {
  char* err = nullptr;
  ASSERT_EQ(sqlite3_exec(h, text, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
}

}  // namespace

void leaveCrashedFile(const QString& work, const QString& target, Leftover kind) {
  const bool wal = kind == Leftover::WriteAheadLog;
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(work).constData(), &h), SQLITE_OK);
  // Turning off the automatic checkpoint keeps committed pages in the log. A cache of two pages
  // makes the open transaction write pages to the file, journalling the old ones first.
  sql(h, wal ? "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0" : "PRAGMA cache_size=2");
  sql(h, "CREATE TABLE X (t TEXT)");
  sql(h, "BEGIN");
  sql(h,
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<500) "
      "INSERT INTO X SELECT hex(randomblob(100)) FROM n");
  // Only committed frames of a log are applied at the next open, while a rollback journal counts
  // only as long as its transaction is unfinished.
  if (wal) sql(h, "COMMIT");
  const QString suffix = wal ? QStringLiteral("-wal") : QStringLiteral("-journal");
  ASSERT_TRUE(QFile::exists(work + suffix));
  // Copied before the close, which would remove the journal or log.
  ASSERT_TRUE(QFile::copy(work, target));
  ASSERT_TRUE(QFile::copy(work + suffix, target + suffix));
  sqlite3_close_v2(h);  // rolls back (or checkpoints) the scratch file only
  if (kind == Leftover::JournalOfARemovedFile) {
    ASSERT_TRUE(QFile::remove(target));
  }
}

}  // namespace ralvo::test
