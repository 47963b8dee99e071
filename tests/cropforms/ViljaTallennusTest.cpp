// SPDX-License-Identifier: MIT
// The cereal window's state into its plan record and back.
#include <gtest/gtest.h>

#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "plandb/clsColLanta.h"

namespace ralvo {
namespace {

// Moves the cereal window's state into its plan record and back, and checks that nothing is lost,
// swapped or left over. TaytaViljaTilasta fills a state from a record and TallennaViljaTilaan
// writes one, with the fertilizer choice passing through the global slots. Manure and next year's
// carry-over change sign on the way: positive manure in the record is negative in the state. The
// season matters too, because only an autumn crop has a spring N apart from its main N.
class ViljaTallennusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLannat.PoistaKaikkiLannat();
    TyhjennaLannoitepaikka(0);
    TyhjennaLannoitepaikka(1);
  }
  // Emptying the manure list and both slots again keeps this test's choices from reaching tests
  // that run later.
  void TearDown() override { SetUp(); }
};

// A stored autumn plan whose every bound field differs from the others, with
// the limit column the crop choice would fetch for it.
tViljaSuunnitelma syysSuunnitelma(tViljaTila& t) {
  tViljaSuunnitelma s;
  // Running numbers make each of these fields unlike the rest, so two fields swapped on the way
  // show up in the comparison.
  std::int16_t n = 1;
  for (std::int16_t* f : {&s.alue,           &s.maalajiryhma,
                          &s.KasviList,      &s.Esikasvi,
                          &s.iNtarkennusKg,  &s.iEuNtarkennusKg,
                          &s.TotNsyys,       &s.TotN,
                          &s.TotP,           &s.TotK,
                          &s.multavuusEuN,   &s.myohKylvoEuN,
                          &s.poutivuusEuN,   &s.edVuodenN,
                          &s.edVuodenEuN,    &s.edVuodenP,
                          &s.edVuodenEuP,    &s.edVuodenK,
                          &s.seurVuodenN,    &s.seurVuodenP,
                          &s.seurVuodenK,    &s.seurVuodenEuN,
                          &s.seurVuodenEuP,  &s.tarveNsvKevat,
                          &s.tarveN,         &s.tarveP,
                          &s.tarveK,         &s.tarveEuNsvKevat,
                          &s.tarveEuN,       &s.tarveEuP,
                          &s.lantaP,         &s.lantaK,
                          &s.lantaEuP,       &s.lantaEuN,
                          &s.lantaEuNsvKevat})
    *f = n++;
  s.voimaperaisyys = 4500;
  s.syysvilja = -1;
  s.lantaN = 40;
  s.lantaNsvKevat = 20;
  for (std::int16_t* f : {&s.suojavilja, &s.Multavuus, &s.poutivuus, &s.siemenenKaytto,
                          &s.ruutuLajikeN, &s.lan2Ruutu, &s.chkHivenet})
    *f = 1;
  s.lanInd = 7;
  s.lanKg = 150;
  s.syysvilInd = 9;
  s.syysvilKg = 220.5f;
  s.dHiventenN = 1.5;
  s.bLannan15kgP = true;
  s.kasviEuNke = 90;
  s.kasviEuNsy = 60;
  s.kasviEuP = 12;
  s.esikasviEuNke = -10;
  s.esikasviEuNsy = -5;
  s.voimaperaisyysN = 3;
  s.voimaperaisyysP = 1;
  // Index 0 is the spring N, 1 is P and 2 the autumn N. They have to match the kasviEu fields
  // above, since the store writes these columns back into the record.
  t.lblEuKasvilaji = {90, 12, 60};
  t.lblEuEsikasvi = {-10, 0, -5};
  t.lblEuVoimaperaisyys = {3, 1};
  return s;
}

TEST_F(ViljaTallennusTest, AutumnPlanRoundTripsAndKeepsManureNApart) {
  tViljaTila t;
  const tViljaSuunnitelma s = syysSuunnitelma(t);
  TaytaViljaTilasta(s, t);
  EXPECT_TRUE(t.syysvilja);
  // In an autumn plan lantaN is the autumn manure and goes to index 3; lantaNsvKevat goes to index
  // 0.
  EXPECT_EQ(t.LantaKg[3], -40);
  EXPECT_EQ(t.LantaKg[0], -20);
  EXPECT_EQ(t.LantaKg[1], -s.lantaP);
  EXPECT_EQ(t.txtSeurVuodenN, -s.seurVuodenN);
  EXPECT_EQ(t.TotN, s.TotN);
  EXPECT_TRUE(t.chkLajikeN);
  // The stored fertilizer index 7 does not tick the box by itself.
  EXPECT_FALSE(t.chkLannoite);
  // The guard has to be off when the fill is done, or later sums would be skipped.
  EXPECT_FALSE(t.eiLasketa);
  EXPECT_EQ(gValittuLannoite[1], 9);
  EXPECT_FLOAT_EQ(gValittuLannoiteKg[1], 220.5f);

  tViljaSuunnitelma takaisin = s;
  // These fields are spoiled first, so that the equality below proves that the store wrote them
  // and did not merely leave the copy alone.
  takaisin.kasviEuNke = takaisin.lantaN = takaisin.lanInd = takaisin.seurVuodenEuP = 0;
  takaisin.syysvilja = 0;
  TallennaViljaTilaan(t, takaisin);
  // The store takes these two texts from the crop name and the yield marks, which this test does
  // not set, so they are kept out of the comparison.
  takaisin.txtKasvilaji = s.txtKasvilaji;
  takaisin.txtVoimaperaisyys = s.txtVoimaperaisyys;
  EXPECT_EQ(takaisin, s);
  EXPECT_EQ(takaisin.lantaN, 40);
  EXPECT_EQ(takaisin.lantaNsvKevat, 20);
}

TEST_F(ViljaTallennusTest, SpringPlanHasNoSpringNOfItsOwn) {
  tViljaTila t;
  // -99 stands in the autumn places of a spring crop and must not turn up in the record.
  t.LantaKg = {-30, -8, -25, -99};
  t.lblEuLanta = {-28, -7, -99};
  tViljaSuunnitelma s;
  s.lantaNsvKevat = 5;
  TallennaViljaTilaan(t, s);
  EXPECT_EQ(s.syysvilja, 0);
  EXPECT_EQ(s.lantaN, 30);
  // The 5 put there before the store is overwritten with 0, not kept from an earlier autumn plan.
  EXPECT_EQ(s.lantaNsvKevat, 0);
  EXPECT_EQ(s.lantaEuN, 28);
  EXPECT_EQ(s.lantaEuNsvKevat, 0);
  EXPECT_EQ(s.lantaK, 25);

  // The same rule on the way back: stray spring N in a spring record is ignored, and an old value
  // in the state's autumn place is cleared.
  s.lantaNsvKevat = 5;
  s.lantaEuNsvKevat = 5;
  tViljaTila u;
  u.LantaKg[3] = 12;
  TaytaViljaTilasta(s, u);
  EXPECT_EQ(u.LantaKg[0], -30);
  EXPECT_EQ(u.LantaKg[3], 0);
  EXPECT_EQ(u.lblEuLanta[2], 0);
}

TEST_F(ViljaTallennusTest, CheckBoxesAndFlagsAsTheRecordKeepsThem) {
  tViljaTila t;
  t.syysvilja = true;
  t.chkSiemen = t.chkVaihdaYmp = t.chkHivenet = true;
  // The record's texts have fixed lengths: 30 letters are cut to 25, and the yield mark "5000" to
  // three characters.
  t.kasviNimi = QString(30, QLatin1Char('x'));
  t.satotasoMerkit[2] = QStringLiteral("5000");
  tViljaSuunnitelma s;
  TallennaViljaTilaan(t, s);
  // The season flag is -1 while the check boxes are 1, so a test for "true" must not compare all
  // of them with the same number.
  EXPECT_EQ(s.syysvilja, -1);
  EXPECT_EQ(s.siemenenKaytto, 1);
  EXPECT_EQ(s.ruutuYmpEhdonMukaan, 1);
  EXPECT_EQ(s.chkHivenet, 1);
  EXPECT_EQ(s.suojavilja, 0);
  EXPECT_EQ(s.txtKasvilaji.size(), 25);
  EXPECT_EQ(s.txtVoimaperaisyys, QStringLiteral("500"));
}

TEST_F(ViljaTallennusTest, FillSumsTheRemainingLimitsWithTheRefinement) {
  tViljaTila t;
  t.lblEuKasvilaji = {100, 20, 50};
  t.lblEuEsikasvi = {-10, 0, -5};
  t.lblEuVoimaperaisyys = {4, 2};
  tViljaSuunnitelma s;
  s.syysvilja = -1;
  s.edVuodenEuN = 3;
  s.edVuodenEuP = -1;
  s.multavuusEuN = -6;
  s.myohKylvoEuN = 7;
  s.poutivuusEuN = 8;
  s.iEuNtarkennusKg = -9;
  s.iNtarkennusKg = 50;  // the recommendation's refinement is not a limit
  s.lantaEuNsvKevat = 11;
  s.lantaEuN = 13;
  s.lantaEuP = 2;
  TaytaViljaTilasta(s, t);
  // 86 kg is left: spring manure 11 is subtracted, since the record keeps it positive. The autumn
  // N takes only the previous crop's -5 and the autumn manure 13, which leaves 32.
  EXPECT_EQ(t.lblEuN, 100 + 3 - 10 - 6 - 11 + 4 + 7 + 8 - 9);
  EXPECT_EQ(t.lblEuP, 20 - 1 - 2 + 2);
  EXPECT_EQ(t.lblEuSyysN, 50 - 5 - 13);
}

}  // namespace
}  // namespace ralvo
