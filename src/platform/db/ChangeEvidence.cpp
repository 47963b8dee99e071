// SPDX-License-Identifier: MIT
// The verdict on another program's change to a database file, and the reads of
// the header and the digest it rests on.
#include "platform/db/ChangeEvidence.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "platform/db/KernelNotices.h"

namespace ralvo::db {

namespace {

std::optional<FileStamp::Header> headerOf(const ReadAt& read) {
  FileStamp::Header h;
  if (!read || !read(h.data(), h.size(), 0)) return std::nullopt;
  return h;
}

// A fast hash of every byte, kept only in this process's memory: it tells
// the program's own bytes from another's, which no one shapes to match it.
std::optional<std::uint64_t> digestOf(const ReadAt& read, off_t size) {
  if (!read || size < 0) return std::nullopt;
  constexpr std::size_t kChunk = std::size_t(256) << 10;
  thread_local std::vector<char> buffer;
  buffer.resize(std::min(kChunk, std::size_t(size)));
  std::size_t hash = 0x9e3779b97f4a7c15u;
  for (off_t at = 0; at < size;) {
    const std::size_t n = std::min(kChunk, std::size_t(size - at));
    if (!read(buffer.data(), n, at)) return std::nullopt;
    // A seed of 0 would switch the hash's kind halfway.
    hash = qHashBits(buffer.data(), n, hash | 1);
    at += off_t(n);
  }
  return std::uint64_t(hash);
}

}  // namespace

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
  if (!now.st) return Verdict::Unknown;
  const FileStamp& was = then.file;
  if (now.st->st_size != was.size) return Verdict::Changed;
  // A write heard leaves the times as they were when it fell in the same
  // tick of the file system's clock as the look.
  const bool written = counted && KernelNotices::writesOf(watch) != then.kernel.writes;
  if (!written && !now.anotherFile && was.sameSizeAndTimes(*now.st)) return Verdict::Same;
  if (!now.header) now.header = headerOf(now.read);
  if (!was.header || !now.header || *was.header != *now.header) return Verdict::Changed;
  if (!now.digest) now.digest = digestOf(now.read, now.st->st_size);
  if (!was.digest || !now.digest || *was.digest != *now.digest) return Verdict::Changed;
  return Verdict::Same;
}

FileStamp stampOf(const struct stat& st, const ReadAt& read, const KernelCount& before) {
  FileStamp stamp = FileStamp::of(st);
  stamp.header = headerOf(read);
  if (stamp.header) stamp.digest = digestOf(read, st.st_size);
  if (KernelNotices::writesOf(before.watch) != before.writes) {
    stamp.header.reset();
    stamp.digest.reset();
  }
  return stamp;
}

}  // namespace ralvo::db
