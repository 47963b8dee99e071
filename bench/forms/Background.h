#pragma once
// The background picture of the map benchmarks: a colour ramp of the size
// asked, 24 bits a pixel as a scanned map is stored.
#include <QImage>

namespace bench {

inline QImage rampBackground(int width, int height) {
  QImage bitmap(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y) {
    uchar* row = bitmap.scanLine(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = uchar(x * 250 / width);
      row[3 * x + 1] = uchar(y * 250 / height);
      row[3 * x + 2] = 180;
    }
  }
  return bitmap;
}

}  // namespace bench
