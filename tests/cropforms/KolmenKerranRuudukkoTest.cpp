// SPDX-License-Identifier: MIT
// The three-application grid shared by the grassland and berry windows:
// splitting, reductions, rows, up-down controls, store and fill.
#include <gtest/gtest.h>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/KolmenKerranRuudukko.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "support/CaseNames.h"
#include "support/Fertilizers.h"

namespace ralvo {
namespace {

// Fixture for the tests that read global state. SetUp rebuilds the fertilizer catalogue before
// each test, but the chosen slots, their kilograms and the manure collection are also globals, and
// a test that depends on them sets them itself.
class RuudukkoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Entry 0 stays a default one because key 0 in gValittuLannoite means that nothing is chosen;
    // usable keys start at 1.
    gLannoitteet.assign(3, tLannoite{});
    // At 100 % N the kilograms of product equal the kilograms of nutrient, which keeps the
    // expected sums readable.
    gLannoitteet[1] = test::lannoite("Typpi", 100, 0, 0, 1);
    gLannoitteet[1].NPK = QStringLiteral("27-0-0");
    gLannoitteet[2] = test::lannoite("Fosfori", 0, 100, 0, 1);
  }
};

TEST(Kolmiosa, SplitsAtTheFirstTwoSlashes) {
  QString a, b, c;
  EXPECT_TRUE(FRMPilkoJono(QStringLiteral("80/60/-1"), a, b, c));
  EXPECT_EQ(a, QStringLiteral("80"));
  EXPECT_EQ(b, QStringLiteral("60"));
  EXPECT_EQ(c, QStringLiteral("-1"));
  // The blank constant still splits, and its first part is one space rather than an empty string.
  // Code that looks for a blank box has to expect that space.
  EXPECT_TRUE(FRMPilkoJono(kKolmiosaTyhja, a, b, c));
  EXPECT_EQ(a, QStringLiteral(" "));
  // One slash is too few: the call returns false and a is emptied, so the "80" or space of an
  // earlier split cannot be mistaken for a result.
  EXPECT_FALSE(FRMPilkoJono(QStringLiteral("80/60"), a, b, c));
  EXPECT_TRUE(a.isEmpty());
}

TEST(Kolmiosa, ReductionCaptionsAndColour) {
  // Zero is written with a minus sign and a positive value with a plus sign, while a blank passes
  // through unchanged.
  EXPECT_EQ(VahennysTeksti(QStringLiteral("0")), QStringLiteral("-0"));
  EXPECT_EQ(VahennysTeksti(QStringLiteral("5")), QStringLiteral("+5"));
  EXPECT_EQ(VahennysTeksti(QStringLiteral("-40")), QStringLiteral("-40"));
  EXPECT_EQ(VahennysTeksti(QStringLiteral(" ")), QStringLiteral(" "));
  EXPECT_TRUE(VahennysSinisena(QStringLiteral("-1")));
  // The minus sign alone does not decide the colour: "-0" has one but its value is not below zero.
  EXPECT_FALSE(VahennysSinisena(QStringLiteral("-0")));
  EXPECT_FALSE(VahennysSinisena(QStringLiteral("+5")));
}

// One input with its expected text, which lists the reductions of applications 1, 2 and 3 between
// slashes. nimi labels a failure.
struct VahennysTapaus {
  const char* nimi;
  tVahennysSyote syote;
  const char* odotettu;
};

class Vahennykset : public ::testing::TestWithParam<VahennysTapaus> {};

TEST_P(Vahennykset, AsTheGridComputesThem) {
  EXPECT_EQ(LaskeKolmenKerranVahennykset(GetParam().syote), QString::fromUtf8(GetParam().odotettu))
      << GetParam().nimi;
}

// Builds an input in which applications 1 and 2 count as given when their fertilizer or manure is
// nonzero. ravinne is 0 for N, 1 for P and 2 for K, and element 0 of each array belongs to
// application 1.
tVahennysSyote vahennysSyote(int ravinne, std::array<int, 3> tarve, std::array<int, 3> lannoite,
                             std::array<int, 3> lanta = {}, int korjaus = 0) {
  tVahennysSyote s;
  s.ravinne = ravinne;
  s.tarve = tarve;
  s.lannoite = lannoite;
  s.lanta = lanta;
  s.korjaus = korjaus;
  s.kerta1Annettu = lannoite[0] != 0 || lanta[0] != 0;
  s.kerta2Annettu = lannoite[1] != 0 || lanta[1] != 0;
  return s;
}

// Replaces the derived flag of application 1 and sets the two P and K options. It works on its own
// copy, and kerta2Annettu stays as vahennysSyote derived it.
tVahennysSyote muutaSyote(tVahennysSyote s, bool kerta1, bool pKolmanteen, bool myohemmin = true) {
  s.kerta1Annettu = kerta1;
  s.pKolmanteen = pKolmanteen;
  s.pkMyohemmin = myohemmin;
  return s;
}

// A negative reduction lowers an application's need and a positive one raises it. For K, need 60
// with 40 given leaves 20, so application 2 goes from 30 to 50; with 80 given, the surplus of 20
// takes it from 30 to 10. In the N case -70 and the correction of -20 would make -90, but the
// reduction stops at the need, -80.
INSTANTIATE_TEST_SUITE_P(
    Ruudukko, Vahennykset,
    ::testing::Values(
        // 20 kg short in application 1 raises 2 to 50 kg, the 20-kg rule to 20.
        VahennysTapaus{"P shortfall capped", vahennysSyote(1, {60, 30, 0}, {40, 0, 0}),
                       "-40/-10/0"},
        // Nothing applied in 1: nothing carried into 2.
        VahennysTapaus{"nothing applied", vahennysSyote(2, {60, 30, 0}, {0, 0, 0}), "0/0/0"},
        VahennysTapaus{"K shortfall carried", vahennysSyote(2, {60, 30, 20}, {40, 0, 0}),
                       "-40/20/0"},
        VahennysTapaus{"K surplus carried", vahennysSyote(2, {60, 30, 20}, {80, 0, 0}),
                       "-60/-20/0"},
        // N never carries; the correction only reaches application 1.
        VahennysTapaus{"N with correction", vahennysSyote(0, {80, 60, 40}, {70, 0, 0}, {}, -20),
                       "-80/0/0"},
        // Application 3 gets its P only with two harvests and establishment.
        VahennysTapaus{"P in 3 refused", vahennysSyote(1, {10, 0, 15}, {0, 0, 0}), "0/0/-15"},
        VahennysTapaus{"P in 3 allowed",
                       muutaSyote(vahennysSyote(1, {10, 0, 15}, {0, 0, 0}), false, true), "0/0/0"},
        // Manure of application 2 above its need: reduction equals the need.
        VahennysTapaus{"manure above need", vahennysSyote(0, {80, 60, 0}, {0, 0, 0}, {0, 90, 0}),
                       "0/-60/0"},
        // The berry window's box unticked: nothing left for 2 and 3.
        VahennysTapaus{"not moved on",
                       muutaSyote(vahennysSyote(1, {40, 0, 0}, {10, 0, 0}), true, false, false),
                       "-10/0/0"}),
    test::NimenMukaan());

TEST_F(RuudukkoTest, SupplementaryFertilizerCountsHalfMoreInLaterApplications) {
  // Slot 3 holds the supplementary fertilizer; slots 0 to 2 hold the applications' own ones.
  gValittuLannoite[3] = 1;
  gValittuLannoiteKg[3] = 10.2f;  // 10.2 kg N
  // The second argument is the application that gets the supplement. In 2 and 3 half a kilogram is
  // added before rounding, so 10.2 becomes 10.7 and gives 11; in application 1 plain 10.2 gives
  // 10.
  EXPECT_EQ(KertojenLannoitteet(0, 2), (std::array<int, 3>{0, 11, 0}));
  EXPECT_EQ(KertojenLannoitteet(0, 3), (std::array<int, 3>{0, 0, 11}));
  EXPECT_EQ(KertojenLannoitteet(0, 1), (std::array<int, 3>{10, 0, 0}));
  TyhjennaLannoitepaikka(3);
  EXPECT_EQ(KertojenLannoitteet(0, 2), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(RuudukkoTest, FertilizerAndSupplementAddUpAsTheDecimalsTheyShow) {
  // 4.1 % of 100 kg and the supplementary 0.9 % of 100 kg are 5 kg, and 5.5
  // with the half of a later application, which rounds to 6; the singles
  // added up to 4.9999999 and gave 5.
  struct Tapaus {
    // Application, counted from 1, that receives both the fertilizer and the supplement.
    int kerta;
    float pit, kg, taydennysPit, taydennysKg;
    std::array<int, 3> odotettu;
  };
  // In the first case 4.1 and 16.4 kg make 20.5, which has to round up to 21 without any added
  // half. The last case has the same amounts as the second and third but falls in application 1,
  // so it stays at 5.
  for (const Tapaus& c :
       {Tapaus{1, 4.1f, 100, 4.1f, 400, {21, 0, 0}}, Tapaus{2, 4.1f, 100, 0.9f, 100, {0, 6, 0}},
        Tapaus{3, 4.1f, 100, 0.9f, 100, {0, 0, 6}}, Tapaus{1, 4.1f, 100, 0.9f, 100, {5, 0, 0}}}) {
    // Keys 3 and 4 come after the fixture's entries and are overwritten on each round.
    gLannoitteet.resize(5);
    gLannoitteet[3] = test::lannoite("A", c.pit, 0, 0, 1);
    gLannoitteet[4] = test::lannoite("B", c.taydennysPit, 0, 0, 1);
    // Assigning the whole arrays clears the slot used by the previous round, so this must come
    // before the application's own slot is filled.
    gValittuLannoite = {0, 0, 0, 4};
    gValittuLannoiteKg = {0, 0, 0, c.taydennysKg};
    gValittuLannoite[size_t(c.kerta - 1)] = 3;
    gValittuLannoiteKg[size_t(c.kerta - 1)] = c.kg;
    EXPECT_EQ(KertojenLannoitteet(0, c.kerta), c.odotettu) << c.kerta << " " << c.taydennysPit;
  }
}

TEST_F(RuudukkoTest, ManureOfAutumnCountsInApplicationOne) {
  clsLanta syksy, toinen;
  // -1 marks autumn manure, which has no application number of its own and is added to application
  // 1.
  syksy.milleLevityskerralle = -1;
  syksy.saantiP = 5;
  toinen.milleLevityskerralle = 2;
  toinen.saantiP = 7;
  gLannat.LisaaLanta(syksy);
  gLannat.LisaaLanta(toinen);
  // Argument 1 selects P, so the saantiP values are the ones collected.
  EXPECT_EQ(KertojenLannat(1), (std::array<int, 3>{5, 7, 0}));
  // This test chooses no fertilizer, so manure alone is enough to make an application count as
  // given. The argument counts from 1.
  EXPECT_TRUE(KertaAnnettu(1));
  EXPECT_TRUE(KertaAnnettu(2));
}

TEST_F(RuudukkoTest, ReductionsWrittenFromAnApplicationAndAmountsRewritten) {
  tKolmenKerranRuudukko r;
  // Each text holds one nutrient over the three applications, in the order N, P, K. The grid is
  // indexed the other way, application first and nutrient second.
  KirjoitaTarpeet(r, QStringLiteral("80/60/40"), QStringLiteral("60/30/0"),
                  QStringLiteral("50/40/30"));
  // The second argument is the first row to write, counted from 0.
  ASSERT_TRUE(NaytaVahennykset(r, 0, QStringLiteral("-10/0/0"), QStringLiteral("-40/-10/0"),
                               QStringLiteral("0/0/0")));
  EXPECT_EQ(r.vahennys[0][1], QStringLiteral("-40"));
  EXPECT_EQ(r.vahennys[2][1], QStringLiteral("-0"));
  // An amount is the need plus the signed reduction: for P 60 - 40 = 20 and 30 - 10 = 20, and for
  // N 80 - 10 = 70.
  EXPECT_EQ(r.maara[0][1], QStringLiteral("20"));
  EXPECT_EQ(r.maara[1][1], QStringLiteral("20"));
  EXPECT_EQ(r.maara[2][1], QStringLiteral("0"));
  EXPECT_EQ(r.maara[0][0], QStringLiteral("70"));
  // The up-down controls follow the N amounts.
  EXPECT_EQ(r.ylosAlas, (std::array<int, 3>{70, 60, 40}));
  // From application 3 only: rows 1 and 2 keep theirs.
  ASSERT_TRUE(NaytaVahennykset(r, 2, QStringLiteral("-1/-2/-3"), QStringLiteral("0/0/0"),
                               QStringLiteral("0/0/0")));
  // Still -10 although the new text begins with -1, because writing began at row 2. That row takes
  // the third part, -3, and its amount becomes 40 - 3 = 37.
  EXPECT_EQ(r.vahennys[0][0], QStringLiteral("-10"));
  EXPECT_EQ(r.vahennys[2][0], QStringLiteral("-3"));
  EXPECT_EQ(r.maara[2][0], QStringLiteral("37"));
  // "1/2" does not split into three parts, so the call returns false and the earlier reductions
  // stay in place.
  EXPECT_FALSE(NaytaVahennykset(r, 0, QStringLiteral("1/2"), QStringLiteral("0/0/0"),
                                QStringLiteral("0/0/0")));
  EXPECT_EQ(r.vahennys[0][0], QStringLiteral("-10"));
}

TEST_F(RuudukkoTest, RowsShownAndEveryChoiceEmptied) {
  for (int j : {0, 1, 2}) {
    // Each round needs a fresh grid and refilled slots, since the call under test empties them.
    tKolmenKerranRuudukko r;
    r.lannoiteRuksi = {true, true, true};
    gValittuLannoite[0] = gValittuLannoite[2] = 1;
    gValittuLannoite[3] = 2;
    r.miTaydennysKerralle = 1;
    r.taydennysRuksi = true;
    AsetaNakyvatTekstirivit(r, j);
    // j is the index of the last visible row, counted from 0: j = 1 shows applications 1 and 2.
    EXPECT_EQ(r.viimeinenNakyva, j);
    EXPECT_TRUE(r.kertaNakyy(0));
    EXPECT_EQ(r.kertaNakyy(1), j > 0);
    EXPECT_EQ(r.kertaNakyy(2), j == 2);
    // Choices are cleared in the rows that stay visible as well as in the hidden ones, and the
    // supplementary slot goes with them.
    EXPECT_EQ(r.lannoiteRuksi, (std::array<bool, 3>{}));
    EXPECT_EQ(r.lannoiteOtsikko[2], kEiValittu);
    EXPECT_EQ(gValittuLannoite, (std::array<std::int16_t, 4>{}));
    EXPECT_FALSE(r.taydennysRuksi);
    EXPECT_EQ(r.miTaydennysKerralle, 0);
    EXPECT_EQ(r.lblTaydennysKerta, QStringLiteral("-"));
  }
}

TEST_F(RuudukkoTest, CancellingFromAnApplicationTakesTheSupplementaryOnlyWhenItIsThere) {
  tKolmenKerranRuudukko r;
  r.lannoiteRuksi = {true, true, true};
  gValittuLannoite = {1, 1, 1, 2};
  r.miTaydennysKerralle = 1;
  r.taydennysRuksi = true;
  // The application counts from 1, so 2 empties slots 1 and 2. The supplement is meant for
  // application 1, before the starting point, and therefore stays.
  PeruutaLannoituksetKerrasta(r, 2);
  EXPECT_EQ(r.lannoiteRuksi, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(gValittuLannoite, (std::array<std::int16_t, 4>{1, 0, 0, 2}));
  EXPECT_TRUE(r.taydennysRuksi);
  // With the supplement moved to application 2 the same call now reaches it, and both its tick and
  // slot 3 are cleared.
  r.miTaydennysKerralle = 2;
  PeruutaLannoituksetKerrasta(r, 2);
  EXPECT_FALSE(r.taydennysRuksi);
  EXPECT_EQ(gValittuLannoite[3], 0);
}

TEST(Ruudukko, UpDownHeldWithinTwoHundred) {
  tKolmenKerranRuudukko r;
  r.maara[0][0] = QStringLiteral("120");
  // A value outside 0 to 200 is pulled to the nearer limit, and both the box and the control take
  // it: 250 gives 200 and -5 gives 0.
  YlosAlasMuuttui(r, 0, 250);
  EXPECT_EQ(r.maara[0][0], QStringLiteral("200"));
  EXPECT_EQ(r.ylosAlas[0], 200);
  YlosAlasMuuttui(r, 0, -5);
  EXPECT_EQ(r.maara[0][0], QStringLiteral("0"));
  // A blank box and the guard leave all as it is.
  r.maara[1][0] = QStringLiteral(" ");
  YlosAlasMuuttui(r, 1, 50);
  EXPECT_EQ(r.maara[1][0], QStringLiteral(" "));
  // While the guard is set a change of the control is ignored, so the box keeps the 0 from the
  // earlier call instead of taking 70.
  r.ylosAlasVartija = true;
  YlosAlasMuuttui(r, 0, 70);
  EXPECT_EQ(r.maara[0][0], QStringLiteral("0"));
}

TEST_F(RuudukkoTest, StoredAndFilledBack) {
  tKolmenKerranRuudukko r;
  KirjoitaTarpeet(r, QStringLiteral("80/60/-1"), QStringLiteral("20/0/-1"),
                  QStringLiteral("50/40/-1"));
  NaytaVahennykset(r, 0, QStringLiteral("-10/0/0"), QStringLiteral("-20/0/0"),
                   QStringLiteral("0/0/0"));
  r.lannoiteRuksi = {true, true, false};
  r.taydennysRuksi = true;
  r.miTaydennysKerralle = 1;
  gValittuLannoite = {1, 0, 0, 2};
  gValittuLannoiteKg = {250, 0, 0, 40};
  ApplicationBlock b;
  TallennaRuudukko(r, b);
  // The need of -1 is stored as it is, not turned into zero.
  EXPECT_EQ(b.tarveN3, -1);
  EXPECT_EQ(b.vahenP1, -20);
  // Amounts are stored beside needs and reductions: P 20 - 20 = 0 and N 80 - 10 = 70.
  EXPECT_EQ(b.fosfori1, 0);
  EXPECT_EQ(b.typpi1, 70);
  EXPECT_EQ(b.lan1Nimi, QStringLiteral("Typpi  27-0-0     "));
  // A ticked application with key 0 is stored as being without fertilizer, while an unticked one
  // gets an empty name. The difference lets the filling bring back two distinct captions.
  EXPECT_EQ(b.lan2Nimi, kEiVakilannoitetta);
  EXPECT_EQ(b.lan3Nimi, QString());
  EXPECT_EQ(b.lan4Kerralle, 1);
  EXPECT_EQ(b.lan4ruutu, 1);

  // Emptied so that the last check proves the keys came from the block and were not left over from
  // before the store.
  gValittuLannoite = {};
  tKolmenKerranRuudukko takaisin;
  TaytaRuudukko(takaisin, b);
  EXPECT_EQ(takaisin.vahennys[0][1], QStringLiteral("-20"));
  // The stored number 0 returns with the caption's minus sign.
  EXPECT_EQ(takaisin.vahennys[1][1], QStringLiteral("-0"));
  EXPECT_EQ(takaisin.maara[0][0], QStringLiteral("70"));
  // The captions as the choice wrote them.
  EXPECT_EQ(takaisin.lannoiteOtsikko[0], QStringLiteral("Typpi, 27-0-0, 250 kg"));
  EXPECT_EQ(takaisin.lannoiteOtsikko[1], kEiVakilannoitetta);
  EXPECT_EQ(takaisin.lannoiteOtsikko[2], kEiValittu);
  EXPECT_EQ(takaisin.lblTaydennysKerta, QStringLiteral("1"));
  EXPECT_EQ(gValittuLannoite, (std::array<std::int16_t, 4>{1, 0, 0, 2}));
}

}  // namespace
}  // namespace ralvo
