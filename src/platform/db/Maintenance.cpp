// The open lock, and repair and compact of a whole file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <cerrno>
#include <thread>

#include "platform/db/Connection.h"

namespace ralvo::db {

namespace {

struct Hold {
  int fd = -1;
  int count = 0;
  pid_t pid = 0;
};

// Locks this process holds, by lock file. flock() belongs to an open file
// description, so the process keeps exactly one per lock file. A forked child
// inherits the table but not the holds: entries of another pid are not ours.
QHash<QString, Hold>& holds() {
  static QHash<QString, Hold> h;
  return h;
}

bool heldHere(const QString& key) {
  auto it = holds().constFind(key);
  return it != holds().constEnd() && it->pid == ::getpid();
}

QString lockPathFor(const QString& planPath) {
  const QFileInfo fi(planPath);
  const QString canonical = fi.canonicalFilePath();
  return (canonical.isEmpty() ? fi.absoluteFilePath() : canonical) + QStringLiteral(".lock");
}

bool sameFile(int fd, const QByteArray& path) {
  struct stat a, b;
  return ::fstat(fd, &a) == 0 && ::stat(path.constData(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

}  // namespace

void PlanLock::acquire(const QString& planPath) {
  const QString key = lockPathFor(planPath);
  if (path_ == key) return;
  release();
  auto it = holds().find(key);
  if (it != holds().end() && it->pid == ::getpid()) {
    ++it->count;
    path_ = key;
    return;
  }
  const QByteArray native = QFile::encodeName(key);
  // Another process's check holds the lock for a moment; a holder holds it for good.
  for (int attempt = 0; attempt < 40; ++attempt) {
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) raise(kCannotOpen, key);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The file may have been removed by a holder releasing it meanwhile.
      if (sameFile(fd, native)) {
        holds().insert(key, Hold{fd, 1, ::getpid()});
        path_ = key;
        return;
      }
      ::close(fd);
      continue;
    }
    const int err = errno;
    ::close(fd);
    if (err != EWOULDBLOCK) raise(kCannotOpen, key);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  raise(kPlanLocked, QFileInfo(planPath).fileName());
}

void PlanLock::release() {
  if (path_.isEmpty()) return;
  auto it = holds().find(path_);
  if (it != holds().end() && it->pid == ::getpid() && --it->count == 0) {
    // Removed while still locked, so no one can lock a file that is going away.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(it->fd);
    holds().erase(it);
  }
  path_.clear();
}

void checkPlanLock(const QString& planPath) {
  const QString key = lockPathFor(planPath);
  if (heldHere(key)) return;  // our own hold never stands in our way
  const int fd = ::open(QFile::encodeName(key).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;
    raise(kCannotOpen, key);
  }
  // A shared lock: two checks never see each other, a holder's lock is seen.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
  const int err = errno;
  ::close(fd);
  if (held && err == EWOULDBLOCK) raise(kPlanLocked, QFileInfo(planPath).fileName());
  if (held) raise(kCannotOpen, key);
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

void compactDatabase(const QString& path) {
  Database db(path);
  Connection* c = db.conn_;
  if (c->users() != 1 || heldHere(lockPathFor(path))) raise(kFileInUse, path);
  checkPlanLock(path);

  const QFileInfo fi(path);
  const QDir dir = fi.absoluteDir();
  QString temp;
  do {
    temp = dir.filePath(QStringLiteral(".%1.compact-%2")
                            .arg(fi.fileName())
                            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
  } while (QFileInfo::exists(temp));
  const QByteArray nativeTemp = QFile::encodeName(temp);
  const QByteArray nativePath = QFile::encodeName(fi.absoluteFilePath());
  try {
    {
      Stmt s = c->prepare("VACUUM INTO ?1");
      s.bind(1, Value(temp));
      c->countWrite();
      s.step();
    }
    struct stat st;
    if (::stat(nativePath.constData(), &st) == 0)
      ::chmod(nativeTemp.constData(), st.st_mode & 07777);
    const int fd = ::open(nativeTemp.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
      if (fd >= 0) ::close(fd);
      raise(kDiskError);
    }
    ::close(fd);
    db.close();
    closeIdleConnections();
    if (::rename(nativeTemp.constData(), nativePath.constData()) != 0) raise(kDiskError);
    const int dfd = ::open(QFile::encodeName(dir.absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  } catch (...) {
    ::unlink(nativeTemp.constData());
    throw;
  }
}

}  // namespace ralvo::db
