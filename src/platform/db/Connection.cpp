// SPDX-License-Identifier: MIT
// The connection registry: one SQLite connection per file, shared while in
// use, kept idle for the next operation while its evidence says the file is
// unchanged, and closed leaving that evidence behind.
#include "platform/db/Connection.h"

#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <functional>

#include "platform/GuardedRead.h"
#include "platform/db/CommitHooks.h"
#include "platform/db/DbError.h"
#include "platform/db/KernelNotices.h"
#include "platform/db/Registry.h"
#include "platform/db/WriteNotes.h"

namespace ralvo::db {

namespace {

constexpr int kMaxIdle = 8;

struct Registry {
  std::vector<std::unique_ptr<Connection>> connections;  // least recently used first
  bool keepIdle = true;
};

Registry& registry() {
  static Registry r;
  return r;
}

// A test's: runs after an operation's own writes, before the file is stamped.
std::function<void(const QString&)> gBeforeStamp;

// SQLite's count of its memory takes a lock on every allocation; nothing
// reads the count.
// Set before the engine starts, so at load.
const int kNoMemoryCount = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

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
    if (c->path_ != path || !c->evidence_.untouchedSinceLook()) continue;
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
  KeptEvidence::notePlacedFile(path, c->look(st), c->file(), [&r](FileId file) {
    const KeptEvidence* live = nullptr;
    for (const auto& other : r.connections)
      if (other->file() == file) live = &other->evidence_;
    return live;
  });
  return c;
}

Connection* Connection::sameFile(const struct stat& st, const KernelCount& counted) {
  Registry& r = registry();
  const FileId file{st.st_dev, st.st_ino};
  for (auto it = r.connections.begin(); it != r.connections.end(); ++it) {
    Connection* c = it->get();
    if (c->file() != file) continue;
    if (c->users_ > 0) {
      ++c->users_;
      return c;
    }
    if (c->evidence_.stillAsLeft(c->look(st), counted)) {
      c->takeFromIdle();
      return c;
    }
    r.connections.erase(it);
    return nullptr;
  }
  return nullptr;
}

std::unique_ptr<Connection> Connection::openFile(const QString& path, const QByteArray& native,
                                                 const struct stat& st,
                                                 const KernelCount& counted) {
  // Only a file that begins as a database is opened, so no other file is ever
  // turned into one.
  if (::access(native.constData(), R_OK) != 0) raise(kCannotOpen, path);
  if (!beginsAsDatabase(path)) raise(kNotADatabase, path);

  std::unique_ptr<Connection> c(new Connection({st.st_dev, st.st_ino}));
  c->path_ = path;
  // Through the VFS that notes where the connection writes the file.
  const int rc = sqlite3_open_v2(native.constData(), &c->db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, notingVfs());
  if (rc != SQLITE_OK) {
    if (!c->db_) raise(kCannotOpen, path);
    c->raiseSqlite(rc);
  }
  takeWrites(c->db_);
  noteWatch(c->db_, counted.watch);
  c->evidence_.takeAtOpen(c->look(st), counted);
  configureConnection(c->db_);
  const auto wrote = [](void* self) {
    static_cast<Connection*>(self)->evidence_.noteWrite();
    return 0;
  };
  sqlite3_commit_hook(c->db_, wrote, c.get());
  sqlite3_rollback_hook(
      c->db_, [](void* self) { static_cast<Connection*>(self)->evidence_.noteWrite(); }, c.get());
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
  const bool unchanged = evidence_.unchangedSinceLook();
  if (!unchanged) {
    if (gBeforeStamp) gBeforeStamp(path_);
    KernelNotices::checkSignalStillOurs();
  }
  // This thread's own writes are counted by now; a change after the look
  // below is counted after it.
  const KernelCount counted = evidence_.countNow();
  struct stat st;
  const bool keep = r.keepIdle && txDepth == 0 &&
                    (unchanged || (::stat(QFile::encodeName(path_).constData(), &st) == 0 &&
                                   FileId{st.st_dev, st.st_ino} == file()));
  auto& v = r.connections;
  auto self = std::find_if(v.begin(), v.end(), [this](const auto& c) { return c.get() == this; });
  if (!keep) {
    leave();
    v.erase(self);  // deletes this
    return;
  }
  if (!unchanged) {
    // Another program's write after our last one (in place, past SQLite)
    // lies anywhere: it is looked for in the whole file, and counted.
    const bool othersSince = !asOwnWriteLeft(db_, st);
    if (evidence_.takeAgain(look(st), counted, takeWrites(db_), othersSince)) {
      // SQLite's pages of the file may be the old ones: read afresh.
      leave();
      v.erase(self);  // deletes this
      return;
    }
    // The stamp and count taken as our own may hold another copy's change
    // made after our write: a schema changed meanwhile is read again.
    forgetTablesIfSchemaChanged();
  }
  std::rotate(self, self + 1, v.end());  // most recently used last
  int idle = int(std::count_if(v.begin(), v.end(), [](const auto& c) { return c->users_ == 0; }));
  for (auto it = v.begin(); idle > kMaxIdle && it != v.end();) {
    if ((*it)->users_ == 0) {
      (*it)->leave();
      it = v.erase(it);
      --idle;
    } else {
      ++it;
    }
  }
}

FileAtLook Connection::look(const struct stat& st) const {
  FileAtLook now{st, {}, {}};
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK && f &&
      f->pMethods)
    now.read = [f](char* into, std::size_t bytes, off_t offset) {
      return f->pMethods->xRead(f, into, int(bytes), offset) == SQLITE_OK;
    };
  if (const char* name = sqlite3_db_filename(db_, "main"); name && *name)
    now.logName = sqlite3_filename_wal(name);
  return now;
}

std::int64_t Connection::dataVersion() noexcept {
  // Past the statement cache, as fileSchemaVersion. The count changes only
  // with another connection's commit or a file rewritten under this one,
  // never with this connection's own writes.
  if (!dataVersionStmt_ &&
      sqlite3_prepare_v3(db_, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT,
                         &dataVersionStmt_, nullptr) != SQLITE_OK)
    return -1;
  const std::int64_t v =
      sqlite3_step(dataVersionStmt_) == SQLITE_ROW ? sqlite3_column_int64(dataVersionStmt_, 0) : -1;
  sqlite3_reset(dataVersionStmt_);
  return v;
}

void Connection::noteOthersCommits() noexcept {
  if (txDepth > 0) return;
  // What was counted is seen: the file is looked at again, until no other
  // commit falls between the look and the count.
  std::int64_t now = dataVersion();
  for (int looks = 0; looks < 3 && now >= 0 && evidence_.noteDataVersion(now); ++looks) {
    struct stat st;
    if (::stat(QFile::encodeName(path_).constData(), &st) != 0 ||
        FileId{st.st_dev, st.st_ino} != file())
      return;
    evidence_.takeAgain(look(st), evidence_.countNow(), takeWrites(db_));
    now = dataVersion();
  }
}

void Connection::takeFromIdle() {
  users_ = 1;
  evidence_.takeFromIdle();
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

// ---------------------------------------------------------------- registry API

void setKeepIdleConnections(bool keep) {
  registry().keepIdle = keep;
  if (!keep) closeIdleConnections();
}

void closeIdleConnections() {
  auto& v = registry().connections;
  for (auto it = v.begin(); it != v.end();) {
    if ((*it)->users_ == 0) {
      (*it)->leave();
      it = v.erase(it);
    } else {
      ++it;
    }
  }
}

namespace testing {
void setBeforeStampHook(std::function<void(const QString& path)> hook) {
  gBeforeStamp = std::move(hook);
}
}  // namespace testing

std::uint64_t changesByOthers(const QString& path) {
  Connection* c = Connection::acquire(path);
  c->noteOthersCommits();
  const std::uint64_t n = KeptEvidence::othersChanges(c->file());
  c->releaseUser();
  return n;
}

int openConnectionCount() {
  return int(registry().connections.size());
}

void afterCommit(const QString& path, std::function<void()> then) {
  for (const auto& c : registry().connections)
    if (c->txDepth > 0 && c->path() == path) {
      c->afterCommit.emplace_back(c->txDepth, std::move(then));
      return;
    }
  then();
}

}  // namespace ralvo::db
