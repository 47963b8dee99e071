// SPDX-License-Identifier: MIT
// The parcels' list numbers: the number texts, consecutive numbering that
// stops at the column's two characters, the rows of the ordering dialog, and
// storing only the changed numbers.
#include <gtest/gtest.h>

#include "planwindow/ListOrdering.h"
#include "platform/db/Database.h"
#include "support/TempPlan.h"

using namespace ralvo;

// Checks the ordering rules first as text functions and then against a temporary plan file. The
// numbers are texts of two characters, so the tests look at the leading zero, the limits 1 and 99,
// and what happens to a third character. The last test reads the parcels, changes them in memory,
// saves and reads again, which shows what really reached the file.
TEST(Jarjestys, NumberTexts) {
  EXPECT_EQ(jarjestysnumero(7), QStringLiteral("07"));
  EXPECT_EQ(jarjestysnumero(10), QStringLiteral("10"));
  EXPECT_EQ(jarjestysnumero(99), QStringLiteral("99"));
  for (double v : {0.0, 0.5, 100.0, -3.0}) EXPECT_FALSE(jarjestysnumeroSallittu(v)) << v;
  for (double v : {1.0, 50.0, 99.0}) EXPECT_TRUE(jarjestysnumeroSallittu(v)) << v;
  EXPECT_EQ(tallennettavaNumero(QStringLiteral("07")), QStringLiteral("07"));
  // Saving trims the blank but adds no leading zero.
  EXPECT_EQ(tallennettavaNumero(QStringLiteral("7 ")), QStringLiteral("7"));

  tJarjestettavaLohko l{4,  QStringLiteral("Kotipelto  "), QStringLiteral("12"),
                        {}, QStringLiteral("07"),          false};
  // The blanks that pad the name are dropped before the code in brackets is added.
  EXPECT_EQ(jarjestettyRivi(l), QStringLiteral("07. Kotipelto (12)"));
  EXPECT_EQ(jarjestamatonRivi(l), QStringLiteral("Kotipelto (12)"));
}

TEST(Jarjestys, ConsecutiveNumbersStopAt99) {
  // Four rows starting at 7 need three further numbers, as the first row keeps its own.
  EXPECT_EQ(*juoksevatNumerot(7, 4), (std::vector<QString>{"08", "09", "10"}));
  // A single row gives an empty list, which is still a value, unlike the failure below.
  EXPECT_TRUE(juoksevatNumerot(3, 1)->empty());
  EXPECT_EQ(juoksevatNumerot(97, 3)->back(), QStringLiteral("99"));
  EXPECT_FALSE(juoksevatNumerot(97, 4)) << "100 does not fit the column";
}

TEST(Jarjestys, ReadsAllAndStoresOnlyTheChanged) {
  test::TempPlan plan;
  test::rawSql(
      plan.path(),
      QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, sNumeroListassa) VALUES "
                     "(1, 'B', '1', '05'), (2, 'A', '2', ''), (3, 'C', '3', NULL)"));
  std::vector<tJarjestettavaLohko> lohkot;
  ASSERT_TRUE(lueJarjestettavat(plan.path(), lohkot));
  ASSERT_EQ(lohkot.size(), 3u);
  EXPECT_EQ(lohkot[0].numero, QStringLiteral("05"));
  EXPECT_TRUE(lohkot[2].numero.isEmpty());
  lohkot[1].numero = QStringLiteral("07");
  lohkot[1].muutettu = true;
  lohkot[0].numero = QStringLiteral("99");  // not marked changed: not stored
  lohkot[2].numero = QStringLiteral("100");
  lohkot[2].muutettu = true;
  ASSERT_TRUE(tallennaJarjestys(plan.path(), lohkot));
  ASSERT_TRUE(lueJarjestettavat(plan.path(), lohkot));
  EXPECT_EQ(lohkot[0].numero, QStringLiteral("05"));
  EXPECT_EQ(lohkot[1].numero, QStringLiteral("07"));
  // The text "100" was stored cut to the column's two characters.
  EXPECT_EQ(lohkot[2].numero, QStringLiteral("10"));
  // Runs while the temporary plan still exists, before its destructor.
  db::closeIdleConnections();
}
