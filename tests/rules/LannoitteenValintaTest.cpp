// SPDX-License-Identifier: MIT
// The choice without its window: ranking under the flags' guard, the
// amounts and texts of a row, the limits, and the question on accepting.
#include <gtest/gtest.h>

#include "rules/LannoitteenValinta.h"
#include "rules/Luettelo.h"

using namespace ralvo;

namespace {

// The name and the NPK text are fixed and do not follow the numbers given. A row built from
// fert(27, 0, 0) still reads 20-4-8, so the texts expected below say nothing about the nutrient
// values.
tLannoite fert(float n, float p, float k, float hinta = 0) {
  tLannoite f;
  f.nimi = QStringLiteral("Kasvu");
  f.NPK = QStringLiteral("20-4-8");
  f.n = n;
  f.p = p;
  f.k = k;
  f.hinta = hinta;
  return f;
}

}  // namespace

TEST(Valintarivi, AmountByTheFirstRuleCutDownToTens) {
  struct Tapaus {
    float n, p, k, N, P, K;
    bool pTarve;
    std::optional<float> maara;
  };
  // The nutrients are percentages, so the amount is need / content × 100, cut down to tens: 85.5 /
  // 20 × 100 = 427.5 gives 420. An N need goes first. With P and K both needed the flag decides,
  // 20 / 4 giving 500 or 40 / 10 giving 400. An amount that is cut down to 0 is still a result;
  // std::nullopt means that the fertilizer lacks the nutrient that sets the amount.
  const Tapaus tapaukset[] = {
      {20, 4, 8, 85.5f, 20, 40, false, 420.0f},    // 427.5
      {20, 4, 8, 1.98f, 0, 0, false, 0.0f},        // 9.9
      {20, 4, 8, 0, 0, 40, false, 500.0f},         // K alone
      {20, 4, 8, 0, 20, 0, false, 500.0f},         // P alone
      {20, 4, 10, 0, 20, 40, true, 500.0f},        // both: "P- tarve"
      {20, 4, 10, 0, 20, 40, false, 400.0f},       // both: "K- tarve"
      {0, 20, 0, 100, 0, 0, false, std::nullopt},  // no N to set the N amount
      {0, 0, 0, 0, 20, 0, false, std::nullopt},
  };
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(valintarivinMaara(fert(t.n, t.p, t.k), t.N, t.P, t.K, t.pTarve), t.maara)
        << t.N << " " << t.P << " " << t.K;
}

TEST(Valintarivi, TextsDeviationsMarksAndColours) {
  // At 0.25 per kg the 500 kg cost 125 per hectare and 250 for the 2 hectares. K falls 10 short of
  // 50, which is -20 per cent, and a shortfall is what turns red. P has no need to compare with,
  // so its percentage is "-". The name turns red when N 100 and P 20 both fit within the last two
  // arguments; 99 or 19 clears it.
  tLannoite f = fert(20, 4, 8, 0.25f);
  // 500 kg/ha: N 100, P 20, K 40.
  tRivinTekstit t = valintarivi(f, 100, 0, 50, false, 2, 100, 20);
  EXPECT_EQ(t.nimi, "Kasvu, 20-4-8");
  EXPECT_FALSE(t.kursiivi);
  EXPECT_EQ(t.kgHa, "500");
  EXPECT_EQ(t.mkHa, "125");
  EXPECT_EQ(t.mkLohko, "250");
  EXPECT_EQ(t.saanti, (std::array<QString, 3>{"100", "20", "40"}));
  EXPECT_EQ(t.eroKg, (std::array<QString, 3>{"+0", "+20", "-10"}));
  EXPECT_EQ(t.eroPros, (std::array<QString, 3>{"+0", "-", "-20"}));
  EXPECT_EQ(t.eroPunainen, (std::array<bool, 3>{false, false, true}));
  EXPECT_TRUE(t.nimiPunainen);
  EXPECT_FALSE(valintarivi(f, 100, 0, 50, false, 2, 99, 20).nimiPunainen);
  EXPECT_FALSE(valintarivi(f, 100, 0, 50, false, 2, 100, 19).nimiPunainen);

  f.kaytetty = 10;
  EXPECT_EQ(valintarivi(f, 100, 0, 50, false, 2, 0, 0).nimi, "Kasvu, 20-4-8 *K*");
  // The used mark is still set here, so this shows that the stock mark *V* takes the place of *K*
  // when both apply.
  f.varasto = 1;
  t = valintarivi(f, 100, 0, 50, false, 2, 0, 0);
  EXPECT_EQ(t.nimi, "Kasvu, 20-4-8 *V*");
  EXPECT_TRUE(t.kursiivi);

  // Without the nutrient that sets the amount: amount 0, the row goes on.
  t = valintarivi(fert(0, 0, 20), 0, 20, 0, false, 2, 0, 0);
  EXPECT_TRUE(t.eiRavinnetta);
  EXPECT_EQ(t.kgHa, "0");
  EXPECT_EQ(t.eroKg[1], "-20");
}

TEST(Valintarivi, SpringRow) {
  tLannoite f = fert(27, 0, 0, 0.3f);
  // 60 kg N: 222.2 kg -> 220, N 59.4.
  const tRivinTekstit t = kevatrivi(f, 60, 1, 60);
  EXPECT_EQ(t.nimi, "Kasvu  20-4-8");
  EXPECT_EQ(t.kgHa, "220");
  EXPECT_EQ(t.eroKg, (std::array<QString, 3>{"-1", "0", "0"}));
  EXPECT_EQ(t.eroPros[0], "-1");
  EXPECT_TRUE(t.eroPros[1].isEmpty());
  EXPECT_TRUE(t.nimiPunainen);
  EXPECT_FALSE(kevatrivi(f, 60, 1, 58).nimiPunainen);
  EXPECT_TRUE(kevatrivi(f, 0, 1, 0).eroPros[0].isEmpty());
  EXPECT_TRUE(kevatrivi(fert(0, 0, 0), 60, 1, 0).eiRavinnetta);
}

TEST(Sijoitus, RanksRowByRowAndGivesTheFlagsBack) {
  std::vector<tLannoite> l = test::luettelo({{"A", 27, 0, 0},
                                             {"B", 20, 4.6f, 9.2f},
                                             {"C", 25, 4.6f, 9.2f, false},
                                             {"D", 16, 3, 6},
                                             {"E", 20, 4.4f, 8.4f}});
  // The ranking works on the flags of the caller's own list, so they are noted here and compared
  // after both calls. If they came back changed, the next ranking would start from a shorter or
  // different choice.
  const std::vector<std::int16_t> ennen = test::liput(l);
  // The engine's example: E first, then the next best without it.
  const std::vector<std::int16_t> avaimet =
      SijoitaLannoitteet(6, u"Tyydyttävä", u"Hyvä", 100, 20, 40, l);
  // This has to be an ASSERT: the lines below index up to 5, and a shorter vector would be read
  // past its end. The keys count from 1, so 5 is "E", and -1 marks a row left without a
  // fertilizer.
  ASSERT_EQ(avaimet.size(), 6u);
  EXPECT_EQ(avaimet[0], 5);
  EXPECT_EQ(avaimet[3], 1) << "the pure N fertilizer when nothing else is left";
  EXPECT_EQ(avaimet[4], -1);
  EXPECT_EQ(avaimet[5], -1);
  EXPECT_EQ(test::liput(l), ennen);

  const auto kevat = SijoitaKevatlannoitteet(60, l);
  EXPECT_EQ(kevat[0], 1);
  EXPECT_NE(kevat[1], 1);
  EXPECT_EQ(test::liput(l), ennen);
}

// Reading back does not restore each value. An unknown limit, -1, is shown as "?" and reads as 0;
// "45/30" gives its first number; "99999999" is too large and gives 0. Decimals are rounded to the
// nearest whole number, so 13,5 reads as 14 and 12,7 as 13.
TEST(Rajat, NumberOrTextAndReadBack) {
  EXPECT_EQ(tRaja(-1).teksti, "?");
  EXPECT_EQ(tRaja(120).teksti, "120");
  EXPECT_EQ(tRaja(0.0).teksti, "0");
  EXPECT_EQ(tRaja("45/30").teksti, "45/30");
  EXPECT_EQ(rajaLuvuksi("?"), 0);
  EXPECT_EQ(rajaLuvuksi("120"), 120);
  EXPECT_EQ(rajaLuvuksi("45/30"), 45);
  EXPECT_EQ(rajaLuvuksi("99999999"), 0);
  // A limit with decimals reads back as tRaja wrote it, with its comma.
  EXPECT_EQ(tRaja(13.5).teksti, "13,5");
  EXPECT_EQ(rajaLuvuksi(tRaja(13.5).teksti), 14);
  EXPECT_EQ(rajaLuvuksi(tRaja(12.7).teksti), 13);
}

TEST(Valintarivi, QuestionOnAccepting) {
  // The blanks at the end of the name are part of the check: they must be gone before the amount
  // is joined on. A null second argument means no spring fertilizer, and the question then ends
  // with the K deviation.
  const tValitunRivinTekstit paa{"Kasvu, 20-4-8 *V*   ", "420", "+3", "-5"};
  EXPECT_EQ(valinnanKysymys(paa, nullptr),
            "Valittu lannoite:  Kasvu, 20-4-8 *V* 420 kg /ha\nP:n poikkeama +3 kg /ha\n"
            "K:n poikkeama -5 kg /ha");
  const tValitunRivinTekstit kevat{"Typpi  27-0-0", "220", "0", "0"};
  // The spring part comes last, after an empty line, and ends at its amount, so the deviations of
  // that row are not shown after it.
  EXPECT_TRUE(
      valinnanKysymys(paa, &kevat).endsWith(" kg /ha\n\nKevätlannoite:  Typpi  27-0-0 220 kg /ha"));
}
