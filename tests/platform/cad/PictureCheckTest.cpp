// SPDX-License-Identifier: MIT
// The picture check alone: each refusal in its own words, the size of a
// picture taken, and a picture for the image reader decoded once for its
// check and its showing, again only when the file has changed, whatever its
// modification time says.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/cad/BackgroundLevels.h"
#include "platform/cad/PictureCheck.h"
#include "support/BmpFiles.h"
#include "support/GifFiles.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QImage stripes(int w, int h, QRgb a, QRgb b) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, (x / 10) % 2 ? a : b);
  return image;
}

// A bitmap of `spec` claiming `width` x `height`, cut to `keep` bytes (-1 all).
QByteArray claiming(test::BmpSpec spec, int width, int height, int keep = -1) {
  QByteArray bytes = test::bmpBytes(spec);
  qToLittleEndian<qint32>(width, bytes.data() + 18);
  qToLittleEndian<qint32>(height, bytes.data() + 22);
  return keep < 0 ? bytes : bytes.left(keep);
}

}  // namespace

TEST(PictureCheck, EachRefusalInItsWordsAndTheSizeOfAPictureTaken) {
  QTemporaryDir dir;
  test::BmpSpec fields;
  fields.bits = 32;
  fields.compression = 3;
  fields.masks[0] = 0x00ff00ff;  // red in two runs of bits
  test::BmpSpec wide16 = fields;
  wide16.bits = 16;
  wide16.masks[0] = 0x1f0000;  // past a 16-bit pixel
  test::BmpSpec indexed;
  indexed.bits = 8;
  test::BmpSpec topDown;
  topDown.width = 30;
  topDown.height = 20;
  topDown.topDown = true;
  const QByteArray whole = png(stripes(40, 30, qRgb(10, 200, 10), qRgb(200, 10, 10)));
  const QByteArray gif = test::greyGif(60, 50);
  const struct {
    const char* what;
    QByteArray bytes;
    QString problem;
    QSize size;
  } cases[] = {
      {"bit fields no channel has",
       test::bmpBytes(fields),
       "Kuvan värikentät ovat virheelliset.",
       {}},
      {"16-bit fields past the pixel",
       test::bmpBytes(wide16),
       "Kuvan värikentät ovat virheelliset.",
       {}},
      {"cut in its colour table",
       test::bmpBytes(indexed).left(54 + 40),
       "Tiedosto loppuu ennen kuvaa.",
       {}},
      {"wider than the largest side, beyond the reader's limit",
       claiming({}, 30001, 9000),
       "Kuva on suurempi kuin 30000 x 30000 pistettä.",
       {}},
      {"beyond the reader's limit without its rows",
       claiming({}, 20000, 20000),
       "Tiedosto loppuu ennen kuvan viimeistä riviä.",
       {}},
      {"no picture at all", "Tämä ei ole kuva.", "Kuvan muotoa ei tunneta.", {}},
      {"a PNG cut short",
       whole.left(whole.size() * 2 / 3),
       "Kuva on vioittunut tai katkennut.",
       {}},
      {"a GIF cut short", gif.left(gif.size() - 40), "Kuva on vioittunut tai katkennut.", {}},
      // Within the reader's limit a bitmap shows what it holds.
      {"a bitmap within the limit, cut", claiming({}, 2000, 1000, 200), {}, {2000, 1000}},
      {"a bitmap stored top row first", test::bmpBytes(topDown), {}, {30, 20}},
      {"a PNG", whole, {}, {40, 30}},
      {"a GIF", gif, {}, {60, 50}},
  };
  const QString path = dir.filePath(QStringLiteral("kuva.bmp"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path);
    test::writeFile(path, c.bytes);
    const cad::PictureCheck check = cad::checkPicture(path);
    EXPECT_EQ(check.problem.toStdString(), c.problem.toStdString());
    EXPECT_EQ(check.size, c.size);
  }
  const QString fifo = dir.filePath(QStringLiteral("putki.bmp"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& name : {dir.filePath(QStringLiteral("eiole.bmp")), fifo, dir.path()}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(cad::checkPicture(name).problem, "Tiedostoa ei löydy.");
  }
}

// "Hae tausta" checks a picture and then shows it: the check's decode is
// the one shown. A refused one is not decoded again for its words either.
TEST(PictureCheck, APictureIsDecodedOnceForItsCheckAndItsShowing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tausta.bmp"));
  const struct {
    const char* what;
    QByteArray bytes;
  } pictures[] = {{"PNG", png(stripes(64, 48, qRgb(10, 200, 10), qRgb(0, 0, 0)))},
                  {"GIF", test::greyGif(64, 48)}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.what);
    test::writeFile(path, p.bytes);
    const int before = cad::pictureDecodes();
    ASSERT_TRUE(cad::checkPicture(path).ok());
    cad::BackgroundLevels levels(16);
    levels.open(path);
    ASSERT_FALSE(levels.isNull());
    EXPECT_EQ(cad::pictureDecodes() - before, 1);
    EXPECT_EQ(levels.level(0), QImageReader(path).read().convertToFormat(QImage::Format_RGB32));
    // Asked again while shown (the calibration asks its size): not decoded.
    EXPECT_TRUE(cad::checkPicture(path).ok());
    EXPECT_EQ(cad::pictureDecodes() - before, 1);
  }

  // Its colours changed in place with the time put back: decoded again and
  // shown new.
  cad::BackgroundLevels levels(16);
  levels.open(path);
  ASSERT_EQ(levels.level(0).pixel(3, 4), qRgb(7, 7, 7));
  QByteArray red;
  for (int i = 0; i < 256; ++i) red += QByteArray("\xC8\x0A\x0A", 3);
  test::rewriteKeepingTime(path, 13, red);  // the GIF's colour table
  int before = cad::pictureDecodes();
  ASSERT_TRUE(cad::checkPicture(path).ok());
  levels.open(path);
  EXPECT_EQ(cad::pictureDecodes() - before, 1);
  EXPECT_EQ(levels.level(0).pixel(3, 4), qRgb(200, 10, 10));

  // No longer shown, it is not kept: a later check reads the file.
  levels.clear();
  before = cad::pictureDecodes();
  EXPECT_TRUE(cad::checkPicture(path).ok());
  EXPECT_EQ(cad::pictureDecodes() - before, 1);

  // A refused picture: its words asked again are not a second decode.
  test::writeFile(path, test::greyGif(64, 48).left(1200));
  before = cad::pictureDecodes();
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(cad::checkPicture(path).problem, "Kuva on vioittunut tai katkennut.");
  levels.open(path);
  EXPECT_TRUE(levels.isNull());
  EXPECT_EQ(cad::pictureDecodes() - before, 1);
}
