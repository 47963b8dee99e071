// SPDX-License-Identifier: MIT
// The berry and vegetable window's computations without the window: crop
// list, N need from the main sample, P and K means, special fertilizers,
// reductions, limits, supply and carry-over.
#include <gtest/gtest.h>

#include "cropforms/berries/MarjaLaskenta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "rules/LANNOITA_maskit.h"
#include "support/Fertilizers.h"

namespace ralvo {
namespace {

// Checks the berry and vegetable calculations by direct calls, with no window state. Soil samples
// reach the calculations through the shared gLohkonNaytteet collection; marjaNayte appends one
// sample that fills the main flag, soil, humus, P class and K class and leaves the rest empty. The
// tests that need samples use a fixture that empties the collection on both sides of each test,
// because sample counts, means and the choice of the main sample depend on everything in it. The
// other tests pass their numbers straight in and compare triples, texts or flags.
void marjaNayte(bool paa, const QString& maalaji, const QString& multavuus, const QString& p,
                const QString& k = QStringLiteral("Hyvä")) {
  const QString e;
  gLohkonNaytteet.LisaaNayteArvoina(0, gLohkonNaytteet.naytteidenLkm() + 1, paa, e, e, 0, multavuus,
                                    maalaji, e, e, 0, e, e, e, e, e, p, e, k, e, e, e, e, e, e, e,
                                    e, e, e);
}

const QString kHiekka = QStringLiteral("HHk, hieno hiekka");
const QString kSavi = QStringLiteral("AS, aitosavi");
const QString kMultava = QStringLiteral("m, multava");
const QString kMansikka = QStringLiteral("Mansikka, voimakas N");

class MarjaLaskentaTest : public ::testing::Test {
 protected:
  void SetUp() override { gLohkonNaytteet.PoistaKaikkiNaytteet(); }
  void TearDown() override { gLohkonNaytteet.PoistaKaikkiNaytteet(); }
  // Returns whether a need was found and leaves the figures in t. The default tark holds two
  // value-initialised refinements, so a plain call gives the unrefined need.
  bool nTarve(const QString& kasvi, tMarjanNTarve& t, std::array<tMarjanTarkennus, 2> tark = {}) {
    return HaeMarjanNTarve(kasvi, false, tark, t);
  }
};

TEST(Marjakasvit, IndexSevenAndOutOfRangeCountAsNoCrop) {
  EXPECT_EQ(Marjakasvit().size(), 26);
  EXPECT_FALSE(MarjakasviValittu(0));
  // Index 7 lies inside the 26-entry list and still counts as no crop, so a range check alone
  // would not be enough. The other refusals are 0, a negative index and 26, one past the last
  // entry.
  EXPECT_FALSE(MarjakasviValittu(7));
  EXPECT_FALSE(MarjakasviValittu(-1));
  EXPECT_FALSE(MarjakasviValittu(26));
  EXPECT_TRUE(MarjakasviValittu(1));
  EXPECT_TRUE(MarjakasviValittu(8));
  EXPECT_EQ(MarjakasvinNimi(25), QStringLiteral("Siemenmausteet"));
  EXPECT_EQ(MarjakasvinNimi(99), QStringLiteral("-"));
}

TEST_F(MarjaLaskentaTest, NoMainSampleOrNoRuleGivesNoNeed) {
  tMarjanNTarve t;
  marjaNayte(false, kHiekka, kMultava, QStringLiteral("Hyvä"));
  // The sample has a usable soil and humus class; the search fails because the sample is not
  // flagged as the main one.
  EXPECT_FALSE(nTarve(kMansikka, t));
  EXPECT_EQ(MarjanNTeksti(nullptr), QStringLiteral("-1/-1/-1"));
  marjaNayte(true, kHiekka, kMultava, QStringLiteral("Hyvä"));
  // A main sample exists by now, so this failure comes from the crop name alone.
  EXPECT_FALSE(nTarve(QStringLiteral("Tuntematon"), t));
}

TEST_F(MarjaLaskentaTest, TheLastFlaggedSampleIsTheMainOne) {
  tMarjanNTarve hiekka, savi, kaksi;
  marjaNayte(true, kHiekka, kMultava, QStringLiteral("Hyvä"));
  ASSERT_TRUE(nTarve(kMansikka, hiekka));
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  marjaNayte(true, kSavi, kMultava, QStringLiteral("Hyvä"));
  ASSERT_TRUE(nTarve(kMansikka, savi));
  // Guards the last comparison: if both soils gave the same spring N, the result could not tell
  // which sample was used.
  ASSERT_NE(hiekka.kevat, savi.kevat);
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  marjaNayte(true, kHiekka, kMultava, QStringLiteral("Hyvä"));
  // An unflagged sample stands between two flagged ones. The clay sample, flagged last, must
  // decide, so the spring need has to equal the one found for clay alone.
  marjaNayte(false, kHiekka, kMultava, QStringLiteral("Hyvä"));
  marjaNayte(true, kSavi, kMultava, QStringLiteral("Hyvä"));
  ASSERT_TRUE(nTarve(kMansikka, kaksi));
  EXPECT_EQ(kaksi.kevat, savi.kevat);
  // Application 3 never has an N need.
  EXPECT_EQ(MarjanNTeksti(&kaksi),
            QString::number(savi.kevat) + u'/' + QString::number(savi.kesa) + QStringLiteral("/0"));
}

TEST_F(MarjaLaskentaTest, EachRefinementChangesItsOwnApplication) {
  marjaNayte(true, kHiekka, kMultava, QStringLiteral("Hyvä"));
  const QString kasvi = QStringLiteral("Mustaherukka");
  tMarjanNTarve perus, kevat, kesa;
  ASSERT_TRUE(nTarve(kasvi, perus));
  // The place in the array picks the application: the first refinement acts on spring N, the
  // second on summer N. The same pair {1, 200} is tried in each place, and the other application
  // must keep its basic value.
  ASSERT_TRUE(nTarve(kasvi, kevat, {tMarjanTarkennus{1, 200}, tMarjanTarkennus{}}));
  ASSERT_TRUE(nTarve(kasvi, kesa, {tMarjanTarkennus{}, tMarjanTarkennus{1, 200}}));
  EXPECT_NE(kevat.kevat, perus.kevat);
  EXPECT_EQ(kevat.kesa, perus.kesa);
  EXPECT_NE(kesa.kesa, perus.kesa);
  EXPECT_EQ(kesa.kevat, perus.kevat);
  tMarjanNTarve t;
  // A refinement starting with 9 makes the whole search fail instead of being ignored.
  EXPECT_FALSE(nTarve(kasvi, t, {tMarjanTarkennus{9, 0}, tMarjanTarkennus{}}));
}

TEST_F(MarjaLaskentaTest, PAndKMeansOverTheSamples) {
  int lkm = 0;
  // No samples: no value, and the text of no need.
  EXPECT_EQ(MarjanKeskiarvo(1, kMansikka, false, false, lkm), -1);
  // The count decides how -1 is written: with no samples all three applications read -1, while
  // after a counted sample only the first one does.
  EXPECT_EQ(MarjanPKTeksti(-1, lkm), QStringLiteral("-1/-1/-1"));
  // Classes giving 20 and 25: Int(45 / 2).
  marjaNayte(false, kHiekka, kMultava, QStringLiteral("Hyvä"));
  marjaNayte(false, kHiekka, kMultava, QStringLiteral("Tyydyttävä"));
  EXPECT_EQ(MarjanKeskiarvo(1, kMansikka, false, false, lkm), 22);
  EXPECT_EQ(lkm, 2);
  // The whole P need goes to application 1, so the other two are written as 0.
  EXPECT_EQ(MarjanPKTeksti(22, lkm), QStringLiteral("22/0/0"));
  // A K class outside the table after a counted sample: -1 for good.
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  marjaNayte(false, kHiekka, kMultava, QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  marjaNayte(false, kHiekka, kMultava, QStringLiteral("Hyvä"), QStringLiteral("outo"));
  // A valid sample after the bad one must not bring the mean back. The count stays at 1, the
  // sample accepted before the bad class.
  marjaNayte(false, kHiekka, kMultava, QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  EXPECT_EQ(MarjanKeskiarvo(2, kMansikka, false, false, lkm), -1);
  EXPECT_EQ(lkm, 1);
  EXPECT_EQ(MarjanPKTeksti(-1, lkm), QStringLiteral("-1/0/0"));
}

TEST_F(MarjaLaskentaTest, Explanations) {
  EXPECT_EQ(MarjanPerustelu(1, 0, false, false),
            QStringLiteral("Ravinetarve voidaan laskea vasta kun kasvi on valittu."));
  // A crop is chosen here, so the text moves on to the next obstacle, the empty sample collection.
  EXPECT_EQ(MarjanPerustelu(1, 1, false, false), QStringLiteral("Viljavuusnäytteitä ei ole"));
  marjaNayte(false, kHiekka, kMultava, QStringLiteral("Tyydyttävä"));
  EXPECT_EQ(MarjanPerustelu(1, 1, false, false),
            QStringLiteral("Näytteitä yhteensä  1 kpl.\n\nKeskiarvo: 25 kg/ha"));
  EXPECT_TRUE(MarjanPerustelu(1, 1, false, true)
                  .endsWith(QStringLiteral("\n\nLisätoimi: vähennetty lannoitus")));
  // The first argument 2 asks for K. The reduced-fertilization note is added to the P text above
  // but not to this one, though the flag is the same.
  EXPECT_FALSE(MarjanPerustelu(2, 1, false, true).contains(QStringLiteral("Lisätoimi")));
}

TEST(MarjanErikoislannoitteet, AllowedFlagsFollowTheBoxes) {
  // Fertilizers are numbered from 1, so entry 0 stays an unused blank and six entries hold five
  // fertilizers.
  std::vector<tLannoite> l(6);
  l[1] = test::lannoite("Perunan NPK", 10, 5, 15, 1);
  l[1].kaytto = 1;
  l[2] = test::lannoite("Puutarhan NPK", 10, 5, 15, 1);
  l[2].kaytto = 3;
  l[3] = test::lannoite("Typpi", 27, 0, 0, 1);
  l[4] = test::lannoite("Kalkki-Salpietari", 15, 1, 1, 1);
  l[5] = test::lannoite("Y-lannos", 20, 2, 12, 1);
  struct ErikoisTapaus {
    bool peruna, puutarha;
    std::array<std::int16_t, 5> sallittu;
  };
  // -1 means allowed and 0 not allowed. Fertilizers 3 (nitrogen only) and 4 (15-1-1) stay allowed
  // whichever box is ticked, while fertilizer 5 (20-2-12) is dropped in all three rows.
  const ErikoisTapaus tapaukset[] = {{true, false, {-1, 0, -1, -1, 0}},
                                     {false, true, {0, -1, -1, -1, 0}},
                                     {true, true, {-1, -1, -1, -1, 0}}};
  for (const ErikoisTapaus& c : tapaukset) {
    // The rows run on the same list without a reset. Fertilizer 2 is dropped by the first row and
    // allowed again by the second, which shows that the flags are set anew and not just narrowed.
    ASSERT_TRUE(AsetaErikoislannoitteet(c.peruna, c.puutarha, QString(), l));
    for (size_t i = 1; i <= 5; ++i) EXPECT_EQ(l[i].sallittuLohkolla, c.sallittu[i - 1]) << i;
  }
  // Neither: the mask of the reset comes back.
  ASSERT_TRUE(AsetaErikoislannoitteet(false, false, QStringLiteral("  * *"), l));
  // Each mask position stands for one fertilizer, so this mask allows numbers 3 and 5.
  EXPECT_EQ(MuodostaSallittujenMaski(l), QStringLiteral("  * *"));
  // No fertilizer of the required class: the flags stay.
  l[2].kaytto = 0;
  EXPECT_FALSE(AsetaErikoislannoitteet(false, true, QString(), l));
  EXPECT_EQ(MuodostaSallittujenMaski(l), QStringLiteral("  * *"));
}

// One row of the reduction table: the input, whether a shortfall moves on to a later application,
// and the expected text for the three applications.
struct MarjaVahennysTapaus {
  const char* nimi;
  tVahennysSyote s;
  bool siirra;
  const char* odotettu;
};

TEST(MarjanVahennykset, Table) {
  // The first number in the input picks the nutrient: 0 N, 1 P, 2 K. Of 40 kg P with 10 given, 30
  // is short but 20 moves on; of 40 kg K with 15 given, the whole 25 moves. Manure N of 50 against
  // a need of 40 is cut to -40, so a reduction does not go past the need.
  const MarjaVahennysTapaus tapaukset[] = {
      {"P 40, nothing given", {1, {40, 0, 0}}, true, "0/0/0"},
      {"P 40, 10 given, moved", {1, {40, 0, 0}, {10, 0, 0}, {}, 0, true}, true, "-10/20/0"},
      {"P 40, 10 given, kept", {1, {40, 0, 0}, {10, 0, 0}, {}, 0, true}, false, "-10/0/0"},
      {"K 25 short moves whole", {2, {40, 0, 0}, {15, 0, 0}, {}, 0, true}, true, "-15/25/0"},
      {"N manure over need", {0, {30, 40, 0}, {}, {0, 50, 0}}, true, "0/-40/0"},
      {"P to application 3 stays 0", {1, {0, 0, 10}, {}, {}, 0}, true, "0/0/-10"},
  };
  for (const MarjaVahennysTapaus& c : tapaukset)
    EXPECT_EQ(MarjanVahennykset(c.s, c.siirra), QString::fromUtf8(c.odotettu)) << c.nimi;
  // The minus sign is written even in front of zero.
  EXPECT_EQ(VahennysTeksti(QStringLiteral("0")), QStringLiteral("-0"));
}

TEST(MarjanRajat, LimitsSupplyAndCarryOver) {
  const tMarjanNTarve n{60, 20, 80};
  // The corrections are added to the yearly needs: N 80 - 5 = 75, P 42 + 3 = 45, K 70 + 2 = 72.
  EXPECT_EQ(MarjanTarveYhteensa(true, &n, 42, 70, -5, 3, 2), (std::array<int, 3>{75, 45, 72}));
  // The next three calls each spoil one input: the flag, the N need and the P mean. Any one of
  // them sets all three limits to zero, not only its own nutrient.
  EXPECT_EQ(MarjanTarveYhteensa(false, &n, 42, 70, 0, 0, 0), (std::array<int, 3>{}));
  EXPECT_EQ(MarjanTarveYhteensa(true, nullptr, 42, 70, 0, 0, 0), (std::array<int, 3>{}));
  EXPECT_EQ(MarjanTarveYhteensa(true, &n, -1, 70, 0, 0, 0), (std::array<int, 3>{}));

  // Manure comes in as negative reductions and is subtracted, then the supplement is added and the
  // sum rounded: N 50.4 + 20 + 1 = 71.4 gives 71, P 9.6 + 5 = 14.6 gives 15.
  const std::array<int, 3> s = MarjanSaanti({50.4, 9.6, 30}, -20, -5, -10, {1, 0, 0});
  EXPECT_EQ(s, (std::array<int, 3>{71, 15, 40}));

  // P and K carry over as the first triple minus the second: 55 - 45 = +10 for P and 40 - 40 = 0
  // for K. N ignores the triples, so 70 against 80 still gives 0.
  tMarjanSiirtyvat c = MarjanSiirtyvat({70, 55, 40}, {80, 45, 40}, false, 0);
  EXPECT_EQ(c.n, QStringLiteral("0"));
  EXPECT_EQ(c.p, QStringLiteral("+10"));
  EXPECT_EQ(c.k, QStringLiteral("0"));
  c = MarjanSiirtyvat({70, 56, 30}, {80, 45, 40}, true, -12);
  // With the flag on, N is the last argument with its sign turned: -12 becomes +12.
  EXPECT_EQ(c.n, QStringLiteral("+12"));
  EXPECT_EQ(c.p, QStringLiteral("+11"));
  EXPECT_EQ(c.k, QStringLiteral("-10"));
  c = MarjanSiirtyvat({0, 0, 0}, {0, 0, 0}, true, 0);
  // Zero reads "+0" when the flag is on and a bare "0" when it is off.
  EXPECT_EQ(c.n, QStringLiteral("+0"));
}

}  // namespace
}  // namespace ralvo
