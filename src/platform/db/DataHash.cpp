// SPDX-License-Identifier: MIT
// The data hash: a database read row by row in rowid order, any other file by its bytes.
#include "platform/db/DataHash.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFile>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GuardedRead.h"
#include "platform/db/Database.h"

namespace ralvo::db {
namespace {

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// Each value with its kind and, where it varies, its length, so that no two
// different contents hash alike.
class Writer {
 public:
  void number(char kind, std::uint64_t n) {
    char bytes[9] = {kind};
    for (int i = 0; i < 8; ++i) bytes[8 - i] = static_cast<char>(n >> (8 * i));
    hash_.addData(QByteArrayView(bytes, sizeof bytes));
  }
  void bytes(char kind, const void* data, int size) {
    number(kind, static_cast<std::uint64_t>(size));
    hash_.addData(QByteArrayView(static_cast<const char*>(data), size));
  }
  void column(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
      case SQLITE_INTEGER:
        number('i', static_cast<std::uint64_t>(sqlite3_column_int64(st, i)));
        break;
      case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, i);
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        number('r', bits);
        break;
      }
      case SQLITE_TEXT: {
        const auto* text = sqlite3_column_text(st, i);
        bytes('t', text, sqlite3_column_bytes(st, i));
        break;
      }
      case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(st, i);
        bytes('b', blob, sqlite3_column_bytes(st, i));
        break;
      }
      default:
        number('n', 0);
    }
  }
  // Every row of the statement; false when a step fails.
  bool rows(sqlite3_stmt* st) {
    const int columns = sqlite3_column_count(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      number('R', static_cast<std::uint64_t>(columns));
      for (int i = 0; i < columns; ++i) column(st, i);
    }
    return rc == SQLITE_DONE;
  }
  QByteArray result() const { return hash_.result().toHex(); }

 private:
  QCryptographicHash hash_{QCryptographicHash::Sha256};
};

Stmt prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return Stmt(nullptr);
  return Stmt(st);
}

std::string quoted(const std::string& name) {
  std::string q = "\"";
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + '"';
}

// The data as the file's dump names it: the numbers an application keeps in
// the header, the schema, and each table's rows in the order of their
// rowids (a table without them in its key's order). Nothing when any read
// fails.
std::optional<QByteArray> databaseHash(const QString& path) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return std::nullopt;
  Writer out;
  for (const char* pragma : {"PRAGMA user_version", "PRAGMA application_id"}) {
    const Stmt st = prepare(db.get(), pragma);
    if (!st || !out.rows(st.get())) return std::nullopt;
  }
  const Stmt schema =
      prepare(db.get(), "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
  if (!schema) return std::nullopt;
  std::vector<std::string> tables;
  int step;
  while ((step = sqlite3_step(schema.get())) == SQLITE_ROW) {
    out.number('R', 4);
    for (int i = 0; i < 4; ++i) out.column(schema.get(), i);
    const auto* type = sqlite3_column_text(schema.get(), 0);
    const auto* sql = sqlite3_column_text(schema.get(), 3);
    // A virtual table's rows are its module's; its own tables hold them.
    if (type && std::strcmp(reinterpret_cast<const char*>(type), "table") == 0 &&
        !(sql && sqlite3_strnicmp(reinterpret_cast<const char*>(sql), "CREATE VIRTUAL", 14) == 0))
      tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 1)));
  }
  if (step != SQLITE_DONE) return std::nullopt;
  for (const std::string& table : tables) {
    const std::string select = "SELECT * FROM " + quoted(table);
    Stmt st = prepare(db.get(), select + " ORDER BY rowid");
    if (!st) st = prepare(db.get(), select);
    if (!st || !out.rows(st.get())) return std::nullopt;
    out.number('T', 0);
  }
  return out.result();
}

}  // namespace

QByteArray bytesHash(const QString& path) {
  QFile f;
  if (!files::openRegularFile(f, path, true)) return {};
  QCryptographicHash h(QCryptographicHash::Sha256);
  if (!h.addData(&f)) return {};
  return h.result().toHex();
}

QByteArray dataHash(const QString& path) {
  if (beginsAsDatabase(path))
    if (const std::optional<QByteArray> hash = databaseHash(path)) return *hash;
  return bytesHash(path);
}

}  // namespace ralvo::db
