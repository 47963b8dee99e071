// SPDX-License-Identifier: MIT
#pragma once
// Internal: one SQLite connection per file, its statement cache and what it
// knows of the file's tables. Not for use outside platform/db.

#include <sqlite3.h>
#include <sys/stat.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/Fields.h"
#include "platform/db/Value.h"

namespace ralvo::db {

// A file's size and times as a look at it found them. The change time is in
// it because a program can put the modification time back after a change,
// never the change time; but a mode set, an attribute or a link made or
// removed moves it too, with the bytes as they were. Where it alone moved,
// the database header tells: every commit changes it (its change counter),
// none of those does.
struct FileStamp {
  using Header = std::array<char, 100>;
  off_t size = 0;
  struct timespec mtime = {};
  struct timespec ctime = {};
  std::optional<Header> header;  // none when not read, or unreadable
  static FileStamp of(const struct stat& st) { return {st.st_size, st.st_mtim, st.st_ctim, {}}; }
  // The size and times alike.
  bool operator==(const FileStamp& o) const {
    return size == o.size && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
           ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
  // The size and modification time alike: only the header can tell more.
  bool sameSizeAndTime(const FileStamp& o) const {
    return size == o.size && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
  }
  // Whether `now` holds what this stamp's file held.
  bool sameData(const FileStamp& now) const {
    return *this == now || (sameSizeAndTime(now) && header && header == now.header);
  }
};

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
  // Opens the file after the checks every open makes (st its stat).
  static std::unique_ptr<Connection> openFile(const QString& path, const QByteArray& native,
                                              const struct stat& st);
  void close();
  // An idle connection taken for a new operation, as the file was left.
  void takeFromIdle();
  // The database header as the file holds it now, read through this
  // connection's own descriptor; none when it cannot be read.
  std::optional<FileStamp::Header> fileHeader() const noexcept;
  // The file's PRAGMA schema_version; -1 when it cannot be read.
  int fileSchemaVersion() noexcept;
  // What it knew of the tables is read again when the file's schema changed.
  void forgetTablesIfSchemaChanged();

  sqlite3* db_ = nullptr;
  QString path_;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  FileStamp idle_;  // the file as it was when last looked at
  // Taken from idle with the file as it was left, and no write since (a
  // commit or rollback hook sets wrote_): the stamp needs no new look.
  bool stampKnown_ = false;
  bool wrote_ = false;
  // The file's watch (-1: none) and its count of changes when the file was
  // last looked at: while the count stays, the file is as it was then. Of
  // them, those that may have changed its bytes (not a mode, an attribute
  // or a link alone).
  int watch_ = -1;
  unsigned seen_ = 0;
  unsigned seenWrites_ = 0;
  int users_ = 0;
  std::unordered_map<std::string, sqlite3_stmt*> stmts_;
  sqlite3_stmt* schemaVersionStmt_ = nullptr;
  sqlite3_stmt* dataVersionStmt_ = nullptr;
  std::int64_t dataVersion_ = -1;  // PRAGMA data_version when last looked; -1 not yet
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
