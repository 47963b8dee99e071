// SPDX-License-Identifier: MIT
// The plan window's dialogs: the farm-data dialog's rules and refusals, the
// planning-year dialog (confirmation, its close box), the note dialog's
// limit by key and by paste, the basic-data dialog, and the ordering dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "plandb/tLohko.h"
#include "planwindow/ListOrdering.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/basLANLOMAKE.h"
#include "planwindow/forms/frmListanJarjestys.h"
#include "planwindow/forms/frmMuistio.h"
#include "planwindow/forms/frmMuutaLohko.h"
#include "planwindow/forms/frmSuunnitteluvuosi.h"
#include "planwindow/forms/frmTilaJaVyohyke.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {
// Opens each dialog for real and works it from inside a callback. The callback has to be
// registered with onNextModal before the dialog is called, because the call returns only when the
// dialog has closed; results are checked after that. A MessageScript answers the message boxes and
// keeps their texts, so a test can tell which refusal came and in what order. Controls are fetched
// by object name through osa. Some dialogs read the shared gYhteenvedot, so tests that depend on
// it reset it first.
template <class T>
T* osa(QWidget* d, const char* nimi) {
  return test::control<T>(d, QLatin1String(nimi));
}
}  // namespace

TEST(TilaJaVyohyke, ClickedBoxesFollowTheRulesAndFilledValuesDoNot) {
  gYhteenvedot.reset();
  test::MessageScript script;
  script.acceptAll();
  frmTilaJaVyohyke d;
  test::onNextModal([&](QWidget* w) {
    // The plan fills in two options that exclude each other, reduced fertilizing and extensive
    // grassland, and still no message may come.
    EXPECT_EQ(script.count(), 0) << "values filled from the plan raise no rule";
    EXPECT_TRUE(osa<QCheckBox>(w, "chkVahennettyLannoitus")->isChecked());
    // setChecked does not emit Qt's clicked signal, so these two lines set a starting state
    // without running the rules. The click() after them does run them.
    osa<QCheckBox>(w, "chkVahennettyLannoitus")->setChecked(false);
    osa<QCheckBox>(w, "chkKotielaintila")->setChecked(true);
    osa<QCheckBox>(w, "chkVahennettyLannoitus")->click();
    EXPECT_FALSE(osa<QCheckBox>(w, "chkVahennettyLannoitus")->isChecked());
    // Extensive grassland is still on as well, so this also shows that the manure conflict is the
    // one reported.
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("lannan 15kg P")));
    osa<QRadioButton>(w, "btnVyohyke_2")->click();
    // Choosing cultivation zone 2 moves the pasture choice along, to the option that stands for
    // zone 2.
    EXPECT_TRUE(osa<QRadioButton>(w, "btnLaidunvyohyke_1")->isChecked());
    test::click(w, "OK");
  });
  EXPECT_TRUE(d.NaytaTilaJaVyohyke(QStringLiteral("Koetila"), QStringLiteral("9"), 0, 0,
                                   QStringLiteral("Tarkennettu"), false, 1, 1));
  EXPECT_EQ(d.pubVyohyke, 2);
  EXPECT_EQ(d.pubLaidunVyohyke, 2);
  // The check boxes come back in different codings: this one is -1 when on, while the two below
  // use 1 for on and 2 for off. The refused click left reduced fertilizing off, hence its 2.
  EXPECT_EQ(d.mbKotElTilan15KgP, -1);
  EXPECT_EQ(d.miTilanVahennettyLannoitus, 2);
  EXPECT_EQ(d.miTilallaLaajaperainenNurmituotanto, 1);
  EXPECT_EQ(d.pubKumpiPainike, -1);
  EXPECT_EQ(gTilatiedot[0].Multavuus.trimmed(), QStringLiteral("2"));
  // The text is stored with a blank before the digit, which the trimmed comparison above would not
  // notice.
  EXPECT_EQ(gTilatiedot[0].Multavuus.str().left(2), QStringLiteral(" 2"));
}

// Each OK meets one more refusal, in a fixed order: missing name, name too long, no zone, no
// pasture zone. The dialog stays open until all four are settled.
TEST(TilaJaVyohyke, AcceptRefusesUntilNameAndZonesAreGiven) {
  gYhteenvedot.reset();
  test::MessageScript script;
  script.acceptAll();
  frmTilaJaVyohyke d;
  QStringList viestit;
  test::onNextModal([&](QWidget* w) {
    test::click(w, "OK");
    osa<QLineEdit>(w, "txtTilanNimi")->setText(QString(21, u'a'));
    test::click(w, "OK");
    // 23 characters with the blanks but 20 without them: the name is trimmed before its length is
    // checked, and it is returned trimmed.
    osa<QLineEdit>(w, "txtTilanNimi")
        ->setText(QStringLiteral("  ") + QString(20, u'a') + QStringLiteral(" "));
    test::click(w, "OK");
    // Set without a click, so the pasture zone is not chosen along with it and its own refusal can
    // be reached.
    osa<QRadioButton>(w, "btnVyohyke_0")->setChecked(true);
    test::click(w, "OK");
    // Copied before the last OK, which adds a reminder about the manure nutrients because reduced
    // fertilizing is on.
    viestit = script.texts();
    EXPECT_TRUE(w->isVisible());
    osa<QRadioButton>(w, "btnLaidunvyohyke_0")->setChecked(true);
    osa<QCheckBox>(w, "chkVahennettyLannoitus")->setChecked(true);
    test::click(w, "OK");
  });
  EXPECT_TRUE(d.KysyTilaJaVyohyke());
  EXPECT_EQ(viestit,
            (QStringList{"Tilalla ei ole nimeä", "Tilan nimessä sallitaan enintään 20 merkkiä",
                         "Valitse vyöhyke", "Valitse laidunvyohyke"}));
  EXPECT_TRUE(script.lastText().endsWith(QStringLiteral(" TARKASTA LANNAN RAVINTEET. ")));
  EXPECT_EQ(d.pubTilanNimi, QString(20, u'a'));
  EXPECT_EQ(d.msSuunnittelutapa, QStringLiteral("Tarkennettu"));
}

TEST(TilaJaVyohyke, WithPlannedParcelsTheOptionsAreLockedAndCancelGivesNo) {
  gYhteenvedot.reset();
  // One planned parcel is enough to lock the options. The farm's name stays editable.
  kirjaaSuunniteltuLohko(gYhteenvedot, 1, QStringLiteral("VILJA"), 1, {});
  frmTilaJaVyohyke d;
  bool lukittu = false;
  test::onNextModal([&](QWidget* w) {
    lukittu = !osa<QCheckBox>(w, "chkKotielaintila")->isEnabled() &&
              !osa<QRadioButton>(w, "optTarkennettu")->isEnabled() &&
              osa<QWidget>(w, "lblOhje")->isVisible() &&
              osa<QLineEdit>(w, "txtTilanNimi")->isEnabled();
    w->close();  // the close box cancels
  });
  EXPECT_FALSE(d.KysyTilaJaVyohyke());
  EXPECT_TRUE(lukittu);
  EXPECT_EQ(gLomakeHyvaksytty, 0);
  // The entry lives in a shared object and would lock the options in later tests.
  gYhteenvedot.reset();
}

TEST(Suunnitteluvuosi, AYearFarAheadIsConfirmedAndTheCloseBoxAccepts) {
  const int nyt = QDate::currentDate().year();
  test::MessageScript script;
  // Answers are used in order: No for the first question, Yes for the one raised by the close box.
  script.then(ui::No).then(ui::Yes);
  test::onNextModal([&](QWidget* w) {
    EXPECT_EQ(osa<QLineEdit>(w, "txtVuosi")->text(), QString::number(nyt));
    // Two years ahead is the nearest future year that is asked about; the next year would pass.
    osa<QLineEdit>(w, "txtVuosi")->setText(QString::number(nyt + 2));
    test::click(w, "cmdOK");  // No: stays
    EXPECT_TRUE(w->isVisible());
    w->close();  // the close box: as "Hyväksy", asked again, Yes
  });
  EXPECT_EQ(frmSuunnitteluvuosi::KysyVuosi(), QString::number(nyt + 2));
  EXPECT_EQ(script.texts(),
            (QStringList(2, QStringLiteral("Onko antamasi suunnitteluvuosi oikein?"))));
  EXPECT_EQ(script.shown().front().defaultButton, 1);

  // Only digits, at most four, at most 2050.
  test::onNextModal([&](QWidget* w) {
    osa<QLineEdit>(w, "txtVuosi")->clear();
    // The letter is dropped as it is typed and the digits after it still go in, leaving "202".
    test::typeText(w, "txtVuosi", QStringLiteral("2x02"));
    EXPECT_EQ(osa<QLineEdit>(w, "txtVuosi")->text(), QStringLiteral("202"));
    osa<QLineEdit>(w, "txtVuosi")->setText(QString::number(nyt));
    test::click(w, "cmdOK");
  });
  EXPECT_EQ(frmSuunnitteluvuosi::KysyVuosi(QStringLiteral("2020")), QString::number(nyt));
}

// The note starts at 249, one short of the limit. Typing "ab" lets the first letter in and refuses
// the second with a message. After a backspace, pasting "xyz" keeps only the "x": a paste is cut
// to the room left, not refused whole.
TEST(Muistio, TheNoteHoldsAtMost250CharactersByKeyAndByPaste) {
  test::MessageScript script;
  script.acceptAll();
  test::onNextModal([&](QWidget* w) {
    auto* t = osa<QPlainTextEdit>(w, "txtText");
    EXPECT_EQ(t->toPlainText().size(), 249);
    t->moveCursor(QTextCursor::End);
    test::typeText(w, "txtText", QStringLiteral("ab"));
    EXPECT_EQ(t->toPlainText().size(), 250);
    EXPECT_EQ(script.lastText(), QStringLiteral("Muistioon mahtuu enintään 250 merkkiä."));
    test::pressKey(w, "txtText", Qt::Key_Backspace);
    EXPECT_EQ(t->toPlainText().size(), 249);
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    t->paste();
    EXPECT_EQ(t->toPlainText().size(), 250);
    EXPECT_TRUE(t->toPlainText().endsWith(u'x'));
    test::click(w, "cmdOK");
  });
  const QString uusi = frmMuistio::MuokkaaMuistilappua(QString(249, u'm'));
  EXPECT_EQ(uusi, QString(249, u'm') + QStringLiteral("x"));

  // Cancelling returns the text that was passed in.
  test::onNextModal([](QWidget* w) { test::click(w, "cmdPeruuta"); });
  EXPECT_EQ(frmMuistio::MuokkaaMuistilappua(QStringLiteral("vanha")), QStringLiteral("vanha"));
}

TEST(MuutaLohko, UnchangedAcceptGivesNoChangeAndTheAreaTakesSevenCharacters) {
  test::MessageScript script;
  script.acceptAll();
  frmMuutaLohko d;
  QString nimi = QStringLiteral("Pelto "), per = QStringLiteral("P1"), kasvu = QStringLiteral("7");
  float ala = 1.23456f;
  test::onNextModal([](QWidget* w) {
    // The box shows the area rounded to three decimals. Accepting it untouched must count as no
    // change, or 1.23456 would be replaced by 1.235 just by opening the dialog.
    EXPECT_EQ(osa<QLineEdit>(w, "txtPala")->text(), QStringLiteral("1,235"));
    test::click(w, "cmdOK");
  });
  EXPECT_EQ(d.PerustietojenMuutos(nimi, per, kasvu, ala), 0);
  EXPECT_FLOAT_EQ(ala, 1.23456f);
  EXPECT_EQ(nimi, QStringLiteral("Pelto "));

  test::onNextModal([&](QWidget* w) {
    osa<QLineEdit>(w, "txtPala")->clear();
    // Eight characters: the last 5 is refused with a message and the seven before it stay.
    test::typeText(w, "txtPala", QStringLiteral("12,34567"));
    EXPECT_EQ(osa<QLineEdit>(w, "txtPala")->text(), QStringLiteral("12,3456"));
    EXPECT_EQ(script.lastText(), QStringLiteral("Kentässä sallitaan enintään 7 merkkiä"));
    // A name of only blanks counts as empty.
    osa<QLineEdit>(w, "txtLohkonNimi")->setText(QStringLiteral(" "));
    test::click(w, "cmdOK");
    EXPECT_EQ(script.lastText(), QStringLiteral("Anna tiedot kaikkiin tekstikenttiin"));
    osa<QLineEdit>(w, "txtLohkonNimi")->setText(QStringLiteral("Uusi "));
    test::click(w, "cmdOK");
  });
  // -1 reports a change, and only then are the arguments replaced, with the name trimmed.
  EXPECT_EQ(d.PerustietojenMuutos(nimi, per, kasvu, ala), -1);
  EXPECT_EQ(nimi, QStringLiteral("Uusi"));
  EXPECT_FLOAT_EQ(ala, 12.3456f);
}

TEST(MuutaLohko, TheBoxesTakeWhatThePlanFileStores) {
  frmMuutaLohko d;
  QString nimi, per, kasvu;
  float ala = 1;
  test::onNextModal([](QWidget* w) {
    for (const auto& [kentta, pisin] :
         {std::pair{"txtLohkonNimi", 20}, std::pair{"txtPerLohkonTunnus", 20},
          std::pair{"txtKasLohkonTunnus", 10}}) {
      osa<QLineEdit>(w, kentta)->clear();
      // Typed key by key, so the limit is met the way a user meets it.
      test::typeText(w, kentta, QString(30, u'a'));
      EXPECT_EQ(osa<QLineEdit>(w, kentta)->text().size(), pisin) << kentta;
    }
    test::click(w, "Peruuta");
  });
  d.PerustietojenMuutos(nimi, per, kasvu, ala);
}

// "Juoksevasti" counts on from the first row's number, never from what its
// name adds to the row's text: a name that reads as an exponent ("E5", "d2")
// after "07. " is no part of the number.
TEST(ListanJarjestys, NumberingCountsOnFromTheFirstNumberWhateverTheName) {
  // The last name has a plain digit: with the blank skipped, "07. 5" would read as 7.5.
  for (const char* nimi : {"E5 Niitty", "d2 Ranta", "5 Pelto"}) {
    SCOPED_TRACE(nimi);
    test::TempPlan plan;
    test::rawSql(plan.path(), QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, "
                                             "sNumeroListassa) VALUES "
                                             "(1, '%1', '1', '07'), (2, 'Beta', '2', '40')")
                                  .arg(QLatin1String(nimi)));
    test::MessageScript script;
    script.acceptAll();
    frmListanJarjestys d;
    QStringList rivit;
    test::onNextModal([&](QWidget* w) {
      test::click(w, "cmdNumeroi");
      auto* valmiit = osa<QListWidget>(w, "lstValmiit");
      // The texts are collected here because the list belongs to the open dialog.
      for (int i = 0; i < valmiit->count(); ++i) rivit << valmiit->item(i)->text();
      test::click(w, "cmdPeruuta");
    });
    d.AsetaJarjestys(plan.path());
    EXPECT_EQ(script.count(), 0) << script.lastText().toStdString();
    // Beta's old number 40 gives way to 08, the one after the first row's 07.
    EXPECT_EQ(rivit, (QStringList{QStringLiteral("07. ") + QLatin1String(nimi) + " (1)",
                                  QStringLiteral("08. Beta (2)")}));
    db::closeIdleConnections();
  }
}

TEST(ListanJarjestys, NumbersMoveRowsAndOnlySaveStores) {
  test::TempPlan plan;
  test::rawSql(
      plan.path(),
      QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, sNumeroListassa) VALUES "
                     "(1, 'Beta', '1', ''), (2, 'alfa', '2', ''), (3, 'Gamma', '3', '98')"));
  test::MessageScript script;
  script.acceptAll();
  frmListanJarjestys d;
  test::onNextModal([&](QWidget* w) {
    auto* vapaat = osa<QListWidget>(w, "lstVapaat");
    auto* valmiit = osa<QListWidget>(w, "lstValmiit");
    ASSERT_EQ(vapaat->count(), 2);
    // The free rows are sorted without regard to case; by character code "Beta" would come before
    // "alfa".
    EXPECT_EQ(vapaat->item(0)->text(), QStringLiteral("alfa (2)"));
    EXPECT_EQ(valmiit->item(0)->text(), QStringLiteral("98. Gamma (3)"));
    vapaat->item(0)->setSelected(true);
    test::click(w, "cmdValmiisiin");  // no number
    EXPECT_EQ(script.lastText(), QStringLiteral("Järjestysnumeron on oltava välillä 1..99"));
    osa<QLineEdit>(w, "txtNumero")->setText(QStringLiteral("7"));
    // With this box on, each placed row raises the number by one, so 7 becomes 8 and the next row
    // can follow at once.
    osa<QCheckBox>(w, "chkPlus")->setChecked(true);
    test::click(w, "cmdValmiisiin");
    EXPECT_EQ(valmiit->item(0)->text(), QStringLiteral("07. alfa (2)"));
    EXPECT_EQ(osa<QLineEdit>(w, "txtNumero")->text(), QStringLiteral("8"));
    EXPECT_TRUE(vapaat->item(0)->isSelected()) << "the row now at that place";
    // Consecutive from the first row's number.
    test::click(w, "cmdNumeroi");
    // Gamma drops from 98 to 08, because the numbering follows the order of the rows and not their
    // old numbers.
    EXPECT_EQ(valmiit->item(1)->text(), QStringLiteral("08. Gamma (3)"));
    test::click(w, "cmdOK");
  });
  EXPECT_TRUE(d.AsetaJarjestys(plan.path()));
  std::vector<tJarjestettavaLohko> lohkot;
  ASSERT_TRUE(lueJarjestettavat(plan.path(), lohkot));
  // The parcels are read back in the order of the insert, not of the dialog: index 1 is alfa and
  // index 2 is Gamma.
  EXPECT_EQ(lohkot[1].numero, QStringLiteral("07"));
  EXPECT_EQ(lohkot[2].numero, QStringLiteral("08"));

  frmListanJarjestys peruttu;
  test::onNextModal([](QWidget* w) {
    osa<QListWidget>(w, "lstVapaat")->item(0)->setSelected(true);
    osa<QLineEdit>(w, "txtNumero")->setText(QStringLiteral("5"));
    test::click(w, "cmdValmiisiin");
    test::click(w, "cmdPeruuta");
  });
  // Forgets the messages of the first dialog, so the zero below shows that cancelling with an
  // unsaved move asks nothing.
  script.clear();
  EXPECT_FALSE(peruttu.AsetaJarjestys(plan.path()));
  EXPECT_EQ(script.count(), 0);
  ASSERT_TRUE(lueJarjestettavat(plan.path(), lohkot));
  // Beta was given 5 in the dialog, but cancelling left its stored number empty.
  EXPECT_TRUE(lohkot[0].numero.isEmpty());
  db::closeIdleConnections();
}
