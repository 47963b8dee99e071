// SPDX-License-Identifier: MIT
// Reads on a read-only connection of a reader's own, outside the shared ones,
// so that another thread may make them beside this one's: the whole file's
// integrity check and a query of one text column.
#include <QFile>
#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace ralvo::db {

namespace {

// A read-only connection of its own to a database file, outside the shared
// ones; null when the file is no database or does not open.
sqlite3* openApart(const QString& path) {
  if (!beginsAsDatabase(path)) return nullptr;
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(h);
    return nullptr;
  }
  configureConnection(h);
  return h;
}

}  // namespace

std::optional<QStringList> integrityProblemsApart(const QString& path) {
  sqlite3* h = openApart(path);
  if (!h) return std::nullopt;
  // The check reads every page once: a small cache of its own is as fast, and
  // the window's read beside it keeps the memory.
  sqlite3_exec(h, "PRAGMA cache_size=-128", nullptr, nullptr, nullptr);
  const auto sulje = [&] { sqlite3_close_v2(h); };
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &s, nullptr);
  QStringList problems;
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(s)) == SQLITE_ROW)
    if (const QString line =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        line != QLatin1String("ok"))
      problems << line;
  sqlite3_finalize(s);
  sulje();
  if (rc == SQLITE_DONE) return problems;
  // Damage that stops the check itself is damage; any other failure tells nothing.
  const int primary = rc & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
    return QStringList{QStringLiteral("the check stopped: damaged")};
  return std::nullopt;
}

std::optional<QStringList> textColumnApart(const QString& path, const char* sql) {
  sqlite3* h = openApart(path);
  if (!h) return std::nullopt;
  const auto sulje = [&] { sqlite3_close_v2(h); };
  // A writer of this process may hold the file while its thread waits for
  // this answer: busy is no answer, and the caller reads the file itself.
  sqlite3_busy_timeout(h, 0);
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
  QStringList rows;
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(s)) == SQLITE_ROW)
    if (sqlite3_column_type(s, 0) != SQLITE_NULL)
      rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                sqlite3_column_bytes(s, 0));
  sqlite3_finalize(s);
  sulje();
  if (rc != SQLITE_DONE) return std::nullopt;
  return rows;
}

}  // namespace ralvo::db
