// SPDX-License-Identifier: MIT
// The other-crops window and its view driven as a user would, alone and
// from the plan window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "app/CropWindowHooks.h"
#include "app/PlanWindowCommands.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tMuutSuunnitelma.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"
#include "support/PlanRecordRoundTrip.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

namespace ralvo {
namespace {

struct MuutIkkuna : ::testing::Test {
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    gLohko.keyLohko = 1;
    gLohko.Lohko = QStringLiteral("Kotipelto");
    gLohko.Pala = 2.5f;
    const QString e;
    gLohkonNaytteet.LisaaNayteArvoina(1, 1, true, e, e, 0, e, e, e, e, 0, e, e, e, e, e,
                                      QStringLiteral("Hyvä"), e, QStringLiteral("Hyvä"), e, e, e, e,
                                      e, e, e, e, e, e);
    w().msSuunnittelutapa = QStringLiteral("Tarkennettu");
    w().nollaa();
  }
  void TearDown() override { frmMuut::pura(); }
  frmMuut& w() { return frmMuut::lomake(); }
  void valitse(const char* kasvi) {
    w().lstKasvi->setCurrentRow(int(gMuutKasvit.indexOf(QString::fromUtf8(kasvi))));
  }
};

TEST_F(MuutIkkuna, ScrollBarWritesAtMost200AndKZeroPaintsTheCarriedKRed) {
  valitse("Herne");
  w().scrollMuutaN->setValue(250);
  EXPECT_EQ(w().txtSumma[0]->text(), QStringLiteral("200"));
  EXPECT_EQ(w().scrollMuutaN->value(), 200);
  w().miSiirtynytK = 12;
  w().asetaTeksti(QStringLiteral("txtEdVuodenKorjaus_2"), QStringLiteral("+12"));
  w().chkSiirtyvaKonNollaBox->click();
  EXPECT_EQ(w().txtEdVuodenKorjaus[2]->text(), QStringLiteral("+0"));
  EXPECT_TRUE(w().txtEdVuodenKorjaus[2]->styleSheet().contains(QStringLiteral("255, 0, 0")));
}

TEST_F(MuutIkkuna, SmallNeedLeavesFertilizerOneTickedWithoutAFertilizer) {
  valitse("Herne");
  w().tila().txtSumma = {4, 3, 5};
  test::MessageScript viestit;
  viestit.then(ui::Yes);
  w().chkLannoite->click();
  EXPECT_TRUE(w().chkLannoite->isChecked());
  EXPECT_EQ(w().findChild<QLabel*>(QStringLiteral("lblLannoite"))->text(),
            QStringLiteral("Ei väkilannoitetta"));
  EXPECT_EQ(gValittuLannoite[0], 0);
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Ravinnetarve on merkityksettömän pieni. "
                                               "Jätetäänkö lannoite valitsematta?"));
}

TEST_F(MuutIkkuna, OkOnFallowStoresNoFertilizerWithoutAsking) {
  valitse("Kesanto");
  gLomakeHyvaksytty = 0;
  test::MessageScript viestit;
  w().OK_Click();
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_EQ(viestit.count(), 0);
  EXPECT_EQ(gMuutSuunnitelma.lstKasvi, 1);
  EXPECT_EQ(gMuutSuunnitelma.chkLannoite, 1);
  EXPECT_EQ(gMuutSuunnitelma.lanInd, 0);
  EXPECT_EQ(gMuutSuunnitelma.lanNimi, QStringLiteral("Ei lannoitetta"));
}

TEST_F(MuutIkkuna, OkNeedsACropAndANameForAnOtherCrop) {
  test::MessageScript viestit;
  viestit.then(ui::Ok).then(ui::Ok);
  w().OK_Click();
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kasvia ei ole valittu."));
  valitse("Muut peltokasvit");
  EXPECT_TRUE(w().txtKasvilaji->isEnabled());
  w().OK_Click();
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Anna kasville nimi"));
}

// The samples open under the parcel's name as it reads, not padded to the
// width of its field.
TEST_F(MuutIkkuna, SamplesShowTheParcelsNameWithoutItsPadding) {
  EXPECT_EQ(test::textInDialogOpenedBy(&w(), "cmdNaytteet", "lblLohkonNimi", "cmdSulje"),
            "Kotipelto");
}

// Filled from a stored plan whose every column differs from the others, OK
// stores each column back from where the fill put it.
TEST_F(MuutIkkuna, StoredPlanComesBackColumnForColumn) {
  gLannoitteet.resize(3);
  gLannoitteet[1].nimi = QStringLiteral("Herneen Y");
  gLannoitteet[1].NPK = QStringLiteral("5-8-16");
  // Its P keeps the manure-P exception from holding: the plan's P limit and
  // next year's P are then the ones it stored.
  gLannoitteet[1].p = 8;
  gLannoitteet[2].nimi = QStringLiteral("Kalisuola");
  gLannoitteet[2].NPK = QStringLiteral("0-0-50");
  for (tLannoite& l : gLannoitteet) l.sallittuLohkolla = -1;
  clsLanta lanta;
  lanta.milleLevityskerralle = 1;
  lanta.lantanimi = QStringLiteral("Lietelanta");
  gLannat.LisaaLanta(lanta);
  gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("9.0");

  tMuutSuunnitelma s;
  test::fillDistinct(s, muutSarakkeet());
  // What the window's lists, boxes and catalogue can hold.
  s.lstKasvi = std::int16_t(gMuutKasvit.indexOf(QStringLiteral("Herne")));
  s.txtKasvilaji = QStringLiteral("Herne");
  s.lstEsikasvi = 5;
  s.txtEsikasvi = gEsikasvit[5];
  s.alue = 1;
  s.maalajiryhma = 2;
  s.chkErikoislannoite = -11;
  for (std::int16_t* ruutu : {&s.chkYmpP, &s.chkVaihdaYmp, &s.chkLannoite, &s.chk2Lannoite,
                              &s.siemenenKaytto, &s.chkHivenet})
    *ruutu = 1;
  s.lanInd = 1;
  s.lan2Ind = 2;
  s.lannanKaytto = 1;
  gMuutSuunnitelma = s;
  gKorjaustila = 1;

  test::MessageScript viestit;
  viestit.acceptAll();
  w().tayta();
  viestit.clear();
  viestit.then(ui::No);  // the N check: store anyway
  // The store starts from a record whose columns hold what no window writes.
  test::expectWindowStoresAsFilled(
      gMuutSuunnitelma, s, muutSarakkeet(), [&] { w().OK_Click(); }, viestit,
      {"sallitutLannoitteet", "lanNimi", "lan2Nimi", "saantiLanN", "saantiLanP", "saantiLanK",
       "lblLanta", "captPerunanSatotaso", "txtEuSeliteN", "txtEuSeliteP"});
  gKorjaustila = 0;
}

// A seed grass's row under the exception whose next-year P was counted from
// neither 20 nor 30: "Korjaa" says its P limit cannot be read and shows no
// figure for it; OK stores the figures the window works out.
TEST_F(MuutIkkuna, AStoredPLimitThatCannotBeReadShowsNoFigureAndOKStoresTheWindows) {
  gSuunnitelmaikkuna.msSuunnitelmanVersio = QStringLiteral("9.0");
  w().mbTilallaLannan15KgP = true;
  clsLanta lanta;
  lanta.milleLevityskerralle = 1;
  lanta.lantanimi = QStringLiteral("Lietelanta");
  lanta.saantiP = lanta.saantiEuP = 11;
  gLannat.LisaaLanta(lanta);
  tMuutSuunnitelma s;
  s.lstKasvi = std::int16_t(gMuutKasvit.indexOf(QStringLiteral("Siemennurmi timotei")));
  s.txtKasvilaji = QStringLiteral("Siemennurmi timotei");
  s.lannanKaytto = 1;
  s.lblEuLantaP = 11;
  s.bLannan15kgP = true;
  s.chkLannoite = 1;
  s.tarveEuP = 4;
  s.lblSeurVuodenEuP = 4 - 11;
  gMuutSuunnitelma = s;
  gKorjaustila = 1;
  test::MessageScript viestit;
  viestit.acceptAll();
  w().tayta();
  EXPECT_TRUE(viestit.texts().join(u'|').contains(QStringLiteral("ei voida lukea P-rajaa")))
      << viestit.texts().join(u'|').toStdString();
  EXPECT_EQ(w().findChild<QLabel*>(QStringLiteral("lblEuSumma_1"))->text(), QStringLiteral("?"));
  EXPECT_EQ(w().findChild<QLabel*>(QStringLiteral("lblSeurVuodenEuP"))->text(),
            QStringLiteral("?"));
  viestit.clear();
  viestit.acceptAll(false);
  w().OK_Click();
  EXPECT_EQ(gLomakeHyvaksytty, -1) << viestit.texts().join(u'|').toStdString();
  // "Hyvä": the 20-kg exception beside the table's 4, manure P 11.
  EXPECT_EQ(gMuutSuunnitelma.tarveEuP, 20);
  EXPECT_EQ(gMuutSuunnitelma.lblSeurVuodenEuP, 20 - 11);
  gKorjaustila = 0;
}

// ---------------------------------------------------------------- from the plan window

struct MuutSuunnittele : test::PlanWindowFixture {};

TEST_F(MuutSuunnittele, PotatoAt40IsStoredReopenedWith40AndShownInTheView) {
  kirjoitaKotipelto();
  kytkeSuunnitelmanKomennot();
  kytkeViljelykasviikkunat();
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  ikkuna()->ValitseListanLohko(1);
  test::MessageScript viestit;
  viestit.acceptAll();
  // Last year's corrections in sight, as each path shows them.
  const auto korjaukset = [](QWidget* d) {
    QStringList t;
    for (const char* nimi :
         {"txtEdVuodenKorjaus_2", "txtEdVuodenEuKorjaus_0", "txtEdVuodenEuKorjaus_1"})
      t << test::control<QLineEdit>(d, QLatin1String(nimi))->text();
    return t;
  };
  QStringList suunnitellessa, korjatessa;
  test::onNextModal([&](QWidget* valitsin) {
    test::onNextModal([&](QWidget* d) {
      suunnitellessa = korjaukset(d);
      test::control<QListWidget>(d, QStringLiteral("lstKasvi"))
          ->setCurrentRow(int(gMuutKasvit.indexOf(QStringLiteral("Ruokaperuna"))));
      test::click(d, QStringLiteral("optPerunanSatotaso_1"));
      test::click(d, QStringLiteral("cmdEiLannoitetta_0"));
      test::click(d, QStringLiteral("OK"));
    });
    test::click(valitsin, QStringLiteral("optRyhma_2"));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusSuunnittele"));
  ASSERT_EQ(gLomakeHyvaksytty, -1) << viestit.texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT tauluTamaVuosi FROM LOHKOT")),
            QStringLiteral("MUUT "));
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT optPerunanSatotaso FROM MUUT")),
            QStringLiteral("40"));
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT captPerunanSatotaso FROM MUUT")),
            QStringLiteral("40 t/ha"));

  // The other option selected meanwhile: Korjaa selects the stored one.
  frmMuut::lomake().tila().optPerunanSatotaso = 0;
  ikkuna()->ValitseListanLohko(1);
  bool nelja = false;
  test::onNextModal([&](QWidget* d) {
    nelja = test::control<QRadioButton>(d, QStringLiteral("optPerunanSatotaso_1"))->isChecked();
    test::click(d, QStringLiteral("Peruuta"));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusMuuta"));
  EXPECT_TRUE(nelja);

  // Korjaa in a later session, the window made anew: a zero correction keeps
  // the sign the window wrote when planning.
  frmMuut::pura();
  ikkuna()->ValitseListanLohko(1);
  test::onNextModal([&](QWidget* d) {
    korjatessa = korjaukset(d);
    test::click(d, QStringLiteral("Peruuta"));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusMuuta"));
  EXPECT_EQ(suunnitellessa, QStringList(3, QStringLiteral("+0")));
  EXPECT_EQ(korjatessa, suunnitellessa);

  ikkuna()->ValitseListanLohko(1);
  QString kasvi;
  test::onNextModal([&](QWidget* d) {
    kasvi = test::control<QLabel>(d, QStringLiteral("lblKasvi"))->text();
    test::click(d, QStringLiteral("OK"));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusNayta"));
  EXPECT_EQ(kasvi, QStringLiteral("Ruokaperuna (40 t/ha)"));
}

}  // namespace
}  // namespace ralvo
