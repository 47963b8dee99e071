// SPDX-License-Identifier: MIT
// The seed-variety register on a fresh program folder: a variety stored and
// removed follows into "lajike.mdb", the variety file is written when the
// register closes with changes, row 0 stays, and a failed store leaves the
// catalogue in memory as on disk.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "cropforms/companions/forms/Lajikkeet.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

QListWidget* lajikelista(QWidget* d) {
  return test::control<QListWidget>(d, "lstLajikkeet");
}

// Counts the stored varieties by reading them afresh instead of trusting gLajikkeet. Row 0 is
// among the rows read and is taken off: after one addition to a catalogue of alussa rows the
// result is alussa.
int tallennettuja() {
  std::vector<tLajike> l;
  readVarieties(l);
  return int(l.size()) - 1;
}

}  // namespace

TEST(Lajikkeet, StoreAndRemoveFollowIntoTheDatabaseAndTheVarietyFile) {
  test::TempProgramFolder kansio;
  // The program folder has to be set before LueLajikkeet, which then loads the catalogue from the
  // fresh copy.
  asetaOhjelmakansio(gOhjelmanAsetukset, kansio.path());
  ASSERT_TRUE(LueLajikkeet());
  const int alussa = int(gLajikkeet.size());
  test::MessageScript script;
  // A single answer is scripted, and the count of 1 at the end shows that storing a variety asked
  // nothing.
  script.then(ui::Yes);  // the removal
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(lajikelista(d)->count(), alussa);
    // Row 0 is current on opening, and it cannot be removed.
    EXPECT_EQ(lajikelista(d)->currentRow(), 0);
    EXPECT_FALSE(test::control<QPushButton>(d, "cmdPoista")->isEnabled());
    EXPECT_FALSE(test::control<QPushButton>(d, "cmdLisaa")->isEnabled());
    test::typeText(d, "txtUusiLajike", "Oma ohra");
    test::typeText(d, "txtKylvotiheys", "400");
    test::typeText(d, "txtTsp", "45");
    test::typeText(d, "txtItavyys", "95");
    test::typeText(d, "txtVuosi", "2025");
    test::click(d, "cmdLaske");
    // 400 x 45 / 95 is 189.47, and the box shows 190.
    EXPECT_EQ(test::control<QLineEdit>(d, "txtKgHa")->text(), "190");
    test::click(d, "cmdLisaa");
    EXPECT_EQ(lajikelista(d)->count(), alussa + 1);
    // The new row goes to the end and becomes current; its index equals the old row count.
    EXPECT_EQ(lajikelista(d)->currentRow(), alussa);
    // Read while the dialog is still open: the addition is stored at the click, not on closing.
    EXPECT_EQ(tallennettuja(), alussa);
    lajikelista(d)->setCurrentRow(1);
    test::click(d, "cmdPoista");
    EXPECT_EQ(lajikelista(d)->count(), alussa);
    // This button closes the register without undoing anything. Both changes stay, and the call
    // returns -1 to report them.
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(Lajikkeet::PaivitaLajikelista(nullptr), -1);
  EXPECT_EQ(tallennettuja(), alussa - 1);
  EXPECT_EQ(gLajikkeet.back().fdtxtLajike.trimmed(), "Oma ohra");
  EXPECT_FLOAT_EQ(gLajikkeet.back().fdsgKgHa, 190);
  QFile tiedosto(gOhjelmanAsetukset.sLajiketiedosto);
  // The file holds records of fixed length, one for each catalogue row with row 0 included.
  EXPECT_EQ(tiedosto.size(), qint64(gLajikkeet.size()) * kLajiketietue);
  EXPECT_EQ(script.count(), 1);
}

TEST(Lajikkeet, RowZeroAndClosingWithoutChanges) {
  test::TempProgramFolder kansio;
  asetaOhjelmakansio(gOhjelmanAsetukset, kansio.path());
  ASSERT_TRUE(LueLajikkeet());
  test::MessageScript script;
  script.acceptAll();
  test::onNextModal([&](QWidget* d) {
    lajikelista(d)->setCurrentRow(1);
    EXPECT_FALSE(test::control<QLineEdit>(d, "txtUusiLajike")->text().isEmpty());
    // Returning to row 0 must empty the boxes that row 1 filled.
    lajikelista(d)->setCurrentRow(0);
    EXPECT_EQ(test::control<QLineEdit>(d, "txtUusiLajike")->text(), "");
    test::click(d, "cmdLaske");  // nothing to compute from
    EXPECT_EQ(test::control<QLineEdit>(d, "txtKgHa")->text(), "0");
    test::typeText(d, "txtKgHa", "1.5.");  // one separator at most
    // The typing follows the "0" already in the box: the point becomes a comma, and the second
    // separator is dropped.
    EXPECT_EQ(test::control<QLineEdit>(d, "txtKgHa")->text(), "01,5");
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(Lajikkeet::PaivitaLajikelista(nullptr), 0);
  EXPECT_EQ(script.texts(), QStringList{"Anna kylvötiheys, tsp ja itävyys"});
  // The variety file did not exist in the fresh folder, and closing without changes must not
  // create it.
  EXPECT_FALSE(QFile::exists(gOhjelmanAsetukset.sLajiketiedosto));
}

TEST(Lajikkeet, AFailedStoreLeavesTheCatalogueAsOnDisk) {
  test::TempProgramFolder kansio;
  asetaOhjelmakansio(gOhjelmanAsetukset, kansio.path());
  ASSERT_TRUE(LueLajikkeet());
  // This is a copy, so it keeps the loaded state whatever the dialog does to gLajikkeet.
  const auto ennen = gLajikkeet;
  // The database is removed after loading, so the dialog opens with a full catalogue and fails
  // first when it tries to store.
  ASSERT_TRUE(QFile::remove(kansio.file("lajike.mdb")));
  test::MessageScript script;
  script.acceptAll();
  test::onNextModal([&](QWidget* d) {
    test::typeText(d, "txtUusiLajike", "Ei tallennu");
    test::click(d, "cmdLisaa");
    EXPECT_EQ(lajikelista(d)->count(), int(ennen.size()));
    lajikelista(d)->setCurrentRow(1);
    test::click(d, "cmdPoista");
    EXPECT_EQ(lajikelista(d)->count(), int(ennen.size()));
    test::click(d, "Peruuta");
  });
  // Failed changes do not count as changes, so the result is 0 as for an untouched register.
  EXPECT_EQ(Lajikkeet::PaivitaLajikelista(nullptr), 0);
  EXPECT_EQ(gLajikkeet, ennen);
  EXPECT_TRUE(script.texts().contains("Lajiketietokantaa LAJIKE.MDB ei löydy ohjelmakansiosta."));
}
