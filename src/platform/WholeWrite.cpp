// SPDX-License-Identifier: MIT
// Whole new contents written through a temporary file renamed over the target.
#include "platform/WholeWrite.h"

#include <QFileInfo>
#include <cerrno>

#include "platform/DiskSteps.h"

namespace ralvo::files {

int writeWhole(const QString& target, const QByteArray& bytes, Links links) {
  steps::beginWrite();
  if (const int rc = replaceable(target, links)) return rc;
  TempFile t(target, links);
  if (t.error()) return t.error();
  if (const int rc = t.write(bytes.constData(), bytes.size())) return rc;
  if (const int rc = t.setMode(TempFile::modeFor(target, links))) return rc;
  if (const int rc = t.sync()) return rc;
  return t.renameOverTarget();
}

int writeWholePair(const QString& first, const std::function<QByteArray()>& firstBytes,
                   const QString& second, const QByteArray& secondBytes, Links links) {
  steps::beginWrite();
  if (const int rc = replaceable(first, Links::Name)) return rc;
  if (const int rc = replaceable(second, links)) return rc;
  // The derived first is the name's own: what a link there points to is
  // not written.
  TempFile a(first, Links::Name), b(second, links);
  if (a.error()) return a.error();
  const auto put = [](TempFile& t, const QString& target, Links links, const QByteArray& bytes) {
    if (t.error()) return t.error();
    if (const int rc = t.write(bytes.constData(), bytes.size())) return rc;
    if (const int rc = t.setMode(TempFile::modeFor(target, links))) return rc;
    return t.sync();
  };
  if (const int rc = put(b, second, links, secondBytes)) return rc;
  if (const int rc = put(a, first, Links::Name, firstBytes())) return rc;
  // The targets' folders (a link at the second stays a link), each synced once.
  if (const int rc = a.renameOverTarget(false)) return rc;
  if (const int rc = b.renameOverTarget(false)) return rc;
  steps::syncFolderOf(b.target());
  if (QFileInfo(b.target()).absolutePath() != QFileInfo(a.target()).absolutePath()) {
    const int unsynced = unsyncedError();
    steps::syncFolderOf(a.target());
    if (unsynced) steps::setUnsynced(unsynced);
  }
  return 0;
}

int renameOver(const QString& from, const QString& to, bool sync, Links links) {
  steps::beginWrite();
  const QString real = landingOf(to, links).path;
  if (real.isEmpty()) return ELOOP;
  return steps::renameTo(from, real, sync);
}

}  // namespace ralvo::files
