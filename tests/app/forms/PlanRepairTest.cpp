// SPDX-License-Identifier: MIT
// The way the open's words send a user with a damaged plan, driven from the
// start window: its backup and "Korjaa suunnitelman tietokanta". Every damage
// the open refuses is mended so that the plan opens whole, or told as not
// mended; the user's earlier good backup keeps its bytes throughout.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <functional>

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
#include "support/LockHolder.h"
#include "support/MessageScript.h"
#include "support/OrdinaryUser.h"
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
// in an index, which the tables hold whole, is mended. So it is, as the
// ordinary user, of a read-only plan (its mode kept); a plan in a read-only
// folder is told by its folder before anything is copied. A restore is
// advised only of a plan the open refuses.
TEST_F(Korjaus, EveryDamageTheOpenRefusesIsMendedOrToldAndNoGoodBackupIsReplaced) {
  kirjoitaKotipelto();
  enum class Tila { Sellaisenaan, VainLuettava, KansioSuojattu };
  const struct {
    const char* mika;
    Tila tila;
    const char* etuliite;  // of the plan's name: one entry of the list each
  } tilat[] = {{"as it is", Tila::Sellaisenaan, ""},
               {"a read-only plan", Tila::VainLuettava, "Luku "},
               {"in a read-only folder", Tila::KansioSuojattu, "Suojattu "}};
  const QFileDevice::Permissions luku = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  const QFileDevice::Permissions kaikki =
      luku | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  const QString suojattu = folder.file("Suojattu");
  ASSERT_TRUE(QDir().mkpath(suojattu));
  for (const auto& tila : tilat) {
    for (const test::PlanDamage& vika : test::planDamages()) {
      SCOPED_TRACE(std::string(tila.mika) + ", " + vika.what);
      const QString tiedosto = tila.etuliite + QString(vika.fileName);
      const QString kansio = tila.tila == Tila::KansioSuojattu ? suojattu : folder.file("");
      const QString p = QDir(kansio).filePath(tiedosto);
      const QString hyva = varmuus + '/' + tiedosto;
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
      const bool tavallinen = tila.tila != Tila::Sellaisenaan;
      if (tavallinen) {
        for (QDirIterator it(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();)
          test::giveToOrdinaryUser(it.next());
        test::giveToOrdinaryUser(folder.path());
      }
      if (tila.tila == Tila::VainLuettava) ASSERT_TRUE(QFile::setPermissions(p, luku));
      if (tila.tila == Tila::KansioSuojattu)
        ASSERT_TRUE(QFile::setPermissions(
            suojattu, luku | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));

      const auto korjaus = [&] {
        test::MessageScript script;
        script.acceptAll();
        varmuuskopioi(p);
        EXPECT_TRUE(test::readFile(hyva) == hyvanTavut) << "the start window's backup";
        const QString vioittunut = varmuus + '/' + nimi + " vioittunut.s90";
        EXPECT_TRUE(QFileInfo(vioittunut).isFile());
        ASSERT_FALSE(script.texts().isEmpty());
        EXPECT_TRUE(script.texts().first().startsWith(QString("Suunnitelmatiedosto ") + tiedosto +
                                                      " on vioittunut"))
            << script.texts().join(" | ").toStdString();

        script.clear();
        db::closeIdleConnections();
        const QByteArray ennen = test::readFile(p);
        korjaa(p);
        EXPECT_TRUE(test::readFile(hyva) == hyvanTavut) << "the repair's backup";
        for (const QString& t : script.texts())
          EXPECT_FALSE(t.contains("Virhe nro") || t.contains("Levyvirhe")) << t.toStdString();
        const QString kopio = varmuus + '/' + nimi + " ennen korjausta.s90";
        if (tila.tila == Tila::KansioSuojattu) {
          EXPECT_EQ(script.texts().join(" | ").toStdString(),
                    ("Kansioon '" + suojattu +
                     "' ei voi kirjoittaa: kansio on kirjoitussuojattu. Kopioi suunnitelma "
                     "kansioon, johon voit kirjoittaa, lisää se listaan ja korjaa se siellä. "
                     "Korjausta ei tehty.")
                        .toStdString());
          EXPECT_FALSE(QFileInfo::exists(kopio)) << "copied before the folder was looked at";
          EXPECT_TRUE(test::readFile(p) == ennen);
          return;
        }
        EXPECT_TRUE(QFileInfo(kopio).isFile()) << "the repair's backup at its own name";
        if (QFileInfo(kopio).isFile()) {
          EXPECT_EQ(db::repairDatabase(kopio), viat) << "the repair's backup is the plan as it was";
        }
        const bool korjattu = script.lastText() == "Tietokannan korjaus on suoritettu.";
        if (QString(vika.needs).contains('$')) {
          EXPECT_TRUE(korjattu) << "an index is mended: "
                                << script.texts().join(" | ").toStdString();
        }
        if (tila.tila == Tila::VainLuettava) {
          EXPECT_EQ(QFile::permissions(p) & kaikki, luku) << "the plan's mode kept";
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
                    (QString("Suunnitelmatiedostoa ") + tiedosto +
                     " ei voitu korjata: sen vioittuneita tietoja ei voida rakentaa uudelleen "
                     "muista tiedoista, joten suunnitelma jäi ennalleen. Varmuuskopio "
                     "suunnitelmasta sellaisena kuin se oli ennen korjausta on tiedostossa '" +
                     kopio + "'. Palauta suunnitelma aiemmasta, ehjästä varmuuskopiosta.")
                        .toStdString());
          EXPECT_TRUE(test::readFile(p) == ennen);
          // Refused still: the words' advice to restore holds.
          script.clear();
          paina(p, frmAloitus::Avaa);
          EXPECT_EQ(ikkuna(), nullptr);
          if (ikkuna()) ikkuna()->cmdSulje_Click();
        }
        EXPECT_TRUE(test::readFile(hyva) == hyvanTavut);
      };
      if (tavallinen) {
        EXPECT_EQ(test::runAsOrdinaryUser([&] {
                    // Only the child's own failures: the test's earlier rows' are not.
                    const ::testing::TestResult* tulos =
                        ::testing::UnitTest::GetInstance()->current_test_info()->result();
                    const int ennen = tulos->total_part_count();
                    korjaus();
                    for (int i = ennen; i < tulos->total_part_count(); ++i)
                      if (tulos->GetTestPartResult(i).failed()) return 1;
                    return 0;
                  }),
                  0)
            << "as the ordinary user (the child's failures above)";
      } else {
        korjaus();
      }
      QFile::setPermissions(suojattu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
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

// Every name a backup of a damaged plan may take already taken (99 of
// them, planted): the repair's backup and the start window's are refused in
// words naming the folder and the names, and nothing is written anywhere.
TEST_F(Korjaus, AllBackupNamesTakenAreToldByNameAndNothingIsWritten) {
  kirjoitaKotipelto();
  const QString p = folder.file("Nimi rikki.s90");
  ASSERT_TRUE(QFile::copy(polku, p));
  test::lisaaIndeksinOhi(p, "LOHKOT$indNimi");
  const struct {
    const char* liite;
    std::function<void()> tee;
    const char* lopuksi;  // the route's own last words, if any
  } reitit[] = {{"ennen korjausta", [&] { korjaa(p); }, "Korjausta ei tehty."},
                {"vioittunut", [&] { varmuuskopioi(p); }, nullptr}};
  for (const auto& reitti : reitit) {
    SCOPED_TRACE(reitti.liite);
    const QString alku = varmuus + "/Nimi rikki " + reitti.liite;
    for (int n = 1; n <= 99; ++n)
      test::writeFile(alku + (n > 1 ? QString(" %1").arg(n) : QString()) + ".s90", "varattu");
    db::closeIdleConnections();
    const QByteArray ennen = test::readFile(p);
    const QStringList kansio =
        QDir(varmuus).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList viereiset = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    test::MessageScript script;
    script.acceptAll();
    reitti.tee();
    const QString nimet = QString(
                              "Nimi rikki %1.s90', 'Nimi rikki %1 2.s90' … 'Nimi rikki %1 "
                              "99.s90'")
                              .arg(reitti.liite);
    const QString sanat = "Varmuuskopiota ei tehty: kansiossa '" + QDir::cleanPath(varmuus) +
                          "' on jo jokainen sen nimistä '" + nimet +
                          ". Siirrä tai poista niistä ne, joita et tarvitse, niin varmuuskopion "
                          "voi tehdä.";
    EXPECT_EQ(script.texts().count(sanat), 1) << script.texts().join(" | ").toStdString();
    if (reitti.lopuksi) {
      EXPECT_EQ(script.lastText(), reitti.lopuksi);
    } else {
      EXPECT_EQ(script.lastText(), sanat);
    }
    for (const QString& t : script.texts())
      EXPECT_FALSE(t.contains("Virhe nro") || t.contains("Levyvirhe")) << t.toStdString();
    db::closeIdleConnections();
    EXPECT_TRUE(test::readFile(p) == ennen);
    EXPECT_EQ(QDir(varmuus).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              kansio);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), viereiset);
  }
}

// Another copy of the program that opens the plan between the repair's check
// of its lock and the replace finds the plan held; the plan is then the
// mended file whole.
TEST_F(Korjaus, AnotherCopyOpeningThePlanAtTheRepairsCheckFindsItHeld) {
  kirjoitaKotipelto();
  const QString p = folder.file("Nimi rikki.s90");
  ASSERT_TRUE(QFile::copy(polku, p));
  test::lisaaIndeksinOhi(p, "LOHKOT$indNimi");
  db::closeIdleConnections();
  test::MessageScript script;
  script.acceptAll();
  {
    test::OpensAtTheCheck toinenKopio(p);
    korjaa(p);
    toinenKopio.expectRefused();
  }
  EXPECT_EQ(script.lastText(), "Tietokannan korjaus on suoritettu.")
      << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(db::repairDatabase(p).isEmpty());
}

}  // namespace
