// SPDX-License-Identifier: MIT
#pragma once
// Internal: one SQLite connection per file as the operations use it, shared
// through the connection registry. Not for use outside platform/db.

#include <sqlite3.h>
#include <sys/stat.h>

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/db/ConnectionEvidence.h"

namespace ralvo::db {

class Stmt;
struct TableInfo;

class Connection {
 public:
  static Connection* acquire(const QString& path);  // share, reuse or open
  void addUser() { ++users_; }
  void releaseUser();

  sqlite3* db() const { return db_; }
  const QString& path() const { return path_; }
  int users() const { return users_; }
  FileId file() const { return evidence_.id(); }
  // Counts a commit by another connection (or the file rewritten under this
  // one) since this connection last looked, for changesByOthers.
  void noteOthersCommits() noexcept;

  // -- its statements (Statement.cpp)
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
  // The error of the last SQLite call, as an engine error; always throws.
  [[noreturn]] void raiseSqlite(int rc, const QString& context = QString());

  // -- its file's tables (TableSchema.cpp)
  // The table as the file's schema has it, read once; null when the file has
  // none.
  std::shared_ptr<TableInfo> table(const QString& name);
  void schemaChanged();

  int txDepth = 0;
  // What runs once the outermost transaction has committed, with the depth
  // each was asked at: a rollback to below that depth drops it.
  std::vector<std::pair<int, std::function<void()>>> afterCommit;
  // Nested transactions from this depth up have their savepoint still to
  // open: a nested transaction that only reads never needs one.
  int savepointsFrom = 1;

  ~Connection();

 private:
  friend void closeIdleConnections();
  friend int openConnectionCount();
  friend void compactDatabase(const QString& path);
  explicit Connection(FileId file) : evidence_(file) {}
  // Opens the file after the checks every open makes (st its stat, taken
  // after the kernel's count `counted`).
  static std::unique_ptr<Connection> openFile(const QString& path, const QByteArray& native,
                                              const struct stat& st, const KernelCount& counted);
  void close();
  // The connection to the file of that stat (taken after the kernel's count
  // `counted`), in use or judged unchanged; null when there is none or it
  // was changed by another program.
  static Connection* sameFile(const struct stat& st, const KernelCount& counted);
  // An idle connection taken for a new operation, as the file was left.
  void takeFromIdle();
  // Leaves its evidence for the next open of the file, as it closes.
  void leave() const { evidence_.leave(); }
  // The file as it is now (st its stat), as the evidence looks at it.
  FileAtLook look(const struct stat& st) const;
  // The connection's PRAGMA data_version; -1 when it cannot be read.
  std::int64_t dataVersion() noexcept;
  // The file's PRAGMA schema_version; -1 when it cannot be read.
  int fileSchemaVersion() noexcept;
  // What it knew of the tables is read again when the file's schema changed.
  void forgetTablesIfSchemaChanged();

  sqlite3* db_ = nullptr;
  QString path_;
  // What it knows of the file, for the verdict on others' changes.
  KeptEvidence evidence_;
  int users_ = 0;
  std::unordered_map<std::string, sqlite3_stmt*> stmts_;
  sqlite3_stmt* schemaVersionStmt_ = nullptr;
  sqlite3_stmt* dataVersionStmt_ = nullptr;
  QHash<QString, std::shared_ptr<TableInfo>> tables_;  // by lower-case name; null: absent
  int schemaVersion_ = -1;                             // the file's when tables_ began
};

// The settings of every connection to a file that may come from anyone.
void configureConnection(sqlite3* db);

}  // namespace ralvo::db
