// SPDX-License-Identifier: MIT
// The verdict on another program's change to a file: moved times alone are
// no change, other bytes always are, and what cannot be read is never taken
// for the same bytes.
#include "platform/FileEvidence.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "support/TestFiles.h"

using namespace ralvo;
using files::Digest;
using files::FileStamp;
using files::Verdict;

namespace {

// Three and a half pieces, every byte telling its offset.
QByteArray piecesOfBytes() {
  QByteArray b(qsizetype(Digest::kPiece * 7 / 2), Qt::Uninitialized);
  for (qsizetype i = 0; i < b.size(); ++i) b[i] = char((i * 131) >> 7);
  return b;
}

// Reads the bytes, failing at and past `failAt`.
files::ReadAt readerOf(const QByteArray& bytes, qint64 failAt = -1) {
  return [bytes, failAt](char* into, std::size_t n, off_t offset) {
    if (failAt >= 0 && offset + off_t(n) > failAt) return false;
    if (offset + qint64(n) > bytes.size()) return false;
    std::memcpy(into, bytes.constData() + offset, n);
    return true;
  };
}

struct stat statOf(qint64 size, long time, ino_t ino = 7) {
  struct stat st {};
  st.st_size = off_t(size);
  st.st_mtim = {time, 1};
  st.st_ctim = {time, 2};
  st.st_dev = 3;
  st.st_ino = ino;
  return st;
}

}  // namespace

// Each row: the file now beside the evidence of a look at piecesOfBytes()
// (its stat at time 100, inode 7), and the verdict. A digest that cannot be
// read, now or then, is not the same bytes.
TEST(FileEvidence, OnlyOtherBytesAreAChange) {
  const QByteArray was = piecesOfBytes();
  QByteArray farByte = was;
  farByte[farByte.size() - 10] = 'x';  // the last piece, past the header
  QByteArray headerByte = was;
  headerByte[20] = 'x';
  struct Row {
    const char* name;
    QByteArray now;
    struct stat st;
    qint64 failAt = -1;
    bool anotherFile = false, written = false, noDigestThen = false;
    Verdict want;
  } rows[] = {
      {"nothing moved, bytes not read", farByte, statOf(was.size(), 100), -1, false, false, false,
       Verdict::Same},
      {"a touch", was, statOf(was.size(), 200), -1, false, false, false, Verdict::Same},
      {"another size", was + "x", statOf(was.size() + 1, 100), -1, false, false, false,
       Verdict::Changed},
      {"another header", headerByte, statOf(was.size(), 200), -1, false, false, false,
       Verdict::Changed},
      {"a byte far past the header", farByte, statOf(was.size(), 200), -1, false, false, false,
       Verdict::Changed},
      {"a copy of the same bytes in its place", was, statOf(was.size(), 100, 8), -1, false, false,
       false, Verdict::Same},
      {"another inode, its times as the evidence's, other bytes", farByte,
       statOf(was.size(), 100, 8), -1, false, false, false, Verdict::Changed},
      {"told another file, other bytes", farByte, statOf(was.size(), 100), -1, true, false, false,
       Verdict::Changed},
      {"a write heard in the same tick, other bytes", farByte, statOf(was.size(), 100), -1, false,
       true, false, Verdict::Changed},
      {"a write heard in the same tick, the same bytes", was, statOf(was.size(), 100), -1, false,
       true, false, Verdict::Same},
      {"the header unreadable now", was, statOf(was.size(), 200), 50, false, false, false,
       Verdict::Changed},
      {"the digest unreadable now", was, statOf(was.size(), 200), Digest::kPiece * 2, false, false,
       false, Verdict::Changed},
      {"the digest unreadable then", was, statOf(was.size(), 200), -1, false, false, true,
       Verdict::Changed},
  };
  const struct stat thenStat = statOf(was.size(), 100);
  const FileStamp full = files::stampOf(thenStat, readerOf(was));
  ASSERT_TRUE(full.header && full.digest);
  for (Row& r : rows) {
    SCOPED_TRACE(r.name);
    FileStamp then = full;
    if (r.noDigestThen) then.digest.reset();
    files::FileLook now;
    now.st = &r.st;
    now.read = readerOf(r.now, r.failAt);
    now.anotherFile = r.anotherFile;
    now.written = r.written;
    EXPECT_EQ(files::judge(then, now), r.want);
  }
  files::FileLook none;
  EXPECT_EQ(files::judge(full, none), Verdict::Unknown) << "no stat";
}

// The digest of a file read whole, from memory or through reads, is one;
// a write in place rehashed in the pieces it touched gives the digest of
// the whole file after it. Its name is the SHA-256 of the pieces' SHA-256s,
// as a map's .ndx holds it.
TEST(FileEvidence, ADigestRehashedWhereWrittenIsTheWholeFilesDigest) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.dbf"));
  QByteArray bytes = piecesOfBytes();
  test::writeFile(path, bytes);
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::optional<Digest> d = Digest::ofFile(fd);
  ASSERT_TRUE(d);
  EXPECT_EQ(*d, Digest::of(bytes.constData(), bytes.size()));
  EXPECT_EQ(d, Digest::read(readerOf(bytes), bytes.size()));
  QByteArray hashes;
  for (qint64 at = 0; at < bytes.size(); at += Digest::kPiece)
    hashes += QCryptographicHash::hash(bytes.mid(at, Digest::kPiece), QCryptographicHash::Sha256);
  EXPECT_EQ(d->pieces, hashes);
  EXPECT_EQ(d->name(), QCryptographicHash::hash(hashes, QCryptographicHash::Sha256));

  // Across the first two pieces' border, and in the last piece.
  const std::vector<std::pair<qint64, qint64>> written = {{Digest::kPiece - 3, Digest::kPiece + 3},
                                                          {bytes.size() - 5, bytes.size() - 4}};
  for (const auto& [from, to] : written) {
    bytes.replace(from, to - from, QByteArray(to - from, 'w'));
    ASSERT_EQ(::pwrite(fd, bytes.constData() + from, size_t(to - from), from), to - from);
  }
  ASSERT_TRUE(d->rehash(fd, written));
  EXPECT_EQ(*d, Digest::of(bytes.constData(), bytes.size()));
  ASSERT_EQ(::ftruncate(fd, bytes.size() - 1), 0);
  EXPECT_FALSE(d->rehash(fd, written)) << "another size";
  ::close(fd);

  const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  EXPECT_FALSE(Digest::ofFile(folder)) << "a read that fails";
  ::close(folder);
}

// A file's own writes rehashed through reads give the digest of the whole
// file after them, in a database's page-long pieces as in a megabyte's,
// where the writes left its size, grew it, or cut it (a cut noted as a
// write from the cut to the end). The stamp after them is the whole file's
// stamp, and judges the file now alike.
TEST(FileEvidence, AFilesOwnWritesRehashedGiveTheWholeFilesDigest) {
  const QByteArray was = piecesOfBytes();
  const auto written = [](QByteArray b, qint64 at, qint64 n) {
    if (b.size() < at + n) b.resize(at + n, '\0');
    b.replace(at, n, QByteArray(n, 'w'));
    return b;
  };
  constexpr qint64 kEnd = std::numeric_limits<qint64>::max();
  const struct {
    const char* name;
    QByteArray now;
    std::vector<std::pair<qint64, qint64>> writes;
  } rows[] = {
      {"two pages in place, one across a border",
       written(written(was, 4090, 10), 2 * Digest::kPiece, 4096),
       {{4090, 4100}, {2 * Digest::kPiece, 2 * Digest::kPiece + 4096}}},
      {"pages added past the end",
       written(written(was, 0, 100), was.size(), 3 * 4096),
       {{0, 100}, {was.size(), was.size() + 3 * 4096}}},
      {"grown into a new megabyte",
       written(was, was.size(), Digest::kPiece),
       {{was.size(), was.size() + Digest::kPiece}}},
      {"cut within its last piece", was.left(was.size() - 1000), {{was.size() - 1000, kEnd}}},
      {"cut to a border, then a page written",
       written(was.left(Digest::kPiece), 8192, 4096),
       {{Digest::kPiece, kEnd}, {8192, 8192 + 4096}}},
  };
  for (const qint64 piece : {qint64(4096), Digest::kPiece}) {
    const struct stat thenStat = statOf(was.size(), 100);
    const FileStamp then = files::stampOf(thenStat, readerOf(was), piece);
    ASSERT_TRUE(then.digest);
    EXPECT_EQ(then.digest->piece, piece);
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(r.name) + (piece == 4096 ? ", pages" : ", megabytes"));
      const std::optional<Digest> whole = Digest::read(readerOf(r.now), r.now.size(), piece);
      ASSERT_TRUE(whole);
      Digest d = *then.digest;
      ASSERT_TRUE(d.rehash(readerOf(r.now), r.now.size(), r.writes));
      EXPECT_EQ(d, *whole);
      const struct stat nowStat = statOf(r.now.size(), 200);
      const FileStamp after = files::stampAfterWrites(then, nowStat, readerOf(r.now), r.writes);
      EXPECT_EQ(after.digest, whole);
      EXPECT_EQ(after.header, files::stampOf(nowStat, readerOf(r.now), piece).header);
      // A touch after them is no change; a byte the writes did not reach is.
      const struct stat touched = statOf(r.now.size(), 300);
      files::FileLook look;
      look.st = &touched;
      look.read = readerOf(r.now);
      EXPECT_EQ(files::judge(after, look), Verdict::Same);
      QByteArray other = r.now;
      other[Digest::kPiece / 2 + 1] = 'x';
      files::FileLook otherLook;
      otherLook.st = &touched;
      otherLook.read = readerOf(other);
      EXPECT_EQ(files::judge(after, otherLook), Verdict::Changed);
    }
  }
  Digest d = *Digest::read(readerOf(was), was.size(), 4096);
  EXPECT_FALSE(d.rehash(readerOf(was, 100), was.size(), {{0, 10}})) << "a read that fails";
}

// A file at a name judged against a look at it: a touch, a mode or a copy
// of the same bytes put in its place is the same file; other bytes with the
// time put back, or anything but a file there, are a change; nothing there
// cannot tell. A pipe is neither waited on nor read.
TEST(FileEvidence, AFileAtANameIsJudgedByItsBytes) {
  struct Row {
    const char* name;
    std::function<void(const QString& path, const QString& beside)> make;
    Verdict want;
  } rows[] = {
      {"untouched", [](const QString&, const QString&) {}, Verdict::Same},
      {"a touch",
       [](const QString& p, const QString&) {
         ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), nullptr, 0), 0);
       },
       Verdict::Same},
      {"a mode set", [](const QString& p, const QString&) { ::chmod(QFile::encodeName(p), 0600); },
       Verdict::Same},
      {"a copy of the same bytes renamed over it",
       [](const QString& p, const QString& b) {
         test::writeFile(b, test::readFile(p));
         ASSERT_EQ(::rename(QFile::encodeName(b).constData(), QFile::encodeName(p).constData()), 0);
       },
       Verdict::Same},
      {"a byte written, the time put back",
       [](const QString& p, const QString&) {
         test::rewriteKeepingTime(p, Digest::kPiece * 3, "x");
       },
       Verdict::Changed},
      {"removed", [](const QString& p, const QString&) { QFile::remove(p); }, Verdict::Unknown},
      {"a pipe in its place",
       [](const QString& p, const QString&) {
         QFile::remove(p);
         ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
       },
       Verdict::Changed},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("suunnitelma.ral"));
    test::writeFile(path, piecesOfBytes());
    std::optional<FileStamp> then = files::stampOfFile(path);
    ASSERT_TRUE(then);
    ASSERT_NO_FATAL_FAILURE(r.make(path, dir.filePath(QStringLiteral("kopio"))));
    EXPECT_EQ(files::changedSince(*then, path), r.want);
    if (r.want == Verdict::Same) {
      EXPECT_TRUE(files::untouched(then, files::stampAt(path))) << "the evidence took the stat";
    }
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
      EXPECT_FALSE(files::stampOfFile(path)) << "no stamp of what is no file";
    }
  }
}
