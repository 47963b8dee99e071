// SPDX-License-Identifier: MIT
// "Jaa" and "Yhdistä" end to end: a linked parcel split along a cut drawn from
// one edge back to it, after a cut leaving the parcel was refused and one was
// declined with "Ei", then merged
// back; a failing link save leaves the map and the links as they were.
#include <gtest/gtest.h>

#include "map/KartanLiitokset.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "support/forms/MapWindowFixture.h"

using namespace ralvo;

namespace {

class SplitAndMerge : public test::MapWindowFixture {
 protected:
  void linkitaPelto() {
    suunnitelma->mcolKarttojenLiitokset.clear();
    LisaaKartanLiitos(suunnitelma->mcolKarttojenLiitokset, 1, taulu + QStringLiteral(".dbf"),
                      QStringLiteral("F0000000"));
    ASSERT_TRUE(TallennaKartanAvaimet(polku, suunnitelma->mcolKarttojenLiitokset));
  }
  // A notch cut from the parcel's lower edge back to it.
  void lovi() { syote.click(40, 10).click(40, 50).click(80, 50).click(80, 10); }
};

}  // namespace

TEST_F(SplitAndMerge, SplitThenMergeBackKeepsTheArea) {
  piirraNelio(10, 10, 100);
  linkitaPelto();

  test::MessageScript viestit;
  viestit.then(ui::Ok).then(ui::No).then(ui::Yes);
  syote.click(50, 60);                               // the parcel
  syote.click(30, 10).click(30, -40).click(70, 10);  // leaves the parcel
  syote.click(30, 10).click(50, 40).click(70, 10);   // refused with "Ei"
  lovi();
  ohjain<QPushButton>("cmdJaa")->click();
  ASSERT_EQ(viestit.count(), 3) << viestit.texts().join(u'|').toStdString();
  EXPECT_EQ(viestit.texts().front(),
            QStringLiteral("Jakoviiva kulkee kuvion ulkopuolella. Piirrä uusi jakoviiva."));
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Punaisen kuvion ala: 0,160 ha\nSinisen kuvion ala: 0,840 ha\r\rOnko "
                           "kuvio oikein?"));
  EXPECT_FALSE(onko(QStringLiteral("F0000000")));
  EXPECT_DOUBLE_EQ(ala(QStringLiteral("F0000001")), 1600);
  EXPECT_DOUBLE_EQ(ala(QStringLiteral("F0000002")), 8400);
  EXPECT_TRUE(suunnitelma->mcolKarttojenLiitokset.empty());
  colKartanAvaimet tallennetut;
  ASSERT_TRUE(LueKartanAvaimet(polku, tallennetut));
  EXPECT_TRUE(tallennetut.empty());
  EXPECT_FALSE(w->mbToimintoKesken);
  EXPECT_FALSE(QFile::exists(HaeKarttojenJuurikansio() + QStringLiteral("/temp.dbf")));

  viestit.clear();
  viestit.then(ui::Yes);
  syote.click(60, 30).click(20, 100);
  ohjain<QPushButton>("cmdYhdista")->click();
  ASSERT_EQ(viestit.count(), 1);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Uuden kuvion ala: 1,000 ha\nOnko kuvio oikein?"));
  EXPECT_FALSE(onko(QStringLiteral("F0000001")));
  EXPECT_FALSE(onko(QStringLiteral("F0000002")));
  EXPECT_FALSE(onko(QStringLiteral("F0000000")));  // a key is given once
  EXPECT_NEAR(ala(QStringLiteral("F0000003")), 10000, 1e-6);
}

TEST_F(SplitAndMerge, FailedLinkSaveChangesNothing) {
  piirraNelio(10, 10, 100);
  linkitaPelto();
  test::MessageScript viestit;
  viestit.then(ui::Yes);
  viestit.acceptAll();
  const QString oikea = gSuunnitelmaikkuna.pubDBPolku;
  gSuunnitelmaikkuna.pubDBPolku = QDir::temp().filePath(QStringLiteral("ei/ole/kansiota.db"));
  syote.click(50, 60);
  lovi();
  ohjain<QPushButton>("cmdJaa")->click();
  gSuunnitelmaikkuna.pubDBPolku = oikea;
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
  EXPECT_DOUBLE_EQ(ala(QStringLiteral("F0000000")), 10000);
  EXPECT_FALSE(onko(QStringLiteral("F0000001")));
  EXPECT_EQ(suunnitelma->mcolKarttojenLiitokset.size(), 1u);
}

TEST_F(SplitAndMerge, MergeRefusesTheSameFigureTwice) {
  piirraNelio(10, 10, 100);
  test::MessageScript viestit;
  viestit.acceptAll();
  syote.click(50, 50).click(60, 60);
  ohjain<QPushButton>("cmdYhdista")->click();
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Valitsit uudelleen ensiksi osoittamasi kuvion."));
  EXPECT_TRUE(onko(QStringLiteral("F0000000")));
  EXPECT_FALSE(w->mbToimintoKesken);
}
