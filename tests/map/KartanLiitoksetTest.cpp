// Looking up and removing links of the plan window's list.
#include <gtest/gtest.h>

#include "map/KartanLiitokset.h"

using namespace ralvo;

namespace {

colKartanAvaimet kolme() {
  colKartanAvaimet l;
  LisaaKartanLiitos(l, 4, QStringLiteral("/k/A.dbf"), QStringLiteral("F1"));
  LisaaKartanLiitos(l, 5, QStringLiteral("/k/A.dbf"), QStringLiteral("F2"));
  LisaaKartanLiitos(l, 4, QStringLiteral("/k/B.dbf"), QStringLiteral("F1"));
  return l;
}

}  // namespace

TEST(MapLinks, RemovedByParcelOrByFigure) {
  struct Tapaus {
    std::int32_t avain;
    const char* kartta;
    const char* polygoni;
    bool purettu;
    std::vector<std::int32_t> jaljella;
  };
  const Tapaus tapaukset[] = {
      {4, "", "", true, {5, 4}},  // the parcel's first link only
      {9, "", "", false, {4, 5, 4}},
      {0, "/k/B.dbf", "F1", true, {4, 5}},      // by figure, the key not looked at
      {5, "/k/a.dbf", "F2", false, {4, 5, 4}},  // paths compared exactly
  };
  for (const Tapaus& t : tapaukset) {
    colKartanAvaimet l = kolme();
    EXPECT_EQ(PuraLiitos(l, t.avain, QLatin1String(t.kartta), QLatin1String(t.polygoni)),
              t.purettu);
    std::vector<std::int32_t> avaimet;
    for (const auto& a : l) avaimet.push_back(a.lFKeyLohko);
    EXPECT_EQ(avaimet, t.jaljella) << t.avain << t.kartta;
  }
  EXPECT_TRUE(OnkoRLohkoLiitetty(kolme(), 5));
  EXPECT_FALSE(OnkoRLohkoLiitetty(kolme(), 6));
}

TEST(MapLinks, LookedUpBothWaysTheLastMatchWinning) {
  const colKartanAvaimet l = kolme();
  std::int32_t avain = 4;
  QString kartta, polygoni;
  ASSERT_TRUE(PalautaLiitetynKentat(l, avain, kartta, polygoni));
  EXPECT_EQ(kartta, QStringLiteral("/k/B.dbf"));
  EXPECT_EQ(polygoni, QStringLiteral("F1"));

  avain = 0;
  kartta = QStringLiteral("/k/A.dbf");
  polygoni = QStringLiteral("F2");
  ASSERT_TRUE(PalautaLiitetynKentat(l, avain, kartta, polygoni));
  EXPECT_EQ(avain, 5);

  // Paths keep their case; nothing found leaves the arguments alone.
  avain = 3;
  kartta = QStringLiteral("/k/a.dbf");
  EXPECT_FALSE(PalautaLiitetynKentat(l, avain, kartta, polygoni));
  EXPECT_EQ(avain, 3);
  kartta.clear();
  polygoni = QStringLiteral("x");
  EXPECT_FALSE(PalautaLiitetynKentat(l, avain, kartta, polygoni));
  EXPECT_EQ(polygoni, QStringLiteral("x"));
}
