// SPDX-License-Identifier: MIT
// Each disk step of a writer, shown to the tests' hook first.
#include "platform/DiskSteps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace ralvo::files {
namespace {

std::function<int(testing::Step)>& stepHook() {
  static std::function<int(testing::Step)> hook;
  return hook;
}

testing::FreeRename& freeRename() {
  static testing::FreeRename how = testing::FreeRename::NoReplace;
  return how;
}

thread_local int tUnsynced = 0;

int folderSync(const QString& file) {
  if (const int injected = steps::step(testing::Step::FolderSync)) return injected;
  const int dfd = ::open(steps::native(QFileInfo(file).absolutePath()).constData(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return errno;
  const int rc = ::fsync(dfd) == 0 ? 0 : errno;
  ::close(dfd);
  // A folder some file systems cannot sync is no failure of the rename.
  return rc == EINVAL ? 0 : rc;
}

}  // namespace

namespace steps {

int step(testing::Step s) {
  return stepHook() ? stepHook()(s) : 0;
}

void beginWrite() {
  tUnsynced = 0;
}

void setUnsynced(int error) {
  tUnsynced = error;
}

QByteArray native(const QString& path) {
  return QFile::encodeName(path);
}

void syncFolderOf(const QString& file) {
  if (const int rc = folderSync(file)) {
    tUnsynced = rc;
    qWarning(
        "%s is in place, but its folder could not be synced (%s): a power cut may bring "
        "the old file back",
        qPrintable(file), std::strerror(rc));
  }
}

int renameTo(const QString& from, const QString& to, bool sync) {
  tUnsynced = 0;
  if (const int injected = step(testing::Step::Rename)) return injected;
  if (::rename(native(from).constData(), native(to).constData()) != 0) return errno;
  step(testing::Step::Renamed);
  if (sync) syncFolderOf(to);
  return 0;
}

}  // namespace steps

int renameToFreeName(const QString& from, const QString& to, bool sync) {
  using steps::step;
  tUnsynced = 0;
  if (const int injected = step(testing::Step::Rename)) return injected;
  const QByteArray f = steps::native(from), t = steps::native(to);
  using testing::FreeRename;
  const FreeRename how = freeRename();
  if (how != FreeRename::NoReplace ||
      ::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) != 0) {
    // A file system without the no-replace rename: a hard link is refused a
    // taken name just the same.
    if (how == FreeRename::NoReplace && errno != EINVAL && errno != ENOSYS) return errno;
    if (how != FreeRename::CheckThenRename && ::link(f.constData(), t.constData()) == 0) {
      ::unlink(f.constData());
    } else {
      if (how != FreeRename::CheckThenRename && errno != EPERM && errno != ENOTSUP) return errno;
      // Nor hard links (a FAT stick): a check just before the rename is all there is.
      struct stat st {};
      if (::lstat(t.constData(), &st) == 0) return EEXIST;
      if (::rename(f.constData(), t.constData()) != 0) return errno;
    }
  }
  step(testing::Step::Renamed);
  if (sync) steps::syncFolderOf(to);
  return 0;
}

int unsyncedError() {
  return tUnsynced;
}

namespace testing {
void setStepHook(std::function<int(Step)> hook) {
  stepHook() = std::move(hook);
}

void setFreeRename(FreeRename how) {
  freeRename() = how;
}
}  // namespace testing

}  // namespace ralvo::files
