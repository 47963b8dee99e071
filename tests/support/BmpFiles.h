#pragma once
// Windows bitmaps written byte by byte, so that a test can give a header
// any size, depth or resolution, and a small map with a background. The
// pixels are one colour, or a picture's (24 or 32 bits).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

namespace ralvo::test {

struct BmpSpec {
  int width = 4, height = 2;
  int headerSize = 40;
  int bits = 24;
  int ppmX = 2835, ppmY = 2835;
  int planes = 1;
  unsigned char red = 255, green = 255, blue = 255;
  QImage picture{};      // when set: its size and pixels
  bool topDown = false;  // rows stored top first (a negative height)
  int gap = 0;           // bytes between the header and the rows
};

inline QByteArray bmpBytes(BmpSpec s) {
  if (!s.picture.isNull()) {
    s.width = s.picture.width();
    s.height = s.picture.height();
  }
  const int pixelBytes = s.bits == 32 ? 4 : 3;
  const int rowBytes = ((s.width * pixelBytes) + 3) & ~3;
  const int offset = 14 + s.headerSize + s.gap;
  QByteArray b(offset + rowBytes * s.height, '\0');
  auto* p = reinterpret_cast<uchar*>(b.data());
  p[0] = 'B';
  p[1] = 'M';
  qToLittleEndian<quint32>(quint32(b.size()), p + 2);
  qToLittleEndian<quint32>(quint32(offset), p + 10);
  uchar* h = p + 14;
  qToLittleEndian<quint32>(quint32(s.headerSize), h);
  qToLittleEndian<qint32>(s.width, h + 4);
  qToLittleEndian<qint32>(s.topDown ? -s.height : s.height, h + 8);
  qToLittleEndian<quint16>(quint16(s.planes), h + 12);
  qToLittleEndian<quint16>(quint16(s.bits), h + 14);
  qToLittleEndian<qint32>(s.ppmX, h + 24);
  qToLittleEndian<qint32>(s.ppmY, h + 28);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      uchar* px = p + offset + y * rowBytes + x * pixelBytes;
      if (s.picture.isNull()) {
        px[0] = s.blue;
        px[1] = s.green;
        px[2] = s.red;
      } else {
        const QRgb c = s.picture.pixel(x, s.topDown ? y : s.height - 1 - y);
        px[0] = uchar(qBlue(c));
        px[1] = uchar(qGreen(c));
        px[2] = uchar(qRed(c));
      }
      if (pixelBytes == 4) px[3] = 0x5a;  // no alpha: ignored
    }
  return b;
}

inline QString writeBmp(const QString& path, const BmpSpec& s) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(bmpBytes(s));
  return path;
}

}  // namespace ralvo::test
