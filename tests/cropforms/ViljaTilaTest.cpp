// SPDX-License-Identifier: MIT
// The cereal window's state: need, sums, manure, supply, lamps and the
// checks on OK, without the window.
#include <gtest/gtest.h>

#include "cropforms/cereal/ViljaLajike.h"
#include "cropforms/cereal/ViljaLannoitteet.h"
#include "cropforms/cereal/ViljaPerustelut.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/companions/LajikeN.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "platform/ui/MessageBox.h"
#include "rules/lannoita2007.h"
#include "rules/lannoita2007_vahennetty.h"
#include "support/DecimalFertilizerSlots.h"
#include "support/MessageScript.h"

namespace ralvo {
namespace {

// Drives the cereal planning state through the events a window would send, without the window.
// Handlers for crop, previous crop, boxes, manure and fertilizer change a tViljaTila, the sums
// turn it into needs, amounts still to give and limits, and the lamps, the checks on OK, the
// stored record and the texts read those results. Soil samples, manure entries, the parcel, the
// catalogue and the fertilizer slots are globals beside the state, so a test fills them before it
// calls the handler that reads them. Recommendation and limit run as two parallel columns, with
// manure counted as negative.
void lisaaNayte(const QString& p, const QString& k) {
  const QString e;
  gLohkonNaytteet.LisaaNayteArvoina(0, gLohkonNaytteet.naytteidenLkm() + 1, false, e, e, 0, e, e, e,
                                    e, 0, e, e, e, e, e, p, e, k, e, e, e, e, e, e, e, e, e, e);
}

// Adds one manure entry. A kerta of -1 means the autumn spreading and 1 the spring one or that of
// a spring crop. The plain figures go to the recommendation, the eu ones to the limit column, and
// the seur ones are what the entry leaves for the following season.
void lisaaLanta(std::int16_t kerta, float n, float p, std::int16_t euN, std::int16_t euP,
                std::int16_t seurN = 0, std::int16_t seurEuN = 0) {
  clsLanta l;
  l.milleLevityskerralle = kerta;
  l.saantiN = n;
  l.saantiP = p;
  l.saantiEuN = euN;
  l.saantiEuP = euP;
  l.seurVuodenN = seurN;
  l.seurVuodenEuN = seurEuN;
  gLannat.LisaaLanta(l);
}

// An unknown name gives -1 and does not fail here, so a misspelt crop shows up only in the
// handler's result.
int kasvinIndeksi(const QString& nimi) {
  return int(gViljakasvit.indexOf(nimi));
}

class ViljaTilaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name lists come first because crops are chosen by their index in them; the crop handler
    // then needs the rule tables for N, P and K.
    AlustaNimilistat();
    AlustaTaulukot();
    t.msSuunnittelutapa = QStringLiteral("Tarkennettu");
  }
  // Goes through the handler of the crop list, so a chosen crop brings along its side effects:
  // need, season, resets and messages.
  void valitse(const QString& kasvi) { KasviList_Click(t, kasvinIndeksi(kasvi)); }
  tViljaTila t;
};

// ---------------------------------------------------------------- yield level

struct SatoTapaus {
  const char* kasvi;
  int y, n, p, k;
};

TEST(ViljaSatotaso, CorrectionsAreRoundedAndHeldWithinTheirRanges) {
  // Barley at 3500 gets no correction, not a negative one. From 5000 to 6000 its P and K
  // corrections double, but N goes only from 20 to 30, where its range ends.
  const SatoTapaus tapaukset[] = {
      {"Ohra", 5000, 20, 3, 10},      {"Ohra", 6000, 30, 6, 20},    {"Ohra", 3500, 0, 0, 0},
      {"Kevätrapsi", 2500, 30, 5, 0}, {"Syysruis", 3500, 10, 2, 0}, {"Syysruis", 4500, 30, 6, 5},
      {"-", 6000, 0, 0, 0},
  };
  for (const auto& c : tapaukset) {
    // The table keeps crop names as plain char strings with Finnish letters, so they must be read
    // as UTF-8 to match.
    const tSatotasokorjaus k = SatotasonKorjaukset(QString::fromUtf8(c.kasvi), c.y);
    EXPECT_EQ(k.n, c.n) << c.kasvi << " " << c.y;
    EXPECT_EQ(k.p, c.p) << c.kasvi << " " << c.y;
    EXPECT_EQ(k.k, c.k) << c.kasvi << " " << c.y;
  }
  EXPECT_EQ(SatotasonOletus(QStringLiteral("Kevätruis")), 3000);
  EXPECT_EQ(SatotasonOletus(QStringLiteral("Ruistankio")), 1750);
  EXPECT_EQ(SatotasonOletus(QStringLiteral("-")), 4000);
  EXPECT_EQ(SatotasonMerkit(QStringLiteral("Syysrapsi"))[3], QStringLiteral("3,0"));
  // The bar: none for "-", -50 before the start, 100 past the end.
  EXPECT_EQ(SatopalkinLeveys(QStringLiteral("-"), 5000, 300), 0);
  EXPECT_EQ(SatopalkinLeveys(QStringLiteral("Ohra"), 4500, 300), 200);
  EXPECT_EQ(SatopalkinLeveys(QStringLiteral("Ohra"), 2000, 300), 45);
  EXPECT_EQ(SatopalkinLeveys(QStringLiteral("Kevätruis"), 9000, 300), 370);
}

TEST_F(ViljaTilaTest, YieldPAndKCorrectionsNeedANonZeroNeed) {
  // Without a sample the crop choice would fall back to no crop, and there would be nothing to
  // correct.
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Ohra"));
  AsetaSatotaso(t, 5000, false);
  EXPECT_EQ(t.lblVoimaperaisyys, (std::array<int, 3>{20, 3, 10}));
  EXPECT_EQ(t.lblEuVoimaperaisyys, (std::array<int, 2>{20, 3}));
  // Set by hand to give a crop whose P recommendation is zero; the next yield step must then drop
  // the P correction that was 3.
  t.KasvilajiKg[1] = t.lblEuKasvilaji[1] = 0;
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  SatoPlus(t);
  // One step is 50 kg, and it recalculates the corrections, which is where the message comes from.
  EXPECT_EQ(t.satotaso, 5050);
  EXPECT_EQ(t.lblVoimaperaisyys[1], 0);
  EXPECT_EQ(t.lblEuVoimaperaisyys[1], 0);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("P:n satotasokorjausta ei tehdä jos suositus =0"));
  t.satotaso = 6000;
  SatoPlus(t);  // at the last mark: no step
  EXPECT_EQ(t.satotaso, 6000);
}

TEST_F(ViljaTilaTest, ReducedFertilizationMakesNoYieldCorrection) {
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  // The flag has to be set before the crop is chosen, since the crop handler decides whether the
  // yield level is in use.
  t.mbKaytaVahennettyaLannoitusta = true;
  t.satotaso = 5500;
  valitse(QStringLiteral("Ohra"));
  EXPECT_FALSE(t.satotasoKaytossa);
  // The yield itself is kept as it was; it just earns no correction.
  EXPECT_EQ(t.satotaso, 5500);
  EXPECT_EQ(t.lblVoimaperaisyys, (std::array<int, 3>{}));
}

// ---------------------------------------------------------------- crop and previous crop

TEST_F(ViljaTilaTest, CropTakesNeedAndAveragesOverSamples) {
  // The first argument is the P class and the second the K class, so each nutrient gets two
  // different classes to average.
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Tyydyttävä"));
  lisaaNayte(QStringLiteral("Tyydyttävä"), QStringLiteral("Välttävä"));
  valitse(QStringLiteral("Ohra"));
  short raja = 0, suositus = 0, syys = 0;
  // The expected figures are fetched from the rule tables for region 0 and soil group 0, so the
  // test checks the handler and not the table's contents.
  HaeViljanNRaja(0, 0, QStringLiteral("Ohra"), raja, suositus, syys);
  EXPECT_EQ(t.KasvilajiKg[0], suositus);
  EXPECT_EQ(t.lblEuKasvilaji[0], raja);
  // The average of the samples' P limits uses integer division, and the recommendation and the
  // limit column share the result.
  const int p = (HaeViljanPRaja(QStringLiteral("Hyvä"), QStringLiteral("Ohra")) +
                 HaeViljanPRaja(QStringLiteral("Tyydyttävä"), QStringLiteral("Ohra"))) /
                2;
  EXPECT_EQ(t.KasvilajiKg[1], p);
  EXPECT_EQ(t.lblEuKasvilaji[1], p);
  EXPECT_EQ(t.KasvilajiKg[2], 60);  // (50 + 70) / 2
  EXPECT_FALSE(t.syysvilja);
  // Nothing has been given yet, neither manure nor carry-over, so the amount to give equals the
  // need.
  EXPECT_EQ(t.TotN, t.tarveN);
  const QString k = Perustelu(t, 1);
  // The line ends differ along the text, "\n" after the heading, "\r" between samples and "\r\n\n"
  // before the average, and they are part of what is compared.
  EXPECT_EQ(k, QStringLiteral("Näytteitä yhteensä  2 kpl.\n1. Tyydyttävä:  50 kg/ha.\r"
                              "2. Välttävä:  70 kg/ha.\r\n\nKeskiarvo: 120 / 2 = 60 kg/ha"));
  t.chkSuojavilja = true;
  EXPECT_TRUE(Perustelu(t, 0).endsWith(QStringLiteral(" kg/ha, suojavilja.")));
}

TEST_F(ViljaTilaTest, AutumnCropAfterSpringCropShowsTheAutumnColumnAndDropsManure) {
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Ohra"));
  // A previous crop, manure and a second caption are put in place first, so that the change of
  // season has something to drop.
  Esikasvi_Click(t, 4);
  lisaaLanta(1, 30, 5, 30, 5);
  LantaMuuttui(t);
  t.lblLannoite2 = QStringLiteral("jotain");
  valitse(QStringLiteral("Syysvehnä"));
  EXPECT_TRUE(t.syysvilja);
  EXPECT_EQ(t.esikasvi, 0);
  // The entries themselves are removed from the global list, not only their figures in the state.
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 0);
  EXPECT_EQ(t.lblLanta, QStringLiteral(" - "));
  EXPECT_FALSE(t.lantaPainikkeet);
  EXPECT_TRUE(t.lblLannoite2.isEmpty());
  EXPECT_GT(t.KasvilajiKg[3], 0);
  // Autumn N sits at index 3 in the recommendation but at 2 in the limit column, which has no K;
  // both hold the same figure.
  EXPECT_EQ(t.KasvilajiKg[3], t.lblEuKasvilaji[2]);

  // Another autumn crop keeps both.
  Esikasvi_Click(t, 4);
  lisaaLanta(1, 20, 0, 20, 0);
  LantaMuuttui(t);
  valitse(QStringLiteral("Ruisvehnä"));
  // The reset belongs to the change from a spring to an autumn crop, not to every new crop.
  EXPECT_EQ(t.esikasvi, 4);
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 1);
}

TEST_F(ViljaTilaTest, ParcelWithoutSamplesReportsInFinnishAndFallsBackToNoCrop) {
  test::MessageScript viestit;
  viestit.acceptAll();
  valitse(QStringLiteral("Ohra"));
  // One choice gives three messages in a fixed order: the missing P limit, the missing limit, and
  // last the handler's own notice that no need was found.
  ASSERT_EQ(viestit.count(), 3);
  const QStringList tekstit = viestit.texts();
  EXPECT_TRUE(tekstit[0].contains(QStringLiteral("'Viljat'")));
  EXPECT_TRUE(tekstit[0].contains(QStringLiteral("Lohkolla ei ole viljavuusnäytteitä.")));
  EXPECT_TRUE(tekstit[0].contains(QStringLiteral("Ymp. tue P-rajaa ei voida hakea.")));
  EXPECT_TRUE(tekstit[1].contains(QStringLiteral("Ymp. tue rajaa ei voida hakea.")));
  EXPECT_TRUE(tekstit[2].contains(QStringLiteral("'Viljalohkon suunnittelu'")));
  EXPECT_TRUE(tekstit[2].contains(QStringLiteral("Ravinnetarvetta ei löydy.")));
  // The handler goes back to index 0 with all needs at zero, so no figures of a half-chosen crop
  // remain.
  EXPECT_EQ(t.kasvi, 0);
  EXPECT_EQ(t.KasvilajiKg, (std::array<int, 4>{}));
  EXPECT_EQ(Perustelu(t, 0),
            QStringLiteral("Ravinnetarve voidaan laskea vasta kun kasvi on valittu."));
}

TEST_F(ViljaTilaTest, CropWithoutNValueInTheRegionIsRefused) {
  // A sample is there, so the missing N value is the only reason left for refusing the crop.
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  test::MessageScript viestit;
  viestit.acceptAll();
  // A region outside the rule tables has no N value for any crop.
  t.alue = 5;
  valitse(QStringLiteral("Ohra"));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kasville ei löydy sopivaa typen määrää. Vaihda "
                                               "viljelyaluetta tai maalajia"));
  EXPECT_EQ(t.kasvi, 0);
}

struct EsikasviTapaus {
  int esikasvi;
  bool syksy;
  int kTarve;
  bool suojavilja;
  int n, k;
};

TEST_F(ViljaTilaTest, PreviousCropEffects) {
  // The K credit is held to the K need: previous crop 10 gives at most 150, so a need of 170 gets
  // -150 and one of 90 only -90. A cover crop removes the K credit but leaves the N effect.
  const EsikasviTapaus tapaukset[] = {
      {6, true, 50, false, -20, 0},  // bare fallow before an autumn crop
      {6, false, 50, false, 0, 0},   // ... and before a spring crop
      {4, false, 50, false, -10, 0},      {3, false, 50, false, 10, -20},
      {2, false, 15, false, 0, -15},      {2, false, 50, true, 0, 0},
      {1, false, 50, false, 0, 0},  // straw taken off gives no K credit
      {10, false, 170, false, -20, -150}, {10, false, 90, false, -20, -90},
      {10, false, 90, true, -20, 0},      {0, false, 90, false, 0, 0},
  };
  for (const auto& c : tapaukset) {
    // The fields that the handler reads are set directly, so no crop has to be chosen and no
    // samples are needed.
    t.syysvilja = c.syksy;
    t.KasvilajiKg[2] = c.kTarve;
    t.chkSuojavilja = c.suojavilja;
    Esikasvi_Click(t, c.esikasvi);
    EXPECT_EQ(t.EsikasviKg[0], c.n) << c.esikasvi;
    EXPECT_EQ(t.EsikasviKg[2], c.k) << c.esikasvi;
    // The handler's own guard must be off again afterwards, or it would still look as if a change
    // were going on.
    EXPECT_FALSE(t.esikasviVaihtuu);
  }
}

TEST_F(ViljaTilaTest, ManurePExceptionFollowsFarmSamplesAndLimit) {
  struct Tapaus {
    bool tila;
    const char* luokka;
    bool odotus;
  } tapaukset[] = {
      {true, "Hyvä", true},          // limit 13 for barley
      {false, "Hyvä", false},        // the farm may not
      {true, "Välttävä", false},     // limit 28
      {true, "Arv. korkea", false},  // limit 0, yet never
  };
  for (const auto& c : tapaukset) {
    // Samples are averaged, so the previous round's class must go before the next one is added.
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    lisaaNayte(QString::fromUtf8(c.luokka), QStringLiteral("Hyvä"));
    // The farm's permission is read while the crop is chosen. The exception is then offered where
    // the limit lies below 15, as with 13, and not with 28.
    t.mbTilallaLannan15KgP = c.tila;
    valitse(QStringLiteral("Ohra"));
    EXPECT_EQ(t.lannanPPoikkeus, c.odotus) << c.luokka;
    EXPECT_EQ(t.salli15kgKaytossa, c.odotus) << c.luokka;
  }
}

TEST_F(ViljaTilaTest, RegionChangeUnticksTheConditions) {
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  // The parcel's humus text is set before its box is ticked, as the humus correction depends on
  // the parcel.
  gLohko.Multavuus = QStringLiteral("rm, runsasmultainen");
  valitse(QStringLiteral("Ohra"));
  chkSuojavilja_Click(t, true);
  chkMultavuus_Click(t, true);
  chkPoutivuus_Click(t, true);
  chkMyohainenKylvo_Click(t, true);
  chkKorrensaade_Click(t, true);
  // Each of these conditions is worth 10 kg N: four lower the need, the straw strengthener raises
  // it.
  EXPECT_EQ(t.lblSuojaviljanN, -10);
  EXPECT_EQ(t.MultavuusKg, -10);
  EXPECT_EQ(t.lblPoutivuus, -10);
  EXPECT_EQ(t.lblMyohainenKylvo[0], -10);
  EXPECT_EQ(t.CCCKg, 10);
  mnuALue_Click(t, 1);
  EXPECT_EQ(t.alue, 1);
  // A new region clears the ticks and their kilograms together; a tick without its kilograms, or
  // the reverse, would spoil the sums.
  EXPECT_FALSE(t.chkSuojavilja || t.chkMultavuus || t.chkPoutivuus || t.chkMyohainenKylvo ||
               t.chkKorrensaade);
  EXPECT_EQ(t.lblSuojaviljanN + t.MultavuusKg + t.lblPoutivuus + t.lblMyohainenKylvo[0] + t.CCCKg,
            0);
}

// ---------------------------------------------------------------- sums

// A spring crop with base need 100 and limit 110, without rule tables.
void kevatvilja(tViljaTila& t) {
  t.kasvi = 1;
  t.kasviNimi = QStringLiteral("Ohra");
  // The recommendation holds N, P, K and autumn N; the limit column below holds N, P and autumn N.
  t.KasvilajiKg = {100, 15, 40, 0};
  t.lblEuKasvilaji = {110, 15, 0};
}

TEST(ViljaSummat, BarleyWithPreviousCropStrawRegulatorAndManure) {
  tViljaTila t;
  kevatvilja(t);
  t.EsikasviKg[0] = -10;
  t.CCCKg = 10;
  lisaaLanta(1, 30, 0, 30, 0);
  LantaMuuttui(t);
  EXPECT_EQ(t.LantaKg[0], -30);
  // 100 - 10 + 10 = 100 is the need. Manure is not part of it and is taken off only in TotN, which
  // gives 70.
  EXPECT_EQ(t.tarveN, 100);
  EXPECT_EQ(t.TotN, 70);
  EXPECT_EQ(t.tarveEuN, 110);
  // The limit of 110 less the manure's 30.
  EXPECT_EQ(t.lblEuN, 80);
  EXPECT_EQ(t.lblEuSaanti[0], 30);
  EXPECT_TRUE(t.lantaPainikkeet);

  // With this box the amounts to give follow the limit column: 80 kg N instead of 70, and the P
  // carried over comes from that column too.
  chkVaihdaYmp_Click(t, true);
  EXPECT_EQ(t.TotN, t.lblEuN);
  EXPECT_EQ(t.txtseurVuodenP, t.lblSeurVuodenEuP);
}

TEST(ViljaSummat, ManureAboveTheLimitLeavesNothingToGiveAndLightsTheLamp) {
  tViljaTila t;
  kevatvilja(t);
  lisaaLanta(1, 130, 0, 120, 0);
  LantaMuuttui(t);
  EXPECT_EQ(t.TotN, 0);
  // 100 - 130 would be -30. TotN is held at 0, and the flag records that it was cut.
  EXPECT_TRUE(t.totNollattu[0]);
  // 110 - 120: unlike TotN, the limit's remainder keeps its minus, because the lamp and the check
  // on OK look for it.
  EXPECT_EQ(t.lblEuN, -10);
  PaivitaLamput(t);
  EXPECT_TRUE(t.lamppu[LamppuN]);
  EXPECT_EQ(LampunViesti(t, LamppuN),
            QStringLiteral("Lantaa on liikaa. Typen saanti lannasta on  120 kg."));
  test::MessageScript viestit;
  // Yes means that the user goes back to correct the plan, so the check answers -1 and the plan is
  // not to be stored.
  viestit.then(ui::Yes);
  EXPECT_EQ(TarkistaEnnenTallennusta(t), -1);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Typen saanti lohkolla ylittää ymp. tuen rajan. "
                                               "Karjanlantaa on liikaa. Korjaatko lannoitusta."));
}

TEST(ViljaSummat, ManurePExceptionWithManureP) {
  tViljaTila t;
  kevatvilja(t);
  t.KasvilajiKg[1] = t.lblEuKasvilaji[1] = 10;
  t.lannanPPoikkeus = true;
  t.txtEdVuodenEuP = -3;
  lisaaLanta(1, 0, 10, 0, 10);
  LantaMuuttui(t);
  EXPECT_EQ(t.lblEuLanta[1], -10);
  EXPECT_EQ(t.TotP, 0);
  EXPECT_FALSE(t.totNollattu[1]);
  // Under the exception the limit is 15 and not the table's 10. The 2 kg still allowed is held
  // with the opposite sign, as -2.
  EXPECT_EQ(t.lblSeurVuodenEuP, -(15 - 3 - 10));
  // Without the exception the limit column counts the P limit itself.
  t.lannanPPoikkeus = false;
  // The flag was changed directly and not through its handler, so the sums have to be run by hand.
  LaskeTarveYhteensa(t);
  // Now 3 kg too much has been given, held as +3.
  EXPECT_EQ(t.lblSeurVuodenEuP, -(10 - 3 - 10));
  EXPECT_EQ(t.TotP, 0);  // 10 - 3 - 10 is negative
  EXPECT_TRUE(t.totNollattu[1]);
  // The flag kept, the manure gone: nothing brings P, the table's limit.
  t.lannanPPoikkeus = true;
  PoistaLannatSuunnitelmasta(t);
  LaskeTarveYhteensa(t);
  // The limit includes last year's correction of -3, with or without the exception.
  EXPECT_EQ(ViljanPRaja(t), 10 - 3);
  EXPECT_EQ(t.lblSeurVuodenEuP, -(10 - 3));
}

// The exception's box ticked where the parcel's own limit is the larger
// (15 + 4 for the yield against 15): the parcel's own figures, the P to give
// among them, and the justification without the exception; with the yield
// term gone the exception sets the limit and nothing is to be given.
TEST(ViljaSummat, ExceptionBelowTheOwnLimitLeavesTheOwnFigures) {
  // The exception depends on the manure and on the chosen fertilizers, so both are emptied before
  // the case is built.
  gLannat.PoistaKaikkiLannat();
  TyhjennaLannoitepaikka(0);
  TyhjennaLannoitepaikka(1);
  tViljaTila t;
  kevatvilja(t);
  t.lblVoimaperaisyys[1] = t.lblEuVoimaperaisyys[1] = 4;
  t.lannanPPoikkeus = true;
  lisaaLanta(1, 0, 10, 0, 10);
  LantaMuuttui(t);
  EXPECT_FALSE(LannanPPoikkeusKaytossa(t));
  EXPECT_EQ(ViljanPRaja(t), 19);
  EXPECT_EQ(t.lblEuP, 19 - 10);
  EXPECT_EQ(t.TotP, 19 - 10);
  // The text must follow the same decision as the figures: the flag alone does not make it mention
  // the exception.
  EXPECT_FALSE(MuodostaPerustelut(t, {}).p.contains(QStringLiteral("poikkeus")));
  t.KasvilajiKg[1] = t.lblEuKasvilaji[1] = 10;
  t.lblVoimaperaisyys[1] = t.lblEuVoimaperaisyys[1] = 0;
  LaskeTarveYhteensa(t);
  EXPECT_TRUE(LannanPPoikkeusKaytossa(t));
  EXPECT_EQ(ViljanPRaja(t), 15);
  EXPECT_EQ(t.TotP, 0);
  EXPECT_TRUE(MuodostaPerustelut(t, {}).p.contains(QStringLiteral("poikkeus")));
  gLannat.PoistaKaikkiLannat();
}

// A plan read back with the flag beside a P fertilizer: the exception does
// not hold, the table's limit does.
TEST(ViljaSummat, FlagBesideAPFertilizerLeavesTheTableLimit) {
  // Two entries: the blank one at index 0 and the test fertilizer at 1.
  gLannoitteet.resize(2);
  gLannoitteet[1].p = 4;
  tViljaTila t;
  kevatvilja(t);
  t.lblEuKasvilaji[1] = 10;
  lisaaLanta(1, 0, 10, 0, 10);
  LantaMuuttui(t);
  // Set directly, as when a stored plan is read; the handler of the box would refuse it beside a P
  // fertilizer.
  t.lannanPPoikkeus = true;
  gValittuLannoite[0] = 1;
  gValittuLannoiteKg[0] = 100;
  EXPECT_EQ(ViljanPRaja(t), 10);
  // The limit handed to the manure dialog follows the same rule, so more manure cannot be planned
  // against 15.
  EXPECT_EQ(ViljanPRajaLannalle(t), 10);
  // Without the fertilizer the flag counts again and raises the limit to 15.
  TyhjennaLannoitepaikka(0);
  EXPECT_EQ(ViljanPRaja(t), 15);
}

TEST(ViljaSummat, FertilizerWithPCancelsTheException) {
  gLannoitteet.resize(2);
  gLannoitteet[1].n = 20;
  gLannoitteet[1].p = 4;
  gLannoitteet[1].k = 10;
  tViljaTila t;
  kevatvilja(t);
  t.lannanPPoikkeus = true;
  lisaaLanta(1, 0, 10, 0, 10);
  LantaMuuttui(t);
  gValittuLannoite[0] = 1;
  gValittuLannoiteKg[0] = 300;
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  // -1 tells the caller that the exception was cancelled, 0 that there was nothing to cancel; the
  // message comes only with -1.
  EXPECT_EQ(PeruutaLannanPPoikkeus(t, true), -1);
  EXPECT_FALSE(t.lannanPPoikkeus);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Koska lannoite sisältää fosforia, ei lohkolla ei "
                                               "voida käyttää lannan 15kg P poikkeusta."));
  EXPECT_EQ(PeruutaLannanPPoikkeus(t, true), 0);  // nothing left to cancel
  // The user's tick is refused at once.
  viestit.then(ui::Ok);
  chkSalli15kgLannanP_Click(t, true);
  EXPECT_FALSE(t.lannanPPoikkeus);
  // One message for the cancelling and one for the refused tick; the call that found nothing to
  // cancel stayed silent.
  EXPECT_EQ(viestit.count(), 2);
  // Supply: 60 N, 12 P, 30 K from the fertilizer, plus the manure.
  t.chkLannoite = true;
  LaskeSiirtyvatRavinteet(t);
  EXPECT_EQ(t.lblSaanti[0], 60);
  // 12 from the fertilizer and 10 from the manure.
  EXPECT_EQ(t.lblSaanti[1], 22);
  EXPECT_EQ(t.lblEuSaanti[1], 22);
  EXPECT_EQ(t.lblSaanti[2], 30);
}

TEST(ViljaSummat, FertilizerSupplyRoundsTheDecimalProduct) {
  // Analyses and kg/ha are singles: 4.1 % of 500 kg is 20.5 and rounds to
  // 21, where the product of singles was 20.499998 and rounded to 20.
  struct Tapaus {
    float n, p, k, kg;
    int saanti[3];
  };
  for (const Tapaus& c :
       {Tapaus{4.1f, 1.3f, 2.6f, 500, {21, 7, 13}}, Tapaus{1.4f, 2.6f, 0.7f, 250, {4, 7, 2}},
        Tapaus{1.8f, 2.6f, 27.3f, 750, {14, 20, 205}}}) {
    gLannoitteet.resize(2);
    gLannoitteet[1].n = c.n;
    gLannoitteet[1].p = c.p;
    gLannoitteet[1].k = c.k;
    tViljaTila t;
    kevatvilja(t);
    gValittuLannoite[0] = 1;
    gValittuLannoiteKg[0] = c.kg;
    t.chkLannoite = true;
    LaskeSiirtyvatRavinteet(t);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(t.lblSaanti[r], c.saanti[r]) << c.n << " " << r;
  }
}

TEST(ViljaSummat, TwoFertilizersSupplyTheSumOfTheirDecimalProducts) {
  for (const test::KaksiLannoitetta& c : test::kKaksiLannoitetta) {
    // Puts the case's two fertilizers in place for the sums. N and P are expected alike, so one
    // supply figure serves both.
    test::asetaKaksiLannoitetta(c);
    tViljaTila t;
    kevatvilja(t);
    t.chkLannoite = t.chk2Lannoite = true;
    LaskeSiirtyvatRavinteet(t);
    EXPECT_EQ(t.lblSaanti[0], c.saanti) << c.pit1 << " x " << c.kg1;
    EXPECT_EQ(t.lblSaanti[1], c.saanti) << c.pit1 << " x " << c.kg1;
    // The same call also works out the P carried over to next year, so a rounding slip in the
    // supply would show here as well.
    EXPECT_EQ(t.txtseurVuodenP, c.seurVuodenP) << c.pit1 << " x " << c.kg1;
  }
}

TEST(ViljaSummat, ManureEntriesCountAsTheDecimalsTheyShow) {
  // An entry's N is a single: 3.3 and 0.2 kg add up to 3.5, which rounds to
  // 4, and in autumn to -Int(4 / 0.75 + 0.5) = -5; the singles' sum
  // 3.49999996 gave 3 and -4.
  struct Tapaus {
    bool syksy;
    float n1, n2;
    int lantaKg;
  };
  // 10.4 + 1.1 is 11.5 and is rounded to 12 before the division: 12 / 0.75 = 16 in autumn.
  // Dividing 11.5 itself would end at 15.
  for (const Tapaus& c : {Tapaus{true, 3.3f, 0.2f, -5}, Tapaus{true, 10.4f, 1.1f, -16},
                          Tapaus{false, 10.4f, 1.1f, -12}, Tapaus{true, 30, 0, -40}}) {
    // Entries add up in the global list, so each round has to start from an empty one.
    gLannat.PoistaKaikkiLannat();
    tViljaTila t;
    kevatvilja(t);
    t.syysvilja = c.syksy;
    const std::int16_t kerta = c.syksy ? -1 : 1;
    lisaaLanta(kerta, c.n1, 0, 0, 0);
    lisaaLanta(kerta, c.n2, 0, 0, 0);
    LantaMuuttui(t);
    EXPECT_EQ(c.syksy ? t.LantaKg[3] : t.LantaKg[0], c.lantaKg) << c.n1 << " + " << c.n2;
  }
}

TEST(ViljaSummat, AutumnCropTakesAutumnManureAsSolubleN) {
  tViljaTila t;
  t.kasvi = 6;
  t.kasviNimi = QStringLiteral("Syysvehnä");
  t.syysvilja = true;
  t.KasvilajiKg = {90, 15, 40, 40};
  t.lblEuKasvilaji = {100, 15, 50};
  lisaaLanta(-1, 30, 0, 30, 0, -6, -6);
  LantaMuuttui(t);
  // 30 kg of N spread in autumn counts as 30 / 0.75 = 40 of soluble N, in both columns.
  EXPECT_EQ(t.LantaKg[3], -40);
  EXPECT_EQ(t.lblEuLanta[2], -40);
  // What the autumn spreading leaves for the following season lands in the spring N of the same
  // crop.
  EXPECT_EQ(t.LantaKg[0], -6);
  EXPECT_EQ(t.TotNsyys, 0);
  // 50 - 40 = 10 is left of the autumn limit, while the recommendation of 40 is used up exactly.
  EXPECT_EQ(t.lblEuSyysN, 10);
  EXPECT_EQ(t.tarveNsvKevat, 90);
  // 90 - 6 = 84: the autumn manure touches the spring amount only through its after-effect.
  EXPECT_EQ(t.TotN, 84);
  // Only the spring spreading carries over for an autumn crop.
  EXPECT_EQ(t.lblSeurVuodenEuN, 0);
}

TEST(ViljaSummat, CarriedOverKAsZero) {
  tViljaTila t;
  kevatvilja(t);
  t.miSiirtynytK = 25;
  chkSiirtyvaKonNolla_Click(t, false);
  EXPECT_EQ(t.txtEdVuodenK, 25);
  // Carried-over K is added to the need: 40 + 25 = 65. The tick puts 0 in its place but leaves
  // miSiirtynytK as the source for taking the tick off.
  EXPECT_EQ(t.TotK, 65);
  chkSiirtyvaKonNolla_Click(t, true);
  EXPECT_EQ(t.txtEdVuodenK, 0);
  EXPECT_EQ(edVuodenTeksti(t.txtEdVuodenK), QStringLiteral("+0"));
  EXPECT_EQ(t.TotK, 40);
}

TEST(ViljaSummat, ManureRequestForEachKindOfCrop) {
  tViljaTila t;
  kevatvilja(t);
  LaskeTarveYhteensa(t);
  tLantapyynto r = LantapyyntoLisaykselle(t, false);
  EXPECT_EQ(r.n, 100);
  EXPECT_EQ(r.euN, 110);
  EXPECT_EQ(r.euP, 15);
  // 0 stands for a crop with a single season; an autumn crop asks with -1 for the autumn and 1 for
  // the spring.
  EXPECT_EQ(r.levityskerta, 0);
  t.lannanPPoikkeus = true;
  t.txtEdVuodenEuP = 2;
  // The limit sent along includes last year's 2 kg: 15 + 2.
  EXPECT_EQ(LantapyyntoLisaykselle(t, false).euP, 17);

  t.syysvilja = true;
  t.KasvilajiKg[3] = 40;
  t.lblEuKasvilaji[2] = 50;
  t.lblEuVoimaperaisyys[1] = 3;
  // The sums are not run after these changes, so the request is worked out from the columns as
  // they stand now.
  r = LantapyyntoLisaykselle(t, true);
  // The second argument picks the season: true takes the autumn places with 40 and 50, false the
  // spring need of 100 below.
  EXPECT_EQ(r.n, 40);
  EXPECT_EQ(r.euN, 50);
  // Its own 15 + 3 for the yield + 2, more than the exception's 15 + 2: the
  // window's limit, no yield term of the dialog's own.
  EXPECT_EQ(r.euP, 20);
  EXPECT_EQ(r.levityskerta, -1);
  r = LantapyyntoLisaykselle(t, false);
  EXPECT_EQ(r.n, 100);
  EXPECT_EQ(r.levityskerta, 1);
}

TEST(ViljaSummat, TagAndCropGuardStopTheSums) {
  tViljaTila t;
  kevatvilja(t);
  // While either guard is set, the sums return without touching the results. This lets a handler
  // or a fill change several fields without totals being made from a half-changed state.
  t.eiLasketa = true;
  LaskeTarveYhteensa(t);
  EXPECT_EQ(t.TotN, 0);
  t.eiLasketa = false;
  t.kasviVaihtuu = true;
  LaskeTarveYhteensa(t);
  EXPECT_EQ(t.TotN, 0);
  t.kasviVaihtuu = false;
  LaskeTarveYhteensa(t);
  EXPECT_EQ(t.TotN, 100);
}

TEST(ViljaSummat, RangeOfTheAmountBoxes) {
  // Both ends belong to the range: -300 is accepted, 301 is not.
  EXPECT_FALSE(LukuValilla(301, 300));
  EXPECT_TRUE(LukuValilla(-300, 300));
  EXPECT_EQ(LukualueViesti(300), QStringLiteral(" Lukuarvon on oltava välillä -300 -  300"));
}

// ---------------------------------------------------------------- lamps and OK

TEST(ViljaLamput, LampsFollowTheirWatchedValues) {
  tViljaTila t;
  t.kasvi = 6;
  t.syysvilja = true;
  t.lblEuSyysN = -5;
  t.lblEuLanta[2] = -45;
  // 34 / 0.75 is 45 when rounded, the figure set by hand in the limit column above and quoted in
  // the message.
  lisaaLanta(-1, 34, 0, 34, 0);
  // Evaluates every lamp at once, whereas PaivitaLamput looks only at those whose watched value
  // has changed since last time.
  TarkistaKaikkiVaroituslamput(t);
  EXPECT_TRUE(t.lamppu[LamppuSyysN]);
  EXPECT_EQ(LampunViesti(t, LamppuSyysN),
            QStringLiteral("Lantaa on liikaa. Typen saanti on lannasta 45kg."));
  // No crop: a negative limit keeps the lamp as it was.
  t.kasvi = 0;
  t.lblEuSyysN = -6;
  PaivitaLamput(t);
  EXPECT_TRUE(t.lamppu[LamppuSyysN]);
  t.lblEuSyysN = 0;
  // Zero puts the lamp out even without a crop; only the lighting needs one.
  PaivitaLamput(t);
  EXPECT_FALSE(t.lamppu[LamppuSyysN]);

  // The supply lamp is evaluated only when its own label changes.
  t.lblEuN = 20;
  t.lblEuLanta[0] = -30;
  t.lblEuSaanti[0] = 60;
  PaivitaLamput(t);
  // Of the supply of 60 the manure brings 30, so 30 comes from fertilizer, against 20 still
  // allowed.
  EXPECT_TRUE(t.lamppu[LamppuNSaanti]);
  t.lblEuN = 40;
  PaivitaLamput(t);
  // 30 against 40 would be within the limit, but lblEuSaanti[0] has not changed, so the lamp stays
  // lit until the full check.
  EXPECT_TRUE(t.lamppu[LamppuNSaanti]);
  TarkistaKaikkiVaroituslamput(t);
  EXPECT_FALSE(t.lamppu[LamppuNSaanti]);
  EXPECT_EQ(LampunViesti(t, LamppuNSaanti),
            QStringLiteral("Typen tarve ylittyy. N-saanti on lannasta 30kg ja lannoitteista 30kg, "
                           "yhteensä 60 kg."));
  // N from trace elements changes the message: they are named as a source, and the advice to lower
  // the need by their amount is added.
  t.hivenet.mdHiventenN = 2.5;
  EXPECT_EQ(LampunViesti(t, LamppuNSaanti),
            QStringLiteral("Typen tarve ylittyy. N-saanti on lannasta 30kg ja "
                           "lannoitteista+hivenistä 30kg, yhteensä 60 kg.\nVähennä hiventen vuoksi "
                           "typentarvetta 2,5kg ja suunnittele lannoitus uudelleen."));
  t.lblSeurVuodenEuP = 11;
  PaivitaLamput(t);
  EXPECT_TRUE(t.lamppu[LamppuSeurVuodenP]);
}

TEST(ViljaLamput, ChecksOnOkInOrderUntilTheFirstYes) {
  gLannoitteet.resize(2);
  gLannoitteet[1].n = 20;
  tViljaTila t;
  t.kasvi = 1;
  // Three conditions at once, one for each question: the limit used up by manure, a supply of 60
  // against a limit of 50, and 11 kg of P carried over.
  t.lblEuN = -1;
  t.tarveEuN = 50;
  t.lblEuSaanti[0] = 60;
  t.lblSeurVuodenEuP = 11;
  gValittuLannoite[0] = 1;
  gValittuLannoiteKg[0] = 300;
  test::MessageScript viestit;
  viestit.then(ui::No).then(ui::No).then(ui::No);
  // A No goes on to the next question, and when none was answered with Yes the result is 0 and the
  // plan may be stored.
  EXPECT_EQ(TarkistaEnnenTallennusta(t), 0);
  ASSERT_EQ(viestit.count(), 3);
  EXPECT_TRUE(viestit.texts()[1].contains(QStringLiteral("Lannoitetta on liikaa.")));
  EXPECT_EQ(viestit.texts()[2],
            QStringLiteral("Seuraavalle vuodelle siirtyy runsas fosforimäärä. Korjaatko "
                           "lannoitusta?"));
  EXPECT_EQ(viestit.shown()[0].icon, ui::Icon::Warning);

  // An autumn crop: 60 kg N in the autumn fertilizer against a limit of 50 +
  // manure -10 leaves -20; in the spring fertilizer against 70 none.
  viestit.clear();
  t.syysvilja = true;
  t.lblEuN = 0;
  t.lblSeurVuodenEuP = 0;
  t.lblEuLanta[2] = 0;
  t.tarveEuN = 59;
  t.tarveEuNsvKevat = 70;
  // The same fertilizer in the spring slot: 300 kg at 20 % is 60 kg N in each season.
  gValittuLannoite[1] = 1;
  gValittuLannoiteKg[1] = 300;
  viestit.then(ui::No).then(ui::Yes);
  EXPECT_EQ(TarkistaEnnenTallennusta(t), 0);  // 59 - 60 = -1 is not below -1
  // Nothing was asked, so the two scripted answers are still waiting for the next call.
  EXPECT_EQ(viestit.count(), 0);
  // 58 - 60 = -2 is below -1 in both seasons. The autumn question gets No, the spring one Yes, and
  // that makes the result -1.
  t.tarveEuN = 58;
  t.tarveEuNsvKevat = 58;
  EXPECT_EQ(TarkistaEnnenTallennusta(t), -1);
  EXPECT_EQ(viestit.count(), 2);
}

// ---------------------------------------------------------------- store and fill

TEST_F(ViljaTilaTest, StoredAutumnPlanFillsAndStoresUnchanged) {
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Syysvehnä"));
  ASSERT_TRUE(t.syysvilja);
  Esikasvi_Click(t, 2);
  // Manure in both seasons, so the round trip would show it if the two were swapped.
  lisaaLanta(-1, 40, 5, 40, 5);
  lisaaLanta(1, 20, 0, 20, 0);
  LantaMuuttui(t);
  // Two zeros would compare equal whatever happened, so the test insists on real figures before it
  // goes on.
  ASSERT_NE(t.LantaKg[3], 0);
  ASSERT_NE(t.LantaKg[0], 0);
  tViljaSuunnitelma ensin;
  t.muistilappu = QStringLiteral("muistiin");
  // The refinement, trace elements and plant protection come back too.
  t.lblTarkennuksenTyyppi = 1;
  t.lblAnalyysi = 42.5;
  t.lblNAnalyysinSelite = QStringLiteral("Normaali tarkennus");
  t.chkHivenet = true;
  t.hivenet.pubBLanNimi = QStringLiteral("Boori");
  t.hivenet.pubBLanKg = 2;
  t.lblKasvinsuojelu = QStringLiteral("Rikkakasvit keväällä");
  TallennaFrmViljat(t, ensin);
  EXPECT_EQ(ensin.lantaN, -t.LantaKg[3]);
  EXPECT_EQ(ensin.lantaNsvKevat, -t.LantaKg[0]);
  // The record's name for no fertilizer differs from the window's caption, which the refilled
  // state below has to show.
  EXPECT_EQ(ensin.lanNimi0, QStringLiteral("Ei lannoitetta"));
  EXPECT_EQ(ensin.saantiLanN, 0);
  EXPECT_FALSE(ensin.txtEuSeliteN.isEmpty());

  tViljaTila u;
  // The planning mode is given to the new state before the fill.
  u.msSuunnittelutapa = t.msSuunnittelutapa;
  TaytaFrmViljat(ensin, u);
  EXPECT_EQ(u.muistilappu, QStringLiteral("muistiin"));
  EXPECT_EQ(u.LantaKg, t.LantaKg);
  EXPECT_EQ(u.KasvilajiKg, t.KasvilajiKg);
  EXPECT_EQ(u.EsikasviKg, t.EsikasviKg);
  EXPECT_EQ(u.lblEuN, t.lblEuN);
  EXPECT_EQ(u.lblLannoite, QStringLiteral("Ei väkilannoitetta"));
  EXPECT_EQ(u.lblTarkennuksenTyyppi, 1);
  EXPECT_EQ(u.lblNAnalyysinSelite, QStringLiteral("Normaali tarkennus"));
  // The caption is rebuilt from the filled trace element values.
  EXPECT_EQ(u.lblHivenet, NaytaHivenlannoitus(t.hivenet));
  tViljaSuunnitelma sitten;
  TallennaFrmViljat(u, sitten);
  // Opening a stored plan and saving it untouched must leave the whole record as it was, texts
  // included.
  EXPECT_EQ(sitten, ensin);
}

TEST_F(ViljaTilaTest, ManureNoteBeforeTheMemo) {
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Ohra"));
  // Three entries are enough for the record to get a written manure note, placed before the user's
  // memo and parted from it by "»".
  for (int i = 0; i < 3; ++i) lisaaLanta(1, 10, 1, 10, 1);
  LantaMuuttui(t);
  tViljaSuunnitelma s;
  t.muistilappu = QStringLiteral("oma » teksti");
  TallennaFrmViljat(t, s);
  EXPECT_EQ(s.lannanKaytto, 3);
  EXPECT_TRUE(s.txtMuistilappu.endsWith(QStringLiteral("»oma » teksti")))
      << s.txtMuistilappu.toStdString();
  tViljaTila u;
  TaytaFrmViljat(s, u);
  // The memo has a "»" of its own, so the fill has to split at the first one and leave the rest
  // alone.
  EXPECT_EQ(u.muistilappu, QStringLiteral("oma » teksti"));

  // With two entries there is no note: a "»" the user typed stays.
  gLannat.PoistaLanta(3);
  LantaMuuttui(t);
  t.muistilappu = QStringLiteral("a » b");
  TallennaFrmViljat(t, s);
  EXPECT_EQ(s.txtMuistilappu, QStringLiteral("a » b"));
  // The fill cannot go by the mark alone; the stored memo must come back whole when no note
  // precedes it.
  TaytaFrmViljat(s, u);
  EXPECT_EQ(u.muistilappu, QStringLiteral("a » b"));
}

TEST_F(ViljaTilaTest, UnknownStoredIndexesFillAsNoneWithANotice) {
  tViljaSuunnitelma s;
  // One index past the end of its list and one below zero: both become 0, while the valid region 1
  // is kept.
  s.KasviList = 99;
  s.Esikasvi = -1;
  s.alue = 1;
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  tViljaTila u;
  TaytaFrmViljat(s, u);
  EXPECT_EQ(u.kasvi, 0);
  EXPECT_EQ(u.kasviNimi, QStringLiteral("-"));
  EXPECT_EQ(u.esikasvi, 0);
  EXPECT_EQ(u.alue, 1);
  // Both unknown fields are named in a single message instead of one message each.
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Tallennetussa suunnitelmassa on tuntematon kasvi, esikasvi. Se "
                           "näytetään tyhjänä."));
}

// ---------------------------------------------------------------- variety N

TEST(ViljaLajike, CropCodeOfTheVarietyTable) {
  struct Tapaus {
    const char* kasvi;
    const char* koodi;
  };
  // Rye, turnip rape and rapeseed share one code for both seasons, while wheat keeps them apart as
  // "K." and "S.".
  const Tapaus tapaukset[] = {
      {"Ohra", "OHRA"},       {"Kaura", "KAURA"},        {"Syysruis", "RUIS"},
      {"Kevätruis", "RUIS"},  {"Kevätvehnä", "K.VEHNÄ"}, {"Syysvehnä", "S.VEHNÄ"},
      {"Syysrypsi", "RYPSI"}, {"Kevätrapsi", "RAPSI"},   {"Mallasohra", "MALLASOHRA"}};
  int kysytty = 0;
  // Stands in for the dialog that asks which crop is meant; it counts its calls and answers with
  // option 1.
  const tViljalajinValinta valitse = [&kysytty](const QString&, const QStringList&) {
    ++kysytty;
    return std::optional<int>(1);
  };
  for (const Tapaus& c : tapaukset)
    EXPECT_EQ(HaeLajikkeenKasvikoodi(QString::fromUtf8(c.kasvi), valitse),
              QString::fromUtf8(c.koodi));
  // The crops above are settled by name alone, without asking the user.
  EXPECT_EQ(kysytty, 0);

  // The mix asks which; cancelled is no code.
  EXPECT_EQ(HaeLajikkeenKasvikoodi(QStringLiteral("Ohra/kaura seosvilja"), valitse),
            QStringLiteral("OHRA"));
  EXPECT_EQ(HaeLajikkeenKasvikoodi(
                QStringLiteral("Ohra/kaura seosvilja"),
                [](const QString&, const QStringList&) { return std::optional<int>(0); }),
            QStringLiteral("KAURA"));
  EXPECT_EQ(HaeLajikkeenKasvikoodi(
                QStringLiteral("Ohra/kaura seosvilja"),
                [](const QString&, const QStringList&) { return std::optional<int>(); }),
            QString());

  test::MessageScript viestit;
  // The first "Muu vilja" takes the Yes. The second takes the No and then an Ok for the notice,
  // and "Ruisvehnä" takes the last Ok, which makes four messages.
  viestit.then(ui::Yes).then(ui::No).then(ui::Ok).then(ui::Ok);
  EXPECT_EQ(HaeLajikkeenKasvikoodi(QStringLiteral("Muu vilja"), valitse),
            QStringLiteral("RUISVEHNÄ"));
  EXPECT_EQ(HaeLajikkeenKasvikoodi(QStringLiteral("Muu vilja"), valitse), QString());
  EXPECT_EQ(HaeLajikkeenKasvikoodi(QStringLiteral("Ruisvehnä"), valitse), QString());
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Lajiketta ei voi valita, koska kasvilaji ei ole tiedossa."));
  EXPECT_EQ(viestit.count(), 4);
}

TEST_F(ViljaTilaTest, VarietyNIsCutToTheLimitAndZeroTakesTheTableAgain) {
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Ohra"));
  // Limit and recommendation are taken from the state, so the test holds whatever the table says
  // for barley.
  const int raja = t.lblEuKasvilaji[0];
  const int suositus = t.KasvilajiKg[0];
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  t.chkLajikeN = true;
  AsetaLajikeN(t, raja + 20, 0, QStringLiteral("Vilde"));
  // A variety's N above the limit is not refused but cut down to it, with a message that names the
  // figure asked for.
  EXPECT_EQ(t.KasvilajiKg[0], raja);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Lajikkeen N-suositus  ") +
                                    QString::number(raja + 20) +
                                    QStringLiteral("kg/ha on suurempi kuin ymp. raja. Arvoa ei "
                                                   "ylitetä."));
  EXPECT_EQ(t.lblLajikeN, QStringLiteral("Vilde"));
  EXPECT_TRUE(t.chkLajikeN);
  EXPECT_EQ(t.TotN, t.tarveN) << "the sums ran";

  AsetaLajikeN(t, raja - 30, 0, QStringLiteral("Vilde"));
  EXPECT_EQ(t.KasvilajiKg[0], raja - 30);
  // Still one message: 30 kg below the limit is taken as it is.
  EXPECT_EQ(viestit.count(), 1);

  // No variety N: the table again, and the box unticked.
  AsetaLajikeN(t, 0, 0, QString());
  EXPECT_EQ(t.KasvilajiKg[0], suositus);
  EXPECT_FALSE(t.chkLajikeN);
}

TEST_F(ViljaTilaTest, VarietyNZeroUnderReducedFertilizationReadsTheReducedTable) {
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  t.mbKaytaVahennettyaLannoitusta = true;
  valitse(QStringLiteral("Ohra"));
  // Starting from -1 shows that the lookup itself wrote the figures compared below.
  short raja = -1, suositus = -1, syys = -1;
  QString saanto;
  ASSERT_TRUE(HaeVahennettyViljanNRaja(t.alue, t.maalajiryhma, QStringLiteral("Ohra"), raja,
                                       suositus, syys, saanto));
  // Both columns get a wrong value first, so they can be right afterwards only if the reduced
  // table was read again.
  t.KasvilajiKg[0] = 1;
  t.lblEuKasvilaji[0] = 1;
  AsetaLajikeN(t, 0, 0, QString());
  EXPECT_EQ(t.KasvilajiKg[0], suositus);
  EXPECT_EQ(t.lblEuKasvilaji[0], raja);
}

// ---------------------------------------------------------------- "Ei" and the season boxes

TEST_F(ViljaTilaTest, EiButtonsMakeTheirFertilizerNoneAndTickItsBox) {
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  // Both kinds of crop are tried because "none" for fertilizer 1 reaches further for an autumn
  // crop.
  for (const char* kasvi : {"Ohra", "Syysvehnä"}) {
    valitse(QString::fromUtf8(kasvi));
    for (int i : {0, 1}) {
      gValittuLannoite[i] = 2;
      gValittuLannoiteKg[i] = 100;
    }
    EiLannoitetta_Click(t, 0);
    // "None" is also a decision: the box is ticked as after a real choice, while the slot stays
    // empty.
    EXPECT_TRUE(t.chkLannoite);
    EXPECT_FALSE(t.eiLasketa);
    EXPECT_EQ(t.lblLannoite, QStringLiteral("Ei väkilannoitetta"));
    EXPECT_EQ(gValittuLannoite[0], 0);
    EXPECT_EQ(gValittuLannoiteKg[0], 0);
    // A spring crop's fertilizer 2 stays.
    EXPECT_EQ(gValittuLannoite[1], t.syysvilja ? 0 : 2) << kasvi;
  }
  valitse(QStringLiteral("Ohra"));
  gValittuLannoite[1] = 2;
  // The second button clears only fertilizer 2; its argument is the slot number.
  EiLannoitetta_Click(t, 1);
  EXPECT_TRUE(t.chk2Lannoite);
  EXPECT_EQ(t.lblLannoite2, QStringLiteral("Ei väkilannoitetta"));
  EXPECT_EQ(gValittuLannoite[1], 0);
}

TEST_F(ViljaTilaTest, SeasonBoxesSkipOneSeasonOfAnAutumnCropOnly) {
  lisaaNayte(QStringLiteral("Hyvä"), QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Ohra"));
  // The refusal comes back as text for the caller to show; an empty string means that the tick was
  // accepted.
  EXPECT_EQ(chkSyysviljaEiLannoitetta_Click(t, 1, true),
            QStringLiteral("Et ole valinnut viljelykasviksi syysviljaa."));
  EXPECT_EQ(t.chkSyysviljaEiLannoitetta, (std::array<bool, 2>{}));

  valitse(QStringLiteral("Syysvehnä"));
  // Kept as the baseline: skipping a season must zero only its own amounts, and taking the tick
  // off must bring these back.
  const int totN = t.TotN, totNsyys = t.TotNsyys, totP = t.TotP;
  ASSERT_GT(totN, 0);
  ASSERT_GT(totNsyys, 0);
  EXPECT_EQ(chkSyysviljaEiLannoitetta_Click(t, 1, true), QString());
  // Box 1 is the spring season, so its N goes to zero and the autumn N stays.
  EXPECT_EQ(t.TotN, 0);
  EXPECT_EQ(t.TotNsyys, totNsyys);
  // The other box: the spring need back, the autumn season skipped.
  chkSyysviljaEiLannoitetta_Click(t, 0, true);
  // The two boxes exclude each other: ticking one takes the tick off the other.
  EXPECT_EQ(t.chkSyysviljaEiLannoitetta, (std::array<bool, 2>{true, false}));
  EXPECT_EQ(t.TotN, totN);
  EXPECT_EQ(t.TotNsyys, 0);
  // P and K belong to the autumn spreading, so they are dropped together with the autumn N.
  EXPECT_EQ(t.TotP, 0);
  EXPECT_EQ(t.TotK, 0);
  chkSyysviljaEiLannoitetta_Click(t, 0, false);
  EXPECT_EQ(t.TotNsyys, totNsyys);
  EXPECT_EQ(t.TotP, totP);
}

}  // namespace
}  // namespace ralvo
