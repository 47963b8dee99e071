// SPDX-License-Identifier: MIT
// The row calculator window: adding, subtracting, changing and removing rows,
// the entry boxes' limits, printing, hiding and closing, and the transfer
// choices dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "frame/RowCalculator.h"
#include "frame/forms/frmLaskimenAsetukset.h"
#include "frame/forms/frmRivilaskin.h"
#include "platform/report/forms/PrintService.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;
using test::MessageScript;

namespace {

// Gives each test the shared calculator window, with the transfer choices reset first. Both
// outlive a single test, so rows or a changed choice left behind would reach the next one;
// TearDown clears them.
class Rivilaskin : public ::testing::Test {
 protected:
  void SetUp() override {
    gLaskimenSiirtotapa.reset();
    laskin = frmRivilaskin::laskin();
  }
  void TearDown() override {
    // ladattu() is asked again instead of using the member, since a test may close the window and
    // leave that pointer dangling. With no window it gives null, and deleting null does nothing.
    delete frmRivilaskin::ladattu();
    gLaskimenSiirtotapa.reset();
    // The file question set by the print test refers to that test's own locals, which are gone by
    // now, so it must not stay installed.
    report::setPrinterProbe(nullptr);
    report::setPdfFileQuestion(nullptr);
  }
  QStringList rivit() const {
    auto* l = laskin->findChild<QListWidget*>("lstAlat");
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
  QString teksti(const char* nimi) const {
    if (auto* l = laskin->findChild<QLabel*>(QLatin1String(nimi))) return l->text();
    return test::control<QLineEdit>(laskin, nimi)->text();
  }
  // Fills the entry boxes and presses the button.
  void syota(const QString& luku, const QString& selite, const char* painike) {
    // Setting the texts overwrites what selecting a row has put in the boxes. A test that changes
    // a row therefore calls valitse() first; the other way round, the selected row's own parts
    // would replace the entry.
    test::control<QLineEdit>(laskin, "txtLisattavaAla")->setText(luku);
    test::control<QLineEdit>(laskin, "txtLisattavaTeksti")->setText(selite);
    test::click(laskin, painike);
  }
  void valitse(int rivi) {
    auto* l = test::control<QListWidget>(laskin, "lstAlat");
    l->setCurrentRow(rivi);
  }
  frmRivilaskin* laskin = nullptr;
};

TEST_F(Rivilaskin, RowsAddUpWithTheirSignsAndDecimals) {
  ASSERT_TRUE(laskin->LisaaLukuLaskimeen("1.5", true, "Lohko 1"));
  ASSERT_EQ(rivit().size(), 1);
  const QString rivi = rivit()[0];
  EXPECT_TRUE(rivi.startsWith(" +1,5 ")) << rivi.toStdString();
  EXPECT_TRUE(rivi.endsWith("[Lohko 1]")) << rivi.toStdString();
  // The number is padded to the width of twelve "0" in the list's font.
  const QFontMetricsF mitat(test::findControl(laskin, "lstAlat")->font());
  // mid(1) drops the leading space, so the number and its padding up to the bracket are measured.
  // Width is compared instead of a character count, as characters may differ in width, and the
  // padding may overshoot, hence "at least".
  EXPECT_GE(mitat.horizontalAdvance(rivi.left(rivi.indexOf(u'[')).mid(1)),
            mitat.horizontalAdvance(QString(12, u'0')));
  EXPECT_EQ(teksti("lblSumma"), "+1,5");
  EXPECT_EQ(teksti("lblLaskimessaRiveja"), "1 kpl");
  // The new row is selected: its parts stand in the entry boxes.
  EXPECT_EQ(teksti("txtLisattavaAla"), "+1,5");
  EXPECT_EQ(teksti("txtLisattavaTeksti"), "Lohko 1");

  test::click(laskin, "cmdTyhjenna");
  syota("2", "", "cmdLisaa_0");
  syota("0,25", "", "cmdLisaa_0");
  EXPECT_EQ(teksti("lblSumma"), "+2,25");
  // The second button subtracts: 3 becomes -3 and -3 becomes +3. The sum runs 2 + 0.25 - 3 + 3 =
  // 2.25, ending where it stood before these two rows.
  syota("3", "oja", "cmdLisaa_1");
  syota("-3", "", "cmdLisaa_1");
  EXPECT_EQ(rivinLuku(rivit()[2]), "-3");
  EXPECT_EQ(rivinSelite(rivit()[2]), "oja");
  EXPECT_EQ(rivinLuku(rivit()[3]), "+3");
  EXPECT_EQ(teksti("lblSumma"), "+2,25");
  EXPECT_EQ(teksti("lblLaskimessaRiveja"), "4 kpl");
}

TEST_F(Rivilaskin, ChangeReplacesTheSelectedRowUnlessTheEntryIsNoNumber) {
  MessageScript script;
  script.acceptAll();
  for (const char* luku : {"1", "2", "3"}) laskin->LisaaLukuLaskimeen(luku, true, QString());
  valitse(1);
  syota("x", "", "cmdMuuta");
  ASSERT_EQ(script.count(), 1);
  EXPECT_EQ(script.lastText(), "Laskimeen voidaan lisätä vain lukuja.");
  EXPECT_TRUE(script.shown()[0].systemModal);
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
  EXPECT_EQ(rivit().size(), 3);
  EXPECT_EQ(rivinLuku(rivit()[1]), "+2");

  valitse(1);
  syota("4.5", "Uusi", "cmdMuuta");
  ASSERT_EQ(rivit().size(), 3);
  EXPECT_EQ(rivinLuku(rivit()[1]), "+4,5");
  EXPECT_EQ(rivinSelite(rivit()[1]), "Uusi");
  EXPECT_EQ(teksti("lblSumma"), "+8,5");

  // Removing every row leaves a zero sum and empty entry boxes.
  for (int i = 0; i < 3; ++i) {
    // Row 0 each time, since the rows below move up by one after a removal.
    valitse(0);
    test::click(laskin, "cmdPoista");
  }
  EXPECT_TRUE(rivit().isEmpty());
  EXPECT_EQ(teksti("lblSumma"), "+0");
  EXPECT_EQ(teksti("lblLaskimessaRiveja"), "0 kpl");
  EXPECT_EQ(teksti("txtLisattavaAla"), "");
  // Still the one message about the entry that was no number: the valid change and the three
  // removals show none.
  EXPECT_EQ(script.count(), 1);
}

TEST_F(Rivilaskin, EntryBoxesRefuseBracketsAndExtraCharactersAlsoWhenPasted) {
  test::typeText(laskin, "txtLisattavaTeksti", "a[b]c");
  EXPECT_EQ(teksti("txtLisattavaTeksti"), "abc");
  // Empties the box, then sends Ctrl+V straight to it. sendEvent() returns after the key is
  // handled, so the text can be read at once; the event carries the control character that belongs
  // to Ctrl+V.
  const auto liita = [&](const char* nimi, const QString& s) {
    auto* t = test::control<QLineEdit>(laskin, nimi);
    t->clear();
    QApplication::clipboard()->setText(s);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
    QApplication::sendEvent(t, &e);
    return t->text();
  };
  // A paste the box refuses in part leaves nothing of it; one too long is told.
  MessageScript script;
  script.acceptAll();
  // The bracket is refused without a message, which is why the script below holds two texts for
  // three refusals. The limits are tried from both sides: 45 characters fail and 40 pass, 16 fail
  // and 12 pass.
  EXPECT_EQ(liita("txtLisattavaTeksti", "x[y"), "");
  EXPECT_EQ(liita("txtLisattavaTeksti", QString(45, u'k')), "");
  EXPECT_EQ(liita("txtLisattavaTeksti", QString(40, u'k')), QString(40, u'k'));
  EXPECT_EQ(liita("txtLisattavaAla", "1234567890123456"), "");
  EXPECT_EQ(liita("txtLisattavaAla", "123456789012"), "123456789012");
  EXPECT_EQ(script.texts(), (QStringList{"Kentässä sallitaan enintään  40 merkkiä",
                                         "Kentässä sallitaan enintään  12 merkkiä"}));
}

TEST_F(Rivilaskin, PrintLinesTheCommasUpWithTheSum) {
  MessageScript script;
  script.acceptAll();
  test::click(laskin, "cmdTulosta");
  EXPECT_EQ(script.texts(), QStringList{"Laskimessa ei ole tulostettavia rivejä."});
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);

  QTemporaryDir kansio;
  QString pdf = kansio.filePath("rivit.pdf");
  report::setPrinterProbe([] { return false; });
  // The path is captured by reference, so assigning pdf further down also redirects the next
  // print.
  report::setPdfFileQuestion([&](QWidget*, const QString&) { return pdf; });
  laskin->LisaaLukuLaskimeen("12,5", true, "Lohko 1");
  laskin->LisaaLukuLaskimeen("3", true, QString());
  script.clear();
  test::click(laskin, "cmdTulosta");
  EXPECT_EQ(script.count(), 1);  // the no-printer notice only
  const QString sivu = test::pdfText(pdf);
  for (const char* osa : {"+12,5", "+3", "Lohko 1", "= +15,5"})
    EXPECT_TRUE(sivu.contains(osa)) << osa << " in " << sivu.toStdString();

  // A file that cannot be written: the report under the calculator's name.
  pdf = kansio.filePath("ei/ole/rivit.pdf");
  script.clear();
  test::click(laskin, "cmdTulosta");
  ASSERT_EQ(script.count(), 2);
  EXPECT_TRUE(script.texts()[1].contains("'Rivilaskin'")) << script.texts()[1].toStdString();
}

TEST_F(Rivilaskin, HidingKeepsTheRowsClosingDropsThemButNotTheChoices) {
  frmRivilaskin::NaytaLaskin();
  EXPECT_TRUE(laskin->isVisible());
  laskin->LisaaLukuLaskimeen("7", true, QString());
  test::click(laskin, "cmdPiilota");
  EXPECT_FALSE(laskin->isVisible());
  frmRivilaskin::NaytaLaskin(1440, 2880);
  EXPECT_EQ(frmRivilaskin::ladattu(), laskin);
  EXPECT_EQ(rivit().size(), 1);

  gLaskimenSiirtotapa.mbSiirraKasvilaji = false;
  test::click(laskin, "cmdSulje");
  // Closing leaves the deletion posted as an event, and no event loop runs here to deliver it.
  // Sending it by hand destroys the window, and the member dangles until it is fetched again
  // below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frmRivilaskin::ladattu(), nullptr);
  laskin = frmRivilaskin::laskin();
  EXPECT_TRUE(rivit().isEmpty());
  EXPECT_FALSE(gLaskimenSiirtotapa.mbSiirraKasvilaji);
}

TEST(frmLaskimenAsetukset, ShowsTheChoicesAndStoresThemOnlyWhenAccepted) {
  gLaskimenSiirtotapa.reset();
  gLaskimenSiirtotapa.mbSiirraKasvilaji = false;
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Pinta-ala laskimeen");
    EXPECT_TRUE(test::control<QCheckBox>(d, "chkSiirraNimi")->isChecked());
    EXPECT_FALSE(test::control<QCheckBox>(d, "chkSiirraKasvilaji")->isChecked());
    // This box runs opposite to mbKysySiirtotapa: accepting it ticked leaves the flag false, as
    // checked at the end.
    EXPECT_FALSE(test::control<QCheckBox>(d, "chkAlaKysySeuraavallaKerralla")->isChecked());
    test::control<QCheckBox>(d, "chkSiirraNimi")->setChecked(false);
    test::click(d, "Peruuta");
  });
  EXPECT_FALSE(frmLaskimenAsetukset::KysySiirtotapa());
  // The tick was removed before Peruuta, so a flag that is still true shows that cancelling stores
  // nothing.
  EXPECT_TRUE(gLaskimenSiirtotapa.mbSiirraNimi);

  test::onNextModal([](QWidget* d) {
    test::control<QCheckBox>(d, "chkSiirraKasvilaji")->setChecked(true);
    test::control<QCheckBox>(d, "chkAlaKysySeuraavallaKerralla")->setChecked(true);
    test::click(d, "OK");
  });
  EXPECT_TRUE(frmLaskimenAsetukset::KysySiirtotapa());
  EXPECT_TRUE(gLaskimenSiirtotapa.mbSiirraKasvilaji);
  EXPECT_FALSE(gLaskimenSiirtotapa.mbKysySiirtotapa);
  gLaskimenSiirtotapa.reset();
}

}  // namespace

TEST_F(Rivilaskin, OverADialogItIsModalUntilHiddenAndModelessAfterwards) {
  bool modaalinen = false;
  // The call below blocks until the window is hidden, so the check and the click sit on a zero
  // timer that fires once its event loop runs. Without the click the call would not return.
  QTimer::singleShot(0, laskin, [&] {
    modaalinen = laskin->isVisible() && laskin->isModal();
    test::click(laskin, "cmdPiilota");
  });
  frmRivilaskin::NaytaModaalisesti();
  EXPECT_TRUE(modaalinen);
  EXPECT_FALSE(laskin->isVisible());
  EXPECT_FALSE(laskin->isModal());
}
