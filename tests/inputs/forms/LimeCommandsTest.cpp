// SPDX-License-Identifier: MIT
// Liming wired into the program: the main window's "Kalkki" opens the lime
// products editor, and the plan window's liming "Suunnittele" stores an
// accepted lime plan, counts the parcel as limed, and afterwards only shows
// the plan; closing the plan drops the lime choice.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/LimeCommands.h"
#include "frame/forms/Ohjelma.h"
#include "inputs/forms/frmKalinValinta.h"
#include "inputs/forms/frmKalkkiArvio.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

using test::kysy;

}  // namespace

// Runs one whole session against a temporary program folder: it builds a plan file with one
// parcel, starts the main window, opens the lime products editor from the menu, then opens the
// plan and presses its liming button twice. Results are checked in gLohko, in the KALKKI and
// LOHKOT tables and in the plan window's labels. The session works through process-wide state
// (gLohko, gOhjelmanAsetukset and the static hooks), so the test resets the hooks before it begins
// and puts hooks and settings back at the end.
TEST(LimeCommands, KalkkiMenuAndThePlanWindowsLimingSuunnittele) {
  test::TempProgramFolder folder;
  frmLannoitus::kytkennat() = {};
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  const QString polku = folder.file(QStringLiteral("Koe.s90"));
  ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("suunR90.db")), polku));
  // QFile::copy carries over the permissions of the source file, so a write-protected template
  // would give a plan that the inserts below cannot change.
  QFile::setPermissions(polku, QFile::permissions(polku) | QFile::WriteOwner);
  test::rawSql(
      polku,
      "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, Maalaji, Multavuus, MaalEtuliite, pHarvo, pH, "
      "CaPit, Ca, MgPit, Mg) VALUES (1, 'Kotipelto', 2.5, 'HtS, hietasavi', 'm, multava', '-', "
      "'6.1', 'Tyydyttävä', '1200', 'Hyvä', '200', 'Hyvä');"
      "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, 1, -1);"
      "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1);"
      "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, sSuunnittelutapa, "
      "iVahennettyLannoitus, iLaajaperainenNurmituotanto) VALUES ('Koetila', '2026', 1, "
      "'Tarkennettu', 2, 2);");
  {
    // The inner block destroys the main window before the hooks and settings are reset below.
    Ohjelma ohjelma;
    ohjelma.avausikkunanKestoMs = 0;
    ohjelma.kytkennat.avaaSuunnitelma = [](const QString& p) {
      return frmLannoitus::VanhaLannoituslomake(p);
    };
    kytkeKalkitus(ohjelma);
    ohjelma.paivitaKomennot();
    ASSERT_TRUE(ohjelma.kaynnista());
    ohjelma.show();

    QAction* kalkki = ohjelma.komento(QStringLiteral("mnuKalkki"));
    ASSERT_TRUE(kalkki->isEnabled());
    // The handler has to be queued before trigger(), because a modal dialog does not return
    // control to the test until something closes it.
    test::onNextModal([](QWidget* d) {
      EXPECT_EQ(d->objectName(), "frmKalkinMuutos");
      EXPECT_FALSE(test::control<QPushButton>(d, "cmdPoista")->isHidden());
      test::click(d, "cmdOK");
    });
    kalkki->trigger();

    // Collects message boxes from here on; the count of 0 after the first click proves that
    // planning asked and warned about nothing.
    test::MessageScript script;
    ASSERT_TRUE(ohjelma.kytkennat.avaaSuunnitelma(polku));
    frmLannoitus* ikkuna = frmLannoitus::nykyinen();
    ASSERT_NE(ikkuna, nullptr);
    ASSERT_EQ(gLohko.keyLohko, 1);
    auto* suunnittele = ikkuna->findChild<QPushButton*>(QStringLiteral("cmdKalkitus"));
    ASSERT_TRUE(suunnittele->isEnabled());
    test::onNextModal([](QWidget* d) {
      test::control<QRadioButton>(d, "optKasvi_0")->click();
      test::click(d, "OK");
    });
    suunnittele->click();
    EXPECT_EQ(script.count(), 0) << script.texts().join("|").toStdString();
    // The new plan's key must be both in the parcel in memory and in its row in the file.
    EXPECT_EQ(gLohko.fKeyKalSu, 1);
    EXPECT_EQ(kysy(polku, "SELECT fKeyKalSu FROM LOHKOT WHERE keyLohko = 1"), "1");
    EXPECT_EQ(kysy(polku, "SELECT txtKalkkilaji || ' ' || tHa FROM KALKKI"), "Kalkkikivijauhe 4.0");
    EXPECT_EQ(ikkuna->findChild<QLabel*>(QStringLiteral("lblKalSuYht"))->text(), "2,50 ha");
    EXPECT_EQ(ikkuna->findChild<QLabel*>(QStringLiteral("lblKalSuTehty"))->text(), "Suunniteltu");

    // Planned already: the plan is only shown.
    script.then(ui::Ok);
    suunnittele->click();
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.lastText().startsWith("Lohkolla on jo ennestään kalkitussuunnitelma."));
    // Still one row, so the second click stored no second plan.
    EXPECT_EQ(kysy(polku, "SELECT count(*) FROM KALKKI"), "1");

    ASSERT_NE(frmKalinValinta::ladattu(), nullptr);
    ikkuna->cmdSulje_Click();
    EXPECT_EQ(frmKalinValinta::ladattu(), nullptr);
  }
  frmLannoitus::kytkennat() = {};
  frmKalkkiArvio::suunnittele() = nullptr;
  gOhjelmanAsetukset = tOhjelmanAsetukset();
  // Closed while the folder still exists: it was declared first and is destroyed last.
  db::closeIdleConnections();
}
