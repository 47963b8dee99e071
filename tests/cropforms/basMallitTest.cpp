// SPDX-License-Identifier: MIT
// Planning models without the windows: what a model takes from a window's
// state, what applying it writes back and refuses, the list texts and the
// lists' lifetime.
#include <gtest/gtest.h>

#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/companions/LajikeN.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "cropforms/grassland/NurmiTila.h"
#include "cropforms/models/basMallit.h"
#include "cropforms/othercrops/MuutTallennus.h"
#include "cropforms/othercrops/MuutTila.h"
#include "plandb/NameLists.h"
#include "plandb/State.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "platform/ui/MessageBox.h"
#include "rules/lannoita2007.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"

namespace ralvo {
namespace {

const QString kTarkennettu = QStringLiteral("Tarkennettu");

// Puts one manure entry for application 1 into the global gLannat, not into a window.
// NollaaFrmViljat clears it again, so a plan that should have manure must get it after its reset.
void lantaLohkolle() {
  clsLanta l;
  l.milleLevityskerralle = 1;
  l.saantiN = 30;
  gLannat.LisaaLanta(l);
}

// The window structs hold only part of a plan: fertilizer choices, seed plan, variety N and manure
// are globals, as are the model lists. SetUp rebuilds the name lists, tables and catalogue before
// each test. Tests address their model as index 0, which holds only if the list was empty before,
// so those that loop over cases call PoistaKaikkiMallit on each round.
class MallitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    // Entry 0 stays blank because a selection of 0 means no fertilizer. The choices in
    // gValittuLannoite are indexes into this list: 1 is "Typpi", 2 is "Y-lannos".
    gLannoitteet.assign(3, tLannoite{});
    gLannoitteet[1] = test::lannoite("Typpi", 27, 0, 0, 1);
    gLannoitteet[2] = test::lannoite("Y-lannos", 20, 3, 8, 1);
    gLohko.Lohko = QStringLiteral("Kotipelto");
    gLohko.Pala = 2.5f;
    const QString e;
    gLohkonNaytteet.LisaaNayteArvoina(0, 1, false, e, e, 0, e, e, e, e, 0, e, e, e, e, e,
                                      QStringLiteral("Hyvä"), e, QStringLiteral("Tyydyttävä"), e, e,
                                      e, e, e, e, e, e, e, e);
  }

  // A barley plan with two fertilizers, seed of 200 kg/ha and a note.
  tViljaTila ohranSuunnitelma() {
    tViljaTila t;
    t.msSuunnittelutapa = kTarkennettu;
    // The reset has to come before the choices below, since it also clears the global fertilizer
    // selections.
    NollaaFrmViljat(t);
    // The crop number is looked up by name, so the name lists must be filled first; a name that is
    // not found would give -1.
    KasviList_Click(t, int(gViljakasvit.indexOf(QStringLiteral("Ohra"))));
    Esikasvi_Click(t, 2);
    chkMultavuus_Click(t, true);
    AsetaSatotaso(t, 5000, false);
    t.chkLannoite = true;
    t.lblLannoite = QStringLiteral("Y-lannos 312,5 kg/ha");
    gValittuLannoite[0] = 2;
    // 312.5 and 40.5 are exact in a float and lie right on a half, so they tell the rounding modes
    // apart: half to even gives 312 and 40, half up would give 313 and 41.
    gValittuLannoiteKg[0] = 312.5f;
    t.chk2Lannoite = true;
    t.lblLannoite2 = QStringLiteral("Typpi 40 kg/ha");
    gValittuLannoite[1] = 1;
    gValittuLannoiteKg[1] = 40.5f;
    t.chkSiemen = true;
    t.lblSiemen = QStringLiteral("Vilde 200 kg/ha");
    gSiemenSuunnitelma.lajike0 = QStringLiteral("Vilde");
    gSiemenSuunnitelma.kgHa0 = 200;
    // Deliberately not the total for 2.5 ha: 800 is 200 kg/ha on 4 ha. If a model's total were
    // copied instead of recalculated, the 500 expected after applying it would not appear.
    gSiemenSuunnitelma.yhteensa0 = 800;
    gSiemenSuunnitelma.lajike1 = QStringLiteral("Timotei");
    gSiemenSuunnitelma.kgHa1 = 12;
    t.lblKasvinsuojelu = QStringLiteral("Rikkaruiskutus");
    // Only the window is returned. The fertilizer and seed choices stay in the globals, so the
    // model has to be made before the next reset wipes them.
    return t;
  }

  // A window reset for the next parcel.
  tViljaTila seuraavaLohko(const QString& tapa = kTarkennettu) {
    // Only the parcel name changes here. The reset then clears the window and the global
    // selections, so whatever a test finds afterwards was brought by the model.
    gLohko.Lohko = QStringLiteral("Rantapelto");
    tViljaTila t;
    t.msSuunnittelutapa = tapa;
    NollaaFrmViljat(t);
    return t;
  }
};

// ---------------------------------------------------------------- cereals

TEST_F(MallitTest, CerealModelIsTakenOverWithAmountsRoundedAndSeedForTheNewArea) {
  // Message boxes are answered by the script and counted, so a test can also require that nothing
  // was said.
  test::MessageScript viestit;
  viestit.acceptAll();
  const tViljaTila malli = ohranSuunnitelma();
  ASSERT_EQ(LuoViljaMalli(malli, true), -1);
  EXPECT_EQ(viestit.count(), 0);

  tViljaTila t = seuraavaLohko();
  // Three outcomes are told apart: true when the model was taken over, false when there is no such
  // model, and nullopt when the planning method differs. The create functions, and the apply
  // functions of the other two windows, answer -1 for success instead.
  ASSERT_EQ(KaytaViljaMallia(t, 0, 2.5), std::optional(true));
  EXPECT_EQ(t.kasviNimi, QStringLiteral("Ohra"));
  EXPECT_EQ(t.esikasvi, 2);
  EXPECT_TRUE(t.chkMultavuus);
  EXPECT_EQ(t.satotaso, 5000);
  EXPECT_EQ(t.KasvilajiKg, malli.KasvilajiKg);
  EXPECT_EQ(t.TotN, malli.TotN);
  EXPECT_FALSE(t.eiLasketa);
  // kg/ha are kept as whole numbers, halves to the even one.
  EXPECT_TRUE(t.chkLannoite);
  // The label is carried over as text and still says 312,5, although the stored amount has become
  // 312.
  EXPECT_EQ(t.lblLannoite, QStringLiteral("Y-lannos 312,5 kg/ha"));
  EXPECT_EQ(gValittuLannoite[0], 2);
  EXPECT_EQ(gValittuLannoiteKg[0], 312.0f);
  EXPECT_EQ(gValittuLannoite[1], 1);
  EXPECT_EQ(gValittuLannoiteKg[1], 40.0f);
  // 200 kg/ha on 2.5 ha, the second seed 12 kg/ha.
  EXPECT_TRUE(t.chkSiemen);
  EXPECT_EQ(t.lblSiemen, QStringLiteral("Vilde 200 kg/ha"));
  EXPECT_EQ(gSiemenSuunnitelma.yhteensa0, 500.0f);
  EXPECT_EQ(gSiemenSuunnitelma.yhteensa1, 30.0f);
  EXPECT_EQ(t.lblKasvinsuojelu, QStringLiteral("Rikkaruiskutus"));
  EXPECT_EQ(viestit.count(), 0);
}

TEST_F(MallitTest, ManureAndTraceElementsAreLeftOutWithOneMessage) {
  struct Tapaus {
    bool lanta, hivenet;
    QString viesti;
  };
  // The separator stands in the message even when only one part is present: manure alone ends in
  // "\r", trace elements alone begin with it.
  const Tapaus tapaukset[] = {
      {true, false, kMalliIlmanLantaa + QStringLiteral("\r")},
      {false, true, QStringLiteral("\r") + kMalliIlmanHivenia},
      {true, true, kMalliIlmanLantaa + QStringLiteral("\r") + kMalliIlmanHivenia},
  };
  for (const Tapaus& c : tapaukset) {
    test::MessageScript viestit;
    viestit.acceptAll();
    PoistaKaikkiMallit();
    gLannat.PoistaKaikkiLannat();
    tViljaTila malli = ohranSuunnitelma();
    // Added after ohranSuunnitelma, whose reset would otherwise remove the manure before the model
    // is made.
    if (c.lanta) lantaLohkolle();
    malli.chkHivenet = c.hivenet;
    ASSERT_EQ(LuoViljaMalli(malli, true), -1);
    ASSERT_EQ(viestit.count(), 1);
    EXPECT_EQ(viestit.lastText(), c.viesti);
    const tViljaMalli& m = gViljaMallit.front();
    // The model remembers that there was manure, but trace elements are stored as 0 even when the
    // plan had them ticked.
    EXPECT_EQ(m.lantaa, c.lanta);
    EXPECT_EQ(m.hivenet, 0);
    if (c.lanta) {
      // With manure on the parcel the fertilizers are left out too, in both slots, as "-" and 0,
      // although the plan had 2 and 1 chosen.
      EXPECT_EQ(m.lannoitteet[0].ruksi, 0);
      EXPECT_EQ(m.lannoitteet[0].otsikko, QStringLiteral("-"));
      EXPECT_EQ(m.lannoitteet[1].avain, 0);
      EXPECT_EQ(m.lannoitteet[1].kg, 0);
    }

    // The parcel's manure goes with the reset; the model brings none.
    tViljaTila t = seuraavaLohko();
    // Ticked beforehand so that the check below proves applying the model clears the box, not
    // merely that it was off after the reset.
    t.chkHivenet = true;
    ASSERT_EQ(KaytaViljaMallia(t, 0, 1.0), std::optional(true));
    EXPECT_FALSE(t.chkHivenet);
    EXPECT_EQ(gLannat.LevityskertojenLkm(), 0);
    EXPECT_EQ(t.chkLannoite, !c.lanta);
    EXPECT_EQ(gValittuLannoite[0], c.lanta ? 0 : 2);
  }
  // Without the flag nothing is said.
  test::MessageScript viestit;
  viestit.acceptAll();
  lantaLohkolle();
  EXPECT_EQ(LuoViljaMalli(ohranSuunnitelma(), false), -1);
  EXPECT_EQ(viestit.count(), 0);
}

TEST_F(MallitTest, AnotherPlanningMethodIsRefusedAndTheWindowStaysReset) {
  test::MessageScript viestit;
  viestit.acceptAll();
  LuoViljaMalli(ohranSuunnitelma(), false);
  tViljaTila t = seuraavaLohko(QStringLiteral("Perustaso"));
  EXPECT_EQ(KaytaViljaMallia(t, 0, 1.0), std::nullopt);
  // The message quotes both planning methods in lower case, the model's first and this window's
  // second.
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Tällä lohkolla ja mallilohkolla on eri suunnittelutapa. Mallia ei "
                           "voida käyttää.\r(mallilohko=tarkennettu, tämä lohko=perustaso)"));
  // The method is compared before anything is written, so crop and fertilizers are still as the
  // reset left them.
  EXPECT_EQ(t.kasvi, 0);
  EXPECT_FALSE(t.chkLannoite);
  EXPECT_EQ(gValittuLannoite[0], 0);
}

TEST_F(MallitTest, VarietyNFollowsRegionAndSoilGroupTheRestIsTakenOver) {
  // One row is one combination of model and target region. Only variety N together with another
  // region, {true, 2}, loses variety N and the fertilizers and gives a message; crop, yield level
  // and seed are taken over in all four.
  struct Tapaus {
    bool lajikeN;
    int alue;
    bool lajikeNOdotettu, lannoitteet;
    int viesteja;
  };
  const Tapaus tapaukset[] = {
      {false, 0, false, true, 0},  // no variety N: taken whole elsewhere too
      {false, 2, false, true, 0},
      {true, 0, true, true, 0},
      {true, 2, false, false, 1},
  };
  for (const Tapaus& c : tapaukset) {
    test::MessageScript viestit;
    viestit.acceptAll();
    PoistaKaikkiMallit();
    tViljaTila malli = ohranSuunnitelma();
    malli.chkLajikeN = c.lajikeN;
    gLajikeNValinta.lajikeN = 90;
    gLajikeNValinta.lajikeEuN = 100;
    gLajikeNValinta.lajike = QStringLiteral("Vilde");
    LuoViljaMalli(malli, false);
    // Cleared once the model is made, so the variety name expected in the window can only come
    // from the model.
    gLajikeNValinta = tLajikeNValinta();

    tViljaTila t = seuraavaLohko();
    // The region has to be set before the model is applied, because that is when it is compared
    // with the model's.
    mnuALue_Click(t, c.alue);
    ASSERT_EQ(KaytaViljaMallia(t, 0, 1.0), std::optional(true));
    EXPECT_EQ(t.kasviNimi, QStringLiteral("Ohra"));
    EXPECT_EQ(t.satotaso, 5000);
    EXPECT_EQ(t.chkLajikeN, c.lajikeNOdotettu) << c.lajikeN << c.alue;
    EXPECT_EQ(t.lblLajikeN, c.lajikeNOdotettu ? QStringLiteral("Vilde") : QString());
    EXPECT_EQ(t.chkLannoite, c.lannoitteet);
    EXPECT_EQ(t.lblLannoite, c.lannoitteet ? QStringLiteral("Y-lannos 312,5 kg/ha") : "-");
    EXPECT_EQ(gValittuLannoite[0], c.lannoitteet ? 2 : 0);
    EXPECT_EQ(t.chkSiemen, true);
    ASSERT_EQ(viestit.count(), c.viesteja);
    if (c.viesteja) {
      EXPECT_EQ(viestit.lastText(), kEriAlueLajikeN);
    }
  }
}

TEST_F(MallitTest, AFertilizerTheCatalogueNoLongerHoldsIsAppliedAsNone) {
  test::MessageScript viestit;
  viestit.acceptAll();
  LuoViljaMalli(ohranSuunnitelma(), false);
  // Indexes 0 and 1 remain, so the model's first choice, 2, now points past the end while its
  // second, 1, is still valid. The slots are judged separately: the first becomes none with its
  // tick, label and amount cleared, and the second does not move up.
  gLannoitteet.resize(2);  // "Y-lannos" removed
  tViljaTila t = seuraavaLohko();
  ASSERT_EQ(KaytaViljaMallia(t, 0, 1.0), std::optional(true));
  EXPECT_FALSE(t.chkLannoite);
  EXPECT_EQ(t.lblLannoite, QStringLiteral("-"));
  EXPECT_EQ(gValittuLannoite[0], 0);
  EXPECT_EQ(gValittuLannoiteKg[0], 0.0f);
  EXPECT_TRUE(t.chk2Lannoite);
  EXPECT_EQ(gValittuLannoite[1], 1);
}

TEST_F(MallitTest, AModelThatIsNotThereIsAnError) {
  test::MessageScript viestit;
  viestit.acceptAll();
  tViljaTila t = seuraavaLohko();
  // All three lists are empty here, so indexes 0, 3 and -1 are equally invalid. Each call reports
  // its own error, which makes three messages in the end.
  EXPECT_EQ(KaytaViljaMallia(t, 0, 1.0), std::optional(false));
  EXPECT_NE(viestit.lastText().indexOf(QStringLiteral("Mallin muodostaminen")), -1);
  tMuutTila m;
  EXPECT_EQ(KaytaMuutMallia(m, 3, 1.0), 0);
  tNurmiTila n;
  EXPECT_EQ(KaytaNurmiMallia(n, -1, 1.0), 0);
  EXPECT_EQ(viestit.count(), 3);
}

// ---------------------------------------------------------------- other crops

TEST_F(MallitTest, OtherCropModelCarriesFreeValuesAndNamesFertilizationOnAnotherSoilGroup) {
  for (const bool eriMaalaji : {false, true}) {
    test::MessageScript viestit;
    viestit.acceptAll();
    PoistaKaikkiMallit();
    tMuutTila malli;
    NollaaFrmMuut(malli);
    MuutKasvi_Click(malli, muutkasvi::MuutPeltokasvit);
    malli.txtKasvilaji = QStringLiteral("Tattari");
    malli.txtVapaa = {20, 5, 10};
    malli.txtEuVapaa = {15, 3};
    // The free values were written straight into the fields, so the totals must be calculated by
    // hand here; they are the reference for the comparison after the model is applied.
    LaskeTarveYhteensa(malli);
    malli.chkLannoite = true;
    malli.lblLannoite = QStringLiteral("Y-lannos 250 kg/ha");
    gValittuLannoite[0] = 2;
    gValittuLannoiteKg[0] = 250;
    malli.chkSiemen = true;
    malli.lblSiemen = QStringLiteral("Siemen");
    gSiemenSuunnitelma.lajike0 = QStringLiteral("Lifago");
    // The total is not filled in: applying the model works it out as 200 kg/ha on 2.5 ha, 500 kg,
    // on the other soil group as well.
    gSiemenSuunnitelma.kgHa0 = 200;
    ASSERT_EQ(LuoMuutMalli(malli, true), -1);

    tMuutTila t;
    NollaaFrmMuut(t);
    if (eriMaalaji) MuutMaalajiryhma_Click(t, 2);
    ASSERT_EQ(KaytaMuutMallia(t, 0, 2.5), -1);
    EXPECT_EQ(t.kasvi, muutkasvi::MuutPeltokasvit);
    EXPECT_EQ(t.txtKasvilaji, QStringLiteral("Tattari"));
    // Free values are carried to another soil group too; only the totals are compared solely
    // within the same group.
    EXPECT_EQ(t.txtVapaa, malli.txtVapaa);
    // The free values are in the totals at once.
    if (!eriMaalaji) {
      EXPECT_EQ(t.tarveN, malli.tarveN);
      EXPECT_EQ(t.lblEuSumma, malli.lblEuSumma);
    }
    EXPECT_EQ(t.chkLannoite, !eriMaalaji);
    EXPECT_EQ(gValittuLannoite[0], eriMaalaji ? 0 : 2);
    EXPECT_EQ(gSiemenSuunnitelma.yhteensa0, 500.0f);
    if (eriMaalaji) {
      EXPECT_EQ(viestit.lastText(), kEriAlueLannoitus);
    } else {
      EXPECT_EQ(viestit.count(), 0);
    }
  }
}

// ---------------------------------------------------------------- grassland

TEST_F(MallitTest, GrasslandModelRestoresOptionsApplicationsAndSupplementaryFertilizer) {
  for (const bool eriAlue : {false, true}) {
    test::MessageScript viestit;
    viestit.acceptAll();
    PoistaKaikkiMallit();
    tNurmiTila malli;
    NollaaFrmNurmet(malli);
    lstKasvi_Click(malli, int(gNurmikasvit.indexOf(QStringLiteral("Monivuotinen nurmi"))));
    optTuotantomuoto_Click(malli, 2);
    // The click takes a zero-based index, so 1 means two harvests. The model keeps the index 1,
    // while the window ends up with korjuukerrat 2 and a last visible application of 1.
    optKorjuukerrat_Click(malli, 1);
    optIka_Click(malli, 1);
    // A reference into the plan, so what is written here goes into the model, and the calculated
    // deductions can be read back from it at the end.
    tKolmenKerranRuudukko& r = malli.ruudukko;
    r.lannoiteRuksi = {true, true, false};
    r.lannoiteOtsikko = {QStringLiteral("Y-lannos 300 kg"), QStringLiteral("Typpi 150 kg"),
                         kEiValittu};
    // The first three places belong to the applications, the fourth to the supplementary
    // fertilizer: here "Typpi", 20 kg.
    gValittuLannoite = {2, 1, 0, 1};
    gValittuLannoiteKg = {300, 150, 0, 20};
    r.taydennysRuksi = true;
    r.taydennysOtsikko = QStringLiteral("Typpi 20 kg");
    r.miTaydennysKerralle = 1;
    malli.lblKasvinsuojelu = QStringLiteral("Ei");
    LaskeVahennyksetKerrasta(malli, 1);  // as the choice by hand leaves the grid
    ASSERT_EQ(LuoNurmiMalli(malli, true), -1);
    EXPECT_EQ(gNurmiMallit[0].korjuukerrat, 1);
    EXPECT_EQ(gNurmiMallit[0].kg[3], 20);

    tNurmiTila t;
    NollaaFrmNurmet(t);
    if (eriAlue) mnuAlue_Click(t, 2);
    ASSERT_EQ(KaytaNurmiMallia(t, 0, 2.5), -1);
    // The options from here to the crop protection text are expected in both rounds; another
    // region costs only the fertilizers.
    EXPECT_EQ(t.kasviNimi, QStringLiteral("Monivuotinen nurmi"));
    EXPECT_EQ(t.tuotantomuoto, 2);
    EXPECT_EQ(t.korjuukerrat, 2);
    EXPECT_EQ(t.ika, 1);
    EXPECT_EQ(t.ruudukko.viimeinenNakyva, 1);
    EXPECT_EQ(t.lblKasvinsuojelu, QStringLiteral("Ei"));
    EXPECT_FALSE(t.eiLasketa);
    const tKolmenKerranRuudukko& u = t.ruudukko;
    if (eriAlue) {
      EXPECT_EQ(viestit.lastText(), kEriAlueLannoitus);
      EXPECT_EQ(u.lannoiteRuksi, (std::array<bool, 3>{}));
      EXPECT_EQ(u.lannoiteOtsikko[0], QString());
      EXPECT_FALSE(u.taydennysRuksi);
      EXPECT_EQ(u.lblTaydennysKerta, QString());
      // All four selections are back to 0, the supplementary fertilizer's included.
      EXPECT_EQ(gValittuLannoite, (std::array<std::int16_t, 4>{}));
    } else {
      EXPECT_EQ(viestit.count(), 0);
      EXPECT_EQ(u.lannoiteRuksi, (std::array<bool, 3>{true, true, false}));
      EXPECT_EQ(u.lannoiteOtsikko[1], QStringLiteral("Typpi 150 kg"));
      EXPECT_TRUE(u.taydennysRuksi);
      EXPECT_EQ(u.miTaydennysKerralle, 1);
      EXPECT_EQ(u.lblTaydennysKerta, QStringLiteral("1"));
      EXPECT_EQ(gValittuLannoite, (std::array<std::int16_t, 4>{2, 1, 0, 1}));
      EXPECT_EQ(gValittuLannoiteKg[3], 20.0f);
      // Application 2 carries what application 1's fertilizer left.
      EXPECT_EQ(u.vahennys, r.vahennys);
    }
  }
}

// ---------------------------------------------------------------- the list

TEST_F(MallitTest, ListTextsOfTheThreeWindows) {
  tViljaMalli v;
  // Names may be padded with blanks; the list text must come out trimmed, as with "Vilde " and
  // "Niitty " below.
  v.lohko = QStringLiteral("Kotipelto           ");
  v.kasviNimi = QStringLiteral("Ohra");
  gViljaMallit.push_back(v);  // no seed, no variety
  v.lajike = QStringLiteral("Vilde ");
  v.suojavilja = 1;
  gViljaMallit.push_back(v);  // the variety
  v.siemen.otsikko = QStringLiteral("Siemen");
  v.siemen.suunnitelma.lajike0 = QStringLiteral("Annika");
  gViljaMallit.push_back(v);  // the seed before the variety
  // The seed plan still holds "Annika", but a label of "-" means no seed is chosen, so the text
  // falls back to the variety "Vilde".
  v.siemen.otsikko = QStringLiteral("-");
  v.suojavilja = 0;
  gViljaMallit.push_back(v);

  tMuutMalli m;
  m.lohko = QStringLiteral("Alapelto");
  m.kasviNimi = QStringLiteral("Ruokaperuna");
  m.siemen.otsikko = QStringLiteral("Siemen");
  m.siemen.suunnitelma.lajike0 = QStringLiteral("Siikli");
  gMuutMallit.push_back(m);

  tNurmiMalli n;
  n.lohko = QStringLiteral("Niitty ");
  n.kasviNimi = QStringLiteral("Monivuotinen nurmi");
  // Added before a production form is set, so this text has none. The loop then adds forms 0, 1
  // and 2, which read säilörehu, laidun and kuivaheinä, placed between parcel and crop.
  gNurmiMallit.push_back(n);
  for (int muoto : {0, 1, 2}) {
    n.tuotantomuoto = muoto;
    gNurmiMallit.push_back(n);
  }

  // One list serves all the calls: each call replaces its contents, and the return value is the
  // number of texts.
  QStringList tekstit;
  EXPECT_EQ(HaeMallienTekstit(kMallitViljat, tekstit), 4);
  EXPECT_EQ(tekstit, (QStringList{QStringLiteral("Kotipelto, ohra"),
                                  QStringLiteral("Kotipelto, ohra. Vilde, suojavilja"),
                                  QStringLiteral("Kotipelto, ohra. Annika, suojavilja"),
                                  QStringLiteral("Kotipelto, ohra. Vilde")}));
  EXPECT_EQ(HaeMallienTekstit(kMallitMuut, tekstit), 1);
  EXPECT_EQ(tekstit, QStringList{QStringLiteral("Alapelto, ruokaperuna. Siikli")});
  EXPECT_EQ(HaeMallienTekstit(kMallitNurmet, tekstit), 4);
  EXPECT_EQ(tekstit, (QStringList{QStringLiteral("Niitty, monivuotinen nurmi"),
                                  QStringLiteral("Niitty, säilörehu, monivuotinen nurmi"),
                                  QStringLiteral("Niitty, laidun, monivuotinen nurmi"),
                                  QStringLiteral("Niitty, kuivaheinä, monivuotinen nurmi")}));
  // An unknown window name gives 0 and must also empty the list, which still holds the four
  // grassland texts.
  EXPECT_EQ(HaeMallienTekstit(QStringLiteral("frmMarjat"), tekstit), 0);
  EXPECT_TRUE(tekstit.isEmpty());
}

TEST_F(MallitTest, RemovingKeepsTheOrderAndTheLastLeavesNoList) {
  test::MessageScript viestit;
  viestit.acceptAll();
  for (const char* lohko : {"A", "B", "C"}) {
    // The model takes its parcel name from the global at the moment it is made. The empty window
    // has no crop, hence texts such as "A, ".
    gLohko.Lohko = QString::fromLatin1(lohko);
    LuoMuutMalli(tMuutTila{}, false);
  }
  EXPECT_EQ(PoistaMalli(kMallitMuut, 1), -1);
  QStringList tekstit;
  HaeMallienTekstit(kMallitMuut, tekstit);
  EXPECT_EQ(tekstit, (QStringList{QStringLiteral("A, "), QStringLiteral("C, ")}));
  // Two models are left, so index 5 is an error and is reported, unlike removal from an empty list
  // further down, which returns 0 silently.
  EXPECT_EQ(PoistaMalli(kMallitMuut, 5), 0);
  EXPECT_NE(viestit.lastText().indexOf(QStringLiteral("Mallin poistaminen")), -1);
  // "C" moved from index 2 to 1 when "B" was removed, so this takes "C" and the next call takes
  // "A".
  EXPECT_EQ(PoistaMalli(kMallitMuut, 1), -1);
  EXPECT_EQ(PoistaMalli(kMallitMuut, 0), -1);
  EXPECT_TRUE(gMuutMallit.empty());
  // No list: nothing to remove, nothing said.
  const int ennen = viestit.count();
  EXPECT_EQ(PoistaMalli(kMallitMuut, 0), 0);
  EXPECT_EQ(PoistaMalli(kMallitViljat, 0), 0);
  EXPECT_EQ(viestit.count(), ennen);
  // The next model starts a new list.
  LuoMuutMalli(tMuutTila{}, false);
  EXPECT_EQ(gMuutMallit.size(), 1u);
}

TEST_F(MallitTest, ClosingThePlanDropsAllModels) {
  LuoViljaMalli(tViljaTila{}, false);
  LuoMuutMalli(tMuutTila{}, false);
  LuoNurmiMalli(tNurmiTila{}, false);
  // Resetting the plan state has to empty all three lists, or the next plan would be offered
  // models from the previous one.
  planState().reset();
  EXPECT_TRUE(gViljaMallit.empty());
  EXPECT_TRUE(gMuutMallit.empty());
  EXPECT_TRUE(gNurmiMallit.empty());
}

}  // namespace
}  // namespace ralvo
