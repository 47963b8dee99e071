// SPDX-License-Identifier: MIT
// Opening and closing a plan in the plan window as the user does it, on the
// program as its entry point wires it: a plan opened and closed with no edit
// keeps every byte, so that a sync tool copies nothing and another running
// copy sees no change.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "app/CommandLine.h"
#include "frame/SettingsFile.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmAloitus.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/ReportPlan.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/StartedProgram.h"

using namespace ralvo;

TEST(SuunnitelmanAvausJaSulkeminen, APlanOpenedAndClosedUnchangedKeepsItsBytes) {
  test::TempProgramFolder folder;
  const test::ReportPlan malli;
  const QString polku = folder.file(QStringLiteral("Mäkelän tila.s90"));
  const struct {
    const char* mika;
    std::function<void(Ohjelma&)> avaa;
  } avaukset[] = {
      {"the command line", [&](Ohjelma& o) { openPlanFromCommandLine(o, polku); }},
      {"a recent plan",
       [&](Ohjelma& o) {
         LisaaTiedostolistalle(polku);
         o.PaivitaTiedostolista();
         o.avaaViimeisin(1);
       }},
      {"the start window's list",
       [&](Ohjelma& o) {
         ASSERT_TRUE(LisaaSuunnitelmaListaan(QStringLiteral("Mäkelän tila"), polku));
         ASSERT_TRUE(TaytaSuunnitelmalista());
         o.aloitus()->findChild<QListWidget*>(QStringLiteral("lstSuunnitelmat"))->setCurrentRow(0);
         o.aloitus()->painikettaPainettu(frmAloitus::Avaa);
       }},
      {"Avaa...",
       [&](Ohjelma& o) {
         test::onNextModal([&](QWidget* d) {
           test::control<QLineEdit>(d, "txtTiedosto")->setText(polku);
           test::click(d, "OK");
         });
         o.komento(QStringLiteral("mnuAvaa"))->trigger();
       }},
  };
  const struct {
    const char* mika;
    std::function<void(frmLannoitus&)> sulje;
  } sulkemiset[] = {
      {"Sulje",
       [](frmLannoitus& w) { w.findChild<QPushButton*>(QStringLiteral("cmdSulje"))->click(); }},
      {"the menu's Sulje",
       [](frmLannoitus& w) {
         Ohjelma::nykyinen()->findChild<QAction*>(QStringLiteral("mnuSulje"))->trigger();
         (void)w;
       }},
      {"the window's close box", [](frmLannoitus& w) { w.parentWidget()->close(); }},
      {"Lopeta, quitting the program",
       [](frmLannoitus& w) { w.findChild<QPushButton*>(QStringLiteral("cmdLopeta"))->click(); }},
  };
  // A farm as the planning leaves it, and one whose farm row holds no mask
  // of allowed fertilizers and a memo of lines ended as Windows ends them
  // (as the older program wrote it), which the memo box shows with its own.
  const struct {
    const char* mika;
    std::function<void()> tee;
    int lohkoja;
  } suunnitelmat[] = {
      {"a planned farm", [&] { ASSERT_TRUE(malli.copyWithMainSamples(polku)); }, 7},
      {"a farm row without a mask, its memo in Windows lines",
       [&] {
         ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("suunR90.db")), polku));
         QFile::setPermissions(polku, QFile::permissions(polku) | QFile::WriteOwner);
         test::rawSql(
             polku,
             QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, "
                            "Pala, tauluTamaVuosi, fKeyTamaVuosi, sNumeroListassa) VALUES (1, "
                            "'Kotipelto', '12', 'P1', 2.5, 'UUSI ', 0, '');"
                            "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, "
                            "1, -1);"
                            "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1);"
                            "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, "
                            "sSuunnittelutapa, iVahennettyLannoitus, "
                            "iLaajaperainenNurmituotanto, fdtxtEdVuodenMemo) VALUES ('Koetila', "
                            "'2026', 0, 'Tarkennettu', 2, 2, 'Ojat perattava' || char(13, 10) "
                            "|| 'syksyllä');"));
       },
       1},
  };
  for (const auto& suunnitelma : suunnitelmat)
    for (const auto& avaus : avaukset) {
      for (const auto& sulkeminen : sulkemiset) {
        SCOPED_TRACE(std::string(suunnitelma.mika) + ", " + avaus.mika + ", " + sulkeminen.mika);
        db::closeIdleConnections();
        QFile::remove(polku);
        suunnitelma.tee();
        db::closeIdleConnections();
        const QByteArray ennen = test::readFile(polku);
        std::unique_ptr<Ohjelma> ohjelma = test::startProgram(folder.path());
        ASSERT_NE(ohjelma, nullptr);
        ohjelma->show();
        test::MessageScript laatikot;
        laatikot.acceptAll();
        avaus.avaa(*ohjelma);
        QApplication::processEvents();
        frmLannoitus* ikkuna = frmLannoitus::nykyinen();
        ASSERT_NE(ikkuna, nullptr) << laatikot.texts().join(" | ").toStdString();
        ASSERT_EQ(ikkuna->lista()->count(), suunnitelma.lohkoja);
        // Each parcel looked at, as a user going down the list does.
        for (int i = 0; i < ikkuna->lista()->count(); ++i) {
          ikkuna->lista()->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
          ikkuna->KlikkaaVapaatListaa();
        }
        sulkeminen.sulje(*ikkuna);
        QApplication::processEvents();
        EXPECT_EQ(frmLannoitus::nykyinen(), nullptr);
        test::closeProgram(ohjelma);
        EXPECT_TRUE(test::readFile(polku) == ennen) << "the plan's bytes changed";
      }
    }
}
