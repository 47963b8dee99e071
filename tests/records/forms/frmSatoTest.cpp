// SPDX-License-Identifier: MIT
// The yield dialogs and the plant-protection texts through the bookkeeping
// tab: the calculator and what it keeps, the average yields of the chosen
// parcels, the farm average of one crop, the ready-made care operations and
// the planned plant-protection text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QScrollBar>

#include "planwindow/PlanWindowState.h"
#include "records/Satomerkinnat.h"
#include "records/forms/HoitoJaSatoFixture.h"
#include "records/forms/frmKasvinsuojelu.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

using SatoDialogit = test::HoitoJaSatoFixture;

// The values are put in and cmdLaske pressed, but the dialog stays open, so the caller decides
// whether the result is moved or discarded.
void satolaskuri(QWidget* d, const char* lkm, const char* paino, int tapa) {
  test::control<QLineEdit>(d, QStringLiteral("txtLkm"))->setText(QLatin1String(lkm));
  test::control<QLineEdit>(d, QStringLiteral("txtYksikkopaino"))->setText(QLatin1String(paino));
  test::control<QComboBox>(d, QStringLiteral("cmbIlmoitustapa"))->setCurrentIndex(tapa);
  test::click(d, QStringLiteral("cmdLaske"));
}

}  // namespace

// With method 0 the product is the whole parcel's yield: 12 × 450.5 = 5406, and divided by 2 ha it
// is 2703 per hectare. The second use is discarded to show that the remembered values change on
// acceptance alone.
TEST_F(SatoDialogit, CalculatorWritesTheHarvestBoxesAndKeepsWhatWasAccepted) {
  avaa();  // parcel 1, 2 ha
  test::MessageScript boxes;
  boxes.then(ui::Yes);
  test::onNextModal([](QWidget* d) {
    satolaskuri(d, "12", "450.5", 0);
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtLohkolta")), QStringLiteral("5406,0"));
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtHehtaarilta")), QStringLiteral("2703,0"));
    test::click(d, QStringLiteral("cmdSiirra"));
  });
  painike("cmdSatosumma_4")->click();
  // The parcel total 999 was there: asked first.
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("Kirjanpidossa on entienen merkintä. Poistetaanko se?")});
  // The dialog shows a decimal comma, but the stored text has a point, so the two forms are not
  // interchangeable in comparisons.
  EXPECT_EQ(sarake("sato1KgHa", 1), QStringLiteral("2703.0"));
  EXPECT_EQ(sarake("sato1KgYht", 1), QStringLiteral("5406.0"));

  // Cancelled use: its method and weight are not kept.
  test::onNextModal([](QWidget* d) {
    // The second opening starts from the method and weight accepted in the first, although it was
    // opened for another harvest.
    EXPECT_EQ(test::control<QComboBox>(d, QStringLiteral("cmbIlmoitustapa"))->currentIndex(), 0);
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtYksikkopaino")), QStringLiteral("450.5"));
    satolaskuri(d, "3", "400", 1);
    test::click(d, QStringLiteral("cmdHylkaa"));
  });
  painike("cmdSatosumma_5")->click();
  // The discarded use had method 1 and weight 400. Both are missing from the shared memory, which
  // still holds what was accepted before.
  EXPECT_EQ(gSatomerkintojenMuisti.miIlmoitustapa, 0);
  EXPECT_EQ(gSatomerkintojenMuisti.msYksikkopaino, QStringLiteral("450.5"));
  EXPECT_EQ(sarake("sato2KgHa", 1), QString());
}

// Parcel 1 gives its total of 8000 kg, and parcel 2, whose total is emptied, gives 4500 × 3 ha =
// 13500. Together that is 21500 kg on 5 ha, or 4300 kg/ha; the plain mean of 4000 and 4500 would
// be 4250. Parcel 3 has no yields and its area is left out.
TEST_F(SatoDialogit, AverageYieldsOfTheSelectedParcels) {
  test::rawSql(polku,
               "UPDATE KIRJANPITO SET sato1KgYht = '8000' WHERE fKeyLohko = 1;"
               "UPDATE KIRJANPITO SET sato1KgYht = NULL, sato1KgHa = '4500' "
               "WHERE fKeyLohko = 2;");
  avaa();
  test::MessageScript boxes;
  boxes.acceptAll();
  // With nothing selected the button gives a notice and opens no window, so no modal handler is
  // registered yet.
  ikkuna()->lista()->clearSelection();
  painike("cmdKeskisato")->click();
  EXPECT_EQ(boxes.lastText(),
            QStringLiteral("Valitse lohkolistasta lohkot joilta keskisato lasketaan"));
  for (int i = 0; i < 3; ++i) ikkuna()->lista()->item(i)->setSelected(true);
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(test::textOf(d, QStringLiteral("lblKokonaissato_1")), QStringLiteral("21500"));
    EXPECT_EQ(test::textOf(d, QStringLiteral("lblKeskisato_1")), QStringLiteral("4300"));
    auto* kpl = test::control<QLabel>(d, QStringLiteral("lblLohkojaKpl_1"));
    EXPECT_EQ(kpl->text(), QStringLiteral("2/3"));
    // Red marks an average that does not cover the whole selection, here two parcels out of three.
    EXPECT_TRUE(kpl->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(test::textOf(d, QStringLiteral("lblLohkojaKpl_2")), QStringLiteral("0/3"));
    auto* lista = test::control<QComboBox>(d, QStringLiteral("cmbKeskisadot_1"));
    ASSERT_EQ(lista->count(), 2);
    // The list has one row for each parcel with a yield, and the higher one, parcel 2 with 4500,
    // comes before parcel 1 with 4000.
    EXPECT_TRUE(lista->itemText(0).startsWith(QStringLiteral("4500, ")));
    // The second harvest has no yields, so the sum over the harvests equals the first one's
    // average.
    test::click(d, QStringLiteral("cmdSumma"));
    EXPECT_EQ(test::textOf(d, QStringLiteral("lblKeskisatoKorjuukerralle")),
              QStringLiteral("4300"));
    test::click(d, QStringLiteral("cmdSulje"));
  });
  painike("cmdKeskisato")->click();

  // Only a parcel without yields chosen: no window.
  boxes.clear();
  ikkuna()->lista()->clearSelection();
  ikkuna()->lista()->item(2)->setSelected(true);
  painike("cmdKeskisato")->click();
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("Valituille lohkoille ei ole merkitty satotietoja ")});
}

// The harvest number box is left at 2, and parcel 1 already has an entry for harvest 2. With empty
// ones only, parcel 1 drops out: 15000 kg over the 3 ha of parcel 2 gives 5000 kg/ha, and that
// parcel alone is filled.
TEST_F(SatoDialogit, FarmAverageOfOneCropListedOnceWhateverItsCase) {
  test::rawSql(polku, "UPDATE KIRJANPITO SET sato2 = 'Puinti' WHERE fKeyLohko = 1;");
  avaa();
  test::MessageScript boxes;
  boxes.acceptAll();
  test::onNextModal([](QWidget* d) {
    auto* kasvit = test::control<QListWidget>(d, QStringLiteral("lstKasvilajit"));
    EXPECT_EQ(kasvit->count(), 1);
    EXPECT_EQ(kasvit->currentRow(), 0);
    test::control<QLineEdit>(d, QStringLiteral("txtKokoSato"))->setText(QStringLiteral("15000"));
    test::control<QLineEdit>(d, QStringLiteral("txtMalli_0"))->setText(QStringLiteral("9"));
    // A number above the range is pulled down to the highest harvest, 4.
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtMalli_0")), QStringLiteral("4"));
    auto* vieritys = test::control<QScrollBar>(d, QStringLiteral("vScrlKasvinsuojelumalli_0"));
    vieritys->setValue(-1);  // up: above 4 empties
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtMalli_0")), QString());
    // The steps go round through the empty state: 4, empty, 1, 2. Setting -1 again works because
    // the bar returns to 0 after each step; a bar left at -1 would send no change.
    vieritys->setValue(-1);
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtMalli_0")), QStringLiteral("1"));
    vieritys->setValue(-1);
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtMalli_0")), QStringLiteral("2"));
    EXPECT_EQ(vieritys->value(), 0);
    test::control<QCheckBox>(d, QStringLiteral("chkLaskVainTyhjat"))->setChecked(true);
    test::click(d, QStringLiteral("cmdLaskeKeskisato"));
    // The first figure is the area the yield is divided over, the second the whole area of the
    // crop: 2 + 3 = 5 ha. Parcel 3 is not part of it and stays empty below.
    EXPECT_EQ(test::textOf(d, QStringLiteral("lblAla")), QStringLiteral("p-ala: 3,00 / 5,00 ha"));
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtKeskisato")), QStringLiteral("5000"));
    test::control<QLineEdit>(d, QStringLiteral("txtSelite"))->setText(QStringLiteral("Keskisato"));
    test::click(d, QStringLiteral("cmdTayta"));
    test::click(d, QStringLiteral("cmdSulje"));
  });
  painike("cmdTilanKeskisato")->click();
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Täytettiin  1 lohkon satotiedot.")});
  EXPECT_EQ(sarake("sato2", 1), QStringLiteral("Puinti"));
  EXPECT_EQ(sarake("sato2KgHa", 2), QStringLiteral("5000"));
  EXPECT_EQ(sarake("sato2", 2), QStringLiteral("Keskisato"));
  EXPECT_EQ(sarake("sato2KgHa", 3), QString());
}

// The first OK has no row chosen and the second has the impossible date 32.1.26. Both give a
// notice and leave the window open, so the third OK can still succeed in the same window.
TEST_F(SatoDialogit, ReadyMadeCareOperationGoesIntoItsLineAndKeepsItsDate) {
  avaa();
  const QString eilen = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yy"));
  test::MessageScript boxes;
  boxes.acceptAll();
  test::onNextModal([](QWidget* d) {
    test::click(d, QStringLiteral("cmdOK"));
    auto* lista = test::control<QListWidget>(d, QStringLiteral("lstValmiit"));
    lista->setCurrentRow(4);
    test::control<QLineEdit>(d, QStringLiteral("txtPvm"))->setText(QStringLiteral("32.1.26"));
    test::click(d, QStringLiteral("cmdOK"));
    auto* pvm = test::control<QComboBox>(d, QStringLiteral("cmbPvm"));
    pvm->setCurrentIndex(1);
    // Setting the index from code does not send activated, so it is sent by hand. The index is the
    // number of days back from today: 1 is yesterday.
    Q_EMIT pvm->activated(1);
    test::click(d, QStringLiteral("cmdOK"));
  });
  painike("cmdTaytaKasvinsuojelu_2")->click();
  EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("Valitse listasta haluamasi rivi"),
                                        QStringLiteral("Anna kunnollinen päivämäärä")}));
  // The button's suffix counts from 0, so cmdTaytaKasvinsuojelu_2 fills the third care line.
  EXPECT_EQ(sarake("kasvins3", 1), QStringLiteral("Kesantomuokkaus "));
  EXPECT_EQ(sarake("kasvins3Pvm", 1), eilen);

  // Next time the date is there; emptied, the line's date stays.
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtPvm")), eilen);
    auto* pvm = test::control<QComboBox>(d, QStringLiteral("cmbPvm"));
    // The box's own index is not moved here, so the date follows the number carried by the signal.
    Q_EMIT pvm->activated(7);
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtPvm")),
              QDate::currentDate().addDays(-7).toString(QStringLiteral("dd.MM.yy")));
    // An empty date passes the check that stopped 32.1.26. It means that the line's stored date is
    // left alone while the text is replaced.
    test::control<QLineEdit>(d, QStringLiteral("txtPvm"))->clear();
    test::control<QListWidget>(d, QStringLiteral("lstValmiit"))->setCurrentRow(0);
    test::click(d, QStringLiteral("cmdOK"));
  });
  painike("cmdTaytaKasvinsuojelu_2")->click();
  EXPECT_EQ(sarake("kasvins3", 1), QStringLiteral("Rikkakasviruiskutus "));
  EXPECT_EQ(sarake("kasvins3Pvm", 1), eilen);
}

// The text is passed by reference: accepting returns true and changes it, discarding returns false
// and leaves it. The row last accepted is remembered between calls, so the order of the calls
// matters.
TEST_F(SatoDialogit, PlantProtectionTextWithItsPickList) {
  avaa();
  test::MessageScript boxes;
  boxes.acceptAll();
  // The plan names one text: preselected, and "Listasta" copies it.
  QString teksti = QString(70, u'x');
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtTeksti")).size(), 70);
    auto* lista = test::control<QComboBox>(d, QStringLiteral("cmbEdelliset"));
    EXPECT_EQ(lista->currentIndex(), 0);
    test::click(d, QStringLiteral("cmdHyvaksy"));
  });
  EXPECT_TRUE(frmKasvinsuojelu::TeeKasvinsuojelumerkinta(teksti));
  // The box shows all 70 characters, and acceptance cuts them to 60. The cut is silent, as the
  // list of boxes at the end holds no notice about it.
  EXPECT_EQ(teksti, QString(60, u'x'));
  test::onNextModal([](QWidget* d) {
    test::click(d, QStringLiteral("cmdEdellinen"));
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtTeksti")), QStringLiteral("Ruiskutus"));
    test::click(d, QStringLiteral("cmdHylkaa"));
  });
  EXPECT_FALSE(frmKasvinsuojelu::TeeKasvinsuojelumerkinta(teksti));
  EXPECT_EQ(teksti, QString(60, u'x'));

  // Several rows: the third accepted is offered again.
  gSuunnitelmaikkuna.colKasvinsuojelurivit = {QStringLiteral("A"), QStringLiteral("B"),
                                              QStringLiteral("C")};
  test::onNextModal([](QWidget* d) {
    auto* lista = test::control<QComboBox>(d, QStringLiteral("cmbEdelliset"));
    // The row accepted last time (the only one then) is offered.
    EXPECT_EQ(lista->currentIndex(), 0);
    // Clearing the choice brings out the one notice of this test. The window stays open, and row 2
    // can then be copied.
    lista->setCurrentIndex(-1);
    test::click(d, QStringLiteral("cmdEdellinen"));
    lista->setCurrentIndex(2);
    test::click(d, QStringLiteral("cmdEdellinen"));
    test::click(d, QStringLiteral("cmdHyvaksy"));
  });
  EXPECT_TRUE(frmKasvinsuojelu::TeeKasvinsuojelumerkinta(teksti));
  // The copied row replaces the 60 characters that were in the box; it is not added after them.
  EXPECT_EQ(teksti, QStringLiteral("C"));
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(test::control<QComboBox>(d, QStringLiteral("cmbEdelliset"))->currentIndex(), 2);
    test::click(d, QStringLiteral("cmdHylkaa"));
  });
  EXPECT_FALSE(frmKasvinsuojelu::TeeKasvinsuojelumerkinta(teksti));
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Valitse edellinen merkintä listasta")});
}

TEST_F(SatoDialogit, CerealWindowTakesTheAcceptedPlantProtectionText) {
  avaa();
  Viljat& viljat = Viljat::lomake();
  viljat.nollaa();
  // Clicking a disabled button does nothing, so without this check a disabled one would show up
  // later as a missing window and a confusing failure.
  ASSERT_TRUE(viljat.cmdKasvinsuojelu->isEnabled());
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtTeksti")), QString());
    test::typeText(d, QStringLiteral("txtTeksti"), QStringLiteral("Kasvitautiruiskutus"));
    test::click(d, QStringLiteral("cmdHyvaksy"));
  });
  viljat.cmdKasvinsuojelu->click();
  // The accepted text is checked both in the form's state and on the label, since the two could
  // drift apart if one of them were not updated.
  EXPECT_EQ(viljat.tila().lblKasvinsuojelu, QStringLiteral("Kasvitautiruiskutus"));
  EXPECT_EQ(viljat.lblKasvinsuojelu->text(), QStringLiteral("Kasvitautiruiskutus"));
  // Opening the window again and discarding leaves the text accepted earlier in place instead of
  // emptying it.
  test::onNextModal([](QWidget* d) { test::click(d, QStringLiteral("cmdHylkaa")); });
  viljat.cmdKasvinsuojelu->click();
  EXPECT_EQ(viljat.tila().lblKasvinsuojelu, QStringLiteral("Kasvitautiruiskutus"));
}
