// SPDX-License-Identifier: MIT
// The other-crops window's state: base need, previous crop, totals, manure,
// the manure-P exception, special fertilizers and the checks on OK, without
// the window.
#include <gtest/gtest.h>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/othercrops/MuutTallennus.h"
#include "cropforms/othercrops/MuutTila.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/lannoita2007.h"
#include "rules/lannoita2007_vahennetty.h"
#include "support/DecimalFertilizerSlots.h"
#include "support/MessageScript.h"

namespace ralvo {
namespace {

// Tests the other-crops state step by step: the crop's table need, then previous crop, refinement,
// free values and manure, which LaskeTarveYhteensa gathers into the totals, and finally supply,
// carry-over and the questions before saving. Most figures exist twice, as the recommended need
// and as the environmental limit (the members with Eu in their names), and the two may differ.
// Tests either go through the click handlers, which recompute everything that follows, or set
// fields directly and call a single step. Samples, manures, catalogue and fertilizer slots are
// global inputs.
void lisaaMuunNayte(const QString& p, const QString& k = QStringLiteral("Hyvä")) {
  const QString e;
  gLohkonNaytteet.LisaaNayteArvoina(0, gLohkonNaytteet.naytteidenLkm() + 1, false, e, e, 0, e, e, e,
                                    e, 0, e, e, e, e, e, p, e, k, e, e, e, e, e, e, e, e, e, e);
}

// Takes the ordinary and the environmental amounts separately, so that a test can exceed one by a
// different amount than the other.
void lisaaMuunLanta(float n, float p, std::int16_t euN, std::int16_t euP) {
  clsLanta l;
  l.saantiN = n;
  l.saantiP = p;
  l.saantiEuN = euN;
  l.saantiEuP = euP;
  l.lantanimi = QStringLiteral("Naudan lietelanta");
  l.maara = 20;
  gLannat.LisaaLanta(l);
}

// Looks the crop up by name, so the tests do not depend on its place in the list. A misspelt name
// gives -1, not an error.
int muunIndeksi(const char* nimi) {
  return int(gMuutKasvit.indexOf(QString::fromUtf8(nimi)));
}

class MuutTilaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  }
  // Goes through the click handler, so the needs, totals and boxes are recomputed as in the
  // window. Tests that assign t.kasvi directly skip all that.
  void valitse(const char* kasvi) { MuutKasvi_Click(t, muunIndeksi(kasvi)); }
  tMuutTila t;
};

// ---------------------------------------------------------------- base need

TEST_F(MuutTilaTest, CropTakesNByRuleAndPAndKAveragedDownOverSamples) {
  lisaaMuunNayte(QStringLiteral("Välttävä"), QStringLiteral("Tyydyttävä"));
  lisaaMuunNayte(QStringLiteral("Huononlainen"), QStringLiteral("Välttävä"));
  lisaaMuunNayte(QStringLiteral("Huononlainen"), QStringLiteral("Välttävä"));
  valitse("Muut peltokasvit");
  // The expected N is asked from the rule itself, so the test checks that the rule is used and
  // does not repeat its table.
  short raja = 0, n = 0;
  HaeMuunKasvinNRaja(0, 0, QStringLiteral("Muut peltokasvit"), 40, raja, n);
  EXPECT_EQ(t.lblKasvi, (std::array<int, 3>{n, 18, 63}));  // (15+20+20)/3, (50+70+70)/3
  EXPECT_EQ(t.lblEuKasvilaji, (std::array<int, 2>{raja, 18}));
  EXPECT_TRUE(t.kasvilajiKaytossa);
  EXPECT_TRUE(t.txtKasvilaji.isEmpty());
  EXPECT_EQ(t.txtSumma[1], 18);
  // Index 0 asks for P here. The sum and the divisor are written out: 15 + 20 + 20 = 55, and 55 /
  // 3 = 18.33 is cut to 18.
  EXPECT_EQ(MuunTarpeenSelitys(t, 0),
            QStringLiteral("Näytteitä yhteensä  3 kpl.\n1. Välttävä:  15 kg/ha.\r"
                           "2. Huononlainen:  20 kg/ha.\r3. Huononlainen:  20 kg/ha.\r"
                           "\nKeskiarvo: 55 / 3 = 18 kg/ha"));
  // The note follows the flag at once; no new crop choice is needed to make it appear.
  t.mbKaytaVahennettyaLannoitusta = true;
  EXPECT_TRUE(
      MuunTarpeenSelitys(t, 0).endsWith(QStringLiteral("\n\nLisätoimi: vähennetty lannoitus")));
}

TEST_F(MuutTilaTest, FreeCropHasNoTableNeedAndItsFreeValuesAreTheNeed) {
  lisaaMuunNayte(QStringLiteral("Hyvä"));
  valitse("Vapaa...");
  EXPECT_EQ(t.lblKasvi, (std::array<int, 3>{}));
  EXPECT_TRUE(t.vapaaKaytossa);
  EXPECT_TRUE(t.kasvilajiKaytossa);
  // Free values have separate ordinary and environmental cells. They are typed straight into the
  // state, so the totals have to be recomputed by hand.
  t.txtVapaa = {80, 12, 40};
  t.txtEuVapaa = {90, 15};
  LaskeTarveYhteensa(t);
  EXPECT_EQ(t.txtSumma, (std::array<int, 3>{80, 12, 40}));
  EXPECT_EQ(t.tarveEuN, 90);
  EXPECT_EQ(t.tarveEuP, 15);
  EXPECT_EQ(MuunTarpeenSelitys(t, 0),
            QStringLiteral("Tarve on käyttäjän määrittelemä, ei voida laskea."));
}

TEST_F(MuutTilaTest, ParcelWithoutSamplesHasNoRecommendationAndCropReturnsToNone) {
  test::MessageScript viestit;
  // Two boxes are expected: one about the missing environmental limit and, last, the one about the
  // missing recommendation.
  viestit.then(ui::Ok).then(ui::Ok);
  valitse("Herne");
  // The choice is undone, so no crop is left selected without a need behind it.
  EXPECT_EQ(t.kasvi, 0);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Valitulle kasville ei löydy lannoitussuositusta.\n"
                                               "Vaihda aluetta tai maalajia."));
  EXPECT_TRUE(viestit.texts()
                  .join(QLatin1Char('|'))
                  .contains(QStringLiteral("Ymp. tue rajaa ei voida hakea.")));
}

TEST_F(MuutTilaTest, CarawayUsesTheBasicTableAndAsksOnceToSilenceItsNotice) {
  lisaaMuunNayte(QStringLiteral("Hyvä"));
  // Reduced fertilization is on, yet caraway must take its figures from the basic tables. That is
  // what the notice tells the user.
  t.mbKaytaVahennettyaLannoitusta = true;
  {
    test::MessageScript viestit;
    // Ok closes the notice and No refuses to silence it, so the notice comes again at the next
    // caraway crop, but the question does not.
    viestit.then(ui::Ok).then(ui::No);
    valitse("Kumina, satovuodet");
    EXPECT_EQ(viestit.count(), 2);
  }
  short raja = 0, n = 0;
  HaeMuunKasvinNRaja(0, 0, QStringLiteral("Kumina, satovuodet"), 40, raja, n);
  EXPECT_EQ(t.lblKasvi[0], n);
  EXPECT_EQ(t.lblKasvi[1],
            HaeMuunKasvinPRaja(QStringLiteral("Hyvä"), QStringLiteral("Kumina, satovuodet")));
  {
    test::MessageScript viestit;
    viestit.then(ui::Ok);
    valitse("Kumina, perustettava");
    EXPECT_EQ(viestit.count(), 1);  // the notice, no second question
  }
  // Forgets that the question was asked, so that it can be answered with Yes this time.
  t.kuminaKysytty = false;
  {
    test::MessageScript viestit;
    viestit.then(ui::Ok).then(ui::Yes);
    valitse("Kumina, perustettava");
  }
  // No answers are scripted: after Yes a caraway crop must be chosen without any box.
  test::MessageScript hiljaa;
  valitse("Kumina, satovuodet");
  EXPECT_EQ(hiljaa.count(), 0);
}

TEST_F(MuutTilaTest, CropChoiceTicksItsSpecialGroupAfterDroppingRefinementAndGroups) {
  lisaaMuunNayte(QStringLiteral("Hyvä"));
  gLannoitteet.resize(3);
  gLannoitteet[1].kaytto = 1;
  gLannoitteet[2].kaytto = 2;
  // Leftovers of an earlier crop: a ticked special group and a refinement of -20 kg. The crop
  // choice must drop them all before it ticks its own group.
  t.chkErikoislannoite[3] = true;
  t.tarkennuksenTyyppi = 1;
  t.lblNtarkennus = -20;
  valitse("Ruokaperuna");
  EXPECT_EQ(t.chkErikoislannoite, (std::array<bool, 4>{false, true, false, false}));
  EXPECT_EQ(t.tarkennuksenTyyppi, 0);
  EXPECT_EQ(t.lblNtarkennus, 0);
  valitse("Sokerijuurikas");
  // Moving from potato to sugar beet changes the box from 1 to 2; the potato tick must not stay
  // beside it.
  EXPECT_EQ(t.chkErikoislannoite, (std::array<bool, 4>{false, false, true, false}));
}

TEST_F(MuutTilaTest, RefinementEntersBothColumnsAndTypeThreeKeepsFertilizerOne) {
  lisaaMuunNayte(QStringLiteral("Hyvä"));
  valitse("Herne");
  // The needs before refinement. Both rounds compare with these, so the second -15 must replace
  // the first and not add up to -30.
  const int n = t.tarveN, euN = t.tarveEuN;
  for (const int tyyppi : {1, 3}) {
    // Chosen again in each round, because type 1 drops the fertilizer and type 3 has to start with
    // one.
    t.chkLannoite = true;
    gValittuLannoite[0] = 1;
    AsetaMuunNTarkennus(t, tyyppi, -15, 35.5);
    EXPECT_EQ(t.tarveN, n - 15);
    EXPECT_EQ(t.tarveEuN, euN - 15);
    EXPECT_EQ(t.analyysi, 35.5);
    EXPECT_EQ(t.chkLannoite, tyyppi == 3) << tyyppi;
  }
  EXPECT_EQ(t.analyysinSelite, QStringLiteral("analyysi 35,5 kg/ha, oli myöhässä"));
  EXPECT_TRUE(MuunTarkennuksenEste(t).isEmpty());
  // The crop is set directly, since only the check itself is tested: it reads the crop and returns
  // the reason for the obstacle, or an empty text when there is none.
  t.kasvi = muunIndeksi("Kumina, perustettava");
  EXPECT_TRUE(MuunTarkennuksenEste(t).startsWith(QStringLiteral("Lisätoimenpidettä")));
}

// ---------------------------------------------------------------- previous crop

TEST_F(MuutTilaTest, PreviousCropCorrectionsByIndexAndNoneOnFallow) {
  lisaaMuunNayte(QStringLiteral("Hyvä"));
  valitse("Herne");
  // Expected N corrections for the twelve previous crops, by index. Positive values raise the need
  // and negative ones lower it.
  const int odotettu[12] = {0, 0, 10, 10, -10, -20, -20, 0, 10, -20, -20, -20};
  for (int i = 0; i < 12; ++i) {
    MuutEsikasvi_Click(t, i);
    EXPECT_EQ(t.lblEsikasvi[0], odotettu[i]) << i;
  }
  // The loop ends at index 11, so its -20 is the correction in force here.
  EXPECT_EQ(t.tarveN, t.lblKasvi[0] - 20);
  valitse("Kesanto");
  EXPECT_EQ(t.esikasvi, 0);
  MuutEsikasvi_Click(t, 4);
  // On fallow a new choice is refused as well: the index returns to 0 and no correction is left.
  EXPECT_EQ(t.esikasvi, 0);
  EXPECT_EQ(t.lblEsikasvi[0], 0);
}

// One case of the beet-top effect: crop, its P and K needs, plan version and the P box, then the
// expected corrections to the ordinary and the environmental column.
struct NaattiTapaus {
  const char* kasvi;
  int p, k, versio;
  bool ympP;
  int esiN, esiP, esiK, euN, euP;
};

TEST_F(MuutTilaTest, BeetTopsCorrectByCropNeedAndPlanVersion) {
  // The full effect is -20 N, -10 P and -140 K, but P and K are cut to the need: 6 kg P gives -6
  // and 100 kg K gives -100. Potatoes get no P correction and no environmental ones. With the P
  // box on, the beet's environmental P is 0, and in version 5 its N as well.
  const NaattiTapaus tapaukset[] = {
      {"Sokerijuurikas", 6, 180, 4, false, -20, -6, -140, -20, -6},
      {"Sokerijuurikas", 12, 100, 5, false, -20, -10, -100, -20, -10},
      {"Sokerijuurikas", 12, 180, 5, true, -20, -10, -140, 0, 0},
      {"Sokerijuurikas", 12, 180, 4, true, -20, -10, -140, -20, 0},
      {"Ruokaperuna", 12, 100, 5, false, -20, 0, -100, 0, 0},
      {"Ruokaperuna", 12, 180, 5, false, -20, 0, -140, 0, 0},
  };
  for (const auto& c : tapaukset) {
    t.kasvi = muunIndeksi(c.kasvi);
    t.lblKasvi = {100, c.p, c.k};
    t.lblEuKasvilaji = {100, c.p};
    // The corrections are cleared for each row, since the state is shared by all of them and the
    // step is called without the crop choice.
    t.lblEsikasvi = {};
    t.lblEuEsikasvi = {};
    t.suunnitelmanVersio = c.versio;
    t.chkYmpP = c.ympP;
    t.maalajiryhma = 0;
    AsetaNaattienVaikutus(t);
    EXPECT_EQ(t.lblEsikasvi, (std::array<int, 3>{c.esiN, c.esiP, c.esiK})) << c.kasvi << c.p;
    EXPECT_EQ(t.lblEuEsikasvi, (std::array<int, 2>{c.euN, c.euP})) << c.kasvi << c.p;
  }
}

// ---------------------------------------------------------------- totals and exception

TEST_F(MuutTilaTest, ManureBeyondTheLimitLightsTheLampAndLeavesNoNToGive) {
  lisaaMuunNayte(QStringLiteral("Hyvä"));
  valitse("Herne");
  // Manure N exceeds the need by 50 and the environmental limit by 30, so the two columns can be
  // told apart.
  lisaaMuunLanta(float(t.lblKasvi[0] + 50), 0, std::int16_t(t.lblEuKasvilaji[0] + 30), 0);
  MuutLantaMuuttui(t);
  // The limit column keeps the overrun as a negative number, while the N still to give stops at 0.
  EXPECT_EQ(t.lblEuSumma[0], -30);
  EXPECT_EQ(t.txtSumma[0], 0);
  EXPECT_TRUE(t.lamppu[MuutLamppuN]);
  EXPECT_EQ(MuunLampunViesti(t, MuutLamppuN),
            QStringLiteral("Lantaa on liikaa. Typen saanti lannasta on ") +
                text::str(t.lblEuKasvilaji[0] + 30) + QStringLiteral(" kg."));
  test::MessageScript viestit;
  viestit.then(ui::No);
  // No means the user does not want to correct the plan: the result is 0 and no further question
  // follows.
  EXPECT_EQ(TarkistaEnnenTallennusta(t), 0);
  EXPECT_EQ(viestit.count(), 1);  // the first question only
}

TEST_F(MuutTilaTest, FertilizersGiveTheSupplyAndTooMuchNIsQuestionedOnOk) {
  lisaaMuunNayte(QStringLiteral("Hyvä"));
  valitse("Herne");
  gLannoitteet.resize(2);
  gLannoitteet[1].n = 20;
  gLannoitteet[1].p = 3;
  gLannoitteet[1].k = 8;
  gValittuLannoite[0] = 1;
  // At 20 % N, five kilograms of fertilizer carry one of N: (5 x limit + 50) x 0.2 = limit + 10.
  gValittuLannoiteKg[0] = float(t.tarveEuN * 5 + 50);  // 10 kg N over the limit
  t.chkLannoite = true;
  LaskeSiirtyvatRavinteet(t);
  EXPECT_EQ(t.lblSaanti[0], t.tarveEuN + 10);
  EXPECT_EQ(t.lblEuSaanti[0], t.tarveEuN + 10);
  EXPECT_TRUE(t.lamppu[MuutLamppuNSaanti]);
  test::MessageScript viestit;
  viestit.then(ui::Yes);
  // Yes means the user wants to go back and correct the fertilizing, which is reported as -1.
  EXPECT_EQ(TarkistaEnnenTallennusta(t), -1);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Typen saanti lohkolla ylittää ymp. tuen rajan. "
                                               "Lannoitetta on liikaa. Korjaatko lannoitusta."));
}

TEST_F(MuutTilaTest, TwoFertilizersSupplyTheSumOfTheirDecimalProducts) {
  for (const test::KaksiLannoitetta& c : test::kKaksiLannoitetta) {
    test::asetaKaksiLannoitetta(c);
    tMuutTila m;
    // The crop and its needs are set directly, so that no table figure enters the sums. The P need
    // of 15 is what the carry-over is measured against.
    m.kasvi = muutkasvi::Ruokaperuna;
    m.lblKasvi = {100, 15, 0};
    // A fertilizer counts in the supply through its tick, so both slots need theirs.
    m.chkLannoite = m.chk2Lannoite = true;
    LaskeSiirtyvatRavinteet(m);
    EXPECT_EQ(m.lblSaanti[0], c.saanti) << c.pit1 << " x " << c.kg1;
    EXPECT_EQ(m.lblEuSaanti[1], c.saanti) << c.pit1 << " x " << c.kg1;
    EXPECT_EQ(m.txtSeurVuodenP, c.seurVuodenP) << c.pit1 << " x " << c.kg1;
  }
}

TEST_F(MuutTilaTest, KZeroTakesLastYearsKAsZero) {
  t.miSiirtynytK = 12;
  t.txtEdVuodenKorjaus[2] = 12;
  chkSiirtyvaKonNolla_Click(t, true);
  EXPECT_EQ(t.txtEdVuodenKorjaus[2], 0);
  EXPECT_EQ(edVuodenTeksti(t.txtEdVuodenKorjaus[2]), QStringLiteral("+0"));
  chkSiirtyvaKonNolla_Click(t, false);
  // The carried K is kept in miSiirtynytK while the box is on, which lets unticking restore the
  // 12.
  EXPECT_EQ(t.txtEdVuodenKorjaus[2], 12);
  EXPECT_EQ(t.txtSeurVuodenN, 0);  // no manure: "+0"
  EXPECT_EQ(t.lblSeurVuodenEuN, 0);
}

// One case of the manure-P exception: crop, P class and P need, then whether it turns on, its
// caption and its amount in kilograms.
struct MuutPoikkeusTapaus {
  const char* kasvi;
  const char* luokka;
  int pTarve;
  bool paalla;
  const char* otsikko;
  int e;
};

TEST_F(MuutTilaTest, ManurePExceptionByCropClassesAndNeed) {
  // The exception turns on only while the need is below its amount: for peas 14 against 15 is on
  // and 15 is off, for seed grass 19 against 20 is on and 20 is off. The order of the rows
  // matters, because the last one expects the caption and the amount left by the row before it.
  const MuutPoikkeusTapaus tapaukset[] = {
      {"Herne", "Tyydyttävä", 14, true, "Salli 15kg lannan P:a", 15},
      {"Herne", "Tyydyttävä", 15, false, "Salli 15kg lannan P:a", 15},
      {"Herne", "Arv. korkea", 0, false, "Salli 15kg lannan P:a", 15},
      {"Siemennurmi timotei", "Hyvä", 19, true, "Salli 20kg lannan P:a", 20},
      {"Siemennurmi timotei", "Hyvä", 20, false, "Salli 20kg lannan P:a", 20},
      {"Ruokohelpi satovuosina", "Välttävä", 29, true, "Salli 30kg lannan P:a", 30},
      // "Arv. korkea" on a seed grass: off, and the caption stays as it was.
      {"Siemennurmi timotei", "Arv. korkea", 0, false, "Salli 30kg lannan P:a", 30},
  };
  t.mbTilallaLannan15KgP = true;
  for (const auto& c : tapaukset) {
    // Leaves one sample per row, so the P class of an earlier row has no say.
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    lisaaMuunNayte(QString::fromUtf8(c.luokka));
    t.kasvi = muunIndeksi(c.kasvi);
    AsetaLannanPPoikkeus(t, c.pTarve);
    EXPECT_EQ(t.lannanPPoikkeus, c.paalla) << c.kasvi << " " << c.luokka;
    EXPECT_EQ(t.salliKaytossa, c.paalla);
    EXPECT_EQ(t.poikkeusOtsikko, QString::fromUtf8(c.otsikko)) << c.kasvi << " " << c.luokka;
    EXPECT_EQ(t.poikkeusP, c.e);
  }
  t.mbTilallaLannan15KgP = false;
  // Without the farm's permission the exception stays off even at a need of 0, where the crop
  // would allow it.
  AsetaLannanPPoikkeus(t, 0);
  EXPECT_FALSE(t.lannanPPoikkeus);
}

TEST_F(MuutTilaTest, ExceptionWithManurePGivesNoPAndCarriesOverFromItsOwnP) {
  lisaaMuunNayte(QStringLiteral("Hyvä"));
  // The permission must be set before the crop is chosen, as the choice decides whether the
  // exception turns on.
  t.mbTilallaLannan15KgP = true;
  valitse("Siemennurmi timotei");
  ASSERT_TRUE(t.lannanPPoikkeus);
  ASSERT_EQ(t.poikkeusP, 20);
  lisaaMuunLanta(0, 12, 0, 12);
  MuutLantaMuuttui(t);
  EXPECT_EQ(t.txtSumma[1], 0);
  // Of the 20 kg the exception allows, the manure uses 12. The unused 8 are kept as a negative
  // figure, and the crop's own limit plays no part.
  EXPECT_EQ(t.lblSeurVuodenEuP, -(20 - 12));
  const tMuutPerustelut p = MuodostaMuutPerustelut(t, 1, QStringLiteral("Hyvä"));
  EXPECT_TRUE(
      p.p.contains(QStringLiteral("Fosforin käytön poikkeus monivuot. nurmilla, 20kg lannan P")));
  EXPECT_FALSE(p.p.contains(QStringLiteral("Yhteensä")));
  // A P fertilizer turns the exception off with its notice.
  gLannoitteet.resize(2);
  gLannoitteet[1].p = 4;
  // The slots are filled without ticking chkLannoite; the P fertilizer is still found there.
  gValittuLannoite[0] = 1;
  gValittuLannoiteKg[0] = 100;
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  // -1 tells the caller that the exception was in force and had to be given up.
  EXPECT_EQ(PeruutaLannanPPoikkeus(t, true), -1);
  EXPECT_FALSE(t.lannanPPoikkeus);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Koska lannoite sisältää fosforia, ei lohkolla ei "
                                               "voida käyttää lannan P- poikkeusta."));
  // Read back with the flag beside the P fertilizer, the crop's limit holds.
  t.lannanPPoikkeus = true;
  // The P fertilizer is still in slot 0, so the limit is built from the crop's own figure although
  // the flag is on.
  EXPECT_EQ(MuunPRaja(t), t.lblEuKasvilaji[1] + t.txtEdVuodenEuKorjaus[1] + t.txtEuVapaa[1]);
  TyhjennaLannoitepaikka(0);
  // Once the slot is empty the same flag takes effect, and the base of the limit becomes 20.
  EXPECT_EQ(MuunPRaja(t), 20 + t.txtEdVuodenEuKorjaus[1] + t.txtEuVapaa[1]);
}

// ---------------------------------------------------------------- special fertilizers

TEST_F(MuutTilaTest, SpecialGroupNarrowsTheAssortmentAndAMissingGroupDisablesItsBox) {
  gLannoitteet.resize(5);
  // Entry 1 belongs to the first special group. Entry 2 is of another group, entry 3 as well but
  // with nitrogen only, and entry 4 is a named saltpetre with a little P.
  gLannoitteet[1].kaytto = 1;
  gLannoitteet[2].kaytto = 2;
  gLannoitteet[3].kaytto = 2;
  gLannoitteet[3].n = 27;  // straight N
  gLannoitteet[4].kaytto = 0;
  gLannoitteet[4].nimi = QStringLiteral("Kalksalpietari");
  gLannoitteet[4].p = 1;
  for (auto& l : gLannoitteet) l.sallittuLohkolla = -1;
  // The mask is saved while everything is allowed. Unticking restores from this copy, so it has to
  // be taken before the first box narrows the flags.
  t.sallittujenMaski = MuodostaSallittujenMaski();
  chkErikoislannoite_Click(t, 1, true);
  EXPECT_EQ(gLannoitteet[1].sallittuLohkolla, -1);
  EXPECT_EQ(gLannoitteet[2].sallittuLohkolla, 0);
  // Straight nitrogen stays allowed although its class is not the one ticked; so does the
  // saltpetre on the next line.
  EXPECT_EQ(gLannoitteet[3].sallittuLohkolla, -1);
  EXPECT_EQ(gLannoitteet[4].sallittuLohkolla, -1);
  chkErikoislannoite_Click(t, 1, false);
  EXPECT_EQ(gLannoitteet[2].sallittuLohkolla, -1);  // the saved mask back
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  // No entry has class 3. The tick is taken back and the box disabled, so the user cannot run into
  // the same message again.
  chkErikoislannoite_Click(t, 3, true);
  EXPECT_FALSE(t.chkErikoislannoite[3]);
  EXPECT_FALSE(t.erikoisKaytossa[3]);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Lannoitevalikoimaan ei kuulu yhtään "
                                               "erikoislannoitetta.\n\nOhjelma käyttää normaalia "
                                               "lannoitevalikoimaa."));
}

TEST(MuutErikoislannoitteet, CodeFromAndToTheBoxes) {
  // The code is written like a decimal number whose digits are 0 or 1, with a minus sign: box 1
  // gives -1, box 2 gives -10 and box 3 gives -100. All three make -111.
  const std::pair<std::int16_t, std::array<bool, 4>> tapaukset[] = {
      {0, {}},
      {-1, {false, true, false, false}},
      {-11, {false, true, true, false}},
      {-100, {false, false, false, true}},
      {-111, {false, true, true, true}},
  };
  for (const auto& [koodi, ruudut] : tapaukset) {
    std::array<bool, 4> r{};
    EXPECT_TRUE(ErikoislannoitteetKoodista(koodi, r)) << koodi;
    EXPECT_EQ(r, ruudut) << koodi;
    tMuutTila t;
    t.chkErikoislannoite = ruudut;
    EXPECT_EQ(ErikoislannoitteetKoodiksi(t), koodi);
  }
  for (std::int16_t vaara :
       {std::int16_t(1), std::int16_t(-2), std::int16_t(-112), std::int16_t(-200)}) {
    // Starts with every box ticked, so that a refused code is seen to clear them and not just to
    // leave them alone.
    std::array<bool, 4> r{true, true, true, true};
    EXPECT_FALSE(ErikoislannoitteetKoodista(vaara, r)) << vaara;
    EXPECT_EQ(r, (std::array<bool, 4>{}));
  }
}

TEST_F(MuutTilaTest, FertilizerOneAsksBeforeTheChoiceOnSmallNeeds) {
  // A need of 4 N, 3 P and 5 K is too small to matter. Raising N to 6 or P to 4 is enough to go on
  // to the choice, and all zeros have an answer of their own.
  const std::pair<std::array<int, 3>, tMuutEnnenValintaa> tapaukset[] = {
      {{4, 3, 5}, tMuutEnnenValintaa::Merkitykseton},
      {{6, 3, 5}, tMuutEnnenValintaa::Valitse},
      {{4, 4, 5}, tMuutEnnenValintaa::Valitse},
      {{0, 0, 0}, tMuutEnnenValintaa::KaikkiNolla},
  };
  for (const auto& [summa, vaihe] : tapaukset) {
    t.txtSumma = summa;
    EXPECT_EQ(MuutEnnenValintaa(t), vaihe);
  }
  gValittuLannoite[0] = 3;
  gValittuLannoiteKg[0] = 120;
  t.chk2Lannoite = true;
  // Choosing no fertilizer empties slot 0 and removes the tick of fertilizer 2 too.
  MuutEiLannoitetta(t);
  EXPECT_EQ(gValittuLannoite[0], 0);
  EXPECT_EQ(gValittuLannoiteKg[0], 0.0f);
  EXPECT_FALSE(t.chk2Lannoite);
  EXPECT_EQ(t.lblLannoite, QStringLiteral("Ei väkilannoitetta"));
}

// ---------------------------------------------------------------- justification

TEST_F(MuutTilaTest, JustificationTextsOfAPotato) {
  lisaaMuunNayte(QStringLiteral("Hyvä"));
  // Option 0 is the 35 t/ha level, which the N text quotes in brackets.
  t.optPerunanSatotaso = 0;
  test::MessageScript viestit;
  viestit.then(ui::Ok);  // no potato fertilizers in the catalogue
  valitse("Tärkkelysperuna");
  // Only N has a correction from last year, so its sentence appears in the N text and is left out
  // of the P text.
  t.txtEdVuodenEuKorjaus = {-10, 0};
  LaskeTarveYhteensa(t);
  const tMuutPerustelut p = MuodostaMuutPerustelut(t, 1, QStringLiteral("Hyvä"));
  const QString n0 = QString::number(t.lblEuKasvilaji[0]);
  // The amounts are taken from the state, so the test fixes the wording and the order of the
  // parts, not the table values.
  EXPECT_EQ(p.n, QStringLiteral("Typpi. Tärkkelysperuna ") + n0 +
                     QStringLiteral("kg (satotaso 35t). Ed.vuoden korjauserä -10kg. Yhteensä ") +
                     QString::number(t.tarveEuN) + QStringLiteral("kg."));
  EXPECT_EQ(p.p, QStringLiteral("Fosfori. Tärkkelysperuna. Viljavuusluokan 'Hyvä' mukaan ") +
                     QString::number(t.lblEuKasvilaji[1]) + QStringLiteral("kg. Yhteensä ") +
                     QString::number(t.tarveEuP) + QStringLiteral("kg. Seur. vuoden korjaus ") +
                     siirtyvaTeksti(-t.lblSeurVuodenEuP) + QStringLiteral("kg."));
}

// The manure-P exception gives room beyond the crop's own P limit, never
// takes any: a flag whose amount is not above that limit has no effect, and
// its box says so while the flag stays set.
TEST(LannanPPoikkeus, AFlagNotAboveTheOwnLimitHasNoEffect) {
  struct Tapaus {
    bool lippu;
    int oma, poikkeus;
    bool ilmanVaikutusta;
  };
  // The comparison is strict: an exception of 15 helps a crop whose limit is 14 but not one at 15
  // or 16. With the flag off the answer is false whatever the amounts, as there is nothing to call
  // useless.
  for (const Tapaus c :
       {Tapaus{true, 16, 15, true}, Tapaus{true, 15, 15, true}, Tapaus{true, 14, 15, false},
        Tapaus{false, 16, 15, false}, Tapaus{true, 20, 20, true}, Tapaus{true, 19, 30, false}}) {
    SCOPED_TRACE(testing::Message() << c.lippu << " " << c.oma << " " << c.poikkeus);
    EXPECT_EQ(PoikkeusIlmanVaikutusta(c.lippu, c.oma, c.poikkeus), c.ilmanVaikutusta);
    tMuutTila t;
    t.lannanPPoikkeus = c.lippu;
    t.poikkeusP = c.poikkeus;
    t.lblEuKasvilaji[1] = c.oma;
    EXPECT_EQ(LannanPPoikkeusHyodyton(t), c.ilmanVaikutusta);
    // Asking must not change the state: the flag stays as the user left it even when it has no
    // effect.
    EXPECT_EQ(t.lannanPPoikkeus, c.lippu);
  }
  // Only the caption tells the user about it, through an added word; without the condition the
  // text comes back unchanged.
  EXPECT_EQ(PoikkeusruudunOtsikko(QStringLiteral("Salli 20kg lannan P:a"), true),
            QStringLiteral("Salli 20kg lannan P:a (hyödytön)"));
  EXPECT_EQ(PoikkeusruudunOtsikko(QStringLiteral("Salli 20kg lannan P:a"), false),
            QStringLiteral("Salli 20kg lannan P:a"));
}

}  // namespace
}  // namespace ralvo
