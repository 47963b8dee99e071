// SPDX-License-Identifier: MIT
#pragma once
// Windows bitmaps written byte by byte, so that a test can give a header
// any size, depth or resolution, and a small map with a background. The
// pixels are one colour, or a picture's: 24 or 32 bits, 16 or 32 bits
// through masks (each channel cut to its mask's bits), or 1, 4 or 8 bits
// of an Indexed8 picture with its colour table, plain or run-length encoded;
// or OS/2's 12-byte header, with 16-bit sizes and 3-byte colours.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>
#include <vector>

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
  int compression = 0;   // 1 RLE8, 2 RLE4 (8 or 4 bits), 3 bit fields
  // Of 16 bits, or of 32 with bit fields: red, green and blue (16 bits
  // without bit fields are 5-5-5).
  quint32 masks[3] = {0x7c00, 0x03e0, 0x001f};
  bool os2 = false;      // with headerSize 12: OS/2's first header
  int extraColours = 0;  // table entries beyond the picture's, unused
};

// A channel of 0 .. 255 cut to a mask's bits, where the mask puts them.
inline quint32 toField(int channel, quint32 mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  const quint64 top = quint64(mask >> shift);
  return quint32((quint64(channel) * top + 127) / 255) << shift;
}

// One row of colour indices run-length encoded, ended by an end of line:
// runs of three or more as runs, the rest as pixels as they are.
inline void appendEncodedRow(QByteArray& out, const std::vector<int>& index, bool four) {
  const int w = int(index.size());
  auto runAt = [&](int i) {
    int n = 1;
    while (i + n < w && n < 255 && index[size_t(i + n)] == index[size_t(i)]) ++n;
    return n;
  };
  auto run = [&](int i, int n) {
    out.append(char(n));
    out.append(char(four ? index[size_t(i)] << 4 | index[size_t(i)] : index[size_t(i)]));
  };
  for (int i = 0; i < w;) {
    int n = runAt(i);
    if (n >= 3) {
      run(i, n);
      i += n;
      continue;
    }
    int end = i;
    while (end < w && end - i < 255 && runAt(end) < 3) ++end;
    if (end - i < 3) {  // too short to be given as it is
      run(i, n);
      i += n;
      continue;
    }
    n = end - i;
    out.append('\0');
    out.append(char(n));
    const int bytes = four ? (n + 1) / 2 : n;
    for (int b = 0; b < bytes; ++b) {
      if (!four) {
        out.append(char(index[size_t(i + b)]));
        continue;
      }
      const int hi = index[size_t(i + 2 * b)];
      const int lo = 2 * b + 1 < n ? index[size_t(i + 2 * b + 1)] : 0;
      out.append(char(hi << 4 | lo));
    }
    if (bytes & 1) out.append('\0');
    i = end;
  }
  out.append('\0');
  out.append('\0');
}

inline QByteArray bmpBytes(BmpSpec s) {
  if (!s.picture.isNull()) {
    s.width = s.picture.width();
    s.height = s.picture.height();
  }
  const bool indexed = s.bits <= 8 && s.picture.format() == QImage::Format_Indexed8;
  QList<QRgb> table = indexed ? s.picture.colorTable() : QList<QRgb>{};
  for (int i = 0; i < s.extraColours; ++i) table.push_back(qRgb(i % 256, 7, 200));
  const bool fields = s.bits == 16 || s.compression == 3;
  const int pixelBytes = s.bits == 32 ? 4 : s.bits == 16 ? 2 : 3;
  const int rowBytes =
      indexed ? (s.width * s.bits + 31) / 32 * 4 : ((s.width * pixelBytes) + 3) & ~3;
  const bool core = s.os2 && s.headerSize == 12;
  const int entry = core ? 3 : 4;
  const int maskBytes = s.compression == 3 && s.headerSize == 40 ? 12 : 0;
  const int tableAt = s.headerSize + maskBytes;
  const int offset = 14 + tableAt + entry * int(table.size()) + s.gap;
  QByteArray b(offset + rowBytes * s.height, '\0');
  auto* p = reinterpret_cast<uchar*>(b.data());
  uchar* h = p + 14;
  for (int i = 0; i < table.size(); ++i) {
    uchar* c = h + tableAt + entry * i;
    c[0] = uchar(qBlue(table[i]));
    c[1] = uchar(qGreen(table[i]));
    c[2] = uchar(qRed(table[i]));
  }
  if (indexed) {
    QByteArray encoded;
    for (int y = 0; y < s.height; ++y) {
      const int row = s.topDown ? y : s.height - 1 - y;
      std::vector<int> index(size_t(s.width));
      for (int x = 0; x < s.width; ++x) index[size_t(x)] = s.picture.pixelIndex(x, row);
      if (s.compression) {
        appendEncodedRow(encoded, index, s.bits == 4);
        continue;
      }
      uchar* r = p + offset + y * rowBytes;
      for (int x = 0; x < s.width; ++x)
        r[x * s.bits / 8] |= uchar(index[size_t(x)] << (8 - s.bits - x * s.bits % 8));
    }
    if (s.compression) {
      encoded.append('\0');
      encoded.append('\1');
      b.truncate(offset);
      b.append(encoded);
      p = reinterpret_cast<uchar*>(b.data());
      h = p + 14;
    }
  }
  p[0] = 'B';
  p[1] = 'M';
  qToLittleEndian<quint32>(quint32(b.size()), p + 2);
  qToLittleEndian<quint32>(quint32(offset), p + 10);
  qToLittleEndian<quint32>(quint32(s.headerSize), h);
  if (core) {
    qToLittleEndian<quint16>(quint16(s.width), h + 4);
    qToLittleEndian<quint16>(quint16(s.height), h + 6);
    qToLittleEndian<quint16>(quint16(s.planes), h + 8);
    qToLittleEndian<quint16>(quint16(s.bits), h + 10);
  }
  if (!core) qToLittleEndian<qint32>(s.width, h + 4);
  if (!core) qToLittleEndian<qint32>(s.topDown ? -s.height : s.height, h + 8);
  if (!core) {
    qToLittleEndian<quint16>(quint16(s.planes), h + 12);
    qToLittleEndian<quint16>(quint16(s.bits), h + 14);
    qToLittleEndian<quint32>(quint32(s.compression), h + 16);
    qToLittleEndian<qint32>(s.ppmX, h + 24);
    qToLittleEndian<qint32>(s.ppmY, h + 28);
    qToLittleEndian<quint32>(quint32(table.size()), h + 32);
    if (s.compression == 3)
      for (int i = 0; i < 3; ++i) qToLittleEndian<quint32>(s.masks[i], h + 40 + 4 * i);
  }
  if (indexed) return b;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      uchar* px = p + offset + y * rowBytes + x * pixelBytes;
      if (fields) {
        const QRgb c = s.picture.isNull() ? qRgb(s.red, s.green, s.blue)
                                          : s.picture.pixel(x, s.topDown ? y : s.height - 1 - y);
        const quint32 v = toField(qRed(c), s.masks[0]) | toField(qGreen(c), s.masks[1]) |
                          toField(qBlue(c), s.masks[2]);
        if (pixelBytes == 2)
          qToLittleEndian<quint16>(quint16(v), px);
        else
          qToLittleEndian<quint32>(v, px);
        continue;
      }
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
