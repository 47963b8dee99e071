// SPDX-License-Identifier: MIT
// The bookkeeping tab on an open plan: every field round-trips through its
// row, typing survives a direct write of the table, the yield and amount
// buttons, the P-balancing boxes, the level options, liming and the memos.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <string>
#include <system_error>

#include "app/BookkeepingHooks.h"
#include "app/LimeCommands.h"
#include "frame/SettingsFile.h"
#include "frame/forms/Ohjelma.h"
#include "inputs/forms/frmKalkkiArvio.h"
#include "plandb/tLantalaji.h"
#include "plandb/tLohko.h"
#include "planwindow/forms/VapaatLista.h"
#include "planwindow/forms/frmEdVuodenMuistiinpano.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "platform/ui/forms/Application.h"
#include "records/forms/tabKirjanpito.h"
#include "records/tabKirjanpito.h"
#include "support/MessageScript.h"
#include "support/SheetText.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

// Drives the bookkeeping tab inside a real plan window over a temporary plan database and checks
// what a user would see and what gets stored. Each test calls avaa(), which opens the plan and
// shows parcel 1, then types, clicks or sends a focus-out. The outcome is read at three depths:
// the control itself, the tab's own value through kentta(), and the database through sarake().
// Going to the other parcel with valitse(1) and back makes the controls fill from the stored row
// again. The command hooks are static and shared between tests, so they are cleared at both ends,
// and a test that needs one sets it before the tab is built.
class TabKirjanpito : public test::PlanWindowFixture {
 protected:
  void SetUp() override {
    test::PlanWindowFixture::SetUp();
    tabKirjanpito::komennot().clear();
    // The two parcels are opposites on purpose. Parcel 1 has 2 ha, no liming plan, a balance of
    // +12 and the marker for box 1. Parcel 2 has area 0, a liming plan of 4.5 t/ha, and a balance
    // of 0 beside the marker for box 0, a pair a click would refuse. The figures expected further
    // down rest on these rows.
    test::rawSql(polku,
                 "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, perLohTunnus) VALUES "
                 "(1, 'Kotipelto', 2, '111'), (2, 'Mäkipelto', 0, '222');"
                 "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES "
                 "(1, 1, -1), (2, 1, -1);"
                 "INSERT INTO KALKKI (keyKalkki, fKeyLohko, txtKalkkilaji, tHa) VALUES "
                 "(1, 2, 'Kalkkikivijauhe', 4.5);"
                 "UPDATE LOHKOT SET fKeyKalSu = 1 WHERE keyLohko = 2;"
                 "INSERT INTO KIRJANPITO (fKeyLohko, siirtyvaYmpP, sPTasaus) VALUES "
                 "(1, '+12', 'P-tasaus kesken'), (2, '0', 'P-tasaus alkaa');"
                 "INSERT INTO TILA (nimi, suunnitteluvuosi) VALUES ('Koetila', '2026');");
  }
  void TearDown() override {
    tabKirjanpito::komennot().clear();
    // This hook is static as well and outlives the window, so one left set would carry over into
    // the next test.
    frmKalkkiArvio::suunnittele() = nullptr;
    test::PlanWindowFixture::TearDown();
  }
  // Hooks have to be in place before this call, because the tab takes them while it is being
  // built. An ASSERT here returns from the helper only, and the calling test goes on.
  void avaa() {
    kytkeKirjanpito();
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    ASSERT_NE(tab(), nullptr);
    valitse(0);
  }
  tabKirjanpito* tab() const { return tabKirjanpito::nykyinen(); }
  // Takes the position in the parcel list, whereas sarake() takes the parcel's key: position 0 is
  // key 1 and position 1 is key 2.
  void valitse(int rivi) { ASSERT_TRUE(ikkuna()->ValitseLohkoIndeksilla(rivi)); }
  // A missing control or one of another class gives null. That is recorded as a failure but still
  // returned, so a caller that dereferences it at once crashes right after the message naming the
  // control.
  template <class T = QLineEdit>
  T* ohjain(const QString& nimi) const {
    auto* w = qobject_cast<T*>(tab()->ohjain(nimi));
    EXPECT_NE(w, nullptr) << nimi.toStdString();
    return w;
  }
  QPushButton* painike(const QString& nimi) const { return ohjain<QPushButton>(nimi); }
  // Sends the focus-out straight to the control, so its leaving rules run even if the window never
  // had the focus. sendEvent() returns only when the event is handled, so the answer to a question
  // asked on leaving must be queued beforehand.
  void poistu(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
  }
  // Reads the database and not the tab, so text that is still only in a box does not show up here.
  QString sarake(const char* s, int avain = 1) const {
    return test::kysy(polku, QStringLiteral("SELECT %1 FROM KIRJANPITO WHERE fKeyLohko = %2")
                                 .arg(QLatin1String(s))
                                 .arg(avain));
  }
};

}  // namespace

// A command that fails is told as the program's error, whichever window's
// handler caught it: the plan window's, the bookkeeping tab's and the main
// window's recent plans; here failing as where no thread can start.
TEST_F(TabKirjanpito, ACommandThatFailsIsToldWhicheverWindowsHandlerCaughtIt) {
  const auto heita = [] {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  // Both hooks are set before avaa(), since the windows connect their buttons to them when they
  // are built.
  frmLannoitus::kytkennat().komennot[QStringLiteral("cmdKartta")] = [&](frmLannoitus&) { heita(); };
  tabKirjanpito::komennot()[QStringLiteral("cmdTeeKirjanpito")] = [&](tabKirjanpito&) { heita(); };
  avaa();
  const std::pair<const char*, std::function<void()>> komennot[] = {
      {"the plan window's command",
       [&] { ikkuna()->findChild<QPushButton*>(QStringLiteral("cmdKartta"))->click(); }},
      {"the bookkeeping tab's command",
       [&] { painike(QStringLiteral("cmdTeeKirjanpito"))->click(); }},
      {"the main window's recent plan",
       [&] {
         // The recent list is filled and its menu rebuilt first, and only then is the opening
         // function swapped for one that throws. avaa() has already used the real one, which is
         // why this case can stand last in the table.
         LisaaTiedostolistalle(polku);
         ohjelma->PaivitaTiedostolista();
         ohjelma->kytkennat.avaaSuunnitelma = [&](const QString&) -> bool {
           heita();
           // Never reached, as heita() throws; it only satisfies the declared return type.
           return false;
         };
         ohjelma->findChild<QAction*>(QStringLiteral("mnuTiedostonimet_1"))->trigger();
       }},
  };
  // The handler the tests run with is taken off, so that the failure reaches the program's own
  // message. It is kept and put back after the loop, because the setting is shared by the whole
  // process.
  const ui::Application::EscapeHandler testin = ui::Application::setEscapeHandler({});
  for (const auto& [mika, komento] : komennot) {
    SCOPED_TRACE(mika);
    // A new script for every command, so the count of 1 belongs to that command alone and a double
    // report would be noticed.
    test::MessageScript viestit;
    viestit.acceptAll();
    komento();
    EXPECT_EQ(viestit.count(), 1);
    // Only the opening and the closing sentence are compared; whatever stands between them is left
    // open.
    EXPECT_TRUE(viestit.lastText().startsWith(QStringLiteral("Virhe ohjelman toiminnassa")));
    EXPECT_TRUE(viestit.lastText().endsWith(QStringLiteral("\nToiminto jäi kesken.")))
        << viestit.lastText().toStdString();
  }
  ui::Application::setEscapeHandler(testin);
}

TEST_F(TabKirjanpito, EveryFieldRoundTripsThroughAnotherParcel) {
  avaa();
  int i = 0;
  for (const tKirjanpidonKentta& k : kirjanpidonKentat()) {
    QWidget* w = tab()->ohjain(QLatin1String(k.ohjain));
    ASSERT_NE(w, nullptr) << k.ohjain;
    // Every field gets a number of its own, 10, 11, 12 and so on in table order, so two columns
    // swapped with each other are caught. The number is used up for check boxes too, which keeps
    // the second loop in step with this one. Setting the text from code passes no key filter, so
    // digits can go into any kind of box.
    const QString arvo = QString::number(10 + i++);
    if (auto* e = qobject_cast<QLineEdit*>(w))
      e->setText(arvo);
    else if (auto* c = qobject_cast<QComboBox*>(w))
      c->setEditText(arvo);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
      m->setPlainText(arvo);
    else if (auto* b = qobject_cast<QCheckBox*>(w))
      b->click();
    else
      tab()->aseta(QLatin1String(k.sarake), db::Value(arvo));
  }
  // The other parcel has nothing in these fields. Without seeing them empty here, controls that
  // were simply never refilled would pass the comparison below.
  valitse(1);
  EXPECT_EQ(ohjain(QStringLiteral("txtLannoite_0"))->text(), "");
  EXPECT_FALSE(ohjain<QCheckBox>(QStringLiteral("chkPiennar"))->isChecked());
  valitse(0);
  i = 0;
  for (const tKirjanpidonKentta& k : kirjanpidonKentat()) {
    SCOPED_TRACE(k.ohjain);
    const QString arvo = QString::number(10 + i++);
    QWidget* w = tab()->ohjain(QLatin1String(k.ohjain));
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      EXPECT_EQ(e->text(), arvo);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      EXPECT_EQ(c->currentText(), arvo);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
      EXPECT_EQ(m->toPlainText(), arvo);
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
      EXPECT_TRUE(b->isChecked());
      // A ticked box is stored as the text "True" and not as its number, so the common comparison
      // at the end of the loop is skipped for it.
      EXPECT_EQ(sarake(k.sarake), "True");
      continue;
    } else {
      EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), arvo);
    }
    EXPECT_EQ(sarake(k.sarake), arvo);
  }
}

// The row keeps a figure with the point it has always held; its field shows
// the comma, typed or written there by the transfer from the plan, after the
// parcel is shown again, and the sheets print the comma.
TEST_F(TabKirjanpito, AFigureIsStoredWithItsPointAndShownAndPrintedWithTheComma) {
  avaa();
  ohjain(QStringLiteral("txtChar25_5"))->setText(QStringLiteral("Puinti"));
  // Each row follows one figure through its three forms: 4500,5 is typed, 4500.5 is stored, and
  // 4500,5 is shown again and printed. The last row types nothing and writes 12.5 through aseta(),
  // so it checks that a value arriving with a point is also shown with a comma.
  const struct {
    const char* kentta;
    const char* sarake;
    const char* kirjoitettu;  // typed; nullptr: written by the transfer as stored
    const char* tallessa;
    const char* naytetty;
    const char* arkki;  // the sheet that prints it, nullptr for none
  } rivit[] = {
      {"txtSingle_4", "sato1KgHa", "4500,5", "4500.5", "4500,5", "sator90.rpt"},
      {"txtSuojakaista", "txtSuojakaista", "2,5", "2.5", "2,5", nullptr},
      {"txtKgHa_0", "lajike1KgHa", nullptr, "12.5", "12,5", "kirjaR90.rpt"},
  };
  for (const auto& r : rivit) {
    QLineEdit* e = ohjain(QLatin1String(r.kentta));
    // Selecting everything first makes the typing replace the old content. The focus-out then runs
    // the field's leaving rules, as it would for a user moving on.
    if (r.kirjoitettu) {
      e->setFocus();
      e->selectAll();
      test::typeText(ikkuna(), QLatin1String(r.kentta), QLatin1String(r.kirjoitettu));
      poistu(e);
    } else {
      tab()->aseta(QLatin1String(r.sarake), db::Value(QString::fromLatin1(r.tallessa)));
    }
  }
  // After this the boxes hold what was read from the row, not what was typed, so a comma seen
  // below was put there by the display.
  valitse(1);
  valitse(0);
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.kentta);
    EXPECT_EQ(sarake(r.sarake), QLatin1String(r.tallessa));
    EXPECT_EQ(ohjain(QLatin1String(r.kentta))->text(), QLatin1String(r.naytetty));
    if (r.arkki) {
      const QString arkki = test::sheetText(polku, QLatin1String(r.arkki));
      EXPECT_TRUE(arkki.contains(QLatin1String(r.naytetty))) << arkki.toStdString();
    }
  }
}

TEST_F(TabKirjanpito, TypingSurvivesADirectWriteOfAnotherColumn) {
  avaa();
  // No command is hooked yet, so the button is disabled. This pointer dies with the tab when the
  // plan is closed below, which is why the button is looked up again afterwards.
  QPushButton* useita = painike(QStringLiteral("cmdHoitoUseita"));
  EXPECT_FALSE(useita->isEnabled());
  test::typeText(ikkuna(), QStringLiteral("txtChar60_0"), QStringLiteral("Ruiskutus"));
  // Another part writes the table directly and has the tab read it again.
  test::rawSql(polku, "UPDATE KIRJANPITO SET kasvins2 = 'Äestys' WHERE fKeyLohko = 1");
  // No focus-out has been sent, so the typed word may still be pending when the tab rereads. It
  // has to survive, and the column written past the tab has to appear at the same time.
  tab()->RefreshDataohjain();
  EXPECT_EQ(ohjain(QStringLiteral("txtChar60_0"))->text(), "Ruiskutus");
  EXPECT_EQ(ohjain(QStringLiteral("txtChar60_1"))->text(), "Äestys");

  // A hooked command finds the typing stored before it runs.
  QString nahty;
  // The hook reads kasvins3 from the database while it runs, so typing that was still waiting in
  // the box would leave nahty empty. It then changes kasvins4, which the tab must show after the
  // click with no refresh asked for by the test.
  tabKirjanpito::komennot().insert(QStringLiteral("cmdHoitoUseita"), [&](tabKirjanpito&) {
    nahty = sarake("kasvins3");
    test::rawSql(polku, "UPDATE KIRJANPITO SET kasvins4 = 'Sadetus' WHERE fKeyLohko = 1");
  });
  // The tab takes the hook when it is built: the plan is opened again.
  ikkuna()->cmdSulje_Click();
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  valitse(0);
  test::typeText(ikkuna(), QStringLiteral("txtChar60_2"), QStringLiteral("Jyräys"));
  ASSERT_TRUE(painike(QStringLiteral("cmdHoitoUseita"))->isEnabled());
  painike(QStringLiteral("cmdHoitoUseita"))->click();
  EXPECT_EQ(nahty, "Jyräys");
  EXPECT_EQ(ohjain(QStringLiteral("txtChar60_2"))->text(), "Jyräys");
  EXPECT_EQ(ohjain(QStringLiteral("txtChar60_3"))->text(), "Sadetus");
  EXPECT_EQ(ohjain(QStringLiteral("txtChar60_0"))->text(), "Ruiskutus");
}

TEST_F(TabKirjanpito, AmountsYieldsAndTheirQuestions) {
  avaa();
  test::MessageScript script;
  // 2000 kg over 2 ha: 1000 kg/ha into the empty box at once.
  test::typeText(ikkuna(), QStringLiteral("txtYhtKg_3"), QStringLiteral("2000"));
  poistu(ohjain(QStringLiteral("txtYhtKg_3")));
  EXPECT_EQ(ohjain(QStringLiteral("txtKgHa_3"))->text(), "1000");
  EXPECT_EQ(script.count(), 0);
  // The total asked back from a changed per-hectare amount.
  ohjain(QStringLiteral("txtKgHa_3"))->setText(QStringLiteral("500"));
  script.then(ui::Yes);
  poistu(ohjain(QStringLiteral("txtKgHa_3")));
  EXPECT_EQ(script.lastText(), "Lasketaanko kokonaismäärä?");
  EXPECT_EQ(ohjain(QStringLiteral("txtYhtKg_3"))->text(), "1000");

  // ">" of harvest I, and the total stays after another parcel.
  test::typeText(ikkuna(), QStringLiteral("txtSingle_4"), QStringLiteral("5000"));
  painike(QStringLiteral("cmdLaskeYhtSato_4"))->click();
  EXPECT_EQ(ohjain(QStringLiteral("txtSum_4"))->text(), "10000");
  valitse(1);
  valitse(0);
  EXPECT_EQ(ohjain(QStringLiteral("txtSum_4"))->text(), "10000");
  // "<" on a parcel of area 0 empties the per-hectare box after the question.
  valitse(1);
  // Both boxes are filled because an empty per-hectare box would be overwritten without asking.
  // With area 0 there is nothing to divide by, so the result is empty text and Yes clears the 300.
  ohjain(QStringLiteral("txtSingle_5"))->setText(QStringLiteral("300"));
  ohjain(QStringLiteral("txtSum_5"))->setText(QStringLiteral("900"));
  script.clear();
  script.then(ui::Yes);
  painike(QStringLiteral("cmdLaskeKeskisato_5"))->click();
  EXPECT_EQ(script.texts(), QStringList{"Poistetaanko entinen ha:lta merkintä?"});
  EXPECT_EQ(ohjain(QStringLiteral("txtSingle_5"))->text(), "");
  // KlikkaaLaskeSato stores the row.
  valitse(0);
  // The argument is the number of the harvest while the box suffix runs three ahead of it: harvest
  // 3 uses txtSingle_6. The total is 300 times 2 ha, and it is read from the database to show that
  // the call stored it without any focus-out.
  ohjain(QStringLiteral("txtSingle_6"))->setText(QStringLiteral("300"));
  tab()->KlikkaaLaskeSato(3);
  EXPECT_EQ(sarake("sato3KgYht"), "600");
  // Nothing is compared after this call; it only has to return.
  tab()->KlikkaaLaskeSato(5);
}

TEST_F(TabKirjanpito, AHarvestTotalTakesTheDigitsItsColumnStores) {
  avaa();
  test::MessageScript script;
  script.acceptAll();
  // Nine digits are typed and the first seven stay.
  test::typeText(ikkuna(), QStringLiteral("txtSum_4"), QStringLiteral("123456789"));
  EXPECT_EQ(ohjain(QStringLiteral("txtSum_4"))->text(), "1234567");
  auto* yht = qobject_cast<QLineEdit*>(ohjain(QStringLiteral("txtSum_5")));
  // insert() goes through no key press, so the length limit has to hold by itself: eight digits
  // are cut to the first seven.
  yht->insert(QStringLiteral("87654321"));  // a paste passes no key filter
  EXPECT_EQ(yht->text(), "8765432");
}

TEST_F(TabKirjanpito, KeysDatesYearsCopyAndAutumnManure) {
  avaa();
  test::MessageScript script;
  // The three boxes treat keys differently. txtRavinteet_5 takes a minus only as its first
  // character, so the second one is dropped. txtRavinteet_4 takes none, so "-5" becomes "5". A
  // comma typed into a date turns into a point.
  test::typeText(ikkuna(), QStringLiteral("txtRavinteet_5"), QStringLiteral("-5-"));
  EXPECT_EQ(ohjain(QStringLiteral("txtRavinteet_5"))->text(), "-5");
  test::typeText(ikkuna(), QStringLiteral("txtRavinteet_4"), QStringLiteral("-5"));
  EXPECT_EQ(ohjain(QStringLiteral("txtRavinteet_4"))->text(), "5");
  test::typeText(ikkuna(), QStringLiteral("txtPvm_5"), QStringLiteral("1,5,2026"));
  EXPECT_EQ(ohjain(QStringLiteral("txtPvm_5"))->text(), "1.5.2026");

  // A year that is refused gives the message but stays in the box for the user to correct. The
  // two-digit 49 passes in silence, so the count remains 1.
  test::typeText(ikkuna(), QStringLiteral("txtKalkittuVuonna"), QStringLiteral("1949"));
  script.then(ui::Ok);
  poistu(ohjain(QStringLiteral("txtKalkittuVuonna")));
  EXPECT_EQ(script.texts(), QStringList{"Ei ole kelvollinen vuosi."});
  EXPECT_EQ(ohjain(QStringLiteral("txtKalkittuVuonna"))->text(), "1949");
  ohjain(QStringLiteral("txtKalkittuVuonna"))->setText(QStringLiteral("49"));
  poistu(ohjain(QStringLiteral("txtKalkittuVuonna")));
  EXPECT_EQ(script.count(), 1);

  // "Kopioi" into the seed dates of the filled seeds only.
  ohjain(QStringLiteral("txtSiemen_0"))->setText(QStringLiteral("Ohra"));
  painike(QStringLiteral("cmdPvmLannoitteesta"))->click();
  EXPECT_EQ(ohjain(QStringLiteral("txtPvm_2"))->text(), "1.5.2026");
  EXPECT_EQ(ohjain(QStringLiteral("txtPvm_3"))->text(), "");
  EXPECT_EQ(ohjain(QStringLiteral("txtPvm_1"))->text(), "");

  // The tillage box limits typing to 50 with its message.
  auto* muokkaus = ohjain<QComboBox>(QStringLiteral("cmbMuokkaus50_0"));
  EXPECT_EQ(muokkaus->count(), 5);
  // The 50 characters are put in from code, so the single typed "y" is the 51st and the one that
  // triggers the message.
  muokkaus->setEditText(QString(50, u'x'));
  script.then(ui::Ok);
  test::typeText(ikkuna(), QStringLiteral("cmbMuokkaus50_0"), QStringLiteral("y"));
  EXPECT_EQ(script.lastText(), "Kentässä sallitaan enintään  50 merkkiä.");
  EXPECT_EQ(tab()->kentta(QStringLiteral("perusmuokkaus")).size(), 50);

  // Last autumn's manure, cut to 50 with "," as ".".
  tLantalaji viiva, liete;
  viiva.nimi = QStringLiteral("-");
  liete.nimi = QStringLiteral("Naudan liete");
  gLantalajit = {viiva, liete};
  // Registered before the click, because the click does not return until the dialog has closed.
  test::onNextModal([](QWidget* d) {
    test::control<QComboBox>(d, "cmbLanta")->setCurrentIndex(1);
    test::typeText(d, "txtMaara", QStringLiteral("20"));
    test::control<QComboBox>(d, "cmbYksikko")->setCurrentText(QStringLiteral("m3/ha"));
    test::typeText(d, "txtPvm", QStringLiteral("12,10,2026"));
    test::click(d, "cmdTallenna");
  });
  painike(QStringLiteral("cmdLantaSyksylla"))->click();
  EXPECT_EQ(ohjain<QLabel>(QStringLiteral("lblLantaSyksylla"))->text(),
            "Naudan liete. 20 m3/ha. 12.10.2026");
  gLantalajit.clear();
}

TEST_F(TabKirjanpito, PBalancingBoxesAndTheLevel) {
  avaa();
  test::MessageScript script;
  // The boxes are numbered by marker: 0 starts the balancing, 1 is under way, 2 ends it and 3 is
  // no balancing.
  auto ruutu = [&](int i) { return ohjain<QCheckBox>(QStringLiteral("chkPtasaus_%1").arg(i)); };
  EXPECT_TRUE(ruutu(1)->isChecked());
  // +12: " Loppuu" refused, every box unticked, the marker empty.
  script.then(ui::Ok);
  // Box 1 was ticked from the stored row. The refusal does not fall back to it but clears the
  // marker too, so the user has to choose again.
  ruutu(2)->click();
  EXPECT_EQ(script.count(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(ruutu(i)->isChecked());
  EXPECT_EQ(tab()->kentta(QStringLiteral("sPTasaus")), "");
  // -8: " Ei tasausta", Yes: the marker and a balance of 0.
  ohjain(QStringLiteral("txtRavinteet_6"))->setText(QStringLiteral("-8"));
  script.then(ui::Yes);
  ruutu(3)->click();
  EXPECT_TRUE(ruutu(3)->isChecked());
  EXPECT_EQ(tab()->kentta(QStringLiteral("sPTasaus")), "ei P-tasausta");
  EXPECT_EQ(ohjain(QStringLiteral("txtRavinteet_6"))->text(), "0");

  // The other parcel's stored marker contradicts its balance: no check.
  script.clear();
  // Parcel 2 holds box 0's marker with a balance of 0, which a click would refuse with a message.
  // Showing a parcel only ticks the box for the stored marker, so no message may appear.
  valitse(1);
  EXPECT_TRUE(ruutu(0)->isChecked());
  EXPECT_EQ(script.count(), 0);
  valitse(0);
  EXPECT_TRUE(ruutu(3)->isChecked());
  EXPECT_EQ(sarake("sPTasaus"), "ei P-tasausta");

  // NollaaPTasaus: a changed balance unticks, an unchanged one does not.
  tab()->aseta(QStringLiteral("sPTasaus"), db::Value(QStringLiteral("P-tasaus kesken")));
  tab()->aseta(QStringLiteral("siirtyvaYmpP"), db::Value(QStringLiteral("-3")));
  tab()->NollaaPTasaus(QStringLiteral("-3"));
  EXPECT_TRUE(ruutu(1)->isChecked());
  script.then(ui::Ok);
  tab()->NollaaPTasaus(QStringLiteral("+5"));
  EXPECT_EQ(script.lastText(), "P-tase muuttui. Valitse P:n tasaustapa uudelleen");
  EXPECT_FALSE(ruutu(1)->isChecked());

  // "Nyt": first " Alkaa"; then the year; in that year nothing asked.
  const QString vuosi = QString::number(QDate::currentDate().year());
  script.then(ui::Ok);
  painike(QStringLiteral("cmdTasausNyt"))->click();
  EXPECT_EQ(script.lastText(), "Merkitse ensin tasausjako alkavaksi.");
  // A negative balance lets box 0 be ticked, and that is what the button asks for. The first press
  // then writes the year, and the second finds the same year already there and has nothing to ask.
  ohjain(QStringLiteral("txtRavinteet_6"))->setText(QStringLiteral("-3"));
  ruutu(0)->click();
  painike(QStringLiteral("cmdTasausNyt"))->click();
  EXPECT_EQ(ohjain(QStringLiteral("txtTasausAlkanut"))->text(), vuosi);
  const int ennen = script.count();
  painike(QStringLiteral("cmdTasausNyt"))->click();
  EXPECT_EQ(script.count(), ennen);

  // The level both ways.
  auto* perus = ohjain<QRadioButton>(QStringLiteral("optLannoitustaso_0"));
  auto* tarkka = ohjain<QRadioButton>(QStringLiteral("optLannoitustaso_1"));
  EXPECT_FALSE(perus->isChecked() || tarkka->isChecked());
  // Clicking stores the word for the level. Writing the word through aseta() moves the buttons in
  // turn, and neither is chosen while the row has no level.
  tarkka->click();
  EXPECT_EQ(tab()->kentta(QStringLiteral("sSuunnittelutapa")), "tarkennettu");
  perus->click();
  EXPECT_FALSE(tarkka->isChecked());
  EXPECT_EQ(tab()->kentta(QStringLiteral("sSuunnittelutapa")), "perustaso");
  tab()->aseta(QStringLiteral("sSuunnittelutapa"), db::Value(QStringLiteral("tarkennettu")));
  EXPECT_TRUE(tarkka->isChecked());
  EXPECT_FALSE(perus->isChecked());
  EXPECT_FALSE(painike(QStringLiteral("cmdHaeTasausmerkinnanAlku"))->isEnabled());
}

// On a farm refined on every parcel the level shows "Tarkennettu" from the
// open, before anything is taken from the plan, and nothing is stored for
// it; a level of the row's own shows over the farm's. The buttons under the
// plan's text stand where they stand whether it takes one line or two.
TEST_F(TabKirjanpito, TheLevelShowsAsTheFarmSaysAndTheButtonsStayPut) {
  // Written before the plan is opened, because the level is expected from the moment the tab
  // appears. The farm's word has a capital letter while the row's own does not, and both must lead
  // to the same button.
  test::rawSql(polku, "UPDATE TILA SET sSuunnittelutapa = 'Tarkennettu';");
  avaa();
  auto* perus = ohjain<QRadioButton>(QStringLiteral("optLannoitustaso_0"));
  auto* tarkka = ohjain<QRadioButton>(QStringLiteral("optLannoitustaso_1"));
  EXPECT_EQ(perus->text(), "Perustaso");
  EXPECT_EQ(tarkka->text(), "Tarkennettu");
  EXPECT_TRUE(tarkka->isChecked());
  EXPECT_FALSE(perus->isChecked());
  EXPECT_EQ(tab()->kentta(QStringLiteral("sSuunnittelutapa")), "");
  valitse(1);
  EXPECT_TRUE(tarkka->isChecked());
  tab()->aseta(QStringLiteral("sSuunnittelutapa"), db::Value(QStringLiteral("perustaso")));
  EXPECT_TRUE(perus->isChecked());
  EXPECT_FALSE(tarkka->isChecked());

  // Positions and visibility mean something only on the page that is showing, so its page is
  // brought forward first.
  ikkuna()->tabKirjanpito_()->setCurrentIndex(0);
  auto* selite = ohjain<QLabel>(QStringLiteral("lblLanSuSelite"));
  const QPushButton* siirto = painike(QStringLiteral("cmdKirjanpLanSusta_0"));
  const QPushButton* laske = painike(QStringLiteral("cmdTeeKirjanpito"));
  // Processing the events lets the layout settle after the text has changed. Both points are in
  // the window's coordinates, so a shift of any container in between is noticed as well.
  const auto paikat = [&](const QString& teksti) {
    selite->setText(teksti);
    QApplication::processEvents();
    return std::pair{siirto->mapTo(ikkuna(), QPoint()), laske->mapTo(ikkuna(), QPoint())};
  };
  const auto yhdella = paikat(QStringLiteral("Ohra"));
  // A text of two lines, and one longer than the window is wide.
  EXPECT_EQ(paikat(QStringLiteral("Ohra\nY-lannos 1  27-3-3 400 kg/ha")), yhdella);
  QString pitka = QStringLiteral("Ohra");
  // The text grows until it is at least one and a half times as wide as the window, so it cannot
  // fit on one line at any font size.
  while (selite->fontMetrics().horizontalAdvance(pitka) < ikkuna()->width() * 3 / 2)
    pitka += QStringLiteral(" Y-lannos 1  27-3-3 400 kg/ha");
  EXPECT_EQ(paikat(pitka), yhdella);
  // Both lines in sight.
  EXPECT_GE(selite->height(), 2 * selite->fontMetrics().lineSpacing());
  EXPECT_TRUE(siirto->isVisible());
}

TEST_F(TabKirjanpito, LimingButtons) {
  // Hooked before the plan is opened, since the tab takes its commands when it is built.
  kytkeKalkitus(*ohjelma);
  avaa();
  test::MessageScript script;
  EXPECT_TRUE(painike(QStringLiteral("cmdKalkkiArvio"))->isEnabled());
  script.then(ui::Ok);
  painike(QStringLiteral("cmdNaytaKalkki"))->click();
  EXPECT_EQ(script.lastText(), "Lohkolla ei ole kalkitussuunnitelmaa. Ei voida näyttää.");
  script.then(ui::Ok);
  painike(QStringLiteral("cmdKalSuToteutettu"))->click();
  EXPECT_EQ(script.lastText(),
            "Lohkolla ei ole kalkitussuunnitelmaa. Kirjanpitotietoja ei voida hakea");

  valitse(1);
  // The selected parcel is mirrored in a global, and the liming buttons depend on its plan key. If
  // the seeded plan were not picked up here, the steps below would fail for another reason, so the
  // test stops.
  ASSERT_EQ(gLohko.fKeyKalSu, 1);
  // The list's double click on "Kalkki,hivenet" only shows an existing plan.
  ikkuna()->tabKirjanpito_()->setCurrentIndex(4);
  script.clear();
  script.then(ui::Ok);
  static_cast<VapaatLista*>(ikkuna()->lista())->tuplaklikattu();
  ASSERT_EQ(script.count(), 1);
  EXPECT_TRUE(script.lastText().startsWith("Lohkolla on jo ennestään kalkitussuunnitelma."));

  painike(QStringLiteral("cmdKalSuToteutettu"))->click();
  EXPECT_EQ(ohjain(QStringLiteral("txtToteutettuKalkitus"))->text(), "Kalkkikivijauhe 4,5 t/ha");
  EXPECT_EQ(ohjain(QStringLiteral("txtKalkittuVuonna"))->text(),
            QString::number(QDate::currentDate().year()));

  script.then(ui::Yes);
  // Removal has to reach three places: the global parcel, the LOHKOT row and the two labels. The
  // last click proves the state is really gone, as it gets the same kind of answer as a parcel
  // that never had a plan.
  painike(QStringLiteral("cmdKalkkiPoista"))->click();
  EXPECT_EQ(script.lastText(), "Haluatko todella poistaa kalkitussuunnitelman?");
  EXPECT_EQ(gLohko.fKeyKalSu, 0);
  EXPECT_EQ(test::kysy(polku, "SELECT fKeyKalSu FROM LOHKOT WHERE keyLohko = 2"), "0");
  EXPECT_EQ(ikkuna()->findChild<QLabel*>(QStringLiteral("lblKalSuTehty"))->text(), "");
  EXPECT_EQ(ikkuna()->findChild<QLabel*>(QStringLiteral("lblKalSuYht"))->text(), "0,00 ha");
  script.then(ui::Ok);
  painike(QStringLiteral("cmdKalkkiPoista"))->click();
  EXPECT_EQ(script.lastText(), "Lohkolla ei ole kalkitussuunnitelmaa. Ei voida poistaa.");
}

TEST_F(TabKirjanpito, LegendAndTheButtonsOfOtherParts) {
  avaa();
  EXPECT_EQ(ohjain<QLabel>(QStringLiteral("lblKylvoSelite"))->text(), "Ei suunniteltu");
  EXPECT_EQ(ohjain<QLabel>(QStringLiteral("lblLanSuSelite"))->text(), "Ei suunniteltu");
  // No command has been hooked for these, so they are disabled instead of doing nothing when
  // pressed. The buttons in the next list work without a hook.
  for (const char* n :
       {"cmdKirjanpLanSusta_0", "cmdKirjanpLanSusta_1", "cmdKirjanpLanSusta_2", "cmdTeeKirjanpito",
        "cmdUseita", "cmdTaytaKasvinsuojelu_0", "cmdSatosumma_4", "cmdKeskisato",
        "cmdValitseKeskisato", "cmdTilanKeskisato", "cmdTasausjakso", "cmdNaytaNTarkennukset"})
    EXPECT_FALSE(painike(QLatin1String(n))->isEnabled()) << n;
  for (const char* n : {"cmdPvmLannoitteesta", "cmdLantaSyksylla", "cmdKalSuToteutettu",
                        "cmdKalkkiPoista", "cmdNaytaKalkki", "cmdRuudulle", "cmdLaskeYhtSato_7"})
    EXPECT_TRUE(painike(QLatin1String(n))->isEnabled()) << n;
  // Last year's memo in its window, which follows the box while shown.
  ohjain<QPlainTextEdit>(QStringLiteral("txtEdVuodenMuistiinpano"))
      ->setPlainText(QStringLiteral("Ojitus kesken"));
  painike(QStringLiteral("cmdRuudulle"))->click();
  frmEdVuodenMuistiinpano* ed = frmEdVuodenMuistiinpano::ikkuna(false);
  ASSERT_NE(ed, nullptr);
  EXPECT_TRUE(ed->isVisible());
  auto* muistio = ed->findChild<QPlainTextEdit*>(QStringLiteral("txtMuistiinpano"));
  EXPECT_EQ(muistio->toPlainText(), "Ojitus kesken");
  ohjain<QPlainTextEdit>(QStringLiteral("txtEdVuodenMuistiinpano"))
      ->setPlainText(QStringLiteral("Ojitus valmis"));
  EXPECT_EQ(muistio->toPlainText(), "Ojitus valmis");
  // The memo window is reached through a static function and not owned by this test, so it is
  // taken down here before the next test begins.
  frmEdVuodenMuistiinpano::pura();
  // The farm memos moved onto their own sub-page, the plant-cover button
  // onto the harvest page.
  auto* memo = ikkuna()->findChild<QPlainTextEdit*>(QStringLiteral("txtTilanTamanVuodenMemo"));
  ASSERT_NE(memo, nullptr);
  // The search starts from the given page, so finding the control proves which page it is on and
  // not merely that it exists.
  EXPECT_NE(ikkuna()->tabKirjanpito_()->widget(5)->findChild<QTabWidget*>(
                QStringLiteral("tabMuistiinpanot")),
            nullptr);
  EXPECT_NE(ikkuna()->tabKirjanpito_()->widget(3)->findChild<QPushButton*>(
                QStringLiteral("cmdPainike_3")),
            nullptr);
}

// A text longer than its column, pasted into a fertilizer name or a date,
// is refused whole with the length warning, not with a bare beep.
TEST_F(TabKirjanpito, AnOverlongPasteIsToldInTheFertilizerAndDateBoxes) {
  avaa();
  for (const char* nimi : {"txtLannoite_1", "txtPvm_5"}) {
    for (int pituus : {313, 10000}) {
      SCOPED_TRACE(std::string(nimi) + " " + std::to_string(pituus));
      QLineEdit* e = ohjain(QString::fromLatin1(nimi));
      // The earlier text is compared afterwards, because a paste cut to the allowed length would
      // also give a message but change the box.
      const QString ennen = e->text();
      test::MessageScript script;
      script.acceptAll();
      // The text is digits only, which a date box accepts as keys, so the length is the reason
      // left for refusing it.
      QApplication::clipboard()->setText(QString(pituus, u'1'));
      // Code 0x16 is the character that Ctrl+V carries. Sending the key takes the same path as a
      // user's paste, which calling paste() would bypass.
      QKeyEvent liita(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "\x16");
      QApplication::sendEvent(e, &liita);
      EXPECT_EQ(e->text(), ennen);
      ASSERT_EQ(script.count(), 1);
      EXPECT_TRUE(script.lastText().startsWith("Kentässä sallitaan enintään "));
    }
  }
}
