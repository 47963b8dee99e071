// SPDX-License-Identifier: MIT
// The connection registry (one SQLite connection per file, shared and kept
// idle, each with its evidence for ChangeEvidence's verdict on another
// program's change) and the statements run on a connection.
#include "platform/db/Connection.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/FileErrors.h"
#include "platform/GuardedRead.h"
#include "platform/db/ChangeNotices.h"
#include "platform/db/DbError.h"
#include "platform/db/KernelNotices.h"
#include "platform/db/Registry.h"

namespace ralvo::db {

namespace {

constexpr int kMaxIdle = 8;
constexpr size_t kMaxCachedStatements = 256;

struct Registry {
  std::vector<std::unique_ptr<Connection>> connections;  // least recently used first
  bool keepIdle = true;
  // The evidence of each file as this process last left it, kept when its
  // connection closes: a file opened again that differs from it was changed
  // by another program.
  std::map<std::pair<dev_t, ino_t>, ChangeEvidence> left;
  // Changes by other programs seen in each file (changesByOthers).
  std::map<std::pair<dev_t, ino_t>, std::uint64_t> othersChanges;
  // The file each path named when it was last looked at.
  std::map<QString, std::pair<dev_t, ino_t>> named;
};

Registry& registry() {
  static Registry r;
  return r;
}

// SQLite's count of its memory takes a lock on every allocation; nothing
// reads the count.
// Set before the engine starts, so at load.
const int kNoMemoryCount = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

int gWritesSoFar = 0;
int gFailAtWrite = 0;
bool gCountRows = false;  // a set write counts one write a row
std::int64_t gFullScanSteps = 0;
std::int64_t gStatementRuns = 0;

// The quoted name after a prefix of an SQLite message ("no such table: x").
QString nameAfter(const QString& msg, const QString& prefix) {
  const int at = int(msg.indexOf(prefix));
  if (at < 0) return QString();
  QString s = msg.mid(at + prefix.size()).trimmed();
  if (s.startsWith(QLatin1Char('"')) || s.startsWith(QLatin1Char('\''))) s = s.mid(1);
  const int end = int(s.indexOf(QRegularExpression(QStringLiteral("[\"' ]"))));
  if (end >= 0) s = s.left(end);
  const int dot = int(s.lastIndexOf(QLatin1Char('.')));
  return dot >= 0 ? s.mid(dot + 1) : s;
}

}  // namespace

// ---------------------------------------------------------------- helpers

bool beginsAsDatabase(const QString& path) {
  // Read as any file another program can place: a pipe is not waited on.
  files::FileKind kind{};
  return files::readRegular(path, 16, kind).startsWith(QByteArrayView("SQLite format 3", 16));
}

void configureConnection(sqlite3* db) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_busy_timeout(db, 2000);
}

QByteArray quoteIdentifier(const QString& name) {
  QByteArray n = name.toUtf8();
  n.replace('"', "\"\"");
  return '"' + n + '"';
}

Value readColumn(sqlite3_stmt* s, int col, FieldType type, TextAbove* above) {
  const int storage = sqlite3_column_type(s, col);
  if (storage == SQLITE_NULL) return Value();
  if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
    const char* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    const int bytes = sqlite3_column_bytes(s, col);
    if (above && above->changes < TextAbove::kGiveUp && storage == SQLITE_TEXT &&
        type != FieldType::Date) {
      if (above->set && above->utf8.size() == std::size_t(bytes) &&
          std::memcmp(above->utf8.data(), utf8, std::size_t(bytes)) == 0) {
        above->changes = 0;
      } else {
        above->utf8.assign(utf8, std::size_t(bytes));
        above->text = QString::fromUtf8(utf8, bytes);
        above->set = true;
        ++above->changes;
      }
      return Value(above->text);
    }
    QString text = QString::fromUtf8(utf8, bytes);
    if (type == FieldType::Date) {
      QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      if (!t.isValid()) t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd"));
      if (t.isValid()) return Value(t);
    }
    return Value(std::move(text));
  }
  // A number: each kind fetched only as it is kept.
  switch (type) {
    case FieldType::Boolean:
      return Value(sqlite3_column_double(s, col) != 0);
    case FieldType::Byte:
      if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_column_int64(s, col);
        if (i >= 0 && i <= 255) return Value(std::uint8_t(i));
        return Value(static_cast<long long>(i));
      }
      break;
    case FieldType::Integer:
      if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_column_int64(s, col);
        if (i >= INT16_MIN && i <= INT16_MAX) return Value(std::int16_t(i));
        return Value(static_cast<long long>(i));
      }
      break;
    case FieldType::Single:
      return Value(float(sqlite3_column_double(s, col)));
    case FieldType::Double:
      return Value(sqlite3_column_double(s, col));
    case FieldType::Text:
    case FieldType::Memo:
      return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col))));
    default:
      break;
  }
  return storage == SQLITE_INTEGER ? Value(static_cast<long long>(sqlite3_column_int64(s, col)))
                                   : Value(sqlite3_column_double(s, col));
}

Value storedValue(const FieldInfo& f, const Value& v) {
  if (v.isNull()) return v;
  switch (f.type) {
    case FieldType::Text: {
      QString s = v.toText();
      if (f.size > 0 && s.size() > f.size) raise(kFieldTooSmall, f.name);
      return Value(std::move(s));
    }
    case FieldType::Memo:
      return Value(v.toText());
    case FieldType::Boolean:
      return Value(v.toBool());
    case FieldType::Byte:
      return Value(v.toByte());
    case FieldType::Integer:
      return Value(v.toInt16());
    case FieldType::Long:
    case FieldType::Counter:
      return Value(v.toInt32());
    case FieldType::Single:
      return Value(v.toFloat());
    case FieldType::Double:
      return Value(v.toDouble());
    case FieldType::Date:
      return Value(v.toDateTime());
    case FieldType::Variant:
      break;
  }
  return v;
}

// ---------------------------------------------------------------- statements

Stmt::~Stmt() {
  if (!s_) return;
  gFullScanSteps += sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
  gStatementRuns += sqlite3_stmt_status(s_, SQLITE_STMTSTATUS_RUN, 1);
  sqlite3_reset(s_);
  sqlite3_clear_bindings(s_);
}

void Stmt::bind(int i, const Value& v) {
  int rc = SQLITE_OK;
  switch (v.type()) {
    case Type::Null:
      rc = sqlite3_bind_null(s_, i);
      break;
    case Type::Boolean:
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
      rc = sqlite3_bind_int64(s_, i, v.toInt32());
      break;
    case Type::Single:
    case Type::Double: {
      // SQLite stores a NaN as Null, which every reader then fails on; an
      // infinity no reader expects either. Refused, so the write rolls back.
      const double d = v.toDouble();
      if (!std::isfinite(d)) raise(kNotANumber);
      rc = sqlite3_bind_double(s_, i, d);
      break;
    }
    case Type::Text: {
      const QByteArray u = v.toText().toUtf8();
      rc = sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
      break;
    }
    case Type::Date: {
      const QByteArray u = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
      rc = sqlite3_bind_text(s_, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
      break;
    }
  }
  if (rc != SQLITE_OK) c_->raiseSqlite(rc);
}

bool Stmt::step() {
  const int rc = sqlite3_step(s_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  c_->raiseSqlite(rc);
}

// ---------------------------------------------------------------- connection

namespace {

// The file's stat; 3024 when it is missing, 3051 when it is no plain file.
struct stat statOfFile(const QString& path, const QByteArray& native) {
  struct stat st;
  if (path.isEmpty() || ::stat(native.constData(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR || path.isEmpty()) raise(kFileNotFound, path);
    raise(kCannotOpen, path);
  }
  if (!S_ISREG(st.st_mode)) raise(kCannotOpen, path);
  return st;
}

}  // namespace

Connection* Connection::acquire(const QString& path) {
  Registry& r = registry();
  // Inside an open transaction the file is the one it began on: joining it
  // needs no second look at the disk.
  for (const auto& c : r.connections)
    if (c->txDepth > 0 && c->path_ == path) {
      ++c->users_;
      return c.get();
    }
  // Nothing has touched the file since it was last looked at: no second look,
  // while the count still hears of changes (a reading copy too must notice
  // that another library took SIGIO).
  KernelNotices::checkSignalStillOurs();
  for (auto it = r.connections.rbegin(); it != r.connections.rend(); ++it) {
    Connection* c = it->get();
    Look kernelOnly;
    kernelOnly.kernel = true;
    if (c->path_ != path || judge(c->evidence_, kernelOnly) != Verdict::Same) continue;
    if (c->users_ == 0)
      c->takeFromIdle();
    else
      ++c->users_;
    return c;
  }
  const QByteArray native = QFile::encodeName(path);
  // Watched before it is looked at, so that no change after the look is missed.
  const KernelCount counted = KernelCount::of(path.isEmpty() ? -1 : KernelNotices::watch(native));
  const struct stat st = statOfFile(path, native);
  Connection* c = sameFile(st, counted);
  if (c) {
    c->path_ = path;
  } else {
    r.connections.push_back(openFile(path, native, st, counted));
    c = r.connections.back().get();
  }
  notePlacedFile(path, st, *c);
  return c;
}

Connection* Connection::sameFile(const struct stat& st, const KernelCount& counted) {
  Registry& r = registry();
  for (auto it = r.connections.begin(); it != r.connections.end(); ++it) {
    Connection* c = it->get();
    if (c->dev_ != st.st_dev || c->ino_ != st.st_ino) continue;
    if (c->users_ > 0) {
      ++c->users_;
      return c;
    }
    Look now;
    now.kernel = true;
    now.st = &st;
    now.read = c->reader();
    if (judge(c->evidence_, now) == Verdict::Same) {
      c->evidence_.file.movedTo(st);
      c->evidence_.kernel = counted;
      c->takeFromIdle();
      return c;
    }
    // Changed behind our back: start afresh.
    ++r.othersChanges[{c->dev_, c->ino_}];
    r.left.erase({c->dev_, c->ino_});
    r.connections.erase(it);
    return nullptr;
  }
  return nullptr;
}

void Connection::notePlacedFile(const QString& path, const struct stat& st, const Connection& now) {
  Registry& r = registry();
  const std::pair id{st.st_dev, st.st_ino};
  const auto named = r.named.find(path);
  if (named == r.named.end() || named->second == id) {
    r.named[path] = id;
    return;
  }
  // Another file put at the path (a copy renamed over it, a backup put
  // back): the same bytes are still the file its readers read; others, or
  // a file this process cannot vouch for, are another program's change.
  const std::pair was = named->second;
  named->second = id;
  const ChangeEvidence* seen = nullptr;
  for (const auto& c : r.connections)
    if (c->dev_ == was.first && c->ino_ == was.second && c->stampKnown_ && !c->wrote_)
      seen = &c->evidence_;
  if (const auto left = r.left.find(was); !seen && left != r.left.end()) seen = &left->second;
  Look look;
  look.st = &st;
  look.anotherFile = true;
  look.read = now.reader();
  const bool same = seen && judge(*seen, look) == Verdict::Same;
  r.othersChanges[id] = r.othersChanges[was] + (same ? 0 : 1);
}

std::unique_ptr<Connection> Connection::openFile(const QString& path, const QByteArray& native,
                                                 const struct stat& st,
                                                 const KernelCount& counted) {
  // Only a file that begins as a database is opened, so no other file is ever
  // turned into one.
  if (::access(native.constData(), R_OK) != 0) raise(kCannotOpen, path);
  if (!beginsAsDatabase(path)) raise(kNotADatabase, path);

  std::unique_ptr<Connection> c(new Connection);
  c->path_ = path;
  c->dev_ = st.st_dev;
  c->ino_ = st.st_ino;
  c->stampKnown_ = true;
  const int rc = sqlite3_open_v2(native.constData(), &c->db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    if (!c->db_) raise(kCannotOpen, path);
    c->raiseSqlite(rc);
  }
  // The stamp of the file as it was before the open: a change another copy
  // makes during this first operation differs from it and is seen next time.
  c->lookAt(st, counted);
  Registry& r = registry();
  if (const auto left = r.left.find({st.st_dev, st.st_ino}); left != r.left.end()) {
    Look now;
    now.st = &st;
    now.header = c->evidence_.file.header;
    now.digest = c->evidence_.file.digest;
    if (judge(left->second, now) != Verdict::Same) ++r.othersChanges[{st.st_dev, st.st_ino}];
    r.left.erase(left);
  }
  configureConnection(c->db_);
  const auto wrote = [](void* self) {
    static_cast<Connection*>(self)->wrote_ = true;
    return 0;
  };
  sqlite3_commit_hook(c->db_, wrote, c.get());
  sqlite3_rollback_hook(
      c->db_, [](void* self) { static_cast<Connection*>(self)->wrote_ = true; }, c.get());
  c->exec("SELECT count(*) FROM sqlite_schema");
  // A file that comes in write-ahead mode is turned into one plain file; a
  // read-only file stays as it is.
  sqlite3_exec(c->db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  c->noteOthersCommits();
  c->users_ = 1;
  return c;
}

void Connection::releaseUser() {
  if (--users_ > 0) return;
  Registry& r = registry();
  // Only reads since the file was last looked at: it is as it was then, and
  // the next acquire looks at it anyway.
  const bool unchanged = stampKnown_ && !wrote_;
  if (!unchanged) KernelNotices::checkSignalStillOurs();
  // This thread's own writes are counted by now; a change after the look
  // below is counted after it.
  const KernelCount counted = KernelCount::of(evidence_.kernel.watch);
  struct stat st;
  const bool keep = r.keepIdle && txDepth == 0 &&
                    (unchanged || (::stat(QFile::encodeName(path_).constData(), &st) == 0 &&
                                   st.st_dev == dev_ && st.st_ino == ino_));
  auto& v = r.connections;
  auto self = std::find_if(v.begin(), v.end(), [this](const auto& c) { return c.get() == this; });
  if (!keep) {
    leaveStamp();
    v.erase(self);  // deletes this
    return;
  }
  if (!unchanged) {
    lookAt(st, counted);
    stampKnown_ = true;
    wrote_ = false;
    // The stamp and count taken as our own may hold another copy's change
    // made after our write: a schema changed meanwhile is read again.
    forgetTablesIfSchemaChanged();
  }
  std::rotate(self, self + 1, v.end());  // most recently used last
  int idle = int(std::count_if(v.begin(), v.end(), [](const auto& c) { return c->users_ == 0; }));
  for (auto it = v.begin(); idle > kMaxIdle && it != v.end();) {
    if ((*it)->users_ == 0) {
      (*it)->leaveStamp();
      it = v.erase(it);
      --idle;
    } else {
      ++it;
    }
  }
}

void Connection::leaveStamp() const {
  Registry& r = registry();
  // Only a stamp of the file as this process left it: after a write of its
  // own not yet looked at, the next open cannot tell whose the change is.
  if (stampKnown_ && !wrote_)
    r.left[{dev_, ino_}] = evidence_;
  else
    r.left.erase({dev_, ino_});
}

ReadAt Connection::reader() const {
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
      !f->pMethods)
    return {};
  return [f](char* into, std::size_t bytes, off_t offset) {
    return f->pMethods->xRead(f, into, int(bytes), offset) == SQLITE_OK;
  };
}

void Connection::lookAt(const struct stat& st, const KernelCount& before) {
  // An operation that only read (or rolled back) leaves the bytes the last
  // look saw: their header and digest are not read again.
  Look now;
  now.kernel = true;
  now.st = &st;
  now.read = reader();
  if (evidence_.file.digest && judge(evidence_, now) == Verdict::Same)
    evidence_.file.movedTo(st);
  else
    evidence_.file = stampOf(st, now.read, before);
  evidence_.kernel = before;
}

void Connection::noteOthersCommits() noexcept {
  if (txDepth > 0) return;
  // Past the statement cache, as fileSchemaVersion. The count changes only
  // with another connection's commit or a file rewritten under this one,
  // never with this connection's own writes.
  if (!dataVersionStmt_ &&
      sqlite3_prepare_v3(db_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT,
                         &dataVersionStmt_, nullptr) != SQLITE_OK)
    return;
  Look now;
  now.dataVersion =
      sqlite3_step(dataVersionStmt_) == SQLITE_ROW ? sqlite3_column_int64(dataVersionStmt_, 0) : -1;
  sqlite3_reset(dataVersionStmt_);
  if (now.dataVersion < 0) return;
  if (judge(evidence_, now) == Verdict::Changed) ++registry().othersChanges[{dev_, ino_}];
  evidence_.dataVersion = now.dataVersion;
}

void Connection::takeFromIdle() {
  users_ = 1;
  stampKnown_ = true;
  wrote_ = false;
  auto& v = registry().connections;
  auto self = std::find_if(v.begin(), v.end(), [this](const auto& c) { return c.get() == this; });
  std::rotate(self, self + 1, v.end());  // most recently used last
}

Connection::~Connection() {
  close();
}

void Connection::close() {
  for (auto& [sql, s] : stmts_) sqlite3_finalize(s);
  stmts_.clear();
  sqlite3_finalize(schemaVersionStmt_);
  schemaVersionStmt_ = nullptr;
  sqlite3_finalize(dataVersionStmt_);
  dataVersionStmt_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

Stmt Connection::prepare(const std::string& sql) {
  auto it = stmts_.find(sql);
  if (it != stmts_.end() && !sqlite3_stmt_busy(it->second)) return Stmt(this, it->second);
  if (stmts_.size() >= kMaxCachedStatements) {
    for (auto i = stmts_.begin(); i != stmts_.end();) {
      if (sqlite3_stmt_busy(i->second)) {
        ++i;
      } else {
        sqlite3_finalize(i->second);
        i = stmts_.erase(i);
      }
    }
  }
  sqlite3_stmt* s = nullptr;
  const int rc =
      sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  if (rc != SQLITE_OK) raiseSqlite(rc);
  if (!s) raiseText(kSyntaxError, errorDescription(kSyntaxError, QString::fromStdString(sql)));
  if (it != stmts_.end()) {
    // The cached one is still stepping (a nested use): this one lives on its own.
    sqlite3_finalize(it->second);
    stmts_.erase(it);
  }
  stmts_.emplace(sql, s);
  return Stmt(this, s);
}

void Connection::exec(const std::string& sql) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
  sqlite3_free(err);
  if (rc != SQLITE_OK) raiseSqlite(rc);
}

void Connection::run(const std::string& sql) {
  Stmt s = prepare(sql);
  while (s.step()) {
  }
}

void Connection::countWrite() {
  for (; savepointsFrom < txDepth; ++savepointsFrom)
    run("SAVEPOINT ralvo_" + std::to_string(savepointsFrom));
  ++gWritesSoFar;
  if (gFailAtWrite > 0 && gWritesSoFar == gFailAtWrite) {
    gFailAtWrite = 0;
    raise(kDiskError);
  }
}

void Connection::countWrite(std::size_t rows) {
  if (gCountRows && rows > 1) {
    // The rows before the last; a failure due among them falls on this set.
    const int before = gWritesSoFar;
    gWritesSoFar += int(rows) - 1;
    if (gFailAtWrite > before && gFailAtWrite <= gWritesSoFar) gWritesSoFar = gFailAtWrite - 1;
  }
  countWrite();
}

void Connection::schemaChanged() {
  tables_.clear();
}

int Connection::fileSchemaVersion() noexcept {
  // Past the statement cache, whose errors raise: this runs as an operation ends.
  if (!schemaVersionStmt_ &&
      sqlite3_prepare_v3(db_, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                         &schemaVersionStmt_, nullptr) != SQLITE_OK)
    return -1;
  const int v = sqlite3_step(schemaVersionStmt_) == SQLITE_ROW
                    ? sqlite3_column_int(schemaVersionStmt_, 0)
                    : -1;
  sqlite3_reset(schemaVersionStmt_);
  return v;
}

void Connection::forgetTablesIfSchemaChanged() {
  if (!tables_.isEmpty() && fileSchemaVersion() != schemaVersion_) tables_.clear();
}

void Connection::raiseSqlite(int rc, const QString& context) {
  const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
  switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
      if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        raise(kDuplicateKey);
      if (rc == SQLITE_CONSTRAINT_NOTNULL) raise(kRequiredNull, nameAfter(msg, "failed: "));
      if (rc == SQLITE_CONSTRAINT_CHECK && msg.contains(QLatin1String("$zls"))) {
        QString f = nameAfter(msg, "failed: ");
        raise(kZeroLength, f.left(f.indexOf(QLatin1Char('$'))));
      }
      raise(kReservedError, msg);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      raise(kTableLocked, context);
    case SQLITE_READONLY:
      raise(kReadOnly);
    case SQLITE_FULL:
      raise(kDiskFull);
    case SQLITE_IOERR:
      // SQLite calls only ENOSPC a full disk; a quota or file size limit
      // refuses the write for want of room just the same.
      if (db_ && files::isDiskFull(sqlite3_system_errno(db_))) raise(kDiskFull);
      raise(kDiskError);
    case SQLITE_CORRUPT:
      raise(kCorrupt, path_);
    case SQLITE_NOTADB:
      raise(kNotADatabase, path_);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      raise(kCannotOpen, path_);
    default:
      break;
  }
  if (msg.startsWith(QLatin1String("no such table"))) raise(kNoSuchTable, nameAfter(msg, ": "));
  if (msg.startsWith(QLatin1String("access to view"))) raise(kNoSuchTable, nameAfter(msg, "view"));
  if (msg.startsWith(QLatin1String("no such column")))
    raise(kTooFewParameters, nameAfter(msg, ": "));
  if (msg.startsWith(QLatin1String("duplicate column name")))
    raise(kFieldDefinedTwice, nameAfter(msg, ": "));
  if (msg.startsWith(QLatin1String("table")) && msg.endsWith(QLatin1String("already exists")))
    raise(kTableExists, nameAfter(msg, "table "));
  if (msg.startsWith(QLatin1String("index")) && msg.endsWith(QLatin1String("already exists")))
    raise(kIndexExists, nameAfter(msg, "index "));
  if (msg.contains(QLatin1String("syntax error"))) raise(kSyntaxError, msg);
  raise(kReservedError, msg);
}

// ---------------------------------------------------------------- registry API

void setKeepIdleConnections(bool keep) {
  registry().keepIdle = keep;
  if (!keep) closeIdleConnections();
}

void closeIdleConnections() {
  auto& v = registry().connections;
  for (auto it = v.begin(); it != v.end();) {
    if ((*it)->users_ == 0) {
      (*it)->leaveStamp();
      it = v.erase(it);
    } else {
      ++it;
    }
  }
}

std::uint64_t changesByOthers(const QString& path) {
  Connection* c = Connection::acquire(path);
  c->noteOthersCommits();
  const std::uint64_t n = registry().othersChanges[{c->dev(), c->ino()}];
  c->releaseUser();
  return n;
}

int openConnectionCount() {
  return int(registry().connections.size());
}

namespace testing {
void failAtWrite(int n) {
  gFailAtWrite = n;
  gWritesSoFar = 0;
  gCountRows = false;
}
void failAtRowWrite(int n) {
  failAtWrite(n);
  gCountRows = true;
}
std::int64_t fullScanSteps() {
  return gFullScanSteps;
}
std::int64_t statementRuns() {
  return gStatementRuns;
}
void takeAsOwn(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    const ReadAt read = [fd](char* into, std::size_t bytes, off_t offset) {
      return ::pread(fd, into, bytes, offset) == ssize_t(bytes);
    };
    ChangeEvidence own;
    own.file = stampOf(st, read, KernelCount::of(-1));
    registry().left[{st.st_dev, st.st_ino}] = own;
  }
  ::close(fd);
}
}  // namespace testing

}  // namespace ralvo::db
