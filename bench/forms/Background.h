#pragma once
// The background picture of the map benchmarks: a colour ramp of the size
// asked, 24 bits a pixel as a scanned map is stored.
#include <QImage>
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

}  // namespace bench
