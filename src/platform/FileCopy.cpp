// SPDX-License-Identifier: MIT
// A file's bytes copied as the whole new content of a name, or to a free one.
#include "platform/FileCopy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/DiskSteps.h"
#include "platform/GuardedRead.h"

namespace ralvo::files {
namespace {

int copy(const QString& source, const QString& target, bool sync, bool freeNameOnly, Links links,
         qint64 limit = -1) {
  steps::beginWrite();
  // Only a file is copied: a pipe or a device at the source is not waited on.
  FileKind kind{};
  errno = 0;
  const int in = openRegular(source, kind);
  if (in < 0) return errno ? errno : EISDIR;
  struct stat st {};
  int rc = ::fstat(in, &st) == 0 ? 0 : errno;
  if (rc == 0 && limit >= 0 && qint64(st.st_size) > limit) rc = EFBIG;
  if (rc == 0 && !freeNameOnly) rc = replaceable(target, links);
  if (rc == 0) {
    TempFile t(target, freeNameOnly ? Links::Name : links);
    rc = t.error();
    if (rc == 0) rc = t.copyFrom(in);
    // The owner may always write the copy: an installed file may be read-only.
    if (rc == 0) rc = t.setMode((st.st_mode & 0777) | S_IRUSR | S_IWUSR);
    if (rc == 0 && sync) rc = t.sync();
    if (rc == 0) rc = freeNameOnly ? t.renameToFreeTarget(sync) : t.renameOverTarget(sync);
  }
  ::close(in);
  return rc;
}

}  // namespace

int copyWhole(const QString& source, const QString& target, bool sync, Links links) {
  return copy(source, target, sync, false, links);
}

int copyToFreeName(const QString& source, const QString& target, bool sync, qint64 limit) {
  return copy(source, target, sync, true, Links::Name, limit);
}

}  // namespace ralvo::files
