// SPDX-License-Identifier: MIT
// The map window: opening maps (missing files, recent list), which layers
// the boxes show, the busy state, the farm and map dialog, and the plan
// window's "Kartta".
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <thread>

#include "app/MapHooks.h"
#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/RollOverQuestions.h"
#include "frame/forms/Ohjelma.h"
#include "map/Karttaikkuna.h"
#include "map/basKartta.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmKartta.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/DiskSteps.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "support/BmpFiles.h"
#include "support/IsolatedTrash.h"
#include "support/MessageScript.h"
#include "support/Nelio.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

class MapWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    gKarttaikkuna.reset();
    gKarttakerrokset = {
        QStringLiteral("LOHKOT"),     QStringLiteral("ESTEET"),        QStringLiteral("VIIVAT"),
        QStringLiteral("LOHKOT_TXT"), QStringLiteral("LANNOITUS_TXT"), QStringLiteral("LANTA_TXT"),
        QStringLiteral("HOITO_TXT"),  QStringLiteral("KORJUU_TXT"),    QStringLiteral("VAPAA_TXT")};
    juuri = HaeKarttojenJuurikansio();
    QDir(juuri).mkdir(QStringLiteral("koti"));
    kansio = juuri + QStringLiteral("/koti");
    cad::CadCanvas c;
    LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio);
    taulu = kansio + QStringLiteral("/pelto");
    test::BmpSpec s;
    s.width = 100;
    s.height = 200;
    bmp = test::writeBmp(kansio + QStringLiteral("/pelto.bmp"), s);
    test::MessageScript hiljaa;
    TallennaTaustakartanNimi(c, taulu, bmp);
    w = frmKartta::nayta(nullptr);
    w->resize(900, 600);
  }
  void TearDown() override {
    if (w) {
      w->mbToimintoKesken = false;
      delete w.data();
    }
  }
  template <class T>
  T* ohjain(const char* nimi) {
    return w->findChild<T*>(QLatin1String(nimi));
  }
  void asetaMitat() {
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    KirjoitaAsetus(c, QStringLiteral("1"), QStringLiteral("400"), QStringLiteral("800"));
    c.UseTable({});
  }

  // Through the farm and map dialog: "Poista kartta" on PELTO, then "Poista
  // tila" on its farm; the farm folder's files after each.
  void poistaPeltoJaTila(QStringList& jaljella, QStringList& tilaJaljella) {
    test::onNextModal([&](QWidget* d) {
      auto* tilat = test::control<QListWidget>(d, "lstTilat");
      tilat->setCurrentRow(0);
      Q_EMIT tilat->itemClicked(tilat->item(0));
      auto* kartat = test::control<QListWidget>(d, "lstKartat");
      const auto pelto = kartat->findItems(QStringLiteral("PELTO"), Qt::MatchExactly);
      ASSERT_EQ(pelto.size(), 1);
      kartat->setCurrentItem(pelto[0]);
      test::click(d, "cmdPoista_1");
      jaljella = QDir(kansio).entryList(QDir::Files | QDir::Hidden);
      tilat->setCurrentRow(0);
      Q_EMIT tilat->itemClicked(tilat->item(0));
      test::click(d, "cmdPoista_0");
      tilaJaljella = QDir(kansio).entryList(QDir::Files | QDir::Hidden);
      test::reject(d);
    });
    ohjain<QPushButton>("cmdUusiKartta_1")->click();
  }

  test::TempProgramFolder ohjelma;
  QString juuri, kansio, taulu, bmp;
  QPointer<frmKartta> w;
};

}  // namespace

TEST_F(MapWindow, OpeningWarnsOfMissingFilesAndKeepsTheMapShown) {
  test::MessageScript viestit;
  viestit.acceptAll();
  w->AvaaMaarattyKartta({});
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(viestit.count(), 0);
  EXPECT_EQ(w->msDBFTiedosto, QString());

  w->AvaaMaarattyKartta(kansio + QStringLiteral("/ei.dbf"));
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Karttaa: ") + kansio + QStringLiteral("/ei.dbf ei löydy levyltä"));

  // Without extension; the default size is told once, the parcels and
  // their names are shown.
  viestit.clear();
  w->AvaaMaarattyKartta(taulu);
  EXPECT_EQ(w->msDBFTiedosto, taulu);
  EXPECT_EQ(w->msTaustakartta, bmp);
  EXPECT_FALSE(w->mbOnkoMittakaavaAnnettu);
  ASSERT_EQ(viestit.count(), 1);
  EXPECT_TRUE(viestit.lastText().startsWith(QStringLiteral("Kartan leveyttä ja korkeutta")));
  EXPECT_TRUE(ohjain<QCheckBox>("chkNaytaKerrokset_0")->isChecked());
  EXPECT_TRUE(ohjain<QCheckBox>("chkNaytaTeksti_0")->isChecked());
  EXPECT_EQ(w->ocxKartta().backgroundImage(), bmp);

  QFile::copy(taulu + QStringLiteral(".dbf"), kansio + QStringLiteral("/toinen.dbf"));
  viestit.clear();
  w->AvaaMaarattyKartta(kansio + QStringLiteral("/toinen"));
  EXPECT_EQ(viestit.lastText(),
            kansio + QStringLiteral("/toinen.dbf\rKartan indeksitiedostoa ei löydy. Palauta "
                                    "kartan varmuuskopio."));
  EXPECT_EQ(w->msDBFTiedosto, taulu);
}

TEST_F(MapWindow, BoxesShowLayersOnlyOnAScaledMap) {
  test::MessageScript viestit;
  viestit.acceptAll();
  w->AvaaMaarattyKartta(taulu);
  viestit.clear();
  auto* esteet = ohjain<QCheckBox>("chkNaytaKerrokset_1");
  esteet->click();
  EXPECT_TRUE(esteet->isChecked());
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kartan mittakaavaa ei ole annettu. Anna "
                                               "mittakaava välilehdeltä \"Kartta\""));

  asetaMitat();
  w->AvaaMaarattyKartta(taulu);
  EXPECT_TRUE(w->mbOnkoMittakaavaAnnettu);
  viestit.clear();
  auto* vainYksi = ohjain<QCheckBox>("chkVainYksiAihe");
  auto* hoito = ohjain<QCheckBox>("chkNaytaTeksti_3");
  auto* korjuu = ohjain<QCheckBox>("chkNaytaTeksti_4");
  korjuu->click();
  vainYksi->click();  // two topics shown: all go
  EXPECT_FALSE(korjuu->isChecked());
  EXPECT_FALSE(ohjain<QCheckBox>("chkNaytaTeksti_0")->isChecked());
  korjuu->click();
  hoito->click();
  EXPECT_TRUE(hoito->isChecked());
  EXPECT_FALSE(korjuu->isChecked());
  ohjain<QPushButton>("cmdPiilotaTekstit")->click();
  EXPECT_FALSE(hoito->isChecked());
  EXPECT_EQ(viestit.count(), 0);

  ohjain<QPushButton>("cmdNykyinenKartta")->click();
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kartta: ") + taulu + QStringLiteral(".dbf\n") +
                                    QStringLiteral("Taustakartta: ") + bmp +
                                    QStringLiteral("\nKartan mitat: leveys 400 m, korkeus 800 m"));
}

// The layers the window starts with are shown, not stored: a map opened
// and closed with no box touched is not written, also after a session that
// changed its view. A box touched is written at the close, over the layer
// records alone.
TEST_F(MapWindow, ClosingWritesTheViewOnlyAfterABoxWasTouched) {
  test::MessageScript viestit;
  viestit.acceptAll();
  asetaMitat();
  const QString dbf = taulu + QStringLiteral(".dbf");
  struct Tiedosto {
    QByteArray tavut;
    qint64 inode = 0, aika = 0;
    bool operator==(const Tiedosto&) const = default;
  };
  const auto tiedosto = [&dbf] {
    Tiedosto t;
    QFile f(dbf);
    struct stat st {};
    if (f.open(QIODevice::ReadOnly) && ::stat(QFile::encodeName(dbf).constData(), &st) == 0)
      t = {f.readAll(), qint64(st.st_ino),
           qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    return t;
  };
  const auto istunto = [&](bool kosketaan) {
    if (!w) w = frmKartta::nayta(nullptr);
    w->AvaaMaarattyKartta(taulu);
    if (kosketaan) ohjain<QCheckBox>("chkNaytaKerrokset_0")->click();
    delete w.data();
  };
  const Tiedosto alussa = tiedosto();
  istunto(false);
  EXPECT_TRUE(tiedosto() == alussa) << "written with no box touched";

  istunto(true);
  const Tiedosto muutettu = tiedosto();
  ASSERT_NE(muutettu.tavut, alussa.tavut);
  EXPECT_EQ(muutettu.inode, alussa.inode);
  // Only layer records differ: each record's first byte after its mark is
  // its SECTION.
  const int otsake = qFromLittleEndian<quint16>(alussa.tavut.constData() + 8);
  const int pituus = qFromLittleEndian<quint16>(alussa.tavut.constData() + 10);
  ASSERT_EQ(muutettu.tavut.size(), alussa.tavut.size());
  for (qsizetype at = otsake; at + pituus <= alussa.tavut.size(); at += pituus)
    if (alussa.tavut.mid(at, pituus) != muutettu.tavut.mid(at, pituus))
      EXPECT_EQ(alussa.tavut[at + 1], 'L') << at;

  istunto(false);  // the day after
  EXPECT_TRUE(tiedosto() == muutettu) << "written with no box touched";
}

TEST_F(MapWindow, WhileBusyTabsStayPutMenusStayClosedAndClosingIsRefused) {
  test::MessageScript viestit;
  viestit.acceptAll();
  w->show();
  ohjain<QPushButton>("cmdNykyinenKartta")->click();
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Kartta: ?\nTaustakartta: ?\nMittakaavaa ei ole asetettu."));

  auto* tab = ohjain<QTabWidget>("tabToiminnot");
  tab->setCurrentIndex(2);
  EXPECT_EQ(w->valilehti(), QStringLiteral("Tekstit"));
  w->mbToimintoKesken = true;
  tab->setCurrentIndex(0);
  EXPECT_EQ(tab->currentIndex(), 2);
  Q_EMIT w->ocxKartta().PointClicked(2, 0, 0);
  EXPECT_FALSE(w->ponnahdusvalikko(QStringLiteral("Tekstit"))->isVisible());
  viestit.clear();
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(viestit.lastText().endsWith(
      QStringLiteral(" -ohjelmaa ei voida sulkea. Kartan toiminto on kesken.")));
  w->mbToimintoKesken = false;
  Q_EMIT w->ocxKartta().PointClicked(2, 0, 0);
  QMenu* menu = w->ponnahdusvalikko(QStringLiteral("Tekstit"));
  EXPECT_TRUE(menu->isVisible());
  menu->close();

  // The commands take part in the busy state.
  w->EstaOhjaimet({});
  EXPECT_FALSE(ohjain<QPushButton>("cmdVaihdaKartta")->isEnabled());
  w->SalliOhjaimet();
  EXPECT_TRUE(ohjain<QPushButton>("cmdVaihdaKartta")->isEnabled());
  EXPECT_TRUE(ohjain<QPushButton>("cmdLiitaLohkoihin")->isEnabled());
  EXPECT_TRUE(ohjain<QPushButton>("cmdTulosta")->isEnabled());
}

TEST_F(MapWindow, FullViewGivesTheCanvasTheWholeWidth) {
  w->show();
  const int ennen = w->kangas()->width();
  w->MuutaNaytonKoko(QStringLiteral("suuri"));
  QApplication::processEvents();
  EXPECT_GT(w->kangas()->width(), ennen);
  EXPECT_EQ(w->kangas()->x(), 0);
  w->MuutaNaytonKoko();
  QApplication::processEvents();
  EXPECT_EQ(w->kangas()->width(), ennen);
}

TEST_F(MapWindow, NewMapOfTheOnlyFarmKeepsTheBackgroundChosenFromTheList) {
  test::MessageScript viestit;
  viestit.acceptAll();
  test::writeBmp(kansio + QStringLiteral("/uusi.bmp"), {});
  test::onNextModal([&](QWidget* d) {
    auto* tilat = test::control<QListWidget>(d, "lstTilat");
    ASSERT_EQ(tilat->count(), 1);
    tilat->setCurrentRow(0);
    Q_EMIT tilat->itemClicked(tilat->item(0));
    auto* taustat = test::control<QListWidget>(d, "lstTaustat");
    const auto osumat = taustat->findItems(QStringLiteral("UUSI.BMP"), Qt::MatchExactly);
    ASSERT_EQ(osumat.size(), 1);
    osumat[0]->setSelected(true);
    test::typeText(d, "txtNimi", QStringLiteral("Pelto3"));
    test::control<QRadioButton>(d, "optTaustakartta_1")->setChecked(true);
    test::click(d, "cmdLuoUusi_1");  // accepts and closes
    if (d->isVisible()) test::reject(d);
  });
  ohjain<QPushButton>("cmdUusiKartta_1")->click();
  EXPECT_FALSE(viestit.texts().contains(QStringLiteral(
      "Uuteen karttaan liitettävää taustaa ei ole valittu taustakarttojen listasta.")));
  cad::CadCanvas c;
  QString tausta;
  LueTaustakartanNimi(c, kansio + QStringLiteral("/Pelto3"), tausta);
  EXPECT_EQ(tausta, kansio + QStringLiteral("/uusi.bmp"));
}

TEST_F(MapWindow, ANewMapIsOpenedAndItsScaleShowsTheDefaultSizeInForce) {
  test::MessageScript viestit;
  viestit.acceptAll();
  test::writeBmp(kansio + QStringLiteral("/uusi.bmp"), {});
  test::onNextModal([&](QWidget* d) {
    auto* tilat = test::control<QListWidget>(d, "lstTilat");
    tilat->setCurrentRow(0);
    Q_EMIT tilat->itemClicked(tilat->item(0));
    auto* taustat = test::control<QListWidget>(d, "lstTaustat");
    taustat->findItems(QStringLiteral("UUSI.BMP"), Qt::MatchExactly).value(0)->setSelected(true);
    test::typeText(d, "txtNimi", QStringLiteral("Pelto3"));
    test::control<QRadioButton>(d, "optTaustakartta_1")->setChecked(true);
    test::click(d, "cmdLuoUusi_1");
  });
  ohjain<QPushButton>("cmdUusiKartta_1")->click();
  EXPECT_EQ(w->msDBFTiedosto, kansio + QStringLiteral("/Pelto3"));
  EXPECT_EQ(QFileInfo(w->msTaustakartta), QFileInfo(kansio + QStringLiteral("/uusi.bmp")));
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("lev.= 100m ja kork.= 200m")));
  EXPECT_EQ(gKarttaikkuna.mcolViimeisetKartat, QStringList({w->msDBFTiedosto}));

  QString leveys, korkeus;
  test::onNextWindow(QStringLiteral("frmMuutos"), [&](QWidget* d) {
    leveys = test::textOf(d, "txtMitat_0");
    korkeus = test::textOf(d, "txtMitat_1");
    d->close();
  });
  ohjain<QPushButton>("cmdAsetaMitat")->click();
  EXPECT_EQ(leveys, QStringLiteral("100"));
  EXPECT_EQ(korkeus, QStringLiteral("200"));
}

TEST_F(MapWindow, NewFarmAndMapFromDiskThenOpenedWithTheDefaultSize) {
  test::MessageScript viestit;
  viestit.acceptAll();
  test::BmpSpec s;
  const QString lahde = test::writeBmp(ohjelma.file(QStringLiteral("skannattu.BMP")), s);
  frmKartta::tiedostovalinta() = [&](const QString&, const QString&) { return lahde; };
  test::onNextModal([&](QWidget* d) {
    test::typeText(d, "txtNimi", QStringLiteral("Oma Tila"));
    test::click(d, "cmdLuoUusi_0");
    EXPECT_TRUE(QFileInfo(juuri + QStringLiteral("/oma tila")).isDir());
    test::typeText(d, "txtNimi", QStringLiteral("Pelto2"));
    test::control<QRadioButton>(d, "optTaustakartta_2")->setChecked(true);
    test::click(d, "cmdLuoUusi_1");  // accepts and closes
  });
  ohjain<QPushButton>("cmdUusiKartta_1")->click();
  const QString uusi = juuri + QStringLiteral("/oma tila/Pelto2");
  EXPECT_TRUE(QFile::exists(uusi + QStringLiteral(".dbf")));
  EXPECT_TRUE(QFile::exists(juuri + QStringLiteral("/oma tila/pelto2.bmp")));
  cad::CadCanvas c;
  QString tausta;
  LueTaustakartanNimi(c, uusi, tausta);
  EXPECT_EQ(tausta, juuri + QStringLiteral("/oma tila/pelto2.bmp"));

  test::onNextModal([&](QWidget* d) {
    auto* tilat = test::control<QListWidget>(d, "lstTilat");
    ASSERT_EQ(tilat->count(), 2);
    const auto osumat = tilat->findItems(QStringLiteral("OMA TILA"), Qt::MatchExactly);
    ASSERT_EQ(osumat.size(), 1);
    tilat->setCurrentItem(osumat[0]);
    Q_EMIT tilat->itemClicked(osumat[0]);
    EXPECT_EQ(test::textOf(d, "lblKartta"), QStringLiteral("Kartta: PELTO2"));
    test::click(d, "cmdAvaa");
  });
  viestit.clear();
  ohjain<QPushButton>("cmdVaihdaKartta")->click();
  EXPECT_EQ(w->msDBFTiedosto, uusi);
  ASSERT_EQ(viestit.count(), 1);  // the default size only
  EXPECT_TRUE(viestit.lastText().startsWith(QStringLiteral("Kartan leveyttä ja korkeutta")));
  EXPECT_EQ(gKarttaikkuna.mcolViimeisetKartat, QStringList({uusi}));
  frmKartta::tiedostovalinta() = {};
}

// "Poista kartta" takes every file of the map to the trash, its code page's
// name too; "Poista tila" then empties the farm's folder of its other map
// and pictures and removes it, with no word of files left behind.
TEST_F(MapWindow, DeletingAMapAndThenItsFarmLeavesNoFileOfAMap) {
  test::IsolatedTrash roskakori;
  test::MessageScript viestit;
  viestit.acceptAll();
  cad::CadCanvas c;
  ASSERT_FALSE(LuoKarttatietokanta(c, QStringLiteral("niitty.dbf"), kansio).isEmpty());
  for (const char* p : {"/pelto.cpg", "/niitty.cpg"})
    ASSERT_TRUE(QFileInfo::exists(kansio + QLatin1String(p))) << p;
  QStringList jaljella, tilaJaljella;
  poistaPeltoJaTila(jaljella, tilaJaljella);
  EXPECT_EQ(jaljella, QStringList({QStringLiteral("niitty.cpg"), QStringLiteral("niitty.dbf"),
                                   QStringLiteral("niitty.ndx"), QStringLiteral("pelto.bmp")}));
  QStringList roskissa = QDir(roskakori.trashFiles()).entryList(QDir::Files);
  for (const char* p : {"pelto.cpg", "pelto.dbf", "pelto.ndx", "niitty.cpg"})
    EXPECT_TRUE(roskissa.contains(QLatin1String(p))) << p;
  EXPECT_EQ(tilaJaljella, QStringList());
  EXPECT_FALSE(QFileInfo::exists(kansio));
  EXPECT_TRUE(viestit.texts().filter(QStringLiteral("Tilakansiota ei voitu")).isEmpty())
      << viestit.texts().join(u'|').toStdString();
}

// A layer hidden, then the map's records changed in place by another
// program (its time put back): the close writes no view over them and says
// so in a box. With only the map's mode set meanwhile the view is written
// and nothing is said.
TEST_F(MapWindow, AViewIsNotWrittenOverAnotherProgramsRecordsAndThatIsTold) {
  const QString dbf = taulu + QStringLiteral(".dbf");
  for (const bool toisen : {false, true}) {
    SCOPED_TRACE(toisen ? "records changed by another program" : "its mode set");
    test::MessageScript viestit;
    viestit.acceptAll();
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    if (toisen)
      c.ShowLayer(QStringLiteral("LOHKOT"));
    else
      c.HideLayer(QStringLiteral("LOHKOT"));
    c.UseTable({});
    const QByteArray ennen = test::readFile(dbf);
    // The file's times come from the kernel's coarse clock: a tick apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (toisen) {
      ASSERT_GT(ennen.lastIndexOf("VIIVAT"), 0);
      test::rewriteKeepingTime(dbf, ennen.lastIndexOf("VIIVAT"), "REUNAT");
    } else {
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(dbf).constData(), &st), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(dbf).constData(), st.st_mode & 07777), 0);
    }
    const QByteArray kosketettu = test::readFile(dbf);
    c.CloseCanvas();
    if (!toisen) {
      EXPECT_EQ(viestit.count(), 0) << viestit.texts().join(u'|').toStdString();
      EXPECT_TRUE(test::readFile(dbf) != ennen) << "the view written";
      continue;
    }
    ASSERT_EQ(viestit.count(), 1);
    EXPECT_TRUE(viestit.lastText().contains(
        QStringLiteral("Karttatiedosto on muuttunut levyllä: toinen ohjelma on vaihtanut "
                       "pelto.dbf -tiedoston tilalle uuden tai muuttanut sitä sen jälkeen, kun "
                       "kartta luettiin. Kerrosten näkyvyyteen tehtyjä muutoksia ei tallennettu.")))
        << viestit.lastText().toStdString();
    EXPECT_TRUE(test::readFile(dbf) == kosketettu) << "their records kept";
  }
}

// A view write killed on its way leaves the map's undo file (and a copy's
// journal may be left too): "Poista kartta" takes them with the map, and
// "Poista tila" then finds no file of a map left.
TEST_F(MapWindow, DeletingAMapAfterAKilledViewWriteLeavesNoFileOfIt) {
  test::IsolatedTrash roskakori;
  test::MessageScript viestit;
  viestit.acceptAll();
  const pid_t lapsi = ::fork();
  ASSERT_GE(lapsi, 0);
  if (lapsi == 0) {
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    c.HideLayer(QStringLiteral("LOHKOT"));
    c.UseTable({});
    int syncit = 0;
    files::testing::setStepHook([&syncit](files::testing::Step s) {
      if (s == files::testing::Step::Sync && ++syncit == 2) ::raise(SIGKILL);
      return 0;
    });
    c.CloseCanvas();
    ::_exit(0);
  }
  int tila = 0;
  ::waitpid(lapsi, &tila, 0);
  ASSERT_TRUE(WIFSIGNALED(tila));
  ASSERT_TRUE(QFileInfo::exists(taulu + QStringLiteral(".dbf-undo")));
  test::writeFile(kansio + QStringLiteral("/.pelto.kesken"), "tietueet\n");
  QStringList jaljella, tilaJaljella;
  poistaPeltoJaTila(jaljella, tilaJaljella);
  EXPECT_EQ(jaljella, QStringList({QStringLiteral("pelto.bmp")}));
  EXPECT_EQ(tilaJaljella, QStringList());
  EXPECT_FALSE(QFileInfo::exists(kansio));
  EXPECT_TRUE(viestit.texts().filter(QStringLiteral("Tilakansiota ei voitu")).isEmpty())
      << viestit.texts().join(u'|').toStdString();
}

// "Palauta kopio" onto a full disk is told with the disk box naming the
// map's file, not as the program's error; nothing of the map is left.
TEST_F(MapWindow, ARestoreOntoAFullDiskIsToldWithTheDiskBox) {
  test::MessageScript viestit;
  viestit.acceptAll();
  QTemporaryDir muualla;
  cad::CadCanvas c;
  ASSERT_FALSE(LuoKarttatietokanta(c, QStringLiteral("niitty.dbf"), muualla.path()).isEmpty());
  frmKartta::tiedostovalinta() = [&](const QString&, const QString&) {
    return muualla.filePath(QStringLiteral("niitty.dbf"));
  };
  files::testing::setStepHook(
      [](files::testing::Step s) { return s == files::testing::Step::Write ? ENOSPC : 0; });
  test::onNextModal([&](QWidget* d) {
    auto* tilat = test::control<QListWidget>(d, "lstTilat");
    tilat->setCurrentRow(0);
    Q_EMIT tilat->itemClicked(tilat->item(0));
    test::click(d, "cmdPalauta");
    test::reject(d);
  });
  ohjain<QPushButton>("cmdUusiKartta_1")->click();
  files::testing::setStepHook({});
  frmKartta::tiedostovalinta() = {};
  EXPECT_EQ(
      viestit.lastText(),
      levyvirheenTeksti(61, QStringLiteral("Tiedostoa niitty.dbf ei voitu kirjoittaa: levyllä "
                                           "ei ole tarpeeksi tilaa")));
  EXPECT_FALSE(QFileInfo::exists(kansio + QStringLiteral("/niitty.dbf")));
}

// A map table cut short opens with one box, which names it damaged.
TEST_F(MapWindow, ADamagedMapTableIsToldOnceAsDamaged) {
  test::MessageScript viestit;
  viestit.acceptAll();
  const QString dbf = taulu + QStringLiteral(".dbf");
  const QByteArray ehja = test::readFile(dbf);
  test::writeFile(dbf, ehja.left(ehja.size() - 100));
  w->AvaaMaarattyKartta(taulu);
  ASSERT_EQ(viestit.count(), 1) << viestit.texts().join(u'|').toStdString();
  EXPECT_TRUE(viestit.lastText().startsWith(QStringLiteral("Karttataulu ") + dbf +
                                            QStringLiteral(" on vioittunut")));
}

// A picture picker starts in the folder of the last picture chosen, else
// in the home folder, and makes no folder: never among the backups, where
// a picture "from the diskette" was once looked for.
TEST_F(MapWindow, PicturePickersStartWhereTheLastPictureWasFound) {
  test::MessageScript viestit;
  viestit.acceptAll();
  QTemporaryDir muualla;
  const QString varmuus = QDir(muualla.path()).filePath(QStringLiteral("varmuuskopiot"));
  programState().gOhjelmanAsetukset.sVarmuuskopioKansio = varmuus;
  QDir(muualla.path()).mkdir(QStringLiteral("kuvat"));
  const QString kuvat = muualla.path() + QStringLiteral("/kuvat");
  const QString kuva = test::writeBmp(kuvat + QStringLiteral("/skannattu.bmp"), {});
  QStringList alut;
  QString vastaus;  // "" cancels
  frmKartta::tiedostovalinta() = [&](const QString& kansio, const QString&) {
    alut << kansio;
    return vastaus;
  };
  const auto levylta = [&] {
    test::onNextModal([&](QWidget* d) {
      test::typeText(d, "txtNimi", QStringLiteral("Pelto3"));
      test::control<QRadioButton>(d, "optTaustakartta_2")->setChecked(true);
      test::click(d, "cmdLuoUusi_1");  // "from the diskette": yes
      if (d->isVisible()) test::reject(d);
    });
    ohjain<QPushButton>("cmdUusiKartta_1")->click();
  };
  levylta();
  w->AvaaMaarattyKartta(taulu);
  vastaus = kuva;
  ohjain<QPushButton>("cmdUusiKartta_0")->click();
  EXPECT_EQ(w->msTaustakartta, kuva);
  vastaus.clear();
  levylta();
  EXPECT_EQ(alut, QStringList({QDir::homePath(), QDir::homePath(), kuvat}));
  EXPECT_FALSE(QFileInfo::exists(varmuus));
  frmKartta::tiedostovalinta() = {};
}

// "Hae tausta" and "Haetaan levyltä" ask the same reader: both take a
// picture stored top row first, a 16-bit one and an OS/2 one, and both
// refuse with the same box one whose header claims more than its file holds.
TEST_F(MapWindow, BothBackgroundButtonsTakeAndRefuseThePicturesAlike) {
  test::MessageScript viestit;
  viestit.acceptAll();
  struct Kuva {
    const char* nimi;
    test::BmpSpec spec;
    bool kelpaa;
  };
  test::BmpSpec ylhaalta;
  ylhaalta.width = 30;
  ylhaalta.height = 20;
  ylhaalta.topDown = true;
  test::BmpSpec kuusitoista = ylhaalta;
  kuusitoista.topDown = false;
  kuusitoista.bits = 16;
  kuusitoista.compression = 3;
  kuusitoista.masks[0] = 0xf800;
  kuusitoista.masks[1] = 0x07e0;
  test::BmpSpec os2;
  QImage paletti(30, 20, QImage::Format_Indexed8);
  paletti.setColorTable({qRgb(0, 0, 0), qRgb(10, 200, 30)});
  paletti.fill(1);
  os2.picture = paletti;
  os2.bits = 8;
  os2.headerSize = 12;
  os2.os2 = true;
  test::BmpSpec valtava;
  valtava.width = 16000;
  valtava.height = 16000;
  const Kuva kuvat[] = {{"ylhaalta", ylhaalta, true},
                        {"kuusitoista", kuusitoista, true},
                        {"os2", os2, true},
                        {"valtava", valtava, false}};
  int n = 0;
  for (const Kuva& k : kuvat) {
    SCOPED_TRACE(k.nimi);
    QByteArray tavut = test::bmpBytes(k.spec);
    if (!k.kelpaa) tavut.truncate(200);  // the rows the header claims are not there
    const QString kuva = ohjelma.file(QString::fromLatin1(k.nimi) + QStringLiteral(".bmp"));
    test::writeFile(kuva, tavut);
    frmKartta::tiedostovalinta() = [&](const QString&, const QString&) { return kuva; };

    w->AvaaMaarattyKartta(taulu);
    const QString ennen = w->msTaustakartta;
    viestit.clear();
    ohjain<QPushButton>("cmdUusiKartta_0")->click();
    EXPECT_EQ(w->msTaustakartta, k.kelpaa ? kuva : ennen);
    const QStringList haeTausta = viestit.texts();

    const QString nimi = QStringLiteral("Uusi%1").arg(++n);
    viestit.clear();
    test::onNextModal([&](QWidget* d) {
      test::typeText(d, "txtNimi", nimi);
      test::control<QRadioButton>(d, "optTaustakartta_2")->setChecked(true);
      test::click(d, "cmdLuoUusi_1");
      if (d->isVisible()) test::reject(d);
    });
    ohjain<QPushButton>("cmdUusiKartta_1")->click();
    EXPECT_EQ(QFile::exists(kansio + u'/' + nimi + QStringLiteral(".dbf")), k.kelpaa);
    const QStringList levylta = viestit.texts();
    if (k.kelpaa) continue;
    const QString kielto = QStringLiteral(
        "Taustakarttaa ei pystytty asettamaan. Tiedosto ei ole kelvollinen BMP-kuva.\nTiedosto "
        "on: ");
    ASSERT_FALSE(haeTausta.isEmpty());
    ASSERT_FALSE(levylta.isEmpty());
    EXPECT_TRUE(haeTausta.last().startsWith(kielto + kuva));
    EXPECT_EQ(levylta.last(), haeTausta.last());
  }
  frmKartta::tiedostovalinta() = {};
}

namespace {

// The plan of two parcels, "Kotipelto" (1) and "Alapelto" (2), open with
// the "Kartta" button wired; the farm folder "koti" made.
class MapButton : public test::PlanWindowFixture {
 protected:
  frmLannoitus* avaa() {
    kirjoita();
    if (!ohjelma->kytkennat.avaaSuunnitelma(polku)) return nullptr;
    QDir(HaeKarttojenJuurikansio()).mkdir(QStringLiteral("koti"));
    return ikkuna();
  }
  // The plan's parcels and farm; "Kartta" wired.
  void kirjoita() {
    kytkeKartta(*ohjelma);
    test::rawSql(polku,
                 "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, tauluTamaVuosi) VALUES "
                 "(1, 'Kotipelto', 2.5, 'UUSI '), (2, 'Alapelto', 1, 'UUSI ');"
                 "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, 1, -1), "
                 "(2, 1, -1);"
                 "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1), (2);"
                 "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, sSuunnittelutapa, "
                 "iVahennettyLannoitus, iLaajaperainenNurmituotanto) VALUES "
                 "('Koetila', '2026', 1, 'Tarkennettu', 1, 2);");
  }
  // The plan's "Kartta" in the main window maximized on a 1024 x 768
  // screen, where a window manager takes its title bar and edges: the map
  // window.
  void karttaTaydessaIkkunassa(frmKartta*& kartta) {
    frmLannoitus* suunnitelma = avaa();
    ASSERT_NE(suunnitelma, nullptr);
    const int palkki = ohjelma->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    const QRect ikkuna(0, palkki, 1024, 768 - palkki);
    ohjelma->show();
    ohjelma->setGeometry(ikkuna);
    QApplication::processEvents();
    ASSERT_EQ(ohjelma->size(), ikkuna.size());
    suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdKartta"))->click();
    kartta = frmKartta::nykyinen();
    ASSERT_NE(kartta, nullptr);
    // The window manager holds a maximized window at its size.
    ohjelma->setGeometry(ikkuna);
    QApplication::processEvents();
  }
  // The farm's map "pelto" with one parcel figure; its path with ".dbf".
  static QString peltoKuviolla(const QString& avain) {
    const QString kansio = HaeKarttojenJuurikansio() + QStringLiteral("/koti");
    cad::CadCanvas c;
    const QString kartta = LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), kansio);
    c.SelectWorkSlot(1);
    c.UseTable(kansio + QStringLiteral("/pelto"));
    test::piirraNelio(c, QStringLiteral("LOHKOT"), avain, 0, 0, 10);
    c.UseTable({});
    return kartta;
  }
};

}  // namespace

TEST_F(MapButton, KarttaDropsLinksOfMissingMapsAndOpensTheFirstMap) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmLannoitus* suunnitelma = avaa();
  ASSERT_NE(suunnitelma, nullptr);
  const QString juuri = HaeKarttojenJuurikansio();
  const QString olemassa = peltoKuviolla(QStringLiteral("F0000001"));
  const QString poistettu = juuri + QStringLiteral("/koti/poistettu.dbf");
  suunnitelma->mcolKarttojenLiitokset.clear();
  LisaaKartanLiitos(suunnitelma->mcolKarttojenLiitokset, 1, poistettu, QStringLiteral("F0000001"));
  LisaaKartanLiitos(suunnitelma->mcolKarttojenLiitokset, 2, olemassa, QStringLiteral("F0000001"));

  // Cancel: nothing removed, no window.
  viestit.acceptAll(false);
  viestit.then(ui::Cancel);
  suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdKartta"))->click();
  EXPECT_EQ(suunnitelma->mcolKarttojenLiitokset.size(), 2u);
  EXPECT_EQ(frmKartta::nykyinen(), nullptr);

  viestit.clear();
  viestit.acceptAll();
  suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdKartta"))->click();
  EXPECT_TRUE(viestit.texts().front().startsWith(
      QStringLiteral("Seuraava liitettyä karttaa ei ole levyllä: \r") + poistettu));
  ASSERT_EQ(suunnitelma->mcolKarttojenLiitokset.size(), 1u);
  colKartanAvaimet tallennetut;
  ASSERT_TRUE(LueKartanAvaimet(polku, tallennetut));
  ASSERT_EQ(tallennetut.size(), 1u);
  EXPECT_EQ(tallennetut[0].sKartanPolkunimi, olemassa);
  frmKartta* kartta = frmKartta::nykyinen();
  ASSERT_NE(kartta, nullptr);
  EXPECT_EQ(kartta->msDBFTiedosto + QStringLiteral(".dbf"), olemassa);
  EXPECT_EQ(gKarttaikkuna.mcolViimeisetKartat.size(), 1);
  delete kartta;
}

// A link whose figure the map lacks (its removal never reached the plan: a
// kill between the map's write and the plan's) is dropped from the plan at
// the map's open, told once naming the parcel; the others stay.
TEST_F(MapButton, KarttaDropsLinksOfFiguresTheMapLacksNamingTheParcel) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmLannoitus* suunnitelma = avaa();
  ASSERT_NE(suunnitelma, nullptr);
  const QString kartta = peltoKuviolla(QStringLiteral("F0000000"));
  colKartanAvaimet& liitokset = suunnitelma->mcolKarttojenLiitokset;
  liitokset.clear();
  LisaaKartanLiitos(liitokset, 1, kartta, QStringLiteral("F0000000"));
  LisaaKartanLiitos(liitokset, 2, kartta, QStringLiteral("F0000003"));
  ASSERT_TRUE(TallennaKartanAvaimet(polku, liitokset));

  viestit.clear();
  suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdKartta"))->click();
  const QStringList kerrotut = viestit.texts().filter(QStringLiteral("puuttuu kartalta"));
  ASSERT_EQ(kerrotut.size(), 1) << viestit.texts().join(u'|').toStdString();
  EXPECT_TRUE(kerrotut[0].contains(QStringLiteral("Alapelto")));
  EXPECT_FALSE(kerrotut[0].contains(QStringLiteral("Kotipelto")));
  colKartanAvaimet tallennetut;
  ASSERT_TRUE(LueKartanAvaimet(polku, tallennetut));
  for (const colKartanAvaimet* l : {&liitokset, &tallennetut}) {
    ASSERT_EQ(l->size(), 1u);
    EXPECT_EQ((*l)[0].lFKeyLohko, 1);
  }
  delete frmKartta::nykyinen();

  // Once dropped, not told again.
  viestit.clear();
  suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdKartta"))->click();
  EXPECT_TRUE(viestit.texts().filter(QStringLiteral("puuttuu kartalta")).isEmpty());
  delete frmKartta::nykyinen();
}

// After a roll-over that moved the map links on ("Siirretään uuteen"), the
// old plan's "Kartta" names the plan that holds them and opens an empty map
// window only when asked to.
TEST_F(MapButton, AnOldPlansKarttaNamesThePlanItsLinksMovedTo) {
  test::MessageScript viestit;
  viestit.acceptAll();
  kirjoita();
  // Balances in the bookkeeping, which the roll-over would ask for.
  test::rawSql(polku,
               "UPDATE KIRJANPITO SET siirtyvaN = '0', siirtyvaP = '0', siirtyvaK = '0', "
               "siirtyvaYmpN = '0', siirtyvaYmpP = '0';");
  QDir(HaeKarttojenJuurikansio()).mkdir(QStringLiteral("koti"));
  const QString kartta = peltoKuviolla(QStringLiteral("F0000000"));
  colKartanAvaimet liitokset;
  LisaaKartanLiitos(liitokset, 1, kartta, QStringLiteral("F0000000"));
  ASSERT_TRUE(TallennaKartanAvaimet(polku, liitokset));
  const QString uusi = QFileInfo(polku).dir().filePath(QStringLiteral("Koe Tila 2027.s90"));
  ASSERT_TRUE(QFile::copy(test::TempPlan::dataFile(QStringLiteral("suunR90.db")), uusi));
  QFile::setPermissions(uusi, QFile::permissions(uusi) | QFile::WriteOwner);
  valintaikkunat().siirretaankoKartanLiitokset = [] { return std::int16_t(1); };
  valintaikkunat().kysyVuosi = [] { return QStringLiteral("2027"); };
  QString nimi, vuosi;
  const std::int16_t siirretty = TeeSeuraavanVuodenSuunnitelma(polku, uusi, false, nimi, vuosi);
  valintaikkunat() = {};
  ASSERT_EQ(siirretty, -1) << viestit.texts().join(u'|').toStdString();
  // As the new-plan window registers the new plan.
  ASSERT_TRUE(LisaaSuunnitelmaListaan(nimi, uusi, vuosi));
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  frmLannoitus* suunnitelma = ikkuna();
  ASSERT_NE(suunnitelma, nullptr);
  ASSERT_TRUE(suunnitelma->mcolKarttojenLiitokset.empty());

  const QString kysymys = QStringLiteral(
                              "Tämän suunnitelman lohkoja ei ole liitetty karttaan. Tilan kartta "
                              "on siirretty vuoden 2027 suunnitelman käyttöön:\r") +
                          uusi +
                          QStringLiteral(
                              "\rAvaa kartta siitä suunnitelmasta.\r\rAvataanko "
                              "karttaikkuna silti ilman karttaa?");
  viestit.clear();
  viestit.then(ui::No);
  suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdKartta"))->click();
  EXPECT_EQ(viestit.texts(), QStringList{kysymys});
  EXPECT_EQ(frmKartta::nykyinen(), nullptr);

  viestit.clear();
  viestit.then(ui::Yes);
  suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdKartta"))->click();
  EXPECT_EQ(viestit.texts(), QStringList{kysymys});
  ASSERT_NE(frmKartta::nykyinen(), nullptr);
  EXPECT_EQ(frmKartta::nykyinen()->msDBFTiedosto, QString());
  delete frmKartta::nykyinen();
}

// A plan without links opens the map window with no map, and the hint strip
// tells where to get one: in a main window filling a 1024 x 768 screen the
// hint shows whole, within its label and the window.
TEST_F(MapButton, TheHintOfAPlanWithoutLinksIsWholeAt1024x768) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmKartta* kartta = nullptr;
  ASSERT_NO_FATAL_FAILURE(karttaTaydessaIkkunassa(kartta));
  const QLabel* opaste = kartta->lblOpaste;
  ASSERT_TRUE(
      opaste->text().endsWith(QStringLiteral("tai tee uusi painikkeella \"Käsittele karttoja\".")));
  const QRect tila = opaste->contentsRect();
  const QRect teksti = opaste->fontMetrics().boundingRect(
      tila, int(Qt::AlignLeft | Qt::AlignTop) | (opaste->wordWrap() ? Qt::TextWordWrap : 0),
      opaste->text());
  EXPECT_LE(teksti.width(), tila.width()) << "the text cut at its right end";
  EXPECT_LE(teksti.height(), tila.height()) << "the text's last line cut";
  const QRect ruudulla(opaste->mapTo(ohjelma.get(), tila.topLeft()), tila.size());
  EXPECT_TRUE(ohjelma->rect().contains(ruudulla))
      << "the label to " << ruudulla.right() << ", the window to " << ohjelma->width();
  delete kartta;
}

// The map below the hint stays where it is when the hint changes: the
// opening hint of a plan without links on two lines at 1024 x 768, a guide
// of one line, or none.
TEST_F(MapButton, TheMapKeepsItsPlaceWhenTheHintChanges) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmKartta* kartta = nullptr;
  ASSERT_NO_FATAL_FAILURE(karttaTaydessaIkkunassa(kartta));
  const QWidget* kangas = kartta->findChild<QWidget*>(QStringLiteral("ocxKartta"));
  ASSERT_NE(kangas, nullptr);
  // Its top on the main window and its height.
  const auto paikka = [&] {
    return std::pair(kangas->mapTo(ohjelma.get(), QPoint()).y(), kangas->height());
  };
  QLabel* opaste = kartta->lblOpaste;
  const int rivi = opaste->fontMetrics().lineSpacing();
  // The opening hint takes two lines there.
  ASSERT_GT(opaste->heightForWidth(opaste->contentsRect().width()), rivi * 3 / 2);
  const auto alussa = paikka();
  for (const QString& teksti :
       {QStringLiteral("Valitse kohde napsauttamalla vasemmalla painikkeella"), QString()}) {
    SCOPED_TRACE(teksti.toStdString());
    opaste->setText(teksti);
    QApplication::processEvents();
    EXPECT_EQ(paikka(), alussa);
  }
  delete kartta;
}

// The main window maximized on a 1024 x 768 screen, where a window manager
// takes its title bar and edges and keeps the window at that size, the map
// window as "Kartta" opens it in there: the side panel shows every control
// of each tab and its foot ("Tulosta", "Sulje") whole, with nothing to
// scroll.
TEST_F(MapButton, TheSidePanelIsWholeInAMainWindowFillingA1024x768Screen) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmKartta* kartta = nullptr;
  ASSERT_NO_FATAL_FAILURE(karttaTaydessaIkkunassa(kartta));
  auto* paneeli = kartta->findChild<QScrollArea*>(QStringLiteral("picKehys"));
  auto* valilehdet = kartta->findChild<QTabWidget*>(QStringLiteral("tabToiminnot"));
  ASSERT_TRUE(paneeli && valilehdet);
  for (int i = 0; i < valilehdet->count(); ++i) {
    valilehdet->setCurrentIndex(i);
    QApplication::processEvents();
    SCOPED_TRACE(valilehdet->tabText(i).toStdString());
    EXPECT_EQ(paneeli->verticalScrollBar()->maximum(), 0);
    const QRect nakyva(paneeli->viewport()->mapTo(ohjelma.get(), QPoint()),
                       paneeli->viewport()->size());
    for (const char* nimi : {"cmdTulosta", "cmdLopeta", "cmdPiilotaTekstit", "cmdOhje"}) {
      auto* b = kartta->findChild<QPushButton*>(QLatin1String(nimi));
      ASSERT_NE(b, nullptr) << nimi;
      const QRect r(b->mapTo(ohjelma.get(), QPoint()), b->size());
      EXPECT_TRUE(nakyva.contains(r) && ohjelma->rect().contains(r))
          << nimi << " at " << r.y() << ".." << r.bottom() << ", the panel to " << nakyva.bottom()
          << ", the window to " << ohjelma->height();
    }
  }
  delete kartta;
}
