// SPDX-License-Identifier: MIT
#pragma once
// The background pictures of the map benchmarks: a colour ramp of the size
// asked, 24 bits a pixel as a scanned map is stored; or one of 256 colours,
// as a scan saved with a colour table, with the short runs of a scan.
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <vector>

namespace bench {

inline QImage rampBackground(int width, int height) {
  QImage bitmap(width, height, QImage::Format_RGB888);
  // Each column's red worked out once, each row's green once.
  std::vector<uchar> red(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) red[size_t(x)] = uchar(x * 250 / width);
  for (int y = 0; y < height; ++y) {
    uchar* row = bitmap.scanLine(y);
    const uchar green = uchar(y * 250 / height);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = red[size_t(x)];
      row[3 * x + 1] = green;
      row[3 * x + 2] = 180;
    }
  }
  return bitmap;
}

inline QImage rampIndexed(int width, int height) {
  QImage bitmap(width, height, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < 256; ++i) table.push_back(qRgb((i >> 3) * 8, (i & 7) * 32, 180));
  bitmap.setColorTable(table);
  quint32 noise = 1;
  for (int y = 0; y < height; ++y) {
    uchar* row = bitmap.scanLine(y);
    const int green = y * 8 / height;
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      // A pixel in four a shade off its neighbours.
      const int red = std::min(31, x * 32 / width + int(noise >> 30 == 0));
      row[x] = uchar(red << 3 | green);
    }
  }
  return bitmap;
}

}  // namespace bench

namespace bench {

// A scanned map as a scanner gives it, of 256 colours (3 bits of red and
// green, 2 of blue): broad gradients, one pixel in eight a shade off its
// neighbours, dark field edges and roads, and names written over them.
inline QImage scanIndexed(int width, int height) {
  QImage rgb(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(rgb.scanLine(y));
    for (int x = 0; x < width; ++x)
      row[x] = qRgb(60 + x * 180 / width, 70 + y * 170 / height,
                    100 + int(qint64(x + y) * 150 / (width + height)));
  }
  {
    QPainter p(&rgb);
    quint32 r = 7;
    const auto next = [&r](int n) {
      r = r * 1664525u + 1013904223u;
      return int((r >> 8) % quint32(n));
    };
    p.setPen(QPen(QColor(30, 30, 30), std::max(1, width / 2000)));
    for (int i = 0; i < 80; ++i) p.drawLine(next(width), next(height), next(width), next(height));
    QFont font;
    font.setPixelSize(std::max(8, height / 80));
    p.setFont(font);
    p.setPen(QColor(10, 10, 90));
    for (int i = 0; i < 300; ++i)
      p.drawText(next(width), next(height), QStringLiteral("Pelto %1").arg(i));
  }
  QImage out(width, height, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < 256; ++i)
    table.push_back(qRgb((i >> 5) * 255 / 7, (i >> 2 & 7) * 255 / 7, (i & 3) * 255 / 3));
  out.setColorTable(table);
  quint32 noise = 1;
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* row = out.scanLine(y);
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int shade = noise >> 29 == 0 ? 32 : 0;
      const int red = std::min(255, qRed(in[x]) + shade);
      row[x] = uchar((red >> 5) << 5 | (qGreen(in[x]) >> 5) << 2 | qBlue(in[x]) >> 6);
    }
  }
  return out;
}

}  // namespace bench
