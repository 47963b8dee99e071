// SPDX-License-Identifier: MIT
// The manure-type editor driven as a user would, and its browse/edit states.
#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "inputs/forms/frmLantamaara.h"
#include "inputs/forms/frmMuutaLanta.h"
#include "plandb/basTIEDOSTOT_lantalajit.h"
#include "platform/db/Database.h"
#include "platform/ui/forms/BrowseEdit.h"
#include "support/FileSizeLimit.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

QListWidget* lantalista(QWidget* d) {
  return test::control<QListWidget>(d, "lstLanta");
}

// Picks a type by its whole name, which must match exactly. The ASSERT returns from this helper
// only, so when the name is missing the failure is recorded but the calling steps go on with
// whatever row was selected before.
void valitseLanta(QWidget* d, const QString& nimi) {
  const auto loydetyt = lantalista(d)->findItems(nimi, Qt::MatchExactly);
  ASSERT_FALSE(loydetyt.isEmpty()) << nimi.toStdString();
  lantalista(d)->setCurrentItem(loydetyt.first());
}

// Fills the form as a user would, with decimal commas. The fields are emptied first because a new
// type does not start blank: "Lisaa" puts 85 in txtPnHyvaksikaytto. txtTilPaino is left alone on
// purpose, so a stored type carries the editor's own default of 1000.
void taytaLanta(QWidget* d, const QString& nimi, const QString& pn) {
  for (const char* k : {"txtNimi", "txtPitoisuus_0", "txtPitoisuus_1", "txtPitoisuus_2",
                        "txtPitoisuus_3", "txtKaPros", "txtPnHyvaksikaytto"})
    test::control<QLineEdit>(d, k)->clear();
  test::typeText(d, "txtNimi", nimi);
  test::typeText(d, "txtPitoisuus_0", "2");
  test::typeText(d, "txtPitoisuus_1", "0,5");
  test::typeText(d, "txtPitoisuus_2", "3");
  test::typeText(d, "txtPitoisuus_3", "3,5");
  test::typeText(d, "txtKaPros", "6");
  test::typeText(d, "txtPnHyvaksikaytto", pn);
}

// Opens the editor on the file and runs the steps inside it; "Sulje" ends it.
bool avaaLantaeditori(QString polku, bool poisto, const std::function<void(QWidget*)>& vaiheet) {
  frmMuutaLanta editori;
  // Registered before the editor opens, because AvaaLantanimet does not return until its dialog is
  // closed. A failed ASSERT inside the steps leaves only the steps, so "Sulje" is still pressed
  // and the test cannot hang there.
  test::onNextModal([&](QWidget* d) {
    vaiheet(d);
    test::click(d, "cmdSulje");
  });
  // AvaaLantanimet takes the path by reference and overwrites it when the database cannot be read.
  // The helper's parameter is a copy, so the caller's path stays as it was.
  return editori.AvaaLantanimet(polku, poisto);
}

}  // namespace

TEST(ManureTypeEditor, AddsUnderTheDashRowsKeyAndListsTheNewType) {
  test::TempPlan plan;
  // A known key on the dash row makes the result predictable: the new type should be stored under
  // 105, and the next key read back should then be 106.
  test::rawSql(plan.path(), "UPDATE LANTALAJIT SET keyLantalaji=105 WHERE nimi='-'");
  test::MessageScript script;  // no box expected
  ASSERT_TRUE(avaaLantaeditori(plan.path(), true, [](QWidget* d) {
    EXPECT_EQ(lantalista(d)->currentRow(), 0);
    // In these tests the enabled state of "Hyväksy" tells the two modes apart: disabled while
    // browsing, enabled while adding or changing.
    EXPECT_FALSE(test::control<QPushButton>(d, "cmdHyvaksy")->isEnabled());
    test::click(d, "cmdLisaa");
    EXPECT_TRUE(test::control<QPushButton>(d, "cmdHyvaksy")->isEnabled());
    EXPECT_FALSE(lantalista(d)->isEnabled());
    // The defaults of a new type, read before taytaLanta touches the form.
    EXPECT_EQ(test::control<QLineEdit>(d, "txtTilPaino")->text(), "1000");
    EXPECT_EQ(test::control<QLineEdit>(d, "txtPnHyvaksikaytto")->text(), "85");
    taytaLanta(d, "Oma liete", "85");
    test::click(d, "cmdHyvaksy");
    EXPECT_TRUE(lantalista(d)->isEnabled());
    EXPECT_EQ(lantalista(d)->currentItem()->text(), "Oma liete");
  }));
  EXPECT_EQ(script.count(), 0);
  std::vector<tLantalaji> rivit;
  std::int32_t seuraava = 0;
  ASSERT_TRUE(LueLantalajilista(plan.path(), rivit, seuraava));
  // 105 went to the new type, so the next one is 105 + 1.
  EXPECT_EQ(seuraava, 106);
  EXPECT_EQ(rivit.front().keyLantalaji, 105);
  EXPECT_EQ(rivit.front().nimi, "Oma liete");
  // Typed as "3,5" into txtPitoisuus_3, so this also covers the reading of a decimal comma.
  EXPECT_FLOAT_EQ(rivit.front().KokonaisN, 3.5f);
  // Nothing was typed into txtTilPaino: this is the default of 1000 stored as it stood.
  EXPECT_EQ(rivit.front().kgM3, 1000);
}

// A full disk: "Hyväksy" of a new type tells the failure and keeps the
// adding with what was typed, the plan unchanged; with room again it stores.
TEST(ManureTypeEditor, FullDiskKeepsTheNewTypeUntilThereIsRoom) {
  test::TempPlan plan;
  // The run hands back a single int, so each failed check sets its own bit: 1 the adding ended, 2
  // the typed name was lost, 4 the file changed, 16 nothing was told, 8 the second try did not
  // store. A result of 5, for example, means that the adding ended and the file changed.
  const int vika = test::runWithFileSizeLimit(1, [&] {
    test::liftFileSizeLimit();  // the editor reads the file first
    test::MessageScript viestit;
    // How many boxes a failed write shows is left open; only that there was at least one is
    // checked below.
    viestit.acceptAll();
    int v = 0;
    avaaLantaeditori(plan.path(), true, [&](QWidget* d) {
      test::click(d, "cmdLisaa");
      taytaLanta(d, QStringLiteral("Oma liete"), QStringLiteral("85"));
      const QString nimi = test::control<QLineEdit>(d, "txtNimi")->text();
      // Taken after the form is filled and just before the limit is set, so any difference found
      // later comes from the failed "Hyväksy" alone.
      const QByteArray tiedosto = test::readFile(plan.path());
      test::setFileSizeLimit(1);
      test::click(d, "cmdHyvaksy");
      if (!test::control<QPushButton>(d, "cmdHyvaksy")->isEnabled()) v |= 1;
      if (test::control<QLineEdit>(d, "txtNimi")->text() != nimi) v |= 2;
      if (test::readFile(plan.path()) != tiedosto) v |= 4;
      if (viestit.count() == 0) v |= 16;
      test::liftFileSizeLimit();
      // Pressed again without retyping: what gets stored now is what the form kept through the
      // failure. A successful store ends the adding, which disables the button and leaves bit 8
      // clear.
      test::click(d, "cmdHyvaksy");
      if (test::control<QPushButton>(d, "cmdHyvaksy")->isEnabled()) v |= 8;
    });
    return v;
  });
  EXPECT_EQ(vika, 0);
  // Read back through the list reader, after the limited run has ended, so the stored row is
  // checked from the file and not from the editor's list.
  std::vector<tLantalaji> rivit;
  std::int32_t seuraava = 0;
  ASSERT_TRUE(LueLantalajilista(plan.path(), rivit, seuraava));
  EXPECT_TRUE(std::any_of(rivit.begin(), rivit.end(),
                          [](const tLantalaji& l) { return l.nimi == "Oma liete"; }));
}

TEST(ManureTypeEditor, CancelWritesNothingAndAnUnusualUtilisationIsAsked) {
  test::TempPlan plan;
  // Idle connections are closed before both readings of the file, so the two byte images are taken
  // in the same state and may be compared whole.
  db::closeIdleConnections();
  const QByteArray ennen = test::readFile(plan.path());
  test::MessageScript script;
  // One answer for the whole test: the cancelled adding must not ask, and the accepted one asks
  // once. The count of 1 at the end holds both.
  script.then(ui::No);
  avaaLantaeditori(plan.path(), true, [](QWidget* d) {
    test::click(d, "cmdLisaa");
    // 40 differs from the 85 of the question, but the difference is only asked about at "Hyväksy";
    // cancelling with the same value in the field stays silent.
    taytaLanta(d, "Turkis", "40");
    test::click(d, "cmdPeruuta");
    EXPECT_TRUE(lantalista(d)->isEnabled());
    EXPECT_TRUE(lantalista(d)->findItems("Turkis", Qt::MatchExactly).isEmpty());

    test::click(d, "cmdLisaa");
    taytaLanta(d, "Turkis", "40");
    test::click(d, "cmdHyvaksy");  // No: editing goes on
    EXPECT_TRUE(test::control<QPushButton>(d, "cmdHyvaksy")->isEnabled());
    // After "No" the adding is still open, so it is cancelled here before the helper presses
    // "Sulje".
    test::click(d, "cmdPeruuta");
  });
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(plan.path()), ennen);
  ASSERT_EQ(script.count(), 1);
  EXPECT_TRUE(script.lastText().startsWith("Ymp. tuen mukainen P:n hyväksikäyttö on  85%"));
  EXPECT_EQ(script.shown()[0].defaultButton, 1);
}

TEST(ManureTypeEditor, DeliveredTypesKeepTheirNamesAndStay) {
  test::TempPlan plan;
  tLantalaji oma;
  oma.nimi = QStringLiteral("Oma");
  oma.NPit = oma.PPit = oma.KPit = oma.KokonaisN = 1;
  oma.kgM3 = 1000;
  oma.kaPros = 5;
  oma.PnHyvaksikayttoPros = 85;
  // Stored directly and not through the editor, so that the plan has one type of the user's own
  // beside the delivered ones.
  ASSERT_TRUE(LisaaLantalaji(plan.path(), oma));
  test::MessageScript script;
  // The answers are used in the order the boxes appear: first the refusal for the delivered type,
  // then the question for the user's own. Swapping the two removals below would mismatch them.
  script.then(ui::Ok).then(ui::Yes);
  avaaLantaeditori(plan.path(), true, [](QWidget* d) {
    valitseLanta(d, "Naudan lietelanta");
    test::click(d, "cmdMuuta");
    EXPECT_FALSE(test::control<QLineEdit>(d, "txtNimi")->isEnabled());
    // Leaves the change before removing, so the removal starts from browsing with the same row
    // still selected.
    test::click(d, "cmdPeruuta");
    test::click(d, "cmdPoista");  // refused
    valitseLanta(d, "Oma");
    test::click(d, "cmdMuuta");
    EXPECT_TRUE(test::control<QLineEdit>(d, "txtNimi")->isEnabled());
    test::click(d, "cmdPeruuta");
    test::click(d, "cmdPoista");  // Yes
    EXPECT_TRUE(lantalista(d)->findItems("Oma", Qt::MatchExactly).isEmpty());
  });
  EXPECT_EQ(script.texts(), QStringList({"Listan alkuperäisiä lantanimiä ei voi poistaa.",
                                         "Haluakot poistaa listasta valitun lantalajin?"}));
  // From a plan the command is hidden.
  avaaLantaeditori(plan.path(), false,
       [](QWidget* d) { EXPECT_TRUE(test::control<QPushButton>(d, "cmdPoista")->isHidden()); });
}

TEST(ManureTypeEditor, AnUnreadableDatabaseShowsTheDiskErrorAndNoDialog) {
  test::TempPlan plan;
  test::rawSql(plan.path(), "DROP TABLE LANTALAJIT");
  test::MessageScript script;
  script.then(ui::Ok);
  // Opened directly and not through the helper: the helper's copy would hide what happens to the
  // path, and no dialog is expected that its steps could run in.
  frmMuutaLanta editori;
  // A variable of its own, since the call writes to it; a single space comes back as the sign of
  // failure.
  QString polku = plan.path();
  EXPECT_FALSE(editori.AvaaLantanimet(polku, true));
  EXPECT_EQ(polku, " ");
  EXPECT_TRUE(script.lastText().startsWith("Levyvirhe."));
}

TEST(BrowseEditStates, AFailedCheckHoldsTheFocusWithoutCheckingTheNextField) {
  QWidget lomake;
  auto* a = new QLineEdit(&lomake);
  auto* b = new QLineEdit(&lomake);
  auto* peruuta = new QPushButton(&lomake);
  lomake.show();
  ui::BrowseEdit tilat(&lomake);
  int tarkistuksetA = 0, tarkistuksetB = 0, muokkaukseen = 0;
  tilat.setCancelButton(peruuta);
  // A check answers with the widget that should have the focus. Returning the field itself makes
  // the check fail each time it runs, and the counter shows whether it ran at all.
  tilat.addField(a, [&]() -> QWidget* {
    ++tarkistuksetA;
    return a;
  });
  tilat.addField(b, [&]() -> QWidget* {
    ++tarkistuksetB;
    return b;
  });
  // The hook only counts here and does not switch the mode, so the test enters editing itself with
  // edit() below.
  tilat.enteredWhileBrowsing = [&](QWidget*) { ++muokkaukseen; };

  tilat.focusChanged(a, b);  // browsing: no check, but the field starts an edit
  EXPECT_EQ(tarkistuksetA, 0);
  EXPECT_EQ(muokkaukseen, 1);

  tilat.edit(ui::BrowseEdit::Mode::Edit);
  tilat.focusChanged(a, b);  // a fails and takes the focus back
  // Without the guard, taking the focus back from b would check b as well, which would fail in
  // turn and pull the focus there. tarkistuksetB staying 0 shows the guard at work.
  tilat.focusChanged(b, a);  // b is not checked on the way
  EXPECT_EQ(tarkistuksetA, 1);
  EXPECT_EQ(tarkistuksetB, 0);
  tilat.focusChanged(a, peruuta);  // toward cancel: no check
  EXPECT_EQ(tarkistuksetA, 1);
  // The counter goes 1, still 1 toward the cancel button, and 2 here: the guard covers one return
  // of the focus and does not switch the checks off for good.
  tilat.focusChanged(a, b);  // the guard ended when a had the focus again
  EXPECT_EQ(tarkistuksetA, 2);
  EXPECT_EQ(muokkaukseen, 1);
}

TEST(ManureProductionDialog, RowsTotalsSeasonAndKindChange) {
  test::MessageScript script;
  frmLantamaara d;
  test::typeText(&d, "txtElainmaara_0", "30");
  d.laske();
  EXPECT_EQ(d.txtSumma->text(), "720");
  // setText moves no focus, so the handler for leaving the season field is called by hand after
  // each change.
  d.txtSisaruokintakausi->setText("8");
  d.kausiPoistui();
  // The first total is for 12 months: 720 * 8 / 12 = 480.
  EXPECT_EQ(d.txtSumma->text(), "480");
  EXPECT_EQ(d.lblSelite->text(), "Eläinten tuottama lantamäärä (m3) 8 kuukaudessa: ");

  // Changing the kind clears the column total and the sum, which were counted for the old kind,
  // but keeps the typed animal counts and moves the highlight to the new column.
  d.valitseLaji(1);
  EXPECT_EQ(d.lblYhteensa[0]->text(), "0");
  EXPECT_EQ(d.txtSumma->text(), "");
  EXPECT_EQ(d.txtElainmaara[0]->text(), "30");
  EXPECT_TRUE(d.onkoSarakeKorostettu(1));
  EXPECT_FALSE(d.onkoSarakeKorostettu(0));

  script.then(ui::Ok);
  // Just outside the accepted 0..12. The refusal also empties the sum and its caption, so no
  // figure stays beside a season it was not counted for.
  d.txtSisaruokintakausi->setText("13");
  d.kausiPoistui();
  EXPECT_EQ(script.lastText(), "Anna oikea sisäruokintakauden pituus (0..12 kuukautta).");
  EXPECT_EQ(d.txtSumma->text(), "");
  EXPECT_EQ(d.lblSelite->text(), "");

  d.txtSisaruokintakausi->setText("12");
  // Row 0 is emptied so that the 830 comes from the 100 animals of row 3 alone.
  d.txtElainmaara[0]->clear();
  test::typeText(&d, "txtElainmaara_3", "100");
  d.laske();
  EXPECT_EQ(d.txtSumma->text(), "830");
  test::click(&d, "cmdSiirra");
  EXPECT_EQ(d.pubKumpiPainike, -1);
  EXPECT_EQ(d.pubLannanMaara, 830);
  // The refused season is the only box of the whole run; counting and moving the result show none.
  EXPECT_EQ(script.count(), 1);
}

TEST(ManureTypeEditor, TheCalculatorButtonOpensTheCalculator) {
  test::TempPlan plan;
  QString otsikko;
  avaaLantaeditori(plan.path(), true, [&](QWidget* d) {
    // The calculator is a modal dialog inside a modal dialog, and the click returns only when it
    // is closed. Its handler must therefore be waiting before the button is pressed.
    test::onNextModal([&](QWidget* laskin) {
      // The class name is kept in a variable outside, since the calculator is gone by the time of
      // the check.
      otsikko = laskin->metaObject()->className();
      test::reject(laskin);
    });
    test::click(d, "cmdLaskin");
  });
  EXPECT_EQ(otsikko, "ralvo::Calculator");
}
