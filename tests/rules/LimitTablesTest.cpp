// SPDX-License-Identifier: MIT
// The settling of a recommended N against its legal limit.
#include <gtest/gtest.h>

#include "rules/LimitTables.h"

using namespace ralvo;

namespace {

TEST(LimitTables, RecommendationIsCutToTheLimit) {
  struct Case {
    short raja, suositus, expected;
  };
  const Case cases[] = {
      {80, 100, 80},                                              // above the limit: cut to it
      {80, 81, 80},  {80, 80, 80},   {80, 70, 70}, {80, -1, 80},  // none: the limit itself
      {0, 20, 0},    {-1, 100, 100}, {-1, -1, -1},                // no limit: both stay
  };
  for (const auto& c : cases) {
    short suositus = c.suositus;
    limits::settleRecommendation(c.raja, suositus);
    EXPECT_EQ(suositus, c.expected) << c.raja << " / " << c.suositus;
  }
}

}  // namespace
