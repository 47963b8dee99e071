// SPDX-License-Identifier: MIT
// The rows a one-pass read keeps: every row comes back whole and in place,
// whatever its width and however many blocks the rows fill.
#include <gtest/gtest.h>

#include <vector>

#include "plandb/RowBlocks.h"

using namespace ralvo;

TEST(RowBlocks, EveryRowComesBackWholeAcrossTheBlocks) {
  // Narrow rows fill many to a block; a row wider than a block stands alone.
  for (const std::size_t leveys :
       {std::size_t(1), std::size_t(7), std::size_t(40), std::size_t(3000)}) {
    RowBlocks rivit(leveys);
    const int maara = leveys > 100 ? 5 : 5000;
    std::vector<db::Value> rivi(leveys);
    for (int r = 0; r < maara; ++r) {
      for (std::size_t c = 0; c < leveys; ++c) rivi[c] = db::Value(r * 10000 + int(c));
      rivi.back() = db::Value(QString::number(r));
      rivit.push(rivi);
    }
    ASSERT_EQ(rivit.size(), std::size_t(maara));
    int vaarin = 0;
    for (int r = 0; r < maara && vaarin < 3; ++r) {
      const auto luettu = rivit.row(std::size_t(r));
      ASSERT_EQ(luettu.size(), leveys);
      for (std::size_t c = 0; c + 1 < leveys; ++c)
        if (luettu[c].toInt32() != r * 10000 + int(c)) ++vaarin;
      if (luettu.back().toText() != QString::number(r)) ++vaarin;
    }
    EXPECT_EQ(vaarin, 0) << "leveys " << leveys;
    rivit.clear();
    EXPECT_TRUE(rivit.empty());
  }
}
