// SPDX-License-Identifier: MIT
// Care and harvest entries for several parcels through the bookkeeping tab:
// the dialogs' checks, the question before overwriting, the harvest totals
// computed again, and a count or write that fails writing nothing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/CareHarvestHooks.h"
#include "frame/forms/Ohjelma.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "records/forms/HoitoJaSatoFixture.h"
#include "records/forms/tabKirjanpito.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

using MerkintaUseita = test::HoitoJaSatoFixture;

// Four boxes come in the order of the script. Care 2 asks and No stops it, care 1 meets no old
// entry and is written with its notice alone, then care 2 asks again and Yes lets it write and
// give its notice. Parcel 3 is left unselected to show that the writing keeps to the selection.
TEST_F(MerkintaUseita, CareForTwoParcelsAsksBeforeOverwritingAndShowsOnTheTab) {
  avaa();
  EXPECT_TRUE(painike("cmdHoitoUseita")->isEnabled());
  test::MessageScript boxes;
  boxes.then(ui::No).then(ui::Ok).then(ui::Yes).then(ui::Ok);
  // The handler is registered before the button is clicked, because the dialog runs inside that
  // click. The checks after the click see the state left once cmdSulje has closed it.
  test::onNextModal([](QWidget* d) {
    auto* l = test::control<QListWidget>(d, QStringLiteral("lstLohkot"));
    EXPECT_EQ(l->count(), 3);
    EXPECT_EQ(test::control<QComboBox>(d, QStringLiteral("cmbKorjuukerta"))->count(), 6);
    valitse(d, {1, 2});
    merkinta(d, QStringLiteral("Rikkakasviruiskutus "), QStringLiteral("1,6,2026"),
             QStringLiteral("2"));
    // Parcel 2 has care 2: the question, and No writes nothing.
    test::click(d, QStringLiteral("cmdMerkitse"));
    // The date typed with commas is already in its point form although the answer was No, so the
    // date is tidied before the question is asked.
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtPvm")), QStringLiteral("1.6.2026"));
    // Neither selected parcel has care 1, so this round writes straight away: no question, just
    // the notice that becomes texts()[1].
    merkinta(d, QStringLiteral("Rikkakasviruiskutus "), QStringLiteral("1.6.2026"),
             QStringLiteral("1"));
    test::click(d, QStringLiteral("cmdMerkitse"));
    merkinta(d, QStringLiteral("Rikkakasviruiskutus "), QStringLiteral("1.6.2026"),
             QStringLiteral("2"));
    test::click(d, QStringLiteral("cmdMerkitse"));
    test::click(d, QStringLiteral("cmdSulje"));
  });
  painike("cmdHoitoUseita")->click();
  // The count is asserted because the lines below index texts() up to 3; with fewer boxes they
  // would read past the end of the list.
  ASSERT_EQ(boxes.count(), 4);
  EXPECT_TRUE(boxes.texts()[0].startsWith(
      QStringLiteral("Valittuna on  2 lohkoa, joista  1 lohkolla on jo entinen merkintä.")));
  EXPECT_EQ(boxes.texts()[1], QStringLiteral("Merkintä tehtiin  2 lohkolle."));
  EXPECT_EQ(boxes.texts()[3], QStringLiteral("Merkintä tehtiin  2 lohkolle."));
  EXPECT_EQ(sarake("kasvins1", 1), QStringLiteral("Rikkakasviruiskutus "));
  EXPECT_EQ(sarake("kasvins2Pvm", 2), QStringLiteral("1.6.2026"));
  EXPECT_EQ(sarake("kasvins2", 2), QStringLiteral("Rikkakasviruiskutus "));
  // Parcel 3 was in the list but not selected, so its first care line stays empty.
  EXPECT_EQ(sarake("kasvins1", 3), QString());
  // The tab shows the current parcel's new entry.
  auto* rivi =
      qobject_cast<QLineEdit*>(tabKirjanpito::nykyinen()->ohjain(QStringLiteral("txtChar60_0")));
  ASSERT_NE(rivi, nullptr);
  EXPECT_EQ(rivi->text(), QStringLiteral("Rikkakasviruiskutus "));
}

// Three tries fail on three different checks: a description of 61 characters, care number 7 when
// the list has six, and no parcel selected. Each try leaves the dialog open for the next one.
TEST_F(MerkintaUseita, ChecksStopBeforeAnythingIsWritten) {
  avaa();
  test::MessageScript boxes;
  boxes.acceptAll();
  const QString pitka(61, u'k');
  test::onNextModal([&](QWidget* d) {
    valitse(d, {1});
    merkinta(d, pitka, QStringLiteral("1.6.26"), QStringLiteral("1"));
    test::click(d, QStringLiteral("cmdMerkitse"));
    // The long text is not just refused. The box is left with its first 60 characters, so a second
    // press would go through with the shortened text.
    EXPECT_EQ(test::control<QComboBox>(d, QStringLiteral("cmbKuvaus"))->currentText(),
              pitka.left(60));
    merkinta(d, QStringLiteral("Multaus"), QStringLiteral("1.6.26"), QStringLiteral("7"));
    test::click(d, QStringLiteral("cmdMerkitse"));
    // Text, date and number are all valid in this last try, so the empty selection is the one
    // thing that can stop it.
    test::control<QListWidget>(d, QStringLiteral("lstLohkot"))->clearSelection();
    merkinta(d, QStringLiteral("Multaus"), QStringLiteral("1.6.26"), QStringLiteral("1"));
    test::click(d, QStringLiteral("cmdMerkitse"));
    test::click(d, QStringLiteral("cmdSulje"));
  });
  painike("cmdHoitoUseita")->click();
  // The whole list is compared, which fixes the order of the notices and also proves that no
  // "Merkintä tehtiin" box appeared.
  EXPECT_EQ(boxes.texts(),
            (QStringList{QStringLiteral("Hoitotavan kuvaus on liian pitkä (max. 60 mrk). Se "
                                        "katkaistaan lopusta 60 merkkiin. Tarkista teksti ja "
                                        "yritä uudelleen."),
                         QStringLiteral("Anna tapahtumakerta"),
                         QStringLiteral("Valitse listasta haluamasi rivit.")}));
  EXPECT_EQ(sarake("kasvins1", 1), QString());
}

// The boxes are the notice for harvest number 5 when there are four, the question before
// overwriting, the question about computing totals, and the closing notice. The second text is not
// compared, but its Yes is needed to get any further.
TEST_F(MerkintaUseita, HarvestEmptiesTheTotalsAndComputesThemAgainOnYes) {
  avaa();
  EXPECT_TRUE(painike("cmdUseita")->isEnabled());
  test::MessageScript boxes;
  boxes.then(ui::Ok).then(ui::Yes).then(ui::Yes).then(ui::Ok);
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(test::control<QComboBox>(d, QStringLiteral("cmbKorjuukerta"))->count(), 4);
    // A click on a row makes that parcel the plan window's, and the tab's.
    auto* l = test::control<QListWidget>(d, QStringLiteral("lstLohkot"));
    // Selecting a row from code does not send itemClicked, so the signal is sent by hand. Rows
    // count from 0, which makes item(1) parcel 2.
    Q_EMIT l->itemClicked(l->item(1));
    EXPECT_EQ(frmLannoitus::nykyinen()->dtaKirjanpito_.fKeyLohko(), 2);
    valitse(d, {1, 2});
    merkinta(d, QStringLiteral("Puinti"), QStringLiteral("20.8.26"), QStringLiteral("5"));
    test::control<QLineEdit>(d, QStringLiteral("txtSato"))->setText(QStringLiteral("4500"));
    test::click(d, QStringLiteral("cmdMerkitse"));
    merkinta(d, QStringLiteral("Puinti"), QStringLiteral("20.8.26"), QStringLiteral("1"));
    test::click(d, QStringLiteral("cmdMerkitse"));
    test::click(d, QStringLiteral("cmdSulje"));
  });
  painike("cmdUseita")->click();
  ASSERT_EQ(boxes.count(), 4);
  EXPECT_EQ(boxes.texts()[0], QStringLiteral("Anna korjuukerta"));
  EXPECT_EQ(boxes.texts()[2], QStringLiteral("Lasketaanko merkityiltä lohkoilta kokonaissato?"));
  EXPECT_EQ(boxes.texts()[3], QStringLiteral("Merkintä tehtiin  2 lohkolle."));
  EXPECT_EQ(sarake("sato1", 2), QStringLiteral("Puinti"));
  EXPECT_EQ(sarake("sato1KgHa", 1), QStringLiteral("4500"));
  // The old total is replaced by yield times area: 4500 kg/ha on 2 ha gives 9000, and on the 3 ha
  // of parcel 2 it gives 13500.
  EXPECT_EQ(sarake("sato1KgYht", 1), QStringLiteral("9000"));
  EXPECT_EQ(sarake("sato1KgYht", 2), QStringLiteral("13500"));
}

TEST_F(MerkintaUseita, AFailedCountOrWriteWritesNothingAndClaimsNothing) {
  avaa();
  test::MessageScript boxes;
  boxes.acceptAll();
  test::onNextModal([&](QWidget* d) {
    valitse(d, {1, 2, 3});
    merkinta(d, QStringLiteral("Nosto"), QStringLiteral("1.9.26"), QStringLiteral("3"));
    test::control<QLineEdit>(d, QStringLiteral("txtSato"))->setText(QStringLiteral("30000"));
    // The failure is switched on just for this click and set back to 0 right after it, so that it
    // cannot hit the database work later in the test.
    db::testing::failAtWrite(2);
    test::click(d, QStringLiteral("cmdMerkitse"));
    db::testing::failAtWrite(0);
    test::click(d, QStringLiteral("cmdSulje"));
  });
  painike("cmdUseita")->click();
  // A single box means the error was reported and no notice of success followed it.
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("Tee satomerkintä usealle lohkolle")));
  EXPECT_EQ(sarake("sato3", 1), QString());
  EXPECT_EQ(sarake("sato1KgYht", 2), QStringLiteral("999"));

  // A table the count cannot read: reported, then nothing written.
  test::rawSql(polku, "ALTER TABLE KIRJANPITO RENAME COLUMN sato3Pvm TO x;");
  // Connections opened before the column was renamed are dropped, so the dialog's next query meets
  // the changed table.
  db::closeIdleConnections();
  boxes.clear();
  test::onNextModal([&](QWidget* d) {
    valitse(d, {1});
    merkinta(d, QStringLiteral("Nosto"), QStringLiteral("1.9.26"), QStringLiteral("3"));
    test::click(d, QStringLiteral("cmdMerkitse"));
    test::click(d, QStringLiteral("cmdSulje"));
  });
  painike("cmdUseita")->click();
  // A count that fails must not pass for zero old entries, or the dialog would go on to write
  // without asking. One box, the error of the count, shows that it stopped there.
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("Laske satomerkintöjen lukumäärä.")));
  EXPECT_EQ(sarake("sato3", 1), QString());
}

// The crop window opens on top of the care dialog, so one modal handler is registered inside
// another. The flag is read while the inner window is open and again after it has closed.
TEST_F(MerkintaUseita, ChoosingByCropSelectsTheDialogsRowsWithClicksOffMeanwhile) {
  avaa();
  test::onNextModal([](QWidget* d) {
    auto* l = test::control<QListWidget>(d, QStringLiteral("lstLohkot"));
    // Cancelling goes first because it expects no selected rows; after the accepting round two
    // rows stay selected.
    for (const bool valitaan : {false, true}) {
      // Starting from 0 makes the -1 check fail if the inner handler is never run.
      std::int16_t kesken = 0;
      test::onNextModal([&](QWidget* valinta) {
        kesken = gSuunnitelmaikkuna.pubTabOhjaintaEiPaiviteta;
        auto* kasvit = test::control<QListWidget>(valinta, QStringLiteral("lstKasvilajit"));
        for (int i = 0; i < kasvit->count(); ++i)
          kasvit->item(i)->setSelected(kasvit->item(i)->text().contains(QStringLiteral("aura")));
        test::click(valinta,
                    valitaan ? QStringLiteral("cmdValitse") : QStringLiteral("cmdPeruuta"));
      });
      test::click(d, QStringLiteral("cmdValitse"));
      EXPECT_EQ(kesken, -1);
      EXPECT_EQ(gSuunnitelmaikkuna.pubTabOhjaintaEiPaiviteta, 0);
      EXPECT_EQ(l->selectedItems().size(), valitaan ? 2 : 0);
    }
    test::click(d, QStringLiteral("cmdSulje"));
  });
  painike("cmdHoitoUseita")->click();
}
