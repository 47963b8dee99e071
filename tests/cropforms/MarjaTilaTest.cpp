// SPDX-License-Identifier: MIT
// The berry window's state: crop choice, master recompute, store and fill.
#include <gtest/gtest.h>

#include "cropforms/berries/MarjaTila.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/KolmenKerranValinta.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "rules/LANNOITA_maskit.h"
#include "support/DecimalFertilizerSlots.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"

namespace ralvo {
namespace {

// Drives the berry window's state through the handlers the window would call. cmbKasvit_Click
// takes the crop and recomputes the needs, the three application amounts and the yearly limits;
// refinements, the user's own needs and manure then change that result, and TallennaFrmMarjat and
// TaytaFrmMarjat carry it to a record and back. Much of the input is global: samples, manures, the
// fertilizer catalogue with its allowed flags, and the chosen fertilizer slots. The fixture
// therefore sets these up before each test, and marjanTilaNayte adds samples that differ only in
// the main flag and P class.
void marjanTilaNayte(bool paa, const QString& p) {
  const QString e;
  gLohkonNaytteet.LisaaNayteArvoina(0, gLohkonNaytteet.naytteidenLkm() + 1, paa, e, e, 0,
                                    QStringLiteral("m, multava"),
                                    QStringLiteral("HHk, hieno hiekka"), e, e, 0, e, e, e, e, e, p,
                                    e, QStringLiteral("Hyvä"), e, e, e, e, e, e, e, e, e, e);
}

class MarjaTilaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gLannat.PoistaKaikkiLannat();
    // The slots are global: the first three belong to the applications and the last to the
    // supplement. A choice left by an earlier test would count in the supply.
    for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
    gLannoitteet.assign(4, tLannoite{});
    gLannoitteet[1] = test::lannoite("Puutarhan NPK", 10, 5, 15, 1);
    // The catalogue holds one fertilizer of each kind the special boxes tell apart: number 1
    // horticultural, number 2 plain NPK, number 3 for potatoes.
    gLannoitteet[1].kaytto = 3;
    gLannoitteet[2] = test::lannoite("Y-lannos", 20, 2, 12, 1);
    gLannoitteet[3] = test::lannoite("Perunan NPK", 10, 5, 15, 1);
    gLannoitteet[3].kaytto = 1;
    // The starting mask allows fertilizers 2 and 3 but not 1, so a later change made by the
    // special boxes is easy to see.
    AsetaSallitutMaskista(QStringLiteral(" **"));
  }
  void TearDown() override {
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gLannat.PoistaKaikkiLannat();
    gLannoitteet.assign(1, tLannoite{});
  }
  tMarjaTila t;
};

TEST_F(MarjaTilaTest, NoMainSampleWarnsOnceAndShowsZeros) {
  test::MessageScript boxes;
  boxes.acceptAll();
  marjanTilaNayte(false, QStringLiteral("Hyvä"));
  // Set by hand to show that choosing a crop clears the mark of a user's own plan.
  t.mbKayttajanNPKTarve = true;
  cmbKasvit_Click(t, 1);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Kasvin N-tarvetta ei löydy")});
  EXPECT_EQ(t.ruudukko.tarve[0][0], QStringLiteral("0"));
  EXPECT_EQ(t.ruudukko.tarve[0][1], QStringLiteral("20"));  // P all in application 1
  EXPECT_EQ(t.ruudukko.tarve[1][1], QStringLiteral("0"));
  // P alone has a need here, yet every limit is zero: without an N need no limits are given at
  // all.
  EXPECT_EQ(t.lblTarveYht, (std::array<int, 3>{}));
  EXPECT_FALSE(t.mbKayttajanNPKTarve);
  // Both special boxes ticked: use class 3 and 1, no plain NPK.
  EXPECT_EQ(t.chkErikoislannoite, (std::array<bool, 2>{true, true}));
  EXPECT_EQ(MuodostaSallittujenMaski(), QStringLiteral("* *"));
  EXPECT_TRUE(t.perustaminenKaytossa);
}

TEST_F(MarjaTilaTest, IndexSevenIsNoCropAndVegetablesCannotBeEstablished) {
  test::MessageScript boxes;
  // No answers are scripted, since choosing this index must not open a box. Its cells are blank,
  // unlike the zeros of a real crop without a need.
  cmbKasvit_Click(t, 7);
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(t.ruudukko.tarve[0][0], QStringLiteral(" "));
  EXPECT_FALSE(t.perustaminenKaytossa);
  boxes.acceptAll();
  cmbKasvit_Click(t, 8);
  // Crop 8 is a real choice, so only the kind of crop keeps establishment disabled.
  EXPECT_FALSE(t.perustaminenKaytossa);
}

TEST_F(MarjaTilaTest, WithAMainSampleTheLimitsFollowTheNeeds) {
  test::MessageScript boxes;
  marjanTilaNayte(true, QStringLiteral("Tyydyttävä"));
  // Last year's corrections for N and P. They enter the yearly limits with their own signs.
  t.txtEdVuodenEuKorjaus = {-5, 3};
  cmbKasvit_Click(t, 1);
  EXPECT_EQ(boxes.count(), 0);
  tMarjanNTarve n;
  ASSERT_TRUE(MarjanNTarve(t, n));
  EXPECT_EQ(t.ruudukko.tarve[0][0], QString::number(n.kevat));
  EXPECT_EQ(t.ruudukko.tarve[2][0], QStringLiteral("0"));
  EXPECT_EQ(t.lblTarveYht[0], n.yhteensa - 5);
  // The P class "Tyydyttävä" gives 25, and last year's 3 is added to it.
  EXPECT_EQ(t.lblTarveYht[1], 25 + 3);
  // Last year's surplus of 5 reduces application 1.
  EXPECT_EQ(t.ruudukko.maara[0][0], QString::number(n.kevat - 5));
}

TEST_F(MarjaTilaTest, OwnNeedsReplaceTheGivenCellsUntilTheNextRecompute) {
  test::MessageScript boxes;
  marjanTilaNayte(true, QStringLiteral("Tyydyttävä"));
  cmbKasvit_Click(t, 1);
  // Kept for comparison: the needs as the tables gave them.
  const auto taulukon = t.ruudukko.tarve;
  std::array<int, 9> omat;
  // -1 marks a cell the user did not give. Nine of them change nothing, so the plan must not be
  // marked as the user's own.
  omat.fill(-1);
  MarjanOmatTarpeet(t, omat);
  EXPECT_FALSE(t.mbKayttajanNPKTarve);
  // The nine values run application by application in the order N, P, K, so index 2 is K of the
  // first one.
  omat[2] = 120;  // K of application 1 only
  MarjanOmatTarpeet(t, omat);
  EXPECT_TRUE(t.mbKayttajanNPKTarve);
  EXPECT_EQ(t.ruudukko.tarve[0][2], QStringLiteral("120"));
  EXPECT_EQ(t.ruudukko.tarve[0][0], taulukon[0][0]);
  // The amount still to be given follows the typed need at once, as no manure or correction
  // reduces K.
  EXPECT_EQ(t.ruudukko.maara[0][2], QStringLiteral("120"));
  EXPECT_EQ(t.lblTarveYht[2], 120);  // the K limit follows the grid
  // A menu choice recomputes from the tables and the plan is no longer the
  // user's own.
  MarjanAlueValittu(t, 2);
  EXPECT_EQ(t.ruudukko.tarve, taulukon);
  EXPECT_FALSE(t.mbKayttajanNPKTarve);
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MarjaTilaTest, SummerRefinementKeepsTheSpringFertilizerAndCancelsFromAnApplication) {
  test::MessageScript boxes;
  boxes.acceptAll();
  marjanTilaNayte(true, QStringLiteral("Tyydyttävä"));
  cmbKasvit_Click(t, 1);
  // Chooses fertilizer 2 at 100 kg for all three applications, so each cancellation below starts
  // from a full plan.
  const auto kaikki = [this] {
    for (int k = 1; k <= 3; ++k) KerranLannoiteValittu(t.ruudukko, k, 2, 100);
  };
  kaikki();
  // Index 1 is the summer refinement. It makes the choices of applications 2 and 3 void, while the
  // spring choice was made from a need that did not change.
  MarjanTarkennusMuuttui(t, 1, {});
  EXPECT_EQ(t.ruudukko.lannoiteRuksi, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(gValittuLannoite[0], 2);
  kaikki();
  // The spring refinement changes the first need, so every application is cancelled.
  MarjanTarkennusMuuttui(t, 0, {});
  EXPECT_EQ(t.ruudukko.lannoiteRuksi, (std::array<bool, 3>{false, false, false}));

  kaikki();
  // The supplement lives in the fourth slot, outside the three ticks, so it has to be cleared
  // separately when the applications are cancelled.
  AsetaTaydennyslannoite(t.ruudukko, 2, 1, 10);
  FRMPeruutaLannoitus(t, 1);
  EXPECT_EQ(t.ruudukko.lannoiteRuksi, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(gValittuLannoite[3], 0);
  EXPECT_EQ(t.ruudukko.miTaydennysKerralle, 0);
}

TEST_F(MarjaTilaTest, StoreAndFillKeepWhatWasStored) {
  test::MessageScript boxes;
  boxes.acceptAll();
  marjanTilaNayte(true, QStringLiteral("Tyydyttävä"));
  // The reset mask is taken before the crop choice, because that choice ticks the special boxes
  // and narrows the assortment.
  t.nollausMaski = MuodostaSallittujenMaski();
  cmbKasvit_Click(t, 1);
  // Thirty characters, to show that the record keeps the first 25.
  t.txtLajike = QString(30, u'L');
  clsLanta l;
  l.milleLevityskerralle = 1;
  l.saantiN = 12;
  l.saantiP = 4;
  gLannat.LisaaLanta(l);
  // Manure is worked out first so that the supply total on the next line has current figures.
  LaskeLannanRavinteet(t);
  FRMLaskeRavinnesaanti(t);
  tMarjaSuunnitelma s;
  ASSERT_TRUE(TallennaFrmMarjat(t, QStringLiteral("muisti"), s));
  EXPECT_EQ(s.txtKasvinNimi, QStringLiteral("Mansikka (voimakas N)"));
  EXPECT_EQ(s.cmbKasvitIndeksi, 1);
  EXPECT_EQ(s.txtLajike.size(), 25);
  EXPECT_EQ(s.lannanKaytto, 1);
  EXPECT_TRUE(s.txtEuSeliteP.startsWith(QStringLiteral("Fosfori. ")));
  EXPECT_TRUE(s.txtEuSeliteN.startsWith(QStringLiteral("Typpi. ")));

  // Another parcel's mask in force when the plan is filled: unticking both
  // special boxes afterwards brings that mask back, not the stored one.
  AsetaSallitutMaskista(QStringLiteral("*  "));
  tMarjaSuunnitelma talletettu = s;
  talletettu.lantaN = 99;  // memory only: stale after a reload
  tMarjaTila u;
  EXPECT_EQ(TaytaFrmMarjat(talletettu, u), QStringLiteral("muisti"));
  EXPECT_EQ(u.kasvi, 1);
  EXPECT_EQ(u.ruudukko.tarve, t.ruudukko.tarve);
  EXPECT_EQ(u.lblTarveYht, t.lblTarveYht);
  // The manure figure must come from the manure collection, as a negative reduction; the 99
  // planted in the record must not show.
  EXPECT_EQ(u.lblLanta[0], -gLannat.LannanRavinteet(0));
  // Three fertilizers exist in the catalogue, so only the first three characters of the stored
  // mask are compared.
  EXPECT_EQ(MuodostaSallittujenMaski(), s.sallitutLan.str().left(3));
  u.chkErikoislannoite = {false, false};
  ASSERT_TRUE(AsetaErikoislannoitteet(u));
  EXPECT_EQ(MuodostaSallittujenMaski(), QStringLiteral("*  "));
}

TEST_F(MarjaTilaTest, FertilizersAddUpAsTheDecimalsTheyShow) {
  for (const test::KaksiLannoitetta& c : test::kKaksiLannoitetta) {
    test::asetaKaksiLannoitetta(c);
    tMarjaTila m;
    m.ruudukko.lannoiteRuksi = {true, true, false};
    // A P limit of 15 gives the supply something to be measured against; next year's P correction
    // is the outcome.
    m.lblTarveYht = {0, 15, 0};
    FRMLaskeRavinnesaanti(m);
    // N and P expect the same figure from each case. A fresh state per case keeps one pair's
    // totals out of the next.
    EXPECT_EQ(m.lblSaantiYht[0], c.saanti) << c.pit1 << " x " << c.kg1;
    EXPECT_EQ(m.lblSaantiYht[1], c.saanti) << c.pit1 << " x " << c.kg1;
    EXPECT_EQ(m.lblSeurVuodenP, korjausTeksti(c.seurVuodenP)) << c.pit1 << " x " << c.kg1;
  }
}

TEST_F(MarjaTilaTest, ThreeManureEntriesPutTheThirdBeforeTheMemo) {
  test::MessageScript boxes;
  boxes.acceptAll();
  marjanTilaNayte(true, QStringLiteral("Tyydyttävä"));
  cmbKasvit_Click(t, 1);
  for (const char* nimi : {"Lietelanta", "Kuivikelanta", "Kompostti"}) {
    clsLanta l;
    l.lantanimi = QString::fromUtf8(nimi);
    l.maara = 10;
    l.milleLevityskerralle = 1;
    gLannat.LisaaLanta(l);
  }
  LaskeLannanRavinteet(t);
  tMarjaSuunnitelma s;
  ASSERT_TRUE(TallennaFrmMarjat(t, QStringLiteral("muisti"), s));
  EXPECT_EQ(s.lannanKaytto, 3);
  EXPECT_TRUE(s.lblLanta.startsWith(QStringLiteral("Lietelanta")));
  EXPECT_TRUE(s.lblLanta.contains(QStringLiteral("Kuivikelanta")));
  // The manure line has room for two entries. The third goes to the front of the memo, with "»"
  // separating it from the user's own text.
  EXPECT_FALSE(s.lblLanta.contains(QStringLiteral("Kompostti")));
  EXPECT_TRUE(s.txtMuistilappu.startsWith(QStringLiteral("Kompostti")));
  EXPECT_TRUE(s.txtMuistilappu.endsWith(QStringLiteral("»muisti")));
  tMarjaTila u;
  // Filling cuts the manure part off again, so storing once more would not pile it up in the memo.
  EXPECT_EQ(TaytaFrmMarjat(s, u), QStringLiteral("muisti"));
}

TEST_F(MarjaTilaTest, BadStoredValuesAreShownAsNoneWithOneNotice) {
  tMarjaSuunnitelma s;
  s.cmbKasvitIndeksi = 26;
  s.alue = -1;
  // 26 is one past the last crop, -1 is below the first area and 9 is beyond the four-entry
  // catalogue.
  s.lan2Ind = 9;
  s.lan2Kg = 120;
  s.lan2Ruutu = 1;
  tMarjaTila u;
  test::MessageScript boxes;
  boxes.acceptAll();
  TaytaFrmMarjat(s, u);
  EXPECT_EQ(u.kasvi, 0);
  EXPECT_EQ(u.alue, 0);
  EXPECT_EQ(gValittuLannoite[1], 0);
  // The three bad values are gathered into one notice instead of a box for each.
  ASSERT_EQ(boxes.texts().size(), 1);
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Tallennetussa suunnitelmassa on tuntematon kasvi, "
                                             "alue, lannoite. Se näytetään tyhjänä."));
  // Index 7 is the list's own separator: no crop, and nothing to tell.
  s = {};
  s.cmbKasvitIndeksi = 7;
  TaytaFrmMarjat(s, u);
  // The separator index is kept as it was stored, not turned into 0, and still counts as no crop.
  EXPECT_EQ(u.kasvi, 7);
  EXPECT_FALSE(MarjakasviValittu(u.kasvi));
  EXPECT_EQ(boxes.texts().size(), 1);
}

TEST_F(MarjaTilaTest, MissingHorticulturalClassKeepsTheFlags) {
  tMarjaTila u;
  // No fertilizer of the horticultural class: the two-line warning.
  gLannoitteet[1].kaytto = 0;
  test::MessageScript boxes;
  boxes.acceptAll();
  // The second box is the horticultural one; the first stands for potatoes and stays off.
  u.chkErikoislannoite = {false, true};
  EXPECT_FALSE(AsetaErikoislannoitteet(u));
  EXPECT_EQ(boxes.lastText(), kEiErikoislannoitetta);
}

}  // namespace
}  // namespace ralvo
