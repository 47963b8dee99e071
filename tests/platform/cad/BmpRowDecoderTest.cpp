// SPDX-License-Identifier: MIT
// The row decoder alone: rows from a file of bare commands or pixels, with
// no header, as the background's reader hands it their place.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/cad/BmpRowDecoder.h"

using namespace ralvo;

namespace {

// A file holding only `bytes`, open for the decoder.
struct BytesFile {
  explicit BytesFile(const QByteArray& bytes) : f(dir.filePath(QStringLiteral("rivit"))) {
    if (f.open(QIODevice::ReadWrite)) f.write(bytes);
    f.flush();
  }
  QTemporaryDir dir;
  QFile f;
};

std::vector<std::vector<int>> decodedRows(const QByteArray& commands, int width, int height,
                                          int compression) {
  BytesFile file(commands);
  QFile& f = file.f;
  if (!f.isOpen()) return {};
  cad::BmpRows rows;
  rows.width = width;
  rows.height = height;
  rows.bits = compression == 1 ? 8 : 4;
  rows.compression = compression;
  // Each colour's index as its blue.
  for (int i = 0; i < 256; ++i) rows.colours.push_back(qRgb(0, 0, i));
  cad::BmpRowDecoder decoder(f, rows);
  std::vector<std::vector<int>> out;
  std::vector<QRgb> pixels(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    decoder.next(pixels.data());
    out.emplace_back();
    for (const QRgb c : pixels) out.back().push_back(qBlue(c));
  }
  return out;
}

}  // namespace

// A run is written sixteen pixels at a time past its end: what lies beyond
// it is the next command's, or cleared where the row ends early or a jump
// passes, also at the last pixel of a row as wide as the run.
TEST(BmpRowDecoder, WhatARunWritesPastItsEndIsNeverShown) {
  struct Case {
    const char* name;
    const char* commands;
    int width, compression;
    std::vector<std::vector<int>> rows;
  };
  const Case cases[] = {
      {"a row ends early",
       "0307 0000 0105 0000 0001",
       20,
       1,
       {{7, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {"a jump right",
       "0209 00020400 0103 0000 0001",
       9,
       1,
       {{9, 9, 0, 0, 0, 0, 3, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {"a run to the last pixel, then a jump up",
       "0204 0106 0000 00020001 0208 0000 0001",
       3,
       1,
       {{4, 4, 6}, {0, 0, 0}, {8, 8, 0}}},
      {"pixels as they are, short",
       "000301020300 0000 0001",
       5,
       1,
       {{1, 2, 3, 0, 0}, {0, 0, 0, 0, 0}}},
      {"two colours in turn", "0512 0000 0001", 6, 2, {{1, 2, 1, 2, 1, 0}, {0, 0, 0, 0, 0, 0}}},
      {"a long run past the row's end",
       "2807 0000 0105 0001",
       20,
       1,
       {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
        {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {"long runs, each over what the one before wrote past its end",
       "2105 1106 0209 0000 0001",
       60,
       1,
       {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
         5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0},
        std::vector<int>(60, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        decodedRows(QByteArray::fromHex(c.commands), c.width, int(c.rows.size()), c.compression),
        c.rows);
  }
}

// A plain row the file ends within: the pixels of a view of it, also one
// that starts at the pixel whose bytes the file only begins, which keeps
// the bytes it has, and black for the rest.
TEST(BmpRowDecoder, APlainRowCutByTheFilesEndKeepsTheBytesItHas) {
  struct Case {
    const char* name;
    const char* bytes;
    int bits, width, from, to;
    std::vector<QRgb> pixels;
  };
  const QRgb black = qRgb(0, 0, 0);
  const Case cases[] = {
      {"24 bits, the view from the pixel cut after one byte",
       "010203 040506 07",
       24,
       4,
       2,
       4,
       {qRgb(0, 0, 7), black}},
      {"24 bits, the view from the pixel before it",
       "010203 040506 07",
       24,
       4,
       1,
       4,
       {qRgb(6, 5, 4), qRgb(0, 0, 7), black}},
      {"24 bits, the view from the pixel cut after two bytes",
       "010203 0405",
       24,
       4,
       1,
       3,
       {qRgb(0, 5, 4), black}},
      {"24 bits, the view past the cut pixel", "010203 0405", 24, 4, 2, 4, {black, black}},
      {"32 bits, the view from the cut pixel",
       "01020300 04050600 0708",
       32,
       3,
       2,
       3,
       {qRgb(0, 8, 7)}},
      {"the row begins past the file's end", "", 24, 4, 1, 3, {black, black}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BytesFile file(QByteArray::fromHex(c.bytes));
    ASSERT_TRUE(file.f.isOpen());
    cad::BmpRows rows;
    rows.width = c.width;
    rows.height = 1;
    rows.bits = c.bits;
    rows.stride = (qint64(c.width) * c.bits / 8 + 3) / 4 * 4;
    cad::BmpRowDecoder decoder(file.f, rows);
    std::vector<QRgb> pixels(size_t(c.to - c.from));
    decoder.next(pixels.data(), c.from, c.to);
    EXPECT_EQ(pixels, c.pixels);
  }
}
