// SPDX-License-Identifier: MIT
// The bookkeeping tab's plan transfers and the realized applications window
// with its entry dialog, on an open plan.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/BookkeepingHooks.h"
#include "app/CropWindowHooks.h"
#include "app/PlanWindowCommands.h"
#include "frame/forms/Ohjelma.h"
#include "inputs/forms/frmLanta.h"
#include "plandb/NameLists.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "records/forms/KirjanpidonSiirrot.h"
#include "records/forms/frmKaytettyLannoite.h"
#include "records/forms/frmKirjaa.h"
#include "records/forms/tabKirjanpito.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

// Fixture for the bookkeeping tab, built on the plan window's own fixture. It stores two parcels
// with their samples and bookkeeping rows; suunnittele() adds a plan for the first parcel, and
// avaa() opens the plan file and sets the catalogues. A test that needs a plan calls suunnittele()
// first, so that the plan is in the file when it is opened.
class Kirjaa : public test::PlanWindowFixture {
 protected:
  void SetUp() override {
    test::PlanWindowFixture::SetUp();
    // The table of the tab's commands is shared by all tests. It is emptied before and after each
    // one, so every test starts with just the commands it connects itself.
    tabKirjanpito::komennot().clear();
    // The 2 given for the first parcel turns amounts per hectare into totals: 300 kg/ha becomes
    // 600 kg. The planning year 2026 goes with the 26 in the dates below.
    test::rawSql(polku,
                 "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, perLohTunnus) VALUES "
                 "(1, 'Kotipelto', 2, '111'), (2, 'Mäkipelto', 1, '222');"
                 "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES "
                 "(1, 1, -1), (2, 1, -1);"
                 "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1), (2);"
                 "INSERT INTO TILA (nimi, suunnitteluvuosi) VALUES ('Koetila', '2026');");
  }
  void TearDown() override {
    // The window is one shared instance reached through lomake(), so it is let go between tests.
    // The base fixture is taken down last, in the reverse order of SetUp.
    frmKirjaa::pura();
    tabKirjanpito::komennot().clear();
    test::PlanWindowFixture::TearDown();
  }
  // A cereal plan for parcel 1: 300 kg/ha of the first fertilizer.
  void suunnittele() {
    // The plan is a global, so it is reset first and no field of an earlier plan is left in it.
    gViljaSuunnitelma = tViljaSuunnitelma();
    gViljaSuunnitelma.lanNimi0 = QStringLiteral("Y-lannos");
    // Index 1 is the place where avaa() puts Y-lannos in the catalogue; the two have to agree.
    gViljaSuunnitelma.lanInd = 1;
    gViljaSuunnitelma.lanKg = 300;
    // 300 kg/ha with 27 % of N gives 81 kg/ha.
    gViljaSuunnitelma.saantiLanN = 81;
    gViljaSuunnitelma.seurVuodenEuP = 7;
    gViljaSuunnitelma.tarveEuN = 90;
    gViljaSuunnitelma.tarveEuP = 12;
    gViljaSuunnitelma.tarveK = 30;
    test::MessageScript eiViesteja;
    ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, polku, kVilja, 1));
  }
  void avaa() {
    kytkeKirjanpito();
    kytkeKirjanpidonSiirrot();
    // A failed ASSERT in a helper leaves the helper and not the test, so a test may run on after a
    // failure here and fail again further down.
    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    ASSERT_NE(tab(), nullptr);
    ASSERT_TRUE(ikkuna()->ValitseLohkoIndeksilla(0));
    tLannoite y;
    y.nimi = QStringLiteral("Y-lannos");
    y.NPK = QStringLiteral("27-3-5");
    y.n = 27;
    y.p = 3;
    y.k = 5;
    // Row 0 is kept and Y-lannos becomes row 1, whatever the catalogue held before. The plan's
    // lanInd and the index checked in the entry dialog test both rely on this.
    gLannoitteet.resize(1);
    gLannoitteet.push_back(y);
    tLantalaji laji;
    laji.keyLantalaji = 1;
    laji.nimi = QStringLiteral("Naudan kuivikelanta");
    // The content is per tonne, and a cubic metre weighs 800 kg, so 5 kg/t makes 4 kg/m3. The
    // amounts in the manure test follow from these two numbers.
    laji.NPit = 5;
    laji.kgM3 = 800;
    laji.pitOnKgPerTonni = true;
    // The "-" type is not offered in the entry dialog.
    gLantalajit = {tLantalaji{0, QStringLiteral("-")}, laji};
  }
  tabKirjanpito* tab() const { return tabKirjanpito::nykyinen(); }
  QString kentta(const char* s) const { return tab()->kentta(QLatin1String(s)); }
  // Checks that the button is enabled before clicking, because click() on a disabled Qt button
  // does nothing and the test would fail later for a less obvious reason.
  void painike(const char* nimi) {
    auto* p = qobject_cast<QPushButton*>(tab()->ohjain(QLatin1String(nimi)));
    ASSERT_NE(p, nullptr) << nimi;
    ASSERT_TRUE(p->isEnabled()) << nimi;
    p->click();
  }
};

QString kirjaaTeksti(QWidget* d, const char* nimi) {
  return test::textOf(d, QLatin1String(nimi));
}

// In the entry dialog: the first row of the list, clicked by the user.
void valitseKirjausrivi(QWidget* d, const char* lista, int rivi = 0) {
  auto* l = test::control<QListWidget>(d, QLatin1String(lista));
  if (!l) return;
  l->clearSelection();
  l->item(rivi)->setSelected(true);
  // Selecting a row in code does not emit itemClicked, so the signal is sent by hand to make the
  // dialog react as it does to the user.
  Q_EMIT l->itemClicked(l->item(rivi));
}

// The month may be a name such as "touko", a number, or "?" for an unknown one. The year is not
// set here: a test fills txtVuosi itself when it matters.
void kirjausPaivaJaMaara(QWidget* d, const char* pv, const char* kk, const char* maara) {
  test::control<QComboBox>(d, QStringLiteral("cmbPaiva"))->setEditText(QLatin1String(pv));
  test::control<QComboBox>(d, QStringLiteral("cmbKuukausi"))->setEditText(QString::fromUtf8(kk));
  test::control<QLineEdit>(d, QStringLiteral("txtMaara"))->setText(QLatin1String(maara));
}

}  // namespace

TEST_F(Kirjaa, FromThePlanThroughTheApplicationsIntoTheBookkeeping) {
  suunnittele();
  avaa();
  test::MessageScript viestit;
  // First step: the stored plan fills the tab and the table. 300 kg/ha on the parcel's 2 ha gives
  // 600, and the plan's 7 for the next year's P shows with its sign turned, as -7.
  painike("cmdKirjanpLanSusta_0");
  EXPECT_EQ(kentta("lannoite1"), "Y-lannos");
  EXPECT_EQ(kentta("lannoite1KgHa"), "300");
  EXPECT_EQ(kentta("lannoite1KgYht"), "600");
  EXPECT_EQ(kentta("yhtN"), "81");
  EXPECT_EQ(kentta("siirtyvaYmpP"), "-7");
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT lannoite1KgYht FROM KIRJANPITO WHERE "
                                             "fKeyLohko = 1")),
            "600");
  for (const char* n : {"cmdKirjanpLanSusta_1", "cmdKirjanpLanSusta_2", "cmdTeeKirjanpito"})
    EXPECT_TRUE(tab()->ohjain(QLatin1String(n))->isEnabled()) << n;

  // The user's row differs from the plan's name: asked, then replaced.
  viestit.then(ui::Yes).then(ui::Ok).then(ui::Yes);
  // Set at the end of the handler. If the window never opened, none of the checks inside would
  // run, and without this flag their absence would go unnoticed.
  bool nahty = false;
  test::onNextModal([&](QWidget* kirjaa) {
    EXPECT_EQ(kirjaa->windowTitle(), QStringLiteral("Lannan ja lannoitteiden kirjaaminen"));
    EXPECT_EQ(kirjaaTeksti(kirjaa, "lblTarve_0"), "90");
    // The entry dialog opens from within the window, so its handler is set inside the window's
    // handler and before the click on cmdLisaa that opens it.
    test::onNextModal([&](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), QStringLiteral("Valitse lannoite"));
      valitseKirjausrivi(d, "lstLannoitteet");
      EXPECT_EQ(kirjaaTeksti(d, "lblValittuLannoite"), QStringLiteral("Y-lannos,   27-3-5     "));
      kirjausPaivaJaMaara(d, "15", "touko", "300");
      test::control<QLineEdit>(d, QStringLiteral("txtVuosi"))->setText(QStringLiteral("26"));
      test::click(d, QStringLiteral("cmdHyvaksy"));
    });
    test::click(kirjaa, QStringLiteral("cmdLisaa"));
    auto* lista = test::control<QListWidget>(kirjaa, QStringLiteral("lstKaytetyt"));
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("15.05.26\tY-lannos, 27-3-5\t300 kg/ha"));
    // 300 kg/ha of 27-3-5 gives 81 of N, 9 of P and 15 of K. Against the plan's needs of 12 and
    // 30, the balances are 9 - 12 = -3 for P and 15 - 30 = -15 for K.
    EXPECT_EQ(kirjaaTeksti(kirjaa, "lblSumma_0"), "81");
    EXPECT_EQ(kirjaaTeksti(kirjaa, "lblSumma_2"), "15");
    EXPECT_EQ(kirjaaTeksti(kirjaa, "lblTase_1"), "-3");
    EXPECT_EQ(kirjaaTeksti(kirjaa, "lblTase_2"), "-15");
    // The transfer uses the first two answers, for the question and the notice; closing uses the
    // third, for saving the list.
    test::click(kirjaa, QStringLiteral("cmdSiirra"));
    test::click(kirjaa, QStringLiteral("cmdSulje"));
    nahty = true;
  });
  painike("cmdTeeKirjanpito");
  EXPECT_TRUE(nahty);
  // The amount is 300 in both, but the plan wrote the bare name and the list adds the 27-3-5,
  // which is enough to ask. value() gives an empty text if too few boxes were shown, so the check
  // fails without reading past the list.
  EXPECT_EQ(viestit.texts().value(0),
            QStringLiteral(" 1. lannoituskerralla tehtävä kirjaus on erilainen kuin entinen: \n\n"
                           "Entinen: lannoite=Y-lannos, määrä=300\nUusi olisi: lannoite=Y-lannos, "
                           "27-3-5, määrä= 300\n\nHyväksytkö muutoksen? "));
  EXPECT_EQ(viestit.texts().value(1), QStringLiteral("Siirrettiin  1 lannoituskerran tiedot.\n"));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Tallennetaanko listaan tehdyt muutokset?"));
  EXPECT_EQ(kentta("lannoite1"), QStringLiteral("Y-lannos, 27-3-5"));
  EXPECT_EQ(kentta("lan1Pvm"), "15.05.26");
  // The tab now has the balance of the recorded application, -3, in place of the plan's -7.
  EXPECT_EQ(kentta("siirtyvaYmpP"), "-3");
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT sNimi FROM KIRJAUKSET WHERE lFKeyLohko = 1")),
            QStringLiteral("Y-lannos, 27-3-5"));
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT lan1Pvm FROM KIRJANPITO WHERE fKeyLohko = 1")),
            "15.05.26");

  // Fetching from the plan: the planned fertilizer, undated.
  viestit.then(ui::No);
  test::onNextModal([&](QWidget* kirjaa) {
    auto* lista = test::control<QListWidget>(kirjaa, QStringLiteral("lstKaytetyt"));
    // The entry saved at the previous closing is read back, so fetching from the plan makes a
    // second row and does not replace the first.
    EXPECT_EQ(lista->count(), 1);
    test::click(kirjaa, QStringLiteral("cmdHaeSuunnitelmasta"));
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(1)->text(), QStringLiteral("??.??.??\tY-lannos, 27-3-5\t300 kg/ha"));
    test::click(kirjaa, QStringLiteral("cmdSulje"));
  });
  painike("cmdTeeKirjanpito");
  // The No at closing keeps the fetched row out of the table, and the first entry is the one left.
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT COUNT(*) FROM KIRJAUKSET")), "1");
}

TEST_F(Kirjaa, ParcelWithoutAPlan) {
  avaa();
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  painike("cmdKirjanpLanSusta_0");
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Lohkoa ei ole suunniteltu."));
  viestit.then(ui::Ok);
  // The balances are worked out on the first change (here the residual-N box).
  const auto tase = [](QWidget* kirjaa) {
    // Clicked twice so that the balances are worked out while the box ends up as it was.
    test::click(kirjaa, QStringLiteral("chkLannanJaannosN"));
    test::click(kirjaa, QStringLiteral("chkLannanJaannosN"));
  };
  test::onNextModal([&](QWidget* kirjaa) {
    tase(kirjaa);
    for (const char* n : {"lblTarve_0", "lblTase_0", "lblTase_1", "lblTase_2"})
      EXPECT_EQ(kirjaaTeksti(kirjaa, n), "?") << n;
    test::click(kirjaa, QStringLiteral("cmdSulje"));
  });
  painike("cmdTeeKirjanpito");
  // Index 0 is the notice from the tab's button above; the one for the missing balance comes
  // second.
  EXPECT_EQ(viestit.texts().value(1),
            QStringLiteral("Koska lohkolla ei ole suunnitelmaa, sen tasetta ei voida laskea."));

  // A type the window does not know (a failed read) is no plan either.
  bool perustuki = false;
  test::onNextModal([&](QWidget* kirjaa) {
    tase(kirjaa);
    EXPECT_EQ(kirjaaTeksti(kirjaa, "lblTase_0"), "?");
    test::click(kirjaa, QStringLiteral("cmdSulje"));
  });
  // The third argument is the plan type: 0 here, where the tests below give 1. The window must
  // open all the same and show the balance as unknown.
  frmKirjaa::lomake().KirjaaLannoitteita(2, perustuki, 0, 0, QString(), 0, QString(), 0, QString());
}

TEST_F(Kirjaa, ChangeCancelledAtThePerTonneQuestionKeepsTheEntry) {
  avaa();
  test::MessageScript viestit;
  bool perustuki = false;
  test::onNextModal([&](QWidget* kirjaa) {
    // Three levels of modal windows follow: the entry window, the entry dialog and the notice
    // about tonnes. Each handler is set just before the click that opens its window.
    test::onNextModal([&](QWidget* d) {
      valitseKirjausrivi(d, "lstKarjanlanta");
      kirjausPaivaJaMaara(d, "1", "5", "25");
      // No method clicked since the type: asked for.
      viestit.then(ui::Ok);
      test::click(d, QStringLiteral("cmdHyvaksy"));
      EXPECT_EQ(viestit.lastText(), QStringLiteral("Valitse listasta lannan levitystapa."));
      valitseKirjausrivi(d, "lstLannanLevitystapa", 4);
      test::onNextModal([&](QWidget* ilmoitus) {
        // 25 m3 at 800 kg each is 20 tonnes. The box ticked below silences this notice, which is
        // why the second acceptance further down sets no handler for it.
        EXPECT_TRUE(test::textOf(ilmoitus, QStringLiteral("lblTeksti_2")).contains(" 20 tonnia"));
        test::control<QCheckBox>(ilmoitus, QStringLiteral("chkAlaVaroita"))->setChecked(true);
        test::click(ilmoitus, QStringLiteral("cmdOK"));
      });
      test::click(d, QStringLiteral("cmdHyvaksy"));
    });
    // Queued before the click, so it is already waiting when the dialog's handler adds its own Ok
    // for the missing method. Both answers are Ok, so it does not matter which question takes
    // which.
    viestit.then(ui::Ok);  // the per-tonne question
    test::click(kirjaa, QStringLiteral("cmdLisaa"));
    auto* lista = test::control<QListWidget>(kirjaa, QStringLiteral("lstKaytetyt"));
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(),
              QStringLiteral("01.05.26\tNaudan kuivikelanta\t25 m3/ha (20 t/ha ), syksy, multaus"));
    // 25 m3 at 4 kg makes 100 kg of N, of which 75 % counts.
    EXPECT_EQ(kirjaaTeksti(kirjaa, "lblSumma_0"), "75");  // 4 kg/m3, 75 %
    EXPECT_EQ(kirjaaTeksti(kirjaa, "lblOtsikko"), "lanta");

    // "Muuta tietoja" on the only row; Cancel at the per-tonne question.
    test::onNextModal([&](QWidget* d) {
      EXPECT_EQ(kirjaaTeksti(d, "lblValittuLannoite"),
                QStringLiteral("Entinen: Naudan kuivikelanta, syksy, multaus"));
      EXPECT_EQ(kirjaaTeksti(d, "txtMaara"), "25");
      // The type is clicked anew and another method chosen, so there is a real change for the
      // Cancel to throw away.
      valitseKirjausrivi(d, "lstKarjanlanta");
      valitseKirjausrivi(d, "lstLannanLevitystapa", 2);
      test::click(d, QStringLiteral("cmdHyvaksy"));  // the notice is not shown again
    });
    viestit.then(ui::Cancel);
    // With nothing selected, the change applies to the only row in the list.
    lista->clearSelection();
    test::click(kirjaa, QStringLiteral("cmdMuuta"));
    ASSERT_EQ(lista->count(), 1);
    // The old method is still there: the cancelled change left the entry whole and added no second
    // row.
    EXPECT_TRUE(lista->item(0)->text().endsWith(QStringLiteral("syksy, multaus")));

    // Delete it: the parcel had none, so no save question.
    viestit.then(ui::Yes);
    test::click(kirjaa, QStringLiteral("cmdPoista"));
    EXPECT_EQ(viestit.lastText(),
              QStringLiteral("Haluatko varmasti poistaa listasta valitun lannoituskerran "
                             "(01.05.26)"));
    EXPECT_EQ(lista->count(), 0);
    // Counted before closing, so that an unchanged count proves no question came, though an entry
    // was added and deleted in between.
    const int ennen = viestit.count();
    test::click(kirjaa, QStringLiteral("cmdSulje"));
    EXPECT_EQ(viestit.count(), ennen);
    EXPECT_FALSE(kirjaa->isVisible());
  });
  frmKaytettyLannoite::lomake();  // loaded already: its fields carry over
  // The helper sets just the day and the month, so the year 26 in the expected date comes from
  // here. It is set before the window opens and must survive until the dialog is shown.
  test::control<QLineEdit>(&frmKaytettyLannoite::lomake(), QStringLiteral("txtVuosi"))
      ->setText(QStringLiteral("26"));
  frmKirjaa::lomake().KirjaaLannoitteita(2, perustuki, 1, 90, QStringLiteral("90"), 12,
                                         QStringLiteral("12"), 30, QStringLiteral("30"));
  // The choice not to be told again stays with the loaded dialog after it has closed.
  EXPECT_TRUE(frmKaytettyLannoite::lomake().mbAlaIlmoitaLannasta);
}

TEST_F(Kirjaa, FailedSaveKeepsTheTableAndTheChangedFlag) {
  avaa();
  // IF NOT EXISTS lets this run whether or not the table is there already. The one stored row
  // gives the window an entry to delete.
  test::rawSql(polku,
               "CREATE TABLE IF NOT EXISTS KIRJAUKSET (lFKeyLohko INTEGER, lKeyKirjaus INTEGER "
               "PRIMARY KEY AUTOINCREMENT, dNpitoisuus DOUBLE, dPpitoisuus DOUBLE, dKpitoisuus "
               "DOUBLE, sNimi TEXT(35), sLevitystapa TEXT(30), dKayttomaara DOUBLE, "
               "dLantaaTonniaHa DOUBLE, sPaivamaara TEXT(10), bAlkioOnLannoite BIT, "
               "iNHyvaksikaytto SMALLINT, iPHyvaksikaytto SMALLINT);"
               "INSERT INTO KIRJAUKSET (lFKeyLohko, sNimi, sPaivamaara, bAlkioOnLannoite, "
               "dKayttomaara, iNHyvaksikaytto, iPHyvaksikaytto) VALUES "
               "(1, 'Vanha', '01.05.26', -1, 100, 100, 100);");
  test::MessageScript viestit;
  viestit.acceptAll();
  bool perustuki = false;
  test::onNextModal([&](QWidget* kirjaa) {
    auto* lista = test::control<QListWidget>(kirjaa, QStringLiteral("lstKaytetyt"));
    ASSERT_EQ(lista->count(), 1);
    // This takes the row from the list alone; the table keeps it until a save goes through.
    test::click(kirjaa, QStringLiteral("cmdPoista"));
    EXPECT_EQ(lista->count(), 0);
    // Another program holds the file: the write waits and fails.
    sqlite3* toinen = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(polku).constData(), &toinen), SQLITE_OK);
    // The exclusive transaction of a second connection locks the file, so the window's save really
    // fails in SQLite and nothing has to be simulated.
    ASSERT_EQ(sqlite3_exec(toinen, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    test::click(kirjaa, QStringLiteral("cmdTallenna"));
    // The lock is released before the table is read and the save tried again, since both would run
    // into it.
    sqlite3_exec(toinen, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(toinen);
    // The change must still count as unsaved, or the deletion would be lost without a question.
    // The second save then writes it and clears the flag.
    EXPECT_TRUE(frmKirjaa::lomake().muutettu());
    EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("lukita")));
    EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT COUNT(*) FROM KIRJAUKSET")), "1");
    test::click(kirjaa, QStringLiteral("cmdTallenna"));
    EXPECT_FALSE(frmKirjaa::lomake().muutettu());
    test::click(kirjaa, QStringLiteral("cmdSulje"));
  });
  frmKirjaa::lomake().KirjaaLannoitteita(2, perustuki, 1, 0, QString(), 0, QString(), 0, QString());
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT COUNT(*) FROM KIRJAUKSET")), "0");
}

TEST_F(Kirjaa, EntryDialogChecksAndAmountPerHectare) {
  avaa();
  test::MessageScript viestit;
  frmKaytettyLannoite::tVastaus v;
  test::onNextModal([&](QWidget* d) {
    // Each refusal needs an answer of its own and leaves the dialog open, so one handler goes
    // through all the checks in turn.
    viestit.then(ui::Ok);
    test::click(d, QStringLiteral("cmdHyvaksy"));
    EXPECT_EQ(viestit.lastText(),
              QStringLiteral("Valitse listasta käytetty lannoite- tai lantalaji."));
    valitseKirjausrivi(d, "lstLannoitteet");
    // The date is wrong and the amount missing, and the amount is asked for first. The date gets
    // its message only once the amount has been filled in.
    kirjausPaivaJaMaara(d, "31", "2", "");
    viestit.then(ui::Ok);
    test::click(d, QStringLiteral("cmdHyvaksy"));
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Anna käyttömäärä."));
    // The parcel is 2.5 ha, so 300000 would be 120000 per hectare, which is refused as too large;
    // 2500 gives 1000 and is taken.
    test::control<QLineEdit>(d, QStringLiteral("txtLohkolle"))->setText(QStringLiteral("300000"));
    viestit.then(ui::Ok);
    test::click(d, QStringLiteral("cmdLaskePerHa"));
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Luku on liian suuri."));
    test::control<QLineEdit>(d, QStringLiteral("txtLohkolle"))->setText(QStringLiteral("2500"));
    test::click(d, QStringLiteral("cmdLaskePerHa"));
    EXPECT_EQ(kirjaaTeksti(d, "txtMaara"), "1000");
    EXPECT_EQ(kirjaaTeksti(d, "cmdLaskePerHa"), "Laske kg/ha");
    viestit.then(ui::Ok);
    test::click(d, QStringLiteral("cmdHyvaksy"));
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Antamasi päivämäärä on väärä."));
    // Switching to manure empties the amount.
    valitseKirjausrivi(d, "lstKarjanlanta");
    EXPECT_EQ(kirjaaTeksti(d, "txtMaara"), "");
    valitseKirjausrivi(d, "lstLannoitteet");
    kirjausPaivaJaMaara(d, "?", "?", "40");
    test::control<QLineEdit>(d, QStringLiteral("txtVuosi"))->setText(QStringLiteral("?"));
    test::click(d, QStringLiteral("cmdHyvaksy"));
  });
  // The dialog is opened directly, without the window around it. The handler above runs during
  // this call, and the accepted choice comes back in v.
  ASSERT_TRUE(frmKaytettyLannoite::lomake().ValitseLannoite(2.5, false, v));
  EXPECT_TRUE(v.onLannoite);
  EXPECT_EQ(v.indeksi, 1);
  EXPECT_EQ(v.pvm, QStringLiteral("??.??.??"));
  EXPECT_EQ(v.maara, 40);
}

TEST_F(Kirjaa, PlannedFertilizerGoneFromTheCatalogueIsSkipped) {
  suunnittele();
  avaa();
  // The plan was stored with Y-lannos, and cutting the catalogue back to row 0 removes it. This
  // has to follow avaa(), which puts the fertilizer there.
  gLannoitteet.resize(1);
  test::MessageScript viestit;
  // One answer for the fertilizer that is not found and one for the notice that nothing was
  // fetched.
  viestit.then(ui::Ok).then(ui::Ok);
  bool perustuki = false;
  test::onNextModal([&](QWidget* kirjaa) {
    test::click(kirjaa, QStringLiteral("cmdHaeSuunnitelmasta"));
    EXPECT_EQ(test::control<QListWidget>(kirjaa, QStringLiteral("lstKaytetyt"))->count(), 0);
    test::click(kirjaa, QStringLiteral("cmdSulje"));
  });
  frmKirjaa::lomake().KirjaaLannoitteita(2, perustuki, 1, 0, QString(), 0, QString(), 0, QString());
  EXPECT_TRUE(viestit.texts().value(0).contains(QStringLiteral("ei enää löydy")));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Suunnitelmasta ei haettu yhtään lannoituskertaa."));
}

// A cereal plan with a spring slurry spreading, made in the cereal window and
// stored by the plan window; the plan opened again, "Suunnitelmasta" reads the
// manure rows back and writes the manure line.
TEST_F(Kirjaa, ManureOfACerealPlanStoredByThePlanWindow) {
  test::rawSql(polku,
               "UPDATE NAYTTEET SET p = 'Hyvä', k = 'Tyydyttävä';"
               "UPDATE TILA SET Viljelyvyohyke = 0, sSuunnittelutapa = 'Tarkennettu', "
               "iVahennettyLannoitus = 2, iLaajaperainenNurmituotanto = 2;");
  // The commands are connected one by one and avaa() is not used: it would replace the manure
  // types with its own two, and Naudan lietelanta, chosen below, is not among them.
  kytkeSuunnitelmanKomennot();
  kytkeViljelykasviikkunat();
  kytkeKirjanpito();
  kytkeKirjanpidonSiirrot();
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  ASSERT_TRUE(ikkuna()->ValitseLohkoIndeksilla(0));
  test::MessageScript viestit;
  // The group chooser opens the cereal window, which opens the manure dialog. The handlers are
  // nested the same way, each set before the click that brings up its window.
  test::onNextModal([&](QWidget* valitsin) {
    test::onNextModal([&](QWidget* viljat) {
      // The plant is looked up by name, so the test does not depend on the order of the list.
      test::control<QListWidget>(viljat, QStringLiteral("KasviList"))
          ->setCurrentRow(int(gViljakasvit.indexOf(QStringLiteral("Ohra"))));
      test::onNextModal([&](QWidget* d) {
        auto* lanta = qobject_cast<frmLanta*>(d);
        ASSERT_NE(lanta, nullptr);
        const auto lajit = test::control<QListWidget>(d, QStringLiteral("lstLantalaji"))
                               ->findItems(QStringLiteral("Naudan lietelanta"), Qt::MatchExactly);
        ASSERT_EQ(lajit.size(), 1);
        // The dialog's handlers are called directly with row numbers, so no clicks have to be
        // sent. The type goes first and the spreading method after it.
        lanta->lstLantalaji_Click(lajit[0]->listWidget()->row(lajit[0]));
        lanta->lstLevitystapa_Click(1);  // "Kevät, pintalevitys"
        test::control<QLineEdit>(d, QStringLiteral("txtMaara"))->setText(QStringLiteral("25"));
        lanta->cmdOK_Click();
      });
      test::click(viljat, QStringLiteral("cmdLisaaLanta"));
      test::click(viljat, QStringLiteral("cmdEiLannoitetta_0"));
      test::click(viljat, QStringLiteral("OK"));
    });
    test::click(valitsin, QStringLiteral("optRyhma_0"));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusSuunnittele"));
  // The texts of the boxes are added to the failure, since a plan refused on the way shows its
  // reason there.
  ASSERT_EQ(gLomakeHyvaksytty, -1) << viestit.texts().join(QStringLiteral(" | ")).toStdString();
  ASSERT_EQ(test::kysy(polku, QStringLiteral("SELECT COUNT(*) FROM LANTA")), "1");

  // Closing empties the manure rows in memory, which the next line makes sure of. Without this the
  // tab could be filled from what the cereal window left behind, and reading the stored rows would
  // go untested.
  ikkuna()->parentWidget()->close();
  ASSERT_EQ(gLannat.LevityskertojenLkm(), 0);
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  ASSERT_TRUE(ikkuna()->ValitseLohkoIndeksilla(0));
  // Forgets the boxes of the planning, so the count below is for the transfer alone.
  viestit.clear();
  painike("cmdKirjanpLanSusta_0");
  EXPECT_EQ(viestit.count(), 0) << viestit.texts().join(QStringLiteral(" | ")).toStdString();
  // The line takes the manure's name and the season; the spreading method after the season is left
  // out. 25 m3/ha on 2 ha makes 50 m3 in all.
  EXPECT_EQ(kentta("lanta"), QStringLiteral("Naudan lietelanta,kevät."));
  EXPECT_EQ(kentta("lantaM3Ha"), "25");
  EXPECT_EQ(kentta("lantaM3Yht"), "50");
  // The same three values must be in the table as well, not just in the tab's fields.
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT lanta || '|' || lantaM3Ha || '|' || "
                                             "lantaM3Yht FROM KIRJANPITO WHERE fKeyLohko = 1")),
            QStringLiteral("Naudan lietelanta,kevät.|25|50"));
}
