#pragma once
// Windows bitmaps written byte by byte, so that a test can give a header
// any size, depth or resolution, and a small map with a background.

#include <QByteArray>
#include <QDir>
#include <QFile>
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
};

inline QByteArray bmpBytes(const BmpSpec& s) {
  const int rowBytes = ((s.width * 3) + 3) & ~3;
  const int offset = 14 + s.headerSize;
  QByteArray b(offset + rowBytes * s.height, '\0');
  auto* p = reinterpret_cast<uchar*>(b.data());
  p[0] = 'B';
  p[1] = 'M';
  qToLittleEndian<quint32>(quint32(b.size()), p + 2);
  qToLittleEndian<quint32>(quint32(offset), p + 10);
  uchar* h = p + 14;
  qToLittleEndian<quint32>(quint32(s.headerSize), h);
  qToLittleEndian<qint32>(s.width, h + 4);
  qToLittleEndian<qint32>(s.height, h + 8);
  qToLittleEndian<quint16>(quint16(s.planes), h + 12);
  qToLittleEndian<quint16>(quint16(s.bits), h + 14);
  qToLittleEndian<qint32>(s.ppmX, h + 24);
  qToLittleEndian<qint32>(s.ppmY, h + 28);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      uchar* px = p + offset + y * rowBytes + x * 3;
      px[0] = s.blue;
      px[1] = s.green;
      px[2] = s.red;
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
