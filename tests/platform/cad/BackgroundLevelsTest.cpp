// SPDX-License-Identifier: MIT
// The background's levels: read straight from a bitmap they look as the
// image reader's decode halved again and again, whatever the row order,
// depth, colour table, run-length encoding, padding or place of the rows,
// and so does a part of the full size read alone;
// other pictures are decoded as before; a cut or forged file neither
// crashes nor asks for the memory its header claims.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cmath>
#include <random>

#include "platform/cad/BackgroundLevels.h"
#include "platform/cad/CadCanvas.h"
#include "support/BmpFiles.h"
#include "support/FileSizeLimit.h"
#include "support/GifFiles.h"

using namespace ralvo;

namespace {

// Smooth colours, as a scanned map is at the scale of a few pixels.
QImage smooth(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(
          x, y,
          qRgb(x * 255 / w, y * 255 / h, int(128 + 100 * std::sin(x / 30.0) * std::cos(y / 30.0))));
  return img;
}

QImage noise(int w, int h) {
  std::mt19937 random(7);
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, random() | 0xff000000u);
  return img;
}

// Runs of 1 to 12 pixels of random colours from a table of `colours`, as
// run-length encoding meets them: some given as runs, some as they are.
QImage runs(int w, int h, int colours) {
  std::mt19937 random(11);
  QImage img(w, h, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < colours; ++i) table.push_back(random() | 0xff000000u);
  img.setColorTable(table);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w;) {
      const int index = int(random() % unsigned(colours));
      for (int n = 1 + int(random() % 12); n > 0 && x < w; --n, ++x)
        img.setPixel(x, y, uint(index));
    }
  return img;
}

// The levels as the canvas made them before: the reader's decode halved.
std::vector<QImage> halvedByQt(const QString& path, int count) {
  std::vector<QImage> out{QImageReader(path).read().convertToFormat(QImage::Format_RGB32)};
  while (int(out.size()) < count)
    out.push_back(
        out.back().scaled(out.back().size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return out;
}

int largestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q))});
    }
  return most;
}

class BackgroundLevelsTest : public ::testing::Test {
 protected:
  QString write(const test::BmpSpec& s, const char* name = "tausta.bmp") {
    return test::writeBmp(dir.filePath(QLatin1String(name)), s);
  }
  // A run-length bitmap of hand-made commands (RLE8 of 8 bits, RLE4 of 4)
  // and colour table (4 bytes a colour, as hex).
  QString writeRuns(const char* name, int width, int height, int bits, const char* table,
                    const QByteArray& commands) {
    test::BmpSpec s;
    s.width = width;
    s.height = height;
    s.bits = bits;
    QByteArray bytes = test::bmpBytes(s).left(54);
    const QByteArray colours = QByteArray::fromHex(table);
    qToLittleEndian<quint32>(bits == 8 ? 1 : 2, bytes.data() + 30);
    qToLittleEndian<quint32>(quint32(colours.size() / 4), bytes.data() + 46);
    qToLittleEndian<quint32>(quint32(54 + colours.size()), bytes.data() + 10);
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(bytes + colours + commands);
    return path;
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(BackgroundLevelsTest, LevelsReadDirectlyLookAsTheDecodeHalved) {
  struct Case {
    const char* name;
    QImage picture;
    int bits, headerSize;
    bool topDown;
    int gap, tolerance;
    int compression = 0;
  };
  // Sizes divisible by the blocks average as halves of halves do, up to
  // their rounding; other sizes leave blocks cut at the right and bottom
  // edges, which the halves spread over the picture instead: on a smooth
  // picture by a little, on runs of random colours by anything (only the
  // full size is compared there).
  const Case cases[] = {
      {"24 bits, bottom row first", noise(128, 96), 24, 40, false, 0, 2},
      {"24 bits, top row first", noise(128, 96), 24, 40, true, 0, 2},
      {"32 bits", noise(128, 96), 32, 40, false, 0, 2},
      {"24 bits, later header, rows further on", noise(128, 96), 24, 124, false, 10, 2},
      {"padded rows, cut blocks", smooth(201, 117), 24, 40, false, 0, 6},
      {"padded rows, cut blocks, top row first", smooth(201, 117), 24, 108, true, 0, 6},
      {"8 bits, colour table", runs(128, 96, 200), 8, 40, false, 0, 2},
      {"8 bits, short table, top row first", runs(128, 96, 7), 8, 124, true, 6, 2},
      {"4 bits", runs(128, 96, 16), 4, 40, false, 0, 2},
      {"1 bit", runs(128, 96, 2), 1, 40, false, 0, 2},
      {"4 bits, odd width, top row first", runs(201, 117, 12), 4, 40, true, 0, 255},
      {"1 bit, odd width", runs(203, 117, 2), 1, 108, false, 0, 255},
      {"RLE8", runs(128, 96, 150), 8, 40, false, 0, 2, 1},
      {"RLE8, odd width", runs(201, 117, 9), 8, 124, false, 3, 255, 1},
      {"RLE4", runs(128, 96, 16), 4, 40, false, 0, 2, 2},
      {"RLE4, odd width", runs(203, 117, 11), 4, 40, false, 0, 255, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::BmpSpec s;
    s.picture = c.picture;
    s.bits = c.bits;
    s.headerSize = c.headerSize;
    s.topDown = c.topDown;
    s.gap = c.gap;
    s.compression = c.compression;
    const QString path = write(s);
    cad::BmpRows rows;
    ASSERT_TRUE(cad::BackgroundLevels::directRows(path, rows));
    cad::BackgroundLevels levels(16);
    levels.open(path);
    ASSERT_EQ(levels.size(), c.picture.size());
    ASSERT_EQ(levels.count(), 3);  // down to 32 x 24 or 51 x 30
    const std::vector<QImage> qt = halvedByQt(path, levels.count());
    // A part of the full size, as a view at full detail asks, before the
    // whole is read; then a part beyond the first and its margin.
    for (const QRect part : {QRect(37, 21, 50, 30), QRect(0, 60, 9, 36)}) {
      SCOPED_TRACE(part.x());
      EXPECT_EQ(largestDifference(levels.pixels(0, part), qt[0].copy(part)), 0);
    }
    // The coarsest first, as a view of the whole map asks.
    for (int n = levels.count() - 1; n >= 0; --n) {
      SCOPED_TRACE(n);
      EXPECT_LE(largestDifference(levels.level(n), qt[size_t(n)]), n == 0 ? 0 : c.tolerance);
    }
  }
}

TEST_F(BackgroundLevelsTest, ALevelBuiltLaterComesFromTheFileAsItWasOpened) {
  test::BmpSpec s;
  s.picture = noise(64, 48);
  const QString path = write(s);
  cad::BackgroundLevels levels(16);
  levels.open(path);
  levels.level(1);
  // Another picture saved over it, as a program saves: a new file renamed.
  test::BmpSpec other;
  other.picture = smooth(64, 48);
  const QString replacement = write(other, "uusi.bmp");
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(replacement, path));
  EXPECT_EQ(levels.level(0), s.picture);
}

TEST_F(BackgroundLevelsTest, OtherPicturesAreDecodedAndHalvedAsBefore) {
  // 32 bits under a header that may give the fourth byte as alpha, and a
  // file that only says it is a bitmap.
  test::BmpSpec s;
  s.picture = smooth(100, 80);
  s.bits = 32;
  s.headerSize = 108;
  const QString alpha = write(s, "alfa.bmp");
  const QString png = dir.filePath(QStringLiteral("kuva.bmp"));
  ASSERT_TRUE(smooth(90, 70).save(png, "PNG"));
  for (const QString& path : {alpha, png}) {
    SCOPED_TRACE(path.toStdString());
    cad::BmpRows rows;
    EXPECT_FALSE(cad::BackgroundLevels::directRows(path, rows));
    cad::BackgroundLevels levels(16);
    levels.open(path);
    ASSERT_EQ(levels.count(), 3);  // down to 25 x 20 or 23 x 18
    const std::vector<QImage> qt = halvedByQt(path, 3);
    EXPECT_EQ(levels.level(2), qt[2]);
    EXPECT_EQ(levels.level(0), qt[0]);
    EXPECT_EQ(levels.level(1), qt[1]);
  }
}

TEST_F(BackgroundLevelsTest, RunLengthJumpsAndEndsLeaveTheFirstColour) {
  // 6 x 4 of three colours, the bottom row first: a run and three pixels as
  // they are (padded); a run and a jump two right and one up; a run; a run
  // and the end of the picture. What no run reaches is colour 0 (the image
  // reader leaves it as its memory happened to be).
  const QByteArray runs = QByteArray::fromHex(
      "0301 0003020001 00 0000"
      "0202 00020201"
      "0201 0000"
      "0102 0001");
  test::BmpSpec s;
  s.width = 6;
  s.height = 4;
  s.bits = 8;
  QByteArray bytes = test::bmpBytes(s).left(54);
  const QByteArray table = QByteArray::fromHex("0000ff00 00ff0000 ff000000");
  qToLittleEndian<quint32>(1, bytes.data() + 30);  // RLE8
  qToLittleEndian<quint32>(3, bytes.data() + 46);  // colours
  qToLittleEndian<quint32>(54 + 12, bytes.data() + 10);
  bytes += table + runs;
  const QString path = dir.filePath(QStringLiteral("rle.bmp"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  const QRgb colour[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
  const int index[4][6] = {
      {2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1}, {2, 2, 0, 0, 0, 0}, {1, 1, 1, 2, 0, 1}};
  QImage expected(6, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) expected.setPixel(x, y, colour[index[y][x]]);
  cad::BackgroundLevels levels(1);
  levels.open(path);
  ASSERT_EQ(levels.size(), QSize(6, 4));
  EXPECT_EQ(levels.level(0), expected);
}

TEST_F(BackgroundLevelsTest, ACutFileShowsItsRowsAndBlackForTheRest) {
  test::BmpSpec s;
  s.picture = noise(64, 40);
  QByteArray bytes = test::bmpBytes(s);
  const int rowBytes = 64 * 3;
  bytes.chop(10 * rowBytes + 5);  // the top ten rows and a bit gone
  const QString path = dir.filePath(QStringLiteral("katkennut.bmp"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  cad::BackgroundLevels levels(16);
  levels.open(path);
  ASSERT_EQ(levels.size(), QSize(64, 40));
  const QImage full = levels.level(0);
  EXPECT_EQ(full.copy(0, 11, 64, 29), s.picture.copy(0, 11, 64, 29));
  EXPECT_EQ(full.copy(0, 0, 64, 10), [] {
    QImage black(64, 10, QImage::Format_RGB32);
    black.fill(Qt::black);
    return black;
  }());
}

TEST_F(BackgroundLevelsTest, AForgedOrEmptyHeaderGivesNoBackgroundAndNoHugeImage) {
  struct Case {
    const char* name;
    int width, height;
    int keep;  // bytes of the file kept; -1 all
    bool shown;
    // Beyond the defaults: a picture for the image reader, with the reader's
    // allocation limit set below its 32-bit size, which the check compares.
    int headerSize = 40, bits = 24;
    bool png = false;
    int limitMb = 0;
  };
  const Case cases[] = {
      // Beyond the image reader's allocation limit: refused as before.
      {"16000 x 16000 claimed", 16000, 16000, -1, false},
      {"no width", 0, 10, -1, false},
      {"header only", 20, 10, 54, false},
      {"shorter than a header", 20, 10, 30, false},
      // Within the limit but with no rows: a black picture, of which a
      // view far out builds only the small level it draws.
      {"4000 x 3000 claimed in a small file", 4000, 3000, 200, true},
      // Over the limit as 32 bits a pixel, though the reader would decode
      // the one in fewer: refused, by the check as by the levels.
      {"6000 x 6000, 32 bits under a 124-byte header", 6000, 6000, -1, false, 124, 32, false, 100},
      {"6000 x 6000 PNG", 6000, 6000, -1, false, 40, 24, true, 100},
  };
  const int limitBefore = QImageReader::allocationLimit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes;
    if (c.png) {
      QImage mono(c.width, c.height, QImage::Format_Mono);
      mono.fill(1);
      QBuffer buffer(&bytes);
      ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && mono.save(&buffer, "PNG"));
    } else {
      test::BmpSpec s;
      s.width = 2;
      s.height = 2;
      s.headerSize = c.headerSize;
      s.bits = c.bits;
      bytes = test::bmpBytes(s);
      qToLittleEndian<qint32>(c.width, bytes.data() + 18);
      qToLittleEndian<qint32>(c.height, bytes.data() + 22);
    }
    if (c.keep >= 0) bytes.truncate(c.keep);
    const QString path =
        dir.filePath(c.png ? QStringLiteral("vaara.png") : QStringLiteral("vaara.bmp"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    if (c.limitMb) QImageReader::setAllocationLimit(c.limitMb);
    const auto limitBack = qScopeGuard([&] { QImageReader::setAllocationLimit(limitBefore); });
    if (c.limitMb) {
      EXPECT_EQ(cad::BackgroundLevels::check(path).problem, "Kuva on tässä muodossa liian suuri.");
      EXPECT_LT(cad::CadCanvas().OpenBitmap(path), 0);
    }
    cad::BackgroundLevels levels(256);
    levels.open(path);
    EXPECT_EQ(!levels.isNull(), c.shown);
    if (!c.shown) continue;
    const QImage& coarse = levels.level(levels.count() - 1);
    EXPECT_EQ(coarse.size(), QSize(500, 375));
    EXPECT_EQ(coarse.pixel(250, 200), qRgb(0, 0, 0));
  }
}

// A picture cut short (a copy or download broken off) is refused in words
// by the check, before anything is stored, as a cut bitmap is; whole, the
// same picture is taken and shown.
TEST_F(BackgroundLevelsTest, ACutPngOrGifIsRefusedInWords) {
  QByteArray png;
  {
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && smooth(300, 200).save(&buffer, "PNG"));
  }
  const struct {
    const char* name;
    QByteArray bytes;
  } pictures[] = {{"tausta.png", png}, {"tausta.gif", test::greyGif(300, 200)}};
  for (const auto& p : pictures) {
    for (const double kept : {1.0, 0.9, 0.5}) {
      SCOPED_TRACE(std::string(p.name) + " " + std::to_string(kept));
      const QString path = dir.filePath(QLatin1String(p.name));
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(p.bytes.left(qsizetype(double(p.bytes.size()) * kept)));
      f.close();
      const bool whole = kept == 1.0;
      const cad::PictureCheck c = cad::BackgroundLevels::check(path);
      EXPECT_EQ(c.ok(), whole);
      EXPECT_EQ(c.problem, whole ? QString() : QStringLiteral("Kuva on vioittunut tai katkennut."));
      EXPECT_EQ(cad::CadCanvas().OpenBitmap(path) >= 0, whole);
      cad::BackgroundLevels levels(64);
      levels.open(path);
      EXPECT_EQ(levels.isNull(), !whole);
      if (whole) {
        EXPECT_EQ(levels.size(), QSize(300, 200));
        EXPECT_EQ(qGreen(levels.level(0).pixel(100, 20)),
                  qGreen(QImageReader(path).read().pixel(100, 20)));
      }
    }
  }
}

// A GIF of many times what the check reads of it at a time, cut anywhere in
// its picture's data, is refused; whole, it is taken.
TEST_F(BackgroundLevelsTest, ALongGifCutAnywhereIsRefused) {
  const QByteArray gif = test::greyGif(700, 500);
  const QString path = dir.filePath(QStringLiteral("tausta.gif"));
  for (int tenths = 1; tenths <= 10; ++tenths) {
    SCOPED_TRACE(tenths);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(gif.left(gif.size() * tenths / 10));
    f.close();
    EXPECT_EQ(cad::BackgroundLevels::check(path).ok(), tenths == 10);
  }
}

TEST_F(BackgroundLevelsTest, AForgedHeaderTakesAboutItsPictureAndNoMore) {
  // A file of a few bytes claiming one long row or one long column, just
  // within the allocation limit: the levels a view builds, up to the full
  // size, take about the picture's memory, not that of tables or reads as
  // long as the row or the column.
  constexpr int kLimitMb = 32;
  const QSize claims[] = {{8'000'000, 1}, {1, -8'000'000}};
  for (const QSize claim : claims) {
    SCOPED_TRACE(claim.width());
    test::BmpSpec s;
    s.width = 2;
    s.height = 2;
    QByteArray bytes = test::bmpBytes(s);
    qToLittleEndian<qint32>(claim.width(), bytes.data() + 18);
    qToLittleEndian<qint32>(claim.height(), bytes.data() + 22);
    const QString path = dir.filePath(QStringLiteral("pitka.bmp"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    const int code = test::runWithAddressSpaceLimit(long(kLimitMb + 16) << 20, [&] {
      QImageReader::setAllocationLimit(kLimitMb);
      cad::BackgroundLevels levels(256);
      levels.open(path);
      if (levels.isNull()) return 2;
      const QImage& coarse = levels.level(levels.count() - 1);
      const QImage& full = levels.level(0);
      return full.size() == QSize(claim.width(), std::abs(claim.height())) && !coarse.isNull() &&
                     full.pixel(0, 0) == qRgb(255, 255, 255)
                 ? 0
                 : 3;
    });
    EXPECT_EQ(code, 0);
  }
}

namespace {

// A channel cut to its mask's bits and widened again to 0 .. 255, as a
// plain decode of the file's value does it: the top value is white.
int widened(int channel, quint32 mask) {
  if (mask == 0) return 0;
  const quint32 v = test::toField(channel, mask);
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  const quint64 top = mask >> shift, q = v >> shift;
  return int((q * 255 + top / 2) / top);
}

QImage throughMasks(const QImage& picture, const quint32 (&masks)[3]) {
  QImage out(picture.size(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb c = picture.pixel(x, y);
      out.setPixel(x, y,
                   qRgb(widened(qRed(c), masks[0]), widened(qGreen(c), masks[1]),
                        widened(qBlue(c), masks[2])));
    }
  return out;
}

// Smooth colours with white, black and the pure channels in the corners.
QImage cornered(int w, int h) {
  QImage img = smooth(w, h);
  img.setPixel(0, 0, qRgb(255, 255, 255));
  img.setPixel(w - 1, 0, qRgb(0, 0, 0));
  img.setPixel(0, h - 1, qRgb(255, 0, 0));
  img.setPixel(w - 1, h - 1, qRgb(0, 255, 255));
  return img;
}

}  // namespace

// 16-bit, bit-field and OS/2 bitmaps and a colour table longer than 256
// entries: the full size as their bytes say, each channel widened to the
// full range, and the levels averaged from it.
TEST_F(BackgroundLevelsTest, ScannerKindsReadAsTheirBytesSay) {
  struct Case {
    const char* name;
    test::BmpSpec spec;
    QImage expected;
  };
  std::vector<Case> cases;
  const QImage colours = cornered(64, 36);
  const quint32 m555[3] = {0x7c00, 0x03e0, 0x001f};
  const quint32 m565[3] = {0xf800, 0x07e0, 0x001f};
  const quint32 m1010[3] = {0x3ff00000, 0x000ffc00, 0x000003ff};
  const quint32 mBgr[3] = {0x000000ff, 0x0000ff00, 0x00ff0000};
  auto add = [&](const char* name, int bits, const quint32(&masks)[3], int compression,
                 int headerSize, bool topDown) {
    test::BmpSpec s;
    s.picture = colours;
    s.bits = bits;
    s.compression = compression;
    s.headerSize = headerSize;
    s.topDown = topDown;
    std::copy(masks, masks + 3, s.masks);
    cases.push_back({name, s, throughMasks(colours, masks)});
  };
  add("16 bits 5-5-5", 16, m555, 0, 40, false);
  add("16 bits 5-5-5, top row first", 16, m555, 0, 124, true);
  add("16 bits 5-6-5", 16, m565, 3, 40, false);
  add("16 bits 5-6-5, later header", 16, m565, 3, 108, false);
  add("32 bits 10-10-10", 32, m1010, 3, 40, false);
  add("32 bits red lowest, later header", 32, mBgr, 3, 124, true);
  const QImage indexed = runs(68, 36, 200);
  auto addIndexed = [&](const char* name, int headerSize, bool os2, int compression, int extra) {
    test::BmpSpec s;
    s.picture = indexed;
    s.bits = 8;
    s.headerSize = headerSize;
    s.os2 = os2;
    s.compression = compression;
    s.extraColours = extra;
    cases.push_back({name, s, indexed.convertToFormat(QImage::Format_RGB32)});
  };
  addIndexed("OS/2 12-byte header, 8 bits", 12, true, 0, 0);
  addIndexed("OS/2 64-byte header, 8 bits", 64, true, 0, 0);
  addIndexed("OS/2 64-byte header, RLE8", 64, true, 1, 0);
  addIndexed("a table of 300 colours", 40, false, 0, 100);
  addIndexed("a table of 300 colours, RLE8", 40, false, 1, 100);
  {
    test::BmpSpec s;
    s.picture = colours;
    s.headerSize = 12;
    s.os2 = true;
    cases.push_back({"OS/2 12-byte header, 24 bits", s, colours});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = write(c.spec);
    cad::BackgroundLevels levels(16);
    levels.open(path);
    ASSERT_EQ(levels.size(), c.expected.size());
    const QRect all(QPoint(0, 0), c.expected.size());
    EXPECT_EQ(
        largestDifference(levels.pixels(0, QRect(5, 3, 20, 30)), c.expected.copy(5, 3, 20, 30)), 0);
    EXPECT_EQ(largestDifference(levels.pixels(0, all), c.expected), 0);
    // The next level, each pixel its 2 x 2 block's average.
    const QImage half = levels.level(1);
    const QRgb a = c.expected.pixel(2, 2), b = c.expected.pixel(3, 2), d = c.expected.pixel(2, 3),
               e = c.expected.pixel(3, 3);
    EXPECT_EQ(half.pixel(1, 1), qRgb((qRed(a) + qRed(b) + qRed(d) + qRed(e) + 2) / 4,
                                     (qGreen(a) + qGreen(b) + qGreen(d) + qGreen(e) + 2) / 4,
                                     (qBlue(a) + qBlue(b) + qBlue(d) + qBlue(e) + 2) / 4));
  }
}

// A scan of 12000 x 9000 pixels in 24 bits, beyond what the image reader
// would take whole (324 MB): taken with its size, and a view of the whole,
// a part of the half size and one at full detail read within a bound well
// under the picture's size. Each pixel's colour is its 64 x 64 block's.
TEST_F(BackgroundLevelsTest, AScanBeyondTheImageReadersLimitIsReadInParts) {
  constexpr int kW = 12000, kH = 9000, kBlock = 64;
  const auto colour = [](int x, int y) { return qRgb(x / kBlock % 256, y / kBlock % 256, 90); };
  const QString path = dir.filePath(QStringLiteral("skannattu.bmp"));
  {
    test::BmpSpec s;
    s.width = kW;
    s.height = kH;
    QByteArray head = test::bmpBytes([] {
                        test::BmpSpec small;
                        small.width = 1;
                        small.height = 1;
                        return small;
                      }())
                          .left(54);
    qToLittleEndian<qint32>(kW, head.data() + 18);
    qToLittleEndian<qint32>(kH, head.data() + 22);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(head);
    QByteArray row(kW * 3, '\0');
    for (int i = 0; i < kH; ++i) {
      const int y = kH - 1 - i;
      for (int x = 0; x < kW; ++x) {
        const QRgb c = colour(x, y);
        row[3 * x] = char(qBlue(c));
        row[3 * x + 1] = char(qGreen(c));
        row[3 * x + 2] = char(qRed(c));
      }
      ASSERT_EQ(f.write(row), row.size());
    }
  }
  const int code = test::runWithAddressSpaceLimit(64L << 20, [&] {
    cad::CadCanvas canvas;
    const int handle = canvas.OpenBitmap(path);
    if (handle < 0 || canvas.GetBitmapWidth(handle) != kW || canvas.GetBitmapHeight(handle) != kH)
      return 2;
    cad::BackgroundLevels levels(256);
    levels.open(path);
    if (levels.size() != QSize(kW, kH)) return 3;
    // A view of the whole from the eighth size; a view of the half size and
    // one at full detail near the top right corner.
    const QImage eighth = levels.pixels(3, QRect(QPoint(0, 0), levels.levelSize(3)));
    if (eighth.size() != QSize(kW / 8, kH / 8)) return 4;
    for (const QPoint at : {QPoint(0, 0), QPoint(1499, 0), QPoint(700, 1124), QPoint(333, 555)})
      if (eighth.pixel(at) != colour(at.x() * 8, at.y() * 8)) return 5;
    const QRect halfPart(4200, 100, 900, 650);
    const QImage half = levels.pixels(1, halfPart);
    for (int y = 0; y < halfPart.height(); y += 7)
      for (int x = 0; x < halfPart.width(); x += 5)
        if (half.pixel(x, y) != colour(2 * (x + halfPart.x()), 2 * (y + halfPart.y()))) return 6;
    const QRect fullPart(kW - 1000, 20, 1000, 700);
    const QImage full = levels.pixels(0, fullPart);
    for (int y = 0; y < fullPart.height(); ++y)
      for (int x = 0; x < fullPart.width(); ++x)
        if (full.pixel(x, y) != colour(x + fullPart.x(), y + fullPart.y())) return 7;
    return 0;
  });
  EXPECT_EQ(code, 0);
  QFile::remove(path);
}

// Once a view far out has read the runs, a part at full detail starts from
// where its rows were seen to begin: each part as the whole decode gives
// it, also across a jump that passes over such a place and at the top.
TEST_F(BackgroundLevelsTest, APartOfRunsReadAfterTheWholeIsAsTheWholeDecode) {
  // 40 x 100: each row one run of its colour, but row 30 in file order a
  // run of five and a jump three right and four up, over row 32, to a run
  // of sixteen on row 34.
  QByteArray commands;
  for (int i = 0; i < 100; ++i) {
    if (i >= 31 && i <= 33) continue;
    if (i == 30)
      commands += QByteArray::fromHex("0501 00020304");
    else if (i == 34)
      commands += QByteArray::fromHex("1002 0000");
    else
      commands += QByteArray::fromHex("28") + char(i % 3) + QByteArray::fromHex("0000");
  }
  commands += QByteArray::fromHex("0001");
  const QString jump = writeRuns("hyppy.bmp", 40, 100, 8, "0000ff00 00ff0000 ff000000", commands);
  test::BmpSpec rle4;
  rle4.picture = runs(150, 230, 16);
  rle4.bits = 4;
  rle4.compression = 2;
  test::BmpSpec rle8 = rle4;
  rle8.picture = runs(150, 230, 200);
  rle8.bits = 8;
  rle8.compression = 1;
  for (const QString& path : {jump, write(rle4, "rle4.bmp"), write(rle8, "rle8.bmp")}) {
    SCOPED_TRACE(path.toStdString());
    cad::BackgroundLevels whole(1);
    whole.open(path);
    const QImage expected = whole.level(0);
    cad::BackgroundLevels levels(16);
    levels.open(path);
    levels.level(levels.count() - 1);
    const int h = expected.height();
    for (const QRect part : {QRect(0, h - 40, 40, 10), QRect(3, h - 38, 20, 3), QRect(0, 0, 40, 4),
                             QRect(1, h - 70, 30, 12), QRect(0, h - 33, 40, 1)}) {
      SCOPED_TRACE(part.y());
      // Each alone, as after a jump of the view.
      levels.pixels(levels.count() - 1, QRect(0, 0, 1, 1));
      EXPECT_EQ(levels.pixels(0, part), expected.copy(part));
    }
  }
}

// A 4-bit run gives its byte's two colours in turn, the high half first.
TEST_F(BackgroundLevelsTest, AFourBitRunAlternatesItsTwoColours) {
  // 7 x 2, the bottom row first: "06 12" 1,2,1,2,1,2 and one pixel of 3;
  // "07 21" 2,1,2,1,2,1,2.
  const QString path = writeRuns("kaksi.bmp", 7, 2, 4, "00000000 0000ff00 00ff0000 ff000000",
                                 QByteArray::fromHex("0612 0130 0000 0721 0000 0001"));
  const QRgb colour[] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
  const int index[2][7] = {{2, 1, 2, 1, 2, 1, 2}, {1, 2, 1, 2, 1, 2, 3}};
  QImage expected(7, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 7; ++x) expected.setPixel(x, y, colour[index[y][x]]);
  cad::BackgroundLevels levels(1);
  levels.open(path);
  EXPECT_EQ(levels.pixels(0, QRect(0, 0, 7, 2)), expected);
}

// A view at full detail keeps the part it read with a margin: a pan of a
// few pixels draws from it without reading the file again (cut here to
// its header after the first read, so that a read again would give black),
// and a pan beyond it reads anew.
TEST_F(BackgroundLevelsTest, ASmallPanAtFullDetailDoesNotReadTheFileAgain) {
  test::BmpSpec s;
  s.picture = noise(200, 150);
  const QString path = write(s);
  cad::BackgroundLevels levels(16);
  levels.open(path);
  const QRect view(50, 40, 80, 60);
  EXPECT_EQ(levels.pixels(0, view), s.picture.copy(view));
  ASSERT_TRUE(QFile::resize(path, 54));
  for (const QPoint pan : {QPoint(3, 0), QPoint(-4, 2), QPoint(0, -5)}) {
    SCOPED_TRACE(pan.x());
    EXPECT_EQ(levels.pixels(0, view.translated(pan)), s.picture.copy(view.translated(pan)));
  }
  const QImage far = levels.pixels(0, view.translated(60, 40));
  EXPECT_EQ(far.pixel(10, 10), qRgb(0, 0, 0));
}

// A view at full detail walked a screen at a time over the picture and past
// its edges, so that its parts differ in size and place: each shows the
// picture, whether its rows are stored plain or as runs.
TEST_F(BackgroundLevelsTest, PansOfAScreenAtFullDetailShowThePictureEverywhere) {
  test::BmpSpec plain;
  plain.picture = noise(230, 170);
  test::BmpSpec rle8;
  rle8.picture = runs(230, 170, 200);
  rle8.bits = 8;
  rle8.compression = 1;
  for (const test::BmpSpec& s : {plain, rle8}) {
    SCOPED_TRACE(s.compression);
    cad::BackgroundLevels levels(16);
    levels.open(write(s));
    const QImage picture = s.picture.convertToFormat(QImage::Format_RGB32);
    QRect view(-20, -10, 80, 60);
    for (const QPoint step : {QPoint(80, 0), QPoint(80, 0), QPoint(80, 0), QPoint(0, 60),
                              QPoint(0, 60), QPoint(-80, 0), QPoint(-80, -60), QPoint(-80, -60)}) {
      view.translate(step);
      const QRect inside = view.intersected(QRect(QPoint(0, 0), picture.size()));
      SCOPED_TRACE(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y()).toStdString());
      EXPECT_EQ(levels.pixels(0, inside), picture.copy(inside));
    }
  }
}

// A picture of indices, stored plain or as runs, averages to the very
// levels of its colours stored as 24 bits; so does a plain one cut in the
// middle of a row, the rest of it the first colour.
TEST_F(BackgroundLevelsTest, IndexedLevelsAreThoseOfTheSameColoursIn24Bits) {
  struct Case {
    const char* name;
    int bits, compression, colours;
    int cutRows = 0;  // rows left whole, and half the next, of a cut file
  };
  const Case cases[] = {{"8 bits", 8, 0, 200},
                        {"RLE8", 8, 1, 200},
                        {"RLE4", 4, 2, 16},
                        {"8 bits, cut", 8, 0, 200, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::BmpSpec indexed;
    indexed.picture = runs(301, 203, c.colours);
    indexed.bits = c.bits;
    indexed.compression = c.compression;
    const QString path = write(indexed, "indeksit.bmp");
    test::BmpSpec rgb;
    rgb.picture = indexed.picture;
    if (c.cutRows > 0) {
      cad::BmpRows rows;
      ASSERT_TRUE(cad::BackgroundLevels::directRows(path, rows));
      ASSERT_TRUE(QFile::resize(path, rows.start + rows.stride * c.cutRows + 150));
      // The rows from the bottom up.
      for (int y = 0; y < 203 - c.cutRows; ++y)
        for (int x = y == 203 - c.cutRows - 1 ? 150 : 0; x < 301; ++x)
          rgb.picture.setPixel(x, y, 0);
    }
    rgb.picture = rgb.picture.convertToFormat(QImage::Format_RGB888);
    cad::BackgroundLevels levels(1), expected(1);
    levels.open(path);
    expected.open(write(rgb, "rgb.bmp"));
    ASSERT_EQ(levels.count(), expected.count());
    for (int n = levels.count() - 1; n > 0; --n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(levels.level(n), expected.level(n));
    }
  }
}

namespace {

// Random run-length commands for rows of `width` (RLE8, or RLE4 when
// `four`): runs of 1 to 255 pixels, some past the row's end, pixels as
// they are of odd and even counts, rows ended early, jumps, and the
// picture ended after `rows` rows; with where a run and some pixels as
// they are begin, past the first half.
struct Commands {
  QByteArray bytes;
  int run = 0, pixels = 0;
};

Commands randomCommands(int width, int rows, bool four, unsigned seed) {
  std::mt19937 random(seed);
  Commands out;
  auto byte = [&out](int b) { out.bytes.append(char(b)); };
  for (int y = 0, x = 0; y < rows;) {
    const unsigned pick = random() % 100;
    const bool later = y > rows / 2;
    if (pick < 3 && y + 3 < rows) {  // a jump right and up
      const int dx = int(random() % 30), dy = int(random() % 3);
      byte(0), byte(2), byte(dx), byte(dy);
      x += dx;
      y += dy;
    } else if (pick < 8 || x >= width) {  // the row ends
      byte(0), byte(0);
      ++y;
      x = 0;
    } else if (pick < 30) {  // pixels as they are
      const int n = 3 + int(random() % (pick < 27 ? 20 : 253));
      if (later && !out.pixels && n > 10) out.pixels = int(out.bytes.size());
      byte(0), byte(n);
      const int bytes = four ? (n + 1) / 2 : n;
      for (int i = 0; i < bytes; ++i) byte(int(random() % 256));
      if (bytes & 1) byte(0);
      x += n;
    } else {
      const int n = 1 + int(random() % (pick < 80 ? 16 : 255));
      if (later && !out.run) out.run = int(out.bytes.size());
      byte(n), byte(int(random() % 256));
      x += n;
    }
  }
  byte(0), byte(1);
  return out;
}

}  // namespace

// A run-length picture averages to the very levels of its full size stored
// as 24 bits, however its runs lie over the blocks and rows, whatever the
// blocks' widths, and also when the file ends within a command.
TEST_F(BackgroundLevelsTest, RunLengthLevelsAreThoseOfTheirFullSizeIn24Bits) {
  enum Cut { Whole, InARun, InPixels };
  struct Case {
    const char* name;
    int width, height, bits;
    int rows;  // given before the picture ends
    Cut cut = Whole;
  };
  const Case cases[] = {
      {"RLE8, odd width", 301, 67, 8, 67},
      {"RLE8, rows of whole blocks", 256, 70, 8, 70},
      {"RLE8, narrow", 37, 41, 8, 41},
      {"RLE8, ended early", 301, 67, 8, 40},
      {"RLE8, cut in a run", 301, 67, 8, 67, InARun},
      {"RLE8, cut in pixels as they are", 301, 67, 8, 67, InPixels},
      {"RLE4, odd width", 203, 57, 4, 57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Commands commands = randomCommands(c.width, c.rows, c.bits == 4, unsigned(c.width + c.rows));
    if (c.cut == InARun) commands.bytes.truncate(commands.run + 1);
    if (c.cut == InPixels) commands.bytes.truncate(commands.pixels + 2 + 5);
    ASSERT_GT(commands.run * commands.pixels, 0);
    QByteArray colours;
    std::mt19937 random(3);
    for (int i = 0; i < (c.bits == 8 ? 256 : 16); ++i) {
      const quint32 colour = random();
      colours += QByteArray(reinterpret_cast<const char*>(&colour), 3) + char(0);
    }
    const QString path = writeRuns("rle.bmp", c.width, c.height, c.bits,
                                   colours.toHex().constData(), commands.bytes);
    cad::BackgroundLevels levels(1), expected(1);
    levels.open(path);
    test::BmpSpec rgb;
    rgb.picture = levels.level(0).convertToFormat(QImage::Format_RGB888);
    expected.open(write(rgb, "rgb.bmp"));
    ASSERT_EQ(levels.count(), expected.count());
    for (int n = 1; n < levels.count(); ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(levels.level(n), expected.level(n));
    }
  }
}
