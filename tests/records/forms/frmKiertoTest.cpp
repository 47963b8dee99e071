// SPDX-License-Identifier: MIT
// The rotation window on a plan with two basic parcels: opening on a given
// identifier, entries added in a series, changed and deleted, a year deleted
// from every basic parcel, basic parcels reordered and deleted, and the
// lists kept as they were when a write fails.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "planwindow/PlanWindowState.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "records/Kierto_rivit.h"
#include "records/forms/frmKierto.h"
#include "records/forms/frmKiertomerkinta.h"
#include "records/forms/frmPoistaKiertovuosi.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Fixture with a plan file of its own for each test: two basic parcels, four rotation entries and
// a script that answers the message boxes. A test hands avaa() what to do in the window, and
// kysy() then reads the tables, so what the lists show and what was stored are checked apart.
class Kiertoikkuna : public ::testing::Test {
 protected:
  void SetUp() override {
    gSuunnitelmaikkuna.pubDBPolku = plan.path();
    // The parcels get keys 1 and 2 and the entries keys 1 to 4 in the order given; later tests
    // count on it, as with "lAvain > 4". Type 'T' goes to the realized list and 'S' to the planned
    // one. 2004 comes before 2003 and occurs in both parcels, the marker has spaces around it, and
    // one identifier has a space inside; each of these is used by a test below.
    test::rawSql(plan.path(),
                 "INSERT INTO KIERTOLOHKOT (sPeruslohkonTunnus, sPeruslohkonNimi) VALUES "
                 "('111', 'koti'), ('2 22', 'Ranta');"
                 "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, "
                 "sKasvulohkonTunnus, dKasvulohkonAla, sKasvi, dNTase, dPTase, sPTasaus, "
                 "sMuistiinpano) VALUES "
                 "(1, 'T', '2004', 'A', 2, 'Ohra', 12, -3, ' Kesken ', 'muisti'), "
                 "(1, 'T', '2003', 'A', 2, 'Kaura', 0, 0, '', ''), "
                 "(1, 'S', '2006', 'A', 2, 'Rypsi', 0, 0, '', 'suunnitelma'), "
                 "(2, 'T', '2004', 'B', 1, 'Vehnä', 0, 0, '', '');");
  }
  void TearDown() override {
    // The year dialog stays loaded after it closes, so it is let go here and does not carry over
    // into the next test.
    frmPoistaKiertovuosi::pura();
    gSuunnitelmaikkuna.pubDBPolku.clear();
  }
  // Opens the window on the identifier and runs the action in it.
  void avaa(const QString& tunnus, std::function<void(QWidget*)> toimi) {
    // The action is handed over before the window opens, because the opening call returns only
    // after the window closes. The click on cmdSulje comes last and ends that call, so a test can
    // look at the tables right after avaa().
    test::onNextModal([toimi](QWidget* w) {
      toimi(w);
      test::click(w, "cmdSulje");
    });
    frmKierto::AvaaKiertoikkuna(plan.path(), tunnus);
  }
  // Joins the first column of every row with commas, and gives an empty text for no rows. It opens
  // the file anew for each query, so it sees what was written and not what the window holds.
  QString kysy(const char* sql) {
    db::Database d(plan.path());
    db::Recordset rs = d.openQuery(QString::fromUtf8(sql));
    QStringList arvot;
    for (; !rs.eof(); rs.moveNext()) arvot << rs.field(0).toText();
    return arvot.join(u',');
  }
  test::TempPlan plan;
  test::MessageScript boxes;
};

QStringList rivit(QWidget* w, const char* lista) {
  QStringList r;
  auto* l = test::control<QListWidget>(w, QString::fromLatin1(lista));
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

QString valittu(QWidget* w, const char* lista) {
  auto* l = test::control<QListWidget>(w, QString::fromLatin1(lista));
  const QListWidgetItem* i = l->currentItem();
  return i && i->isSelected() ? i->text() : QStringLiteral("<none>");
}

void valitse(QWidget* w, const char* lista, int rivi) {
  auto* l = test::control<QListWidget>(w, QString::fromLatin1(lista));
  // Moves the current row and replaces the selection in one step, which is the state valittu()
  // requires.
  l->setCurrentRow(rivi, QItemSelectionModel::ClearAndSelect);
}

// For texts with letters such as ä: read as Latin-1, each of them would turn into two characters.
QString u8(const char* s) {
  return QString::fromUtf8(s);
}

}  // namespace

TEST_F(Kiertoikkuna, OpensOnTheBasicParcelOfTheIdentifier) {
  // Spaces in the identifier asked for do not matter, so " 1 1 1 " finds 111. The parcel stored as
  // '2 22' is found neither with the space nor without it, and then no parcel is chosen.
  const std::pair<const char*, const char*> tapaukset[] = {
      {"111", "koti, 111"}, {" 1 1 1 ", "koti, 111"}, {"222", ""}, {"2 22", ""}, {"999", ""}};
  for (const auto& [tunnus, rivi] : tapaukset) {
    avaa(QString::fromLatin1(tunnus), [&](QWidget* w) {
      auto* cmb = test::control<QComboBox>(w, "cmbPeruslohkot");
      EXPECT_EQ(cmb->count(), 2);
      EXPECT_EQ(cmb->currentText(), QString::fromLatin1(rivi)) << tunnus;
      // Parcel 111 has two realized entries and one planned, hence n and n / 2. An empty expected
      // text means no parcel, and both lists must be empty.
      const int n = *rivi ? 2 : 0;
      EXPECT_EQ(rivit(w, "lstToteutunut").size(), n) << tunnus;
      EXPECT_EQ(rivit(w, "lstSuunniteltu").size(), n / 2) << tunnus;
      // Nothing is selected before the window shows.
      EXPECT_EQ(valittu(w, "lstToteutunut"), QStringLiteral("<none>"));
      EXPECT_TRUE(test::textOf(w, "lblNTase").isEmpty());
    });
  }
}

TEST_F(Kiertoikkuna, RowsAndDetailsOfTheSelectedEntries) {
  avaa(QStringLiteral("111"), [](QWidget* w) {
    // The rows come by year although 2004 was stored first, and the area 2 is written with two
    // decimals and a comma.
    EXPECT_EQ(rivit(w, "lstToteutunut"),
              (QStringList{u8("2003,  A:  2,00 ha \tKaura"), u8("2004,  A:  2,00 ha \tOhra")}));
    valitse(w, "lstToteutunut", 1);
    // The balances carry their sign, zero included: the stored rows give no K value, and it shows
    // as +0. The marker stored as ' Kesken ' loses its spaces.
    EXPECT_EQ(test::textOf(w, "lblNTase"), QStringLiteral("N= +12"));
    EXPECT_EQ(test::textOf(w, "lblPTase"), QStringLiteral("P= -3"));
    EXPECT_EQ(test::textOf(w, "lblKTase"), QStringLiteral("K= +0"));
    EXPECT_EQ(test::textOf(w, "lblPTasausmerkinta"), QStringLiteral("Kesken"));
    EXPECT_EQ(test::control<QPlainTextEdit>(w, "txtMpToteutunut")->toPlainText(),
              QStringLiteral("muisti"));
    valitse(w, "lstSuunniteltu", 0);
    EXPECT_EQ(test::textOf(w, "lblSuunniteltuKasvi"), QStringLiteral("Rypsi"));
  });
}

TEST_F(Kiertoikkuna, AddsASeriesKeepingTheBoxesButTheMemo) {
  avaa(QStringLiteral("111"), [this](QWidget* w) {
    // The dialog stays open after an accepted entry, so this one handler adds the whole series and
    // must close the dialog itself at the end.
    test::onNextModal([this](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), u8("Lisää tapahtuma"));
      EXPECT_EQ(test::textOf(d, "cmdOK"), u8("Lisää"));
      // The x does not get into the box; the remaining 2,5 is stored as 2.5.
      test::typeText(d, "txtPAla", QStringLiteral("2,5x"));
      EXPECT_EQ(test::textOf(d, "txtPAla"), QStringLiteral("2,5"));
      test::control<QComboBox>(d, "cmbViljelykasvi")->setEditText(QStringLiteral("Ohra"));
      test::control<QComboBox>(d, "cmbPTasemerkinta")->setEditText(QStringLiteral("Alkaa"));
      test::control<QComboBox>(d, "cmbKasvulohko")->setEditText(QStringLiteral("BC"));
      EXPECT_EQ(test::control<QComboBox>(d, "cmbKasvulohko")->currentText(), QStringLiteral("B"));
      test::typeText(d, "txtTase_1", QStringLiteral("-7"));
      auto* muistio = test::control<QPlainTextEdit>(d, "txtMuistiinpano");
      // The limits themselves are refused: 1980 and 2050 fail, 1981 and 2049 pass. Three of the
      // six years are taken, so three rows are added.
      const std::pair<const char*, bool> vuodet[] = {{"1980", false}, {"1981", true},
                                                     {"abc", false},  {"2049", true},
                                                     {"2050", false}, {"2005", true}};
      for (const auto& [vuosi, kelpaa] : vuodet) {
        test::control<QLineEdit>(d, "txtVuosi")->setText(QString::fromLatin1(vuosi));
        muistio->setPlainText(QStringLiteral("m"));
        // Emptied before each click so that the count belongs to that click alone: none for a year
        // taken, one for a year refused.
        boxes.clear();
        test::click(d, "cmdOK");
        EXPECT_EQ(boxes.count(), kelpaa ? 0 : 1) << vuosi;
        if (!kelpaa) {
          EXPECT_EQ(boxes.lastText(), u8("Anna kevollinen vuosi.")) << vuosi;
        }
        // The memo is emptied only when the entry was taken; after a refused year the user's text
        // must still be there.
        EXPECT_EQ(muistio->toPlainText().isEmpty(), kelpaa) << vuosi;
      }
      EXPECT_EQ(test::textOf(d, "txtPAla"), QStringLiteral("2,5"));
      EXPECT_EQ(test::textOf(d, "txtTase_1"), QStringLiteral("-7"));
      // A plant of spaces alone counts as missing. Cancelling afterwards closes the dialog but
      // leaves the three rows already added.
      test::control<QComboBox>(d, "cmbViljelykasvi")->setEditText(QStringLiteral("  "));
      test::click(d, "cmdOK");
      EXPECT_EQ(boxes.lastText(), u8("Anna viljelykasvi."));
      test::click(d, "cmdPeruuta");
    });
    // Must come before the click below, since the handler above, with its refused years, runs
    // inside that click.
    boxes.acceptAll();
    test::click(w, "cmdLisaaToteutunut");
    EXPECT_EQ(rivit(w, "lstToteutunut").size(), 5);
    // The last one added is selected and shown.
    EXPECT_EQ(valittu(w, "lstToteutunut"), u8("2005,  B:  2,50 ha \tOhra"));
    EXPECT_EQ(test::textOf(w, "lblPTasausmerkinta"), QStringLiteral("Alkaa"));
  });
  // Keys above 4 leave out the rows of SetUp, and the order by key is the order of adding: 2005
  // comes last here although 2049 is the later year.
  EXPECT_EQ(kysy("SELECT sVuosi || sKasvulohkonTunnus || dKasvulohkonAla || dPTase || sPTasaus "
                 "FROM KIERROT WHERE lAvain > 4 ORDER BY lAvain"),
            QStringLiteral("1981B2.5-7.0Alkaa,2049B2.5-7.0Alkaa,2005B2.5-7.0Alkaa"));
}

TEST_F(Kiertoikkuna, PlannedSeriesHasNoMarker) {
  avaa(QStringLiteral("111"), [](QWidget* w) {
    test::onNextModal([](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), QStringLiteral("Lisää kierto"));
      // A planned entry has no P marker, so the box is disabled; for a realized entry it is
      // enabled, as the next test checks.
      EXPECT_FALSE(test::control<QComboBox>(d, "cmbPTasemerkinta")->isEnabled());
      test::click(d, "cmdPeruuta");
    });
    test::click(w, "cmdLisaaSuunniteltu");
  });
}

TEST_F(Kiertoikkuna, AChangeIsANewRowAndDeletingSelectsTheRowBefore) {
  avaa(QStringLiteral("111"), [this](QWidget* w) {
    valitse(w, "lstToteutunut", 1);
    test::onNextModal([](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), u8("Merkintä"));
      EXPECT_EQ(test::textOf(d, "txtPAla"), QStringLiteral("2"));
      // The dialog writes values its own way: the area is 2 and not 2,00, and a zero balance is a
      // plain 0, where the window's label has +0.
      EXPECT_EQ(test::textOf(d, "txtTase_0"), QStringLiteral("+12"));
      EXPECT_EQ(test::textOf(d, "txtTase_2"), QStringLiteral("0"));
      EXPECT_TRUE(test::control<QComboBox>(d, "cmbPTasemerkinta")->isEnabled());
      test::control<QComboBox>(d, "cmbViljelykasvi")->setEditText(QStringLiteral("Vehnä"));
      test::click(d, "cmdOK");
    });
    test::click(w, "cmdMuutaToteutunut");
    EXPECT_EQ(valittu(w, "lstToteutunut"), u8("2004,  A:  2,00 ha \tVehnä"));
    // The changed entry was stored under the new key 5 and key 1 was deleted, so a key kept from
    // before a change no longer finds the entry. Key 3 is the planned entry of the same parcel.
    EXPECT_EQ(kysy("SELECT group_concat(lAvain) FROM KIERROT WHERE lFKeyPeruslohko = 1"),
              QStringLiteral("2,3,5"));

    // Deleting the last row selects the one before; the only row empties.
    boxes.then(ui::Yes).then(ui::Yes).then(ui::Yes);
    test::click(w, "cmdPoistaToteutunut");
    EXPECT_EQ(boxes.shown().front().text,
              u8("Haluatko poistaa viljelytapahtuman: \n2004,  A:  2,00 ha \tVehnä"));
    EXPECT_EQ(valittu(w, "lstToteutunut"), u8("2003,  A:  2,00 ha \tKaura"));
    test::click(w, "cmdPoistaToteutunut");
    EXPECT_TRUE(rivit(w, "lstToteutunut").isEmpty());
    valitse(w, "lstSuunniteltu", 0);
    test::click(w, "cmdPoistaSuunniteltu");
    EXPECT_TRUE(rivit(w, "lstSuunniteltu").isEmpty());
    boxes.clear();
    // With the list empty there is nothing to delete, so a notice comes instead of the question
    // and needs an Ok.
    boxes.then(ui::Ok);
    test::click(w, "cmdPoistaToteutunut");
    EXPECT_EQ(boxes.lastText(), u8("Valitse poistettava tapahtuma."));
  });
  // Four rows, one added and one removed by the change, then three deleted: what remains is the
  // entry of the other basic parcel.
  EXPECT_EQ(kysy("SELECT count(*) FROM KIERROT"), QStringLiteral("1"));
}

TEST_F(Kiertoikkuna, AFailedChangeLeavesListsAndTablesAsTheyWere) {
  avaa(QStringLiteral("111"), [this](QWidget* w) {
    valitse(w, "lstToteutunut", 1);
    const QStringList ennen = rivit(w, "lstToteutunut");
    test::onNextModal([](QWidget* d) {
      test::control<QComboBox>(d, "cmbViljelykasvi")->setEditText(QStringLiteral("Vehnä"));
      // Set just before OK so that the counting starts with the change itself: the first write
      // adds the new row and the second fails.
      db::testing::failAtWrite(2);  // the old row's deletion
      test::click(d, "cmdOK");
    });
    boxes.acceptAll();
    test::click(w, "cmdMuutaToteutunut");
    // Turned off again so that the failure does not reach writes made later.
    db::testing::failAtWrite(0);
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("'Muuta tapahtumaa'")))
        << boxes.lastText().toStdString();
    EXPECT_EQ(rivit(w, "lstToteutunut"), ennen);
  });
  // No key 5: the row added by the first write was taken back together with the failed deletion.
  // The Vehnä under key 4 is the other parcel's entry, not the change.
  EXPECT_EQ(kysy("SELECT group_concat(lAvain || sKasvi) FROM KIERROT"),
            u8("1Ohra,2Kaura,3Rypsi,4Vehnä"));
}

TEST_F(Kiertoikkuna, AYearGoesFromEveryBasicParcel) {
  avaa(QStringLiteral("111"), [this](QWidget* w) {
    test::onNextModal([](QWidget* d) {
      // Each year is listed once, though 2004 occurs in both parcels, and the years stand in the
      // order they were stored, not sorted.
      EXPECT_EQ(rivit(d, "lstVuodet"), (QStringList{"2004", "2003", "2006"}));
      EXPECT_EQ(valittu(d, "lstVuodet"), QStringLiteral("2004"));
      test::click(d, "cmdPoista");
    });
    boxes.then(ui::Yes).then(ui::Ok);
    test::click(w, "cmdPoistaVuosi");
    // The two entries are one from each basic parcel, though the window shows only the first of
    // them.
    EXPECT_EQ(boxes.texts(),
              (QStringList{u8("Poistetaanko KAIKKIEN lohkojen KAIKKI suunnitellun ja toteutuneen "
                              "viljelyn merkinnät vuodelta 2004?"),
                           u8("Poistettiin  2 merkintää.")}));
    EXPECT_EQ(rivit(w, "lstToteutunut"), (QStringList{u8("2003,  A:  2,00 ha \tKaura")}));
  });
  // The dialog stays loaded, hidden.
  ASSERT_NE(frmPoistaKiertovuosi::ladattu(), nullptr);
  EXPECT_FALSE(frmPoistaKiertovuosi::ladattu()->isVisible());
  EXPECT_EQ(kysy("SELECT count(*) FROM KIERROT"), QStringLiteral("2"));
}

TEST_F(Kiertoikkuna, OrderSwitchesKeepTheSelectedBasicParcel) {
  // The order outlives the window, so it is set here and the result does not depend on the tests
  // run before.
  miLajitteluperuste() = 0;
  avaa(QStringLiteral("111"), [](QWidget* w) {
    auto* cmb = test::control<QComboBox>(w, "cmbPeruslohkot");
    EXPECT_EQ(cmb->itemText(0), QStringLiteral("koti, 111"));
    EXPECT_EQ(cmb->itemText(1), QStringLiteral("Ranta, 2 22"));
    test::control<QRadioButton>(w, "optListaustapa_1")->click();
    // Order 1 puts the identifier first in the text as well. The list is filled again, yet the
    // same parcel must stay chosen with its two entries.
    EXPECT_EQ(cmb->itemText(0), QStringLiteral("111, koti"));
    EXPECT_EQ(cmb->currentText(), QStringLiteral("111, koti"));
    EXPECT_EQ(rivit(w, "lstToteutunut").size(), 2);
  });
  // The order holds for the next opening.
  EXPECT_EQ(miLajitteluperuste(), 1);
  // No parcel matches 222, which shows that the order button does not depend on a parcel being
  // found.
  avaa(QStringLiteral("222"), [](QWidget* w) {
    EXPECT_TRUE(test::control<QRadioButton>(w, "optListaustapa_1")->isChecked());
  });
}

TEST_F(Kiertoikkuna, BasicParcelsAddedAndDeleted) {
  avaa(QStringLiteral("111"), [this](QWidget* w) {
    test::onNextModal([this](QWidget* d) {
      // Spaces go from inside the identifier as well as around it, so " 3 33 " becomes 333; the
      // name loses those around it. With the name still missing, the dialog must stay open for a
      // second try.
      test::control<QLineEdit>(d, "txtPeruslohkonTunnus")->setText(QStringLiteral(" 3 33 "));
      test::click(d, "cmdLisaaLohko");
      EXPECT_EQ(boxes.lastText(), QStringLiteral("Anna peruslohkon nimi ja tunnus"));
      EXPECT_TRUE(d->isVisible());
      test::control<QLineEdit>(d, "txtPeruslohkonNimi")->setText(QStringLiteral(" Uusi "));
      test::click(d, "cmdLisaaLohko");
    });
    boxes.then(ui::Ok);
    test::click(w, "cmdLisaaPeruslohko");
    auto* cmb = test::control<QComboBox>(w, "cmbPeruslohkot");
    EXPECT_EQ(cmb->currentText(), QStringLiteral("Uusi, 333"));
    EXPECT_TRUE(rivit(w, "lstToteutunut").isEmpty());

    // Deleting every basic parcel empties everything.
    boxes.acceptAll();
    // Two parcels from SetUp and the one just added make three rounds.
    for (int i = 0; i < 3; ++i) test::click(w, "cmdPoistaPeruslohko");
    EXPECT_EQ(cmb->count(), 0);
    EXPECT_TRUE(rivit(w, "lstToteutunut").isEmpty());
    EXPECT_TRUE(rivit(w, "lstSuunniteltu").isEmpty());
    EXPECT_TRUE(test::textOf(w, "lblPTase").isEmpty());
  });
  // The two counts are joined as text, so "00" means that both tables are empty: the entries go
  // with their basic parcels.
  EXPECT_EQ(kysy("SELECT count(*) FROM KIERTOLOHKOT") + kysy("SELECT count(*) FROM KIERROT"),
            QStringLiteral("00"));
}

// Needs no plan file: the dialog is built directly and its boxes are tried without storing
// anything.
TEST(Kiertomerkinta, InputRulesOfTheBoxes) {
  test::MessageScript boxes;
  boxes.acceptAll();
  frmKiertomerkinta d(nullptr, QColor(0, 128, 0));
  auto* vuosi = test::control<QLineEdit>(&d, "txtVuosi");
  vuosi->setText(QStringLiteral("2005"));
  test::click(&d, "cmdLisaaVuotta");
  EXPECT_EQ(vuosi->text(), QStringLiteral("2006"));
  vuosi->setText(QStringLiteral("abc"));
  test::click(&d, "cmdLisaaVuotta");
  EXPECT_EQ(boxes.lastText(), u8("Ei voida lisätä. Lisättävänä on oltava luku."));

  // Balances: digits, a sign only first; a negative N is told but taken.
  boxes.clear();
  test::typeText(&d, "txtTase_0", QStringLiteral("-5x"));
  EXPECT_EQ(test::textOf(&d, "txtTase_0"), QStringLiteral("-5"));
  EXPECT_EQ(boxes.texts(), QStringList{u8("Virhe. N-tase on oltava >0 ")});
  auto* p = test::control<QLineEdit>(&d, "txtTase_1");
  p->setText(QStringLiteral("+12"));
  // With the old text selected, the typed minus replaces +12 and so stands first, where a sign is
  // allowed. The plus after the 3 is not first and is dropped, which leaves -3.
  p->selectAll();
  test::typeText(&d, "txtTase_1", QStringLiteral("-3+"));
  EXPECT_EQ(p->text(), QStringLiteral("-3"));
  // Still the one message from N: a negative P is taken without a word.
  EXPECT_EQ(boxes.count(), 1);

  // The growing parcel keeps one character, the area a decimal number.
  test::control<QComboBox>(&d, "cmbKasvulohko")->setEditText(QStringLiteral("cd"));
  EXPECT_EQ(test::control<QComboBox>(&d, "cmbKasvulohko")->currentText(), QStringLiteral("c"));
  // The second comma and the letter are dropped while the digits stay, so 1,2,3a becomes 1,23.
  test::typeText(&d, "txtPAla", QStringLiteral("1,2,3a"));
  EXPECT_EQ(test::textOf(&d, "txtPAla"), QStringLiteral("1,23"));
}
