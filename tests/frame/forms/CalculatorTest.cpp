// SPDX-License-Identifier: MIT
// The calculator window: keys through its filter, the two calculators, the
// number boxes' limits and the transfer into the hand-setting dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/forms/Calculator.h"
#include "plandb/tLannoite.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;
using test::lannoite;
using test::MessageScript;

namespace {

// Drives the calculator window as a user would, with keys, clicks and a paste, and reads the
// results from its boxes. Each test registers a callback with onNextModal and then calls
// Calculator::nayta, which returns once the callback has closed the window. The catalogue, the
// calculator last used, the transfer hook and the beeper are shared by the whole program, so the
// fixture sets them before each test and puts back all but the last used calculator afterwards.
// The results are worked out from two fertilizers with simple contents.
class Laskinikkuna : public ::testing::Test {
 protected:
  void SetUp() override {
    // Position 0 is a blank entry and the real fertilizers start at 1. The window's list leaves
    // the blank out, so its position 0 is "Pellon Y 3".
    gLannoitteet = {tLannoite(), lannoite("Pellon Y 3", 20, 3, 8, 0.28f),
                    lannoite("Typpi 27", 27, 0, 0, 0.3f)};
    gLaskinViimeksi = Laskin::Neli;
    Calculator::maaraaLannoite() = nullptr;
    ui::setBeeper([this] { ++piippauksia; });
  }
  void TearDown() override {
    gLannoitteet = {tLannoite()};
    Calculator::maaraaLannoite() = nullptr;
    // The beeper set in SetUp holds a pointer to this fixture, so it has to go before the fixture
    // does.
    ui::setBeeper(nullptr);
  }
  int piippauksia = 0;
};

// Types into a box as the user does after entering it: its text selected.
void kirjoita(QWidget* d, const char* nimi, const QString& s) {
  test::control<QLineEdit>(d, nimi)->selectAll();
  test::typeText(d, nimi, s);
}

void valitse(QWidget* d, int paikka) {
  auto* lista = test::control<QComboBox>(d, "lstLannoite");
  lista->setCurrentIndex(paikka);
  // Qt does not send activated when the position is set from code, and without it the window would
  // not learn of the choice.
  lista->activated(paikka);  // as a click on the list does
}

TEST_F(Laskinikkuna, KeysWorkTheFourFunctionCalculatorAndEnterGivesEquals) {
  // Only the blank entry is left, which counts as having no catalogue.
  gLannoitteet = {tLannoite()};
  gLaskinViimeksi = Laskin::Lannoite;  // no catalogue: the four-function one all the same
  MessageScript script;
  script.acceptAll();
  // Registered before the window opens, since nayta does not return until it closes. Each callback
  // must therefore end by closing it.
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Nelilaskin");
    EXPECT_FALSE(test::control<QPushButton>(d, "cmdLannoitelaskin")->isEnabled());
    EXPECT_TRUE(test::findControl(d, "fraLannoite")->isHidden());
    auto* yhtakuin = test::control<QPushButton>(d, "Operator_4");
    // The keys go to a digit button, yet the operators work too and "=" moves the focus to its own
    // button. The readout of a whole number ends in a comma.
    test::typeText(d, "Number_1", "7+3=");
    EXPECT_EQ(test::textOf(d, "Readout"), "10,");
    EXPECT_EQ(d->focusWidget(), yhtakuin);
    // A small c clears as the capital one does, and percent divides the number by 100: 50 becomes
    // 0,5.
    test::typeText(d, "Operator_4", "c50%");
    EXPECT_EQ(test::textOf(d, "Readout"), "0,5");
    // A minus right after clearing is the sign of the number, not a subtraction, so this is -5
    // times 2. Enter works as equals here because the "=" button has the key.
    test::typeText(d, "Operator_4", "C-5*2");
    test::pressKey(d, "Operator_4", Qt::Key_Return, "\r");
    EXPECT_EQ(test::textOf(d, "Readout"), "-10,");
    // Enter on a digit button only beeps.
    test::pressKey(d, "Number_5", Qt::Key_Return, "\r");
    EXPECT_EQ(piippauksia, 1);
    EXPECT_EQ(test::textOf(d, "Readout"), "-10,");
    // The division is refused with a box, and the readout then shows 1 again.
    test::typeText(d, "Operator_4", "C1/0");
    test::pressKey(d, "Operator_4", Qt::Key_Enter, "\r");
    EXPECT_EQ(test::textOf(d, "Readout"), "1,");
    // The digit starts a new number instead of continuing the old one: percent gives 4 / 100 =
    // 0,04, where 14 would have given 0,14.
    test::click(d, "Number_4");
    test::click(d, "Percent");
    EXPECT_EQ(test::textOf(d, "Readout"), "0,04");
    test::click(d, "cmdOKNeli");
  });
  Calculator::nayta(nullptr);
  EXPECT_EQ(script.texts(), QStringList{"Can't divide by zero"});
  EXPECT_EQ(script.shown()[0].title, "Calculator");
}

TEST_F(Laskinikkuna, FertilizerCalculatorFromNeedToCostsAndMemory) {
  MessageScript script;
  script.acceptAll();
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Nelilaskin");
    test::click(d, "cmdLannoitelaskin");
    EXPECT_EQ(d->windowTitle(), "Lannoitelaskin");
    EXPECT_TRUE(test::findControl(d, "fraNeli")->isHidden());
    EXPECT_EQ(test::control<QComboBox>(d, "lstLannoite")->count(), 2);
    valitse(d, 0);
    EXPECT_EQ(test::textOf(d, "lblPros_2"), "8");
    EXPECT_EQ(test::textOf(d, "txtHinta"), "0,28");
    // A need of 100 from a fertilizer with 20 percent takes 100 / 0,20 = 500 kg per hectare. The
    // same 500 kg then gives 3 percent = 15 and 8 percent = 40 of the other two nutrients.
    kirjoita(d, "txtTarve_0", "100");
    EXPECT_EQ(test::textOf(d, "txtMaara"), "500");
    EXPECT_EQ(test::textOf(d, "lblSaanti_1"), "15");
    EXPECT_EQ(test::textOf(d, "lblSaanti_2"), "40");
    kirjoita(d, "txtPala", "2,5");  // the comma stays as typed
    EXPECT_EQ(test::textOf(d, "txtPala"), "2,5");
    // 500 kg on 2,5 hectares is 1250 kg, and at 0,28 a kilo it costs 350.
    EXPECT_EQ(test::textOf(d, "txtKgYht"), "1250");
    EXPECT_EQ(test::textOf(d, "lblYhtMk"), "350");
    test::click(d, "cmdLisaaMuistiin");
    auto* nimet = test::control<QComboBox>(d, "cmbNimienMuisti");
    EXPECT_EQ(nimet->currentText(), "Pellon Y 3 500kg");
    EXPECT_EQ(test::textOf(d, "lblKustYhtMuisti"), "350");
    // The stored costs were worked out for the old area, so changing it empties the memory and its
    // total.
    kirjoita(d, "txtPala", "3");
    EXPECT_EQ(nimet->count(), 0);
    EXPECT_EQ(test::textOf(d, "lblKustYhtMuisti"), "0");

    // The parcel's total typed by the user gives the amount per hectare.
    auto* kgYht = test::control<QLineEdit>(d, "txtKgYht");
    QFocusEvent sisaan(QEvent::FocusIn, Qt::TabFocusReason);
    // The focus events are sent by hand so that the box reacts whether or not the test window has
    // the real focus. 500 kg on 3 hectares makes the 1500 that gets selected, and typing then
    // replaces it.
    QApplication::sendEvent(kgYht, &sisaan);
    EXPECT_EQ(kgYht->selectedText(), "1500");  // entering selects the text
    test::typeText(d, "txtKgYht", "1000");
    // 1000 / 3 is rounded to 333. The typed 1000 must stay in its box, as working it out again
    // from 333 would turn it into 999.
    EXPECT_EQ(test::textOf(d, "txtMaara"), "333");
    EXPECT_EQ(kgYht->text(), "1000");
    QFocusEvent ulos(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(kgYht, &ulos);

    // A need the fertilizer cannot give; typing an amount clears the needs.
    valitse(d, 1);
    // "Typpi 27" holds none of this nutrient, so no amount could meet the need. The box goes back
    // to 0 after a message, which is the first of the two checked at the end.
    kirjoita(d, "txtTarve_1", "30");
    EXPECT_EQ(test::textOf(d, "txtTarve_1"), "0");
    // 27 at 27 percent takes 100 kg.
    kirjoita(d, "txtTarve_0", "27");
    EXPECT_EQ(test::textOf(d, "txtMaara"), "100");
    kirjoita(d, "txtMaara", "4");
    EXPECT_EQ(test::textOf(d, "txtTarve_0"), "0");
    EXPECT_EQ(test::textOf(d, "txtMaara"), "4");

    // The limits hold for pasted text too: a paste past them is refused whole.
    QApplication::clipboard()->setText("12345");
    // The whole text is selected so that the paste would replace it. Five characters exceed the
    // limit of three, and the old 0 stays instead of a shortened 123.
    test::control<QLineEdit>(d, "txtTarve_0")->selectAll();
    QKeyEvent liita(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
    QApplication::sendEvent(test::findControl(d, "txtTarve_0"), &liita);
    EXPECT_EQ(test::textOf(d, "txtTarve_0"), "0");
    test::click(d, "cmdOKLannoite");
  });
  Calculator::nayta(nullptr);
  EXPECT_EQ(script.texts(), (QStringList{"Lannoitteessa ei ole haluttua ravinnetta",
                                         "Kentässä sallitaan enintään  3 merkkiä"}));
  // Closing the window stores which calculator was showing, and the next opening starts from it.
  EXPECT_EQ(gLaskinViimeksi, Laskin::Lannoite);
  // It opens where it was left.
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Lannoitelaskin");
    EXPECT_EQ(test::textOf(d, "txtMaara"), "0");  // each use starts afresh
    test::click(d, "cmdNelilaskin");
    EXPECT_EQ(d->windowTitle(), "Nelilaskin");
    test::click(d, "cmdOKNeli");
  });
  Calculator::nayta(nullptr);
  EXPECT_EQ(gLaskinViimeksi, Laskin::Neli);
}

TEST_F(Laskinikkuna, TransferNeedsTheHandSettingDialogOnScreen) {
  gLaskinViimeksi = Laskin::Lannoite;
  MessageScript script;
  script.acceptAll();
  test::onNextModal([](QWidget* d) {
    test::click(d, "cmdSiirra");
    // A refused transfer leaves the window open, so it has to be closed separately.
    EXPECT_TRUE(d->isVisible());
    test::click(d, "cmdOKLannoite");
  });
  Calculator::nayta(nullptr);
  EXPECT_EQ(script.texts(), QStringList{"Siirtäminen voidaan suorittaa vain Määrää-lomakkeen "
                                        "ollessa ruudulla."});

  // An autumn cereal with its spring fertilizer chosen takes the autumn column.
  QComboBox kevat, syys;
  for (QComboBox* l : {&kevat, &syys}) l->addItems({"-", "Pellon Y 3", "Typpi 27"});
  kevat.setCurrentIndex(1);
  QLineEdit kevatmaara("0"), syysmaara("0");
  bool syysvilja = true;
  // Captures by reference, so each opening of the window sees the value syysvilja has in that
  // round.
  Calculator::maaraaLannoite() = [&]() -> std::optional<tMaaraaLannoiteRuudulla> {
    return tMaaraaLannoiteRuudulla{syysvilja, &kevat, &syys, &kevatmaara, &syysmaara};
  };
  // The autumn cereal goes first. The spring box already has a choice in that round, which must
  // not draw the transfer to it.
  for (bool s : {true, false}) {
    syysvilja = s;
    test::onNextModal([](QWidget* d) {
      valitse(d, 1);
      kirjoita(d, "txtTarve_0", "81");
      // A successful transfer closes the window by itself, so no OK follows. 81 at 27 percent is
      // the 300 checked below.
      test::click(d, "cmdSiirra");
    });
    Calculator::nayta(nullptr);
  }
  EXPECT_EQ(syys.currentIndex(), 2);
  EXPECT_EQ(syysmaara.text(), "300");
  EXPECT_EQ(kevat.currentIndex(), 2);
  EXPECT_EQ(kevatmaara.text(), "300");
  // Still only the message from the refused transfer at the start.
  EXPECT_EQ(script.count(), 1);
}

}  // namespace
