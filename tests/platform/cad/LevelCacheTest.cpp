// SPDX-License-Identifier: MIT
// A large background's levels kept between opens: a saved level is used
// only for the same picture, and a changed picture, or a saved file that is
// damaged, cut or not the picture's, gives the level built from the picture,
// saved again. The picture is a run-length scan of 50 megapixels and more,
// small on disk; the cache folder is the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "platform/cad/BackgroundLevels.h"
#include "platform/cad/LevelCache.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

constexpr int kScanWidth = 10000, kScanHeight = 5001;  // just over 50 megapixels

void putLe32(QByteArray& b, quint32 v) {
  char c[4];
  qToLittleEndian(v, c);
  b.append(c, 4);
}

// A run-length (RLE8) scan of bands of four colours; `shift` turns the
// colour table, so that two scans differ in their pixels and not in size.
QByteArray runLengthScan(int shift) {
  QByteArray rows;
  for (int y = 0; y < kScanHeight; ++y) {
    for (int x = 0; x < kScanWidth; x += 250) {
      rows.append(char(250));
      rows.append(char((x / 250 + y / 700) % 4));
    }
    rows.append('\0').append('\0');
  }
  rows.append('\0').append('\1');
  const quint32 offset = 14 + 40 + 4 * 4;
  QByteArray b("BM");
  putLe32(b, offset + quint32(rows.size()));
  putLe32(b, 0);
  putLe32(b, offset);
  for (const quint32 v : {40u, quint32(kScanWidth), quint32(kScanHeight), 1u | 8u << 16, 1u,
                          quint32(rows.size()), 2835u, 2835u, 4u, 0u})
    putLe32(b, v);
  const QRgb colours[4] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200),
                           qRgb(220, 220, 40)};
  for (int i = 0; i < 4; ++i) {
    const QRgb c = colours[(i + shift) % 4];
    b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
  }
  return b + rows;
}

// A plain 1-bit scan of the same size, black with white columns: its rows
// stored as they are, of which the key samples a few.
constexpr qint64 kBitStride = (kScanWidth + 31) / 32 * 4;
constexpr qint64 kBitRowsAt = 14 + 40 + 2 * 4;

QByteArray bitScan() {
  QByteArray row(kBitStride, '\0');
  for (int x = 0; x < kScanWidth / 8; x += 25) row[x] = char(0xff);
  QByteArray b("BM");
  putLe32(b, quint32(kBitRowsAt + kBitStride * kScanHeight));
  putLe32(b, 0);
  putLe32(b, quint32(kBitRowsAt));
  for (const quint32 v : {40u, quint32(kScanWidth), quint32(kScanHeight), 1u | 1u << 16, 0u,
                          quint32(kBitStride * kScanHeight), 2835u, 2835u, 2u, 0u})
    putLe32(b, v);
  putLe32(b, 0);
  putLe32(b, 0xffffff);
  return b + row.repeated(kScanHeight);
}

// Every test writes its scans at one time of day: a changed picture then
// differs from the saved one only in its bytes.
const QDateTime kScanTime = QDateTime::fromSecsSinceEpoch(1'700'000'000);

void writeScan(const QString& path, int shift, const QByteArray& bytes = {}) {
  const QByteArray scan = bytes.isEmpty() ? runLengthScan(shift) : bytes;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(scan), scan.size());
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(kScanTime, QFileDevice::FileModificationTime));
}

QByteArray readCacheFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeCacheFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

class LevelCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    oldCache_ = qgetenv("XDG_CACHE_HOME");
    hadCache_ = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    useCache(QStringLiteral("cache"));
    scan_ = dir_.filePath(QStringLiteral("skannaus.bmp"));
  }
  void TearDown() override {
    if (hadCache_)
      qputenv("XDG_CACHE_HOME", oldCache_);
    else
      qunsetenv("XDG_CACHE_HOME");
  }
  void useCache(const QString& name) {
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir_.filePath(name)));
  }
  // The smallest level of the scan as a fresh open gives it.
  QImage smallestLevel(int* n = nullptr) {
    cad::BackgroundLevels levels(500);
    levels.open(scan_);
    EXPECT_FALSE(levels.isNull());
    const int last = levels.count() - 1;
    if (n) *n = last;
    return levels.level(last).copy();
  }
  // The same built from the picture, with no saved level to find.
  QImage builtLevel() {
    useCache(QStringLiteral("tyhja-%1").arg(++fresh_));
    const QImage l = smallestLevel();
    useCache(QStringLiteral("cache"));
    return l;
  }

  QTemporaryDir dir_;
  QString scan_;
  QByteArray oldCache_;
  bool hadCache_ = false;
  int fresh_ = 0;
};

TEST_F(LevelCacheTest, AChangedPictureIsBuiltAgainNotReadFromTheCache) {
  writeScan(scan_, 0);
  int n = 0;
  const QImage first = smallestLevel(&n);
  const QString saved = cad::LevelCache::fileOf(scan_, n);
  ASSERT_TRUE(QFile::exists(saved)) << "the level of a large scan is saved in the cache folder";
  EXPECT_TRUE(saved.startsWith(dir_.filePath(QStringLiteral("cache/ralvo/"))));

  // Other colours, the same size and time: only the picture's bytes differ.
  writeScan(scan_, 1);
  const QImage expected = builtLevel();
  ASSERT_NE(expected, first);
  EXPECT_EQ(smallestLevel(), expected);
  // Saved again for the changed picture: the next open finds it.
  EXPECT_EQ(smallestLevel(), expected);
}

// Pixels changed where the key does not sample, by a tool that puts the
// modification time back (`touch -r`, `cp -p`, `rsync -a`): the key's change
// time tells it.
TEST_F(LevelCacheTest, PixelsChangedBetweenTheSampledRowsWithTheTimeKeptAreShown) {
  writeScan(scan_, 0, bitScan());
  int n = 0;
  const QImage first = smallestLevel(&n);
  ASSERT_TRUE(QFile::exists(cad::LevelCache::fileOf(scan_, n)));
  // Rows 150 to 249 of the file, between its first two sampled rows (0 and
  // 312), made white.
  test::rewriteKeepingTime(scan_, kBitRowsAt + 150 * kBitStride,
                           QByteArray(100 * kBitStride, '\xff'));
  const QImage expected = builtLevel();
  ASSERT_NE(expected, first);
  EXPECT_EQ(smallestLevel(), expected);
}

// A pipe, a device or a link at a saved level's name is not waited on nor
// read: the level is built from the picture and saved there as a file.
TEST_F(LevelCacheTest, OnlyAFileAtASavedLevelsNameIsRead) {
  writeScan(scan_, 1);
  int n = 0;
  const QImage built = smallestLevel(&n);
  const QString saved = cad::LevelCache::fileOf(scan_, n);
  const QByteArray good = readCacheFile(saved);
  ASSERT_FALSE(good.isEmpty());
  const struct {
    const char* what;
    std::function<bool()> make;
  } kinds[] = {
      {"a pipe", [&] { return mkfifo(QFile::encodeName(saved).constData(), 0600) == 0; }},
      {"a link to an endless device", [&] { return QFile::link("/dev/zero", saved); }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    ASSERT_TRUE(QFile::remove(saved));
    ASSERT_TRUE(k.make());
    // In a child with a deadline and little memory: an open that waits or
    // a read without end fails the test instead of holding it.
    const int code = test::runWithAddressSpaceLimit(long(512) << 20, [&] {
      alarm(60);
      if (smallestLevel() != built) return 2;
      struct stat st {};
      if (::lstat(QFile::encodeName(saved).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return 3;
      return readCacheFile(saved) == good ? 0 : 4;
    });
    EXPECT_EQ(code, 0) << "-1: it waited or ran out; 2: another level; 3, 4: not saved as a file";
  }
}

// Levels of a picture moved, renamed or deleted are dropped at the next
// save; beyond the bound, those used longest ago.
TEST_F(LevelCacheTest, LevelsOfPicturesGoneAndThoseBeyondTheBoundAreDropped) {
  writeScan(scan_, 2);
  int n = 0;
  const QImage built = smallestLevel(&n);
  const QString moved = dir_.filePath(QStringLiteral("siirretty.bmp"));
  ASSERT_TRUE(QFile::rename(scan_, moved));
  const auto levelOf = [n](const QString& picture) {
    return QFile::exists(cad::LevelCache::fileOf(picture, n));
  };
  scan_ = moved;
  EXPECT_EQ(smallestLevel(), built);
  EXPECT_TRUE(levelOf(moved));
  EXPECT_FALSE(levelOf(dir_.filePath(QStringLiteral("skannaus.bmp"))));
  EXPECT_EQ(cad::LevelCache::pictureOf(cad::LevelCache::fileOf(moved, n)), moved);

  const QString copy = dir_.filePath(QStringLiteral("kopio.bmp"));
  ASSERT_TRUE(QFile::copy(moved, copy));
  scan_ = copy;
  smallestLevel();
  EXPECT_TRUE(levelOf(moved) && levelOf(copy)) << "both pictures are there";

  // Room for two levels: the moved one used again after the copy's was
  // saved, a third picture's saved drops the copy's.
  const qint64 one = QFileInfo(cad::LevelCache::fileOf(moved, n)).size();
  const qint64 bound = cad::LevelCache::setMostBytes(one * 5 / 2);
  scan_ = moved;
  smallestLevel();
  const QString third = dir_.filePath(QStringLiteral("kolmas.bmp"));
  ASSERT_TRUE(QFile::copy(moved, third));
  scan_ = third;
  smallestLevel();
  cad::LevelCache::setMostBytes(bound);
  EXPECT_TRUE(levelOf(third));
  EXPECT_TRUE(levelOf(moved));
  EXPECT_FALSE(levelOf(copy));
}

TEST_F(LevelCacheTest, ADamagedCutOrForeignCacheFileIsBuiltAgainAndSaved) {
  writeScan(scan_, 2);
  int n = 0;
  const QImage built = smallestLevel(&n);
  const QString saved = cad::LevelCache::fileOf(scan_, n);
  const QByteArray good = readCacheFile(saved);
  ASSERT_FALSE(good.isEmpty());
  struct Damage {
    const char* what;
    QByteArray bytes;
  };
  QByteArray flipped = good;
  flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
  QByteArray otherKey = good;
  otherKey[12] = char(otherKey[12] ^ 1);
  QByteArray magic = good;
  magic[0] = 'X';
  const Damage damages[] = {
      {"a pixel changed", flipped},
      {"cut short", good.left(good.size() - 100)},
      {"another picture's key", otherKey},
      {"not a level file", magic},
      {"empty", QByteArray()},
      {"longer", good + QByteArray(8, '\0')},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    writeCacheFile(saved, d.bytes);
    EXPECT_EQ(smallestLevel(), built);
    EXPECT_EQ(readCacheFile(saved), good) << "the level is saved again whole";
  }
}

TEST_F(LevelCacheTest, ASavedLevelThatMatchesIsShownAsSaved) {
  writeScan(scan_, 3);
  int n = 0;
  const QImage built = smallestLevel(&n);
  const QString saved = cad::LevelCache::fileOf(scan_, n);
  QByteArray bytes = readCacheFile(saved);
  ASSERT_GT(bytes.size(), 100);
  // A pixel changed and the file's own hash made again: the open takes
  // the saved level as it is, without building it from the picture.
  const qsizetype pixel = 8 + 32 + 12;
  bytes[pixel] = char(bytes[pixel] ^ 0x7f);
  const QByteArray body = bytes.left(bytes.size() - 32);
  writeCacheFile(saved, body + QCryptographicHash::hash(body, QCryptographicHash::Sha256));
  const QImage shown = smallestLevel();
  EXPECT_NE(shown, built);
  EXPECT_EQ(shown.pixel(0, 0) & 0xffffff, (built.pixel(0, 0) & 0xffffff) ^ 0x7f);

  // A picture of 50 megapixels or fewer is not kept: it builds quickly.
  QFile f(scan_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  cad::BmpRows rows;
  ASSERT_TRUE(cad::BackgroundLevels::directRows(f, rows));
  rows.width = 10000;
  rows.height = 5000;
  EXPECT_FALSE(cad::LevelCache(f, scan_, rows).enabled());
  rows.height = 5001;
  EXPECT_TRUE(cad::LevelCache(f, scan_, rows).enabled());
}

}  // namespace

// The cache folder is the user's cache folder's "ralvo": that of
// XDG_CACHE_HOME when it is absolute, else ~/.cache; a relative one would
// put the levels wherever the program was started.
TEST_F(LevelCacheTest, TheFolderIsThatOfAnAbsoluteXdgCacheHomeElseOfTheHome) {
  const QString home = QDir::home().filePath(QStringLiteral(".cache/ralvo"));
  const struct {
    const char* value;
    QString folder;
  } cases[] = {{"/var/tmp/valimuisti", QStringLiteral("/var/tmp/valimuisti/ralvo")},
               {"valimuisti", home},
               {"./valimuisti", home},
               {"", home}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    qputenv("XDG_CACHE_HOME", c.value);
    EXPECT_EQ(cad::LevelCache::folder().toStdString(), c.folder.toStdString());
  }
}
