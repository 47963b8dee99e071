// SPDX-License-Identifier: MIT
// A recorded application is a fertilizer or a manure through one flag.
#include <gtest/gtest.h>

#include "plandb/clsKirjausAlkio.h"

using ralvo::clsKirjausAlkio;

TEST(RecordedApplication, FertilizerAndManureAreOneFlagSeenFromBothSides) {
  clsKirjausAlkio a;
  EXPECT_FALSE(a.bOnkoLannoite());  // a new entry is manure
  EXPECT_TRUE(a.bOnkoLanta());
  a.bOnkoLanta(false);
  EXPECT_TRUE(a.bOnkoLannoite());
  a.bOnkoLannoite(false);
  EXPECT_TRUE(a.bOnkoLanta());
}
