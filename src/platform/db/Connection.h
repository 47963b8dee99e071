// SPDX-License-Identifier: MIT
#pragma once
// Internal: one SQLite connection per file, its statement cache and what it
// knows of the file's tables. Not for use outside platform/db.

#include <sqlite3.h>
#include <sys/stat.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/ChangeEvidence.h"
#include "platform/db/Fields.h"
#include "platform/db/Value.h"

namespace ralvo::db {

class Connection;
struct TableInfo;

// Prepared statement borrowed from the cache; reset when it goes.
class Stmt {
 public:
  Stmt(Connection* c, sqlite3_stmt* s) : c_(c), s_(s) {}
  Stmt(Stmt&& o) noexcept : c_(o.c_), s_(o.s_) { o.s_ = nullptr; }
  ~Stmt();
  sqlite3_stmt* get() const { return s_; }
  void bind(int i, const Value& v);
  // Steps once: true on a row, false at the end; errors raise.
  bool step();

 private:
  Connection* c_;
  sqlite3_stmt* s_;
};

class Connection {
 public:
  static Connection* acquire(const QString& path);  // share, reuse or open
  // A read-only connection of its own, outside the shared ones, for one other
  // thread: no other handle shares it. When its users are gone the thread
  // keeps it for its next read of the same file. The same errors as acquire.
  static Connection* openPrivate(const QString& path);
  void addUser() { ++users_; }
  void releaseUser();

  sqlite3* db() const { return db_; }
  const QString& path() const { return path_; }
  int users() const { return users_; }
  dev_t dev() const { return dev_; }
  ino_t ino() const { return ino_; }
  // Counts a commit by another connection (or the file rewritten under this
  // one) since this connection last looked, for changesByOthers.
  void noteOthersCommits() noexcept;
  // Keeps the file's stamp as this process leaves it, as the connection closes.
  void leaveStamp() const;

  Stmt prepare(const std::string& sql);
  // Runs an SQL text that needs no cache (DDL, several statements).
  void exec(const std::string& sql);
  // Runs one statement through the statement cache: the transaction
  // statements every operation runs are parsed once.
  void run(const std::string& sql);
  // Comes before every write: opens the savepoints of the nested
  // transactions that have written nothing yet, then counts the write for
  // the failure hook and raises the injected failure.
  void countWrite();
  // The same for a statement that adds a set of rows: one write, or one a
  // row while the failure hook counts rows (testing::failAtRowWrite).
  void countWrite(std::size_t rows);

  // The table as the file's schema has it, read once (with the schema's
  // reading, TableSchema.cpp); null when the file has none.
  std::shared_ptr<TableInfo> table(const QString& name);
  void schemaChanged();

  // The error of the last SQLite call, as an engine error; always throws.
  [[noreturn]] void raiseSqlite(int rc, const QString& context = QString());

  int txDepth = 0;
  // Nested transactions from this depth up have their savepoint still to
  // open: a nested transaction that only reads never needs one.
  int savepointsFrom = 1;

  ~Connection();

 private:
  friend void closeIdleConnections();
  friend int openConnectionCount();
  friend void compactDatabase(const QString& path);
  Connection() = default;
  // Opens the file after the checks every open makes (st its stat, taken
  // after the kernel's count `counted`).
  static std::unique_ptr<Connection> openFile(const QString& path, const QByteArray& native,
                                              const struct stat& st, const KernelCount& counted);
  void close();
  // The connection to the file of that stat (taken after the kernel's count
  // `counted`), in use or judged unchanged; null when there is none or it
  // was changed by another program.
  static Connection* sameFile(const struct stat& st, const KernelCount& counted);
  // Counts the file now at the path (st its stat, read through `now`) as
  // another program's change when another file with other bytes was there.
  static void notePlacedFile(const QString& path, const struct stat& st, const Connection& now);
  // An idle connection taken for a new operation, as the file was left.
  void takeFromIdle();
  // The file's bytes as they are now, read through this connection's own
  // descriptor: the file it has open, whatever the path names meanwhile.
  ReadAt reader() const;
  // The evidence of a look at the file now (st its stat), after the
  // kernel's count `before`.
  void lookAt(const struct stat& st, const KernelCount& before);
  // The file's PRAGMA schema_version; -1 when it cannot be read.
  int fileSchemaVersion() noexcept;
  // What it knew of the tables is read again when the file's schema changed.
  void forgetTablesIfSchemaChanged();

  sqlite3* db_ = nullptr;
  QString path_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  // The file as it was when last looked at, for the verdict on others' changes.
  ChangeEvidence evidence_;
  // Taken from idle with the file as it was left, and no write since (a
  // commit or rollback hook sets wrote_): the evidence needs no new look.
  bool stampKnown_ = false;
  bool wrote_ = false;
  int users_ = 0;
  std::unordered_map<std::string, sqlite3_stmt*> stmts_;
  sqlite3_stmt* schemaVersionStmt_ = nullptr;
  sqlite3_stmt* dataVersionStmt_ = nullptr;
  QHash<QString, std::shared_ptr<TableInfo>> tables_;  // by lower-case name; null: absent
  int schemaVersion_ = -1;                             // the file's when tables_ began
};

QByteArray quoteIdentifier(const QString& name);
// The settings of every connection to a file that may come from anyone.
void configureConnection(sqlite3* db);
// A column's last text as read, for a read of many rows: texts repeat down a
// column (a crop, a unit), and one equal to the text above it is shared
// rather than decoded and allocated again. A column whose texts keep
// changing (names) is soon left to the plain read.
struct TextAbove {
  static constexpr int kGiveUp = 16;  // changes in a row
  std::string utf8;
  QString text;
  bool set = false;
  int changes = 0;
};
Value readColumn(sqlite3_stmt* s, int col, FieldType type, TextAbove* above = nullptr);
// The value as the column stores it (width, range and kind checked).
Value storedValue(const FieldInfo& f, const Value& v);

}  // namespace ralvo::db
