// The stock a crop planning window shows before a fertilizer choice.
#include <gtest/gtest.h>

#include "cropforms/frame/CropPlanStocks.h"
#include "plandb/tLannoite.h"

namespace ralvo {
namespace {

TEST(CropPlanStocks, StoredPlanGivesBackEverySlotAndTheWindowsChoicesAreTaken) {
  gLannoitteet.resize(4);
  gLannoitteet[1].aloitusvarasto = 1000;
  gLannoitteet[2].aloitusvarasto = 500;
  gLannoitteet[3].aloitusvarasto = 0;  // no opening stock: stays 0
  const tLannoitteenMaara tallennettu[] = {{1, 100}, {2, 50}, {0, 80}};
  const tLannoitteenMaara valitut[] = {{1, 300}, {3, 100}, {7, 100}};
  EnnakoiLannoitevarastot(tallennettu, valitut, 2.0f);
  EXPECT_FLOAT_EQ(gLannoitteet[1].kaytetty, 400);
  EXPECT_FLOAT_EQ(gLannoitteet[1].varasto, 600);
  EXPECT_FLOAT_EQ(gLannoitteet[2].kaytetty, -100);
  EXPECT_FLOAT_EQ(gLannoitteet[2].varasto, 500);  // held within the opening stock
  EXPECT_FLOAT_EQ(gLannoitteet[3].varasto, 0);
}

}  // namespace
}  // namespace ralvo
