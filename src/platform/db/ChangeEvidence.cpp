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

FileStamp stampOf(const struct stat& st, const ReadAt& read, const KernelCount& before) {
  FileStamp stamp = files::stampOf(st, read);
  if (KernelNotices::writesOf(before.watch) != before.writes) {
    stamp.header.reset();
    stamp.digest.reset();
  }
  return stamp;
}

}  // namespace ralvo::db
