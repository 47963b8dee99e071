// SPDX-License-Identifier: MIT
// The way the open's words send a user with a damaged plan, driven from the
// start window: its backup and "Korjaa suunnitelman tietokanta". Every damage
// the open refuses is mended so that the plan opens whole, or told as not
// mended; the user's earlier good backup keeps its bytes throughout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>

#include "app/PlanFileHooks.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmAloitus.h"
#include "frame/forms/frmSuunMuutos.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "support/DamagedPlans.h"
#include "support/MessageScript.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

struct Korjaus : test::PlanWindowFixture {
  void SetUp() override {
    PlanWindowFixture::SetUp();
    kytkeTiedostonhoito(ohjelma->kytkennat);
    varmuus = folder.file("varmuus");
    ASSERT_TRUE(QDir().mkpath(varmuus));
    gOhjelmanAsetukset.sVarmuuskopioKansio = varmuus + '/';
  }
  // The plan's entry chosen in the start window's list, and a button pressed.
  void paina(const QString& p, int painike) {
    const QString nimi = QFileInfo(p).completeBaseName();
    auto* lista = ohjelma->aloitus()->findChild<QListWidget*>("lstSuunnitelmat");
    if (lista->findItems(nimi, Qt::MatchExactly).isEmpty()) {
      ASSERT_TRUE(LisaaSuunnitelmaListaan(nimi, p));
      ASSERT_TRUE(TaytaSuunnitelmalista());
    }
    const auto rivit = lista->findItems(nimi, Qt::MatchExactly);
    ASSERT_EQ(rivit.size(), 1);
    lista->setCurrentItem(rivit[0]);
    ohjelma->aloitus()->painikettaPainettu(painike);
  }
  // "Varmuuskopio": the name the save-as dialog offers accepted.
  void varmuuskopioi(const QString& p) {
    test::onNextModal([](QWidget* d) {
      test::click(d, "OK");
      if (d->isVisible()) test::reject(d);
    });
    paina(p, frmAloitus::Varmuuskopio);
  }
  // "Korjaa suunnitelman tietokanta" in the maintenance dialog.
  void korjaa(const QString& p) {
    test::onNextModal([](QWidget* d) {
      test::control<QRadioButton>(d, QString("optToiminto_%1").arg(frmSuunMuutos::KorjaaKanta))
          ->click();
      test::click(d, "cmdOK");
      if (d->isVisible()) test::reject(d);
    });
    paina(p, frmAloitus::Yllapito);
  }
  QString varmuus;
};

// Every damage the open refuses, through the start window: the backup of
// the damaged plan and its repair never replace the earlier good backup; the
// repair either mends the plan (it then opens with every parcel) or says it
// could not, naming the backup it kept, and leaves the plan as it was. Damage
// in an index, which the tables hold whole, is mended.
TEST_F(Korjaus, EveryDamageTheOpenRefusesIsMendedOrToldAndNoGoodBackupIsReplaced) {
  kirjoitaKotipelto();
  for (const test::PlanDamage& vika : test::planDamages()) {
    SCOPED_TRACE(vika.what);
    const QString p = folder.file(vika.fileName);
    const QString hyva = varmuus + '/' + vika.fileName;
    ASSERT_TRUE(QFile::copy(polku, p));
    ASSERT_TRUE(QFile::copy(p, hyva));
    const QByteArray hyvanTavut = test::readFile(hyva);
    vika.apply(p);
    const QStringList viat = db::repairDatabase(p);
    ASSERT_FALSE(viat.isEmpty()) << "the fixture is damaged";
    // The parcels the table holds, read past every index.
    int lohkoja = -1;
    try {
      lohkoja = test::kysy(p, "SELECT count(*) FROM LOHKOT NOT INDEXED").toInt();
    } catch (const Error&) {
    }
    db::closeIdleConnections();
    const QString nimi = QFileInfo(p).completeBaseName();

    test::MessageScript script;
    script.acceptAll();
    varmuuskopioi(p);
    EXPECT_TRUE(test::readFile(hyva) == hyvanTavut) << "the start window's backup";
    const QString vioittunut = varmuus + '/' + nimi + " vioittunut.s90";
    EXPECT_TRUE(QFileInfo(vioittunut).isFile());
    ASSERT_FALSE(script.texts().isEmpty());
    EXPECT_TRUE(script.texts().first().startsWith(QString("Suunnitelmatiedosto ") + vika.fileName +
                                                  " on vioittunut"))
        << script.texts().join(" | ").toStdString();

    script.clear();
    db::closeIdleConnections();
    const QByteArray ennen = test::readFile(p);
    korjaa(p);
    EXPECT_TRUE(test::readFile(hyva) == hyvanTavut) << "the repair's backup";
    const QString kopio = varmuus + '/' + nimi + " ennen korjausta.s90";
    EXPECT_TRUE(QFileInfo(kopio).isFile()) << "the repair's backup at its own name";
    if (QFileInfo(kopio).isFile()) {
      EXPECT_EQ(db::repairDatabase(kopio), viat) << "the repair's backup is the plan as it was";
    }
    for (const QString& t : script.texts())
      EXPECT_FALSE(t.contains("Virhe nro") || t.contains("Levyvirhe")) << t.toStdString();
    const bool korjattu = script.lastText() == "Tietokannan korjaus on suoritettu.";
    if (QString(vika.needs).contains('$')) {
      EXPECT_TRUE(korjattu) << "an index is mended";
    }
    if (korjattu) {
      EXPECT_TRUE(db::repairDatabase(p).isEmpty());
      db::closeIdleConnections();
      script.clear();
      paina(p, frmAloitus::Avaa);
      ASSERT_NE(ikkuna(), nullptr) << script.texts().join(" | ").toStdString();
      EXPECT_EQ(rivit().size(), lohkoja);
      ikkuna()->cmdSulje_Click();
    } else {
      EXPECT_EQ(script.lastText().toStdString(),
                (QString("Suunnitelmatiedostoa ") + vika.fileName +
                 " ei voitu korjata: sen vioittuneita tietoja ei voida rakentaa uudelleen muista "
                 "tiedoista, joten suunnitelma jäi ennalleen. Varmuuskopio suunnitelmasta "
                 "sellaisena kuin se oli ennen korjausta on tiedostossa '" +
                 kopio + "'. Palauta suunnitelma aiemmasta, ehjästä varmuuskopiosta.")
                    .toStdString());
      EXPECT_TRUE(test::readFile(p) == ennen);
    }
    EXPECT_TRUE(test::readFile(hyva) == hyvanTavut);
  }
}

// The repair never replaces an earlier backup: a second repair lands beside
// the first one's backup, and one declined at its question is told.
TEST_F(Korjaus, ARepairNeverReplacesAnEarlierBackupAndADeclinedOneIsTold) {
  kirjoitaKotipelto();
  const QString hyva = varmuus + "/Koe Tila.s90";
  ASSERT_TRUE(QFile::copy(polku, hyva));
  const QByteArray hyvanTavut = test::readFile(hyva);
  test::MessageScript script;
  script.acceptAll();
  korjaa(polku);
  korjaa(polku);
  EXPECT_EQ(script.texts().count("Tietokannan korjaus on suoritettu."), 2)
      << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(test::readFile(hyva) == hyvanTavut);
  const QString ensimmainen = varmuus + "/Koe Tila ennen korjausta.s90";
  const QByteArray ensimmaisenTavut = test::readFile(ensimmainen);
  EXPECT_FALSE(ensimmaisenTavut.isEmpty());
  EXPECT_TRUE(QFileInfo(varmuus + "/Koe Tila ennen korjausta 2.s90").isFile());

  // Declined: told, and nothing written anywhere.
  script.clear();
  script.then(ui::Cancel).then(ui::Ok);
  db::closeIdleConnections();
  const QByteArray suunnitelma = test::readFile(polku);
  const QStringList kopiot = QDir(varmuus).entryList(QDir::Files);
  korjaa(polku);
  ASSERT_EQ(script.count(), 2);
  EXPECT_EQ(script.lastText(), "Korjausta ei tehty.");
  EXPECT_TRUE(test::readFile(polku) == suunnitelma);
  EXPECT_EQ(QDir(varmuus).entryList(QDir::Files), kopiot);
  EXPECT_TRUE(test::readFile(ensimmainen) == ensimmaisenTavut);
}

}  // namespace
