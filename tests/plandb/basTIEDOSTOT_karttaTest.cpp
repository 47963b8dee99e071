// SPDX-License-Identifier: MIT
// The plan's map links: read after what a list holds, stored over the table.
#include <gtest/gtest.h>

#include "plandb/basTIEDOSTOT_kartta.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {
// The link's own key is left alone, since storing gives the rows their keys.
clsKartanAvaimet link(int parcel, const QString& path, const QString& polygon) {
  clsKartanAvaimet l;
  l.lFKeyLohko = parcel;
  l.sKartanPolkunimi = path;
  l.sFKeyPolygon = polygon;
  return l;
}
}  // namespace

TEST(MapLinks, StoredWholeAndAppendedAfterTheListsOwn) {
  test::TempPlan plan;
  const QString map = QStringLiteral("/home/viljelijä/r_kartat/Tila/Pellot.dbf");
  ASSERT_TRUE(
      TallennaKartanAvaimet(plan.path(), {link(3, map, "F0000012"), link(1, map, "F0000007")}));

  // The list already holds two links. Reading must keep them in front and append its own.
  colKartanAvaimet links = {link(9, "a.dbf", "F1"), link(8, "b.dbf", "F2")};
  ASSERT_TRUE(LueKartanAvaimet(plan.path(), links));
  ASSERT_EQ(links.size(), 4u);
  EXPECT_EQ(links[0].lFKeyLohko, 9);
  // Parcel 3 comes before parcel 1, as stored: the links are read in the order of their own keys,
  // not of the parcels.
  EXPECT_EQ(links[2].lFKeyLohko, 3);
  EXPECT_EQ(links[2].sKartanPolkunimi, map);
  EXPECT_EQ(links[2].sFKeyPolygon, QStringLiteral("F0000012"));
  EXPECT_EQ(links[3].lFKeyLohko, 1);
  EXPECT_GT(links[3].lKeyKartanAvaimet, links[2].lKeyKartanAvaimet);

  // Every store numbers the rows anew; an empty list leaves no rows.
  const int oldKey = links[3].lKeyKartanAvaimet;
  // The stored link still carries its old key, but that key is not used again: the row gets a
  // higher one.
  ASSERT_TRUE(TallennaKartanAvaimet(plan.path(), {links[3]}));
  colKartanAvaimet again;
  ASSERT_TRUE(LueKartanAvaimet(plan.path(), again));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_GT(again[0].lKeyKartanAvaimet, oldKey);
  EXPECT_EQ(again[0].sFKeyPolygon, QStringLiteral("F0000007"));

  ASSERT_TRUE(TallennaKartanAvaimet(plan.path(), {}));
  // Reading appends, so without this the link from the read before would still be in the list.
  again.clear();
  ASSERT_TRUE(LueKartanAvaimet(plan.path(), again));
  EXPECT_TRUE(again.empty());
}

TEST(MapLinks, PathLongerThanItsColumnFailsTheStoreAndKeepsTheOldRows) {
  test::TempPlan plan;
  ASSERT_TRUE(TallennaKartanAvaimet(plan.path(), {link(1, "kartta.dbf", "F0000001")}));
  test::MessageScript script;
  script.then(ui::Ok);
  // 1 + 255 + 4 characters make 260.
  const QString tooLong = QStringLiteral("/") + QString(255, 'k') + QStringLiteral(".dbf");
  ASSERT_EQ(tooLong.size(), 260);
  // The first link is valid and only the second fails. Both the new row and the removal of the old
  // ones have to be undone.
  EXPECT_FALSE(
      TallennaKartanAvaimet(plan.path(), {link(2, "uusi.dbf", "F2"), link(3, tooLong, "F3")}));
  EXPECT_TRUE(script.lastText().contains(QStringLiteral("Virhe nro.  3163.")));

  colKartanAvaimet links;
  ASSERT_TRUE(LueKartanAvaimet(plan.path(), links));
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].sKartanPolkunimi, QStringLiteral("kartta.dbf"));
}

TEST(MapLinks, ReadFailureAddsNothing) {
  test::TempPlan plan;
  ASSERT_TRUE(TallennaKartanAvaimet(plan.path(), {link(1, "a.dbf", "F1"), link(2, "b.dbf", "F2")}));
  // The row of parcel 2 can no longer be read, while that of parcel 1 still can.
  test::rawSql(plan.path(), QStringLiteral("UPDATE KARTANAVAIMET SET fKeyPolygon = NULL "
                                           "WHERE fKeyLohko = 2"));
  test::MessageScript script;
  script.then(ui::Ok);
  colKartanAvaimet links = {link(7, "c.dbf", "F7")};
  EXPECT_FALSE(LueKartanAvaimet(plan.path(), links));
  EXPECT_TRUE(script.lastText().contains(QStringLiteral("Virhe nro.  94.")));
  // The readable link is not added either: the caller's list gets all the rows or none.
  EXPECT_EQ(links.size(), 1u);
}
