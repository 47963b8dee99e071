// SPDX-License-Identifier: MIT
// Pieces overwritten in place behind an undo file, and the put-back of what a kill left.
#include "platform/FilePatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/DiskSteps.h"
#include "platform/GuardedRead.h"
#include "platform/WholeWrite.h"

namespace ralvo::files {

using steps::native;

namespace {

// An undo file: its mark, the target's size, the count of pieces, each
// piece's offset, length, old bytes and new bytes, then the digest of all
// that. It is written whole, by rename, but is trusted only on this
// evidence: a kill, a flipped bit or a cut file never writes anything.
constexpr char kUndoMark[8] = {'R', 'A', 'L', 'V', 'U', 'N', 'D', '3'};
// The previous version's undo file, still put back after an upgrade: each
// piece's old bytes and only the digest of its new ones, so a piece is put
// back when it is wholly old or wholly new.
constexpr char kUndoMarkBefore[8] = {'R', 'A', 'L', 'V', 'U', 'N', 'D', '2'};
constexpr qsizetype kDigestLength = 32;
// What the undo file holds beside the pieces' bytes: its mark, the size and
// the count, and each piece's offset and length.
constexpr qint64 kUndoHead = sizeof kUndoMark + sizeof(qint64) + sizeof(quint32);
constexpr qint64 kPieceHead = sizeof(qint64) + sizeof(quint32);

QByteArray digestOf(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

template <typename T>
void putNumber(QByteArray& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

template <typename T>
bool takeNumber(const QByteArray& in, qsizetype& at, T& v) {
  if (in.size() - at < qsizetype(sizeof v)) return false;
  std::memcpy(&v, in.constData() + at, sizeof v);
  at += qsizetype(sizeof v);
  return true;
}

int writeAt(int fd, const char* data, qint64 size, qint64 offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= n;
    offset += n;
  }
  return 0;
}

int readAt(int fd, char* data, qint64 size, qint64 offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, data, size_t(size), off_t(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EINVAL;  // the piece reaches past the end
    data += n;
    size -= n;
    offset += n;
  }
  return 0;
}

// Whether the piece lies within a file of that size, without overflow.
bool within(qint64 offset, qint64 length, qint64 size) {
  return offset >= 0 && length >= 0 && length <= size && offset <= size - length;
}

// A piece's bytes before the patch and after it (of the previous
// version's undo file, only the digest of those after it).
struct Change {
  qint64 offset = 0;
  QByteArray was, is, isDigest;
};

struct Undo {
  qint64 size = 0;
  std::vector<Change> changes;
};

QByteArray undoBytes(const Undo& u) {
  QByteArray out(kUndoMark, sizeof kUndoMark);
  putNumber(out, u.size);
  putNumber(out, quint32(u.changes.size()));
  for (const Change& c : u.changes) {
    putNumber(out, c.offset);
    putNumber(out, quint32(c.was.size()));
    out += c.was;
    out += c.is;
  }
  return out + digestOf(out);
}

// The undo file's contents when they are whole and name pieces within a
// file of their size; nothing otherwise.
std::optional<Undo> parseUndo(const QByteArray& in) {
  const qsizetype body = in.size() - kDigestLength;
  if (body < qsizetype(sizeof kUndoMark) || digestOf(in.left(body)) != in.mid(body))
    return std::nullopt;
  const bool before = std::memcmp(in.constData(), kUndoMarkBefore, sizeof kUndoMark) == 0;
  if (!before && std::memcmp(in.constData(), kUndoMark, sizeof kUndoMark) != 0) return std::nullopt;
  const QByteArray b = in.left(body);
  qsizetype at = sizeof kUndoMark;
  Undo u;
  quint32 count = 0;
  if (!takeNumber(b, at, u.size) || !takeNumber(b, at, count) || u.size < 0) return std::nullopt;
  for (quint32 k = 0; k < count; ++k) {
    qint64 offset = 0;
    quint32 length = 0;
    if (!takeNumber(b, at, offset) || !takeNumber(b, at, length) || !within(offset, length, u.size))
      return std::nullopt;
    const qsizetype after = before ? kDigestLength : qsizetype(length);
    if (b.size() - at - qsizetype(length) < after) return std::nullopt;
    if (before)
      u.changes.push_back({offset, b.mid(at, length), {}, b.mid(at + length, after)});
    else
      u.changes.push_back({offset, b.mid(at, length), b.mid(at + length, after), {}});
    at += qsizetype(length) + after;
  }
  if (at != b.size()) return std::nullopt;
  return u;
}

// The old bytes written back and synced; the undo file removed when whole.
int putBack(int fd, const std::vector<Change>& changes, const QString& undo) {
  for (const Change& c : changes)
    if (const int rc = writeAt(fd, c.was.constData(), c.was.size(), c.offset)) return rc;
  if (::fsync(fd) != 0) return errno;
  if (::unlink(native(undo).constData()) != 0 && errno != ENOENT) return errno;
  steps::syncFolderOf(undo);
  return 0;
}

// An undo file that is no evidence is removed; one that cannot be is left
// unfollowed all the same.
int dropUndo(const QString& undo) {
  if (::unlink(native(undo).constData()) == 0) steps::syncFolderOf(undo);
  return 0;
}

}  // namespace

qint64 undoLength(qint64 count, qint64 length) {
  return kUndoHead + count * (kPieceHead + 2 * length) + kDigestLength;
}

int patchInPlace(const QString& target, const QString& undo, const std::vector<Piece>& pieces,
                 qint64 undoLimit) {
  steps::beginWrite();
  if (pieces.empty()) return 0;
  qint64 undoSize = undoLength(0, 0);
  for (const Piece& p : pieces) undoSize += kPieceHead + 2 * p.bytes.size();
  if (undoSize > undoLimit) return E2BIG;
  // An undo a patch left unfinished is settled first: its pieces' bytes
  // are no old bytes of this one's, and its undo file is not written over.
  if (const int rc = undoUnfinishedPatch(target, undo, undoLimit)) return rc;
  if (const int rc = replaceable(target)) return rc;
  const int fd = ::open(native(target).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  const auto done = [fd](int rc) {
    ::close(fd);
    return rc;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return done(errno);
  if (!S_ISREG(st.st_mode)) return done(EINVAL);
  // In place, every name of the file would change: another name is another map.
  if (st.st_nlink > 1) return done(EMLINK);
  Undo u;
  u.size = qint64(st.st_size);
  u.changes.reserve(pieces.size());
  for (const Piece& p : pieces) {
    if (!within(p.offset, p.bytes.size(), u.size)) return done(EINVAL);
    QByteArray was(p.bytes.size(), Qt::Uninitialized);
    if (const int rc = readAt(fd, was.data(), was.size(), p.offset)) return done(rc);
    u.changes.push_back({p.offset, std::move(was), p.bytes});
  }
  if (const int rc = writeWhole(undo, undoBytes(u), Links::Name)) return done(rc);
  const auto fail = [&](int rc) {
    // Put back now, or else by the next undoUnfinishedPatch.
    putBack(fd, u.changes, undo);
    return done(rc);
  };
  for (const Piece& p : pieces) {
    if (const int injected = steps::step(testing::Step::Write)) return fail(injected);
    if (const int rc = writeAt(fd, p.bytes.constData(), p.bytes.size(), p.offset)) return fail(rc);
  }
  if (const int injected = steps::step(testing::Step::Sync)) return fail(injected);
  if (::fsync(fd) != 0) return fail(errno);
  if (::unlink(native(undo).constData()) != 0) return fail(errno);
  // A power cut before this sync may bring the undo file back, and with it
  // the old bytes: the old content, whole.
  steps::syncFolderOf(undo);
  return done(0);
}

namespace {

int overwriteOpen(int fd, qint64 offset, const QByteArray& bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || !within(offset, bytes.size(), st.st_size))
    return EINVAL;
  if (!(st.st_mode & S_IWUSR)) return EACCES;  // read-only, even to root
  if (const int injected = steps::step(testing::Step::Write)) return injected;
  if (const int rc = writeAt(fd, bytes.constData(), bytes.size(), offset)) return rc;
  if (const int injected = steps::step(testing::Step::Sync)) return injected;
  return ::fdatasync(fd) == 0 ? 0 : errno;
}

}  // namespace

int overwriteInPlace(const QString& target, qint64 offset, const QByteArray& bytes) {
  steps::beginWrite();
  const int fd = ::open(native(target).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  const int rc = overwriteOpen(fd, offset, bytes);
  ::close(fd);
  return rc;
}

int undoUnfinishedPatch(const QString& target, const QString& undo, qint64 undoLimit) {
  struct stat named {};
  if (::lstat(native(undo).constData(), &named) != 0) return 0;
  steps::beginWrite();
  // The target is looked at read-only: an undo that is not its own is
  // dropped without a write, so a read-only map opens.
  FileKind kind{};
  qint64 size = 0;
  const int in = openRegular(target, kind, &size);
  if (in < 0) return kind == FileKind::Missing ? dropUndo(undo) : 0;
  const auto done = [in](int rc) {
    ::close(in);
    return rc;
  };
  // No patch writes an undo file longer than its limit: a longer one is
  // no patch's, and is not read on.
  FileKind undoKind{};
  const QByteArray bytes = readRegular(undo, undoLimit, undoKind);
  const std::optional<Undo> u =
      undoKind == FileKind::File && bytes.size() <= undoLimit ? parseUndo(bytes) : std::nullopt;
  if (!u || u->size != size) return done(dropUndo(undo));
  // Put back only over what the patch wrote: each byte of each piece holds
  // its new byte or still its old one, whatever part of the piece reached
  // the disk. A byte that holds neither is of a file the undo is not of.
  bool needed = false;
  for (const Change& c : u->changes) {
    QByteArray now(c.was.size(), Qt::Uninitialized);
    // A read that fails tells nothing of the bytes: the undo file stays.
    if (const int rc = readAt(in, now.data(), now.size(), c.offset)) return done(rc);
    if (!c.isDigest.isEmpty()) {
      if (now == c.was) continue;
      if (digestOf(now) != c.isDigest) return done(dropUndo(undo));
      needed = true;
      continue;
    }
    for (qsizetype i = 0; i < now.size(); ++i) {
      if (now[i] == c.was[i]) continue;
      if (now[i] != c.is[i]) return done(dropUndo(undo));
      needed = true;
    }
  }
  if (!needed) return done(dropUndo(undo));
  const int fd = ::open(native(target).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return done(errno);
  struct stat seen {
  }, st{};
  int rc = ::fstat(in, &seen) != 0 || ::fstat(fd, &st) != 0 ? errno : 0;
  // The file looked at is the one written: else it was replaced meanwhile.
  if (rc == 0)
    rc = st.st_dev == seen.st_dev && st.st_ino == seen.st_ino ? putBack(fd, u->changes, undo)
                                                              : dropUndo(undo);
  ::close(fd);
  return done(rc);
}

}  // namespace ralvo::files
