// SPDX-License-Identifier: MIT
// The plan's open lock: "<plan>.lock" held by the plan window, checked by others.
#include "platform/db/PlanLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "platform/FileErrors.h"
#include "platform/TempFile.h"
#include "platform/db/DbError.h"
#include "platform/db/LockHooks.h"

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

std::function<void(testing::LockStep)> gStepHook;

void step(testing::LockStep s) {
  if (gStepHook) gStepHook(s);
}

bool sameFile(int fd, const QByteArray& path);

// Whether this process holds the lock: its file still at the name. A holder
// whose name another copy's lock has taken meanwhile (put there while a
// third moved ours aside) gives its own up: two copies never both hold it.
bool heldHere(const QString& key) {
  auto it = holds().find(key);
  if (it == holds().end() || it->pid != ::getpid() || it->fd < 0) return false;
  if (sameFile(it->fd, QFile::encodeName(key))) return true;
  ::close(it->fd);
  it->fd = -1;  // the count stays, for the releases to come
  return false;
}

QString lockPathFor(const QString& planPath) {
  const QFileInfo fi(planPath);
  const QString canonical = fi.canonicalFilePath();
  return (canonical.isEmpty() ? fi.absoluteFilePath() : canonical) + QStringLiteral(".lock");
}

// The lock file cannot be made: a folder the user may not write to is told
// as such, not as a file that cannot be opened.
[[noreturn]] void raiseLockOpen(int err, const QString& lockPath) {
  if (err == EACCES || err == EPERM || err == EROFS)
    raiseText(kCannotOpen, QStringLiteral("Kansioon '%1' ei voi kirjoittaa: kansio on "
                                          "kirjoitussuojattu")
                               .arg(QDir::toNativeSeparators(QFileInfo(lockPath).absolutePath())));
  raise(kCannotOpen, lockPath);
}

bool sameFile(int fd, const QByteArray& path) {
  struct stat a, b;
  return ::fstat(fd, &a) == 0 && ::lstat(path.constData(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// What is told when something other than a file stands at a lock's name, by
// lock file: a lock taken at its own file has its own words, a plan's these.
QHash<QString, QString>& notAFileWords() {
  static QHash<QString, QString> w;
  return w;
}

// The lock is a file of this program's own: anything else at its name was
// put there by another program, and is named rather than opened or waited on.
[[noreturn]] void raiseNotALockFile(const QString& lockPath, mode_t mode) {
  raiseText(
      kNotAFile,
      notAFileWords()
          .value(lockPath, QStringLiteral("Suunnitelman lukitustiedoston paikalla '%1' on %2 eikä "
                                          "tiedosto. Siirrä se pois, niin suunnitelman voi avata."))
          .arg(QDir::toNativeSeparators(lockPath), QString::fromUtf8(files::kindText(mode))));
}

// Opens the lock file as it stands, never through a link and never waiting
// (a pipe's open waits for a writer); anything but a regular file is named.
// -1 with errno when there is none to open (ELOOP: a link stands there).
int openLockFile(const QByteArray& native, const QString& lockPath, int flags) {
  struct stat st {};
  if (::lstat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    raiseNotALockFile(lockPath, st.st_mode);
  step(testing::LockStep::Looked);
  const int fd = ::open(native.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int err = errno;
    // Put there between the look and the open.
    if (err == EISDIR) raiseNotALockFile(lockPath, S_IFDIR);
    errno = err;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    raiseNotALockFile(lockPath, st.st_mode);
  }
  return fd;
}

// Puts `from` at `to` unless something has that name: true when it went.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without it: a second name made only where none is, the
  // first then removed.
  return ::link(from.constData(), to.constData()) == 0 && ::unlink(from.constData()) == 0;
}

// A link at the lock's name is removed, so that the lock takes its place:
// written through, it would make a file wherever it points. What stands at
// the name is first taken aside (to a temporary file's name) and looked at
// there: another copy may have put its lock there since the open met the
// link, and a lock is put back, never removed. Put back only where nothing
// took the name meanwhile: a third copy's lock there is never replaced, and
// the copy whose lock was taken aside finds its name taken and gives it up.
void removeLink(const QByteArray& native, const QString& lockPath) {
  files::TempFile aside(lockPath, files::TempFile::Links::Name);
  if (aside.error()) raiseLockOpen(aside.error(), lockPath);
  const QByteArray asideNative = QFile::encodeName(aside.path());
  if (::rename(native.constData(), asideNative.constData()) != 0) {
    if (errno == ENOENT) return;  // gone already
    raiseLockOpen(errno, lockPath);
  }
  step(testing::LockStep::TakenAside);
  struct stat st {};
  if (::lstat(asideNative.constData(), &st) == 0 && S_ISLNK(st.st_mode))
    return;  // removed with the temporary file
  if (renameNoReplace(asideNative, native)) aside.released();
}

}  // namespace

void PlanLock::acquire(const QString& planPath) {
  take(lockPathFor(planPath), QFileInfo(planPath).fileName());
}

void PlanLock::acquireAt(const QString& lockPath, const QString& notAFile) {
  const QString key = QFileInfo(lockPath).absoluteFilePath();
  notAFileWords().insert(key, notAFile);
  take(key, QFileInfo(key).fileName());
}

// `name` is told when another process holds the lock.
void PlanLock::take(const QString& key, const QString& name) {
  if (path_ == key) return;
  release();
  auto it = holds().find(key);
  if (heldHere(key)) {
    ++it->count;
    path_ = key;
    return;
  }
  const QByteArray native = QFile::encodeName(key);
  // Another process's check holds the lock for a moment; a holder holds it for good.
  for (int attempt = 0; attempt < 40; ++attempt) {
    const int fd = openLockFile(native, key, O_RDWR | O_CREAT);
    if (fd < 0 && errno == ELOOP) {
      step(testing::LockStep::LinkFound);
      removeLink(native, key);
      continue;
    }
    if (fd < 0) raiseLockOpen(errno, key);
    step(testing::LockStep::Opened);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // A holder knows its own lock: the file locked may have been removed
      // meanwhile (by a holder releasing it, or replaced by another copy's).
      if (sameFile(fd, native)) {
        // A hold given up (its name taken) and taken again keeps its count.
        auto given = holds().find(key);
        const int count = given != holds().end() && given->pid == ::getpid() ? given->count : 0;
        holds().insert(key, Hold{fd, count + 1, ::getpid()});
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
  raise(kPlanLocked, name);
}

void PlanLock::release() {
  if (path_.isEmpty()) return;
  auto it = holds().find(path_);
  if (it != holds().end() && it->pid == ::getpid() && --it->count == 0) {
    // Removed while still locked, so no one can lock a file that is going
    // away; only while the name is still the file held, never another
    // copy's lock put there since.
    const QByteArray native = QFile::encodeName(path_);
    if (it->fd >= 0 && sameFile(it->fd, native)) ::unlink(native.constData());
    if (it->fd >= 0) ::close(it->fd);
    holds().erase(it);
  }
  path_.clear();
}

void checkPlanLock(const QString& planPath) {
  const QString key = lockPathFor(planPath);
  if (heldHere(key)) return;  // our own hold never stands in our way
  const int fd = openLockFile(QFile::encodeName(key), key, O_RDONLY);
  if (fd < 0) {
    // A link is no lock anyone holds: the open replaces it with one.
    if (errno == ENOENT || errno == ELOOP) return;
    raise(kCannotOpen, key);
  }
  // A shared lock: two checks never see each other, a holder's lock is seen.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
  const int err = errno;
  ::close(fd);
  if (held && err == EWOULDBLOCK) raise(kPlanLocked, QFileInfo(planPath).fileName());
  if (held) raise(kCannotOpen, key);
}

bool PlanLock::held() const {
  return !path_.isEmpty() && heldHere(path_);
}

bool planLockHeld(const QString& planPath) {
  return heldHere(lockPathFor(planPath));
}

namespace testing {
void setLockStepHook(std::function<void(LockStep)> hook) {
  gStepHook = std::move(hook);
}
}  // namespace testing

bool planLockedElsewhere(const QString& planPath) {
  try {
    checkPlanLock(planPath);
  } catch (const Error& e) {
    return e.number() == kPlanLocked;
  }
  step(testing::LockStep::Checked);
  return false;
}

bool holdPlanLock(PlanLock& lock, const QString& planPath) {
  try {
    lock.acquire(planPath);
  } catch (const Error& e) {
    return e.number() != kPlanLocked;
  }
  step(testing::LockStep::Checked);
  return true;
}

}  // namespace ralvo::db
