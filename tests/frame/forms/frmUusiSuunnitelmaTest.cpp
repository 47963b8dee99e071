// SPDX-License-Identifier: MIT
// The new-plan dialog and its option dialogs: the choices, the road from
// "Jatka" through the file dialogs to the opened plan, and the answers of
// the option dialogs, which never carry over from an earlier use.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>

#include "app/NewPlanHooks.h"
#include "app/PlanFileHooks.h"
#include "commands/UusiSuunnitelma_siirto.h"
#include "commands/forms/frmUusiSuunnitelma.h"
#include "frame/RollOverQuestions.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/ProgramInfo.h"
#include "frame/forms/frmAloitus.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tLajike.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/DiskSteps.h"
#include "platform/TempFile.h"
#include "platform/db/Database.h"
#include "support/ChildProcess.h"
#include "support/DamagedPlans.h"
#include "support/MessageScript.h"
#include "support/OldPlans.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Gives each test a program folder of its own and a started main window whose hooks lead to the
// real new-plan dialog and plan window. The boxes script covers the whole test; some tests set up
// another script on top of it to look at the boxes of one round alone. The folder is declared
// first and so is destroyed last, after the window and the script that may still use it.
struct UusiSuunnitelma : ::testing::Test {
  test::TempProgramFolder folder;
  std::unique_ptr<Ohjelma> ohjelma;
  test::MessageScript boxes;

  void SetUp() override {
    // The hooks are static and outlive a test, so they are emptied both here and in TearDown.
    frmLannoitus::kytkennat() = {};
    // Done before the main window is built and started, so that it finds its files in the test's
    // folder.
    asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
    ohjelma = std::make_unique<Ohjelma>();
    ohjelma->avausikkunanKestoMs = 0;
    // A finished plan is opened in the real plan window, which the tests then find through
    // frmLannoitus::nykyinen().
    ohjelma->kytkennat.avaaSuunnitelma = [](const QString& p) {
      return frmLannoitus::VanhaLannoituslomake(p);
    };
    kytkeUusiSuunnitelma(ohjelma->kytkennat);
    // Comes after the hooks are connected, so that the commands' enabled state is worked out with
    // them in place.
    ohjelma->paivitaKomennot();
    // A fatal failure here skips the test's body, but TearDown still runs; it must therefore cope
    // with a half-made fixture.
    ASSERT_TRUE(ohjelma->kaynnista());
    ohjelma->show();
  }
  void TearDown() override {
    // nykyinen() is null when the test opened no plan. The window is closed through its parent,
    // the frame around it, while the main window still exists.
    if (frmLannoitus* w = frmLannoitus::nykyinen()) w->parentWidget()->close();
    ohjelma.reset();
    valintaikkunat() = {};
    frmLannoitus::kytkennat() = {};
    // Last of all, when no window needs the database any more and before the folder with its files
    // is deleted.
    db::closeIdleConnections();
  }

  // Makes a small plan for 2025 from the template, with two parcels: Kotipelto (key 4), which has
  // a grain plan, and Ranta (key 8), which is still unplanned. Both have a sample and a
  // bookkeeping row. The tests count on this: one looks for both parcels in the new plan, another
  // removes Ranta's sample to make the roll-over fail. Returns the full path.
  QString vanhaSuunnitelma(const QString& nimi) {
    const QString polku = folder.file(nimi);
    EXPECT_TRUE(QFile::copy(folder.file(QStringLiteral("suunR90.db")), polku));
    // QFile::copy takes the permissions along, and the template may be read-only; the SQL below
    // needs to write.
    QFile::setPermissions(polku, QFile::permissions(polku) | QFile::WriteOwner);
    test::rawSql(polku, QStringLiteral(
                            "INSERT INTO TILA (nimi, suunnitteluvuosi, sSuunnittelutapa, "
                            "iVahennettyLannoitus, iLaajaperainenNurmituotanto) VALUES "
                            "('Mäkelä', '2025', 'Tarkennettu', 2, 2);"
                            "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, Pala, "
                            "fKeyTamaVuosi, tauluTamaVuosi, fKeyVilja) VALUES "
                            "(4, 'Kotipelto', '1', 2.5, 1, 'VILJA', 1), (8, 'Ranta', '2', 1, 0, "
                            "'UUSI ', 0);"
                            "INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi) VALUES (1, 4, 'x');"
                            "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES "
                            "(4, 1, -1), (8, 1, -1);"
                            "INSERT INTO KIRJANPITO (fKeyLohko, siirtyvaN, siirtyvaP, siirtyvaK, "
                            "siirtyvaYmpN, siirtyvaYmpP) VALUES (4, '1', '1', '1', '1', '1'), "
                            "(8, '2', '2', '2', '2', '2');"));
    return polku;
  }
};

// Names the file in the plan file dialog and accepts it.
void nimea(QWidget* d, const QString& nimi) {
  // Takes a bare name, with or without the extension, or a full path, which also chooses the
  // folder.
  test::control<QLineEdit>(d, "txtTiedosto")->setText(nimi);
  test::click(d, "OK");
}

// Replaces whatever the file held. A failed ASSERT leaves this function but not the calling test,
// which goes on.
void kirjoita(const QString& polku, const QByteArray& sisalto) {
  QFile f(polku);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(sisalto);
}

// A file that cannot be opened reads as empty, so the result alone does not tell a missing file
// from an empty one.
QByteArray lue(const QString& polku) {
  QFile f(polku);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(UusiSuunnitelma, TheRollOverOfThisVersionNamesTheVersionTheCaptionShows) {
  ohjelma->aloitus()->NaytaFrmAloitus();
  EXPECT_EQ(ohjelma->aloitus()->ikkuna()->windowTitle(), "Ralvo " + ohjelmanVersio());
  // Filled inside the dialog's handler and compared after it, when the dialog is already closed.
  QString tama;
  test::onNextModal([&](QWidget* d) {
    // optValinta_3 is the choice for a plan of this version, so its text must follow the same
    // version as the caption.
    tama = test::control<QRadioButton>(d, "optValinta_3")->text();
    test::click(d, "cmdPeruuta");
  });
  ohjelma->aloitus()->painikettaPainettu(frmAloitus::Uusi);
  EXPECT_EQ(tama, "Lohkot  haetaan  Ralvo " + ohjelmanVersio() + " suunnitelmasta ");
}

TEST_F(UusiSuunnitelma, OptionsSteerTheManureBoxAndCancelReturnsToTheStartWindow) {
  ASSERT_TRUE(ohjelma->komento(QStringLiteral("mnuUusi"))->isEnabled());
  ohjelma->aloitus()->NaytaFrmAloitus();
  test::onNextModal([](QWidget* d) {
    auto* lanta = test::control<QCheckBox>(d, "chKLannanTiedot");
    // The first choice is preselected, and with it the manure box is out of use. The clicks below
    // go to choice 3, which enables the box, and then to choice 1, which disables it again.
    EXPECT_TRUE(test::control<QRadioButton>(d, "optValinta_0")->isChecked());
    EXPECT_FALSE(lanta->isEnabled());
    // isVisibleTo asks about the button's own state within the dialog, whether or not the dialog
    // itself is on the screen.
    EXPECT_FALSE(test::control<QRadioButton>(d, "optValinta_4")->isVisibleTo(d));
    EXPECT_EQ(test::control<QRadioButton>(d, "optValinta_2")->text(),
              QStringLiteral("Lohkot  haetaan  Ralvo 8.0 suunnitelmasta "));
    test::click(d, "optValinta_3");
    EXPECT_TRUE(lanta->isEnabled());
    lanta->setChecked(true);
    test::click(d, "optValinta_1");
    EXPECT_FALSE(lanta->isEnabled());
    // The tick set under choice 3 must go when the box is disabled; otherwise it would stay on for
    // a choice that does not offer it.
    EXPECT_FALSE(lanta->isChecked());
    test::click(d, "cmdPeruuta");
  });
  ohjelma->aloitus()->painikettaPainettu(frmAloitus::Uusi);
  // The value is static and can be read after the dialog is gone; 0 stands here for a cancelled
  // dialog.
  EXPECT_EQ(frmUusiSuunnitelma::pubKumpiPainike, 0);
  EXPECT_EQ(frmLannoitus::nykyinen(), nullptr);
  EXPECT_TRUE(ohjelma->aloitus()->naytetaanko());
  EXPECT_EQ(boxes.count(), 0);
}

// An empty plan whose file name is not given opens nothing: the user is back
// at the start window, from its icon as from the menu.
TEST_F(UusiSuunnitelma, TheNewFileNameCancelledReturnsToTheStartWindow) {
  // Both ways in, the start window's button and the menu command, have to behave alike, so the
  // same steps are run for each.
  const std::function<void()> reitit[] = {
      [&] { ohjelma->aloitus()->painikettaPainettu(frmAloitus::Uusi); },
      [&] { ohjelma->komento(QStringLiteral("mnuUusi"))->trigger(); }};
  // On screen as after the main window's first activation, which brings it
  // only once.
  ohjelma->pubAvaaLista = false;
  for (const auto& reitti : reitit) {
    ohjelma->aloitus()->NaytaFrmAloitus();
    QString kysytty;
    test::onNextModal([&](QWidget* d) {
      // The inner handler is queued before cmdJatka is clicked, because that click opens the file
      // dialog and returns when it has closed. The longer roads below are nested for the same
      // reason.
      test::onNextModal([&](QWidget* nimi) {
        kysytty = nimi->windowTitle();
        test::click(nimi, "Peruuta");
      });
      test::click(d, "cmdJatka");
    });
    reitti();
    // Also proves that the file dialog came up: had it not, the title would still be empty.
    EXPECT_EQ(kysytty, QStringLiteral("Uuden suunnitelman nimi"));
    EXPECT_EQ(frmLannoitus::nykyinen(), nullptr);
    EXPECT_TRUE(ohjelma->aloitus()->naytetaanko());
  }
  EXPECT_EQ(boxes.count(), 0);
}

TEST_F(UusiSuunnitelma, UpdateNoticeCancelledKeepsTheDialog) {
  boxes.then(ui::Cancel);
  test::onNextModal([&](QWidget* d) {
    test::click(d, "optValinta_3");
    test::click(d, "cmdJatka");
    // Cancel in the notice goes back to the choices and does not close the dialog, which needs a
    // cancel of its own.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral(
        "Voit tarkistaa Internetistä, onko lannoitevalikoimaan olemassa päivitys.\r")));
    EXPECT_TRUE(boxes.lastText().endsWith(
        QStringLiteral("Jatkatko suunnitelman laatimista (OK) vai peruutatko ja tarkistat "
                       "päivityksen (Peruuta)")));
    test::click(d, "cmdPeruuta");
  });
  frmUusiSuunnitelma::TeeUusiSuunnitelma();
  EXPECT_EQ(frmUusiSuunnitelma::pubKumpiPainike, 0);
}

// The notice sends the user to the supplier's page and the help menu's
// command only when the supplier file names an address: without one that
// command is disabled.
TEST_F(UusiSuunnitelma, UpdateNoticeNamesTheHomePageOnlyWhenThereIsOne) {
  const QString alku =
      QStringLiteral("Voit tarkistaa Internetistä, onko lannoitevalikoimaan olemassa päivitys.\r");
  const QString loppu = QStringLiteral(
      "\rMahdollinen päivitys on tehtävä ennen uuden suunnitelman laatimista. Olemassa olevaan "
      "suunnitelmaan voidaan lisätä lannoitteita käsin.\r\rJatkatko suunnitelman laatimista "
      "(OK) vai peruutatko ja tarkistat päivityksen (Peruuta)");
  const struct {
    const char* osoite;
    // An empty text where the file names no address: the notice then goes straight from its first
    // sentence to the closing part.
    QString sivu;
  } tapaukset[] = {
      {"", QString()},
      {"https://lannoite.example/",
       QStringLiteral("Päivitys löytyy osoitteesta https://lannoite.example/ tai avaamalla "
                      "selaimen valikosta Ohje - Ohjelman kotisivut.\r")}};
  for (const auto& t : tapaukset) {
    QFile myyja(folder.file(QStringLiteral("myyja.txt")));
    // Written anew for each case. The address is the sixth line, after the five fixed ones, and
    // stays blank in the first case.
    ASSERT_TRUE(myyja.open(QIODevice::WriteOnly | QIODevice::Truncate));
    myyja.write(QByteArray("Lannoite Oy\nKatu 1\n00100 Helsinki\n09 123\nmyynti@example\n") +
                t.osoite + "\n");
    // Closed before the commands are updated, so that the text is on disk when the file is read.
    myyja.close();
    ohjelma->paivitaKomennot();
    // The command is enabled exactly when the address has at least one character.
    EXPECT_EQ(ohjelma->komento(QStringLiteral("mnuAvaaKotisivut"))->isEnabled(), *t.osoite != 0);
    // A fresh script for each round, so that its texts hold the notice of this case alone.
    test::MessageScript notice;
    notice.then(ui::Cancel);
    test::onNextModal([&](QWidget* d) {
      test::click(d, "optValinta_3");
      test::click(d, "cmdJatka");
      // The cancelled notice leaves the dialog open; without this click TeeUusiSuunnitelma would
      // not return.
      test::click(d, "cmdPeruuta");
    });
    frmUusiSuunnitelma::TeeUusiSuunnitelma();
    EXPECT_EQ(notice.texts(), QStringList{alku + t.sivu + loppu}) << t.osoite;
  }
}

// Follows the whole road: choice 3, the update notice, the old plan, the new plan's name, the year
// and the history choices. Each handler queues the next one before the click that leads to it, so
// the nesting runs in the order the dialogs appear.
TEST_F(UusiSuunnitelma, RollOverFromThisVersionOpensTheNewPlanUnplanned) {
  const QString vanha = vanhaSuunnitelma(QStringLiteral("vanha.s90"));
  boxes.acceptAll();
  test::onNextModal([&](QWidget* d) {
    test::click(d, "optValinta_3");
    test::onNextModal([&](QWidget* avaa) {
      test::onNextModal([&](QWidget* uusi) {
        test::onNextModal([&](QWidget* vuosi) {
          // The year also goes into the list name checked below: farm "Mäkelä" and 2026 give
          // "Mäkelä -26".
          test::control<QLineEdit>(vuosi, "txtVuosi")->setText(QStringLiteral("2026"));
          test::onNextModal([](QWidget* historia) { test::click(historia, "cmdSiirra"); });
          test::click(vuosi, "cmdOK");
        });
        nimea(uusi, QStringLiteral("Seuraava"));
      });
      nimea(avaa, QStringLiteral("vanha"));
    });
    test::click(d, "cmdJatka");
  });
  // Calls the hook directly, without the start window; true means that a new plan was made and
  // opened.
  ASSERT_TRUE(ohjelma->kytkennat.uusiSuunnitelma());
  const QString uusi = folder.file(QStringLiteral("Seuraava.s90"));
  EXPECT_EQ(frmUusiSuunnitelma::pubUudenSuunitelmanNimi, uusi);
  ASSERT_NE(frmLannoitus::nykyinen(), nullptr);
  QListWidget* lista = frmLannoitus::nykyinen()->lista();
  ASSERT_EQ(lista->count(), 2);
  // No parcel has a plan this year.
  db::Database d(uusi);
  // 'UUSI ', with its trailing space, marks a parcel without a plan. Kotipelto had 'VILJA' in the
  // old plan, so no row left here means that it was reset.
  EXPECT_EQ(d.openQuery(QStringLiteral("SELECT * FROM LOHKOT WHERE tauluTamaVuosi <> 'UUSI '"))
                .recordCount(),
            0);
  std::vector<tSuunnitelmarivi> rivit;
  ASSERT_TRUE(LueSuunnitelmarekisteri(rivit));
  // Must hold before back() is used, which is undefined for an empty vector. The new plan is
  // expected as the last row.
  ASSERT_FALSE(rivit.empty());
  EXPECT_EQ(rivit.back().polku, uusi);
  EXPECT_EQ(rivit.back().tunnus, QStringLiteral("Mäkelä -26"));
  const QStringList t = boxes.texts();
  EXPECT_TRUE(t.contains(QStringLiteral("Osoita seuraavasta ikkunasta vanhan suunnitelman nimi.")));
  EXPECT_TRUE(t.contains(QStringLiteral("Anna seuraavassa ikkunassa uuden suunnitelman nimi.")));
}

TEST_F(UusiSuunnitelma, TheChosenNameAppearsOnlyWhenTheRolledOverPlanIsWhole) {
  vanhaSuunnitelma(QStringLiteral("vanha.s90"));
  const QString uusi = folder.file(QStringLiteral("Seuraava.s90"));
  boxes.acceptAll();
  // Starts as true, so that the test also fails if the year dialog, where the value is set, is
  // never reached.
  bool nimiKesken = true;
  QStringList kesken;
  test::onNextModal([&](QWidget* d) {
    test::click(d, "optValinta_3");
    test::onNextModal([&](QWidget* avaa) {
      test::onNextModal([&](QWidget* nimi) {
        test::onNextModal([&](QWidget* vuosi) {
          // Halfway: a crash now must not leave a plan under the chosen name.
          nimiKesken = QFile::exists(uusi);
          // The unfinished plan has a name that begins with a dot, and such files are listed only
          // with QDir::Hidden.
          kesken = QDir(folder.path())
                       .entryList({QStringLiteral(".Seuraava.s90.*")}, QDir::Files | QDir::Hidden);
          test::control<QLineEdit>(vuosi, "txtVuosi")->setText(QStringLiteral("2026"));
          test::onNextModal([](QWidget* historia) { test::click(historia, "cmdSiirra"); });
          test::click(vuosi, "cmdOK");
        });
        nimea(nimi, QStringLiteral("Seuraava"));
      });
      nimea(avaa, QStringLiteral("vanha"));
    });
    test::click(d, "cmdJatka");
  });
  ASSERT_TRUE(ohjelma->kytkennat.uusiSuunnitelma());
  EXPECT_FALSE(nimiKesken);
  // An empty list would pass the loop below without a single check.
  ASSERT_FALSE(kesken.isEmpty());
  for (const QString& t : kesken) EXPECT_TRUE(files::isTempName(t)) << t.toStdString();
  db::Database d(uusi);
  EXPECT_EQ(d.openQuery(QStringLiteral("SELECT * FROM LOHKOT")).recordCount(), 2);
  // Once the plan has its real name, no temporary file of it may remain.
  EXPECT_EQ(
      QDir(folder.path()).entryList({QStringLiteral(".Seuraava*")}, QDir::Files | QDir::Hidden),
      QStringList{});
}

TEST_F(UusiSuunnitelma, FailedRollOverDeletesTheNewFile) {
  const QString vanha = vanhaSuunnitelma(QStringLiteral("vanha.s90"));
  // Ranta is left without a sample, which the roll-over cannot do without. The old plan opens
  // normally, so the failure comes during the roll-over itself.
  test::rawSql(vanha, QStringLiteral("DELETE FROM NAYTTEET WHERE fKeyLohko = 8"));
  ohjelma->aloitus()->NaytaFrmAloitus();
  boxes.acceptAll();
  test::onNextModal([&](QWidget* d) {
    test::click(d, "optValinta_3");
    test::onNextModal([&](QWidget* avaa) {
      test::onNextModal([&](QWidget* uusi) { nimea(uusi, QStringLiteral("Seuraava")); });
      nimea(avaa, QStringLiteral("vanha"));
    });
    test::click(d, "cmdJatka");
  });
  EXPECT_FALSE(ohjelma->kytkennat.uusiSuunnitelma());
  EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Seuraava.s90"))));
  // The static name has to be emptied as well, or it would still point to the file that was
  // deleted.
  EXPECT_TRUE(frmUusiSuunnitelma::pubUudenSuunitelmanNimi.isEmpty());
  EXPECT_TRUE(ohjelma->aloitus()->naytetaanko());
  // The user is told which parcel stopped it: the name "Ranta" with its identifier "2".
  EXPECT_TRUE(boxes.texts().join("\n").contains(QStringLiteral("Ranta 2")));
}

// An earlier plan damaged inside, as the open refuses it, is refused on every
// way of the roll-over (a plan of this version, of 8.0 and of 7.0) in the
// open's words, before anything of it is read or written: no new plan, and
// the old plan keeps its bytes.
TEST_F(UusiSuunnitelma, TheRollOverRefusesADamagedPlanInTheOpensWords) {
  // These two objects are kept for the whole test, since their files are copied again for each
  // damage.
  const test::OldPlan versio80 = test::OldPlan::version80();
  const test::OldPlan versio70 = test::OldPlan::version70();
  const struct {
    int valinta;
    const char* tarkennin;
    QString lahde;  // empty: a plan of this version
  } tavat[] = {{3, "s90", {}}, {2, "s80", versio80.path()}, {1, "s70", versio70.path()}};
  const QString uusi = folder.file(QStringLiteral("Seuraava.s90"));
  int tapauksia = 0;
  for (const auto& tapa : tavat) {
    for (const test::PlanDamage& vika : test::planDamages()) {
      SCOPED_TRACE(std::string(vika.what) + ", " + tapa.tarkennin);
      // The damage's own file name with its extension changed to that of the version under test;
      // the refusal has to quote this name.
      const QString nimi =
          QFileInfo(QLatin1String(vika.fileName)).completeBaseName() + u'.' + tapa.tarkennin;
      const QString vanha = folder.file(nimi);
      if (tapa.lahde.isEmpty()) {
        vanhaSuunnitelma(nimi);
      } else {
        ASSERT_TRUE(QFile::copy(tapa.lahde, vanha));
        QFile::setPermissions(vanha, QFile::permissions(vanha) | QFile::WriteOwner);
      }
      // An older plan without the table or index has no such damage.
      if (!test::planHas(vanha, vika.needs)) continue;
      ++tapauksia;
      vika.apply(vanha);
      // Makes sure that the damage really is one, as otherwise the refusal below would prove
      // nothing.
      ASSERT_FALSE(db::repairDatabase(vanha).isEmpty()) << "the fixture is damaged";
      db::closeIdleConnections();
      // Read after the idle connections are closed, so that no open connection still has something
      // to write to the file.
      const QByteArray ennen = lue(vanha);
      // Outside the start window's list: added to it first.
      const QString sanat =
          "Suunnitelmatiedosto " + nimi +
          " on vioittunut. Se ei ole aloitusikkunan suunnitelmalistassa: lisää se ensin listaan "
          "aloitusikkunan painikkeella \"Palauta varmuuskopio, korjaa listan suunnitelmaa\" "
          "valinnalla \"Lisää listaan olemassa oleva suunnitelma\". Korjaa se sitten samalla "
          "painikkeella valinnalla \"Korjaa suunnitelman tietokanta\" tai palauta suunnitelma "
          "varmuuskopiosta.";
      test::MessageScript laatikot;
      laatikot.acceptAll();
      test::onNextModal([&](QWidget* d) {
        test::click(d, QStringLiteral("optValinta_%1").arg(tapa.valinta));
        test::onNextModal([&](QWidget* avaa) {
          test::onNextModal([&](QWidget* u) { nimea(u, QStringLiteral("Seuraava")); });
          // Given as a full path, with the extension of the older version.
          nimea(avaa, vanha);
        });
        test::click(d, "cmdJatka");
      });
      EXPECT_FALSE(ohjelma->kytkennat.uusiSuunnitelma());
      const QStringList t = laatikot.texts();
      ASSERT_FALSE(t.isEmpty());
      // The refusal is the last box, so nothing more is asked or told after it; the next check
      // allows it to come once.
      EXPECT_EQ(t.last().toStdString(), sanat.toStdString());
      EXPECT_EQ(t.count(sanat), 1);
      EXPECT_EQ(lue(vanha), ennen) << "the old plan written";
      EXPECT_FALSE(QFile::exists(uusi));
      EXPECT_EQ(frmLannoitus::nykyinen(), nullptr);
      db::closeIdleConnections();
    }
  }
  // Every damage of this version's plan; an older plan lacks the samples'
  // key index and the rotations, so six of them each.
  EXPECT_EQ(tapauksia, 9 + 2 * 6);
}

// The roll-over's refusal of a damaged plan outside the start window's list,
// followed as its words say: the start window's button they name, then each
// choice they name in turn in the dialog it opens. The plan ends mended, or
// the user is told why it could not be.
TEST_F(UusiSuunnitelma, TheRefusalOfAPlanOutsideTheListFollowedEndsWithTheRepair) {
  // The fixture connects the new-plan hook only; the start window's repair button needs the plan
  // file hooks as well.
  kytkeTiedostonhoito(ohjelma->kytkennat);
  ohjelma->aloitus()->NaytaFrmAloitus();
  auto* lista = ohjelma->aloitus()->findChild<QListWidget*>("lstSuunnitelmat");
  ASSERT_NE(lista, nullptr);
  for (const test::PlanDamage& vika : test::planDamages()) {
    SCOPED_TRACE(vika.what);
    const QString nimi = QLatin1String(vika.fileName);
    const QString tunnus = QFileInfo(nimi).completeBaseName();
    const QString vanha = vanhaSuunnitelma(nimi);
    vika.apply(vanha);
    db::closeIdleConnections();
    // The wording followed here is the one for a plan that is not in the list, so that has to be
    // the starting point.
    ASSERT_FALSE(SuunnitelmaListassa(vanha));
    test::MessageScript laatikot;
    laatikot.acceptAll();
    test::onNextModal([&](QWidget* d) {
      test::click(d, "optValinta_3");
      test::onNextModal([&](QWidget* avaa) {
        test::onNextModal([&](QWidget* u) { nimea(u, QStringLiteral("Seuraava")); });
        nimea(avaa, vanha);
      });
      test::click(d, "cmdJatka");
    });
    EXPECT_FALSE(ohjelma->kytkennat.uusiSuunnitelma());
    ASSERT_FALSE(laatikot.texts().isEmpty());
    const QString sanat = laatikot.texts().last();
    QStringList nimetyt;
    // Picks out the quoted parts in order: first the button, then the choices. The wording of the
    // test above has three, so the loop below runs twice, first adding the plan to the list and
    // then repairing it.
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("\"([^\"]+)\"")).globalMatch(sanat))
      nimetyt << m.captured(1);
    // A button and at least one choice, or there is nothing to follow.
    ASSERT_GE(nimetyt.size(), 2) << sanat.toStdString();
    int painike = -1;
    // The button is found by its tooltip and its number read from its name: "imgPainike_4" would
    // give 4. It stays at -1 when no tooltip matches.
    for (QWidget* b : ohjelma->aloitus()->findChildren<QWidget*>(
             QRegularExpression(QStringLiteral("^imgPainike_\\d+$"))))
      if (b->toolTip() == nimetyt[0]) painike = b->objectName().section('_', 1).toInt();
    ASSERT_GE(painike, 0) << "no such button: " << sanat.toStdString();

    // Drops the boxes of the refusal, so that the last text afterwards belongs to the steps now
    // taken.
    laatikot.clear();
    for (qsizetype i = 1; i < nimetyt.size(); ++i) {
      SCOPED_TRACE(nimetyt[i].toStdString());
      // The plan's row chosen, where the list has it.
      const auto rivit = lista->findItems(tunnus, Qt::MatchExactly);
      if (!rivit.isEmpty()) lista->setCurrentItem(rivit[0]);
      bool loytyi = false;
      test::onNextModal([&](QWidget* d) {
        for (QRadioButton* r : d->findChildren<QRadioButton*>())
          if (r->text() == nimetyt[i] && r->isEnabled()) {
            r->click();
            loytyi = true;
          }
        if (loytyi && nimetyt[i] == "Lisää listaan olemassa oleva suunnitelma") {
          // This choice needs a list name and a path before it can be accepted; the name is the
          // one searched for in the next round.
          test::control<QLineEdit>(d, "txtNimi_0")->setText(tunnus);
          test::control<QLineEdit>(d, "txtNimi_1")->setText(vanha);
        }
        if (loytyi) test::click(d, "cmdOK");
        // Closes a dialog that is still open, whether the choice was missing or the OK was
        // refused; otherwise the call below would not return.
        if (d->isVisible()) test::reject(d);
      });
      ohjelma->aloitus()->painikettaPainettu(painike);
      EXPECT_TRUE(loytyi) << "no such choice: " << sanat.toStdString();
    }
    const QString viesti = laatikot.texts().join(" | ");
    const bool korjattu = laatikot.lastText() == "Tietokannan korjaus on suoritettu.";
    // These damages must end in a successful repair. For the others the told reason is accepted
    // too, as the branch below shows.
    if (QString(vika.needs).contains('$')) {
      EXPECT_TRUE(korjattu) << viesti.toStdString();
    }
    if (korjattu) {
      // The success box alone is not enough: a new check of the file must find nothing wrong.
      EXPECT_TRUE(db::repairDatabase(vanha).isEmpty());
    } else {
      EXPECT_TRUE(
          laatikot.lastText().startsWith("Suunnitelmatiedostoa " + nimi + " ei voitu korjata: "))
          << viesti.toStdString();
    }
    db::closeIdleConnections();
  }
}

TEST_F(UusiSuunnitelma, OptionDialogsAnswerAfreshEachTime) {
  struct Tapaus {
    const char* kuvaus;
    std::function<void(QWidget*)> toimi;
    std::int16_t tase;
    std::int16_t liitokset;
  };
  // The two dialogs number their answers differently. A rejected balance dialog gives 2 and a
  // rejected map dialog 0, while 2 from the map dialog is the choice not to transfer. The "other
  // option" row stands before the rejected ones, so an answer left over from it would show.
  const Tapaus tapaukset[] = {
      {"accepted as shown", [](QWidget* d) { test::click(d, "cmdHyvaksy"); }, 1, 1},
      {"other option",
       [](QWidget* d) {
         test::click(d, "optTase_0");
         test::click(d, "optLiitostaEiSiirreta");
         test::click(d, "cmdHyvaksy");
       },
       0, 2},
      {"rejected", [](QWidget* d) { test::click(d, "cmdPeruuta"); }, 2, 0},
      {"close box", [](QWidget* d) { d->close(); }, 2, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.kuvaus);
    // A handler serves one dialog, so it is queued again for the second.
    test::onNextModal(t.toimi);
    EXPECT_EQ(MinkaVuodenTase(), t.tase);
    test::onNextModal(t.toimi);
    EXPECT_EQ(SiirretaankoKartanLiitokset(), t.liitokset);
  }

  const auto historia = [](std::function<void(QWidget*)> toimi) {
    test::onNextModal(std::move(toimi));
    // All start as true, so the false answers expected below must have been written by the call
    // and not just left as they were.
    bool v[5] = {true, true, true, true, true};
    KysyHistoriasiirrot(v[0], v[1], v[2], v[3], v[4]);
    return QList<bool>(std::begin(v), std::end(v));
  };
  const QList<bool> kaikki{true, true, true, true, true}, ei{false, false, false, false, false};
  // Accepted as shown, the dialog transfers everything: all five are ticked at the start.
  EXPECT_EQ(historia([](QWidget* d) { test::click(d, "cmdSiirra"); }), kaikki);
  EXPECT_EQ(historia([](QWidget* d) {
              // cmdPeruuta does not close this dialog but clears the ticks, after which one can be
              // set again. chkValinta_2 counts from 0 and is the third value.
              test::click(d, "cmdPeruuta");
              test::click(d, "chkValinta_2");
              test::click(d, "cmdSiirra");
            }),
            (QList<bool>{false, false, true, false, false}));
  // The close box transfers nothing, although all the boxes were ticked when the dialog opened.
  EXPECT_EQ(historia([](QWidget* d) { d->close(); }), ei);
}

TEST(VanhanVersionKansio, FirstRootWhoseFolderHoldsTheProgramFile) {
  QTemporaryDir a, b, c;
  // Makes the folder ralvo70 under the root with one empty file in it; the search goes by the
  // file's name, not its contents.
  const auto ohjelma = [](const QTemporaryDir& juuri, const char* tiedosto) {
    QDir(juuri.path()).mkdir(QStringLiteral("ralvo70"));
    kirjoita(QDir(juuri.path()).filePath(QStringLiteral("ralvo70/") + QLatin1String(tiedosto)), {});
  };
  // An empty folder and a leftover one lose to a real installation further on.
  QDir(a.path()).mkdir(QStringLiteral("ralvo70"));
  // The folder's name is right but the program file belongs to another version, so this root must
  // be passed over.
  ohjelma(b, "ralvo80.exe");
  // In capitals, as the search must accept it though it asks for "ralvo70.exe".
  ohjelma(c, "RALVO70.EXE");
  const QStringList juuret{a.path(), b.path(), c.path()};
  EXPECT_EQ(etsiVersionKansio(QStringLiteral("ralvo70"), QStringLiteral("ralvo70.exe"), juuret),
            QDir(c.path()).filePath(QStringLiteral("ralvo70")));
  // Without the third root neither folder qualifies, and the answer is empty rather than the
  // nearest match.
  EXPECT_EQ(etsiVersionKansio(QStringLiteral("ralvo70"), QStringLiteral("ralvo70.exe"),
                              {a.path(), b.path()}),
            QString());
  // The second root does hold a file ralvo80.exe, but in the folder ralvo70; both names have to
  // match.
  EXPECT_EQ(etsiVersionKansio(QStringLiteral("ralvo80"), QStringLiteral("ralvo80.exe"), juuret),
            QString());
}

TEST(Sivukopiot, MapHelpComesAlongOnlyWhereTheProgramFolderHasNone) {
  test::TempProgramFolder folder;
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  QTemporaryDir vanha;
  const QString kartanOhje = folder.file(QStringLiteral("kartta.hlp"));
  // The older folder has no help file yet, and the call must pass over that quietly.
  KopioiTaustakuva(vanha.path());
  EXPECT_FALSE(QFile::exists(kartanOhje));
  kirjoita(QDir(vanha.path()).filePath(QStringLiteral("kartta.hlp")), "vanha ohje");
  KopioiTaustakuva(vanha.path());
  EXPECT_EQ(lue(kartanOhje), QByteArray("vanha ohje"));
  kirjoita(kartanOhje, "oma ohje");
  // The file now in the program folder differs from the older one, so a second copying would be
  // seen.
  KopioiTaustakuva(vanha.path());
  EXPECT_EQ(lue(kartanOhje), QByteArray("oma ohje"));

  // Another program writes one while the copy is made: its file stays.
  QFile::remove(kartanOhje);
  files::testing::setStepHook([&](files::testing::Step s) {
    // Writes the other program's file at the last moment, when the copy is ready and about to get
    // its name. The earlier look for an existing file has then already passed, so the renaming
    // itself must not replace it.
    if (s == files::testing::Step::Rename) kirjoita(kartanOhje, "toisen ohje");
    return 0;
  });
  KopioiTaustakuva(vanha.path());
  // The hook is global and would also act on later file operations, so it is taken off right after
  // the call.
  files::testing::setStepHook({});
  EXPECT_EQ(lue(kartanOhje), QByteArray("toisen ohje"));
  // The copy that lost its place must not be left behind under its temporary name.
  EXPECT_EQ(QDir(folder.path()).entryList({".kartta.hlp*"}, QDir::Files | QDir::Hidden),
            QStringList());

  // One far longer than any help file is none: not copied.
  QFile::remove(kartanOhje);
  // 64 << 20 is 67,108,864 bytes. Resizing reaches that length without writing the contents.
  ASSERT_TRUE(QFile::resize(QDir(vanha.path()).filePath(QStringLiteral("kartta.hlp")), 64 << 20));
  KopioiTaustakuva(vanha.path());
  EXPECT_FALSE(QFileInfo::exists(kartanOhje));
}

// A pipe at the older version's picture or variety database is no file of
// it: neither waited on nor copied, and the program folder's own stay.
TEST(Sivukopiot, APipeInTheOlderFolderIsNeitherWaitedOnNorCopied) {
  test::TempProgramFolder folder;
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  QTemporaryDir vanha;
  const QString tausta = folder.file(QStringLiteral("tausta.bmp"));
  const QString lajike = folder.file(QStringLiteral("lajike.mdb"));
  // The program folder's own files are read first and compared at the end, after both pipes have
  // been tried.
  const QByteArray kuva = lue(tausta), lajikkeet = lue(lajike);
  for (const char* nimi : {"tausta.bmp", "lajike.mdb"}) {
    SCOPED_TRACE(nimi);
    const QString putki = QDir(vanha.path()).filePath(QLatin1String(nimi));
    // Opening a pipe for reading normally waits until someone opens it for writing, and here
    // nobody does.
    ASSERT_EQ(::mkfifo(QFile::encodeName(putki).constData(), 0600), 0);
    // Closed before the child is started, so that it does not share open database connections with
    // this process.
    db::closeIdleConnections();
    const int koodi = test::runInChild([&] {
      ::alarm(20);
      KopioiTaustakuva(vanha.path());
      return KopioiLajiketietokanta(vanha.path()) ? 1 : 0;
    });
    EXPECT_EQ(koodi, 0) << "-1: it waited on the pipe; 1: a pipe taken for a database";
    // Leaves the next round with its own pipe alone.
    QFile::remove(putki);
  }
  EXPECT_EQ(lue(tausta), kuva);
  EXPECT_EQ(lue(lajike), lajikkeet);
}

TEST(Sivukopiot, OnlyAPictureAndOnlyAVarietyDatabaseReplaceTheirFiles) {
  test::TempProgramFolder folder;
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  QTemporaryDir vanha;
  const QString tausta = folder.file(QStringLiteral("tausta.bmp"));
  const QByteArray ennen = lue(tausta);
  // Has the right name but is no picture, so the program folder's own must stay unchanged.
  kirjoita(QDir(vanha.path()).filePath(QStringLiteral("tausta.bmp")), "ei kuva");
  KopioiTaustakuva(vanha.path());
  QFile f(tausta);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), ennen);
  f.close();
  // Four by four pixels, a size by which the copied picture can be recognised afterwards.
  QImage kuva(4, 4, QImage::Format_RGB32);
  kuva.fill(Qt::red);
  ASSERT_TRUE(kuva.save(QDir(vanha.path()).filePath(QStringLiteral("tausta.bmp")), "BMP"));
  KopioiTaustakuva(vanha.path());
  EXPECT_EQ(QImage(tausta).size(), QSize(4, 4));

  const QString lajike = folder.file(QStringLiteral("lajike.mdb"));
  const QString lahde = QDir(vanha.path()).filePath(QStringLiteral("lajike.mdb"));
  kirjoita(lahde, "ei tietokanta");
  // The failure is reported by the return value, and the database already in the program folder is
  // kept.
  EXPECT_FALSE(KopioiLajiketietokanta(vanha.path()));
  EXPECT_TRUE(QFile::exists(lajike));
  // QFile::copy does not replace an existing file, so the false database has to go first.
  QFile::remove(lahde);
  ASSERT_TRUE(QFile::copy(test::TempPlan::dataFile(QStringLiteral("lajike.mdb")), lahde));
  // Leaves a single variety with a name of its own, which shows whose list is in use after the
  // copying.
  test::rawSql(lahde,
               QStringLiteral("DELETE FROM tbLajikkeet; INSERT INTO tbLajikkeet (fdtxtLajike) "
                              "VALUES ('Vanha lajike')"));
  EXPECT_TRUE(KopioiLajiketietokanta(vanha.path()));
  // The call also loads the varieties again. The list has one element more than the table has
  // rows, and the copied variety is found at index 1.
  ASSERT_EQ(gLajikkeet.size(), 2u);
  EXPECT_TRUE(gLajikkeet[1].fdtxtLajike.str().startsWith(QStringLiteral("Vanha lajike")));
  // Done while the folder still exists, so that no connection is left open to its files when it is
  // deleted.
  db::closeIdleConnections();
}
