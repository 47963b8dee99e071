// SPDX-License-Identifier: MIT
// The read-only view of a stored cereal plan.
#include <gtest/gtest.h>

#include "cropforms/cereal/ViljaNakyma.h"
#include "plandb/NameLists.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"

namespace ralvo {
namespace {

// Turns stored cereal plans into the texts of the read-only view and compares them with what the
// user should read. A plan record and a seed plan go into ViljanNakyma, which also looks up names
// from the global crop list, the fertilizer catalogue and the current parcel, so the fixture sets
// these up first. The cases cover an autumn plan, a spring plan with almost nothing chosen, and a
// plan with entries that cannot be looked up.
class ViljaNakymaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests find crops by name with indexOf, which would give -1 if the lists were not filled
    // yet.
    AlustaNimilistat();
    talteen_ = gLannoitteet;
    gLannoitteet.assign(3, tLannoite{});
    gLannoitteet[1].nimi = QStringLiteral("Y-lannos 1");
    gLannoitteet[1].NPK = QStringLiteral("20-3-8");
    gLannoitteet[2].nimi = QStringLiteral("Typpi 27");
    gLannoitteet[2].NPK = QStringLiteral("27-0-0");
    gLohko.Lohko = QStringLiteral("Kotipelto");
    gLohko.Pala = 2.5f;
  }
  void TearDown() override { gLannoitteet = talteen_; }

 private:
  std::vector<tLannoite> talteen_;
};

TEST_F(ViljaNakymaTest, AutumnPlanShowsTheSpringColumnAndItsHeading) {
  tViljaSuunnitelma s;
  // The record marks an autumn crop with -1 and a spring crop with 0.
  s.syysvilja = -1;
  s.KasviList = std::int16_t(gViljakasvit.indexOf(QStringLiteral("Syysvehnä")));
  s.lanInd = 1;
  s.lanKg = 150;
  s.syysvilInd = 2;
  s.syysvilKg = 200;
  s.tarveN = 40;
  s.tarveNsvKevat = 90;
  s.tarveEuN = 45;
  s.tarveEuNsvKevat = 95;
  // Supply is fertilizer plus manure, season by season: autumn 30 + 10 = 40, spring 54 + 5 = 59.
  // The limit column uses its own manure figures: 30 + 8 = 38 and 54 + 4 = 58.
  s.saantiLanN = 30;
  s.saantiLanNsvKevat = 54;
  s.lantaN = 10;
  s.lantaNsvKevat = 5;
  s.lantaEuN = 8;
  s.lantaEuNsvKevat = 4;
  s.seurVuodenN = 5;  // stored negated: shown as a deficit
  s.seurVuodenEuP = -3;
  s.voimaperaisyys = 5000;
  const tViljaNakyma v = ViljanNakyma(s, {});
  EXPECT_EQ(v.lblLohko, QStringLiteral("Kotipelto;  2,50 ha"));
  EXPECT_EQ(v.lblKasvi, QStringLiteral("Syysvehnä"));
  EXPECT_EQ(v.lblLannoite1, QStringLiteral("Y-lannos 1 20-3-8,  150 kg/ha"));
  EXPECT_EQ(v.lblSyysOtsikko, QStringLiteral("Kevätlannoite:"));
  EXPECT_EQ(v.lblLannoite2, QStringLiteral("Typpi 27 27-0-0,  200 kg/ha"));
  // The view puts autumn N at index 0 and spring N at 3, or at 2 in the limit column. The window's
  // state has the seasons the other way round, so indexes must not be carried over between the
  // two.
  EXPECT_EQ(v.lblTarve[0], QStringLiteral("40"));
  EXPECT_EQ(v.lblTarve[3], QStringLiteral("90"));
  EXPECT_EQ(v.lblEuTarve[2], QStringLiteral("95"));
  EXPECT_TRUE(v.euSarake2Nakyvissa);
  EXPECT_EQ(v.lblSaanti[0], QStringLiteral("40"));
  EXPECT_EQ(v.lblSaanti[3], QStringLiteral("59"));
  EXPECT_EQ(v.lblEuSaanti[0], QStringLiteral("38"));
  EXPECT_EQ(v.lblEuSaanti[2], QStringLiteral("58"));
  EXPECT_EQ(v.lblSeurVuodelle[0], QStringLiteral("-5"));
  // Zero is shown without a sign, while a stored -3 becomes "+3".
  EXPECT_EQ(v.lblSeurVuodelle[1], QStringLiteral("0"));
  EXPECT_EQ(v.lblSeurVuodelleEu[1], QStringLiteral("+3"));
  EXPECT_EQ(v.lblSatotaso, QStringLiteral(" 5000 kg/ha"));
}

TEST_F(ViljaNakymaTest, SpringPlanWithoutCompanionsAndManureSupplyAsStored) {
  tViljaSuunnitelma s;
  s.KasviList = std::int16_t(gViljakasvit.indexOf(QStringLiteral("Ohra")));
  s.suojavilja = 1;
  s.saantiLanN = 60;
  s.lantaN = 40;
  s.saantiLanP = 9;
  s.lantaP = 3;
  s.saantiLanK = 24;
  s.lantaK = 20;
  // The trace elements' K joins the supply: 24 + 20 + 1.5 = 45.5. Whole sums such as 60 + 40 = 100
  // are shown without decimals.
  s.dHiventenK = 1.5;
  const tViljaNakyma v = ViljanNakyma(s, {});
  EXPECT_EQ(v.lblKasvi, QStringLiteral("Ohra, suojavilja"));
  EXPECT_EQ(v.lblHivenet, QStringLiteral("Ei valittu"));
  EXPECT_EQ(v.lblSiemen0, QStringLiteral("Ei valittu"));
  EXPECT_EQ(v.lblSiemen1, QStringLiteral("Ei valittu"));
  // Manure amounts are present in the record, yet the caption says none is used: it does not
  // follow the amounts.
  EXPECT_EQ(v.lblLanta, QStringLiteral("Ei käytetä"));
  EXPECT_EQ(v.lblKorrenvahvistaja, QStringLiteral("Ei käytetä"));
  EXPECT_EQ(v.lblLannoite1, QStringLiteral("Ei väkilannoitetta"));
  EXPECT_EQ(v.lblSyysOtsikko, QStringLiteral("Lannoite 2:"));
  EXPECT_FALSE(v.euSarake2Nakyvissa);
  EXPECT_EQ(v.lblSaanti[0], QStringLiteral("100"));
  EXPECT_EQ(v.lblSaanti[1], QStringLiteral("12"));
  EXPECT_EQ(v.lblSaanti[2], QStringLiteral("45,5"));
  EXPECT_FALSE(v.muistilappuOn);
}

TEST_F(ViljaNakymaTest, TraceSeedManureNoteAndUnknownEntries) {
  tViljaSuunnitelma s;
  // One index past the end and one below zero: both must show "-" instead of reading outside the
  // name lists.
  s.KasviList = 999;
  s.Esikasvi = -3;
  s.lanInd = 50;  // not in the catalogue
  s.chkHivenet = 1;
  s.BLanNimi = QStringLiteral("Boori");
  s.BLanKg = 2;
  s.ZnLanNimi = QStringLiteral("Sinkki");
  // A trace element with a name but 0 kg is left out of the caption, so only boron and manganese
  // appear.
  s.ZnLanKg = 0;
  s.MnLanNimi = QStringLiteral("Mangaani");
  s.MnLanKg = 3;
  s.lannanKaytto = 3;
  s.lblLanta = QStringLiteral("Lietelanta 30 m3/ha. Kuivalanta 10 t/ha+muistilappu");
  // The mark "»" divides the manure note from the user's own memo.
  s.txtMuistilappu = QStringLiteral("Virtsa 5 m3/ha\r\n»muista");
  s.siemenenKaytto = 1;
  tSiemenSuunnitelma siemen;
  siemen.lajike0 = QStringLiteral("Vilde");
  siemen.kgHa0 = 200;
  const tViljaNakyma v = ViljanNakyma(s, siemen);
  EXPECT_EQ(v.lblKasvi, QStringLiteral("-"));
  EXPECT_EQ(v.lblEsikasvi, QStringLiteral("-"));
  EXPECT_EQ(v.lblLannoite1, QStringLiteral("Ei väkilannoitetta"));
  EXPECT_EQ(v.lblHivenet, QStringLiteral("Boori 2kg. Mangaani 3kg."));
  EXPECT_EQ(v.lblLanta, s.lblLanta + QStringLiteral(" +muistilappu."));
  EXPECT_EQ(v.lblSiemen0, QStringLiteral("Vilde, 200kg/ha"));
  // Seed is in use here, so the missing second variety gives an empty line and not "Ei valittu" as
  // in a plan without seed.
  EXPECT_EQ(v.lblSiemen1, QString());
  EXPECT_TRUE(v.muistilappuOn);
}

}  // namespace
}  // namespace ralvo
