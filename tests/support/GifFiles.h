// SPDX-License-Identifier: MIT
#pragma once
// GIF files written byte by byte: Qt reads GIF but does not write it.

#include <QByteArray>

namespace ralvo::test {

// A GIF of grey levels (one byte a pixel, x + y) whose codes stay 9 bits
// wide: a clear code before the table would need a tenth bit.
inline QByteArray greyGif(int w, int h) {
  QByteArray b("GIF89a");
  const auto u16 = [&b](int v) {
    b += char(v & 0xff);
    b += char(v >> 8);
  };
  u16(w);
  u16(h);
  b += QByteArray("\xF7\0\0", 3);  // a global table of 256 colours
  for (int i = 0; i < 256; ++i) b += QByteArray(3, char(i));
  b += ',';
  u16(0);
  u16(0);
  u16(w);
  u16(h);
  b += QByteArray("\0\x08", 2);  // no own table; codes of 8 bits
  QByteArray data;
  quint32 bits = 0;
  int count = 0;
  const auto put = [&](int code) {
    bits |= quint32(code) << count;
    for (count += 9; count >= 8; count -= 8, bits >>= 8) data += char(bits & 0xff);
  };
  put(256);
  int sinceClear = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      put((x + y) & 0xff);
      if (++sinceClear == 250) {
        put(256);
        sinceClear = 0;
      }
    }
  put(257);
  if (count) data += char(bits & 0xff);
  for (qsizetype i = 0; i < data.size(); i += 255) {
    const QByteArray part = data.mid(i, 255);
    b += char(part.size()) + part;
  }
  return b + QByteArray("\0;", 2);
}

}  // namespace ralvo::test
