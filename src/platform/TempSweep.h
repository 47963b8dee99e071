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
// The same in the folder of a file the program writes and, when that name
// is a link, in the folder where the link ends: a write through it makes
// its temporary file there. Only names with the program's own mark are
// taken (TempFile.h), so a folder the program never wrote into loses nothing.
int sweepTempFilesBeside(const QString& file, qint64 madeBeforeNs = -1);
// The same in the folder and every folder under it (never through a link):
// the program folder, whose map root and farms the program writes too.
int sweepTempFilesUnder(const QString& folder, qint64 madeBeforeNs = -1);
// This program's start, nanoseconds since the epoch.
qint64 programStartNs();

}  // namespace ralvo::files
