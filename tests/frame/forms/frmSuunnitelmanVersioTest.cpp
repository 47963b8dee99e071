// SPDX-License-Identifier: MIT
// Plan versions: the next free version name and the version dialog.
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "frame/PERUS_versiot.h"
#include "frame/PlanFilesFixture.h"
#include "frame/forms/frmSuunnitelmanVersio.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/FileSizeLimit.h"
#include "support/MessageScript.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

// The suggestion keeps the old list name up to its version part and adds "Versio" with the letter
// that begins the new file name. "Kotitila -24 versio A" with B_Koti.s90 thus gives "Kotitila -24
// Versio B". The third case shows that the old version word is found in capitals, that a digit may
// follow it and that outer spaces go.
TEST(frmSuunnitelmanVersio, SuggestedListText) {
  const struct {
    const char* vanha;
    const char* uusi;
    const char* odotettu;
  } cases[] = {
      {"Kotitila -24 versio A", "/t/B_Koti.s90", "Kotitila -24 Versio B"},
      {"Kotitila -24", "/t/A_Koti.s90", "Kotitila -24 Versio A"},
      {"  Aho VERSIO 2 ", "/t/C_Aho.s90", "Aho Versio C"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(frmSuunnitelmanVersio::ehdotus(c.vanha, c.uusi), c.odotettu) << c.vanha;
}

TEST(frmSuunnitelmanVersio, VersionOfAnOpenPlanIsCopiedAndRegistered) {
  test::PlanFiles f;
  const QString plan = f.plan("Koti.s90");
  test::setFarmName(plan, "Kotitila");
  // Taken after the farm name is written and held to the end of the test, so the copy has to
  // succeed while the plan is locked.
  db::PlanLock auki(plan);  // the plan window has it open
  test::MessageScript script;
  script.then(ui::Ok);
  const QString paiva = QDate::currentDate().toString("dd.MM.yy");
  // Queued before TeeVersio is called, because the dialog is opened and answered inside that call.
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Tee versio");
    EXPECT_EQ(test::control<QLabel>(d, "lblEntinenTiedostonimi")->text(), plan);
    EXPECT_EQ(test::control<QLabel>(d, "lblEntinenListanNimi")->text(), "Kotitila -24");
    EXPECT_EQ(test::control<QLabel>(d, "lblUusiTiedostonimi")->text(), f.folder.file("A_Koti.s90"));
    EXPECT_EQ(test::control<QLineEdit>(d, "txtUusiListanimi")->text(), "");
    test::click(d, "cmdHyvaksy");  // no name yet
    EXPECT_TRUE(d->isVisible());
    test::click(d, "cmdEhdota");
    // cmdEhdota fills in "Kotitila -24 Versio A" and cmdTanaan adds the day after it; the
    // registered name below depends on both.
    test::click(d, "cmdTanaan");
    test::click(d, "cmdHyvaksy");
  });
  frmSuunnitelmanVersio::TeeVersio(plan, "Kotitila -24");
  EXPECT_EQ(script.texts(), QStringList{"Anna suunnitelmaversiolle nimi."});
  EXPECT_EQ(test::farmName(f.folder.file("A_Koti.s90")), "Kotitila");
  EXPECT_EQ(test::PlanFiles::registry(),
            QStringList{"Kotitila -24 Versio A " + paiva + "|" + f.folder.file("A_Koti.s90")});
}

TEST(frmSuunnitelmanVersio, CancelledOrNoLetterFreeMakesNothing) {
  test::PlanFiles f;
  const QString plan = f.plan("Koti.s90");
  test::onNextModal([&](QWidget* d) { test::click(d, "cmdPeruuta"); });
  {
    // A script without answers, since cancelling should raise no box. Its block ends before the
    // next script is set up.
    test::MessageScript none;
    frmSuunnitelmanVersio::TeeVersio(plan, "Koti");
  }
  EXPECT_FALSE(QFile::exists(f.folder.file("A_Koti.s90")));
  // The files hold just "x" and are no plans: a letter is taken as soon as a file of that name
  // exists.
  for (char c = 'A'; c <= 'Z'; ++c) test::writeFile(f.folder.file(QString(c) + "_Koti.s90"), "x");
  test::MessageScript script;
  script.then(ui::Ok);
  // No dialog handler is queued here; the refusal comes as a message box instead of the dialog.
  frmSuunnitelmanVersio::TeeVersio(plan, "Koti");
  EXPECT_EQ(script.lastText(),
            "Tiedostoa ei voida muodostaa, kaikki kirjaimet A..Z ovat jo käytössä.");
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
  EXPECT_TRUE(test::PlanFiles::registry().isEmpty());
}

// A full disk at the copy is the disk's, not the program's fault: the plain
// disk box; no version is made and nothing registered.
TEST(frmSuunnitelmanVersio, FullDiskGivesThePlainDiskBox) {
  test::PlanFiles f;
  const QString plan = f.plan("Koti.s90");
  // The body reports by a number and the expectations are made outside it, when the limit no
  // longer applies.
  const int tulos = test::runWithFileSizeLimit(1, [&] {
    test::MessageScript script;
    script.acceptAll();
    test::onNextModal([&](QWidget* d) {
      test::click(d, "cmdEhdota");
      test::click(d, "cmdHyvaksy");
    });
    frmSuunnitelmanVersio::TeeVersio(plan, "Koti");
    // Checked before shown()[0] is read, which needs at least one box.
    if (script.texts().size() != 1) return 1;
    const ui::Message& m = script.shown()[0];
    return m.text.startsWith(
               "Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.\rVirhe "
               "nro.  3026. ") &&
                   m.icon == ui::Icon::Information
               ? 0
               : 2;
  });
  EXPECT_EQ(tulos, 0) << "1: not one box, 2: not the disk box, 101: thrown out";
  EXPECT_FALSE(QFile::exists(f.folder.file("A_Koti.s90")));
  EXPECT_TRUE(test::PlanFiles::registry().isEmpty());
}
