// SPDX-License-Identifier: MIT
// The lime products editor on a copy of the common database, driven as a
// user would: the delivered products listed and kept, a product of the
// user's added, changed and deleted, the factor's range, and nothing written
// by a cancel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "inputs/forms/frmKalkinMuutos.h"
#include "plandb/basTIEDOSTOT_kalkkilajit.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Drives the modal lime products editor through its real widgets and checks three things: what the
// list and boxes show, which messages appear, and what is left in the database. A test hands its
// steps to avaa, which queues them before the blocking open call and presses cmdOK after them. The
// steps must therefore end with editing accepted or cancelled, as cmdOK is disabled while a
// product is being edited. Once the window has closed, rivit reads the table again, so a stored
// change is checked apart from what the window showed. Message replies are queued in a
// MessageScript in the order the steps use them.
QListWidget* lista(QWidget* d) {
  return test::control<QListWidget>(d, "lstKalkki");
}

QStringList nimet(QWidget* d) {
  QStringList n;
  for (int i = 0; i < lista(d)->count(); ++i) n << lista(d)->item(i)->text();
  return n;
}

// The ASSERT needs a void function and leaves only this helper when the name is missing. The
// calling steps then go on with the earlier selection, so later failures may follow from this one.
void valitse(QWidget* d, const QString& nimi) {
  const auto loydetyt = lista(d)->findItems(nimi, Qt::MatchExactly);
  ASSERT_FALSE(loydetyt.isEmpty()) << nimi.toStdString();
  lista(d)->setCurrentItem(loydetyt.first());
}

// Both boxes are emptied first because they may already hold text, such as the factor 100 that is
// there when adding begins. The factor is typed as per cent.
void tayta(QWidget* d, const QString& nimi, const QString& kerroin) {
  test::control<QLineEdit>(d, "txtNimi")->clear();
  test::control<QLineEdit>(d, "txtKorjauskerroin")->clear();
  test::typeText(d, "txtNimi", nimi);
  test::typeText(d, "txtKorjauskerroin", kerroin);
}

// The steps are queued before AvaaKalkkinimet because that call returns only when the window has
// closed. They run inside it, so capturing by reference is sound: editori and vaiheet outlive the
// call.
void avaa(const QString& polku, bool poisto, const std::function<void(QWidget*)>& vaiheet) {
  frmKalkinMuutos editori;
  test::onNextModal([&](QWidget* d) {
    vaiheet(d);
    test::click(d, "cmdOK");
  });
  editori.AvaaKalkkinimet(polku, poisto);
}

// EXPECT is used because a function that returns a value can't hold an ASSERT. A failed read is
// reported and the test goes on with whatever r holds.
std::vector<tKalkkilaji> rivit(const QString& polku) {
  std::vector<tKalkkilaji> r;
  EXPECT_TRUE(LueKalkkilajit(polku, r));
  return r;
}

// The order counts: the tests compare the whole list with this one, so a product moved in the list
// fails them as a missing one does.
const QStringList kToimitetut = {"Kalkkikivijauhe",    "Dolomiittikalkki",  "Kalkkikivirouhe",
                                 "Rakeistettu kalkki", "Sammutettu kalkki", "Kuonakalkki",
                                 "Saostuskalkki",      "Puutuhka"};

}  // namespace

TEST(LimeProductsEditor, AddsAProductUnderKey101AndShowsTheFactorAsPerCent) {
  test::TempProgramFolder kansio;
  const QString polku = kansio.file("yhtr9.db");
  test::MessageScript script;
  avaa(polku, true, [](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Kalkkilajien muutos");
    EXPECT_EQ(nimet(d), kToimitetut);
    EXPECT_EQ(lista(d)->currentRow(), 0);
    valitse(d, "Sammutettu kalkki");
    EXPECT_EQ(test::control<QLineEdit>(d, "txtKorjauskerroin")->text(), "75");
    EXPECT_TRUE(test::control<QLineEdit>(d, "txtNimi")->isReadOnly());
    // A disabled cmdHyvaksy is how these tests tell that no editing is under way.
    EXPECT_FALSE(test::control<QPushButton>(d, "cmdHyvaksy")->isEnabled());
    test::click(d, "cmdLisaa");
    // While a product is being added the list and cmdOK are locked, so the selection can't move
    // and the window can't be accepted halfway.
    EXPECT_FALSE(lista(d)->isEnabled());
    EXPECT_FALSE(test::control<QPushButton>(d, "cmdOK")->isEnabled());
    EXPECT_EQ(test::control<QLineEdit>(d, "txtKorjauskerroin")->text(), "100");
    // The label gives the same factor as a plain number: 100 per cent is 1.
    EXPECT_EQ(test::control<QLabel>(d, "lblKorjauskerroin")->text(), "1");
    tayta(d, "Oma kalkki", "150");
    test::click(d, "cmdHyvaksy");
    EXPECT_TRUE(lista(d)->isEnabled());
    EXPECT_EQ(nimet(d).last(), "Oma kalkki");
  });
  EXPECT_EQ(script.count(), 0);
  const auto r = rivit(polku);
  EXPECT_EQ(r.back().keyKalkkilaji, 101);
  EXPECT_EQ(r.back().kalkkinimi, "Oma kalkki");
  // 150 typed as per cent is stored as the factor 1.5.
  EXPECT_FLOAT_EQ(r.back().maaranKorjauskerroin, 1.5f);
}

TEST(LimeProductsEditor, CancelWhileAddingWritesNothingAndTheFactorKeepsItsRange) {
  test::TempProgramFolder kansio;
  const QString polku = kansio.file("yhtr9.db");
  // Idle connections are closed before both readings of the file, so the byte comparison is made
  // under the same conditions before and after.
  db::closeIdleConnections();
  const QByteArray ennen = test::readFile(polku);
  test::MessageScript script;
  // One Ok for each refused factor in the loop below; the cancelled product brings no message.
  script.then(ui::Ok).then(ui::Ok);
  avaa(polku, true, [](QWidget* d) {
    auto* editori = static_cast<frmKalkinMuutos*>(d);
    EXPECT_EQ(editori->seuraavaAvain(), 101);
    test::click(d, "cmdLisaa");
    tayta(d, "Peruttava", "120");
    test::click(d, "cmdHylkaa");
    EXPECT_TRUE(lista(d)->isEnabled());
    // The cancelled product has not used up its key: 101 is still the next one.
    EXPECT_EQ(editori->seuraavaAvain(), 101);
    EXPECT_FALSE(nimet(d).contains("Peruttava"));
    // The nearest whole numbers outside the range at each end, 70 to 400.
    for (const char* kerroin : {"69", "401"}) {
      test::click(d, "cmdLisaa");
      tayta(d, "Väärä", kerroin);
      test::click(d, "cmdHyvaksy");  // refused: editing goes on
      EXPECT_TRUE(test::control<QPushButton>(d, "cmdHyvaksy")->isEnabled()) << kerroin;
      // The refusal leaves editing on, so it is cancelled here; otherwise the next cmdLisaa, or
      // the cmdOK pressed by avaa, would meet a window still being edited.
      test::click(d, "cmdHylkaa");
    }
  });
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(polku), ennen);
  EXPECT_EQ(script.texts(), QStringList({"Lukuarvon on oltava väliltä 70- 400.",
                                         "Lukuarvon on oltava väliltä 70- 400."}));
}

TEST(LimeProductsEditor, DeliveredProductsStayAndTheUsersAreChangedAndDeleted) {
  test::TempProgramFolder kansio;
  const QString polku = kansio.file("yhtr9.db");
  // A user key 9999: the next one must not be 10000, a delivered key.
  test::rawSql(polku, "INSERT INTO KALKKILAJIT VALUES (9999, 'Oma', 1.2)");
  test::MessageScript script;
  // The replies in order: the refused change, the refused deletion, then Yes to deleting the
  // user's product.
  script.then(ui::Ok).then(ui::Ok).then(ui::Yes);
  avaa(polku, true, [](QWidget* d) {
    EXPECT_EQ(static_cast<frmKalkinMuutos*>(d)->seuraavaAvain(), 101);
    valitse(d, "Kuonakalkki");
    test::click(d, "cmdMuuta");  // refused
    EXPECT_FALSE(test::control<QPushButton>(d, "cmdHyvaksy")->isEnabled());
    test::click(d, "cmdPoista");  // refused
    valitse(d, "Oma");
    // Typing into the locked name begins the change with that key.
    auto* nimi = test::control<QLineEdit>(d, "txtNimi");
    // With the cursor at the end, the typed 2 gives "Oma2" rather than a digit somewhere inside
    // the name.
    nimi->setCursorPosition(nimi->text().size());
    test::typeText(d, "txtNimi", "2");
    EXPECT_TRUE(test::control<QPushButton>(d, "cmdHyvaksy")->isEnabled());
    EXPECT_EQ(nimi->text(), "Oma2");
    test::control<QLineEdit>(d, "txtKorjauskerroin")->clear();
    test::typeText(d, "txtKorjauskerroin", "200");
    test::click(d, "cmdHyvaksy");
    EXPECT_TRUE(nimet(d).contains("Oma2"));
    valitse(d, "Oma2");
    EXPECT_EQ(test::control<QLineEdit>(d, "txtKorjauskerroin")->text(), "200");
    test::click(d, "cmdPoista");  // Yes
    EXPECT_EQ(nimet(d), kToimitetut);
  });
  EXPECT_EQ(script.texts(), QStringList({"Alkuperäisiä kalkkilajeja ei voi muuttaa.",
                                         "Listan alkuperäisiä kalkkilajeja ei voi poistaa.",
                                         "Haluakot poistaa listasta valitun kalkkilajin?"}));
  EXPECT_EQ(script.shown()[2].defaultButton, 1);
  // The table holds nine rows though the list shows eight products, so one row is read that the
  // editor does not list.
  EXPECT_EQ(rivit(polku).size(), 9u);

  // Without deleting, products are still added.
  avaa(polku, false, [](QWidget* d) {
    // isHidden tells that the button itself was hidden, which !isVisible would not, as that is
    // also true when only a parent is not shown.
    EXPECT_TRUE(test::control<QPushButton>(d, "cmdPoista")->isHidden());
    test::click(d, "cmdLisaa");
    tayta(d, "Lisätty", "100");
    test::click(d, "cmdHyvaksy");
  });
  EXPECT_EQ(rivit(polku).back().kalkkinimi, "Lisätty");
}

TEST(LimeProductsEditor, AnUnreadableTableShowsTheDiskErrorAndNoWindow) {
  test::TempProgramFolder kansio;
  const QString polku = kansio.file("yhtr9.db");
  test::rawSql(polku, "DROP TABLE KALKKILAJIT");
  test::MessageScript script;
  script.then(ui::Ok);
  frmKalkinMuutos editori;
  // No modal steps are queued here: the call has to return by itself after the disk error.
  editori.AvaaKalkkinimet(polku, true);
  EXPECT_EQ(script.count(), 1);
  EXPECT_FALSE(editori.isVisible());
}
