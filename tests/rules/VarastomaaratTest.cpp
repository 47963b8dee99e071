// SPDX-License-Identifier: MIT
// The rows of the stock and use lists and the consumption note of a choice.
#include <gtest/gtest.h>

#include "plandb/tLannoite.h"
#include "plandb/tLantalaji.h"
#include "rules/Varastomaarat.h"

using namespace ralvo;

namespace {

std::vector<tLannoite> varastoluettelo() {
  std::vector<tLannoite> l(4);
  const char* nimet[] = {"", "Kasvu", "Typpi", "Kali"};
  for (std::size_t i = 1; i < 4; ++i) {
    l[i].nimi = QString::fromUtf8(nimet[i]);
    l[i].NPK = QStringLiteral("1-2-3");
  }
  l[1].varasto = 1000.7f;
  l[3].varasto = 500;
  return l;
}

QStringList tekstit(const std::vector<Listarivi>& rivit) {
  QStringList t;
  for (const Listarivi& r : rivit) t << r.teksti;
  return t;
}

}  // namespace

TEST(Varastomaarat, StockUsedFertilizerAndManureRows) {
  std::vector<tLannoite> l = varastoluettelo();
  const std::vector<Listarivi> varasto = varastomaaraRivit(l);
  EXPECT_EQ(tekstit(varasto), QStringList({"Kasvu, 1-2-3\t 1000 kg", "Kali, 1-2-3\t 500 kg"}));
  EXPECT_EQ(varasto[1].itemData, 3);

  EXPECT_TRUE(kaytetytLannoitteetRivit(l).empty());
  l[1].kaytetty = 100.4f;
  l[2].kaytetty = 200.3f;
  EXPECT_EQ(tekstit(kaytetytLannoitteetRivit(l)),
            QStringList({"Kasvu,  1-2-3    \t 100 kg", "Typpi,  1-2-3    \t 200 kg",
                         "Yhteensä: \t 301 kg"}));

  std::vector<tLantalaji> lajit(3);
  lajit[1].nimi = QStringLiteral("Lietelanta");
  lajit[2].nimi = QStringLiteral("Kuivalanta");
  EXPECT_TRUE(kaytetytLannatRivit(lajit).empty());
  lajit[2].kaytettyM3 = 12;
  EXPECT_EQ(tekstit(kaytetytLannatRivit(lajit)),
            QStringList({"Kuivalanta\t 12 m3", "Yhteensä: \t 12 m3"}));
}

TEST(Varastomaarat, ConsumptionNoteOfTheChosenRows) {
  const std::vector<tLannoite> l = varastoluettelo();
  // 237 kg/ha on 3.3 ha is 782.1 kg: 780 to the nearest ten.
  std::vector<tValittuAnnos> v{{1, 237}};
  auto s = kulutusselitteet(v, 3.3f, l);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].avain, 1);
  EXPECT_EQ(s[0].rivi1, "Kasvu :  lohkolle kuluu  780 kg. Valin-");
  EXPECT_EQ(s[0].rivi2, "nan jälkeen varastoa olisi jäljellä  220 kg.");

  // The same fertilizer in autumn and spring: one pair, the amounts added.
  v = {{1, 237}, {1, 100}};
  s = kulutusselitteet(v, 3.3f, l);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].rivi1, "Kasvu :  lohkolle kuluu  1110 kg. Valin-");
  EXPECT_EQ(s[0].rivi2, "nan jälkeen varastoa olisi jäljellä -110 kg.");

  // Not in stock, no key, no dose, a key beyond the catalogue: no lines;
  // the spring fertilizer alone takes the first place.
  v = {{2, 300}, {3, 100}};
  s = kulutusselitteet(v, 1, l);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].avain, 3);
  v = {{0, 300}, {1, 0}, {9, 300}};
  EXPECT_TRUE(kulutusselitteet(v, 1, l).empty());
}

// 300 kg/ha on 2.35 ha is 705 kg, 710 to the nearest ten: the area counts as
// the decimal it shows, not as the single 2.3499999.
TEST(Kulutusselitteet, AreaCountsAsTheDecimalItShows) {
  const std::vector<tLannoite> l = varastoluettelo();
  const std::vector<tValittuAnnos> v{{1, 300}};
  const auto s = kulutusselitteet(v, 2.35f, l);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].rivi1, "Kasvu :  lohkolle kuluu  710 kg. Valin-");
}
