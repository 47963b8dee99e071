// SPDX-License-Identifier: MIT
// The start window's copy, maintenance and version buttons reach the plan
// file dialogs; the backup folder setting.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/PlanFileHooks.h"
#include "frame/PlanFilesFixture.h"
#include "frame/SettingsFile.h"
#include "frame/SupplierDetails.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmAloitus.h"
#include "frame/forms/frmHaeVarmuuskopio.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

TEST(Tiedostonhoito, ABackupFromTheStartWindowIsListedForRestore) {
  test::PlanFiles f;
  const QString plan = f.plan("Koti.s90");
  test::setFarmName(plan, "Alkuperäinen");
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Kotitila", plan));
  Ohjelma o;
  o.avausikkunanKestoMs = 0;
  kytkeTiedostonhoito(o.kytkennat);
  o.paivitaKomennot();
  ASSERT_TRUE(o.kaynnista());
  // A backup folder nobody has made yet.
  const QString kansio = f.backups.filePath("uusi/kopiot");
  gOhjelmanAsetukset.sVarmuuskopioKansio = kansio + "/";

  test::MessageScript script;
  script.then(ui::Ok);
  QString alkukansio;
  test::onNextModal([&](QWidget* d) {
    alkukansio = test::control<QLabel>(d, "lblPolku")->text();
    test::click(d, "OK");  // the plan's own name
  });
  o.aloitus()->painikettaPainettu(frmAloitus::Varmuuskopio);
  EXPECT_EQ(QDir(alkukansio), QDir(kansio));
  ASSERT_TRUE(QFile::exists(kansio + "/Koti.s90"));

  test::setFarmName(plan, "Muutettu");
  QStringList listattu;
  test::onNextModal([&](QWidget* d) {
    auto* lista = test::control<QListWidget>(d, "fLstTiedostot");
    for (int i = 0; i < lista->count(); ++i) listattu << lista->item(i)->text();
    lista->setCurrentRow(0);
    test::click(d, "OK");
  });
  script.then(ui::Yes);  // over the plan of the same name
  const QString palautettu = frmHaeVarmuuskopio::HaeKopio(f.folder.path());
  EXPECT_EQ(listattu, QStringList{"Koti.s90"});
  EXPECT_EQ(QFileInfo(palautettu), QFileInfo(plan));
  EXPECT_EQ(test::farmName(plan), "Alkuperäinen");
}

TEST(Tiedostonhoito, StartWindowButtonsOpenTheDialogs) {
  test::PlanFiles f;
  const QString plan = f.plan("Koti.s90");
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Kotitila", plan));
  Ohjelma o;
  o.avausikkunanKestoMs = 0;
  kytkeTiedostonhoito(o.kytkennat);
  o.paivitaKomennot();
  ASSERT_TRUE(o.kaynnista());
  gOhjelmanAsetukset.sVarmuuskopioKansio = f.backups.path() + "/";
  const auto painike = [&](int i) {
    return o.aloitus()->findChild<QToolButton*>(QString("imgPainike_%1").arg(i));
  };
  // Opening and a new plan come with the plan window and the new-plan dialog.
  EXPECT_FALSE(painike(frmAloitus::Avaa)->isEnabled());
  EXPECT_FALSE(painike(frmAloitus::Uusi)->isEnabled());
  for (int i : {frmAloitus::Varmuuskopio, frmAloitus::Yllapito, frmAloitus::Versio})
    EXPECT_TRUE(painike(i)->isEnabled()) << i;

  test::MessageScript script;
  script.then(ui::Ok);
  test::onNextModal([&](QWidget* d) {
    test::control<QLineEdit>(d, "txtTiedosto")->setText(f.backups.path() + "/Koti");
    test::click(d, "OK");
  });
  o.aloitus()->painikettaPainettu(frmAloitus::Varmuuskopio);
  EXPECT_EQ(script.texts(), QStringList{"Suunnitelmaan mahdollisesti kuuluvien karttojen "
                                        "varmuuskopiointi on suoritettava erikseen "
                                        "kartta-ikkunasta käsin."});
  EXPECT_TRUE(QFile::exists(f.backup("Koti.s90")));

  test::onNextModal([&](QWidget* d) {
    test::click(d, "cmdEhdota");
    test::click(d, "cmdHyvaksy");
  });
  o.aloitus()->painikettaPainettu(frmAloitus::Versio);
  auto* lista = o.aloitus()->findChild<QListWidget*>("lstSuunnitelmat");
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->item(1)->text(), "Kotitila Versio A");

  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(test::control<QLineEdit>(d, "txtNimi_0")->text(), "Kotitila");
    EXPECT_EQ(test::control<QLineEdit>(d, "txtNimi_1")->text(), plan);
    test::click(d, "cmdPeruuta");
  });
  lista->setCurrentRow(0);
  o.aloitus()->painikettaPainettu(frmAloitus::Yllapito);
}

// One entry per plan file, through the start window and its maintenance
// dialog: a backup restored over a listed plan, from the backup folder or
// from another folder, keeps the plan's entry and adds none; a plan listed
// already is not added again; and where a registry holds two entries of one
// file (as an earlier version left it), removing one from the list removes
// the entry chosen, the other stays.
TEST(Tiedostonhoito, OneEntryPerPlanAndARemovalTakesTheChosenEntry) {
  test::PlanFiles f;
  const QString plan = f.plan("Savo.s90");
  test::setFarmName(plan, "Nyt");
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Savon marjatila", plan, QString("2027")));
  const QString oma = "Savon marjatila -27|" + plan;
  Ohjelma o;
  o.avausikkunanKestoMs = 0;
  kytkeTiedostonhoito(o.kytkennat);
  o.paivitaKomennot();
  ASSERT_TRUE(o.kaynnista());
  gOhjelmanAsetukset.sVarmuuskopioKansio = f.backups.path() + "/";
  auto* lista = o.aloitus()->findChild<QListWidget*>("lstSuunnitelmat");
  const auto valitseRivi = [&](const QString& teksti) {
    const auto rivit = lista->findItems(teksti, Qt::MatchExactly);
    ASSERT_EQ(rivit.size(), 1) << teksti.toStdString();
    lista->setCurrentItem(rivit[0]);
  };
  const auto listassa = [&] {
    QStringList t;
    for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
    return t;
  };
  QTemporaryDir muualla;
  const QString kopioMuualla = f.plan("Savo.s90", muualla.path());
  test::setFarmName(kopioMuualla, "Muualta");
  const QString kopioKansiossa = f.plan("Savo.s90", f.backups.path());
  test::setFarmName(kopioKansiossa, "Kopiokansiosta");
  const struct {
    const char* mika;
    int mista;  // the answer to where the copy comes from
    std::function<void(QWidget*)> valitse;
    const char* tila;
  } palautukset[] = {
      {"from the backup folder", ui::Yes,
       [](QWidget* k) {
         test::control<QListWidget>(k, "fLstTiedostot")->setCurrentRow(0);
         test::click(k, "OK");
       },
       "Kopiokansiosta"},
      {"from another folder", ui::No,
       [&](QWidget* k) {
         test::control<QLineEdit>(k, "txtTiedosto")->setText(kopioMuualla);
         test::click(k, "OK");
       },
       "Muualta"},
  };
  for (const auto& p : palautukset) {
    SCOPED_TRACE(p.mika);
    test::MessageScript script;
    script.then(p.mista).then(ui::Yes);  // over the plan of the same name
    valitseRivi("Savon marjatila -27");
    test::onNextModal([&](QWidget* d) {
      test::control<QRadioButton>(d, "optToiminto_4")->click();
      test::onNextModal(p.valitse);
      test::click(d, "cmdOK");
    });
    o.aloitus()->painikettaPainettu(frmAloitus::Yllapito);
    EXPECT_EQ(test::farmName(plan), p.tila) << "restored";
    EXPECT_EQ(test::PlanFiles::registry(), QStringList{oma});
    EXPECT_EQ(listassa(), QStringList{"Savon marjatila -27"});
  }

  // Added by hand under another name: told, and the list stays.
  {
    test::MessageScript script;
    script.acceptAll();
    valitseRivi("Savon marjatila -27");
    test::onNextModal([&](QWidget* d) {
      test::control<QRadioButton>(d, "optToiminto_3")->click();
      test::control<QLineEdit>(d, "txtNimi_0")->setText("Toinen nimi");
      test::control<QLineEdit>(d, "txtNimi_1")->setText(plan);
      test::click(d, "cmdOK");
      EXPECT_TRUE(d->isVisible());
      test::click(d, "cmdPeruuta");
    });
    o.aloitus()->painikettaPainettu(frmAloitus::Yllapito);
    EXPECT_EQ(script.texts(),
              QStringList{"Suunnitelma on jo listassa nimellä \"Savon marjatila -27\"."});
    EXPECT_EQ(test::PlanFiles::registry(), QStringList{oma});
  }

  // Two entries of one file from before: either one removed, the other stays.
  const QString toinen = "Palautettu varmuuskopio 18.12.26";
  for (const QString& poistettava : {toinen, QString("Savon marjatila -27")}) {
    SCOPED_TRACE(poistettava.toStdString());
    test::rawSql(gOhjelmanAsetukset.sYhteinenKanta,
                 "DELETE FROM SUUNNITELMAT; INSERT INTO SUUNNITELMAT (SuunTunnus, SuunPolku) "
                 "VALUES ('Savon marjatila -27', '" +
                     plan + "'), ('" + toinen + "', '" + plan + "')");
    ASSERT_TRUE(TaytaSuunnitelmalista());
    test::MessageScript script;
    script.then(ui::Yes);
    valitseRivi(poistettava);
    test::onNextModal([&](QWidget* d) {
      test::control<QRadioButton>(d, "optToiminto_1")->click();
      test::click(d, "cmdOK");
    });
    o.aloitus()->painikettaPainettu(frmAloitus::Yllapito);
    const QString jaa = poistettava == toinen ? QString("Savon marjatila -27") : toinen;
    EXPECT_EQ(test::PlanFiles::registry(), QStringList{jaa + "|" + plan});
    EXPECT_EQ(listassa(), QStringList{jaa});
    EXPECT_TRUE(QFile::exists(plan));
  }
}

TEST(Tiedostonhoito, BackupFolderFromItsOwnFile) {
  test::TempProgramFolder folder;
  tOhjelmanAsetukset a;
  ASSERT_TRUE(LueAlustustiedosto(a, folder.path()));
  EXPECT_EQ(a.sVarmuuskopioKansio, QDir::homePath() + "/Ralvo-varmuuskopiot/");
  const struct {
    const char* file;
    QString folder;
  } cases[] = {
      {"# kansio\nkansio=varmistukset\n", folder.file("varmistukset/")},
      {"kansio=/media/muisti/Ralvo\r\n", "/media/muisti/Ralvo/"},
      // Not a Qt resource: a relative name, whatever its first character.
      {"kansio=:varmuus\n", folder.file(":varmuus/")},
      {"kansio=:/varmuus\n", folder.file(":/varmuus/")},
      {"kansio=~/kopiot\n", QDir::homePath() + "/kopiot/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::writeFile(folder.file("varmuuskopiot.ini"), c.file);
    ASSERT_TRUE(LueAlustustiedosto(a, folder.path()));
    EXPECT_EQ(a.sVarmuuskopioKansio, c.folder);
  }
}

// Files a user edits by hand may be saved in Windows-1252: read as such when
// their bytes are not UTF-8, never as replacement characters.
TEST(Tiedostonhoito, UserEditedFilesReadAsUtf8OrWindows1252) {
  test::TempProgramFolder folder;
  tOhjelmanAsetukset a;
  const struct {
    const char* what;
    QByteArray file;
  } cases[] = {
      {"Windows-1252", "kansio=/srv/varmuus/\xC4ij\xE4l\xE4\r\n"},
      {"UTF-8", "kansio=/srv/varmuus/\xC3\x84ij\xC3\xA4l\xC3\xA4\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBFkansio=/srv/varmuus/\xC3\x84ij\xC3\xA4l\xC3\xA4\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::writeFile(folder.file("varmuuskopiot.ini"), c.file);
    ASSERT_TRUE(LueAlustustiedosto(a, folder.path()));
    EXPECT_EQ(a.sVarmuuskopioKansio, "/srv/varmuus/Äijälä/");
  }
  const auto palauta = qScopeGuard(
      [ennen = gOhjelmanAsetukset.sOhjelmaKansio] { gOhjelmanAsetukset.sOhjelmaKansio = ennen; });
  gOhjelmanAsetukset.sOhjelmaKansio = folder.path();
  const struct {
    const char* what;
    QByteArray file;
    const char* nimi;
  } myyjat[] = {
      {"Windows-1252", "J\xE4lleenmyyj\xE4 Oy\r\nMets\xE4tie 1\r\n", "Jälleenmyyjä Oy"},
      {"Windows-1252 beyond Latin-1", "Kylv\xF6 \x96 Lannoite \x80\r\nMets\xE4tie 1\r\n",
       "Kylvö – Lannoite €"},
      {"UTF-8 with its mark",
       "\xEF\xBB\xBFKylv\xC3\xB6 \xE2\x80\x93 Lannoite \xE2\x82\xAC\nMets\xC3\xA4tie 1\n",
       "Kylvö – Lannoite €"},
      {"Windows-1252 behind a UTF-8 mark",
       "\xEF\xBB\xBFKylv\xF6 \x96 Lannoite \x80\r\nMets\xE4tie 1\r\n", "Kylvö – Lannoite €"},
  };
  for (const auto& c : myyjat) {
    SCOPED_TRACE(c.what);
    test::writeFile(folder.file("myyja.txt"), c.file);
    tMyyjanTiedot myyja;
    ASSERT_TRUE(LueMyyjanTiedot(myyja));
    EXPECT_EQ(myyja.nimi, QString::fromUtf8(c.nimi));
    EXPECT_EQ(myyja.katuosoite, "Metsätie 1");
  }
}

namespace {

// How far a picture's colours lie from its own disabled rendering, 0 to 255
// a channel on average over its drawn pixels: a grey outline stays near its
// greyed copy and reads as a disabled command.
double erotusHarmaasta(const QIcon& kuvake, QSize koko) {
  const QImage tavallinen =
      kuvake.pixmap(koko, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage harmaa =
      kuvake.pixmap(koko, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
  double summa = 0;
  int pikseleita = 0;
  for (int y = 0; y < tavallinen.height(); ++y)
    for (int x = 0; x < tavallinen.width(); ++x) {
      const QRgb a = tavallinen.pixel(x, y), b = harmaa.pixel(x, y);
      if (qAlpha(a) < 128) continue;
      summa += (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                std::abs(qBlue(a) - qBlue(b))) /
               3.0;
      ++pikseleita;
    }
  return pikseleita ? summa / pikseleita : 0;
}

}  // namespace

// "Luo uusi suunnitelma" is a command like "Avaa" and "Tee varmuuskopio":
// its picture stands apart from its greyed copy as theirs do.
TEST(Aloitusikkuna, TheNewPlanPictureDoesNotLookDisabled) {
  test::PlanFiles f;
  Ohjelma o;
  o.avausikkunanKestoMs = 0;
  ASSERT_TRUE(o.kaynnista());
  const auto kuvake = [&](int i) {
    return o.aloitus()->findChild<QToolButton*>(QString("imgPainike_%1").arg(i));
  };
  QToolButton* uusi = kuvake(frmAloitus::Uusi);
  ASSERT_NE(uusi, nullptr);
  // A grey outline lies a few units from its greyed copy; the open and
  // save pictures some 40 to 60.
  EXPECT_GT(erotusHarmaasta(uusi->icon(), uusi->iconSize()), 15.0);
}
