// SPDX-License-Identifier: MIT
#pragma once
// Removing what killed writers left: the temporary files (TempFile.h) made
// before this program started and locked by no one, with the journal SQLite
// may have left beside one.

#include <QString>

namespace ralvo::files {

// Removes the stale temporary files of the folder (not its subfolders):
// last written before `madeBeforeNs` (nanoseconds since the epoch; by
// default this program's start) and not locked by a writer. The number removed.
int sweepTempFiles(const QString& folder, qint64 madeBeforeNs = -1);
// This program's start, nanoseconds since the epoch.
qint64 programStartNs();

}  // namespace ralvo::files
