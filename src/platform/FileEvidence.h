// SPDX-License-Identifier: MIT
#pragma once
// Whether another program changed a file since this one looked at it: what a
// look leaves as evidence (the stat, the first bytes, a digest of every
// byte) and the one verdict on it. A plan, a database, a map's table and a
// registered plan are all judged here.

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ralvo::files {

// Reads that many bytes of the file as it is now from the offset; false
// when they cannot all be read.
using ReadAt = std::function<bool(char* into, std::size_t bytes, off_t offset)>;
// The reads through the open file at `fd`.
ReadAt readAtFd(int fd);
// Up to `size` bytes of the open file from `offset`, fewer only at its end;
// -1 when a read fails.
qint64 readUpTo(int fd, char* out, qint64 size, qint64 offset);

// Every byte of a file: its size and the SHA-256 of each piece of a
// megabyte, so that a write of a few bytes in place hashes again only the
// pieces it touched. Its name (the SHA-256 of those) names the file in
// another one: a map's .ndx names its .dbf so.
struct Digest {
  // The pieces are this long (the last one shorter).
  static constexpr qint64 kPiece = 1 << 20;

  qint64 size = 0;
  QByteArray pieces;  // 32 bytes a piece
  // The pieces' length. A database's are its pages' (a commit writes a few
  // pages of a file of megabytes).
  qint64 piece = kPiece;
  QByteArray name() const;
  bool operator==(const Digest&) const = default;

  static Digest of(const char* bytes, qint64 size);
  // One piece's hash, for a reader that hashes the pieces as it reads them
  // (in file order, appended to `pieces`).
  static QByteArray ofPiece(const char* bytes, qint64 size);
  // The first `size` bytes through `read`, in pieces of `piece` bytes; none
  // when a read fails.
  static std::optional<Digest> read(const ReadAt& read, qint64 size, qint64 piece = kPiece);
  // The whole file open at `fd` to its end, read at offsets of its own (so
  // another thread may read the same open file); none when a read fails.
  static std::optional<Digest> ofFile(int fd);
  // The pieces holding the bytes written (each range from .. to, not
  // included) of the file at `fd` hashed again; false when the file is no
  // longer of the digest's size or cannot be read.
  bool rehash(int fd, const std::vector<std::pair<qint64, qint64>>& written);
  // The same through `read` for a file now of `size` bytes, whose writes
  // made it longer or shorter (a cut noted as a write from the cut to the
  // end). False when a read fails, and the digest is then to be taken whole.
  bool rehash(const ReadAt& read, qint64 size,
              const std::vector<std::pair<qint64, qint64>>& written);
};

// What the file held at a look. The change time is in it because a program
// can put the modification time back after a change, never the change time.
// But a time moves with the bytes as they were too: a mode set, an
// attribute, a link made or removed, a touch, a copy of the same bytes
// written over the file. Where a time moved, the bytes tell: first the
// header (every commit of a database changes its change counter), then the
// digest of every byte, as two copies that went apart after the same
// number of commits keep one header.
struct FileStamp {
  using Header = std::array<char, 100>;  // a shorter file's padded with zeros
  off_t size = 0;
  struct timespec mtime = {};
  struct timespec ctime = {};
  dev_t dev = 0;
  ino_t ino = 0;
  std::optional<Header> header;  // none when unreadable
  std::optional<Digest> digest;  // none when unreadable
  static FileStamp of(const struct stat& st) {
    return {st.st_size, st.st_mtim, st.st_ctim, st.st_dev, st.st_ino, {}, {}};
  }
  // The size and both times alike.
  bool sameSizeAndTimes(const FileStamp& o) const {
    const auto same = [](const timespec& a, const timespec& b) {
      return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return size == o.size && same(mtime, o.mtime) && same(ctime, o.ctime);
  }
  bool sameSizeAndTimes(const struct stat& st) const { return sameSizeAndTimes(of(st)); }
  // The very file of the look untouched: its inode, size and times alike. A
  // stricter question than the verdict's, for a cache of what was read.
  bool untouched(const FileStamp& now) const {
    return dev == now.dev && ino == now.ino && sameSizeAndTimes(now);
  }
  // The first bytes as a header holds them.
  static Header headerOf(const char* bytes, qint64 size);
  // The stat of a look that found the same bytes.
  void movedTo(const struct stat& st) {
    size = st.st_size;
    mtime = st.st_mtim;
    ctime = st.st_ctim;
    dev = st.st_dev;
    ino = st.st_ino;
  }
};

// What is seen of the file now. The header and the digest are read only
// when the verdict needs them, and left here for the caller's next evidence.
struct FileLook {
  const struct stat* st = nullptr;  // the file's stat now; null: not looked at
  ReadAt read;                      // the file's bytes now, beside st
  // Another file put in its place (a copy renamed over it): its times tell
  // nothing of its bytes. A file of another inode than the evidence's is
  // taken as one too.
  bool anotherFile = false;
  // A write was heard (in the same tick of the file system's clock the
  // times stay as they were): the times tell nothing either.
  bool written = false;
  std::optional<FileStamp::Header> header;
  std::optional<Digest> digest;
};

// Same: the file holds the bytes the evidence saw. Changed: another program
// changed them. Unknown: what this look sees cannot tell.
enum class Verdict { Same, Changed, Unknown };

// The one verdict on the bytes, from the cheapest evidence on: the size, the
// times, the header, the digest. Only other bytes are another program's
// change; a time moved alone is none. Unknown without a stat.
Verdict judge(const FileStamp& then, FileLook& now);

// The file's stamp at a look with its stat, its header and digest read (in
// pieces of `piece` bytes).
FileStamp stampOf(const struct stat& st, const ReadAt& read, qint64 piece = Digest::kPiece);
// The stamp of the file after the evidence's own writes to the ranges
// `written` and no other since `was`: the header read again and only the
// pieces of the digest that those writes (or a new size) touched hashed
// again. As stampOf when `was` holds no digest or a read fails.
FileStamp stampAfterWrites(const FileStamp& was, const struct stat& st, const ReadAt& read,
                           const std::vector<std::pair<qint64, qint64>>& written);

// The stat of what stands at the name as a stamp, no byte read; none when
// nothing can be looked at there.
std::optional<FileStamp> stampAt(const QString& path);
// Nothing at the name then and now, or the very file of the look untouched.
bool untouched(const std::optional<FileStamp>& then, const std::optional<FileStamp>& now);

// For a file at a name: its stamp now, header and digest read; none when no
// regular file stands there (a pipe or a device is never waited on) or it
// cannot be read whole.
std::optional<FileStamp> stampOfFile(const QString& path);
// Whether the file now at the name holds the bytes of `then`. Unknown when
// nothing can be looked at there; anything else than a regular file, or one
// that cannot be read, is Changed. On Same the evidence takes the
// file's stat, so that the next ask of an untouched file is a stat alone.
Verdict changedSince(FileStamp& then, const QString& path);

}  // namespace ralvo::files
