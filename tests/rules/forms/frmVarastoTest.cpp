// SPDX-License-Identifier: MIT
// The manure opening stocks: rows in columns of 13, ticking and unticking,
// what acceptance writes, and the estimate placed, refused or left to the
// user.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/forms/ProgramInfo.h"
#include "inputs/forms/frmLantamaara.h"
#include "inputs/forms/frmVarasto.h"
#include "plandb/tLantalaji.h"
#include "rules/forms/StockPlanFixture.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Answers the estimator with an amount as if "Siirrä" was pressed.
void arvioi(std::int32_t maara) {
  // Only registers the answer, so it must be called before cmdArvioi_Click. The amount is captured
  // by value because the lambda runs after this function has returned.
  test::onNextModal([maara](QWidget* d) {
    auto* arvio = qobject_cast<frmLantamaara*>(d);
    ASSERT_NE(arvio, nullptr);
    EXPECT_EQ(arvio->txtSumma->text(), "");
    // The estimator is kept between estimates, so these checks also prove that the previous button
    // and sum were reset before it was shown again.
    EXPECT_EQ(arvio->pubKumpiPainike, 0);
    arvio->pubKumpiPainike = -1;
    arvio->pubLannanMaara = maara;
    // Hiding a modal dialog ends its event loop but leaves the object and its fields for the
    // caller to read.
    arvio->hide();
  });
}

}  // namespace

TEST(Lantavarastodialogi, FourteenTypesMakeColumnsOfThirteenAndOne) {
  QStringList nimet;
  for (int i = 1; i <= 14; ++i) nimet << QStringLiteral("Laji %1").arg(i);
  const std::vector<int> nollat(14, 0);
  frmVarasto d(frmVarasto::lantalaji(), nimet, nollat, nollat);
  // Fourteen types and the template at index 0, so type n is found at index n.
  ASSERT_EQ(d.chkLannoite.size(), 15u);
  EXPECT_FALSE(d.chkLannoite[0]->isVisibleTo(&d)) << "the template";
  const auto paikka = [&](int n) { return d.chkLannoite[std::size_t(n)]->geometry().topLeft(); };
  EXPECT_EQ(paikka(1), QPoint(twipsToPx(240), twipsToPx(550)));
  // The thirteenth row is twelve steps of 360 twips below the first: 550 + 4320 = 4870.
  EXPECT_EQ(paikka(13), QPoint(twipsToPx(240), twipsToPx(550 + 12 * 360)));
  // The fourteenth type starts a new column at the top, 4200 twips to the right of the first.
  EXPECT_EQ(paikka(14), QPoint(twipsToPx(4440), twipsToPx(550)));
  EXPECT_EQ(d.txtVarasto[14]->x(), twipsToPx(4440 + 2350));
  EXPECT_EQ(d.lblJaljella[14]->geometry().topLeft(),
            QPoint(twipsToPx(4440 + 3250), twipsToPx(610)));
  // The width follows the last column's left edge: 4440 + 4116 = 8556 twips.
  EXPECT_EQ(d.width(), twipsToPx(4440 + 4116));
  EXPECT_TRUE(d.cmdArvioi->isVisibleTo(&d));
  // Whole-pixel division can shift the centre slightly, hence the tolerance of 2.
  EXPECT_NEAR(d.cmdHyvaksy->geometry().center().x(), d.width() / 2, 2);
  EXPECT_GT(d.cmdHylkaa->x(), d.cmdHyvaksy->geometry().right());
  EXPECT_LT(d.cmdArvioi->geometry().right(), d.cmdHyvaksy->x());
  EXPECT_FALSE(d.txtVarasto[1]->isEnabled()) << "unticked without a stock";
}

// Only B starts with a stock, 40 at the start and 30 left, so it alone is ticked at first.
TEST(Lantavarastodialogi, TheEstimateGoesToTheFirstTickedEmptyEntryOrIsRefused) {
  test::MessageScript script;
  frmVarasto d(frmVarasto::lantalaji(), {"A", "B", "C"}, {0, 40, 0}, {0, 30, 0});
  EXPECT_TRUE(d.chkLannoite[2]->isChecked());
  EXPECT_EQ(d.lblJaljella[2]->text(), "30");

  script.then(ui::Ok);
  // B is ticked but already filled, and A and C are unticked, so 500 has no place to go and is
  // only told to the user.
  arvioi(500);
  d.cmdArvioi_Click();
  EXPECT_EQ(script.lastText(),
            "Ohjelma ei osaa sijoittaa lannan määrää oikeaan kenttään. Tee se käsin.\n\n"
            "Arvioitu määrä on 500 m3");

  d.chkLannoite[3]->setChecked(true);
  // setChecked() does not emit clicked(), so the handler is called by hand.
  d.chkLannoite_Click(3);
  EXPECT_TRUE(d.txtVarasto[3]->isEnabled());
  script.then(ui::Ok);
  // There is now a place for the amount, C, but 10000 is over the limit and the entry must stay at
  // 0.
  arvioi(10000);
  d.cmdArvioi_Click();
  EXPECT_EQ(script.lastText(), "Arvioitu lantamäärä on liian suuri. Luvun on oltava alle 9999");
  EXPECT_EQ(d.txtVarasto[3]->text(), "0");

  arvioi(300);
  // An entry of "0" counts as empty: B is passed over with its 40 and C takes the 300.
  d.cmdArvioi_Click();
  EXPECT_EQ(d.txtVarasto[3]->text(), "300");
  EXPECT_EQ(d.txtVarasto[2]->text(), "40");
  // Only the two refusals showed a box; placing the amount is silent.
  EXPECT_EQ(script.count(), 2);
  EXPECT_NE(d.lantamaara(), nullptr) << "kept for the next estimate";
}

using Lantavarastot = test::StockPlan;

TEST_F(Lantavarastot, AcceptanceWritesTheEntriesAndAnUntickedTypeGetsZero) {
  ASSERT_GE(gLantalajit.size(), 3u);
  // Gives the first type a stock before the dialog opens, so that it starts ticked and can be
  // unticked.
  gLantalajit[1].aloitusvarastoM3 = 20;
  const std::int32_t eka = gLantalajit[1].keyLantalaji;
  const std::int32_t toka = gLantalajit[2].keyLantalaji;
  const QString tokanNimi = gLantalajit[2].nimi;
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Varasto");
    EXPECT_EQ(test::control<QLabel>(d, "Label1_0")->text(), "Alussa, m3");
    auto* eka = test::control<QCheckBox>(d, "chkLannoite_1");
    EXPECT_TRUE(eka->isChecked());
    // Unticking zeroes both the entry and the remaining amount at once.
    eka->click();
    EXPECT_EQ(test::control<QLineEdit>(d, "txtVarasto_1")->text(), "0");
    EXPECT_EQ(test::control<QLabel>(d, "lblJaljella_1")->text(), "0");
    test::control<QCheckBox>(d, "chkLannoite_2")->click();
    auto* kentta = test::control<QLineEdit>(d, "txtVarasto_2");
    // Selected first, so that the typed 35 replaces the old text instead of joining it.
    kentta->selectAll();
    test::typeText(d, "txtVarasto_2", "35");
    // After typing, the remaining amount shows a question mark; acceptance then sets varastoM3 to
    // 35 along with the opening stock.
    EXPECT_EQ(test::control<QLabel>(d, "lblJaljella_2")->text(), " ?  ");
    test::click(d, "cmdHyvaksy");
  });
  komento("mnuKarjanlantavarasto");
  EXPECT_EQ(gLantalajit[1].aloitusvarastoM3, 0);
  EXPECT_EQ(gLantalajit[1].varastoM3, 0);
  EXPECT_EQ(gLantalajit[2].aloitusvarastoM3, 35);
  EXPECT_EQ(gLantalajit[2].varastoM3, 35);
  // Reads one column of one type from the plan's database, to show that acceptance reached the
  // table and not just gLantalajit.
  const auto sarake = [&](const char* s, std::int32_t avain) {
    return kysy(QStringLiteral("SELECT %1 FROM LANTALAJIT WHERE keyLantalaji = %2")
                    .arg(QLatin1String(s))
                    .arg(avain));
  };
  EXPECT_EQ(sarake("aloitusvarastoM3", eka), "0");
  EXPECT_EQ(sarake("aloitusvarastoM3", toka), "35");
  EXPECT_EQ(sarake("varastoM3", toka), "35");
  // The menu lists the type with 35 m3 and leaves out the one set to zero.
  EXPECT_EQ(valikonRivit(), QStringList{tokanNimi + " : 35 m3"});

  // "Hylkää" leaves them.
  test::onNextModal([](QWidget* d) { test::click(d, "cmdHylkaa"); });
  komento("mnuKarjanlantavarasto");
  EXPECT_EQ(gLantalajit[2].aloitusvarastoM3, 35);
}
