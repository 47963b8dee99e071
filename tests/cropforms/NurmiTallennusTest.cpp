// The grassland window's fertilizer choice steps, the checks on OK, the
// store and fill of its record and the view's texts.
#include <gtest/gtest.h>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/grassland/NurmiTallennus.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"

namespace ralvo {
namespace {

class NurmiTallennusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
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
    lstKasvi_Click(t, int(gNurmikasvit.indexOf(QStringLiteral("Monivuotinen nurmi"))));
    for (int i = 0; i < 4; ++i) TyhjennaLannoitepaikka(i);
  }
  void maarat(int k, const char* n, const char* p, const char* kali) {
    t.ruudukko.maara[size_t(k)] = {QString::fromUtf8(n), QString::fromUtf8(p),
                                   QString::fromUtf8(kali)};
  }
  tNurmiTila t;
};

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
    t.ruudukko.tarve[size_t(c.k - 1)][1] = QString::fromUtf8(c.tarveP);
    t.ruudukko.vahennys[size_t(c.k - 1)][1] = QString::fromUtf8(c.vahennysP);
    const tNurmenLannoitepyynto p = NurmenLannoitepyynto(t, c.k);
    EXPECT_EQ(p.askel, c.askel);
    EXPECT_EQ(p.pRaja, c.pRaja);
  }
}

TEST_F(NurmiTallennusTest, ChoosingForApplicationOneOffersToReplanTheLaterOnes) {
  for (bool kylla : {true, false}) {
    SCOPED_TRACE(kylla);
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

TEST_F(NurmiTallennusTest, SupplementaryFertilizerOfferedAndRemovedFromItsApplication) {
  EXPECT_EQ(TaydennykselleKertoja(t), 0);
  t.ruudukko.viimeinenNakyva = 2;
  gValittuLannoite[0] = 1;
  gValittuLannoite[2] = 1;
  EXPECT_EQ(TaydennykselleKertoja(t), 3);
  gValittuLannoite[2] = 0;
  gValittuLannoite[0] = 0;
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
  gValittuLannoiteKg[2] = 50;
  std::array<QString, 4> v = NurmenTarkistukset(t);
  EXPECT_TRUE(v[0].isEmpty());
  EXPECT_TRUE(v[1].isEmpty());
  EXPECT_TRUE(v[2].startsWith(QStringLiteral("Fosforin saanti 3. lannoituksessa")));
  // 25 kg of P in application 2 is above 20.
  gValittuLannoite[1] = 2;
  gValittuLannoiteKg[1] = 250;
  t.lblEuSaantiYht[0] = 200;
  t.lblEuTarveYht[0] = 150;
  t.lblSeurVuodenEuP = QStringLiteral("12");
  v = NurmenTarkistukset(t);
  for (const QString& s : v) EXPECT_FALSE(s.isEmpty());
}

TEST_F(NurmiTallennusTest, StoreAndFillKeepTheValuesWithSignsReversed) {
  NurmenLannoiteValittu(t, 1, 1, 100);
  t.lblSeurVuodenEuP = QStringLiteral("+12");
  t.txtSeurVuodenP = QStringLiteral("+12");
  t.lblLanta = {-5, -3, -2};
  t.lblYmpLanta = {-4, -3};
  t.chkKorjausYmpMukaan = false;
  tNurmiSuunnitelma s;
  ASSERT_TRUE(TallennaFrmNurmet(t, QStringLiteral("muistio"), s));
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
  ASSERT_TRUE(TallennaFrmNurmet(takaisin, QStringLiteral("muistio"), uudelleen));
  EXPECT_EQ(uudelleen.lblSeurVuodenEuP, s.lblSeurVuodenEuP);
  EXPECT_EQ(uudelleen.lan1Ind, s.lan1Ind);
  EXPECT_EQ(uudelleen.typpi1, s.typpi1);
}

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
  s.lan2Ruutu = 1;
  s.lan4Ind = 2;
  s.lan4Kg = 50;
  s.lan4ruutu = 1;
  s.lan4Kerralle = 1;
  s.txtSeurVuodenP = -12;
  // The analysis text keeps its 11 stored characters.
  const tNaytaNurmiTekstit v = NaytaNurmiTekstit(s);
  EXPECT_EQ(v.lblLohko, QStringLiteral("Pelto;  2,5 ha"));
  EXPECT_EQ(v.lblTuotantomuoto, QStringLiteral("Laidun, 2 korjuukertaa"));
  EXPECT_EQ(v.lblLannoite[0], QStringLiteral("Typpi 27-0-0      100 kg/ha"));
  EXPECT_EQ(v.lblLannoite[1], kEiVakilannoitetta);
  EXPECT_EQ(v.lblLannoite[2], QStringLiteral("-"));
  EXPECT_EQ(v.lblTaydennyslannoite, QStringLiteral("1:lle Fosfori 10-10-0     50 kg/ha"));
  EXPECT_EQ(v.lblLanta, QStringLiteral("Ei käytetä"));
  EXPECT_EQ(v.lblSeurVuodelle[1], QStringLiteral("+12"));
}

}  // namespace
}  // namespace ralvo
