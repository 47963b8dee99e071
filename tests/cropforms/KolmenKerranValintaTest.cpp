// SPDX-License-Identifier: MIT
// The fertilizer of each application of the three-application grid: what a
// tick asks, unticking and "Ei", the supplementary fertilizer, manure
// questions and the stocks the choice dialog is shown.
#include <gtest/gtest.h>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/KolmenKerranValinta.h"
#include "cropforms/frame/StockPreview.h"
#include "plandb/ApplicationBlock.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "planwindow/PlanningFlags.h"
#include "support/CaseNames.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"

namespace ralvo {
namespace {

// Fixture that empties the chosen slots and the manure collection both before and after each test,
// because they are globals shared with other tests. The grid, the callbacks and their records are
// members, so each test starts with new ones.
class KerranValintaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLannoitteet.assign(3, tLannoite{});
    gLannoitteet[1] = test::lannoite("Typpi", 100, 0, 0, 1);
    gLannoitteet[1].NPK = QStringLiteral("27-0-0");
    gLannoitteet[2] = test::lannoite("Fosfori", 0, 100, 0, 1);
    for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
    gLannat.PoistaKaikkiLannat();
    // The callbacks only record what is asked for: the first notes the application from which
    // reductions are to be recomputed, the second counts the requests for yields. The tests can
    // thus check the requests without any calculation being run.
    laskenta = {[this](int k) { vahennykset.push_back(k); }, [this] { ++saannit; }};
  }
  void TearDown() override {
    for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
    gLannat.PoistaKaikkiLannat();
    gLannoitteet.assign(1, tLannoite{});
  }
  // Chooses 100 kg of the fertilizer with key avain for application k, counted from 1.
  void valitse(int k, int avain) { KerranLannoiteValittu(r, k, avain, 100); }

  tKolmenKerranRuudukko r;
  tKerranLaskenta laskenta;
  std::vector<int> vahennykset;
  int saannit = 0;
};

// One row of the grid and the answer expected for it. The three texts of each array are in the
// order N, P, K, and pRaja is the expected P limit.
struct PyyntoTapaus {
  const char* nimi;
  int kerta;
  std::array<const char*, 3> tarve, vahennys, maara;
  tKerranValinta askel;
  int pRaja;
};

class KerranPyynto : public ::testing::TestWithParam<PyyntoTapaus> {};

TEST_P(KerranPyynto, StepAndLimits) {
  const PyyntoTapaus& c = GetParam();
  tKolmenKerranRuudukko r;
  for (size_t n = 0; n < 3; ++n) {
    // Only the row of the tested application is filled; the application counts from 1 and the rows
    // from 0.
    r.tarve[size_t(c.kerta - 1)][n] = QString::fromLatin1(c.tarve[n]);
    r.vahennys[size_t(c.kerta - 1)][n] = QString::fromLatin1(c.vahennys[n]);
    r.maara[size_t(c.kerta - 1)][n] = QString::fromLatin1(c.maara[n]);
  }
  const tKerranLannoitepyynto p = KerranLannoitepyynto(r, c.kerta);
  EXPECT_EQ(p.askel, c.askel);
  EXPECT_EQ(p.pRaja, c.pRaja);
}

// The first two cases sit on either side of a limit: P 3 beside N 4 and K 5 is negligible, while P
// 4 with the same N and K asks for a choice. In the negative case the need is 10 but the amount is
// -2, so the amount decides the step. The P limit follows the box until the application's own
// ceiling: 35 becomes 20 in application 2 and 0 in application 3.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, KerranPyynto,
    ::testing::Values(PyyntoTapaus{"negligible",
                                   1,
                                   {"4", "3", "5"},
                                   {"-0", "-0", "-0"},
                                   {"4", "3", "5"},
                                   tKerranValinta::Merkitykseton,
                                   3},
                      PyyntoTapaus{"not negligible",
                                   1,
                                   {"4", "4", "5"},
                                   {"-0", "-0", "-0"},
                                   {"4", "4", "5"},
                                   tKerranValinta::Valitse,
                                   4},
                      PyyntoTapaus{"all zero",
                                   1,
                                   {"0", "0", "0"},
                                   {"-0", "-0", "-0"},
                                   {"0", "0", "0"},
                                   tKerranValinta::KaikkiNolla,
                                   0},
                      PyyntoTapaus{"negative N",
                                   1,
                                   {"10", "0", "0"},
                                   {"-0", "-0", "-0"},
                                   {"-2", "0", "0"},
                                   tKerranValinta::NegatiivinenN,
                                   0},
                      // The request carries the box's P; the limit is held at 20 and 0.
                      PyyntoTapaus{"P limit 20 in 2",
                                   2,
                                   {"30", "35", "0"},
                                   {"-0", "-0", "-0"},
                                   {"30", "35", "0"},
                                   tKerranValinta::Valitse,
                                   20},
                      PyyntoTapaus{"no P in 3",
                                   3,
                                   {"30", "35", "0"},
                                   {"-0", "-0", "-0"},
                                   {"30", "35", "0"},
                                   tKerranValinta::Valitse,
                                   0}),
    test::NimenMukaan());

TEST_F(KerranValintaTest, UntickingTheFirstAsksOnceAndCancelsFromIt) {
  valitse(1, 1);
  valitse(2, 1);
  valitse(3, 2);
  test::MessageScript viestit;
  // The answer has to be queued before the call that asks the question.
  viestit.then(ui::Yes);
  PoistaKerranLannoite(r, laskenta, 1);
  // Two later applications have a fertilizer, yet a single question covers both.
  EXPECT_EQ(viestit.texts().size(), 1);
  EXPECT_EQ(r.lannoiteRuksi, (std::array<bool, 3>{false, false, false}));
  EXPECT_EQ(gValittuLannoite[2], 0);
  EXPECT_EQ(r.lannoiteOtsikko[2], kEiValittu);
  // Reductions are requested twice, both times from application 1, but yields only once.
  EXPECT_EQ(vahennykset, (std::vector<int>{1, 1}));
  EXPECT_EQ(saannit, 1);
}

TEST_F(KerranValintaTest, NoAnswerKeepsTheLaterApplications) {
  valitse(1, 1);
  valitse(3, 2);
  test::MessageScript viestit;
  viestit.then(ui::No);
  PoistaKerranLannoite(r, laskenta, 1);
  // The answer concerns the later applications only: the unticked one loses its fertilizer even
  // after No.
  EXPECT_FALSE(r.lannoiteRuksi[0]);
  EXPECT_TRUE(r.lannoiteRuksi[2]);
  EXPECT_EQ(gValittuLannoite[2], 2);
}

TEST_F(KerranValintaTest, EiTakesTheApplicationsSupplementaryFertilizer) {
  valitse(2, 1);
  AsetaTaydennyslannoite(r, 2, 2, 10);
  EXPECT_EQ(r.lblTaydennysKerta, QStringLiteral("2"));
  EiKerranLannoitetta(r, laskenta, 2);
  // "Ei" differs from unticking: the box stays ticked and the caption says that no fertilizer is
  // used, while the key goes to 0. The supplement is cleared too because it was set for this same
  // application.
  EXPECT_TRUE(r.lannoiteRuksi[1]);
  EXPECT_EQ(r.lannoiteOtsikko[1], kEiVakilannoitetta);
  EXPECT_EQ(gValittuLannoite[1], 0);
  EXPECT_FALSE(r.taydennysRuksi);
  EXPECT_EQ(gValittuLannoite[3], 0);
  EXPECT_EQ(r.miTaydennysKerralle, 0);
}

TEST_F(KerranValintaTest, SupplementaryOfferedUpToTheLastFertilizer) {
  EXPECT_EQ(TaydennykselleKertoja(r), 0);
  valitse(1, 1);
  valitse(3, 1);
  // The result is the number of the last application with a fertilizer, not a count of them: 1 and
  // 3 are chosen, and the gap at 2 does not lower it.
  EXPECT_EQ(TaydennykselleKertoja(r), 3);
  // Application 3 is now hidden and its choice no longer counts. Application 2 is visible but has
  // none, which leaves 1.
  r.viimeinenNakyva = 1;
  EXPECT_EQ(TaydennykselleKertoja(r), 1);
}

TEST_F(KerranValintaTest, OkTicksTheMissingBoxesAsWithoutFertilizer) {
  valitse(1, 1);
  r.viimeinenNakyva = 1;
  EXPECT_TRUE(KerraltaPuuttuuLannoite(r));
  PuuttuvatIlmanLannoitetta(r);
  // Application 3 is hidden, so its missing tick is not filled in.
  EXPECT_EQ(r.lannoiteRuksi, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(r.lannoiteOtsikko[1], QStringLiteral("Ei väkilannoitetta."));
  // With true the hidden application is ticked as well. The fertilizer already chosen for
  // application 1 is kept.
  PuuttuvatIlmanLannoitetta(r, true);
  EXPECT_TRUE(r.lannoiteRuksi[2]);
  EXPECT_EQ(gValittuLannoite[0], 1);
}

TEST_F(KerranValintaTest, ManureOfALaterApplicationAsksAboutItsOwnAndLaterFertilizers) {
  valitse(1, 1);
  clsLanta kesa;
  // The manure belongs to application 2, so only fertilizers of applications 2 and 3 can lead to a
  // question.
  kesa.milleLevityskerralle = 2;
  gLannat.LisaaLanta(kesa);
  {
    // Only application 1 has a fertilizer: manure of 2 changes nothing.
    test::MessageScript viestit;
    KysyLannanLisayksenPeruutus(r, laskenta);
    EXPECT_TRUE(viestit.texts().isEmpty());
  }
  valitse(3, 2);
  test::MessageScript viestit;
  viestit.then(ui::Yes);
  KysyLannanLisayksenPeruutus(r, laskenta);
  EXPECT_EQ(viestit.texts().size(), 1);
  // Cancelling starts from the manure's application: the fertilizer of 1 stays, that of 3 goes,
  // and reductions are requested from 2.
  EXPECT_TRUE(r.lannoiteRuksi[0]);
  EXPECT_FALSE(r.lannoiteRuksi[2]);
  EXPECT_EQ(vahennykset, (std::vector<int>{2}));
}

TEST_F(KerranValintaTest, StockPreviewGivesBackTheStoredSupplementary) {
  gLannoitteet[1].aloitusvarasto = 1000;
  gLannoitteet[2].aloitusvarasto = 1000;
  ApplicationBlock talletettu;
  talletettu.lan1Ind = 1;
  talletettu.lan1Kg = 100;
  talletettu.lan1ruutu = 1;
  talletettu.lan4Ind = 2;
  talletettu.lan4Kg = 50;
  talletettu.lan4ruutu = 1;
  // Turns the stored block into four slots, with the supplementary fertilizer in the last one.
  const auto paikat = TalletetutPaikat(talletettu);
  EXPECT_EQ(paikat[3].avain, 2);
  // Editing: the stored slots come back, the window's choices (the
  // supplementary one too) go out, each times the area.
  gKorjaustila = 1;
  gValittuLannoite[3] = 2;
  gValittuLannoiteKg[3] = 80;
  EnnakoiLannoitevarastot(2, paikat, 4);
  // The area is 2, so the stored 50 kg returns 100 and the window's 80 kg takes 160: 1000 + 100 -
  // 160 = 940.
  EXPECT_FLOAT_EQ(gLannoitteet[2].varasto, 1000 + 100 - 160);
  // Returning 100 kg times 2 would give 1200, but a stock may not rise above its opening value.
  EXPECT_FLOAT_EQ(gLannoitteet[1].varasto, 1000);  // held at the opening stock
  gKorjaustila = 0;
}

}  // namespace
}  // namespace ralvo
