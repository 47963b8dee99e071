// SPDX-License-Identifier: MIT
// Making a new link record.
#include <gtest/gtest.h>

#include "plandb/clsKartanAvaimet.h"

using namespace ralvo;

TEST(NewLink, AppendedWithTextsCutToTheirColumns) {
  colKartanAvaimet links(1);
  links[0].lFKeyLohko = 4;
  const QString longPath = QStringLiteral("/Kartat/") + QString(300, 'x') + QStringLiteral(".dbf");
  ASSERT_TRUE(LisaaKartanLiitos(links, 12, longPath, QStringLiteral("F000001234567890")));
  ASSERT_TRUE(LisaaKartanLiitos(links, 13, QStringLiteral("/home/A/Tila/Pellot.dbf"), "F0000002"));
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].lFKeyLohko, 4);
  EXPECT_EQ(links[1].lFKeyLohko, 12);
  EXPECT_EQ(links[1].lKeyKartanAvaimet, 0);
  EXPECT_EQ(links[1].sKartanPolkunimi, longPath.left(250));
  EXPECT_EQ(links[1].sFKeyPolygon, QStringLiteral("F00000123456789"));
  // Paths keep their case: on this system another case is another file.
  EXPECT_EQ(links[2].sKartanPolkunimi, QStringLiteral("/home/A/Tila/Pellot.dbf"));
}
