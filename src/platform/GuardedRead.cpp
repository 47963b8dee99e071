// SPDX-License-Identifier: MIT
// The read of a file another program can place: only a file, never waited on, within a bound.
#include "platform/GuardedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>

namespace ralvo::files {

int openRegular(const QString& path, FileKind& kind, qint64* size, bool followLinks) {
  // Opened without waiting (a pipe would wait for a writer), then looked at.
  kind = FileKind::Missing;
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) kind = FileKind::Other;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    kind = FileKind::Other;
    ::close(fd);
    return -1;
  }
  kind = FileKind::File;
  if (size) *size = qint64(st.st_size);
  return fd;
}

QByteArray readRegular(const QString& path, qint64 limit, FileKind& kind) {
  qint64 size = 0;
  const int fd = openRegular(path, kind, &size);
  QByteArray bytes;
  if (fd >= 0) {
    bytes.resize(qsizetype(std::min<qint64>(size, limit) + 1));
    qsizetype got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    bytes.truncate(got);
    ::close(fd);
  }
  return bytes;
}

bool openRegularFile(QFile& f, const QString& path, bool followLinks) {
  FileKind kind{};
  const int fd = openRegular(path, kind, nullptr, followLinks);
  if (fd < 0) return false;
  // A reader of a regular file reads on: blocking again.
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return false;
  }
  f.setFileName(path);
  if (!f.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

}  // namespace ralvo::files
