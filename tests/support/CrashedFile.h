// SPDX-License-Identifier: MIT
#pragma once
// What a process killed while writing a database leaves: the file and,
// beside it, the journal or write-ahead log that the next open would apply.

#include <QString>

namespace ralvo::test {

enum class Leftover { HotJournal, WriteAheadLog, JournalOfARemovedFile };

// Builds `target` and its leftover from a scratch database at `work`: the
// scratch file is written in a transaction that spills pages to the file,
// and copied with its journal (or log) while the writer is still inside.
// With JournalOfARemovedFile only the journal is left at the target's name.
void leaveCrashedFile(const QString& work, const QString& target, Leftover kind);

}  // namespace ralvo::test
