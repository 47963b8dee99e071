// A large background's levels kept between opens: a saved level is used
// only for the same picture, and a changed picture, or a saved file that is
// damaged, cut or not the picture's, gives the level built from the picture,
// saved again. The picture is a run-length scan of 50 megapixels and more,
// small on disk; the cache folder is the test's own.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/cad/BackgroundLevels.h"
#include "platform/cad/LevelCache.h"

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

// Every test writes its scans at one time of day: a changed picture then
// differs from the saved one only in its bytes.
const QDateTime kScanTime = QDateTime::fromSecsSinceEpoch(1'700'000'000);

void writeScan(const QString& path, int shift) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(runLengthScan(shift)), runLengthScan(shift).size());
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
