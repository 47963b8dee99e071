// SPDX-License-Identifier: MIT
#include "platform/Files.h"
#include "platform/FilePatch.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

namespace ralvo::files {
namespace {

qint64 nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Set before main runs: every file this process makes is newer.
const qint64 gProgramStart = nowNs();

std::function<int(testing::Step)>& stepHook() {
  static std::function<int(testing::Step)> hook;
  return hook;
}

int step(testing::Step s) {
  return stepHook() ? stepHook()(s) : 0;
}

testing::FreeRename& freeRename() {
  static testing::FreeRename how = testing::FreeRename::NoReplace;
  return how;
}

thread_local int tUnsynced = 0;

QByteArray native(const QString& path) {
  return QFile::encodeName(path);
}

const QRegularExpression& tempPattern() {
  static const QRegularExpression re(
      QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.ralvo-tmp(-journal|-wal|-shm)?$"));
  return re;
}

int folderSync(const QString& file) {
  if (const int injected = step(testing::Step::FolderSync)) return injected;
  const int dfd = ::open(native(QFileInfo(file).absolutePath()).constData(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return errno;
  const int rc = ::fsync(dfd) == 0 ? 0 : errno;
  ::close(dfd);
  // A folder some file systems cannot sync is no failure of the rename.
  return rc == EINVAL ? 0 : rc;
}

// After a rename: the file is in place whatever the sync answers, so a
// failure is kept apart from the write's answer.
void syncFolderOf(const QString& file) {
  if (const int rc = folderSync(file)) {
    tUnsynced = rc;
    qWarning(
        "%s is in place, but its folder could not be synced (%s): a power cut may bring "
        "the old file back",
        qPrintable(file), std::strerror(rc));
  }
}

// A rename to exactly that name, links at it not followed; the folder synced.
int renameTo(const QString& from, const QString& to, bool sync) {
  tUnsynced = 0;
  if (const int injected = step(testing::Step::Rename)) return injected;
  if (::rename(native(from).constData(), native(to).constData()) != 0) return errno;
  step(testing::Step::Renamed);
  if (sync) syncFolderOf(to);
  return 0;
}

// What stands at the target: the file its links end at, or with Links::Name
// what has the name itself.
int statOf(const QString& target, TempFile::Links links, struct stat& st) {
  const QByteArray path = native(target);
  return links == TempFile::Links::Name ? ::lstat(path.constData(), &st)
                                        : ::stat(path.constData(), &st);
}

// EACCES for an existing target its owner may not write, unless this
// process may write it anyway (root). Only a file is kept: a link, pipe or
// device at a name written at itself is no file of its owner's.
int replaceable(const QString& target, TempFile::Links links = TempFile::Links::Follow) {
  struct stat st {};
  if (statOf(target, links, st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR)) return 0;
  return ::access(native(target).constData(), W_OK) == 0 ? 0 : EACCES;
}

QString& statusFile() {
  static QString path = QStringLiteral("/proc/self/status");
  return path;
}

// The process's file mode mask, read without setting it: setting it to read
// it gives a file another thread makes meanwhile the wrong mode.
mode_t currentUmask() {
  QFile status(statusFile());
  if (status.open(QIODevice::ReadOnly)) {
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
      if (!line.startsWith("Umask:")) continue;
      bool ok = false;
      const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
      if (ok && mask <= 0777) return mode_t(mask);
      break;
    }
  }
  // Unknown: the strictest mask, so that no new file is more open than meant.
  return 077;
}

mode_t newFileMode(const QString& target, TempFile::Links links = TempFile::Links::Follow) {
  struct stat st {};
  if (statOf(target, links, st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return 0666 & ~currentUmask();
}

qint64 mtimeNs(const struct stat& st) {
  return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

bool isTempName(const QString& fileName) {
  return tempPattern().match(fileName).hasMatch();
}

QString finalTarget(const QString& path) {
  QString current = QFileInfo(path).absoluteFilePath();
  // As many links as the kernel follows before it gives up with ELOOP.
  for (int hops = 0; hops <= 40; ++hops) {
    // The folder without links, so that a relative link is read from where it lies.
    const QFileInfo fi(current);
    const QString canonical = QFileInfo(fi.absolutePath()).canonicalFilePath();
    const QDir folder(canonical.isEmpty() ? fi.absolutePath() : canonical);
    current = folder.filePath(fi.fileName());
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(native(current).constData(), buffer, sizeof buffer);
    if (n < 0 || n == ssize_t(sizeof buffer)) return current;
    current = folder.filePath(QFile::decodeName(QByteArray(buffer, qsizetype(n))));
  }
  return {};
}

TempFile::TempFile(const QString& target, Links links) {
  if (links == Links::Follow) {
    target_ = finalTarget(target);
    followedLink_ = QFileInfo(target).isSymLink();
    // A link is followed to a file, or to a name with none yet: one that ends
    // at a pipe or a device is replaced, never written through.
    struct stat st {};
    if (followedLink_ && !target_.isEmpty() && ::stat(native(target_).constData(), &st) == 0 &&
        !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
      links = Links::Name;
  }
  if (links == Links::Name) {
    // Beside the name itself, in its folder without links.
    const QFileInfo fi(QFileInfo(target).absoluteFilePath());
    const QString canonical = QFileInfo(fi.absolutePath()).canonicalFilePath();
    target_ = QDir(canonical.isEmpty() ? fi.absolutePath() : canonical).filePath(fi.fileName());
    followedLink_ = false;
  }
  if (target_.isEmpty()) {
    error_ = ELOOP;
    return;
  }
  const QFileInfo fi(target_);
  const QString dir = fi.absolutePath();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString candidate =
        dir + QStringLiteral("/.") + fi.fileName() +
        QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')) +
        QLatin1String(kTempSuffix);
    const int fd = ::open(native(candidate).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error_ = errno;
      return;
    }
    // Held while the file lives: a sweep leaves a locked file alone.
    ::flock(fd, LOCK_EX);
    fd_ = fd;
    path_ = candidate;
    return;
  }
  error_ = EEXIST;
}

TempFile::~TempFile() {
  remove();
}

int TempFile::write(const char* data, qint64 size) {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  while (size > 0) {
    if (const int injected = step(testing::Step::Write)) return injected;
    const ssize_t n = ::write(fd_, data, size_t(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= n;
  }
  return 0;
}

int TempFile::copyFrom(int sourceFd) {
  static constexpr qint64 kChunk = 1 << 16;
  QByteArray buffer(kChunk, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::read(sourceFd, buffer.data(), size_t(kChunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    if (const int rc = write(buffer.constData(), n)) return rc;
  }
}

int TempFile::sync() {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  if (const int injected = step(testing::Step::Sync)) return injected;
  return ::fsync(fd_) == 0 ? 0 : errno;
}

int TempFile::setMode(unsigned mode) {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  return ::fchmod(fd_, mode_t(mode)) == 0 ? 0 : errno;
}

int TempFile::renameOverTarget(bool sync) {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  // The links were followed when the file was made: a link put at the
  // target since is replaced, not followed into another folder.
  const int rc = renameTo(path_, target_, sync);
  if (rc == 0) released();
  return rc;
}

int TempFile::renameToFreeTarget(bool sync) {
  if (fd_ < 0) return error_ ? error_ : EBADF;
  if (followedLink_) return EEXIST;
  const int rc = renameToFreeName(path_, target_, sync);
  if (rc == 0) released();
  return rc;
}

void TempFile::released() {
  path_.clear();
  remove();
}

void TempFile::remove() {
  // Removed while still locked, so no sweep can take a file that goes anyway.
  if (!path_.isEmpty()) ::unlink(native(path_).constData());
  path_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int writeWhole(const QString& target, const QByteArray& bytes, TempFile::Links links) {
  tUnsynced = 0;
  if (const int rc = replaceable(target, links)) return rc;
  TempFile t(target, links);
  if (t.error()) return t.error();
  if (const int rc = t.write(bytes.constData(), bytes.size())) return rc;
  if (const int rc = t.setMode(newFileMode(target, links))) return rc;
  if (const int rc = t.sync()) return rc;
  return t.renameOverTarget();
}

int writeWholePair(const QString& first, const std::function<QByteArray()>& firstBytes,
                   const QString& second, const QByteArray& secondBytes) {
  tUnsynced = 0;
  using Links = TempFile::Links;
  if (const int rc = replaceable(first, Links::Name)) return rc;
  if (const int rc = replaceable(second)) return rc;
  // The derived first is the name's own: what a link there points to is
  // not written.
  TempFile a(first, Links::Name), b(second);
  if (a.error()) return a.error();
  const auto put = [](TempFile& t, const QString& target, Links links, const QByteArray& bytes) {
    if (t.error()) return t.error();
    if (const int rc = t.write(bytes.constData(), bytes.size())) return rc;
    if (const int rc = t.setMode(newFileMode(target, links))) return rc;
    return t.sync();
  };
  if (const int rc = put(b, second, Links::Follow, secondBytes)) return rc;
  if (const int rc = put(a, first, Links::Name, firstBytes())) return rc;
  // The targets' folders (a link at the second stays a link), each synced once.
  if (const int rc = a.renameOverTarget(false)) return rc;
  if (const int rc = b.renameOverTarget(false)) return rc;
  syncFolderOf(b.target());
  if (QFileInfo(b.target()).absolutePath() != QFileInfo(a.target()).absolutePath()) {
    const int unsynced = tUnsynced;
    syncFolderOf(a.target());
    if (unsynced) tUnsynced = unsynced;
  }
  return 0;
}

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
  syncFolderOf(undo);
  return 0;
}

// An undo file that is no evidence is removed; one that cannot be is left
// unfollowed all the same.
int dropUndo(const QString& undo) {
  if (::unlink(native(undo).constData()) == 0) syncFolderOf(undo);
  return 0;
}

}  // namespace

int openRegular(const QString& path, FileKind& kind, qint64* size, bool followLinks) {
  // Opened without waiting (a pipe would wait for a writer), then looked at.
  kind = FileKind::Missing;
  const int fd = ::open(native(path).constData(),
                        O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) kind = FileKind::Other;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    kind = FileKind::Other;
    ::close(fd);
    return -1;
  }
  kind = FileKind::File;
  if (size) *size = qint64(st.st_size);
  return fd;
}

QByteArray readRegular(const QString& path, qint64 limit, FileKind& kind) {
  qint64 size = 0;
  const int fd = openRegular(path, kind, &size);
  QByteArray bytes;
  if (fd >= 0) {
    bytes.resize(qsizetype(std::min<qint64>(size, limit) + 1));
    qsizetype got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    bytes.truncate(got);
    ::close(fd);
  }
  return bytes;
}

bool openRegularFile(QFile& f, const QString& path, bool followLinks) {
  FileKind kind{};
  const int fd = openRegular(path, kind, nullptr, followLinks);
  if (fd < 0) return false;
  // A reader of a regular file reads on: blocking again.
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return false;
  }
  f.setFileName(path);
  if (!f.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  return true;
}

qint64 undoLength(qint64 count, qint64 length) {
  return kUndoHead + count * (kPieceHead + 2 * length) + kDigestLength;
}

int patchInPlace(const QString& target, const QString& undo, const std::vector<Piece>& pieces,
                 qint64 undoLimit) {
  tUnsynced = 0;
  if (pieces.empty()) return 0;
  qint64 undoSize = undoLength(0, 0);
  for (const Piece& p : pieces) undoSize += kPieceHead + 2 * p.bytes.size();
  if (undoSize > undoLimit) return E2BIG;
  // An undo a patch left unfinished is settled first: its pieces' bytes
  // are no old bytes of this one's, and its undo file is not written over.
  if (const int rc = undoUnfinishedPatch(target, undo, undoLimit)) return rc;
  if (const int rc = replaceable(target)) return rc;
  const int fd = ::open(native(target).constData(), O_RDWR | O_CLOEXEC);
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
  if (const int rc = writeWhole(undo, undoBytes(u), TempFile::Links::Name)) return done(rc);
  const auto fail = [&](int rc) {
    // Put back now, or else by the next undoUnfinishedPatch.
    putBack(fd, u.changes, undo);
    return done(rc);
  };
  for (const Piece& p : pieces) {
    if (const int injected = step(testing::Step::Write)) return fail(injected);
    if (const int rc = writeAt(fd, p.bytes.constData(), p.bytes.size(), p.offset)) return fail(rc);
  }
  if (const int injected = step(testing::Step::Sync)) return fail(injected);
  if (::fsync(fd) != 0) return fail(errno);
  if (::unlink(native(undo).constData()) != 0) return fail(errno);
  // A power cut before this sync may bring the undo file back, and with it
  // the old bytes: the old content, whole.
  syncFolderOf(undo);
  return done(0);
}

namespace {

int overwriteOpen(int fd, qint64 offset, const QByteArray& bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || !within(offset, bytes.size(), st.st_size))
    return EINVAL;
  if (!(st.st_mode & S_IWUSR)) return EACCES;  // read-only, even to root
  if (const int injected = step(testing::Step::Write)) return injected;
  if (const int rc = writeAt(fd, bytes.constData(), bytes.size(), offset)) return rc;
  if (const int injected = step(testing::Step::Sync)) return injected;
  return ::fdatasync(fd) == 0 ? 0 : errno;
}

}  // namespace

int overwriteInPlace(const QString& target, qint64 offset, const QByteArray& bytes) {
  tUnsynced = 0;
  const int fd = ::open(native(target).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  const int rc = overwriteOpen(fd, offset, bytes);
  ::close(fd);
  return rc;
}

int undoUnfinishedPatch(const QString& target, const QString& undo, qint64 undoLimit) {
  struct stat named {};
  if (::lstat(native(undo).constData(), &named) != 0) return 0;
  tUnsynced = 0;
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

namespace {

int copy(const QString& source, const QString& target, bool sync, bool freeNameOnly,
         TempFile::Links links) {
  tUnsynced = 0;
  // Only a file is copied: a pipe or a device at the source is not waited on.
  FileKind kind{};
  errno = 0;
  const int in = openRegular(source, kind);
  if (in < 0) return errno ? errno : EISDIR;
  struct stat st {};
  int rc = ::fstat(in, &st) == 0 ? 0 : errno;
  if (rc == 0 && !freeNameOnly) rc = replaceable(target, links);
  if (rc == 0) {
    TempFile t(target, freeNameOnly ? TempFile::Links::Name : links);
    rc = t.error();
    if (rc == 0) rc = t.copyFrom(in);
    // The owner may always write the copy: an installed file may be read-only.
    if (rc == 0) rc = t.setMode((st.st_mode & 0777) | S_IRUSR | S_IWUSR);
    if (rc == 0 && sync) rc = t.sync();
    if (rc == 0) rc = freeNameOnly ? t.renameToFreeTarget(sync) : t.renameOverTarget(sync);
  }
  ::close(in);
  return rc;
}

}  // namespace

int copyWhole(const QString& source, const QString& target, bool sync, TempFile::Links links) {
  return copy(source, target, sync, false, links);
}

int copyToFreeName(const QString& source, const QString& target, bool sync) {
  return copy(source, target, sync, true, TempFile::Links::Name);
}

int renameOver(const QString& from, const QString& to, bool sync) {
  tUnsynced = 0;
  // A link stays a link: the file it ends at is replaced.
  const QString real = finalTarget(to);
  if (real.isEmpty()) return ELOOP;
  return renameTo(from, real, sync);
}

int renameToFreeName(const QString& from, const QString& to, bool sync) {
  tUnsynced = 0;
  if (const int injected = step(testing::Step::Rename)) return injected;
  const QByteArray f = native(from), t = native(to);
  using testing::FreeRename;
  const FreeRename how = freeRename();
  if (how != FreeRename::NoReplace ||
      ::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) != 0) {
    // A file system without the no-replace rename: a hard link is refused a
    // taken name just the same.
    if (how == FreeRename::NoReplace && errno != EINVAL && errno != ENOSYS) return errno;
    if (how != FreeRename::CheckThenRename && ::link(f.constData(), t.constData()) == 0) {
      ::unlink(f.constData());
    } else {
      if (how != FreeRename::CheckThenRename && errno != EPERM && errno != ENOTSUP) return errno;
      // Nor hard links (a FAT stick): a check just before the rename is all there is.
      struct stat st {};
      if (::lstat(t.constData(), &st) == 0) return EEXIST;
      if (::rename(f.constData(), t.constData()) != 0) return errno;
    }
  }
  step(testing::Step::Renamed);
  if (sync) syncFolderOf(to);
  return 0;
}

int unsyncedError() {
  return tUnsynced;
}

int sweepTempFiles(const QString& folder, qint64 madeBeforeNs) {
  if (madeBeforeNs < 0) madeBeforeNs = gProgramStart;
  const QDir dir(folder);
  if (folder.isEmpty() || !dir.exists()) return 0;
  const QStringList names =
      dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
  int removed = 0;
  QStringList journals;
  for (const QString& name : names) {
    if (!isTempName(name)) continue;
    if (!name.endsWith(QLatin1String(kTempSuffix))) {
      journals << name;
      continue;
    }
    const QByteArray path = native(dir.filePath(name));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat held {
    }, named{};
    // A writer holds its lock as long as it writes; a file newer than this
    // program may be another's that is about to take its lock.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && mtimeNs(held) < madeBeforeNs &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.constData(), &named) == 0 &&
        named.st_ino == held.st_ino && named.st_dev == held.st_dev &&
        ::unlink(path.constData()) == 0)
      ++removed;
    ::close(fd);
  }
  // A journal goes with its file, once that is gone.
  for (const QString& name : journals) {
    const QString base = name.left(name.lastIndexOf(u'-'));
    const QByteArray path = native(dir.filePath(name));
    struct stat st {};
    if (QFileInfo::exists(dir.filePath(base)) || ::lstat(path.constData(), &st) != 0 ||
        !S_ISREG(st.st_mode) || mtimeNs(st) >= madeBeforeNs)
      continue;
    if (::unlink(path.constData()) == 0) ++removed;
  }
  return removed;
}

qint64 programStartNs() {
  return gProgramStart;
}

bool isDiskFull(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

QString causeText(int error, const QString& target) {
  if (isDiskFull(error)) return QStringLiteral("Levyllä ei ole tarpeeksi tilaa.");
  if (error == EACCES && !target.isEmpty() && replaceable(target) == EACCES)
    return QFileInfo(target).fileName() + QStringLiteral(": tiedosto on kirjoitussuojattu.");
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return QStringLiteral("Levy tai kansio on kirjoitussuojattu.");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("Kansiota ei löydy.");
    default:
      return QStringLiteral("Levy- tai verkkovirhe.");
  }
}

namespace testing {
void setStepHook(std::function<int(Step)> hook) {
  stepHook() = std::move(hook);
}

void setFreeRename(FreeRename how) {
  freeRename() = how;
}

void setStatusFile(const QString& path) {
  statusFile() = path.isEmpty() ? QStringLiteral("/proc/self/status") : path;
}
}  // namespace testing

}  // namespace ralvo::files
