// SPDX-License-Identifier: MIT
// The grassland window's fertilizer choice steps, the checks on OK, the
// store and fill of its record and the view's texts.
#include <gtest/gtest.h>

#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"

namespace ralvo {
namespace {

// The chosen fertilizers, the manure list, the parcel and the name tables are globals that outlive
// a test, so SetUp has to put them back each time; only the window state t is new for every test.
class NurmiTallennusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    // Entry 0 stays blank because index 0 in gValittuLannoite means that nothing is chosen. The
    // real products are therefore 1, Typpi with 27-0-0, and 2, Fosfori with 10-10-0, and the tests
    // below refer to them by these numbers.
    gLannoitteet.assign(3, tLannoite{});
    gLannoitteet[1] = test::lannoite("Typpi", 100, 0, 0, 1);
    gLannoitteet[1].NPK = QStringLiteral("27-0-0");
    gLannoitteet[2] = test::lannoite("Fosfori", 10, 10, 0, 1);
    gLannoitteet[2].NPK = QStringLiteral("10-10-0");
    gLannat.PoistaKaikkiLannat();
    gLohko = tLohko{};
    gLohko.Lohko = QStringLiteral("Pelto");
    gLohko.Pala = 2.5;
    const QString e;
    gLohkonNaytteet.LisaaNayteArvoina(0, 1, false, e, e, 0, e, e, e, e, 0, e, e, e, e, e,
                                      QStringLiteral("Hyvä"), e, QStringLiteral("Hyvä"), e, e, e, e,
                                      e, e, e, e, e, e);
    // The click takes a position in gNurmikasvit, so the name lists must be filled before it. This
    // crop starts with two harvests and shows applications 1 and 2, which later tests count on.
    lstKasvi_Click(t, int(gNurmikasvit.indexOf(QStringLiteral("Monivuotinen nurmi"))));
    // Slots 0 to 2 belong to applications 1 to 3 and slot 3 to the supplementary fertilizer.
    // Without this a choice made in one test would still be there in the next.
    for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
  }
  // Here k counts from 0, while the functions under test count applications from 1; callers
  // subtract one.
  void maarat(int k, const char* n, const char* p, const char* kali) {
    t.ruudukko.maara[size_t(k)] = {QString::fromUtf8(n), QString::fromUtf8(p),
                                   QString::fromUtf8(kali)};
  }
  tNurmiTila t;
};

// All entries share the same amount and yields, so only the name and the application, counted from
// 1, tell them apart in the stored texts.
void lisaaNurmenLanta(const char* nimi, std::int16_t kerta) {
  clsLanta l;
  l.lantanimi = QString::fromUtf8(nimi);
  l.milleLevityskerralle = kerta;
  l.maara = 20;
  l.saantiN = 10;
  l.saantiEuN = 10;
  gLannat.LisaaLanta(l);
}

// The phosphorus limit depends on the application: a need of 30 is allowed in full in the first,
// held to 20 in the second and brought to 0 in the third. A need of 10 with an adjustment of +2
// gives 12, which is under the second one's ceiling. The step is judged from the amounts: small
// ones, all zeros and a negative N each have their own outcome.
TEST_F(NurmiTallennusTest, ChoiceStepsAndPLimitsPerApplication) {
  struct Tapaus {
    int k;
    const char *n, *p, *kali, *tarveP, *vahennysP;
    tNurmenValinta askel;
    int pRaja;
  };
  const Tapaus tapaukset[] = {
      {1, "60", "30", "40", "30", "-0", tNurmenValinta::Valitse, 30},
      {2, "60", "30", "40", "30", "-0", tNurmenValinta::Valitse, 20},
      {3, "60", "30", "40", "30", "-0", tNurmenValinta::Valitse, 0},
      {2, "60", "10", "40", "10", "+2", tNurmenValinta::Valitse, 12},
      {1, "3", "2", "4", "2", "-0", tNurmenValinta::Merkitykseton, 2},
      {1, "0", "0", "0", "0", "-0", tNurmenValinta::KaikkiNolla, 0},
      {1, "-1", "5", "5", "5", "-0", tNurmenValinta::NegatiivinenN, 5},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.k);
    maarat(c.k - 1, c.n, c.p, c.kali);
    // Column 1 is phosphorus in the need, adjustment and amount rows alike. The state is carried
    // from row to row, so each case writes all the cells of its own application that it depends
    // on.
    t.ruudukko.tarve[size_t(c.k - 1)][1] = QString::fromUtf8(c.tarveP);
    t.ruudukko.vahennys[size_t(c.k - 1)][1] = QString::fromUtf8(c.vahennysP);
    const tNurmenLannoitepyynto p = NurmenLannoitepyynto(t, c.k);
    EXPECT_EQ(p.askel, c.askel);
    EXPECT_EQ(p.pRaja, c.pRaja);
  }
}

// The later application is filled first, since there must be something to replan. Answering Yes
// empties application 2, with its tick gone and its index 0; answering No leaves product 1 in
// place.
TEST_F(NurmiTallennusTest, ChoosingForApplicationOneOffersToReplanTheLaterOnes) {
  for (bool kylla : {true, false}) {
    SCOPED_TRACE(kylla);
    // Repeated in both rounds because the Yes round has cleared application 2. It also comes
    // before the MessageScript, so that the first recorded text belongs to the choice for
    // application 1.
    NurmenLannoiteValittu(t, 2, 1, 100);
    test::MessageScript viestit;
    viestit.then(kylla ? ui::Yes : ui::No);
    NurmenLannoiteValittu(t, 1, 2, 200);
    EXPECT_EQ(viestit.texts().value(0),
              QStringLiteral("Muutoksen seurauksena voi seuraavien lannoituskertojen "
                             "ravinnetarve muuttua. Suunnitteletko ne uudelleen?"));
    EXPECT_EQ(t.ruudukko.lannoiteOtsikko[0], QStringLiteral("Fosfori, 10-10-0, 200 kg"));
    EXPECT_EQ(t.ruudukko.lannoiteRuksi[1], !kylla);
    EXPECT_EQ(gValittuLannoite[1], kylla ? 0 : 1);
  }
}

// With nothing chosen no application can take the supplement and the answer is 0. With 1 and 3
// chosen and 2 left out it is 3, so the result is an application number and not a count of the
// chosen ones.
TEST_F(NurmiTallennusTest, SupplementaryFertilizerOfferedAndRemovedFromItsApplication) {
  EXPECT_EQ(TaydennykselleKertoja(t), 0);
  t.ruudukko.viimeinenNakyva = 2;
  gValittuLannoite[0] = 1;
  gValittuLannoite[2] = 1;
  EXPECT_EQ(TaydennykselleKertoja(t), 3);
  gValittuLannoite[2] = 0;
  gValittuLannoite[0] = 0;
  // The starting phosphorus comes from the crop's calculation, so the text is remembered and
  // compared instead of written out. The 50 kg of Fosfori given next brings 5 kg of P to
  // application 1.
  const QString pEnnen = t.ruudukko.maara[0][1];
  NurmenTaydennysValittu(t, 1, 2, 50);
  EXPECT_EQ(t.ruudukko.lblTaydennysKerta, QStringLiteral("1"));
  EXPECT_EQ(t.ruudukko.taydennysOtsikko, QStringLiteral("Fosfori 10-10-0     50 kg"));
  EXPECT_NE(t.ruudukko.maara[0][1], pEnnen);
  // Removing it gives application 1 its share back.
  NurmenTaydennysPoistettu(t);
  EXPECT_EQ(t.ruudukko.maara[0][1], pEnnen);
  EXPECT_EQ(t.ruudukko.miTaydennysKerralle, 0);
  EXPECT_EQ(gValittuLannoite[3], 0);
}

// A shown application with neither a product nor a tick counts as missing. Ticking it records a
// decision to give nothing, stored as box 1 with index 0, whereas the third application is not
// shown here and keeps box 0.
TEST_F(NurmiTallennusTest, OkTicksTheMissingApplicationsAsWithoutFertilizer) {
  NurmenLannoiteValittu(t, 1, 1, 100);
  ASSERT_TRUE(NurmeltaPuuttuuLannoite(t));
  NurmenPuuttuvatIlmanLannoitetta(t);
  EXPECT_FALSE(NurmeltaPuuttuuLannoite(t));
  EXPECT_EQ(t.ruudukko.lannoiteOtsikko[1], QStringLiteral("Ei väkilannoitetta."));
  tNurmiSuunnitelma s;
  ASSERT_TRUE(TallennaFrmNurmet(t, {}, s));
  EXPECT_EQ(s.lan2Ruutu, 1);
  EXPECT_EQ(s.lan2Ind, 0);
  EXPECT_EQ(s.lan2Nimi, kEiVakilannoitetta);
  EXPECT_EQ(s.lan1Ind, 1);
  EXPECT_EQ(s.lan3ruutu, 0);
}

TEST_F(NurmiTallennusTest, ChecksOnOk) {
  // Application 3 with P and no establishment: check 3 only.
  gValittuLannoite[2] = 2;
  // The globals are set directly, without going through NurmenLannoiteValittu, because the checks
  // read the chosen index and kilograms from them. An empty text in the result means that the
  // check passed; 50 kg of a 10 % product is 5 kg of P.
  gValittuLannoiteKg[2] = 50;
  std::array<QString, 4> v = NurmenTarkistukset(t);
  EXPECT_TRUE(v[0].isEmpty());
  EXPECT_TRUE(v[1].isEmpty());
  EXPECT_TRUE(v[2].startsWith(QStringLiteral("Fosforin saanti 3. lannoituksessa")));
  // 25 kg of P in application 2 is above 20.
  gValittuLannoite[1] = 2;
  gValittuLannoiteKg[1] = 250;
  // Supply 200 against need 150 and a next-year phosphorus of 12 bring up the remaining checks.
  // The phosphorus in application 3 is still set from the first half, so all four texts are
  // filled.
  t.lblEuSaantiYht[0] = 200;
  t.lblEuTarveYht[0] = 150;
  t.lblSeurVuodenEuP = QStringLiteral("12");
  v = NurmenTarkistukset(t);
  for (const QString& s : v) EXPECT_FALSE(s.isEmpty());
}

// The window and the record use opposite signs: "+12" for next year is stored as -12, and manure
// shown as -5 is stored as 5. The harvests are stored one lower than their number, so 2 becomes 1
// and the fill gives back 2.
TEST_F(NurmiTallennusTest, StoreAndFillKeepTheValuesWithSignsReversed) {
  NurmenLannoiteValittu(t, 1, 1, 100);
  t.lblSeurVuodenEuP = QStringLiteral("+12");
  t.txtSeurVuodenP = QStringLiteral("+12");
  t.lblLanta = {-5, -3, -2};
  t.lblYmpLanta = {-4, -3};
  t.chkKorjausYmpMukaan = false;
  t.txtPerustamisvuosi = QStringLiteral(" 2019 ");
  tNurmiSuunnitelma s;
  ASSERT_TRUE(TallennaFrmNurmet(t, QStringLiteral("muistio"), s));
  EXPECT_EQ(s.sPerustVuosi, QStringLiteral("2019"));
  EXPECT_EQ(s.lblSeurVuodenEuP, -12);
  EXPECT_EQ(s.txtSeurVuodenP, -12);
  EXPECT_EQ(s.lantaN, 5);
  EXPECT_EQ(s.lantaEuP, 3);
  EXPECT_EQ(s.korjuukerrat, 1);
  EXPECT_EQ(s.txtKasvilaji, QStringLiteral("Monivuotinen nurmi"));
  EXPECT_EQ(s.txtMuistilappu, QStringLiteral("muistio"));
  EXPECT_TRUE(s.txtEuSeliteP.startsWith(QStringLiteral("Fosfori. ")));
  EXPECT_TRUE(s.txtEuSeliteN.startsWith(QStringLiteral("Typpi. ")));

  tNurmiTila takaisin;
  EXPECT_EQ(TaytaFrmNurmet(s, takaisin), QStringLiteral("muistio"));
  EXPECT_FALSE(takaisin.eiLasketa);
  EXPECT_EQ(takaisin.kasvi, t.kasvi);
  EXPECT_EQ(takaisin.korjuukerrat, 2);
  EXPECT_EQ(takaisin.lblSeurVuodenEuP, QStringLiteral("+12"));
  EXPECT_EQ(takaisin.lblLanta[0], -5);
  EXPECT_EQ(takaisin.ruudukko.maara, t.ruudukko.maara);
  EXPECT_TRUE(takaisin.ruudukko.lannoiteRuksi[0]);
  EXPECT_EQ(gValittuLannoite[0], 1);
  // Filling again stores the same record.
  tNurmiSuunnitelma uudelleen;
  // A stored record must survive opening and accepting the window unchanged; a sign turned only
  // one way would show up here as +12 against -12.
  ASSERT_TRUE(TallennaFrmNurmet(takaisin, QStringLiteral("muistio"), uudelleen));
  EXPECT_EQ(uudelleen.lblSeurVuodenEuP, s.lblSeurVuodenEuP);
  EXPECT_EQ(uudelleen.lan1Ind, s.lan1Ind);
  EXPECT_EQ(uudelleen.typpi1, s.typpi1);
}

// An application with nothing to give comes back as the recompute ticked it;
// the third one with its own caption.
TEST_F(NurmiTallennusTest, ApplicationsWithNothingToGiveComeBackAsTheRecomputeCaptionedThem) {
  tNurmiSuunnitelma s;
  ASSERT_TRUE(TallennaFrmNurmet(t, {}, s));
  // With P and K at 0, the N value alone decides the caption. At 0 there is nothing to give and
  // the third application has its own wording; at 10 there is a need, so the tick reads as a
  // choice to go without. The two constants differ only slightly in name.
  for (const int n : {0, 10}) {
    SCOPED_TRACE(n);
    s.lan3ruutu = 1;
    s.lan3Ind = 0;
    s.typpi3 = std::int16_t(n);
    s.fosfori3 = s.kali3 = 0;
    tNurmiTila takaisin;
    TaytaFrmNurmet(s, takaisin);
    EXPECT_EQ(takaisin.ruudukko.lannoiteOtsikko[2],
              n == 0 ? kEiVakilannoitteita : kEiVakilannoitetta);
  }
}

// Each value lies past the end of its list; the fertilizer table, for one, ends at index 2 while
// the record asks for 99. Dropping the index drops its 100 kg as well, so no amount is left
// without a product. The four replacements bring up one message in total.
TEST_F(NurmiTallennusTest, StoredValuesOutsideTheirListsBecomeNone) {
  tNurmiSuunnitelma s;
  s.KasviList = 14;
  s.korjuukerrat = 5;
  s.lan4Kerralle = 4;
  s.lan2Ind = 99;
  s.lan2Kg = 100;
  s.lan2Ruutu = 1;
  test::MessageScript viestit;
  viestit.acceptAll();
  const tNurmiSuunnitelma h = NurmenHyvaksytytArvot(s);
  EXPECT_EQ(h.KasviList, 0);
  EXPECT_EQ(h.korjuukerrat, 0);
  EXPECT_EQ(h.lan4Kerralle, 0);
  EXPECT_EQ(h.lan2Ind, 0);
  EXPECT_EQ(h.lan2Kg, 0);
  EXPECT_EQ(viestit.texts().size(), 1);
}

TEST_F(NurmiTallennusTest, ViewTexts) {
  tNurmiSuunnitelma s;
  s.txtKasvilaji = QStringLiteral("Monivuotinen nurmi");
  s.optTuotantomuoto = 1;
  s.korjuukerrat = 1;
  s.lan1Ind = 1;
  s.lan1Kg = 100;
  s.lan1ruutu = 1;
  // A tick without a product reads as no fertilizer, while application 3 has neither and shows a
  // dash. The view works from the record alone here, so the stored harvest value 1 must be shown
  // as 2 and the stored -12 as "+12".
  s.lan2Ruutu = 1;
  s.lan4Ind = 2;
  s.lan4Kg = 50;
  s.lan4ruutu = 1;
  s.lan4Kerralle = 1;
  s.txtSeurVuodenP = -12;
  // The analysis text keeps its 11 stored characters.
  const tNaytaNurmiTekstit v = NaytaNurmiTekstit(s);
  EXPECT_EQ(v.lblLohko, QStringLiteral("Pelto;  2,50 ha"));
  EXPECT_EQ(v.lblTuotantomuoto, QStringLiteral("Laidun, 2 korjuukertaa"));
  EXPECT_EQ(v.lblLannoite[0], QStringLiteral("Typpi 27-0-0      100 kg/ha"));
  EXPECT_EQ(v.lblLannoite[1], kEiVakilannoitetta);
  EXPECT_EQ(v.lblLannoite[2], QStringLiteral("-"));
  EXPECT_EQ(v.lblTaydennyslannoite, QStringLiteral("1:lle Fosfori 10-10-0     50 kg/ha"));
  EXPECT_EQ(v.lblLanta, QStringLiteral("Ei käytetä"));
  EXPECT_EQ(v.lblSeurVuodelle[1], QStringLiteral("+12"));
}

// The second seed is always preceded by two spaces, even when the first is missing, and its name
// is trimmed first: " Apila" and "Apila" are set the same way. A seed that is not given leaves no
// text.
TEST_F(NurmiTallennusTest, SeedLabelNamesEachSeedGiven) {
  struct Tapaus {
    const char *lajike0, *lajike1;
    float kg0, kg1;
    const char* teksti;
  };
  const Tapaus tapaukset[] = {
      {"Nuutti", "", 25, 0, "Nuutti, 25 kg/ha"},
      {"Nuutti", " Apila", 25, 2.5f, "Nuutti, 25 kg/ha  Apila, 2,5 kg/ha"},
      {"", "Apila", 0, 3, "  Apila, 3 kg/ha"},
      {"", "", 0, 0, ""},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.teksti);
    tSiemenSuunnitelma s;
    NollaaSiemensuunnitelma(s);
    s.lajike0 = QString::fromUtf8(c.lajike0);
    s.lajike1 = QString::fromUtf8(c.lajike1);
    s.kgHa0 = c.kg0;
    s.kgHa1 = c.kg1;
    EXPECT_EQ(NurmenSiemenTeksti(s), QString::fromUtf8(c.teksti));
  }
}

TEST_F(NurmiTallennusTest, TraceElementsAskWhenAShownApplicationHasNoBox) {
  // Monivuotinen nurmi, 2 harvests: applications 1 and 2 shown.
  ASSERT_EQ(t.ruudukko.viimeinenNakyva, 1);
  EXPECT_TRUE(NurmenHivenetKysytaan(t));
  t.ruudukko.lannoiteRuksi[0] = true;
  EXPECT_TRUE(NurmenHivenetKysytaan(t));
  t.ruudukko.lannoiteRuksi[1] = true;
  EXPECT_FALSE(NurmenHivenetKysytaan(t));
  // With the boxes hidden the ticks no longer count, so the question comes back although both
  // shown applications are ticked.
  t.ruudukko.lannoiteruudutPiilossa = true;
  EXPECT_TRUE(NurmenHivenetKysytaan(t));

  // Slots 0..2 bring their trace elements; the supplementary one does not.
  gLannoitteet[1].B = 0.5f;
  gLannoitteet[2].Mg = 2;
  // The contents are percentages of the product: 200 kg with 0.5 % B gives 1 kg, and 100 kg with 2
  // % Mg gives 2 kg. Slot 3 holds 400 kg of the same boron product and would raise B to 3 if it
  // were counted.
  gValittuLannoite = {1, 0, 2, 1};
  gValittuLannoiteKg = {200, 0, 100, 400};
  const HivenetLannoitteista h = NurmenLannoitteidenHivenet();
  EXPECT_DOUBLE_EQ(h.B, 1);
  EXPECT_DOUBLE_EQ(h.Mg, 2);
  EXPECT_DOUBLE_EQ(h.Cu, 0);
}

TEST_F(NurmiTallennusTest, TraceElementNitrogenCountsInTheSupplyUntilAReset) {
  LaskeNurmenSaantiJaSiirtyvat(t);
  // The supply before the trace elements is the yardstick, so the test depends on the difference
  // of 12 and not on what the crop itself brings.
  const int ilman = t.lblSaantiYht[0];
  TraceFertilization h;
  h.pubMgLanNimi = QStringLiteral("Kieseriitti");
  h.pubMgLanKg = 100;
  h.mdHiventenN = 12;
  NurmenHivenetMuuttui(t, true, h);
  EXPECT_EQ(t.lblSaantiYht[0], ilman + 12);
  EXPECT_EQ(t.lblHivenet, NaytaHivenlannoitus(h));
  NurmenHivenetMuuttui(t, false, {});
  EXPECT_EQ(t.lblSaantiYht[0], ilman);
  EXPECT_EQ(t.lblHivenet, QStringLiteral("-"));

  // The next parcel's new plan starts without the last one's trace elements.
  NurmenHivenetMuuttui(t, true, h);
  // The trace elements were switched on again just before, so the reset has something to clear. If
  // the 12 kg stayed in mdHiventenN, the next recompute would add it to another parcel's supply.
  NollaaFrmNurmet(t);
  EXPECT_EQ(t.mdHiventenN, 0);
  EXPECT_EQ(t.lblSaantiYht[0], 0);
}

TEST_F(NurmiTallennusTest, FillShowsTheStoredSeedAndTraceElements) {
  tNurmiSuunnitelma s;
  ASSERT_TRUE(TallennaFrmNurmet(t, {}, s));
  s.siemenenKaytto = 1;
  s.chkHivenet = 1;
  s.MgLanNimi = QStringLiteral("Kieseriitti");
  s.MgLanKg = 100;
  s.dHiventenN = 7;
  // The seed names come from this global plan and not from the record, which only says that seed
  // is used. The plan must be in place before the fill builds the label.
  NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  gSiemenSuunnitelma.lajike0 = QStringLiteral("Nuutti");
  gSiemenSuunnitelma.kgHa0 = 25;
  TaytaFrmNurmet(s, t);
  EXPECT_TRUE(t.chkSiemen);
  EXPECT_EQ(t.lblSiemen, QStringLiteral("Nuutti, 25 kg/ha"));
  EXPECT_TRUE(t.chkHivenet);
  EXPECT_EQ(t.lblHivenet, NaytaHivenlannoitus(HivenetTietueesta(s)));
  // The comparison above would also hold if both sides were the dash for no trace elements, so
  // this line makes sure there is a real text.
  EXPECT_NE(t.lblHivenet, QStringLiteral("-"));
  // Kept for the next recompute, though nothing is recomputed now.
  EXPECT_EQ(t.mdHiventenN, 7);
  // The view sets the same seed differently from the window, without a space before kg and with
  // one at the end, so the two texts cannot be exchanged.
  EXPECT_EQ(NaytaNurmiTekstit(s).lblSiemen, QStringLiteral("Nuutti, 25kg/ha "));
  EXPECT_EQ(NaytaNurmiTekstit(s).lblHivenet, QStringLiteral("Kieseriitti 100kg."));
  // The seed plan and the Mg product keep their values, so the flags alone must turn the texts
  // off. The window then shows an empty seed label and a dash, the view a phrase for each.
  s.chkHivenet = 0;
  s.siemenenKaytto = 0;
  TaytaFrmNurmet(s, t);
  EXPECT_EQ(t.lblSiemen, QString());
  EXPECT_EQ(t.lblHivenet, QStringLiteral("-"));
  EXPECT_EQ(NaytaNurmiTekstit(s).lblHivenet, QStringLiteral("Ei valittu"));
  EXPECT_EQ(NaytaNurmiTekstit(s).lblSiemen, QStringLiteral("Ei käytetä"));
}

// The class amount is the need without last year's correction: 5 with -3 and 11 with +3 both give
// 8. The correction and the total appear only when the correction is not zero, and next year's
// value is printed with its sign turned. The manure exception needs both its flag and some manure
// phosphorus; without the latter the ordinary text is used.
TEST_F(NurmiTallennusTest, PhosphorusJustification) {
  struct Tapaus {
    const char* nimi;
    int naytteita;
    bool vahennetty;
    int ympLantaP;
    bool poikkeus15;
    int tarve, korjaus;
    const char *seurVuodenP, *teksti;
  };
  const Tapaus tapaukset[] = {
      {"one sample", 1, false, 0, false, 8, 0, "0",
       "Fosfori. Monivuotinen nurmi. Viljavuusluokan 'Hyvä' mukaan 8kg. Seur. vuoden korjaus "
       "+0kg."},
      {"correction", 1, false, 0, false, 5, -3, "-4",
       "Fosfori. Monivuotinen nurmi. Viljavuusluokan 'Hyvä' mukaan 8kg. Ed.vuoden korjauserä "
       "-3kg. Yhteensä 5kg. Seur. vuoden korjaus +4kg."},
      {"positive correction", 1, false, 0, false, 11, 3, "+2",
       "Fosfori. Monivuotinen nurmi. Viljavuusluokan 'Hyvä' mukaan 8kg. Ed.vuoden korjauserä "
       "+3kg. Yhteensä 11kg. Seur. vuoden korjaus -2kg."},
      {"two samples", 2, false, 0, false, 8, 0, "0",
       "Fosfori. Monivuotinen nurmi. 2 näytteen keskiarvona 8kg. Seur. vuoden korjaus +0kg."},
      {"reduced", 1, true, 0, false, 8, 0, "0",
       "Fosfori.  Vähennetty lannoitus: Viljavuusluokan 'Hyvä' mukaan 8kg. Seur. vuoden "
       "korjaus +0kg."},
      {"manure exception", 1, false, -15, true, 8, 0, "0",
       "Fosfori. Lannankäytön poikkeus, 15kg lannan P:a. Seur. vuoden korjaus +0kg."},
      {"exception without manure P", 1, false, 0, true, 8, 0, "0",
       "Fosfori. Monivuotinen nurmi. Viljavuusluokan 'Hyvä' mukaan 8kg. Seur. vuoden korjaus "
       "+0kg."},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.nimi);
    // Working on a copy keeps one row's flags and corrections from reaching the next.
    tNurmiTila u = t;
    u.mbKaytaVahennettyaLannoitusta = c.vahennetty;
    u.lblYmpLanta[1] = c.ympLantaP;
    u.poikkeus15 = c.poikkeus15;
    u.lblEuTarveYht[1] = c.tarve;
    u.txtEdVuodenEuKorjaus[1] = c.korjaus;
    u.lblSeurVuodenEuP = QString::fromUtf8(c.seurVuodenP);
    // The class is passed with a trailing blank but must stand trimmed between its quotes.
    EXPECT_EQ(MuodostaNurmenPerustelut(u, c.naytteita, QStringLiteral("Hyvä ")).p,
              QString::fromUtf8(c.teksti));
  }
}

// As with phosphorus, the printed total leaves out last year's correction: a need of 150 with -10
// gives 160. The refinement of -20 is named in the text but not taken off again. The reduced level
// puts its own wording in place of the crop name, while the extensive one adds a sentence in front
// of it.
TEST_F(NurmiTallennusTest, NitrogenJustification) {
  struct Tapaus {
    const char* nimi;
    bool vahennetty, laajaperainen, syksylla;
    int tarkennus, tarve, korjaus;
    const char *seurVuodenN, *teksti;
  };
  const Tapaus tapaukset[] = {
      {"rule", false, false, false, 0, 180, 0, "0",
       "Typpi. Monivuotinen nurmi, 2 korjuukertaa. E-Suomi, savimaat. Yht. 180kg."},
      {"autumn establishment", false, false, true, 0, 210, 0, "0",
       "Typpi. Monivuotinen nurmi +perustaminen syksyllä, 2 korjuukertaa+perustaminen. "
       "E-Suomi, savimaat. Yht. 210kg."},
      {"refinement and corrections", false, false, false, -20, 150, -10, "-5",
       "Typpi. Monivuotinen nurmi, 2 korjuukertaa. E-Suomi, savimaat. N-lannoituksen "
       "tarkennus -20kg. Yht. 160kg. Ed. vuoden korjauserä: -10kg. Seur.vuoden korjaus: "
       "+5kg (lannan N)."},
      {"reduced", true, false, false, 0, 180, 0, "0",
       "Typpi. Vähennetty lannoitus: säilörehu, 2 korjuukertaa. E-Suomi, savimaat. Yht. "
       "180kg."},
      {"extensive", false, true, false, 0, 135, 0, "0",
       "Typpi.  Laajap. nurmituotannon sopimuksessa mainittu kasvilaji. Monivuotinen nurmi, 2 "
       "korjuukertaa. E-Suomi, savimaat. Yht. 135kg."},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.nimi);
    tNurmiTila u = t;
    u.alue = 0;
    u.maalajiryhma = 0;
    u.mbKaytaVahennettyaLannoitusta = c.vahennetty;
    u.mbLaajaperainenNurmituotanto = c.laajaperainen;
    u.perustaminen[1] = c.syksylla;
    // The refinement is read from the window's label texts, so both the type and the kilograms are
    // set as strings, and only in the row that has one.
    if (c.tarkennus != 0) {
      u.lblTarkennuksenTyyppi = QStringLiteral("1");
      u.lblEuNtarkennus = QString::number(c.tarkennus);
    }
    u.lblEuTarveYht[0] = c.tarve;
    u.txtEdVuodenEuKorjaus[0] = c.korjaus;
    u.lblSeurVuodenEuN = QString::fromUtf8(c.seurVuodenN);
    EXPECT_EQ(MuodostaNurmenPerustelut(u, 1, QStringLiteral("Hyvä")).n,
              QString::fromUtf8(c.teksti));
  }
}

// The manure label names two entries and ends in a marker, and the third entry goes to the memo,
// ahead of a » and the user's own words. The view adds a marker of its own, hence the two in a
// row.
TEST_F(NurmiTallennusTest, ThreeManureEntriesOnePerApplicationGoPartlyToTheMemo) {
  lisaaNurmenLanta("Naudan liete", 1);
  lisaaNurmenLanta("Sian liete", 2);
  lisaaNurmenLanta("Kanan kuivalanta", 3);
  NurmenLantaLisatty(t);
  tNurmiSuunnitelma s;
  // The user's memo contains a » itself, so the fill must cut at the first one; cutting at the
  // last would return only the final word.
  ASSERT_TRUE(TallennaFrmNurmet(t, QStringLiteral("oma » merkintä"), s));
  EXPECT_EQ(s.lannanKaytto, 3);
  EXPECT_EQ(s.lblLanta, QStringLiteral("Naudan liete 20 m3/ha. Sian liete 20 m3/ha+muistilappu"));
  EXPECT_TRUE(s.txtMuistilappu.startsWith(QStringLiteral("Kanan kuivalanta 20 m3/ha")));
  EXPECT_TRUE(s.txtMuistilappu.endsWith(QStringLiteral("»oma » merkintä")));
  EXPECT_TRUE(NaytaNurmiTekstit(s).lblLanta.endsWith(QStringLiteral("+muistilappu +muistilappu.")));
  // The fill gives back only the user's memo.
  EXPECT_EQ(TaytaFrmNurmet(s, t), QStringLiteral("oma » merkintä"));
}

}  // namespace
}  // namespace ralvo
