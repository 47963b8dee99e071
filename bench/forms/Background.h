#pragma once
// The background pictures of the map benchmarks: a colour ramp of the size
// asked, 24 bits a pixel as a scanned map is stored; or one of 256 colours,
// as a scan saved with a colour table, with the short runs of a scan.
#include <QImage>
#include <QList>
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
