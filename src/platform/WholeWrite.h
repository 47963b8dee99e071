// SPDX-License-Identifier: MIT
#pragma once
// Writing a file's whole new content so that a crash or a full disk never
// leaves it half written: the content goes to a temporary file where the
// write lands (TempFile.h), is synced, and is renamed over the target only
// when whole.
//
// The writers do not replace an existing target that its owner may not
// write (read-only, mode without the owner's write bit): EACCES, with the
// target as it was, as an open of it for writing would answer. Root writes
// as it writes any file. Errors are errno values (0 is success), the folder
// sync after a rename as DiskSteps.h tells.

#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/TempFile.h"

namespace ralvo::files {

// The bytes as the whole new content of the target.
int writeWhole(const QString& target, const QByteArray& bytes, Links links = Links::Follow);
// Two files as one write: both written and synced, renamed in this order, and
// each folder synced once after both renames. For a pair whose first file is
// derived from the second and rebuilt when stale, so that either rename
// surviving a power cut alone still leaves a sound pair. The first is
// written at its own name (Links::Name), the second as `links` says. The second is
// written and synced first, and only then are the first's bytes asked for:
// they may be made meanwhile, while the second goes to the disk. When asking
// for them throws, nothing is renamed and the exception reaches the caller.
// A failure before the second's rename leaves the old second (a failure at
// the second's own rename, the first already renamed: a stale first, which
// its reader rebuilds).
int writeWholePair(const QString& first, const std::function<QByteArray()>& firstBytes,
                   const QString& second, const QByteArray& secondBytes,
                   Links links = Links::Follow);
// Renames a finished file over the target (the same folder) and syncs the
// folder. For pairs: a crash between two renames leaves the first renamed.
// A link at the target stays a link: the file it ends at is replaced (with
// Links::Name the link itself is).
int renameOver(const QString& from, const QString& to, bool sync = true,
               Links links = Links::Follow);

}  // namespace ralvo::files
