// SPDX-License-Identifier: MIT
// The grassland window's state: inputs, need per application, the master
// recompute, manure, supply, lamps and the manure-P exception, without the
// window.
#include <gtest/gtest.h>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/grassland/NurmiTila.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "platform/text/Number.h"
#include "rules/lannoita2007_vahennetty.h"
#include "support/DecimalFertilizerSlots.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

namespace ralvo {
namespace {

// Adds one soil sample in which just the P class and the K class vary; the other values are empty
// or zero. The second argument is the current sample count plus one, so repeated calls number the
// samples 1, 2, 3, the order in which NurmenPerustelu lists them.
void nurmiNayte(const QString& p, const QString& k = QStringLiteral("Hyvä")) {
  const QString e;
  gLohkonNaytteet.LisaaNayteArvoina(0, gLohkonNaytteet.naytteidenLkm() + 1, false, e, e, 0, e, e, e,
                                    e, 0, e, e, e, e, e, p, e, k, e, e, e, e, e, e, e, e, e, e);
}

// Adds one manure to gLannat for application kerta. The defaults are zero, so nurmiLanta(1) makes
// manure present without giving any nutrients, and a test can separate the effect of its presence
// from that of its amounts.
void nurmiLanta(std::int16_t kerta, float p = 0, std::int16_t euN = 0, std::int16_t euP = 0,
                std::int16_t seurN = 0) {
  clsLanta l;
  l.milleLevityskerralle = kerta;
  l.saantiP = p;
  l.saantiEuN = euN;
  l.saantiEuP = euP;
  l.seurVuodenN = seurN;
  gLannat.LisaaLanta(l);
}

// Expected whenever a crop is turned down for lack of a complete need, whether samples are absent
// or a sample's class has no rule.
const QString kEiSuositusta = QStringLiteral(
    "Valitulle kasville ei löydy ravinnesuositusta. Vaihda maalajia, aluetta tai vähennä "
    "lannoituskertoja.");

// Holds the window state in t, while samples, manures and chosen fertilizers live in globals
// shared by the whole test program. A test that changes them relies on SetUp running again before
// the next one.
class NurmiTilaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    // Slot 0 stays blank because a chosen fertilizer of 0 means that none is chosen. Slot 1 is all
    // N and slot 2 all P, so kilograms of product equal kilograms of nutrient: 40 kg of slot 1
    // shows as a deduction of -40.
    gLannoitteet.assign(3, tLannoite{});
    gLannoitteet[1] = test::lannoite("Typpi", 100, 0, 0, 1);
    gLannoitteet[2] = test::lannoite("Fosfori", 0, 100, 0, 1);
  }
  // Chooses a crop through the same handler as the list box, which takes a row index. The name
  // must match the list exactly, since indexOf gives -1 for an unknown one.
  void valitse(const QString& kasvi) { lstKasvi_Click(t, int(gNurmikasvit.indexOf(kasvi))); }
  // Returns the N rule's three-part text for the current state and drops the total. Tests compare
  // the grid with this text rather than with fixed numbers, so they follow the rule tables.
  QString nTeksti() {
    short yhteensa = 0;
    return NurmenNTeksti(t, yhteensa);
  }
  tNurmiTila t;
};

// ---------------------------------------------------------------- inputs

struct ValintaTapaus {
  const char* kasvi;
  int tuotantomuoto;
  bool perustetaan;
  // Initialised in the order production form, three harvest options, establishment boxes.
  tKasvinValinnat odotettu;
};

TEST(NurmenValinnat, EnablingTable) {
  // Each row lists the crop, the production form, whether grass is being established, and the
  // controls expected to be enabled. With "-" everything is off. In the other rows the first
  // harvest option is on, and the third is on just for the plain perennial row.
  const ValintaTapaus tapaukset[] = {
      {"-", 0, false, {false, {false, false, false}, false}},
      {"Monivuotinen nurmi", 0, false, {true, {true, true, true}, true}},
      {"Muut nurmikasvustot", 0, true, {true, {true, true, false}, true}},
      {"Apilavaltainen nurmi", 2, false, {true, {true, true, false}, true}},
      {"Kokovilja", 0, false, {true, {true, false, false}, true}},
      {"Vihantavilja suojakasvina (perustaminen)", 0, false, {true, {true, false, false}, false}},
      {"Perust. ilman suojaviljaa (kevät)", 0, false, {true, {true, true, false}, false}},
      {"Perustaminen kesällä", 0, false, {true, {true, false, false}, false}},
      {"Perustaminen syksyllä", 0, false, {false, {true, false, false}, false}},
  };
  for (const ValintaTapaus& c : tapaukset) {
    const tKasvinValinnat v =
        KasvinValinnat(QString::fromUtf8(c.kasvi), c.tuotantomuoto, c.perustetaan);
    // The crop name is streamed into each check because all rows share these lines, and a failure
    // would not otherwise tell which row broke.
    EXPECT_EQ(v.tuotantomuoto, c.odotettu.tuotantomuoto) << c.kasvi;
    EXPECT_EQ(v.korjuu, c.odotettu.korjuu) << c.kasvi;
    EXPECT_EQ(v.perustaminen, c.odotettu.perustaminen) << c.kasvi;
  }
}

TEST_F(NurmiTilaTest, CropChoiceSetsDefaultHarvestsAndTheGrid) {
  nurmiNayte(QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Monivuotinen nurmi"));
  EXPECT_FALSE(t.valinta);
  EXPECT_EQ(t.tuotantomuoto, 0);
  EXPECT_EQ(Korjuukerrat(t), 2);
  EXPECT_EQ(t.ika, 0);
  // The last visible row is a zero-based index, so two harvests give 1 and the single application
  // of whole-crop cereals gives 0.
  EXPECT_EQ(t.ruudukko.viimeinenNakyva, 1);
  EXPECT_EQ(t.ruudukko.tarve[0][0], nTeksti().section(u'/', 0, 0));
  EXPECT_EQ(t.ruudukko.tarve[0][1], QStringLiteral("8"));
  // The rule's third part is written as it is; the row stays hidden.
  EXPECT_EQ(t.ruudukko.tarve[2][0], nTeksti().section(u'/', 2, 2));
  EXPECT_FALSE(t.ruudukko.kertaNakyy(2));
  // One application only: whole-crop cereals.
  valitse(QStringLiteral("Kokovilja"));
  EXPECT_EQ(Korjuukerrat(t), 1);
  EXPECT_EQ(t.ruudukko.viimeinenNakyva, 0);
  // The perennial box follows the farm's permission only with a crop.
  EXPECT_FALSE(t.monivuotinenKaytossa);
  // This is a plain field, so setting it changes nothing by itself. The crop has to be chosen
  // again before monivuotinenKaytossa is worked out anew.
  t.mbTilallaLannan15KgP = true;
  valitse(QStringLiteral("Kokovilja"));
  EXPECT_TRUE(t.monivuotinenKaytossa);
  // Returning to "-" must undo what the earlier choices left behind: the form becomes -1, the
  // fertilizer cells are hidden and the need cells hold a single space, not an empty string.
  valitse(QStringLiteral("-"));
  EXPECT_FALSE(t.monivuotinenKaytossa);
  EXPECT_TRUE(t.valinta);
  EXPECT_EQ(t.tuotantomuoto, -1);
  EXPECT_TRUE(t.ruudukko.lannoiteruudutPiilossa);
  EXPECT_EQ(t.ruudukko.tarve[0][0], QStringLiteral(" "));
}

TEST_F(NurmiTilaTest, HayDisablesTheThirdHarvest) {
  nurmiNayte(QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Monivuotinen nurmi"));
  // The option index is zero-based, so 2 asks for three harvests and 0 for one.
  optKorjuukerrat_Click(t, 2);
  ASSERT_EQ(Korjuukerrat(t), 3);
  EXPECT_EQ(t.ruudukko.viimeinenNakyva, 2);
  // Form 2 does not allow a third harvest. The handler lowers the choice from three to two as well
  // as disabling the option, and it keeps the crop, so the state never holds a harvest count whose
  // option is disabled.
  optTuotantomuoto_Click(t, 2);
  EXPECT_EQ(Korjuukerrat(t), 2);
  EXPECT_FALSE(t.korjuuKaytossa[2]);
  EXPECT_EQ(t.kasvi, 1);
}

TEST_F(NurmiTilaTest, EstablishmentCombinationsAndRefusals) {
  nurmiNayte(QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Monivuotinen nurmi"));
  // Answers and records message boxes while it is in scope. One script covers the whole test, so
  // its count runs across all the steps below.
  test::MessageScript boxes;
  boxes.acceptAll();
  // One harvest and summer: two rows, the second the summer establishment's N.
  optKorjuukerrat_Click(t, 0);
  // Box 0 is summer and box 1 autumn. An establishment adds one application after the harvests, so
  // one harvest plus summer makes two rows.
  chkPerustaminen_Click(t, 0, true);
  EXPECT_EQ(LannoituskertojenLkm(t), 2);
  EXPECT_EQ(t.ruudukko.viimeinenNakyva, 1);
  EXPECT_EQ(t.ruudukko.tarve[1][0], QStringLiteral("60"));
  // Autumn unticks summer.
  chkPerustaminen_Click(t, 1, true);
  // The two boxes exclude each other: ticking autumn replaces the summer N of 60 in the same row
  // with 30, and no message is shown.
  EXPECT_EQ(t.perustaminen, (std::array<bool, 2>{false, true}));
  EXPECT_EQ(t.ruudukko.tarve[1][0], QStringLiteral("30"));
  EXPECT_EQ(boxes.count(), 0);
  // Two harvests: summer refused, autumn gives three rows.
  optKorjuukerrat_Click(t, 1);
  // Changing the number of harvests clears both establishment boxes, so a combination allowed for
  // one harvest cannot survive into a count where it is refused.
  EXPECT_EQ(t.perustaminen, (std::array<bool, 2>{}));
  chkPerustaminen_Click(t, 0, true);
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Ruutua ei voida valita, koska lannoituskertoja on "
                                             "kaksi. Vähennä korjuukertoja."));
  EXPECT_FALSE(t.perustaminen[0]);
  // Autumn is still allowed after two harvests because its application takes the third and last
  // row, index 2. After three harvests no row is left for it.
  chkPerustaminen_Click(t, 1, true);
  EXPECT_EQ(t.ruudukko.viimeinenNakyva, 2);
  EXPECT_EQ(t.ruudukko.tarve[2][0], QStringLiteral("30"));
  // Three harvests: both refused.
  optKorjuukerrat_Click(t, 2);
  chkPerustaminen_Click(t, 1, true);
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Ruutua ei voida valita, koska lannoituskertoja on jo "
                                             "kolme. Vähennä korjuukertoja."));
  EXPECT_FALSE(Perustetaan(t));
  // Reduced fertilization: neither box stays.
  t.mbKaytaVahennettyaLannoitusta = true;
  // Back at one harvest the autumn box would normally be accepted, as above, so reduced
  // fertilization is what causes this refusal.
  optKorjuukerrat_Click(t, 0);
  chkPerustaminen_Click(t, 1, true);
  EXPECT_FALSE(Perustetaan(t));
  EXPECT_EQ(boxes.lastText(), QStringLiteral("Ymp. tuen ohjeiden epäselvyyden vuoksi tätä ruutua "
                                             "ei voida valita käytettäessä vähennettyä "
                                             "lannoitusta."));
  // Three refusals in all: summer with two harvests, autumn with three, and autumn under reduced
  // fertilization. The accepted ticks raised no box.
  EXPECT_EQ(boxes.count(), 3);
}

// Going to fewer harvests first drops the manure of applications that no longer exist, without
// asking. The question comes only if some manure is left after that, and it concerns the remaining
// manure.
TEST_F(NurmiTilaTest, FewerHarvestsRemoveLaterManureSilentlyThenAsk) {
  nurmiNayte(QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Monivuotinen nurmi"));
  optKorjuukerrat_Click(t, 2);
  nurmiLanta(3);
  {
    // The inner scope ends this script before the next one starts. The only manure was on
    // application 3, so after the drop to two harvests nothing remains to ask about.
    test::MessageScript boxes;
    optKorjuukerrat_Click(t, 1);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(gLannat.LevityskertojenLkm(), 0);
  }
  nurmiLanta(1);
  nurmiLanta(2);
  test::MessageScript boxes;
  // Answering No keeps the manure of application 1, but that of application 2 goes regardless,
  // because one harvest has no second application. The count therefore falls from 2 to 1.
  boxes.then(ui::No);
  optKorjuukerrat_Click(t, 0);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(
                               "Korjuukertojen muuttaminen muuttaa ravinnetarvetta. Poistetaanko "
                               "suunnitelmasta lanta?")});
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 1);
  EXPECT_EQ(gLannat.LevityskertojenLkm(1), 1);
  EXPECT_TRUE(t.lantaPainikkeet);
}

// ---------------------------------------------------------------- need

TEST_F(NurmiTilaTest, PAndKNeedAveragedOverTheSamples) {
  nurmiNayte(QStringLiteral("Hyvä"));
  nurmiNayte(QStringLiteral("Hyvä"));
  nurmiNayte(QStringLiteral("Tyydyttävä"));
  valitse(QStringLiteral("Monivuotinen nurmi"));
  optKorjuukerrat_Click(t, 0);
  // 8 + 8 + 16 over three samples: Int(32 / 3).
  EXPECT_EQ(LaskeFosforintarveNaytteista(t, 1, 0), QStringLiteral("10/-1/-1"));
  EXPECT_EQ(NurmenPerustelu(t, 0),
            QStringLiteral("Näytteitä yhteensä  3 kpl.\n1. Hyvä: P1 = 8 kg/ha\n2. Hyvä: P1 = 8 "
                           "kg/ha\n3. Tyydyttävä: P1 = 16 kg/ha\n\nKeskiarvo: P1= 10 kg/ha"));
  // Under reduced fertilization all P goes to application 1.
  t.mbKaytaVahennettyaLannoitusta = true;
  // The expected limit is read from the rule itself, so the test checks where the amount is placed
  // and not the value in the table. With a single sample the average equals that limit.
  const int v = HaeVahennettyPRaja(QStringLiteral("Hyvä"), QStringLiteral("Monivuotinen nurmi"));
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  nurmiNayte(QStringLiteral("Hyvä"));
  // With three applications the later parts are 0, meaning no P is needed there. That differs from
  // -1, which marks a part without a value.
  EXPECT_EQ(LaskeFosforintarveNaytteista(t, 3, 0), QString::number(v) + QStringLiteral("/0/0"));
  EXPECT_TRUE(
      NurmenPerustelu(t, 0).endsWith(QStringLiteral("\n\nLisätoimi: vähennetty lannoitus")));
}

// A sample whose class has no rule spoils the whole parcel's result. Averaging only the usable
// samples would give a need that ignores part of the parcel, so the result is the no-value triple
// and the explanation is a question mark.
TEST_F(NurmiTilaTest, MinusOneOfOneSampleIsMinusOneOfTheParcel) {
  nurmiNayte(QStringLiteral("Hyvä"));
  nurmiNayte(QStringLiteral("x"));
  valitse(QStringLiteral("-"));
  // The crop is set directly because choosing it through the handler would refuse it and reset it
  // to "-" before the calculation could be examined.
  t.kasvi = 1;
  t.kasviNimi = QStringLiteral("Monivuotinen nurmi");
  t.perustaminen[1] = true;
  EXPECT_EQ(LaskeFosforintarveNaytteista(t, 1, 0), kKolmiosaEiArvoa);
  EXPECT_EQ(NurmenPerustelu(t, 0), QStringLiteral("?"));
}

// An empty sample list must not lead to a division by zero. P averages to 0 for application 1,
// while K has no value at all, and the explanation still gives the heading with 0 samples.
TEST_F(NurmiTilaTest, NoSamples) {
  valitse(QStringLiteral("-"));
  t.kasvi = 1;
  t.kasviNimi = QStringLiteral("Monivuotinen nurmi");
  t.poikkeus15 = true;
  EXPECT_EQ(NurmenPerustelu(t, 0),
            QStringLiteral("Näytteitä yhteensä  0 kpl.\n\nKeskiarvo: P1= 0 kg/ha"));
  EXPECT_EQ(NurmenPerustelu(t, 1), QStringLiteral("Näytteitä yhteensä  0 kpl.\n kg/ha"));
  EXPECT_EQ(LaskeFosforintarveNaytteista(t, 2, 0), QStringLiteral("0/-1/-1"));
  // Calculating without samples also clears the manure-P exception that was set above, so these
  // functions change state as well as return text.
  EXPECT_FALSE(t.poikkeus15);
  EXPECT_EQ(LaskeKalintarveNaytteista(t, 2, 0), kKolmiosaEiArvoa);
  // The crop is refused and the window left without one.
  test::MessageScript boxes;
  boxes.acceptAll();
  valitse(QStringLiteral("Monivuotinen nurmi"));
  EXPECT_EQ(boxes.texts(), QStringList{kEiSuositusta});
  EXPECT_EQ(t.kasvi, 0);
  EXPECT_TRUE(t.valinta);
}

TEST_F(NurmiTilaTest, ExplanationWithoutACrop) {
  EXPECT_EQ(NurmenPerustelu(t, 0),
            QStringLiteral("Ravinetarve voidaan laskea vasta kun kasvi on valittu."));
}

// The sample exists but its class is unknown to the rules. A single message is shown and the crop
// falls back to index 0 and the name "-", as it does without samples.
TEST_F(NurmiTilaTest, NoRuleForTheSampleRefusesTheCrop) {
  nurmiNayte(QStringLiteral("?"));
  test::MessageScript boxes;
  boxes.acceptAll();
  valitse(QStringLiteral("Apilapitoinen nurmi"));
  EXPECT_EQ(boxes.texts(), QStringList{kEiSuositusta});
  EXPECT_EQ(t.kasvi, 0);
  EXPECT_EQ(t.kasviNimi, QStringLiteral("-"));
}

TEST_F(NurmiTilaTest, NeedCheckTestsTheHarvestApplicationsOnly) {
  struct Tapaus {
    int h;
    const char* n;
    bool ok;
  };
  // Only as many parts as there are harvests are tested. In "80/-1/30" the missing second part
  // fails with two harvests and passes with one. The first part is tested even with zero harvests,
  // and text that is not a number counts as missing.
  const Tapaus tapaukset[] = {
      {2, "80/60/-1", true}, {3, "80/60/-1", false}, {2, "80/-1/30", false}, {1, "80/-1/30", true},
      {0, "80/x/x", true},   {0, "-1/0/0", false},   {1, "abc/0/0", false},
  };
  for (const Tapaus& c : tapaukset) {
    t.korjuukerrat = c.h;
    EXPECT_EQ(TarkistaTarpeet(t, QString::fromUtf8(c.n), QStringLiteral("0/0/0"),
                              QStringLiteral("0/0/0")),
              c.ok)
        << c.h << " " << c.n;
  }
  test::MessageScript boxes;
  boxes.acceptAll();
  // A need text without its three parts is refused with a message, even though its only part is a
  // usable number.
  EXPECT_FALSE(
      TarkistaTarpeet(t, QStringLiteral("80"), QStringLiteral("0/0/0"), QStringLiteral("0/0/0")));
  EXPECT_EQ(boxes.count(), 1);
}

TEST_F(NurmiTilaTest, ApplicationsWithoutNeedAreMarkedAndTypeThreeKeepsTheFirst) {
  nurmiNayte(QStringLiteral("Arv. korkea"), QStringLiteral("Arv. korkea"));
  valitse(QStringLiteral("Apilavaltainen nurmi"));
  optKorjuukerrat_Click(t, 2);
  // A reference and not a copy, so the checks after each NTarkennusMuuttui see the updated grid.
  const tKolmenKerranRuudukko& r = t.ruudukko;
  // A ticked fertilizer box can mean two things: a fertilizer is chosen, or the application needs
  // none. The caption tells them apart, and here it is the latter.
  EXPECT_TRUE(r.lannoiteRuksi[2]);
  EXPECT_EQ(r.lannoiteOtsikko[2], kEiVakilannoitteita);
  EXPECT_FALSE(r.lannoiteRuksi[0]);
  EXPECT_EQ(r.lannoiteOtsikko[0], kEiValittu);
  // A fertilizer chosen for applications 1 and 2.
  t.ruudukko.lannoiteRuksi[0] = t.ruudukko.lannoiteRuksi[1] = true;
  gValittuLannoite[0] = gValittuLannoite[1] = 1;
  gValittuLannoiteKg[0] = 40;
  gValittuLannoiteKg[1] = 20;
  // Type 3 leaves application 1 and its fertilizer alone, so the deduction stays at 40 kg of pure
  // N, shown as -40. Application 2 is recomputed and loses both its tick and its fertilizer.
  NTarkennusMuuttui(t, 3);
  EXPECT_FALSE(t.myohainenAnalyysi);
  EXPECT_TRUE(r.lannoiteRuksi[0]);
  EXPECT_EQ(gValittuLannoite[0], 1);
  EXPECT_EQ(r.vahennys[0][0], QStringLiteral("-40"));
  EXPECT_FALSE(r.lannoiteRuksi[1]);
  EXPECT_EQ(gValittuLannoite[1], 0);
  // Any other type recomputes application 1 too.
  NTarkennusMuuttui(t, 1);
  EXPECT_FALSE(r.lannoiteRuksi[0]);
  EXPECT_EQ(gValittuLannoite[0], 0);
  EXPECT_EQ(r.vahennys[0][0], QStringLiteral("-0"));
}

TEST_F(NurmiTilaTest, RefinementRefusedUnderExtensiveGrassland) {
  EXPECT_TRUE(NTarkennusSallittu(t));
  t.mbLaajaperainenNurmituotanto = true;
  test::MessageScript boxes;
  boxes.acceptAll();
  // The check refuses and also shows the reason itself, so a caller needs only the returned value.
  EXPECT_FALSE(NTarkennusSallittu(t));
  EXPECT_EQ(boxes.lastText(),
            QStringLiteral("Typpilannoituksen tarkentamista ei voida valita, kun käytössä on "
                           "lisätoimenpide \"laajaperäinen nurmituotanto\"."));
}

// ---------------------------------------------------------------- totals and limits

TEST_F(NurmiTilaTest, TotalsCountTheApplicationsInUseAndTheExceptionLimit) {
  nurmiNayte(QStringLiteral("Hyvä"));
  valitse(QStringLiteral("Monivuotinen nurmi"));
  // The needs are written straight into the grid so that the sums are known and do not depend on
  // the rule tables.
  KirjoitaTarpeet(t.ruudukko, QStringLiteral("90/80/30"), QStringLiteral("10/0/15"),
                  QStringLiteral("40/30/20"));
  t.txtEdVuodenEuKorjaus = {-10, -5};
  t.txtEdVuodenKorjaus[2] = 7;
  FRMLaskeTarveYhteensa(t, true);
  // Two harvests count the first two parts plus last year's correction: N 90 + 80 - 10 = 160, P 10
  // + 0 - 5 = 5, K 40 + 30 + 7 = 77. N and P take the support rule's correction, K has only its
  // own.
  EXPECT_EQ(t.lblTarveYht, (std::array<int, 3>{160, 5, 77}));
  short yhteensa = 0;
  NurmenNTeksti(t, yhteensa);
  // The support limit for N is the total that comes with NurmenNTeksti, not a sum of the cells
  // written above.
  EXPECT_EQ(t.lblEuTarveYht[0], yhteensa);
  EXPECT_EQ(t.lblEuTarveYht[1], 5);
  // Two harvests and autumn establishment count the third.
  t.perustaminen[1] = true;
  FRMLaskeTarveYhteensa(t, false);
  // The third parts 30, 15 and 20 are added to the earlier totals, giving 190, 20 and 97.
  EXPECT_EQ(t.lblTarveYht, (std::array<int, 3>{190, 20, 97}));
  t.perustaminen[1] = false;
  // The 20-kg exception with manure P 12 and a correction of -5.
  t.poikkeus20 = true;
  // Manure is stored as a negative number because it is a deduction from the need. The exception
  // raises the P limit to 20, and the correction brings it to 15; 10 kg of fertilizer P then
  // lowers it to 5.
  t.lblYmpLanta[1] = -12;
  FRMLaskeTarveYhteensa(t, true);
  EXPECT_EQ(t.lblEuTarveYht[1], 15);
  gValittuLannoite[1] = 2;
  gValittuLannoiteKg[1] = 10;
  FRMLaskeTarveYhteensa(t, true);
  EXPECT_EQ(t.lblEuTarveYht[1], 5);
}

TEST_F(NurmiTilaTest, RecommendationSideFollowsTheSupportRule) {
  t.valinta = true;  // no crop chosen
  t.txtEdVuodenEuKorjaus = {-10, -5};
  t.txtEdVuodenKorjaus = {3, 4, 7};
  t.lblYmpLanta = {-30, -6};
  t.lblLanta = {-40, -8, -2};
  // Ticking the box copies the support rule's N and P figures over the recommendation's own, for
  // both the correction and the manure. K has no counterpart there, so 7 and -2 stay.
  chkKorjausYmpMukaan_Click(t, true);
  EXPECT_EQ(t.txtEdVuodenKorjaus, (std::array<int, 3>{-10, -5, 7}));
  EXPECT_EQ(t.lblLanta, (std::array<int, 3>{-30, -6, -2}));
}

// ---------------------------------------------------------------- manure and supply

TEST_F(NurmiTilaTest, AutumnManureTakesTheRowOfApplicationOne) {
  KirjoitaTarpeet(t.ruudukko, QStringLiteral("90/80/-1"), QStringLiteral("10/0/-1"),
                  QStringLiteral("40/30/-1"));
  NaytaVahennykset(t.ruudukko, 0, QStringLiteral("-20/0/0"), QStringLiteral("0/0/0"),
                   QStringLiteral("0/0/0"));
  // Application -1 stands for autumn manure, which has no row of its own. The request keeps -1 but
  // reads row 1: N is 90 less the 20 already deducted, so 70, with P 10 and K 40.
  const tNurmenLantapyynto syksy = NurmenLantapyynto(t, -1);
  EXPECT_EQ(syksy.levityskerta, -1);
  EXPECT_EQ(syksy.n, 70);
  EXPECT_EQ(syksy.nRaja, 70);
  EXPECT_EQ(syksy.p, 10);
  EXPECT_EQ(syksy.k, 40);
  EXPECT_EQ(NurmenLantapyynto(t, 2).n, 80);
  EXPECT_EQ(NurmenLantapyynto(t, 0).levityskerta, 0);
  // With the 15-kg exception the P limit is what the exception leaves.
  t.poikkeus15 = true;
  EXPECT_EQ(NurmenLantapyynto(t, 1).pRaja, 15);
  EXPECT_EQ(NurmenLantapyynto(t, 2).pRaja, 15);
}

// The plus sign depends on whether any manure is present, not on the amount: the manure added here
// carries zero N, yet the text changes from 0 to +0.
TEST_F(NurmiTilaTest, NextYearNShowsThePlusOnlyWithManure) {
  LaskeSiirtyvatRavinteet(t);
  EXPECT_EQ(t.txtSeurVuodenN, QStringLiteral("0"));
  EXPECT_EQ(t.lblSeurVuodenEuN, QStringLiteral("0"));
  nurmiLanta(1);
  LaskeSiirtyvatRavinteet(t);
  EXPECT_EQ(t.txtSeurVuodenN, QStringLiteral("+0"));
  EXPECT_EQ(t.lblSeurVuodenEuN, QStringLiteral("+0"));
}

TEST_F(NurmiTilaTest, SupplyLampsAndCarryOver) {
  t.lblEuTarveYht = {180, 10};
  // The N lamp tolerates 1 kg over the limit of 180, so 181 leaves it dark and 182 lights it.
  t.mdHiventenN = 181;
  FRMLaskeRavinnesaanti(t);
  EXPECT_FALSE(t.lamppuNSaanti);
  t.mdHiventenN = 182;
  FRMLaskeRavinnesaanti(t);
  EXPECT_TRUE(t.lamppuNSaanti);
  EXPECT_EQ(NSaantiLampunViesti(t),
            QStringLiteral("Typen tarve ylittyy. N-saanti on lannasta 0kg ja "
                           "lannoitteista+hivenistä 182kg, yhteensä 182 kg.\rVähennä hiventen "
                           "vuoksi typentarvetta 182kg ja suunnittele lannoitus uudelleen."));
  // P by the support rule 11 above the limit lights the next-year lamp.
  t.mdHiventenP = 21;
  FRMLaskeRavinnesaanti(t);
  EXPECT_EQ(t.lblSeurVuodenEuP, QStringLiteral("+11"));
  EXPECT_TRUE(t.lamppuSeurVuodenP);
  // The surplus is 20 - 10 = 10, and the lamp needs more than 10, so this is the last value that
  // leaves it off.
  t.mdHiventenP = 20;
  FRMLaskeRavinnesaanti(t);
  EXPECT_FALSE(t.lamppuSeurVuodenP);
  // The planning models' re-evaluation reads the captions as they stand.
  t.lblSeurVuodenEuP = QStringLiteral("+11");
  // 181 is again within the 1 kg tolerance, so the N lamp goes out. The P lamp lights from the +11
  // caption although mdHiventenP is still 20, which shows that nothing is summed again here.
  t.lblEuSaantiYht[0] = 181;
  EXPECT_EQ(TarkistaKaikkiVaroituslamput(t), 0);
  EXPECT_TRUE(t.lamppuSeurVuodenP);
  EXPECT_FALSE(t.lamppuNSaanti);
}

// Two fertilizers are added for each case, and the sum must match the total expected from their
// displayed decimals. The same figure is checked in the totals, in the next-year P and in the lamp
// messages, which must not disagree with one another.
TEST_F(NurmiTilaTest, FertilizersAddUpAsTheDecimalsTheyShow) {
  for (const test::KaksiLannoitetta& c : test::kKaksiLannoitetta) {
    test::asetaKaksiLannoitetta(c);
    tNurmiTila n;
    n.ruudukko.lannoiteRuksi = {true, true, false};
    n.lblTarveYht = {0, 15, 0};
    FRMLaskeRavinnesaanti(n);
    EXPECT_EQ(n.lblSaantiYht[0], c.saanti) << c.pit1 << " x " << c.kg1;
    EXPECT_EQ(n.lblEuSaantiYht[1], c.saanti) << c.pit1 << " x " << c.kg1;
    EXPECT_EQ(n.txtSeurVuodenP, korjausTeksti(c.seurVuodenP)) << c.pit1 << " x " << c.kg1;
    const QString kg = text::str(c.saanti) + QStringLiteral("kg");
    const QString kaikki = NSaantiLampunViesti(n);
    EXPECT_TRUE(kaikki.contains(QStringLiteral("lannoitteista") + kg)) << kaikki.toStdString();
    // The second fertilizer as the supplementary one of application 1.
    gValittuLannoite = {1, 0, 0, 2};
    gValittuLannoiteKg = {c.kg1, 0, 0, c.kg2};
    n.ruudukko.miTaydennysKerralle = 1;
    const QString kerta = KerranLampunViesti(n, 1);
    EXPECT_TRUE(kerta.contains(QStringLiteral("lannoitteesta") + kg)) << kerta.toStdString();
  }
}

TEST_F(NurmiTilaTest, ApplicationLampAboveItsLimit) {
  t.korjuukerrat = 2;
  KirjoitaTarpeet(t.ruudukko, QStringLiteral("90/50/-1"), QStringLiteral("0/0/-1"),
                  QStringLiteral("0/0/-1"));
  t.txtEdVuodenEuKorjaus[0] = -10;
  nurmiLanta(1, 0, 30);
  gValittuLannoite[0] = 1;
  gValittuLannoiteKg[0] = 50;  // 30 + 50 = 80, the limit 90 - 10
  TarkistaKertojenLamput(t);
  EXPECT_FALSE(t.lamppuNRaja[0]);
  // 30 + 50.6 = 80.6 is above 80 and lights the lamp, so a single application has no 1 kg
  // tolerance like the parcel total. The message shows rounded figures, 51 and 81.
  gValittuLannoiteKg[0] = 50.6f;
  TarkistaKertojenLamput(t);
  EXPECT_TRUE(t.lamppuNRaja[0]);
  EXPECT_EQ(KerranLampunViesti(t, 1),
            QStringLiteral("Typen tarve ylittyy. N-saanti on lannasta 30kg ja lannoitteesta "
                           "51kg, yhteensä 81 kg.\nJos typen kokonaismäärä ei ylity, niin tämä "
                           "ei ole virhe."));
  // The supplementary fertilizer counts with its application.
  gValittuLannoite[3] = 1;
  gValittuLannoiteKg[3] = 51;
  // The supplement's 51 kg goes to application 2, whose limit is 50. Lamp indexes are zero-based,
  // so lamp 1 lights and lamp 2 stays off.
  t.ruudukko.miTaydennysKerralle = 2;
  TarkistaKertojenLamput(t);
  EXPECT_TRUE(t.lamppuNRaja[1]);
  EXPECT_FALSE(t.lamppuNRaja[2]);
}

// ---------------------------------------------------------------- the manure-P exception

struct PoikkeusTapaus {
  const char* nimi;
  std::vector<const char*> luokat;
  bool monivuotinen, lupa;
  int q;
  int kg;  // 0 none
  const char* otsikko;
};

TEST_F(NurmiTilaTest, ManurePExceptionDecision) {
  // The exception is chosen from the classes and then granted only if it exceeds the need: weak
  // samples with need 25 get 30 kg, but with need 30 they get none. One very high sample among
  // good ones is enough to rule it out. The trailing space in "Korkea " is deliberate input and
  // must still match its class.
  const PoikkeusTapaus tapaukset[] = {
      {"weak samples, perennial",
       {"Tyydyttävä", "Huono"},
       true,
       true,
       25,
       30,
       "Salli 30kg lannan P"},
      {"weak samples, need 30",
       {"Tyydyttävä", "Huono"},
       true,
       true,
       30,
       0,
       "Salli 20/30kg lannan P"},
      {"very high among good", {"Hyvä", "Arv. korkea"}, true, true, 0, 0, "Salli 20/30kg lannan P"},
      {"good, perennial", {"Hyvä", "Välttävä"}, true, true, 19, 20, "Salli 20kg lannan P"},
      {"not perennial", {"Korkea", "Huono"}, false, true, 10, 15, "Salli 15kg lannan P"},
      {"no permission", {"Huono"}, false, false, 0, 0, "Salli 20/30kg lannan P"},
      {"perennial, high", {"Korkea ", "Huono"}, true, true, 0, 20, "Salli 20kg lannan P"},
      {"perennial, mixed classes", {"-", "Huono"}, true, true, 0, 0, "Salli 20/30kg lannan P"},
  };
  for (const PoikkeusTapaus& c : tapaukset) {
    // Samples are cleared for each case but t is kept, so the call must also switch off the
    // exception left by the previous row.
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    for (const char* l : c.luokat) nurmiNayte(QString::fromUtf8(l));
    t.chkKasviOnMonivuotinen = c.monivuotinen;
    t.mbTilallaLannan15KgP = c.lupa;
    AsetaLannanPPoikkeus(t, c.q, true);
    const int kg = t.poikkeus15 ? 15 : t.poikkeus20 ? 20 : t.poikkeus30 ? 30 : 0;
    EXPECT_EQ(kg, c.kg) << c.nimi;
    // The chained choice above would hide a second flag, so the flags are summed to prove that at
    // most one is set.
    EXPECT_EQ(int(t.poikkeus15) + int(t.poikkeus20) + int(t.poikkeus30), c.kg ? 1 : 0) << c.nimi;
    EXPECT_EQ(t.salliOtsikko, QString::fromUtf8(c.otsikko)) << c.nimi;
    EXPECT_EQ(t.salliKaytossa, c.kg != 0) << c.nimi;
    EXPECT_EQ(t.chkSalli15kgLannanP, c.kg != 0) << c.nimi;
  }
}

TEST_F(NurmiTilaTest, FertilizerWithPCancelsTheException) {
  t.poikkeus15 = t.chkSalli15kgLannanP = true;
  // No fertilizer is chosen yet, so there is nothing to cancel: the result is 0, the exception
  // stays and no message is due.
  EXPECT_EQ(PeruutaLannanPPoikkeus(t, true), 0);
  EXPECT_TRUE(t.poikkeus15);
  gValittuLannoite[2] = 2;
  gValittuLannoiteKg[2] = 10;
  t.lblYmpLanta[1] = -8;
  test::MessageScript boxes;
  boxes.acceptAll();
  // The P fertilizer on application 3 is enough, since the exception concerns the whole parcel.
  // The result -1 reports the cancellation, and both the flag and the box are cleared.
  EXPECT_EQ(PeruutaLannanPPoikkeus(t, true), -1);
  EXPECT_FALSE(t.poikkeus15);
  EXPECT_FALSE(t.chkSalli15kgLannanP);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(
                               "Koska lannoite sisältää fosforia, ei lohkolla ei voida käyttää "
                               "lannan 15-20-30kg P poikkeusta.")});
}

TEST_F(NurmiTilaTest, ExceptionBoxRefusedOnHighClasses) {
  nurmiNayte(QStringLiteral("Arv. korkea"));
  t.mbTilallaLannan15KgP = true;
  KirjoitaTarpeet(t.ruudukko, QStringLiteral("90/80/30"), QStringLiteral("0/0/0"),
                  QStringLiteral("40/30/20"));
  test::MessageScript boxes;
  boxes.acceptAll();
  // The farm has permission, so the refusal comes from the sample's class alone. The box is
  // unticked again, and the perennial box below is refused in the same way with a second message.
  chkSalli15kgLannanP_Click(t, true);
  EXPECT_FALSE(t.chkSalli15kgLannanP);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Lannan P-poikkeusta ei voida käyttää "
                                                      "liian hyvien viljavuusleimojen takia.")});
  chkKasviOnMonivuotinen_Click(t, true);
  EXPECT_FALSE(t.chkKasviOnMonivuotinen);
  EXPECT_EQ(boxes.count(), 2);
}

// ---------------------------------------------------------------- "=vanha"

class VanhaPerustamisvuosi : public NurmiTilaTest {
 protected:
  void SetUp() override {
    NurmiTilaTest::SetUp();
    // Plan year 2025 makes 2024 the year searched. Only the first rotation row fits; the others
    // each differ in one respect: row type S, growing parcel B, or year 2023. Each has its own
    // establishment year, so a wrong match would show in the result.
    test::rawSql(
        plan.path(),
        QStringLiteral("INSERT INTO TILA (suunnitteluvuosi) VALUES ('2025');"
                       "INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus) VALUES (7, '12''3');"
                       "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sKasvulohkonTunnus, "
                       "sVuosi, sNurmenPerustVuosi) VALUES (7, 'T', '''', '2024', '2021'),"
                       "(7, 'S', '''', '2024', '1999'), (7, 'T', 'B', '2024', '1998'),"
                       "(7, 'T', '''', '2023', '1997')"));
    // The parcel identifier has a trailing space that the stored one lacks, and both identifiers
    // contain a single quote, which is written doubled inside the SQL above.
    gLohko.perLohTunnus = QStringLiteral("12'3 ");
    gLohko.kasvuLohTunnus = QStringLiteral("'");
  }
  test::TempPlan plan;
};

TEST_F(VanhaPerustamisvuosi, ReadWithIdentifiersHoldingAQuote) {
  cmdVanhaPerustamisvuosi_Click(t, plan.path());
  EXPECT_EQ(t.txtPerustamisvuosi, QStringLiteral("2021"));
}

// Two matching rows with different years leave no basis for choosing one. The user is told that no
// year was found, and the year already in the field is kept.
TEST_F(VanhaPerustamisvuosi, TwoRealisedRowsGiveNoYear) {
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, "
                                           "sKasvulohkonTunnus, sVuosi, sNurmenPerustVuosi) "
                                           "VALUES (7, 'T', '''', '2024', '2020')"));
  t.txtPerustamisvuosi = QStringLiteral("1990");
  test::MessageScript boxes;
  boxes.acceptAll();
  cmdVanhaPerustamisvuosi_Click(t, plan.path());
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Perustamisvuotta ei löydy levyltä.")});
  EXPECT_EQ(t.txtPerustamisvuosi, QStringLiteral("1990"));
}

TEST_F(VanhaPerustamisvuosi, AMissingFileIsReportedAndLeavesTheYear) {
  t.txtPerustamisvuosi = QStringLiteral("1990");
  test::MessageScript boxes;
  boxes.acceptAll();
  // The path is inside the temporary plan's folder but names a file that was never created. The
  // failure must end in one message, with the field untouched.
  cmdVanhaPerustamisvuosi_Click(t, plan.folder() + QStringLiteral("/ei.s90"));
  EXPECT_EQ(boxes.count(), 1);
  EXPECT_EQ(t.txtPerustamisvuosi, QStringLiteral("1990"));
}

}  // namespace
}  // namespace ralvo
