// SPDX-License-Identifier: MIT
// The sweep of the temporary files killed writers left.
#include "platform/TempSweep.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <chrono>

#include "platform/TempFile.h"

namespace ralvo::files {
namespace {

qint64 nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Set before main runs: every file this process makes is newer.
const qint64 gProgramStart = nowNs();

qint64 mtimeNs(const struct stat& st) {
  return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

int sweepTempFiles(const QString& folder, qint64 madeBeforeNs) {
  if (madeBeforeNs < 0) madeBeforeNs = gProgramStart;
  const QDir dir(folder);
  if (folder.isEmpty() || !dir.exists()) return 0;
  const QStringList names =
      dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
  int removed = 0;
  QStringList journals;
  for (const QString& name : names) {
    if (!isTempName(name)) continue;
    if (!name.endsWith(QLatin1String(kTempSuffix))) {
      journals << name;
      continue;
    }
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat held {
    }, named{};
    // A writer holds its lock as long as it writes; a file newer than this
    // program may be another's that is about to take its lock.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && mtimeNs(held) < madeBeforeNs &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.constData(), &named) == 0 &&
        named.st_ino == held.st_ino && named.st_dev == held.st_dev &&
        ::unlink(path.constData()) == 0)
      ++removed;
    ::close(fd);
  }
  // A journal goes with its file, once that is gone.
  for (const QString& name : journals) {
    const QString base = name.left(name.lastIndexOf(u'-'));
    const QByteArray path = QFile::encodeName(dir.filePath(name));
    struct stat st {};
    if (QFileInfo::exists(dir.filePath(base)) || ::lstat(path.constData(), &st) != 0 ||
        !S_ISREG(st.st_mode) || mtimeNs(st) >= madeBeforeNs)
      continue;
    if (::unlink(path.constData()) == 0) ++removed;
  }
  return removed;
}

int sweepTempFilesBeside(const QString& file, qint64 madeBeforeNs) {
  if (file.isEmpty()) return 0;
  const QString here = QFileInfo(file).absolutePath();
  int removed = sweepTempFiles(here, madeBeforeNs);
  const QString end = landingOf(file, Links::Follow).path;
  if (!end.isEmpty()) {
    const QString there = QFileInfo(end).absolutePath();
    if (QFileInfo(there).canonicalFilePath() != QFileInfo(here).canonicalFilePath())
      removed += sweepTempFiles(there, madeBeforeNs);
  }
  return removed;
}

int sweepTempFilesUnder(const QString& folder, qint64 madeBeforeNs) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return 0;
  int removed = sweepTempFiles(folder, madeBeforeNs);
  // QDirIterator does not descend through a link unless told to.
  QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) removed += sweepTempFiles(it.next(), madeBeforeNs);
  return removed;
}

qint64 programStartNs() {
  return gProgramStart;
}

}  // namespace ralvo::files
