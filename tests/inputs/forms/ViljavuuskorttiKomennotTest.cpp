// SPDX-License-Identifier: MIT
// The plan window's "Uusi" and "Muuta" through the parcel card, on a plan
// open in the plan window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <string>

#include "app/ParcelCommands.h"
#include "app/PlanWindowCommands.h"
#include "app/SoilCardCommands.h"
#include "inputs/forms/Viljavuuskortti.h"
#include "inputs/forms/frmVilPalvelu.h"
#include "plandb/tLohko.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmPeruslohkolista.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

// Parcel 1 without a plan, with two samples and list number 05; parcel 2
// with a lime plan only.
const char kSuunnitelma[] =
    "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, tauluTamaVuosi, "
    "fKeyTamaVuosi, fKeyKalSu, sNumeroListassa, Maalaji, Multavuus) VALUES "
    "(1, 'Kotipelto', '12', '123-4567', 2.5, 'UUSI ', 0, 0, '05', 'HtS, hietasavi', 'm, multava'),"
    "(2, 'Kalkittu', '7', 'P2', 1.25, 'UUSI ', 0, 4, '', '-', '-');"
    "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Numero, Maalaji, Multavuus, pHarvo, "
    "pH, CaPit, Ca, PPit, p, KPit, k, MgPit, Mg, CuPit, Cu, BPit, B, MnPit, Mn, ZnPit, Zn) VALUES "
    "(1, 1, -1, '11', 'HtS, hietasavi', 'm, multava', '6.2', 'Hyvä', '1500', 'Hyvä', '12', "
    "'Hyvä', '150', 'Välttävä', '300', 'Hyvä', '-', '-', '-', '-', '-', '-', '-', '-'),"
    "(1, 2, 0, '12', 'HtS, hietasavi', 'm, multava', '6.0', 'Hyvä', '1400', 'Hyvä', '10', "
    "'Hyvä', '250', 'Tyydyttävä', '280', 'Hyvä', '-', '-', '-', '-', '-', '-', '-', '-'),"
    "(2, 1, -1, '', '-', '-', '', '-', '', '-', '', '-', '', '-', '', '-', '', '-', '', '-', '', "
    "'-', '', '-');"
    "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1), (2);"
    "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, iVahennettyLannoitus, "
    "iLaajaperainenNurmituotanto) VALUES ('Koetila', '2026', 0, 1, 1);";

using test::kysy;

// Opens the seeded plan in the plan window with the parcel card connected. The tests press its
// buttons through komento() and check the result in the window's list, in gLohko and in the plan
// file at polku.
struct KortinKomennot : test::PlanWindowFixture {
  void SetUp() override {
    test::PlanWindowFixture::SetUp();
    kytkeViljavuuskortti(frmLannoitus::kytkennat());
    // The rows must be in the file before VanhaLannoituslomake opens it, so that the window starts
    // with both parcels listed.
    test::rawSql(polku, QString::fromUtf8(kSuunnitelma));
    ASSERT_TRUE(frmLannoitus::VanhaLannoituslomake(polku));
  }
  // Presses a plan window button as the user would. When the command opens a dialog, the call
  // returns only after that dialog has closed, so its handler must be queued first. The enabled
  // check matters because click() on a disabled button does nothing, which would look like a
  // command without effect.
  void komento(const char* nimi) {
    auto* p = ikkuna()->findChild<QPushButton*>(QLatin1String(nimi));
    ASSERT_TRUE(p && p->isEnabled()) << nimi;
    p->click();
  }
};

}  // namespace

TEST_F(KortinKomennot, UusiStoresAndListsTheAcceptedParcelAndACancelSelectsTheFirstRow) {
  test::MessageScript viestit;
  test::onNextModal([](QWidget* d) {
    test::control<QLineEdit>(d, "Lohko")->setText(QStringLiteral("Uusi"));
    // Typed with a point; the list row is expected to show it as 1,50.
    test::control<QLineEdit>(d, "Pala_0")->setText(QStringLiteral("1.5"));
    test::control<QLineEdit>(d, "txtLohTunnus_0")->setText(QStringLiteral("555"));
    auto* maalaji = test::control<QComboBox>(d, "Maalaji");
    // Chosen by its text, so the test does not depend on the order of the soil list; Multavuus
    // below is chosen by its position.
    maalaji->setCurrentIndex(maalaji->findText(QStringLiteral("HtS, hietasavi")));
    test::control<QComboBox>(d, "Multavuus")->setCurrentIndex(2);
    const char* const kentat[] = {"txtPH", "txtCaPitoisuus", "txtPPitoisuus", "txtKPitoisuus",
                                  "txtMgPitoisuus"};
    // Each reading is paired by index with its class box: txtPH with Viljavuusarvo_0, and so on to
    // txtMgPitoisuus with Viljavuusarvo_4.
    for (int i = 0; i < 5; ++i) {
      test::control<QLineEdit>(d, kentat[i])->setText(QStringLiteral("6"));
      test::control<QComboBox>(d, QStringLiteral("Viljavuusarvo_%1").arg(i))->setCurrentIndex(3);
    }
    test::click(d, "cmdOK");
  });
  komento("cmdUusi");
  // No message at all: the card was complete, so it must be accepted without a question or a
  // reminder.
  EXPECT_EQ(viestit.count(), 0) << viestit.texts().join("|").toStdString();
  // The "-" in brackets is there because txtLohTunnus_1 was left empty; parcel 1 shows its
  // kasvuLohTunnus, 12, in that place.
  EXPECT_TRUE(rivit().contains("Uusi (-); 1,50 ha  ")) << rivit().join("|").toStdString();
  // The seed uses keys 1 and 2, so the new parcel gets 3. It must be both the current parcel and
  // the selected row.
  EXPECT_EQ(gLohko.keyLohko, 3);
  EXPECT_EQ(ikkuna()->lista()->currentItem()->data(Qt::UserRole).toInt(), 3);
  // RTRIM drops padding after the name and the soil, while tauluTamaVuosi is compared with its
  // trailing space, "UUSI ", the same value as the seeded parcels have.
  EXPECT_EQ(
      kysy(polku,
           "SELECT RTRIM(Lohko) || '|' || tauluTamaVuosi || '|' || RTRIM(Maalaji) FROM LOHKOT "
           "WHERE keyLohko = 3"),
      "Uusi|UUSI |HtS, hietasavi");
  // One sample is stored along with the parcel, and it is the main one: -1 is also what the seed
  // gives the first sample of each parcel.
  EXPECT_EQ(kysy(polku,
                 "SELECT COUNT(*) || '|' || MIN(onPaanayte) FROM NAYTTEET WHERE "
                 "fKeyLohko = 3"),
            "1|-1");

  ikkuna()->ValitseListanLohko(1);
  test::onNextModal([](QWidget* d) { test::click(d, "cmdPeruuta"); });
  komento("cmdUusi");
  // Still the two seeded parcels and the one accepted above, so the cancelled card added nothing.
  EXPECT_EQ(rivit().size(), 3);
  EXPECT_EQ(ikkuna()->lista()->currentRow(), 0);
}

TEST_F(KortinKomennot, MuutaChangesAParcelWithoutAPlanOnTheCardAndKeepsItsListNumber) {
  test::MessageScript viestit;
  viestit.then(ui::Yes);  // the main sample of two
  // Parcel 1 has no plan, so "Muuta" opens the card for it; parcel 2 with its lime plan gets
  // another dialog.
  ikkuna()->ValitseListanLohko(1);
  QString leima;
  test::onNextModal([&](QWidget* d) {
    // Read through the "text" property, which works on the plain QWidget without knowing the
    // control's class.
    leima = test::findControl(d, "lblNaytNroLohkolla")->property("text").toString();
    test::control<QLineEdit>(d, "Lohko")->setText(QStringLiteral("Muutettu"));
    test::click(d, "cmdOK");
  });
  komento("cmdMuutaVapaa");
  EXPECT_EQ(leima, " ( näyte nro. 1 , näytteitä yhteensä 2 kpl.)  ");
  // Only the name was edited; the number 05, the identifier 12 and the area must come through the
  // store unchanged.
  EXPECT_TRUE(rivit().contains("05 Muutettu (12); 2,50 ha  ")) << rivit().join("|").toStdString();
  EXPECT_EQ(
      kysy(polku, "SELECT RTRIM(Lohko) || '|' || sNumeroListassa FROM LOHKOT WHERE keyLohko = 1"),
      "Muutettu|05");
  // The card showed one of the two samples; storing it must neither drop the other nor add a
  // third.
  EXPECT_EQ(kysy(polku, "SELECT COUNT(*) FROM NAYTTEET WHERE fKeyLohko = 1"), "2");
}

// A store that fails (a full disk) is told, and the card stays open with
// what was typed; the next "Hyväksy" stores it once.
TEST_F(KortinKomennot, AFailedStoreKeepsTheCardOpenWithWhatWasTyped) {
  // Both rounds run on the same plan file: the first adds parcel 3, the second renames parcel 1.
  // That is why the count of parcels is 3 after each.
  for (const char* komentoNimi : {"cmdUusi", "cmdMuutaVapaa"}) {
    SCOPED_TRACE(komentoNimi);
    // Compared as a std::string, since == between two char pointers would compare addresses and
    // not text.
    const bool uusi = komentoNimi == std::string("cmdUusi");
    const QString nimi = uusi ? QStringLiteral("Lisätty") : QStringLiteral("Muutettu");
    test::MessageScript viestit;
    viestit.acceptAll();
    ikkuna()->ValitseListanLohko(1);
    bool aukiVirheenJalkeen = false;
    QString kirjoitettu;
    test::onNextModal([&](QWidget* d) {
      test::control<QLineEdit>(d, "Lohko")->setText(nimi);
      // A new card starts without these figures and needs them to be accepted; when parcel 1 is
      // changed, they are already on the card.
      if (uusi) {
        test::control<QLineEdit>(d, "Pala_0")->setText(QStringLiteral("1.5"));
        test::control<QLineEdit>(d, "txtLohTunnus_0")->setText(QStringLiteral("555"));
        auto* maalaji = test::control<QComboBox>(d, "Maalaji");
        maalaji->setCurrentIndex(maalaji->findText(QStringLiteral("HtS, hietasavi")));
        test::control<QComboBox>(d, "Multavuus")->setCurrentIndex(2);
        const char* const kentat[] = {"txtPH", "txtCaPitoisuus", "txtPPitoisuus", "txtKPitoisuus",
                                      "txtMgPitoisuus"};
        for (int i = 0; i < 5; ++i) {
          test::control<QLineEdit>(d, kentat[i])->setText(QStringLiteral("6"));
          test::control<QComboBox>(d, QStringLiteral("Viljavuusarvo_%1").arg(i))
              ->setCurrentIndex(3);
        }
      }
      // The failure is switched on just for the first "cmdOK" and off again with 0, so the second
      // click can store.
      db::testing::failAtWrite(1);
      test::click(d, "cmdOK");
      db::testing::failAtWrite(0);
      // Noted inside the handler, because after komento() the card is closed in either case.
      aukiVirheenJalkeen = d->isVisible();
      kirjoitettu = test::textOf(d, "Lohko");
      // If the card closed in spite of the failure, there is nothing to click, and the expectation
      // after the loop's command reports it.
      if (aukiVirheenJalkeen) test::click(d, "cmdOK");
    });
    komento(komentoNimi);
    EXPECT_TRUE(aukiVirheenJalkeen);
    EXPECT_EQ(kirjoitettu, nimi);
    // Exactly one disk error is expected, from the first click. Other messages may occur, as
    // acceptAll answers them, so the list is filtered before counting.
    EXPECT_EQ(viestit.texts().filter(QRegularExpression(QStringLiteral("^Levyvirhe\\."))).size(), 1)
        << viestit.texts().join("|").toStdString();
    // One row with the name shows that the failed attempt left nothing behind and that the second
    // did not store the parcel twice.
    EXPECT_EQ(kysy(polku, "SELECT COUNT(*) FROM LOHKOT WHERE RTRIM(Lohko) = '" + nimi + "'"), "1");
    EXPECT_EQ(kysy(polku, "SELECT COUNT(*) FROM LOHKOT"), "3");
  }
}

TEST_F(KortinKomennot, MuutaOnALimedParcelOpensTheBasicDataDialogWithItsNoticeOnce) {
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  // Parcel 2 has "UUSI " for the year's plan but a nonzero fKeyKalSu, and the lime plan alone is
  // enough to keep its soil figures from being changed.
  ikkuna()->ValitseListanLohko(2);
  QString otsikko;
  test::onNextModal([&](QWidget* d) {
    otsikko = d->windowTitle();
    test::control<QLineEdit>(d, "txtLohkonNimi")->setText(QStringLiteral("Uusi nimi"));
    test::click(d, "cmdOK");
  });
  komento("cmdMuutaVapaa");
  EXPECT_EQ(otsikko, "Muuta tietoja");
  EXPECT_EQ(viestit.texts(), QStringList{"Lohkolla on jo suunnitelma. Sen viljavuusarvoja ei voida "
                                         "muuttaa. Pura tarvittaessa suunnitelma."});
  // The name can still be changed in spite of the lime plan; the dialog offers the basic data
  // without the soil figures.
  EXPECT_EQ(kysy(polku, "SELECT RTRIM(Lohko) FROM LOHKOT WHERE keyLohko = 2"), "Uusi nimi");
  EXPECT_TRUE(rivit().contains("Uusi nimi (7); 1,25 ha  ")) << rivit().join("|").toStdString();

  // The message list is emptied, so a second notice would make the count 1. Parcel 2 is not
  // selected again: the command relies on the selection staying on it after the rename.
  viestit.clear();
  test::onNextModal([](QWidget* d) { test::reject(d); });
  komento("cmdMuutaVapaa");
  EXPECT_EQ(viestit.count(), 0);
}

// The identifier list beside the plan window follows every parcel the plan
// window adds, changes or deletes.
TEST_F(KortinKomennot, TheIdentifierListFollowsANewAChangedAndADeletedParcel) {
  // These two connections are made in this test, which also deletes a parcel and watches the
  // identifier list, before that list is first shown.
  kytkeSuunnitelmanKomennot();
  kytkeLohkojenKasittely();
  // The trailing underscore keeps the name apart from the fixture's ikkuna(), which is the plan
  // window and is still called below.
  frmPeruslohkolista* ikkuna_ = frmPeruslohkolista::ikkuna(true);
  ikkuna_->NaytaLista();
  ASSERT_TRUE(ikkuna_->isVisible());
  auto* l = ikkuna_->findChild<QListWidget*>("lstLohkot");
  // Reads the rows anew on each call, so every check sees the list as the latest command left it.
  const auto tunnukset = [l] {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  };
  // A row is perLohTunnus, then " - ", then kasvuLohTunnus: '123-4567' and '12' give "123-4567 -
  // 12".
  ASSERT_EQ(tunnukset(), (QStringList{"123-4567 - 12", "P2 - 7"}));

  test::MessageScript viestit;
  viestit.acceptAll();
  test::onNextModal([](QWidget* d) {
    test::control<QLineEdit>(d, "Lohko")->setText(QStringLiteral("Uusi"));
    test::control<QLineEdit>(d, "Pala_0")->setText(QStringLiteral("1.5"));
    test::control<QLineEdit>(d, "txtLohTunnus_0")->setText(QStringLiteral("555"));
    // The second identifier, which becomes the part after the dash: 555 and 9 are expected as "555
    // - 9".
    test::control<QLineEdit>(d, "txtLohTunnus_1")->setText(QStringLiteral("9"));
    auto* maalaji = test::control<QComboBox>(d, "Maalaji");
    maalaji->setCurrentIndex(maalaji->findText(QStringLiteral("HtS, hietasavi")));
    test::control<QComboBox>(d, "Multavuus")->setCurrentIndex(2);
    const char* const kentat[] = {"txtPH", "txtCaPitoisuus", "txtPPitoisuus", "txtKPitoisuus",
                                  "txtMgPitoisuus"};
    for (int i = 0; i < 5; ++i) {
      test::control<QLineEdit>(d, kentat[i])->setText(QStringLiteral("6"));
      test::control<QComboBox>(d, QStringLiteral("Viljavuusarvo_%1").arg(i))->setCurrentIndex(3);
    }
    test::click(d, "cmdOK");
    // A card that refuses the input would stay open and block komento() for good; closing it lets
    // the expectation after the command fail instead.
    if (d->isVisible()) test::reject(d);
  });
  komento("cmdUusi");
  EXPECT_TRUE(tunnukset().contains("555 - 9")) << tunnukset().join("|").toStdString();

  // Changed on the card, and a planned parcel's basic data.
  ikkuna()->ValitseListanLohko(1);
  // Parcel 1 opens on the card, where the identifier is txtLohTunnus_0. Parcel 2 has a lime plan,
  // so its handler further down uses the basic data dialog and txtPerLohkonTunnus.
  test::onNextModal([](QWidget* d) {
    test::control<QLineEdit>(d, "txtLohTunnus_0")->setText(QStringLiteral("999-1"));
    test::click(d, "cmdOK");
    if (d->isVisible()) test::reject(d);
  });
  komento("cmdMuutaVapaa");
  EXPECT_TRUE(tunnukset().contains("999-1 - 12")) << tunnukset().join("|").toStdString();
  ikkuna()->ValitseListanLohko(2);
  test::onNextModal([](QWidget* d) {
    test::control<QLineEdit>(d, "txtPerLohkonTunnus")->setText(QStringLiteral("P22"));
    test::click(d, "cmdOK");
    if (d->isVisible()) test::reject(d);
  });
  komento("cmdMuutaVapaa");
  EXPECT_TRUE(tunnukset().contains("P22 - 7")) << tunnukset().join("|").toStdString();

  // Emptied so that the list of messages holds the deletion question alone, which is then answered
  // with yes.
  viestit.clear();
  viestit.then(ui::Yes);
  ikkuna()->ValitseListanLohko(1);
  komento("cmdPoista");
  EXPECT_EQ(viestit.texts(), QStringList{"Haluatko poistaa lohkon listasta ?"});
  // Parcel 1 is gone, and the other two keep the identifiers given above, in key order.
  EXPECT_EQ(tunnukset(), (QStringList{"P22 - 7", "555 - 9"}));
}

// A laboratory's file is read once for all its parcels: the next new parcel
// takes its sample from the list kept since the first card, even with the
// file gone from the disk, and the sample moved off the list stays off.
// Closing the plan drops the list.
TEST_F(KortinKomennot, NewParcelsAreFilledFromOneReadingOfALabFile) {
  QTemporaryDir kansio;
  const QString tiedosto = kansio.filePath(QStringLiteral("analtul.dat"));
  // Three samples with decimal commas. The identifiers in the TUNNISTE column are expected to
  // become parcel names, and a pH of 6,3 to be stored as 6.3.
  test::writeFile(tiedosto,
                  "%;NRO;TUNNISTE;PIMAAL;MULTAV;PIpH;VL/PIpH;P;VL/P;K;VL/K;Ca;VL/Ca;Mg;VL/Mg\r\n"
                  "#;31;Mettä;hkHtS;m;6,3;5;12,5;4;180;4;2100;5;350;4\r\n"
                  "#;32;Suopelto;HtS;m;5,8;4;8,0;3;90;3;1500;4;200;4\r\n"
                  "#;33;Niitty;HtS;m;6,0;4;10,0;4;120;4;1800;5;300;4\r\n");
  test::MessageScript viestit;
  viestit.acceptAll();  // the import notice, the card's reminder, the main sample
  QStringList listat;   // the import window's list as each card found it
  // Adds one parcel through two nested dialogs: the card's handler queues a second handler before
  // it clicks cmdHae, which opens the import window on top of the card. With lue false, the file
  // is not read and the window must already hold its list.
  const auto uusiLohko = [&](const QString& ala, bool lue) {
    test::onNextModal([&, ala, lue](QWidget* kortti) {
      test::onNextModal([&, lue](QWidget* d) {
        if (lue) ASSERT_TRUE(frmVilPalvelu::ikkuna().LueAnaltulLista(tiedosto));
        auto* l = test::control<QListWidget>(d, "lstNaytteet");
        QStringList rivit;
        for (int i = 0; i < l->count(); ++i) rivit << l->item(i)->text();
        // Taken before the transfer, so it shows what the import window held when this card opened
        // it.
        listat << rivit.join(u',');
        // The first row is moved each time. With chkPoistaNimi checked it leaves the list, so the
        // first card takes sample 31 and the second takes 32.
        l->setCurrentRow(0);
        test::control<QCheckBox>(d, "chkPoistaNimi")->setChecked(true);
        test::control<QCheckBox>(d, "chkTunniste")->setChecked(true);
        test::click(d, "cmdSiirra");
        if (d->isVisible()) test::reject(d);
      });
      test::click(kortti, "cmdHae");
      // The area and the identifier are filled in by hand after the import. The name is not typed
      // anywhere, so the names checked below can only come from the sample.
      test::control<QLineEdit>(kortti, "Pala_0")->setText(ala);
      test::control<QLineEdit>(kortti, "txtLohTunnus_0")->setText(QStringLiteral("77"));
      test::click(kortti, "cmdOK");
      if (kortti->isVisible()) test::reject(kortti);
    });
    komento("cmdUusi");
  };
  uusiLohko(QStringLiteral("1.5"), true);
  // With the file gone, the second card cannot get its samples by reading it again.
  ASSERT_TRUE(QFile::remove(tiedosto));
  uusiLohko(QStringLiteral("2"), false);

  // The second list lacks Mettä, which the first card took, and still has both samples that were
  // not used.
  EXPECT_EQ(listat,
            (QStringList{"31 | Mettä,32 | Suopelto,33 | Niitty", "32 | Suopelto,33 | Niitty"}));
  // Keys above 2 are the parcels added here. Each must carry its own sample's number and pH, which
  // shows that the second was not filled from the first.
  EXPECT_EQ(kysy(polku,
                 "SELECT GROUP_CONCAT(RTRIM(l.Lohko) || ':' || n.Numero || ':' || n.pHarvo, '|') "
                 "FROM LOHKOT l JOIN NAYTTEET n ON n.fKeyLohko = l.keyLohko WHERE l.keyLohko > 2 "
                 "ORDER BY l.keyLohko"),
            "Mettä:31:6.3|Suopelto:32:5.8")
      << viestit.texts().join(u'|').toStdString();

  // The plan closed, the next plan's card starts without a list.
  ikkuna()->findChild<QPushButton*>("cmdSulje")->click();
  // The import window keeps the list between cards, so after the plan closes no top-level widget
  // of that name may remain, hidden ones included.
  bool kaikkiPoissa = true;
  for (QWidget* w : QApplication::topLevelWidgets())
    kaikkiPoissa = kaikkiPoissa && w->objectName() != QLatin1String("frmVilPalvelu");
  EXPECT_TRUE(kaikkiPoissa);
}
