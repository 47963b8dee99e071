// SPDX-License-Identifier: MIT
#pragma once
// Internal: whether a database file was changed by another program since this
// process last looked at it — the evidence each look leaves, and the one
// function that gives the verdict from it.

#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace ralvo::db {

// What the file held at a look. The change time is in it because a program
// can put the modification time back after a change, never the change time.
// But a time moves with the bytes as they were too: a mode set, an
// attribute, a link made or removed, a touch, a copy of the same bytes
// written over the file. Where a time moved, the bytes tell: first the
// database header (every commit changes its change counter), then the digest
// of every byte, as two copies that went apart after the same number of
// commits keep one header.
struct FileStamp {
  using Header = std::array<char, 100>;
  off_t size = 0;
  struct timespec mtime = {};
  struct timespec ctime = {};
  std::optional<Header> header;         // none when unreadable
  std::optional<std::uint64_t> digest;  // none when unreadable
  static FileStamp of(const struct stat& st) {
    return {st.st_size, st.st_mtim, st.st_ctim, {}, {}};
  }
  // The size and both times alike.
  bool sameSizeAndTimes(const struct stat& st) const {
    return size == st.st_size && mtime.tv_sec == st.st_mtim.tv_sec &&
           mtime.tv_nsec == st.st_mtim.tv_nsec && ctime.tv_sec == st.st_ctim.tv_sec &&
           ctime.tv_nsec == st.st_ctim.tv_nsec;
  }
  // The times of a look that found the same bytes.
  void movedTo(const struct stat& st) {
    size = st.st_size;
    mtime = st.st_mtim;
    ctime = st.st_ctim;
  }
};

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

// Reads that many bytes of the file as it is now from the offset; false
// when they cannot all be read.
using ReadAt = std::function<bool(char* into, std::size_t bytes, off_t offset)>;

// What is seen of the file now. The header and the digest are read only when
// the verdict needs them, and left here for the caller's next evidence.
struct Look {
  std::int64_t dataVersion = -1;    // the connection's now; -1 not asked
  bool kernel = false;              // the kernel's counts may be asked
  const struct stat* st = nullptr;  // the file's stat now; null: the disk not looked at
  ReadAt read;                      // the file's bytes now, beside st
  // Another file put in its place (a copy renamed over it): its times and
  // the kernel's counts tell nothing of its bytes.
  bool anotherFile = false;
  std::optional<FileStamp::Header> header;
  std::optional<std::uint64_t> digest;
};

// Same: the file holds the bytes the evidence saw. Changed: another program
// changed them. Unknown: what this look sees cannot tell.
enum class Verdict { Same, Changed, Unknown };

// The one verdict, from the cheapest evidence on: SQLite's count of others'
// commits, the kernel's count of changes, the size and times, the header,
// the digest. Only other bytes are another program's change; a time or a
// write heard alone is none.
Verdict judge(const ChangeEvidence& then, Look& now);

// The file's stamp at a look with its stat (taken after the kernel's count
// `before`): its header and digest read, or neither when the kernel heard a
// write meanwhile, as they may hold another program's bytes.
FileStamp stampOf(const struct stat& st, const ReadAt& read, const KernelCount& before);

}  // namespace ralvo::db
