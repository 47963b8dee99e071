// SPDX-License-Identifier: MIT
// Where a write through a name lands, and the locked temporary file made there.
#include "platform/TempFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>

#include "platform/DiskSteps.h"

namespace ralvo::files {
namespace {

using steps::native;

const QRegularExpression& tempPattern() {
  static const QRegularExpression re(
      QStringLiteral("^(\\..+\\.[0-9a-f]{8})\\.([0-9a-f]{8})\\.ralvo-tmp(-journal|-wal|-shm)?$"));
  return re;
}

// The mark only this program gives its temporary files: a check of the rest
// of the name, so that a file of the same form that the user or another
// program named is never taken for one.
QString tempMark(const QString& stem) {
  QCryptographicHash check(QCryptographicHash::Sha256);
  check.addData(QByteArrayView("ralvo temporary file\n"));
  check.addData(stem.toUtf8());
  return QString::fromLatin1(check.result().left(4).toHex());
}

// The name itself, in its folder without links.
QString ownName(const QString& path) {
  const QFileInfo fi(QFileInfo(path).absoluteFilePath());
  const QString canonical = QFileInfo(fi.absolutePath()).canonicalFilePath();
  return QDir(canonical.isEmpty() ? fi.absolutePath() : canonical).filePath(fi.fileName());
}

QString& statusFile() {
  static QString path = QStringLiteral("/proc/self/status");
  return path;
}

// The process's file mode mask, read without setting it: setting it to read
// it gives a file another thread makes meanwhile the wrong mode.
mode_t currentUmask() {
  QFile status(statusFile());
  if (status.open(QIODevice::ReadOnly)) {
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
      if (!line.startsWith("Umask:")) continue;
      bool ok = false;
      const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
      if (ok && mask <= 0777) return mode_t(mask);
      break;
    }
  }
  // Unknown: the strictest mask, so that no new file is more open than meant.
  return 077;
}

// What stands where a write through the target lands.
int statOfLanding(const QString& target, Links links, struct stat& st) {
  const QString at = landingOf(target, links).path;
  return at.isEmpty() ? -1 : ::lstat(native(at).constData(), &st);
}

}  // namespace

bool isTempName(const QString& fileName) {
  const QRegularExpressionMatch m = tempPattern().match(fileName);
  return m.hasMatch() && m.captured(2) == tempMark(m.captured(1));
}

QString tempName(const QString& fileName, quint32 unique) {
  const QString stem = u'.' + fileName + QStringLiteral(".%1").arg(unique, 8, 16, QLatin1Char('0'));
  return stem + u'.' + tempMark(stem) + QLatin1String(kTempSuffix);
}

QString finalTarget(const QString& path) {
  QString current = QFileInfo(path).absoluteFilePath();
  // As many links as the kernel follows before it gives up with ELOOP.
  for (int hops = 0; hops <= 40; ++hops) {
    // The folder without links, so that a relative link is read from where it lies.
    const QFileInfo fi(current);
    const QString canonical = QFileInfo(fi.absolutePath()).canonicalFilePath();
    const QDir folder(canonical.isEmpty() ? fi.absolutePath() : canonical);
    current = folder.filePath(fi.fileName());
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(native(current).constData(), buffer, sizeof buffer);
    if (n < 0 || n == ssize_t(sizeof buffer)) return current;
    current = folder.filePath(QFile::decodeName(QByteArray(buffer, qsizetype(n))));
  }
  return {};
}

Landing landingOf(const QString& target, Links links) {
  if (links == Links::Follow && QFileInfo(target).isSymLink()) {
    const QString end = finalTarget(target);
    // A link is followed to a file, or to a name with none yet: one that ends
    // at a pipe or a device is replaced, never written through.
    struct stat st {};
    if (end.isEmpty() || ::stat(native(end).constData(), &st) != 0 || S_ISREG(st.st_mode) ||
        S_ISDIR(st.st_mode))
      return {end, true};
  }
  return {ownName(target), false};
}

int replaceable(const QString& target, Links links) {
  struct stat st {};
  if (statOfLanding(target, links, st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR))
    return 0;
  return ::access(native(target).constData(), W_OK) == 0 ? 0 : EACCES;
}

unsigned TempFile::modeFor(const QString& target, Links links) {
  struct stat st {};
  if (statOfLanding(target, links, st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return 0666 & ~currentUmask();
}

TempFile::TempFile(const QString& target, Links links) {
  const Landing at = landingOf(target, links);
  target_ = at.path;
  followedLink_ = at.followedLink;
  if (target_.isEmpty()) {
    error_ = ELOOP;
    return;
  }
  const QFileInfo fi(target_);
  const QString dir = fi.absolutePath();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString candidate =
        dir + u'/' + tempName(fi.fileName(), QRandomGenerator::global()->generate());
    const int fd = ::open(native(candidate).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error_ = errno;
      return;
    }
    // Held while the file lives: a sweep leaves a locked file alone.
    ::flock(fd, LOCK_EX);
    fd_ = fd;
    path_ = candidate;
    return;
  }
  error_ = EEXIST;
}

TempFile::~TempFile() {
  remove();
}

int TempFile::write(const char* data, qint64 size) {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  while (size > 0) {
    if (const int injected = steps::step(testing::Step::Write)) return injected;
    const ssize_t n = ::write(fd_, data, size_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= n;
  }
  return 0;
}

int TempFile::copyFrom(int sourceFd) {
  static constexpr qint64 kChunk = 1 << 16;
  QByteArray buffer(kChunk, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::read(sourceFd, buffer.data(), size_t(kChunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    if (const int rc = write(buffer.constData(), n)) return rc;
  }
}

int TempFile::sync() {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  if (const int injected = steps::step(testing::Step::Sync)) return injected;
  return ::fsync(fd_) == 0 ? 0 : errno;
}

int TempFile::setMode(unsigned mode) {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  return ::fchmod(fd_, mode_t(mode)) == 0 ? 0 : errno;
}

int TempFile::renameOverTarget(bool sync) {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  // The links were followed when the file was made: a link put at the
  // target since is replaced, not followed into another folder.
  const int rc = steps::renameTo(path_, target_, sync);
  if (rc == 0) released();
  return rc;
}

int TempFile::renameToFreeTarget(bool sync) {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  if (followedLink_) return EEXIST;
  const int rc = renameToFreeName(path_, target_, sync);
  if (rc == 0) released();
  return rc;
}

void TempFile::released() {
  path_.clear();
  remove();
}

void TempFile::remove() {
  // Removed while still locked, so no sweep can take a file that goes anyway.
  if (!path_.isEmpty()) ::unlink(native(path_).constData());
  path_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

namespace testing {
void setStatusFile(const QString& path) {
  statusFile() = path.isEmpty() ? QStringLiteral("/proc/self/status") : path;
}
}  // namespace testing

}  // namespace ralvo::files
