// The row decoder alone: run-length rows from a file of bare commands, with
// no header, as the background's reader hands it their place.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/cad/BmpRowDecoder.h"

using namespace ralvo;

namespace {

std::vector<std::vector<int>> decodedRows(const QByteArray& commands, int width, int height,
                                          int compression) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("rivit"));
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite)) return {};
  f.write(commands);
  f.flush();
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
