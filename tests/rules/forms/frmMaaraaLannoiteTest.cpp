// SPDX-License-Identifier: MIT
// Setting a fertilizer by hand: the columns, supplies, the large-amount
// question, the checks of "Hyväksy" and the calculator's transfer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FertilizerChoiceHooks.h"
#include "frame/forms/Calculator.h"
#include "rules/Luettelo.h"
#include "rules/forms/frmMaaraaLannoite.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Every test starts from the same two fertilizers, so in both combo boxes row 0 is the dash, row 1
// Typpi and row 2 Y.
class MaaraaLannoite : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list counts from 1: the first entry given here is gLannoitteet[1], and the same number
    // serves as combo row and as the index in the result.
    gLannoitteet = test::luettelo({{"Typpi", 27, 3, 0}, {"Y", 20, 4, 8}});
    gLannoitteet[1].NPK = QStringLiteral("27-3-0");
  }
  // Joins the labels sarake_0 to sarake_2 into one string, so a single comparison checks all three
  // nutrients of a column.
  static QString saannit(QWidget* d, const char* sarake) {
    QStringList s;
    for (int i = 0; i < 3; ++i)
      s << test::control<QLabel>(d, QStringLiteral("%1_%2").arg(QLatin1String(sarake)).arg(i))
               ->text();
    return s.join(u' ');
  }
};

TEST_F(MaaraaLannoite, OneColumnWithoutPreselectionAndTheSupplies) {
  test::MessageScript script;  // the fifth digit is told, once
  script.acceptAll();
  // The call that shows the dialog returns only after it has closed, so the steps must be
  // registered before that call and must themselves end the dialog.
  test::onNextModal([](QWidget* d) {
    auto* lista = test::control<QComboBox>(d, "lstKevatlannoite");
    EXPECT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->itemText(0), "-");
    EXPECT_EQ(lista->itemText(1), "Typpi 27-3-0     ");
    EXPECT_EQ(lista->currentIndex(), 0);
    EXPECT_EQ(test::control<QComboBox>(d, "lstSyyslannoite")->currentIndex(), 0);
    EXPECT_TRUE(test::control<QWidget>(d, "fraSyys")->isHidden());
    EXPECT_GE(d->width(), d->minimumSizeHint().width());
    lista->setCurrentIndex(1);
    EXPECT_EQ(test::control<QLineEdit>(d, "txtKevatmaara")->text(), "0");
    // The field holds "0" once a fertilizer is chosen, and that character would count towards the
    // limit of four.
    test::control<QLineEdit>(d, "txtKevatmaara")->clear();
    // The x is dropped without a message, so 2, 5, 0 and 5 fill the field and the last 5 is the
    // one refused.
    test::typeText(d, "txtKevatmaara", "250x55");
    // 67.5 and 7.5 round up; a fifth digit is refused.
    EXPECT_EQ(test::control<QLineEdit>(d, "txtKevatmaara")->text(), "2505");
    test::control<QLineEdit>(d, "txtKevatmaara")->setText("250");
    // 250 kg at 27, 3 and 0 percent makes 67.5, 7.5 and 0.
    EXPECT_EQ(saannit(d, "lblKevatsaanti"), "68 8 0");
    // Choosing the dash must recalculate the column at once, without the amount being edited.
    lista->setCurrentIndex(0);
    EXPECT_EQ(saannit(d, "lblKevatsaanti"), "0 0 0");
    lista->setCurrentIndex(2);
    test::control<QLineEdit>(d, "txtKevatmaara")->setText("300");
    test::click(d, "cmdOK");
  });
  const auto v = frmMaaraaLannoite::NaytaMaaraaLannoite(false);
  EXPECT_EQ(script.texts(), QStringList{"Kentässä sallitaan enintään  4 merkkiä"});
  ASSERT_TRUE(v);
  EXPECT_EQ(v->pubKevatlanInd, 2);
  EXPECT_EQ(v->pubKevatKg, 300);
  // The flag is a number: 0 for the one-column call, -1 when the autumn column is asked for.
  EXPECT_EQ(v->pubSyysvilja, 0);
}

// Each step mends one fault and keeps the earlier ones mended, so every click on cmdOK gets
// exactly one check further: both fertilizers first, then both amounts.
TEST_F(MaaraaLannoite, TheChecksInOrder) {
  test::MessageScript script;
  script.acceptAll();
  test::onNextModal([&](QWidget* d) {
    auto* kevat = test::control<QComboBox>(d, "lstKevatlannoite");
    auto* syys = test::control<QComboBox>(d, "lstSyyslannoite");
    auto* kevatKg = test::control<QLineEdit>(d, "txtKevatmaara");
    auto* syysKg = test::control<QLineEdit>(d, "txtSyysmaara");
    struct Askel {
      std::function<void()> teko;
      const char* viesti;
    };
    // The first step does nothing, so its message belongs to the untouched dialog with both lists
    // at the dash.
    const Askel askeleet[] = {
        {[] {}, "Valitse lannoite listasta."},
        {[&] { kevat->setCurrentIndex(1); }, "Valitse syyslannoite listasta"},
        {[&] { syys->setCurrentIndex(2); }, "Anna lannoitteen määrä."},
        {[&] { kevatKg->setText("100"); }, "Anna syyslannoitteen määrä."},
    };
    for (const Askel& a : askeleet) {
      a.teko();
      test::click(d, "cmdOK");
      EXPECT_EQ(script.lastText(), QString::fromUtf8(a.viesti));
      // A refusal must keep the dialog open, since the next step works on the same widgets.
      EXPECT_TRUE(d->isVisible());
    }
    // The last missing value; now cmdOK passes every check and closes the dialog.
    syysKg->setText("200");
    test::click(d, "cmdOK");
  });
  const auto v = frmMaaraaLannoite::NaytaMaaraaLannoite(true, tMaaraaEsivalinta{});
  ASSERT_TRUE(v);
  EXPECT_EQ(v->pubKevatlanInd, 1);
  EXPECT_EQ(v->pubKevatKg, 100);
  EXPECT_EQ(v->pubSyyslanInd, 2);
  EXPECT_EQ(v->pubSyysKg, 200);
  EXPECT_EQ(v->pubSyysvilja, -1);
}

// One index out of range drops the whole preselection: 9 is past the last row, 2, and the autumn
// list stays at the dash although row 1 exists.
TEST_F(MaaraaLannoite, PreselectionBeyondTheListsLeavesBothAtDash) {
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(test::control<QComboBox>(d, "lstKevatlannoite")->currentIndex(), 0);
    EXPECT_EQ(test::control<QComboBox>(d, "lstSyyslannoite")->currentIndex(), 0);
    test::click(d, "cmdPeruuta");
  });
  EXPECT_FALSE(frmMaaraaLannoite::NaytaMaaraaLannoite(true, tMaaraaEsivalinta{9, 100, 1, 50}));
}

TEST_F(MaaraaLannoite, LargeAmountQuestionUnlessLeavingForHylkaa) {
  test::MessageScript script;
  test::onNextModal([&](QWidget* d) {
    auto* f = qobject_cast<frmMaaraaLannoite*>(d);
    ASSERT_NE(f, nullptr);
    f->txtKevatmaara->setText("850");
    // The second argument is the widget about to get the focus. Leaving for cmdPeruuta asks
    // nothing, even with 850 in the field.
    f->txtMaara_LostFocus(false, f->cmdPeruuta);
    EXPECT_EQ(script.count(), 0);
    // The dialog has to be rejected on this early way out too, or the modal call would never
    // return.
    if (!f->isActiveWindow()) return f->reject();  // no window manager
    script.then(ui::No);
    f->txtMaara_LostFocus(false, f->lstKevatlannoite);
    EXPECT_EQ(script.lastText(), "Onko lannoitemäärä oikein?");
    EXPECT_EQ(script.shown().back().icon, ui::Icon::Question);
    // Two answers are queued because two boxes follow: Yes to the amount, then Ok to the refusal,
    // as no fertilizer was chosen.
    script.then(ui::Yes).then(ui::Ok);
    f->txtMaara_LostFocus(false, f->cmdOK);
    EXPECT_EQ(script.lastText(), "Valitse lannoite listasta.") << "accepting ran at once";
    f->reject();
  });
  frmMaaraaLannoite::NaytaMaaraaLannoite(false);
}

// Each activation with a spring fertilizer chosen puts the focus on its
// amount; with none chosen the focus stays where it was.
TEST_F(MaaraaLannoite, ActivationFocusesTheAmountWhenAFertilizerIsChosen) {
  // Sends the events straight to the dialog, so the handler runs before the call returns and no
  // real window activation is needed.
  const auto aktivoi = [](QWidget* d) {
    QEvent pois(QEvent::WindowDeactivate);
    QApplication::sendEvent(d, &pois);
    QEvent aktivointi(QEvent::WindowActivate);
    QApplication::sendEvent(d, &aktivointi);
  };
  test::onNextModal([&](QWidget* d) {
    auto* f = qobject_cast<frmMaaraaLannoite*>(d);
    ASSERT_NE(f, nullptr);
    f->lstKevatlannoite->setFocus();
    aktivoi(f);
    // focusWidget() tells which child holds the focus within the dialog, even when the dialog is
    // not the active window.
    EXPECT_EQ(f->focusWidget(), f->lstKevatlannoite) << "no fertilizer yet";
    f->lstKevatlannoite->setCurrentIndex(2);
    f->lstKevatlannoite->setFocus();
    aktivoi(f);
    EXPECT_EQ(f->focusWidget(), f->txtKevatmaara);
    // Starting from a third widget shows that the focus moves on every activation, wherever it
    // was.
    f->cmdOhje->setFocus();
    aktivoi(f);
    EXPECT_EQ(f->focusWidget(), f->txtKevatmaara);
    f->reject();
  });
  frmMaaraaLannoite::NaytaMaaraaLannoite(false);
}

TEST_F(MaaraaLannoite, TheCalculatorTransfersIntoTheDialogOnScreen) {
  kytkeLannoitteenValinta();
  // The first parentheses fetch the installed hook, the second call it. It yields the dialog only
  // while one is on screen, hence the same check after closing.
  EXPECT_FALSE(Calculator::maaraaLannoite()());
  test::onNextModal([](QWidget* d) {
    const auto kohde = Calculator::maaraaLannoite()();
    ASSERT_TRUE(kohde);
    EXPECT_TRUE(kohde->pubSyysvilja);
    kohde->lstSyyslannoite->setCurrentIndex(1);
    kohde->txtSyysmaara->setText("250");
    // The label is read through d but was changed through kohde, so both are the same dialog: 27
    // percent of 250 is 67.5, shown as 68.
    EXPECT_EQ(test::control<QLabel>(d, "lblSyyssaanti_0")->text(), "68");
    test::click(d, "cmdPeruuta");
  });
  frmMaaraaLannoite::NaytaMaaraaLannoite(true);
  EXPECT_FALSE(Calculator::maaraaLannoite()());
  // The hook is static and outlives the test, so it is emptied for the tests that follow.
  Calculator::maaraaLannoite() = nullptr;
}

}  // namespace
