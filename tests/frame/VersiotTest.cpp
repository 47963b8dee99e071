// Plan versions: the next free version name and the version dialog.
#include <gtest/gtest.h>

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "PlanFilesFixture.h"
#include "frame/PERUS_versiot.h"
#include "frame/frmSuunnitelmanVersio.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/ModalDriver.h"
#include "support/TestFiles.h"

using namespace ralvo;

TEST(UusiVersionNimi, NextFreeLetterBeforeTheBaseName) {
  const QString n40 = "Ylä-Rautiaisen perhetila ja vuokramaat 5";  // 40 characters
  // The expected name below is cut from this text, so its length must be right. It would not be if
  // the "ä" were read as two characters.
  ASSERT_EQ(n40.size(), 40);
  const QString n35 = QString(35, 'k');
  // A single letter and an underscore at the start are an earlier version mark and are replaced,
  // also in lower case; "AB" has no underscore and stays whole. The search begins at A and not
  // after the plan's own letter. A long name is cut to 28 characters, the last 28 of an unmarked
  // name but the first 28 after a mark.
  const struct {
    QString suunnitelma;
    QStringList olemassa;
    QString odotettu;  // empty: none free
  } cases[] = {
      {"TILA.s90", {}, "A_TILA.s90"},
      // An existing version is found whatever the case of its extension.
      {"TILA.s90", {"A_TILA.S90", "B_TILA.s90"}, "C_TILA.s90"},
      {"C_TILA.s90", {"C_TILA.s90"}, "A_TILA.s90"},
      {"C_TILA.s90", {"A_TILA.s90", "B_TILA.s90", "C_TILA.s90"}, "D_TILA.s90"},
      {"AB.s90", {}, "A_AB.s90"},
      {"b_koe.S90", {}, "A_koe.s90"},
      {n40 + ".s90", {}, "A_" + n40.right(28) + ".s90"},
      {QString(27, 'x') + ".s90", {}, "A_" + QString(27, 'x') + ".s90"},
      {"B_" + n35 + ".s90", {}, "A_" + n35.left(28) + ".s90"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suunnitelma.toStdString());
    QTemporaryDir dir;
    // Only the listed names are created. Existence is what counts, so the contents can be
    // anything, and the plan itself may be missing.
    for (const QString& o : c.olemassa) test::writeFile(dir.filePath(o), "x");
    QString uusi;
    test::MessageScript none;
    EXPECT_TRUE(UusiVersionNimi(dir.filePath(c.suunnitelma), uusi));
    EXPECT_EQ(uusi, dir.filePath(c.odotettu));
  }
}

TEST(UusiVersionNimi, AllTwentySixTaken) {
  QTemporaryDir dir;
  // Character codes alternate between odd and even, so A gets "s90", B gets "S90" and so on. Both
  // spellings must count as taken.
  for (char c = 'A'; c <= 'Z'; ++c)
    test::writeFile(dir.filePath(QString("%1_TILA.%2").arg(c).arg(c % 2 ? "s90" : "S90")), "x");
  // The text shows that the output parameter is left alone when no letter is free.
  QString uusi = "ennallaan";
  test::MessageScript none;
  EXPECT_FALSE(UusiVersionNimi(dir.filePath("TILA.s90"), uusi));
  EXPECT_EQ(uusi, "ennallaan");
}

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
  // The word "versio", in any case, is dropped with what follows it, and the letter comes from the
  // new file's name: "  Aho VERSIO 2 " becomes "Aho", and "/t/C_Aho.s90" adds "Versio C".
  for (const auto& c : cases)
    EXPECT_EQ(frmSuunnitelmanVersio::ehdotus(c.vanha, c.uusi), c.odotettu) << c.vanha;
}

TEST(frmSuunnitelmanVersio, VersionOfAnOpenPlanIsCopiedAndRegistered) {
  test::PlanFiles f;
  const QString plan = f.plan("Koti.s90");
  // The farm name is stored inside the plan, so finding it in the new file later proves that the
  // contents were copied.
  test::setFarmName(plan, "Kotitila");
  db::PlanLock auki(plan);  // the plan window has it open
  test::MessageScript script;
  script.then(ui::Ok);
  const QString paiva = QDate::currentDate().toString("dd.MM.yy");
  // The steps are set up before the call because the dialog is modal and TeeVersio does not return
  // until it is closed.
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Tee versio");
    EXPECT_EQ(test::control<QLabel>(d, "lblEntinenTiedostonimi")->text(), plan);
    EXPECT_EQ(test::control<QLabel>(d, "lblEntinenListanNimi")->text(), "Kotitila -24");
    EXPECT_EQ(test::control<QLabel>(d, "lblUusiTiedostonimi")->text(), f.folder.file("A_Koti.s90"));
    EXPECT_EQ(test::control<QLineEdit>(d, "txtUusiListanimi")->text(), "");
    test::click(d, "cmdHyvaksy");  // no name yet
    // The refused approval shows its box and leaves the dialog open, so the same dialog can be
    // completed below.
    EXPECT_TRUE(d->isVisible());
    test::click(d, "cmdEhdota");
    // The date goes after the suggested name, which gives "Kotitila -24 Versio A" followed by the
    // day. The order of these two clicks therefore matters.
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
    // The inner block ends this script, which expects no box, before the next one is set up.
    test::MessageScript none;
    frmSuunnitelmanVersio::TeeVersio(plan, "Koti");
  }
  EXPECT_FALSE(QFile::exists(f.folder.file("A_Koti.s90")));
  // The letters are used up only after the cancelled round, which needed a free one for its dialog
  // to open.
  for (char c = 'A'; c <= 'Z'; ++c) test::writeFile(f.folder.file(QString(c) + "_Koti.s90"), "x");
  test::MessageScript script;
  script.then(ui::Ok);
  // No steps for a dialog are set this time: the message comes in its place.
  frmSuunnitelmanVersio::TeeVersio(plan, "Koti");
  EXPECT_EQ(script.lastText(),
            "Tiedostoa ei voida muodostaa, kaikki kirjaimet A..Z ovat jo käytössä.");
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
  EXPECT_TRUE(test::PlanFiles::registry().isEmpty());
}
