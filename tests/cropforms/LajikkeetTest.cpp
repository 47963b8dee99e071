// SPDX-License-Identifier: MIT
// The seed-variety register's computations: the sowing rate and its bands,
// the boxes of a variety, and a failed store leaving the catalogue as it was.
#include <gtest/gtest.h>

#include "cropforms/companions/Lajikkeet.h"

using namespace ralvo;

TEST(Lajikkeet, SowingRateRoundedByItsBand) {
  ASSERT_TRUE(laskeKylvomaara(400, 45, 95));
  // Density times seed weight divided by germination: 400 x 45 / 95 = 189.47.
  EXPECT_NEAR(*laskeKylvomaara(400, 45, 95), 189.47, 0.01);
  EXPECT_EQ(pyoristaKylvomaara(*laskeKylvomaara(400, 45, 95)), 190);
  // A zero in any of the three inputs gives no result instead of a rate of zero or a division by
  // zero.
  EXPECT_FALSE(laskeKylvomaara(0, 45, 95));
  EXPECT_FALSE(laskeKylvomaara(400, 0, 95));
  EXPECT_FALSE(laskeKylvomaara(400, 45, 0));
  // The step grows with the size: 0.1 below 10, 1 up to 100, 10 up to 1000 and 100 above that.
  // Values next to a limit show the change, such as 9.94 giving 9.9 and 9.96 giving 10.
  struct {
    double x, tulos;
  } tapaukset[] = {{7.46, 7.5}, {9.94, 9.9},   {9.96, 10},   {99.4, 99},
                   {99.5, 100}, {999.4, 1000}, {1260, 1300}, {1249, 1200}};
  for (const auto& t : tapaukset) EXPECT_DOUBLE_EQ(pyoristaKylvomaara(t.x), t.tulos) << t.x;
  // The boxes' decimals: 1400 x 8.7 / 84 is 145 and rounds to 150, though the
  // double quotient is 144.99999999999997.
  struct {
    double d, t, g, tulos;
  } tuotteet[] = {
      {1400, 8.7, 84, 150}, {700, 2.3, 92, 18}, {350, 0.7, 100, 2.5}, {500, 45, 95, 240}};
  for (const auto& t : tuotteet)
    EXPECT_DOUBLE_EQ(pyoristaKylvomaara(*laskeKylvomaara(t.d, t.t, t.g)), t.tulos)
        << t.d << " x " << t.t << " / " << t.g;
}

TEST(Lajikkeet, BoxesOfAVarietyAndBack) {
  tLajike l;
  l.fdtxtLajike = QStringLiteral("Ohra Vertti");
  l.fdsgKylvotiheys = 450;
  l.fdsgTsp = 48.5f;
  l.fdsgItavyys = 95;
  l.fdsgKgHa = 7.5f;
  l.fdiMinkaVuodenSiementa = 2025;
  const LajikkeenKentat k = lajikkeenKentat(l);
  EXPECT_EQ(k.nimi, "Ohra Vertti");
  EXPECT_EQ(k.tiheys, "450");
  // Decimals are shown with a comma, and lajikeKentista has to read the same form back for the
  // round trip to hold.
  EXPECT_EQ(k.tsp, "48,5");
  EXPECT_EQ(k.kgHa, "7,5");
  EXPECT_EQ(k.vuosi, "2025");
  EXPECT_EQ(lajikeKentista(k), l);
  // A decimal point is read too, and the year is rounded rather than cut: 2024.6 becomes 2025.
  EXPECT_EQ(lajikeKentista({"x", "", "", "", "", "2024.6"}).fdiMinkaVuodenSiementa, 2025);
}

TEST(Lajikkeet, AFailedStoreLeavesTheCatalogueAsItWas) {
  // Element 0 is a placeholder, so real varieties start at index 1 and the size is one more than
  // their number.
  std::vector<tLajike> lajikkeet{lajikePaikanpitaja()};
  tLajike a;
  a.fdtxtLajike = QStringLiteral("A");
  tLajike b;
  b.fdtxtLajike = QStringLiteral("B");
  // Stand for the store step, whose return value tells the catalogue functions whether the change
  // may remain.
  const auto onnistuu = [] { return true; };
  const auto epaonnistuu = [] { return false; };
  ASSERT_TRUE(lisaaLajike(lajikkeet, a, onnistuu));
  ASSERT_TRUE(lisaaLajike(lajikkeet, a, onnistuu));  // duplicates are allowed
  EXPECT_EQ(lajikkeet.size(), 3u);
  const auto ennen = lajikkeet;
  EXPECT_FALSE(lisaaLajike(lajikkeet, b, epaonnistuu));
  EXPECT_EQ(lajikkeet, ennen);
  EXPECT_FALSE(poistaLajike(lajikkeet, 1, epaonnistuu));
  EXPECT_EQ(lajikkeet, ennen);
  // Refused because of the index alone: the store would have succeeded here.
  EXPECT_FALSE(poistaLajike(lajikkeet, 0, onnistuu));  // the placeholder stays
  ASSERT_TRUE(poistaLajike(lajikkeet, 2, onnistuu));
  EXPECT_EQ(lajikkeet.size(), 2u);
}
