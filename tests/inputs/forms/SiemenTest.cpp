// SPDX-License-Identifier: MIT
// The seed window driven as the crop planning windows drive it: reset the
// record, prepare the window, maybe restore the previous parcel's plan,
// show it; the answer read from miKumpiPainike and gSiemenSuunnitelma.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "inputs/forms/Siemen.h"
#include "plandb/tLajike.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Gives each test a variety list with "-" at index 0, Kustaa at 1 and Timotei at 2, and a reset
// gSiemenSuunnitelma. The window, the list and the record are globals, so they are set up and
// taken down around each test.
class SiemenIkkuna : public ::testing::Test {
 protected:
  void SetUp() override {
    tLajike kustaa;
    kustaa.fdtxtLajike = QStringLiteral("Kustaa");
    kustaa.fdsgKylvotiheys = 500;
    kustaa.fdsgTsp = 45.5f;
    kustaa.fdsgItavyys = 95;
    // Differs from the rate that the other figures give, 500 x 45.5 / 95 = 239.5, so a test can
    // tell which of the two the window shows.
    kustaa.fdsgKgHa = 180;
    kustaa.fdiMinkaVuodenSiementa = 2006;
    tLajike timotei;
    timotei.fdtxtLajike = QStringLiteral("Timotei");
    // Timotei gets a rate but no seed year, which is why its year label is expected to be empty.
    timotei.fdsgKgHa = 15;
    gLajikkeet = {lajikePaikanpitaja(), kustaa, timotei};
    NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  }
  void TearDown() override {
    // Also runs when "OK" has already unloaded the window, and removes one that a failed ASSERT
    // left prepared.
    Siemen::pura();
    gLajikkeet.clear();
  }

  // A plan that the window must not show.
  static tSiemenSuunnitelma tallennettu() {
    // The figures agree with the first test's area: 200 x 2.35 = 470. That test passes this plan
    // to the window; the cancel test puts it in the global record and expects it back unchanged.
    tSiemenSuunnitelma s;
    s.lajike0 = QStringLiteral("Vanha");
    s.kylvotiheys = 400;
    s.kgHa0 = 200;
    s.yhteensa0 = 470;
    s.lajike1 = QStringLiteral("Apila");
    s.kgHa1 = 5;
    return s;
  }
};

QString teksti(QWidget* d, const char* nimi) {
  return test::control<QLineEdit>(d, QString::fromLatin1(nimi))->text();
}

// Both calls are needed: setCurrentIndex moves the selection, while activated, which Qt emits for
// a user's choice, tells the window that a variety was picked.
void valitse(QWidget* d, int rivi, int indeksi) {
  auto* lista = test::control<QComboBox>(d, QStringLiteral("lstLajike_%1").arg(rivi));
  lista->setCurrentIndex(indeksi);
  Q_EMIT lista->activated(indeksi);
}

}  // namespace

TEST_F(SiemenIkkuna, OpensEmptyChoosesVarietiesComputesAndStores) {
  tSiemenSuunnitelma s = tallennettu();
  TaytaSiemenlomake(QStringLiteral("Pelto"), 2.35f, QStringLiteral("Ohra"), s);
  test::MessageScript viestit;
  // The handler is queued first because NaytaSiemenlomake() blocks until the window closes; the
  // steps in it run during that call.
  test::onNextModal([](QWidget* d) {
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(test::control<QComboBox>(d, QStringLiteral("lstLajike_%1").arg(i))->currentText(),
                QStringLiteral("-"));
    for (const char* k : {"txtKylvotiheys", "txtTsp", "txtItavyys", "txtKgHa_0", "txtYhteensa_0",
                          "txtKgHa_1", "txtYhteensa_1"})
      EXPECT_EQ(teksti(d, k), QString()) << k;
    EXPECT_EQ(test::control<QLabel>(d, "lblPala")->text(), QStringLiteral("2,35"));

    valitse(d, 0, 1);  // the variety's own rate replaces the computed one
    EXPECT_EQ(teksti(d, "txtKylvotiheys"), QStringLiteral("500"));
    EXPECT_EQ(teksti(d, "txtTsp"), QStringLiteral("45,5"));
    EXPECT_EQ(teksti(d, "txtKgHa_0"), QStringLiteral("180"));
    // 180 x 2.35 = 423, expected as 420, to the nearest ten.
    EXPECT_EQ(teksti(d, "txtYhteensa_0"), QStringLiteral("420"));
    EXPECT_EQ(test::control<QLabel>(d, "lblSiemenenVuosi_0")->text(),
              QStringLiteral("vuoden 2006 siementä"));
    valitse(d, 0, 0);  // "-" empties the boxes but keeps the year
    EXPECT_EQ(teksti(d, "txtKylvotiheys"), QString());
    EXPECT_EQ(teksti(d, "txtYhteensa_0"), QString());
    EXPECT_EQ(test::control<QLabel>(d, "lblSiemenenVuosi_0")->text(),
              QStringLiteral("vuoden 2006 siementä"));

    // A name that is not in the list, so no variety supplies figures and the rate has to come from
    // the three typed ones.
    test::control<QComboBox>(d, "lstLajike_0")->setEditText(QStringLiteral("Oma ohra"));
    test::typeText(d, "txtKylvotiheys", "500");
    test::typeText(d, "txtTsp", "45");
    test::typeText(d, "txtItavyys", "95");
    // 500 x 45 / 95 = 236.8, expected as 240; for the area, 240 x 2.35 = 564, expected as 560.
    EXPECT_EQ(teksti(d, "txtKgHa_0"), QStringLiteral("240"));
    EXPECT_EQ(teksti(d, "txtYhteensa_0"), QStringLiteral("560"));
    // Two key presses remove both digits of "95". With no germination to divide by, the rate and
    // the total must go empty rather than keep their old values.
    test::pressKey(d, "txtItavyys", Qt::Key_Backspace);
    test::pressKey(d, "txtItavyys", Qt::Key_Backspace);
    EXPECT_EQ(teksti(d, "txtKgHa_0"), QString());
    EXPECT_EQ(teksti(d, "txtYhteensa_0"), QString());
    // Brings back the 240 and 560 that the record is expected to hold after "OK".
    test::typeText(d, "txtItavyys", "95");

    valitse(d, 1, 2);
    EXPECT_EQ(teksti(d, "txtKgHa_1"), QStringLiteral("15"));
    // 15 x 2.35 = 35.25, expected as 35: the second seed's total is to the nearest whole, not the
    // nearest ten.
    EXPECT_EQ(teksti(d, "txtYhteensa_1"), QStringLiteral("35"));
    EXPECT_EQ(test::control<QLabel>(d, "lblSiemenenVuosi_1")->text(), QString());
    test::click(d, "OK");
  });
  NaytaSiemenlomake();
  EXPECT_EQ(viestit.count(), 0);
  // -1 is the answer after "OK"; the cancel test expects 0.
  EXPECT_EQ(Siemen::miKumpiPainike, -1);
  EXPECT_EQ(Siemen::ikkuna(false), nullptr);  // unloaded by "OK"
  EXPECT_EQ(gSiemenSuunnitelma.lajike0.trimmed(), QStringLiteral("Oma ohra"));
  EXPECT_FLOAT_EQ(gSiemenSuunnitelma.kylvotiheys, 500);
  EXPECT_FLOAT_EQ(gSiemenSuunnitelma.tsp, 45);
  EXPECT_FLOAT_EQ(gSiemenSuunnitelma.kgHa0, 240);
  EXPECT_FLOAT_EQ(gSiemenSuunnitelma.yhteensa0, 560);
  EXPECT_EQ(gSiemenSuunnitelma.lajike1.trimmed(), QStringLiteral("Timotei"));
  EXPECT_FLOAT_EQ(gSiemenSuunnitelma.yhteensa1, 35);
}

TEST_F(SiemenIkkuna, RestoresThePreviousParcelsPlan) {
  tEdellinenSiemen e;
  // The leading space and the lower case, like the capitals of "TIMOTEI" below, must not prevent a
  // match; the box then shows the list's own spelling, "Kustaa".
  e.lajike0 = QStringLiteral(" kustaa");
  e.kylvotiheys = 450;
  e.tsp = 45.5f;
  // A stored zero is expected as an empty box, and the missing germination must not clear the
  // restored rate of 182.5.
  e.itavyys = 0;
  e.kgHa0 = 182.5f;
  e.lajike1 = QStringLiteral("TIMOTEI");
  e.kgHa1 = 18;
  // toinen tells whether the second seed is restored too; without it both of that seed's boxes
  // stay empty.
  struct {
    bool toinen;
    const char* kgHa1;
    const char* yhteensa1;
  } tapaukset[] = {{true, "18", "56"}, {false, "", ""}};
  for (const auto& t : tapaukset) {
    // The window has to be prepared first, since the restore writes into it and returns false when
    // there is none. It is never shown here, so no modal handler is needed.
    TaytaSiemenlomake(QStringLiteral("Pelto"), 3.1f, QStringLiteral("Ohra"), gSiemenSuunnitelma);
    ASSERT_TRUE(AsetaEdellinenSiemensuunnitelma(e, t.toinen));
    QWidget* d = Siemen::ikkuna(false);
    EXPECT_EQ(test::control<QComboBox>(d, "lstLajike_0")->currentText(), QStringLiteral("Kustaa"));
    EXPECT_EQ(teksti(d, "txtKylvotiheys"), QStringLiteral("450"));
    EXPECT_EQ(teksti(d, "txtTsp"), QStringLiteral("45"));
    EXPECT_EQ(teksti(d, "txtItavyys"), QString());
    EXPECT_EQ(teksti(d, "txtKgHa_0"), QStringLiteral("182,5"));
    // 182.5 x 3.1 = 565.75, expected as 570; the second seed's 18 x 3.1 = 55.8 is expected as 56.
    EXPECT_EQ(teksti(d, "txtYhteensa_0"), QStringLiteral("570"));
    EXPECT_EQ(teksti(d, "txtKgHa_1"), QString::fromLatin1(t.kgHa1));
    EXPECT_EQ(teksti(d, "txtYhteensa_1"), QString::fromLatin1(t.yhteensa1));
    // Unloads the window so that the second case cannot pass or fail on boxes the first one
    // filled.
    Siemen::pura();
  }
  // A name that no row has leaves the window as prepared; no window, no restore.
  e.lajike0 = QStringLiteral("Tuntematon");
  TaytaSiemenlomake(QStringLiteral("Pelto"), 3.1f, QStringLiteral("Ohra"), gSiemenSuunnitelma);
  // An unknown name still returns true: the result tells that there was a window, not that a
  // variety was found.
  ASSERT_TRUE(AsetaEdellinenSiemensuunnitelma(e, false));
  EXPECT_EQ(teksti(Siemen::ikkuna(false), "txtKylvotiheys"), QString());
  Siemen::pura();
  EXPECT_FALSE(AsetaEdellinenSiemensuunnitelma(e, false));
}

TEST_F(SiemenIkkuna, OkRefusesWithoutACropSeedNameAndCancelKeepsTheRecord) {
  TaytaSiemenlomake(QStringLiteral("Pelto"), 1, QStringLiteral("Ohra"), gSiemenSuunnitelma);
  // Set after the window was prepared, so the record differs from the empty boxes and any write by
  // the refused "OK" or by the cancel would show.
  gSiemenSuunnitelma = tallennettu();
  test::MessageScript viestit;
  viestit.acceptAll();
  test::onNextModal([](QWidget* d) {
    // A total without a seed name is what makes "OK" refuse; the window must then stay open.
    test::typeText(d, "txtYhteensa_0", "420");
    test::click(d, "OK");
    EXPECT_TRUE(d->isVisible());
    // A 41st character of a name is refused.
    auto* nimi = test::control<QComboBox>(d, "lstLajike_1");
    // Setting the text fills the name to exactly 40 characters, so the key event that follows is
    // the one over the limit. It goes to the line edit inside the combo box, where typing arrives.
    nimi->setEditText(QString(40, u'n'));
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(nimi->lineEdit(), &x);
    EXPECT_EQ(nimi->currentText().size(), 40);
    test::click(d, "Peruuta");
  });
  NaytaSiemenlomake();
  // The order matters: the refusal by "OK" comes first, then the length limit. Cancelling adds no
  // message of its own.
  EXPECT_EQ(viestit.texts(),
            QStringList({QStringLiteral("Viljelykasvin siemenelle ei ole annettu nimeä."),
                         QStringLiteral("Kentässä sallitaan vain 40 merkkiä")}));
  EXPECT_EQ(Siemen::miKumpiPainike, 0);
  EXPECT_EQ(gSiemenSuunnitelma, tallennettu());
}
