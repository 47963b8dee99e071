// SPDX-License-Identifier: MIT
// Whole database files: integrity check, repair, compact, copy and replacement.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <functional>
#include <optional>

#include "platform/DiskSteps.h"
#include "platform/FileErrors.h"
#include "platform/TempFile.h"
#include "platform/WholeWrite.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/PlanLock.h"
#include "platform/db/Statement.h"

namespace ralvo::db {

namespace {

// A file step's errno as the engine's error.
[[noreturn]] void raiseFileError(int err, const QString& path) {
  if (files::isDiskFull(err)) raise(kDiskFull);
  if (err == EACCES || err == EPERM || err == EROFS) raise(kCannotOpen, path);
  raise(kDiskError);
}

// The new file's bytes on the disk before it is renamed over the old one.
void syncTemp(files::TempFile& temp) {
  if (const int err = temp.sync()) raiseFileError(err, temp.path());
}

// osError: the errno behind an I/O error; a file that may not grow (EFBIG)
// is a full disk as well, which SQLite calls an I/O error.
[[noreturn]] void raiseBackup(int rc, const QString& path, int osError = 0) {
  if ((rc & 0xff) == SQLITE_IOERR && files::isDiskFull(osError)) raise(kDiskFull);
  switch (rc & 0xff) {
    case SQLITE_FULL:
      raise(kDiskFull);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      raise(kTableLocked, path);
    case SQLITE_NOTADB:
      raise(kNotADatabase, path);
    case SQLITE_CORRUPT:
      raise(kCorrupt, path);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      raise(kCannotOpen, path);
    default:
      raise(kDiskError);
  }
}

const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

void removeJournals(const QByteArray& nativePath) {
  for (const char* suffix : kJournalSuffixes) ::unlink((nativePath + suffix).constData());
}

// A connection to the file being replaced that keeps everyone else from
// writing it, and so from starting a journal, until the rename is done.
class OldFileLock {
 public:
  OldFileLock(const QByteArray& nativePath, const QString& path) {
    if (!beginsAsDatabase(path)) return;
    if (sqlite3_open_v2(nativePath.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      release();
      return;
    }
    configureConnection(db_);
    // Leaves write-ahead mode (the log is checkpointed and removed) and rolls
    // a hot journal back, both under SQLite's own locks.
    int rc = SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=DELETE", -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s);
      if (rc == SQLITE_ROW) {
        const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Still in write-ahead mode: another connection reads or writes it.
        rc = mode && qstricmp(mode, "wal") == 0 ? SQLITE_BUSY : SQLITE_OK;
      }
    }
    sqlite3_finalize(s);
    if (rc == SQLITE_OK || rc == SQLITE_DONE)
      rc = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
      release();
      raise(kTableLocked, path);
    }
    // Another failure (a damaged or read-only file): its journal is of no
    // use once the file is gone, so it goes without a lock.
    if (rc != SQLITE_OK) release();
  }
  ~OldFileLock() { release(); }
  OldFileLock(const OldFileLock&) = delete;
  OldFileLock& operator=(const OldFileLock&) = delete;

 private:
  void release() {
    if (db_) sqlite3_close_v2(db_);  // nothing was written: no journal to end
    db_ = nullptr;
  }
  sqlite3* db_ = nullptr;
};

}  // namespace

void replaceFile(const QString& fresh, const QString& target, files::Links landing) {
  // Through a link: the journal lies beside the file the link ends at. At
  // its own name a link there is replaced, and what it ends at is neither
  // locked nor touched.
  const QString real = landing == files::Links::Follow ? files::finalTarget(target)
                                                       : files::landingOf(target, landing).path;
  if (real.isEmpty()) raise(kCannotOpen, target);
  const QByteArray nativeTarget = QFile::encodeName(real);
  closeIdleConnections();
  {
    struct stat st {};
    std::optional<OldFileLock> lock;
    if (::lstat(nativeTarget.constData(), &st) == 0 && S_ISREG(st.st_mode))
      lock.emplace(nativeTarget, real);
    // The old file's journal, log and shared memory would be applied to the
    // new file by the next open.
    removeJournals(nativeTarget);
    if (files::renameOver(fresh, real, true, landing) != 0) raise(kDiskError);
  }
}

bool renameToFreeName(const QString& fresh, const QString& target) {
  const QByteArray nativeTarget = QFile::encodeName(QFileInfo(target).absoluteFilePath());
  closeIdleConnections();
  struct stat st;
  if (::lstat(nativeTarget.constData(), &st) == 0) return false;
  // A journal without its file is a removed file's; the next open would apply it.
  removeJournals(nativeTarget);
  const int err = files::renameToFreeName(fresh, QFileInfo(target).absoluteFilePath());
  if (err == EEXIST) return false;
  if (err != 0) raiseFileError(err, target);
  return true;
}

namespace {

// The source a backup copies: a readable database file (its stat in `src`).
void checkBackupSource(const QString& source, struct stat& src) {
  const QByteArray nativeSource = QFile::encodeName(source);
  if (source.isEmpty() || ::stat(nativeSource.constData(), &src) != 0) {
    if (source.isEmpty() || errno == ENOENT || errno == ENOTDIR) raise(kFileNotFound, source);
    raise(kCannotOpen, source);
  }
  if (!S_ISREG(src.st_mode)) raise(kCannotOpen, source);
  // Only a database is copied this way; SQLite would read anything else as empty.
  if (::access(nativeSource.constData(), R_OK) != 0) raise(kCannotOpen, source);
  if (!beginsAsDatabase(source)) raise(kNotADatabase, source);
}

// The source's pages copied into the temporary file, synced, with the
// source's permissions (and its owner's right to write).
void copyPages(const QString& source, const struct stat& src, files::TempFile& tempFile,
               const QString& target) {
  if (tempFile.error()) raiseFileError(tempFile.error(), target);
  const QByteArray nativeTemp = QFile::encodeName(tempFile.path());
  sqlite3* from = nullptr;
  sqlite3* to = nullptr;
  const auto closeBoth = [&] {
    if (from) sqlite3_close_v2(from);
    if (to) sqlite3_close_v2(to);
    from = to = nullptr;
  };
  try {
    int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &from,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) raiseBackup(rc, source);
    sqlite3_busy_timeout(from, 2000);
    rc = sqlite3_open_v2(nativeTemp.constData(), &to,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) raiseBackup(rc, target);
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) raiseBackup(sqlite3_errcode(to), target);
    // All pages in one step: one read transaction, so one consistent state.
    rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
      raiseBackup(rc, rc == SQLITE_FULL ? target : source, sqlite3_system_errno(to));
    rc = sqlite3_errcode(to);
    if (rc != SQLITE_OK) raiseBackup(rc, target, sqlite3_system_errno(to));
    closeBoth();
  } catch (...) {
    closeBoth();
    ::unlink((nativeTemp + "-journal").constData());
    throw;
  }
  tempFile.setMode((src.st_mode & 0777) | S_IRUSR | S_IWUSR);
  syncTemp(tempFile);
}

}  // namespace

void backupDatabase(const QString& source, const QString& target, files::Links landing) {
  struct stat src;
  checkBackupSource(source, src);

  const QFileInfo fi(target);
  const QByteArray nativeTarget = QFile::encodeName(fi.absoluteFilePath());
  // What stands where the copy lands: a file there is checked as a plan. At
  // its own name a link, pipe or device is no one's file: it is replaced.
  const bool own = landing == files::Links::Name;
  struct stat dst;
  const bool there =
      (own ? ::lstat(nativeTarget.constData(), &dst) : ::stat(nativeTarget.constData(), &dst)) == 0;
  // A plan there is held from the check to the replace: a copy that opened
  // it between them would go on with the replaced file.
  PlanLock lock;
  if (there && (!own || S_ISREG(dst.st_mode) || S_ISDIR(dst.st_mode))) {
    if (!S_ISREG(dst.st_mode)) raise(kCannotOpen, target);
    if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) raise(kFileInUse, target);
    if (planLockHeld(target)) raise(kFileInUse, target);
    if (!holdPlanLock(lock, target)) raise(kPlanLocked, QFileInfo(target).fileName());
  }
  if (!fi.absoluteDir().exists()) raise(kCannotOpen, target);

  files::TempFile tempFile(fi.absoluteFilePath(), landing);
  copyPages(source, src, tempFile, target);
  replaceFile(tempFile.path(), target, landing);
  tempFile.released();
}

QString backupDatabaseToFreeName(const QString& source, const std::function<QString(int)>& nameAt,
                                 int tries) {
  struct stat src;
  checkBackupSource(source, src);
  const QString first = QFileInfo(nameAt(1)).absoluteFilePath();
  if (!QFileInfo(first).absoluteDir().exists()) raise(kCannotOpen, first);
  // Every name taken: nothing is copied.
  const auto free = [&](int n) {
    struct stat st;
    return ::lstat(QFile::encodeName(QFileInfo(nameAt(n)).absoluteFilePath()).constData(), &st) !=
           0;
  };
  int n = 1;
  while (n <= tries && !free(n)) ++n;
  if (n > tries) return {};
  files::TempFile tempFile(first, files::Links::Name);
  copyPages(source, src, tempFile, first);
  for (; n <= tries; ++n) {
    const QString name = QFileInfo(nameAt(n)).absoluteFilePath();
    if (renameToFreeName(tempFile.path(), name)) {
      tempFile.released();
      return name;
    }
  }
  return {};
}

QStringList repairDatabase(const QString& path) {
  Database db(path);
  QStringList problems;
  Stmt s = db.conn_->prepare("PRAGMA integrity_check");
  while (s.step()) {
    const QString line =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    if (line != QLatin1String("ok")) problems << line;
  }
  return problems;
}

namespace {

// Every index of the new file built again from its table, then the whole
// file checked: the problems found.
QStringList reindexAndCheck(const QString& fresh) {
  {
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(fresh).constData(), &h,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const auto closeIt = qScopeGuard([&] { sqlite3_close_v2(h); });
    if (rc != SQLITE_OK) raiseBackup(rc, fresh);
    configureConnection(h);
    rc = sqlite3_exec(h, "REINDEX", nullptr, nullptr, nullptr);
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)
      raiseBackup(rc, fresh, sqlite3_system_errno(h));
    // An index the table's rows cannot fill (a unique one over duplicates).
    if (rc != SQLITE_OK) return {QString::fromUtf8(sqlite3_errmsg(h))};
  }
  const std::optional<QStringList> problems = integrityProblemsApart(fresh);
  return problems ? *problems : QStringList{QStringLiteral("the check could not read the file")};
}

// The file written compactly into a new file beside it; `copied` (when set)
// looks at the new file first, and problems it finds keep the old file.
QStringList rewrite(Database& db, Connection* c, const QString& path,
                    const std::function<QStringList(const QString& fresh)>& copied) {
  if (c->users() != 1 || planLockHeld(path)) raise(kFileInUse, path);
  // Held from the check to the replace: a copy that opened the plan between
  // them would go on with the old file.
  PlanLock lock;
  if (!holdPlanLock(lock, path)) raise(kPlanLocked, QFileInfo(path).fileName());

  const QFileInfo fi(path);
  files::TempFile tempFile(fi.absoluteFilePath());
  if (tempFile.error()) raiseFileError(tempFile.error(), path);
  const QString temp = tempFile.path();
  const QByteArray nativePath = QFile::encodeName(fi.absoluteFilePath());
  {
    Stmt s = c->prepare("VACUUM INTO ?1");
    s.bind(1, Value(temp));
    c->countWrite();
    s.step();
  }
  db.close();
  if (copied) {
    const QStringList problems = copied(temp);
    if (!problems.isEmpty()) return problems;
  }
  struct stat st;
  if (::stat(nativePath.constData(), &st) == 0) tempFile.setMode(st.st_mode & 07777);
  syncTemp(tempFile);
  replaceFile(temp, path);
  tempFile.released();
  return {};
}

}  // namespace

void compactDatabase(const QString& path) {
  Database db(path);
  rewrite(db, db.conn_, path, {});
}

QStringList rebuildDatabase(const QString& path,
                            const std::function<bool(const QString& fresh)>& takes) {
  Database db(path);
  return rewrite(db, db.conn_, path, [&](const QString& fresh) {
    QStringList problems = reindexAndCheck(fresh);
    if (problems.isEmpty() && takes && !takes(fresh))
      problems << QStringLiteral("the mended copy is not taken as a plan");
    return problems;
  });
}

}  // namespace ralvo::db
