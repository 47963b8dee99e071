// SPDX-License-Identifier: MIT
// The plant-covered area: parcels marked in their bookkeeping row, each once.
#include <gtest/gtest.h>

#include "plandb/PlantCover.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

TEST(Kasvipeite, SumsTheMarkedParcelsOnce) {
  test::TempPlan plan;
  // A plan without parcels gives 0, which is a valid area and not the failure value.
  EXPECT_DOUBLE_EQ(LaskeKasvipeitteinenAla(plan.path()), 0);
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, Pala) VALUES (1, "
                                           "'A', 1.5), (2, 'B', 2.25), (3, 'C', 4), (4, 'D', 8);"
                                           "INSERT INTO KIRJANPITO (fKeyLohko, chkKasvipeite) "
                                           "VALUES (1, -1), (1, -1), (2, 0), (3, 1), (4, NULL)"));
  // Parcel 1 is marked twice but counted once, parcel 3 counts although its mark is 1 and not -1,
  // and 0 and NULL are unmarked: 1.5 + 4 = 5.5.
  EXPECT_DOUBLE_EQ(LaskeKasvipeitteinenAla(plan.path()), 5.5);
  db::closeIdleConnections();
  test::MessageScript script;
  script.acceptAll();
  // A plan that cannot be opened gives -1 and one message.
  EXPECT_DOUBLE_EQ(LaskeKasvipeitteinenAla(plan.folder() + QStringLiteral("/puuttuu.s90")), -1);
  EXPECT_EQ(script.count(), 1);
}
