// SPDX-License-Identifier: MIT
#pragma once
// Internal: whether a database file was changed by another program since
// this process last looked at it — the evidence a connection's look leaves
// beside the file's own (SQLite's count of others' commits, the kernel's
// count of changes), before the file's verdict (platform/FileEvidence).

#include <sys/stat.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/FileEvidence.h"

namespace ralvo::db {

using files::FileStamp;
using files::ReadAt;
using files::Verdict;

// The kernel's watch of the file (-1: none) and, at the look, its count of
// changes and of those among them that may have changed the bytes.
struct KernelCount {
  int watch = -1;
  unsigned changes = 0;
  unsigned writes = 0;
  static KernelCount of(int watch);
};

struct ChangeEvidence {
  FileStamp file;
  KernelCount kernel;
  // The connection's PRAGMA data_version: it moves with another connection's
  // commit, never with its own. -1 before the first.
  std::int64_t dataVersion = -1;
};

// What is seen of the file now, the connection's counts beside the file's.
struct Look : files::FileLook {
  std::int64_t dataVersion = -1;  // the connection's now; -1 not asked
  bool kernel = false;            // the kernel's counts may be asked
};

// The verdict from the cheapest evidence on: SQLite's count of others'
// commits, the kernel's count of changes, then the file's own verdict. Only
// other bytes are another program's change; a time or a write heard alone
// is none.
Verdict judge(const ChangeEvidence& then, Look& now);

// A database's digest is kept in pieces of four pages (of SQLite's own
// size): a commit writes a few pages of a file of megabytes, and only their
// pieces are hashed again after it. Shorter pieces cost a whole file's
// digest more than they save there.
inline constexpr qint64 kDatabasePiece = 16384;

// The file's stamp at a look with its stat (taken after the kernel's count
// `before`): its header and digest read, or neither when the kernel heard a
// write meanwhile, as they may hold another program's bytes.
FileStamp stampOf(const struct stat& st, const ReadAt& read, const KernelCount& before);
// The same after the connection's own writes to the ranges `written` and
// no other since the stamp `was`: only the pieces they touched are read and
// hashed again.
FileStamp stampAfterOwnWrites(const FileStamp& was, const struct stat& st, const ReadAt& read,
                              const KernelCount& before,
                              const std::vector<std::pair<qint64, qint64>>& written);

}  // namespace ralvo::db
