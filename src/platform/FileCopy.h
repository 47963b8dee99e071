// SPDX-License-Identifier: MIT
#pragma once
// A byte copy of a file as the whole new content of a name, or under a name
// that must be free: written as WholeWrite.h writes, read as GuardedRead.h
// reads (only a file is copied: a pipe or a device at the source is not
// waited on).

#include <QString>

#include "platform/TempFile.h"

namespace ralvo::files {

// A byte copy of the source as the whole new content of the target; the
// copy is readable and writable by its owner whatever the source's mode.
// A target its owner may not write is not replaced (EACCES). Without `sync`
// nothing waits for the disk (a test's throwaway folder).
int copyWhole(const QString& source, const QString& target, bool sync = true,
              Links links = Links::Follow);
// The same copy to a name that must be free: EEXIST when something has that
// name by the time the copy is whole, and that stays as it was. A source
// longer than `limit` (when one is given) is not copied: EFBIG.
int copyToFreeName(const QString& source, const QString& target, bool sync = true,
                   qint64 limit = -1);

}  // namespace ralvo::files
