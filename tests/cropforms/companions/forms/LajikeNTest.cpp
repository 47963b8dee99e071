// SPDX-License-Identifier: MIT
// The variety N editor and chooser over a copy of the common database: a
// variety added in the editor stays listed and is offered by the chooser,
// a cancelled addition writes nothing, deletion renumbers, and the chooser's
// cells, Shift clicks, questions and texts.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "cropforms/companions/LajikeN.h"
#include "cropforms/companions/forms/frmAsetaN.h"
#include "cropforms/companions/forms/frmLajikeN.h"
#include "planwindow/PlanningFlags.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Names are read from the list widget in display order, so comparing the result with a QStringList
// checks order as well as content. A list without rows gives an empty QStringList.
QStringList lajikeNimet(QWidget* d) {
  auto* l = test::control<QListWidget>(d, "lstLajike");
  QStringList n;
  for (int i = 0; i < l->count(); ++i) n << l->item(i)->text();
  return n;
}

// The handler is registered before the dialog opens because the Nayta call does not return until
// the dialog closes. That blocking is also what keeps the reference captures of vaiheet valid. OK
// is clicked after the steps, so they must leave the editor out of an unfinished addition.
void muokkaa(const QString& kanta, const std::function<void(QWidget*)>& vaiheet) {
  test::onNextModal([&](QWidget* d) {
    vaiheet(d);
    test::click(d, "OK");
  });
  frmAsetaN::NaytaLajikkeidenTypentarve(kanta);
}

// Sets the chooser's input: crop, the window's region and soil group, then the farm's region and
// the parcel's soil group. The first pair picks the recommendation cell, the second the support
// cell.
void valitse(const QString& koodi, std::int16_t alue, std::int16_t ryhma, std::int16_t tilanAlue,
             std::int16_t lohkonRyhma) {
  // Starting from a default value drops the variety and N values of an earlier call, so the
  // results asserted afterwards come from the call under test.
  gLajikeNValinta = tLajikeNValinta();
  gLajikeNValinta.kasvikoodi = koodi;
  gLajikeNValinta.ikkunanAlue = alue;
  gLajikeNValinta.ikkunanMaalajiryhma = ryhma;
  gLajikeNValinta.tilanAlue = tilanAlue;
  gLajikeNValinta.lohkonMaalajiryhma = lohkonRyhma;
}

}  // namespace

TEST(LajikeNEditor, AddedVarietyStaysListedAndTheChooserOffersIt) {
  test::TempProgramFolder kansio;
  const QString kanta = kansio.file("yhtr9.db");
  test::MessageScript script;
  muokkaa(kanta, [](QWidget* d) {
    // No crop is chosen yet, so there is nothing a new variety could belong to.
    EXPECT_FALSE(test::control<QPushButton>(d, "cmdUusi")->isEnabled());
    test::control<QRadioButton>(d, "optLaji_0")->click();  // "Ohra"
    EXPECT_EQ(test::control<QLabel>(d, "lblKasvilaji")->text(), "OHRA");
    // Three delivered varieties fill rows 0 to 2, so an added one lands on row 3.
    EXPECT_EQ(lajikeNimet(d), (QStringList{"Vertti", "Harbinger", "Aukusti"}));
    test::click(d, "cmdUusi");
    // The list is locked while a new row is being typed, and the accept button below unlocks it.
    EXPECT_FALSE(test::control<QListWidget>(d, "lstLajike")->isEnabled());
    test::typeText(d, "txtNimi", "Oma");
    // All nine cells get the same value, so the chooser must return 95 whichever region and soil
    // group it is given.
    for (int i = 0; i < 9; ++i) test::typeText(d, QStringLiteral("txtSuositus_%1").arg(i), "95");
    test::click(d, "cmdHyvaksy");
    EXPECT_EQ(lajikeNimet(d).last(), "Oma");
    EXPECT_TRUE(test::control<QListWidget>(d, "lstLajike")->isEnabled());
  });
  // Reopened, the row the editor wrote (its code padded) is still there.
  muokkaa(kanta, [](QWidget* d) {
    test::control<QRadioButton>(d, "optLaji_0")->click();
    EXPECT_EQ(lajikeNimet(d), (QStringList{"Vertti", "Harbinger", "Aukusti", "Oma"}));
  });
  valitse("OHRA", 0, 0, 0, 0);
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(lajikeNimet(d).last(), "Oma");
    // Row 3 is the added variety, after the three delivered ones.
    test::control<QListWidget>(d, "lstLajike")->setCurrentRow(3);
    test::click(d, "OK");
  });
  frmLajikeN::NaytaLajikkeenN(kanta);
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_EQ(gLajikeNValinta.lajikeN, 95);
  // Compared trimmed, so padding around the stored name does not matter.
  EXPECT_EQ(gLajikeNValinta.lajike.trimmed(), "Oma");
  EXPECT_EQ(script.count(), 0);
}

TEST(LajikeNEditor, CancelledAdditionNamesAndDeletion) {
  test::TempProgramFolder kansio;
  const QString kanta = kansio.file("yhtr9.db");
  test::MessageScript script;
  script.acceptAll();
  muokkaa(kanta, [&script](QWidget* d) {
    test::control<QRadioButton>(d, "optLaji_1")->click();  // "Kaura"
    test::click(d, "cmdUusi");
    // The delivered name is "Niklas"; the lower-case form is refused too, so the duplicate check
    // ignores case.
    test::typeText(d, "txtNimi", "niklas");
    test::click(d, "cmdHyvaksy");
    EXPECT_EQ(script.lastText(), "Antamasi nimi on jo käytössä.");
    test::click(d, "cmdHylkaa");
    // Dropping the addition leaves the three delivered rows and puts the selected variety's name
    // back in the box in place of the typed one.
    EXPECT_EQ(lajikeNimet(d).size(), 3);
    EXPECT_EQ(test::control<QLineEdit>(d, "txtNimi")->text(), "Niklas");
    // Deleting the middle of three rows is the case that shows renumbering: a gap would be left at
    // 1 if the row after it kept its number.
    test::control<QListWidget>(d, "lstLajike")->setCurrentRow(1);
    test::click(d, "cmdPoista");
    EXPECT_EQ(lajikeNimet(d), (QStringList{"Niklas", "Akseli"}));
    EXPECT_EQ(test::control<QListWidget>(d, "lstLajike")->currentRow(), 0);
  });
  const auto kaura = lueLajikeNRivit(kanta, QStringLiteral("KAURA"));
  // An ASSERT, because the lines below index the second row.
  ASSERT_EQ(kaura.size(), 2u);
  EXPECT_EQ(kaura[0].Index, 0);
  // Akseli was third in the list and now has Index 1, so the numbers run 0, 1 without a gap.
  EXPECT_EQ(kaura[1].Index, 1);
  EXPECT_EQ(lueLajikeNRivit(kanta, QStringLiteral("KAURA"))[1].Nimi, "Akseli");

  // A crop without varieties starts a new row at once.
  muokkaa(kanta, [](QWidget* d) {
    test::control<QRadioButton>(d, "optLaji_8")->click();  // "Ruisvehnä"
    EXPECT_TRUE(lajikeNimet(d).isEmpty());
    EXPECT_FALSE(test::control<QListWidget>(d, "lstLajike")->isEnabled());
    EXPECT_TRUE(test::control<QPushButton>(d, "cmdHyvaksy")->isEnabled());
    // With no variety to return to, rejecting the new row must still free the OK button, or the
    // dialog could not be closed by muokkaa.
    test::click(d, "cmdHylkaa");
    EXPECT_TRUE(test::control<QPushButton>(d, "OK")->isEnabled());
  });
}

TEST(LajikeNChooser, CellsAndQuestions) {
  test::TempProgramFolder kansio;
  const QString kanta = kansio.file("yhtr9.db");
  test::MessageScript script;
  script.acceptAll();
  // Window region K-S on clay, farm E-S with an organic parcel: cells 1 and 6.
  valitse("KAURA", 1, 0, 0, 2);
  test::onNextModal([](QWidget* d) {
    auto* n = qobject_cast<frmLajikeN*>(d);
    // A failed ASSERT returns from this lambda alone, so the clicks after it are skipped while the
    // test function itself carries on.
    ASSERT_TRUE(n);
    // The cell number is soil group x 3 + region: 0 x 3 + 1 = 1 for the window, and 2 x 3 + 0 = 6
    // for the farm and parcel.
    EXPECT_EQ(n->valittuSuositus(), 1);
    EXPECT_EQ(n->valittuTuki(), 6);
    // A plain click moves the recommendation from cell 1 to cell 4 and leaves the support cell at
    // 6. The Shift click after it changes neither.
    n->panSuositus_Click(4, false);
    n->panSuositus_Click(2, true);  // the limit cell holds a value
    EXPECT_EQ(n->valittuSuositus(), 4);
    EXPECT_EQ(n->valittuTuki(), 6);
    test::click(d, "OK");
  });
  frmLajikeN::NaytaLajikkeenN(kanta);
  // The recommendation was moved from the window's own cell 1 to cell 4, which is what raises this
  // message on OK.
  EXPECT_TRUE(script.texts().first().startsWith("Maalajiryhmää tai/ja aluetta on muutettu."));
  EXPECT_EQ(gLajikeNValinta.lajikeN, 70);    // Niklas, K-S coarse mineral
  EXPECT_EQ(gLajikeNValinta.lajikeEuN, 40);  // E-S organic
  // The two texts describe the support cell, not the recommendation: cell 6 is soil group 2 in
  // region 0, while cell 4 would have been K-S coarse mineral.
  EXPECT_EQ(frmLajikeN::msValitunMaalajiryhma, "Eloperäiset maat");
  EXPECT_EQ(frmLajikeN::msValitunAlue, "E-Suomi");

  // The last accepted variety is selected again.
  valitse("KAURA", 0, 0, 0, 0);
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(test::control<QListWidget>(d, "lstLajike")->currentRow(), 0);
    test::click(d, "Peruuta");
  });
  frmLajikeN::NaytaLajikkeenN(kanta);
  // Cancelling sets 0, where an accepted dialog sets -1.
  EXPECT_EQ(gLomakeHyvaksytty, 0);

  // A crop without rows: the warning, no dialog.
  script.clear();
  // No modal handler is registered here, since the chooser must give up before it shows a dialog.
  valitse("RUISVEHNÄ", 0, 0, 0, 0);
  frmLajikeN::NaytaLajikkeenN(kanta);
  EXPECT_EQ(frmLajikeN::pubVirheLadattaessa, -1);
  EXPECT_EQ(script.texts(), QStringList{"Tälle kasvilajille ei ole tallennettu "
                                        "lajikekohtaista typpentarvetta."});
}

TEST(LajikeNChooser, ZeroLimitCellLetsShiftPickTheSupportValue) {
  test::TempProgramFolder kansio;
  const QString kanta = kansio.file("yhtr9.db");
  LajikeNRivi rivi;
  rivi.Nimi = QStringLiteral("Nollat");
  // Cell 0 is zero and the others all differ, so a returned value tells which cell it was read
  // from.
  rivi.arvot = {0, 90, 80, 70, 60, 50, 40, 30, 20};
  lisaaLajikeNRivi(kanta, QStringLiteral("RUISVEHNÄ"), rivi);
  test::MessageScript script;
  script.acceptAll();  // Yes to using the crop's base recommendation
  // Region and soil group are 0 on both sides, so recommendation and support both start at the
  // zero cell.
  valitse("RUISVEHNÄ", 0, 0, 0, 0);
  test::onNextModal([](QWidget* d) {
    auto* n = qobject_cast<frmLajikeN*>(d);
    ASSERT_TRUE(n);
    // With the limit cell at zero, the Shift click moves the support value to cell 3. In the test
    // above the same kind of click had no effect.
    n->panSuositus_Click(3, true);
    EXPECT_EQ(n->valittuTuki(), 3);
    test::click(d, "OK");
  });
  frmLajikeN::NaytaLajikkeenN(kanta);
  EXPECT_EQ(script.texts(), QStringList{"N-suositusta ei ole valitulle alueelle/maalajille. "
                                        "Käytetäänkö kasvilajin perussuositusta?"});
  // The recommendation stays at cell 0, so after Yes lajikeN is 0, while lajikeEuN takes the 70 of
  // cell 3.
  EXPECT_EQ(gLajikeNValinta.lajikeN, 0);
  EXPECT_EQ(gLajikeNValinta.lajikeEuN, 70);
  // Cell 3 is 1 x 3 + 0, so soil group 1 gives the text.
  EXPECT_EQ(frmLajikeN::msValitunMaalajiryhma, "Kark.kiv. maat");
}
