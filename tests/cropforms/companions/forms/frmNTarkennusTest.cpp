// SPDX-License-Identifier: MIT
// The N refinement dialog driven as a user would, the labels a planning
// window gets, and the list of a plan's refinements over all four groups.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "cropforms/companions/forms/frmNTarkennukset.h"
#include "cropforms/companions/forms/frmNTarkennus.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Uses click() because setChecked() would not emit clicked(), and a handler tied to that signal
// would not run.
void valitseTarkennus(QWidget* d, int i) {
  test::control<QRadioButton>(d, QStringLiteral("optTarkennus_%1").arg(i))->click();
}

// The box is cleared first, as typed text would otherwise be added to what the dialog put there.
void kirjoita(QWidget* d, const char* nimi, const QString& teksti) {
  test::control<QLineEdit>(d, QLatin1String(nimi))->clear();
  test::typeText(d, QLatin1String(nimi), teksti);
}

}  // namespace

TEST(NTarkennusDialog, AnalysisCalculatedAndAccepted) {
  test::MessageScript script;
  std::int16_t tyyppi = 0, kg = 0;
  double analyysi = 0;
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Typpilannoituksen tarkentaminen");
    EXPECT_TRUE(test::control<QRadioButton>(d, "optTarkennus_0")->isChecked());
    valitseTarkennus(d, 1);
    kirjoita(d, "txtAnalyysi", "35,4");  // the comma stays as typed
    EXPECT_EQ(test::control<QLineEdit>(d, "txtAnalyysi")->text(), "35,4");
    test::click(d, "cmdLaske");
    // 35.4 - 20 = 15.4, shown as a whole number with a minus sign because it is a reduction.
    EXPECT_EQ(test::control<QLineEdit>(d, "txtNvahennys")->text(), "-15");
    test::click(d, "OK");
  });
  // The result -1 means accepted with changes; the new values come back through the three
  // arguments.
  EXPECT_EQ(frmNTarkennus::HaeTarkennus(tyyppi, kg, analyysi), -1);
  EXPECT_EQ(tyyppi, 1);
  EXPECT_EQ(kg, -15);
  EXPECT_DOUBLE_EQ(analyysi, 35.4);
  EXPECT_EQ(script.count(), 0);
}

TEST(NTarkennusDialog, RefusalsKeepTheDialogOpen) {
  test::MessageScript script;
  script.acceptAll();
  std::int16_t tyyppi = 1, kg = -15;
  double analyysi = 35;
  test::onNextModal([&script](QWidget* d) {
    EXPECT_EQ(test::control<QLineEdit>(d, "txtAnalyysi")->text(), "35");
    // For an analysis of 35 the official reduction is -15. The box now holds 15 without the sign,
    // which differs, so OK refuses it.
    kirjoita(d, "txtNvahennys", "15");  // no sign can be typed
    test::click(d, "OK");
    EXPECT_EQ(script.lastText(),
              "Vähennettävä N-määrä on erilainen kuin virallinen "
              "laskentatapa \"analyysi - 20kg.\"");
    EXPECT_TRUE(d->isVisible());
    // Type 2 has no analysis: choosing it empties that box and sets the fixed reduction of 20 kg,
    // which the second OK then accepts.
    valitseTarkennus(d, 2);
    EXPECT_EQ(test::control<QLineEdit>(d, "txtAnalyysi")->text(), "");
    EXPECT_EQ(test::control<QLineEdit>(d, "txtNvahennys")->text(), "-20");
    test::click(d, "cmdLaske");
    EXPECT_EQ(script.lastText(), "Ei voida laskea. Analyysin viipyessä vähennys on 20kg.");
    test::click(d, "OK");
  });
  // The call returns after the second OK, with the values of type 2 and not those of the refused
  // attempt.
  EXPECT_EQ(frmNTarkennus::HaeTarkennus(tyyppi, kg, analyysi), -1);
  EXPECT_EQ(tyyppi, 2);
  EXPECT_EQ(kg, -20);
  EXPECT_EQ(analyysi, 0);
}

TEST(NTarkennusDialog, UnchangedCancelledAndBerryVariant) {
  test::MessageScript script;
  std::int16_t tyyppi = 1, kg = -15;
  double analyysi = 35;
  test::onNextModal([](QWidget* d) { test::click(d, "OK"); });
  // Accepting without a change gives 0, the same as cancelling, so a caller learns from the result
  // whether there is something to store.
  EXPECT_EQ(frmNTarkennus::HaeTarkennus(tyyppi, kg, analyysi), 0);
  test::onNextModal([](QWidget* d) {
    valitseTarkennus(d, 0);
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(frmNTarkennus::HaeTarkennus(tyyppi, kg, analyysi), 0);
  // Type 0 was chosen before cancelling, yet the caller's value is untouched.
  EXPECT_EQ(tyyppi, 1);
  // The variant for garden crops offers neither type 2 nor type 3.
  test::onNextModal([](QWidget* d) {
    EXPECT_FALSE(test::control<QRadioButton>(d, "optTarkennus_2")->isEnabled());
    EXPECT_FALSE(test::control<QRadioButton>(d, "optTarkennus_3")->isEnabled());
    valitseTarkennus(d, 0);
    test::click(d, "OK");
  });
  EXPECT_EQ(frmNTarkennus::HaeTarkennusPuutarhakasveille(tyyppi, kg, analyysi), -1);
  // Choosing type 0 removes the refinement, so the old -15 and 35 must come back as zeros too.
  EXPECT_EQ(tyyppi, 0);
  EXPECT_EQ(kg, 0);
  EXPECT_EQ(analyysi, 0);
}

TEST(NTarkennusDialog, LabelsOfAPlanningWindow) {
  QLabel tyyppi, eu, kg, analyysi, selite;
  // The amount is passed without a sign, and both amount labels show it as a reduction. The
  // analysis label uses a decimal point, while the explanation shown to the user uses a comma.
  AsetaTarkennuskentat(1, 15, 35.5, &tyyppi, &eu, &kg, &analyysi, &selite);
  EXPECT_EQ(tyyppi.text(), "1");
  EXPECT_EQ(eu.text(), "-15");
  EXPECT_EQ(kg.text(), "-15");
  EXPECT_EQ(analyysi.text(), "35.5");
  EXPECT_EQ(selite.text(), "analyysi 35,5 kg/ha");
  EXPECT_FALSE(selite.isHidden());
  // Type 0 must both hide the explanation and empty it, or the text of the previous parcel would
  // remain.
  AsetaTarkennuskentat(0, 0, 0, &tyyppi, &eu, &kg, &analyysi, &selite);
  EXPECT_TRUE(selite.isHidden());
  EXPECT_EQ(selite.text(), "");
}

// Parcels 1 to 4 get one row in each crop group. Parcel 3 has type 0 and is left out of the list,
// so three remain and the last is parcel 4.
TEST(NTarkennusList, ParcelsOfAllFourGroups) {
  test::TempPlan plan;
  test::rawSql(plan.path(),
               "INSERT INTO VILJA (fKeyLohko, iNTarkennuksenTyyppi, dNAnalyysi, iEuNtarkennusKg) "
               "VALUES (1, 1, 35.5, -16)");
  test::rawSql(plan.path(),
               "INSERT INTO NURMI (fKeyLohko, iNTarkennuksenTyyppi, iEuNtarkennusKg) "
               "VALUES (2, 2, -20)");
  test::rawSql(plan.path(), "INSERT INTO MUUT (fKeyLohko, iNTarkennuksenTyyppi) VALUES (3, 0)");
  // The berry row fills a second set of columns, ending in Kesa, which the dialog shows in the
  // labels numbered 2.
  test::rawSql(plan.path(),
               "INSERT INTO MARJA (fKeyLohko, iNTarkennuksenTyyppi, iNTarkennuksenTyyppiKesa, "
               "dNAnalyysiKesa, iEuNtarkennusKgKesa) VALUES (4, 1, 3, 30, -10)");
  QListWidget lohkot;
  for (int i = 1; i <= 4; ++i) {
    // Passing the list as parent adds the item to it and gives it ownership, so nothing is deleted
    // here.
    auto* item = new QListWidgetItem(QStringLiteral("Lohko %1").arg(i), &lohkot);
    // The user data carries the parcel key that the rows above hold in fKeyLohko.
    item->setData(Qt::UserRole, i);
  }
  test::MessageScript script;
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "N- tarkennukset");
    auto* lista = test::control<QListWidget>(d, "lstLohkot");
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->item(0)->text(), "Lohko 1");
    EXPECT_EQ(lista->item(2)->text(), "Lohko 4");
    lista->setCurrentRow(0);
    EXPECT_EQ(test::control<QLabel>(d, "lblTyyppi1")->text(), "Normaali");
    EXPECT_EQ(test::control<QLabel>(d, "lblAnalyysi1")->text(), "35,5kg");
    EXPECT_EQ(test::control<QLabel>(d, "lblMaara1")->text(), "-16kg");
    // A grain parcel has a single refinement, so the second set of labels stays empty.
    EXPECT_EQ(test::control<QLabel>(d, "lblTyyppi2")->text(), "");
    lista->setCurrentRow(2);
    EXPECT_EQ(test::control<QLabel>(d, "lblTyyppi2")->text(), "Analyysi oli myöhässä");
    EXPECT_EQ(test::control<QLabel>(d, "lblMaara2")->text(), "-10kg");
    test::click(d, "cmdSulje");
  });
  frmNTarkennukset::NaytaNTarkennukset(plan.path(), &lohkot);
  EXPECT_EQ(script.count(), 0);
}

TEST(NTarkennusList, APlanWithoutRefinementsSaysSoAndShowsTheEmptyList) {
  test::TempPlan plan;
  QListWidget lohkot;
  test::MessageScript script;
  script.acceptAll();
  // The handler is needed although there is nothing to list: the dialog opens after the message
  // and has to be closed.
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(test::control<QListWidget>(d, "lstLohkot")->count(), 0);
    test::click(d, "cmdSulje");
  });
  frmNTarkennukset::NaytaNTarkennukset(plan.path(), &lohkot);
  EXPECT_EQ(script.texts(),
            QStringList{"Suunnitelmassa ei ole lohkoja, joilla olisi käytetty N- tarkennusta."});
}
