// SPDX-License-Identifier: MIT
// The verdict on another program's change to a database file: the
// connection's and the kernel's counts first, then the file's verdict.
#include "platform/db/ChangeEvidence.h"

#include "platform/db/KernelNotices.h"

namespace ralvo::db {

KernelCount KernelCount::of(int watch) {
  return {watch, KernelNotices::changesOf(watch), KernelNotices::writesOf(watch)};
}

Verdict judge(const ChangeEvidence& then, Look& now) {
  if (now.dataVersion >= 0 && then.dataVersion >= 0 && now.dataVersion != then.dataVersion)
    return Verdict::Changed;
  const int watch = then.kernel.watch;
  const bool counted = now.kernel && !now.anotherFile && watch >= 0 && KernelNotices::counting();
  // Nothing at all has happened to the file since the look.
  if (counted && KernelNotices::changesOf(watch) == then.kernel.changes) return Verdict::Same;
  now.written = now.written || (counted && KernelNotices::writesOf(watch) != then.kernel.writes);
  return files::judge(then.file, now);
}

namespace {

// A write heard after the count: what was read may hold another program's
// bytes.
FileStamp unlessWrittenSince(FileStamp stamp, const KernelCount& before) {
  if (KernelNotices::writesOf(before.watch) != before.writes) {
    stamp.header.reset();
    stamp.digest.reset();
  }
  return stamp;
}

}  // namespace

FileStamp stampOf(const struct stat& st, const ReadAt& read, const KernelCount& before) {
  return unlessWrittenSince(files::stampOf(st, read, kDatabasePiece), before);
}

FileStamp stampAfterOwnWrites(const FileStamp& was, const struct stat& st, const ReadAt& read,
                              const KernelCount& before,
                              const std::vector<std::pair<qint64, qint64>>& written) {
  if (!was.digest) return stampOf(st, read, before);
  return unlessWrittenSince(files::stampAfterWrites(was, st, read, written), before);
}

}  // namespace ralvo::db
