// SPDX-License-Identifier: MIT
// The map window's figure commands: "Piirrä" through the result dialog,
// "Korjaa", "Muotoile", "Poista" of a linked parcel with the link save
// failing and working, the farm questions, "Tyhjennä", "Mittakaava" and
// "Muotoilut"; and the commands on a map that cannot be written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include <sys/stat.h>

#include "app/MapHooks.h"
#include "frame/forms/Ohjelma.h"
#include "map/KartanLiitokset.h"
#include "map/Karttaikkuna.h"
#include "map/basKartta.h"
#include "map/basKartta_asetukset.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_muotoilut.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmLiita.h"
#include "map/forms/frmMuutos.h"
#include "map/forms/frmTulos.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/DiskSteps.h"
#include "platform/cad/forms/CanvasWidget.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/forms/Application.h"
#include "support/BmpFiles.h"
#include "support/FileSizeLimit.h"
#include "support/MessageScript.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TestFiles.h"
#include "support/forms/MapWindowFixture.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

class MapFigureCommands : public test::MapWindowFixture {};

}  // namespace

TEST_F(MapFigureCommands, DrawnParcelIsStoredAndLabelsReturnToTheirCaptions) {
  piirraNelio(10, 10, 100);
  EXPECT_TRUE(onko(QStringLiteral("F0000000")));
  EXPECT_EQ(ohjain<QLabel>("lblMitta_3")->text(), QStringLiteral("Ala:"));
  EXPECT_FALSE(w->mbToimintoKesken);
  EXPECT_TRUE(ohjain<QPushButton>("cmdVaihdaKartta")->isEnabled());
}

// A fault while a command waits for the map reaches the event loop, whose
// box says the command was not finished; the window is not left busy: no
// disabled control, no hourglass, and the next command runs.
TEST_F(MapFigureCommands, AFaultMidwayLeavesTheWindowReadyForTheNextCommand) {
  piirraNelio(10, 10, 100);
  const ui::Application::EscapeHandler testin = ui::Application::setEscapeHandler({});
  for (const char* nappi :
       {"cmdKuvio_0", "cmdKuvio_1", "cmdEditoi_1", "cmdJaa", "cmdYhdista", "cmdArvioi_0"}) {
    bool heita = true;
    syote.whileWaiting = [&heita](const QString&) {
      if (std::exchange(heita, false)) throw std::runtime_error("keskeytetty");
    };
    test::MessageScript viestit;
    viestit.acceptAll();
    bool ohi = false;
    QPushButton* b = ohjain<QPushButton>(nappi);
    QTimer::singleShot(0, b, [b] { b->click(); });
    QTimer::singleShot(0, b, [&ohi] { ohi = true; });
    QElapsedTimer odotettu;
    odotettu.start();
    while (!ohi && odotettu.elapsed() < 5000) QCoreApplication::processEvents();
    syote.whileWaiting = {};
    ASSERT_FALSE(heita) << nappi << ": the command did not meet the fault";
    EXPECT_FALSE(w->mbToimintoKesken) << nappi;
    EXPECT_FALSE(ui::hourglassShown()) << nappi;
    for (const QPushButton* k : w->findChildren<QPushButton*>())
      EXPECT_TRUE(k->isEnabled()) << nappi << " left " << k->objectName().toStdString();
    // The command's own questions come first.
    EXPECT_TRUE(viestit.lastText().endsWith(QStringLiteral("\nToiminto jäi kesken.")))
        << viestit.lastText().toStdString();
    EXPECT_EQ(viestit.texts().filter(QStringLiteral("Toiminto jäi kesken.")).size(), 1) << nappi;
  }
  ui::Application::setEscapeHandler(testin);
  piirraNelio(200, 10, 100);
  EXPECT_TRUE(onko(QStringLiteral("F0000001")));
  EXPECT_TRUE(w->close());
}

TEST_F(MapFigureCommands, DeletingALinkedParcelSavesTheLinkFirst) {
  piirraNelio(10, 10, 100);
  const QString kartta = taulu + QStringLiteral(".dbf");
  suunnitelma->mcolKarttojenLiitokset.clear();
  LisaaKartanLiitos(suunnitelma->mcolKarttojenLiitokset, 1, kartta, QStringLiteral("F0000000"));
  ASSERT_TRUE(TallennaKartanAvaimet(polku, suunnitelma->mcolKarttojenLiitokset));

  // The links cannot be stored: neither the figure nor the link goes.
  test::MessageScript viestit;
  const QString oikea = gSuunnitelmaikkuna.pubDBPolku;
  gSuunnitelmaikkuna.pubDBPolku = QDir::temp().filePath(QStringLiteral("ei/ole/kansiota.db"));
  viestit.then(ui::Yes);
  viestit.acceptAll();  // the store's own error report
  syote.click(50, 50);
  ohjain<QPushButton>("cmdEditoi_1")->click();
  gSuunnitelmaikkuna.pubDBPolku = oikea;
  viestit.acceptAll(false);
  EXPECT_EQ(viestit.texts().front(),
            QStringLiteral("Poistetaanko tämä lohko?\r\rSuunnitelman lohkon \"Kotipelto\" "
                           "liitos karttaan puretaan."));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Karttojen avaimia ei saatu tallennettua"));
  EXPECT_TRUE(onko(QStringLiteral("F0000000")));
  EXPECT_EQ(suunnitelma->mcolKarttojenLiitokset.size(), 1u);

  viestit.clear();
  viestit.then(ui::Yes);
  syote.click(50, 50);
  ohjain<QPushButton>("cmdEditoi_1")->click();
  EXPECT_FALSE(onko(QStringLiteral("F0000000")));
  EXPECT_TRUE(suunnitelma->mcolKarttojenLiitokset.empty());
  colKartanAvaimet tallennetut;
  ASSERT_TRUE(LueKartanAvaimet(polku, tallennetut));
  EXPECT_TRUE(tallennetut.empty());
}

TEST_F(MapFigureCommands, EmptyingAsksEverythingFirstAndListsTheBoxes) {
  piirraNelio(10, 10, 100);
  ohjain<QCheckBox>("chkPoista_1")->setChecked(true);
  ohjain<QCheckBox>("chkPoista_3")->setChecked(true);
  test::MessageScript viestit;
  viestit.then(ui::No);
  ohjain<QPushButton>("cmdPoistaKerrokset")->click();
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Poistetaanko kaikki seuraavat kartan merkinnät: "
                           "\r\n 1. Viivat\r\n 2. Lannankäyttömerkinnät\r\n\r\n"));
  // Parcels on a plan without links: the farm question, No deletes nothing.
  ohjain<QCheckBox>("chkPoista_0")->setChecked(true);
  suunnitelma->mcolKarttojenLiitokset.clear();
  viestit.clear();
  viestit.then(ui::Yes).then(ui::Yes).then(ui::No);
  ohjain<QPushButton>("cmdPoistaKerrokset")->click();
  EXPECT_EQ(viestit.count(), 3);
  EXPECT_TRUE(onko(QStringLiteral("F0000000")));
  viestit.clear();
  viestit.then(ui::Yes).then(ui::Yes).then(ui::Yes);
  ohjain<QPushButton>("cmdPoistaKerrokset")->click();
  EXPECT_FALSE(onko(QStringLiteral("F0000000")));
  EXPECT_FALSE(ohjain<QCheckBox>("chkPoista_0")->isChecked());
}

TEST_F(MapFigureCommands, InformationShowsTheObstaclesFirstThenTheParcelsArea) {
  piirraNelio(10, 10, 100);
  ohjain<QRadioButton>("optPiirra_1")->setChecked(true);
  piirraNelio(20, 20, 10);
  test::MessageScript viestit;
  viestit.acceptAll();
  ohjain<QCheckBox>("chkNaytaKerrokset_1")->setChecked(false);
  syote.click(50, 50);
  hyvaksyTulos("cmdSulje");
  ohjain<QPushButton>("cmdEditoi_2")->click();
  EXPECT_EQ(viestit.texts().front(),
            QStringLiteral("Viljelyesteet asetetaan näkyviin, jotta niiden ala tulee huomioiduksi "
                           "lohkon alassa."));
  EXPECT_TRUE(ohjain<QCheckBox>("chkNaytaKerrokset_1")->isChecked());
  frmTulos* t = frmTulos::tulos();
  EXPECT_EQ(t->windowTitle(), QStringLiteral("Lohkon ala"));
  EXPECT_EQ(t->alateksti(0), QStringLiteral("1,00 ha"));
  EXPECT_EQ(t->alateksti(1), QStringLiteral("-0,01 ha"));
  EXPECT_EQ(t->alateksti(2), QStringLiteral("0,99 ha"));
}

// "Matkan pituus" opens beside the route it measures, not centred over it.
TEST_F(MapFigureCommands, TheRouteLengthOpensOffTheRoute) {
  auto* kangas = w->findChild<cad::CanvasWidget*>(QStringLiteral("ocxKartta"));
  ASSERT_TRUE(kangas && kangas->isVisible());
  // Across the canvas's middle, where a centred dialog would lie.
  const auto kartalla = [&](double osa) {
    return kangas->toMap(QPointF(kangas->width() * osa, kangas->height() / 2.0));
  };
  const QPointF a = kartalla(0.2), b = kartalla(0.8);
  syote.click(a.x(), a.y()).click(b.x(), b.y()).cancel();
  test::MessageScript viestit;
  viestit.acceptAll();
  QRect laatikko;
  QString otsikko;
  hyvaksyTulos("cmdSulje", [&](frmTulos* t) {
    laatikko = t->frameGeometry();
    otsikko = t->windowTitle();
  });
  w->cmdArvioi_Click(1);
  const auto ruudulla = [&](QPointF p) {
    return kangas->mapToGlobal(kangas->toScreen(p).toPoint());
  };
  const QRect reitti = QRect(ruudulla(a), ruudulla(b)).normalized();
  EXPECT_EQ(otsikko, QStringLiteral("Matkan pituus"));
  ASSERT_FALSE(laatikko.isEmpty());
  EXPECT_FALSE(laatikko.intersects(reitti))
      << "the route lies under the dialog at " << laatikko.x() << "," << laatikko.y() << " "
      << laatikko.width() << "x" << laatikko.height() << " route " << reitti.x() << ","
      << reitti.y() << " " << reitti.width();
}

// While a figure is pointed the guide label keeps its text; the canvas's
// prompt stands beside it.
TEST_F(MapFigureCommands, PointingAFigureKeepsTheGuideAndShowsTheCanvasPromptBesideIt) {
  piirraNelio(10, 10, 100);
  auto* kangas = w->findChild<cad::CanvasWidget*>(QStringLiteral("ocxKartta"));
  ASSERT_TRUE(kangas && kangas->isVisible());
  w->ocxKartta().setInputSource(kangas);
  test::MessageScript viestit;
  viestit.acceptAll();
  QString opaste, kehote;
  QTimer::singleShot(0, kangas, [&] {
    opaste = ohjain<QLabel>("lblOpaste")->text();
    if (auto* k = ohjain<QLabel>("lblKehote")) kehote = k->text();
    QMouseEvent peru(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(kangas, &peru);
  });
  ohjain<QPushButton>("cmdEditoi_2")->click();
  EXPECT_EQ(opaste, QStringLiteral("Valitse kohde napsauttamalla vasemmalla painikkeella"));
  EXPECT_EQ(kehote, QStringLiteral("Vasen=valitse kohde, oikea=peruuta"));
  EXPECT_EQ(ohjain<QLabel>("lblOpaste")->text(), QString());
  ASSERT_TRUE(ohjain<QLabel>("lblKehote"));
  EXPECT_EQ(ohjain<QLabel>("lblKehote")->text(), QString());
}

TEST_F(MapFigureCommands, DeletingOnAnotherFarmsMapAsksFirst) {
  piirraNelio(10, 10, 100);
  // The plan's links lie on the farm TILA1, this map on "koti".
  suunnitelma->mcolKarttojenLiitokset.clear();
  LisaaKartanLiitos(suunnitelma->mcolKarttojenLiitokset, 1,
                    HaeKarttojenJuurikansio() + QStringLiteral("/TILA1/muu.dbf"),
                    QStringLiteral("F0000009"));
  test::MessageScript viestit;
  viestit.then(ui::No);  // asked before any point
  ohjain<QPushButton>("cmdEditoi_1")->click();
  ASSERT_EQ(viestit.count(), 1);
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Olet poistamassa lohkoa kartasta, joka kuuluu eri tilalle kuin "
                           "suunnitelma. Tämä voi aiheuttaa virheen. Haluatko varmasti "
                           "jatkaa?\r\rOhje: paina F1"));
  EXPECT_EQ(viestit.shown().back().helpContext, 886);
  EXPECT_TRUE(onko(QStringLiteral("F0000000")));
  // "Muotoile" and "Tiedot" ask no farm question.
  viestit.clear();
  viestit.acceptAll();
  syote.cancel();
  ohjain<QPushButton>("cmdEditoi_0")->click();
  EXPECT_EQ(viestit.count(), 0);
  // The same farm: only the deletion question.
  suunnitelma->mcolKarttojenLiitokset.clear();
  LisaaKartanLiitos(suunnitelma->mcolKarttojenLiitokset, 1,
                    HaeKarttojenJuurikansio() + QStringLiteral("/koti/muu.dbf"),
                    QStringLiteral("F0000009"));
  viestit.acceptAll(false);
  viestit.then(ui::Yes);
  syote.click(50, 50);
  ohjain<QPushButton>("cmdEditoi_1")->click();
  EXPECT_EQ(viestit.texts(), QStringList{QStringLiteral("Poistetaanko tämä lohko?")});
  EXPECT_FALSE(onko(QStringLiteral("F0000000")));
}

TEST_F(MapFigureCommands, CorrectingRefusesLinesAndMovesAParcelsCorner) {
  piirraNelio(10, 10, 100);
  test::MessageScript viestit;
  viestit.acceptAll();
  ohjain<QRadioButton>("optPiirra_2")->setChecked(true);
  ohjain<QPushButton>("cmdKuvio_1")->click();
  EXPECT_EQ(viestit.texts(),
            QStringList{QStringLiteral("Viivoja ei voida korjata. Piirrä tarvittaessa uudelleen")});
  ohjain<QRadioButton>("optPiirra_0")->setChecked(true);
  syote.click(50, 50).click(110, 110).click(130, 110).cancel();
  ohjain<QPushButton>("cmdKuvio_1")->click();
  EXPECT_EQ(ohjain<QLabel>("lblMitta_3")->text(), QStringLiteral("Ala:"));
  cad::CadCanvas c;
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  c.SeekKey(QStringLiteral("EF0000000"));
  EXPECT_DOUBLE_EQ(c.GetField(QStringLiteral("VY2")).toDouble(), 100.0 * 100 + 20.0 * 100 / 2);
}

TEST_F(MapFigureCommands, OnlyTheHandledLayerIsShownWhenAsked) {
  QList<QCheckBox*> laatikot;
  for (int i = 0; i < 3; ++i)
    laatikot << w->findChild<QCheckBox*>(QStringLiteral("chkNaytaKerrokset_%1").arg(i));
  ohjain<QCheckBox>("chkNaytaVainYksi")->setChecked(true);
  laatikot[0]->setChecked(true);
  laatikot[1]->setChecked(false);
  laatikot[2]->setChecked(true);
  ohjain<QRadioButton>("optPiirra_1")->setChecked(true);
  syote.cancel();
  ohjain<QPushButton>("cmdKuvio_0")->click();
  EXPECT_FALSE(laatikot[0]->isChecked());
  EXPECT_TRUE(laatikot[1]->isChecked());
  EXPECT_FALSE(laatikot[2]->isChecked());
}

namespace {

// The parcels' colour 11 chosen in the format dialog (its 11th button).
void valitseLohkojenVari11(frmMuutos* d) {
  d->findChild<QRadioButton*>(QStringLiteral("optKohde_1"))->click();
  QWidget* nappi = d->findChild<QWidget*>(QStringLiteral("picPainike_10"));
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(nappi, &e);
}

void kunMuotoiluNakyy(std::function<void(frmMuutos*)> toimi) {
  auto* ajastin = new QTimer;
  QObject::connect(ajastin, &QTimer::timeout, [ajastin, toimi] {
    for (QWidget* ikkuna : QApplication::topLevelWidgets()) {
      auto* d = dynamic_cast<frmMuutos*>(ikkuna);
      if (!d || !d->isVisible()) continue;
      ajastin->stop();
      ajastin->deleteLater();
      toimi(d);
      return;
    }
  });
  ajastin->start(5);
}

}  // namespace

TEST_F(MapFigureCommands, FormattingAParcelStoresItsOwnColour) {
  piirraNelio(10, 10, 100);
  syote.click(50, 50);
  kunMuotoiluNakyy([](frmMuutos* d) {
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("optKohde_1"))->isChecked());
    EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("optKohde_2"))->isEnabled());
    QWidget* nappi = d->findChild<QWidget*>(QStringLiteral("picPainike_2"));
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(nappi, &e);
    d->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
  });
  ohjain<QPushButton>("cmdEditoi_0")->click();
  cad::CadCanvas c;
  Kuviontietue t;
  ASSERT_TRUE(LueKuviontietue(true, taulu, c,
                              KerroksenTunnusNimella(taulu, QStringLiteral("LOHKOT"), c),
                              QStringLiteral("F0000000"), t));
  EXPECT_EQ(t.ecolor, QStringLiteral("3"));
}

TEST_F(MapFigureCommands, ScaleAcceptedUnchangedWritesNothingAndAChangeIsStored) {
  test::MessageScript viestit;
  viestit.acceptAll();
  const auto koko = [this] {
    cad::CadCanvas c;
    double k = 0, l = 0;
    LueKartanKoko(true, c, taulu, k, l);
    return std::make_pair(l, k);
  };
  kunMuotoiluNakyy([](frmMuutos* d) {
    EXPECT_EQ(test::textOf(d, QStringLiteral("txtMitat_0")), QStringLiteral("400"));
    d->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
  });
  ohjain<QPushButton>("cmdAsetaMitat")->click();
  EXPECT_EQ(viestit.texts(),
            QStringList{QStringLiteral("Jos kartan mittakaavaa muutetaan, on kaikki kartan entiset "
                                       "piirrokset korjattava.")});
  EXPECT_EQ(koko(), std::make_pair(400.0, 800.0));

  viestit.clear();
  kunMuotoiluNakyy([](frmMuutos* d) {
    d->findChild<QLineEdit*>(QStringLiteral("txtMitat_0"))->setText(QStringLiteral("500.5"));
    d->findChild<QLineEdit*>(QStringLiteral("txtMitat_1"))->setText(QStringLiteral("1000"));
    d->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
  });
  ohjain<QPushButton>("cmdAsetaMitat")->click();
  EXPECT_EQ(koko(), std::make_pair(500.5, 1000.0));
  EXPECT_TRUE(viestit.lastText().startsWith(QStringLiteral("Kartan mittakaavaa on muutettu.")));
  EXPECT_TRUE(w->mbOnkoMittakaavaAnnettu);
  EXPECT_FALSE(w->mbToimintoKesken);
}

// A size typed with the comma is stored in the map's table with the point it
// has always held there, and the dialog shows it with the comma again.
TEST_F(MapFigureCommands, ASizeTypedWithTheCommaIsStoredWithItsPointAndShownWithTheComma) {
  test::MessageScript viestit;
  viestit.acceptAll();
  kunMuotoiluNakyy([](frmMuutos* d) {
    d->findChild<QLineEdit*>(QStringLiteral("txtMitat_0"))->selectAll();
    test::typeText(d, QStringLiteral("txtMitat_0"), QStringLiteral("500,5"));
    d->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
  });
  ohjain<QPushButton>("cmdAsetaMitat")->click();
  cad::CadCanvas c;
  ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c));
  QString vx1, vy1, vx2, vy2, rad, teksti;
  ASSERT_TRUE(LueAsetus(c, QStringLiteral("1"), vx1, vy1, vx2, vy2, rad, teksti));
  EXPECT_EQ(vx1, QStringLiteral("500.5"));
  c.UseTable({});
  QString naytetty;
  kunMuotoiluNakyy([&](frmMuutos* d) {
    naytetty = test::textOf(d, QStringLiteral("txtMitat_0"));
    d->findChild<QPushButton*>(QStringLiteral("cmdPeruuta"))->click();
  });
  ohjain<QPushButton>("cmdAsetaMitat")->click();
  EXPECT_EQ(naytetty, QStringLiteral("500,5"));
}

TEST_F(MapFigureCommands, AnAbsurdSizeIsRefusedAndTheOldOneKept) {
  test::MessageScript viestit;
  viestit.acceptAll();
  kunMuotoiluNakyy([](frmMuutos* d) {
    d->findChild<QLineEdit*>(QStringLiteral("txtMitat_0"))->setText(QStringLiteral("130"));
    d->findChild<QLineEdit*>(QStringLiteral("txtMitat_1"))->setText(QStringLiteral("99999999"));
    d->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
    EXPECT_TRUE(d->isVisible());  // the user may correct it
    d->findChild<QPushButton*>(QStringLiteral("cmdPeruuta"))->click();
  });
  ohjain<QPushButton>("cmdAsetaMitat")->click();
  EXPECT_TRUE(viestit.texts().contains(
      QStringLiteral("Kartan leveyden ja korkeuden on oltava 1 - 100000 metriä.")));
  cad::CadCanvas c;
  double k = 0, l = 0;
  LueKartanKoko(true, c, taulu, k, l);
  EXPECT_EQ(std::make_pair(l, k), std::make_pair(400.0, 800.0));
}

TEST_F(MapFigureCommands, MapFormatsAreWrittenBackWithTheTextHeightForTheChosenSize) {
  test::MessageScript viestit;
  viestit.acceptAll();
  kunMuotoiluNakyy([](frmMuutos* d) {
    valitseLohkojenVari11(d);
    d->findChild<QPushButton*>(QStringLiteral("cmdKayta"))->click();
    d->findChild<QRadioButton*>(QStringLiteral("optKohde_3"))->click();
    d->findChild<QComboBox*>(QStringLiteral("cmbFontinKoko"))->setEditText(QStringLiteral("17"));
    d->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
  });
  ohjain<QPushButton>("cmdAsetaMuotoilut")->click();
  cad::CadCanvas c;
  tKartanMuotoilut m;
  ASSERT_TRUE(LueKartanMuotoilut(c, taulu, m));
  EXPECT_EQ(m.lohkonVari, 11);
  EXPECT_EQ(m.tyyli.pisteet, 16);
  // The map is 800 m high on a bitmap of 200 pixels.
  QFont fontti(m.tyyli.fontti);
  fontti.setBold(m.tyyli.lihavoitu);
  EXPECT_NEAR(m.tyyli.korkeusM, TekstinKorkeusPikseleina(fontti, 16) * 800 / 200 / 1.5, 1e-6);
  EXPECT_FALSE(w->mbToimintoKesken);
}

namespace {

// The map's two files as they stand: digests of their bytes, and the inodes
// that every rewrite (a temporary file renamed over) changes. The map keeps
// its background's path, which names the test's temporary folder: the path
// is digested as if that folder, its name masked, stood at the root, so that
// the digests are the same wherever TMPDIR puts it. The index is checked to
// name the table's bytes, and its keys are digested.
struct KartanTiedostot {
  QByteArray dbf, ndx;
  ino_t dbfInode = 0, ndxInode = 0;
};

// The width of the TEXT field of a dBASE table (0 when it has none): its
// field descriptors follow the 32-byte header, 32 bytes each, up to a 0x0d.
int tekstikentanLeveys(const QByteArray& dbf) {
  for (qsizetype at = 32; at + 32 <= dbf.size() && dbf[at] != '\r'; at += 32)
    if (qstrncmp(dbf.constData() + at, "TEXT", 11) == 0) return quint8(dbf[at + 16]);
  return 0;
}

KartanTiedostot kartanTiedostot(const QString& taulu) {
  KartanTiedostot t;
  const auto lue = [](const QString& polku, ino_t& inode) {
    QFile f(polku);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(polku);
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(polku).constData(), &st), 0);
    inode = st.st_ino;
    return f.readAll();
  };
  const auto tiiviste = [](const QByteArray& b) {
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
  };
  QByteArray dbf = lue(taulu + QStringLiteral(".dbf"), t.dbfInode);
  const QByteArray ndx = lue(taulu + QStringLiteral(".ndx"), t.ndxInode);
  // Named by the SHA-256 of the SHA-256s of its megabyte pieces.
  QByteArray kappaleet;
  for (qsizetype at = 0; at < dbf.size(); at += 1 << 20)
    kappaleet += QCryptographicHash::hash(dbf.mid(at, 1 << 20), QCryptographicHash::Sha256);
  EXPECT_EQ(ndx.mid(16, 32), QCryptographicHash::hash(kappaleet, QCryptographicHash::Sha256));
  // The path is kept in four settings records, a piece of the text field's
  // width in each; each piece is put as that of the masked path. That path
  // is never longer, so a piece the path leaves blank stays so.
  const QString tausta = taulu + QStringLiteral(".bmp");
  const QString temp = QDir::tempPath() + u'/';
  EXPECT_TRUE(tausta.startsWith(temp)) << qPrintable(tausta);
  const qsizetype nimenLoppu = tausta.indexOf(u'/', temp.size());
  const QString peitetty = u'/' + QString(nimenLoppu - temp.size(), u'X') + tausta.mid(nimenLoppu);
  const int leveys = tekstikentanLeveys(dbf);
  const QByteArray oikeat = (tausta + QString(4 * leveys, u' ')).toLatin1();
  const QByteArray peitetyt = (peitetty + QString(4 * leveys, u' ')).toLatin1();
  for (qsizetype i = 0, at = 0; i < 4 && leveys > 0; ++i) {
    const QByteArray pala = oikeat.mid(i * leveys, leveys);
    if (pala == peitetyt.mid(i * leveys, leveys)) continue;
    at = dbf.indexOf(pala, at);
    EXPECT_GE(at, 0) << "piece " << i << " of the background's path";
    if (at < 0) break;
    dbf.replace(at, leveys, peitetyt.mid(i * leveys, leveys));
    at += leveys;
  }
  t.dbf = tiiviste(dbf);
  t.ndx = tiiviste(ndx.mid(48));
  return t;
}

}  // namespace

TEST_F(MapFigureCommands, MapFilesAreWrittenOnlyWhenChangedAndThenAsBefore) {
  test::MessageScript viestit;
  viestit.acceptAll();
  const KartanTiedostot auki = kartanTiedostot(taulu);
  // The digests of the files after each write below, as the map was always
  // written (every change at once, the whole table through a temporary file),
  // the highest key given kept in settings record 7 since a key is given once.
  const char* const kKirjoitettu[][2] = {
      {"df453d558189949a8b6a2c062327da7b92e6fb80ea029b78aac2e1b047cb99f9",
       "bc50f456ac1be75f83277f87a68cee33b76f4844d13761e00493b8a3d07edf28"},
      {"58f360126082e30b7ba0dd1ce490c39333b442b432284b51973a8d09ba31c34a",
       "bc50f456ac1be75f83277f87a68cee33b76f4844d13761e00493b8a3d07edf28"},
      {"7136a0b7cf9a21c84bccf3f416dd4cb50d13fc8f676a40ca6a3039b0a74c28a7",
       "bc50f456ac1be75f83277f87a68cee33b76f4844d13761e00493b8a3d07edf28"},
  };
  const auto kuin = [&](const char* vaihe, int rivi) {
    const KartanTiedostot nyt = kartanTiedostot(taulu);
    EXPECT_EQ(nyt.dbf, QByteArray(kKirjoitettu[rivi][0])) << vaihe;
    EXPECT_EQ(nyt.ndx, QByteArray(kKirjoitettu[rivi][1])) << vaihe;
  };
  const auto kirjoittamatta = [&](const char* vaihe) {
    const KartanTiedostot nyt = kartanTiedostot(taulu);
    EXPECT_EQ(nyt.dbfInode, auki.dbfInode) << vaihe << " wrote the table";
    EXPECT_EQ(nyt.ndxInode, auki.ndxInode) << vaihe << " wrote the index";
  };

  // Opening again hides every layer, then shows the ticked ones: nothing
  // changes. A layer's box is a view: it is written with the next write of
  // the table, or when the map closes.
  w->AvaaMaarattyKartta(taulu);
  kirjoittamatta("opening");
  auto* esteet = ohjain<QCheckBox>("chkNaytaKerrokset_1");
  esteet->click();
  ASSERT_TRUE(esteet->isChecked());
  kirjoittamatta("a layer box");

  piirraNelio(10, 10, 100);
  kuin("a parcel drawn, obstacles shown", 0);
  esteet->click();
  ASSERT_FALSE(esteet->isChecked());
  syote.click(50, 50).click(110, 110).click(130, 110).cancel();
  ohjain<QPushButton>("cmdKuvio_1")->click();
  kuin("its corner moved, obstacles hidden", 1);
  esteet->click();
  delete w.data();
  kuin("the map closed, obstacles shown", 2);
}

// "Poista" of a linked parcel whose map is written, but whose plan cannot
// take the link's removal (the disk full just then): the window's link
// goes with the figure, the plan's waits for the next chance, told in
// words; the map's close stores it, so the parcel is not linked to the next
// figure that takes the freed key.
TEST_F(MapFigureCommands, ALinkRemovalThePlanCouldNotTakeIsStoredAtTheMapsClose) {
  piirraNelio(10, 10, 100);
  suunnitelma->mcolKarttojenLiitokset.clear();
  LisaaKartanLiitos(suunnitelma->mcolKarttojenLiitokset, 1, taulu + QStringLiteral(".dbf"),
                    QStringLiteral("F0000000"));
  ASSERT_TRUE(TallennaKartanAvaimet(polku, suunnitelma->mcolKarttojenLiitokset));
  const int vika = test::runWithFileSizeLimit(1L << 30, [&] {
    int v = 0;
    test::MessageScript viestit;
    viestit.acceptAll();
    // The disk fills once the map's files are renamed, before the plan's commit.
    files::testing::setStepHook([](files::testing::Step s) {
      if (s == files::testing::Step::FolderSync) test::setFileSizeLimit(1);
      return 0;
    });
    syote.click(50, 50);
    ohjain<QPushButton>("cmdEditoi_1")->click();
    files::testing::setStepHook({});
    test::liftFileSizeLimit();
    if (onko(QStringLiteral("F0000000"))) v |= 1;
    if (viestit.texts().filter(QStringLiteral("liitosten purkua ei saatu tallennettua")).size() !=
        1)
      v |= 2;
    if (!suunnitelma->mcolKarttojenLiitokset.empty()) v |= 4;
    piirraNelio(10, 10, 100);
    if (onko(QStringLiteral("F0000000")) || !onko(QStringLiteral("F0000001"))) v |= 8;
    w->close();
    delete w.data();
    colKartanAvaimet tallennetut;
    if (!LueKartanAvaimet(polku, tallennetut) || !tallennetut.empty()) v |= 16;
    return v;
  });
  EXPECT_EQ(vika, 0) << "1 figure kept, 2 not told in words, 4 the window's link kept, 8 the new "
                        "figure not under a new key, 16 the plan keeps the link";
}

// A link naming a key the map lacks (its removal was lost to a kill) must not
// land on the next figure of that key: it goes first, from the window's list
// and the plan, told naming the parcel. Links of another map or key stay.
TEST_F(MapFigureCommands, ANewFiguresKeyIsFreedOfAStaleLinkFirst) {
  kytkeKartta(*ohjelma);
  const QString kartta = taulu + QStringLiteral(".dbf");
  const QString toinen = QFileInfo(taulu).dir().filePath(QStringLiteral("niitty.dbf"));
  colKartanAvaimet& liitokset = suunnitelma->mcolKarttojenLiitokset;
  liitokset.clear();
  LisaaKartanLiitos(liitokset, 1, kartta, QStringLiteral("F0000000"));
  LisaaKartanLiitos(liitokset, 2, toinen, QStringLiteral("F0000000"));
  LisaaKartanLiitos(liitokset, 3, kartta, QStringLiteral("F0000005"));
  ASSERT_TRUE(TallennaKartanAvaimet(polku, liitokset));
  test::MessageScript viestit;
  viestit.acceptAll();
  piirraNelio(10, 10, 100);
  gUusiAvainOtetaan = nullptr;
  gKartanLiitetytAvaimet = nullptr;
  ASSERT_TRUE(onko(QStringLiteral("F0000000")));
  colKartanAvaimet tallennetut;
  ASSERT_TRUE(LueKartanAvaimet(polku, tallennetut));
  for (const colKartanAvaimet* l : {&liitokset, &tallennetut}) {
    ASSERT_EQ(l->size(), 2u);
    EXPECT_EQ((*l)[0].lFKeyLohko, 2);
    EXPECT_EQ((*l)[1].lFKeyLohko, 3);
  }
  const QStringList kerrotut = viestit.texts().filter(QStringLiteral("puuttuu kartalta"));
  ASSERT_EQ(kerrotut.size(), 1) << viestit.texts().join(u'|').toStdString();
  EXPECT_TRUE(kerrotut[0].endsWith(QStringLiteral("liitokset: Kotipelto")));
}

// When the plan cannot take the stale link's removal, the key is not taken:
// no figure, the link kept in both, the disk told and no program error.
TEST_F(MapFigureCommands, AStaleLinkThePlanCannotDropKeepsItsKeyFree) {
  kytkeKartta(*ohjelma);
  colKartanAvaimet& liitokset = suunnitelma->mcolKarttojenLiitokset;
  liitokset.clear();
  LisaaKartanLiitos(liitokset, 1, taulu + QStringLiteral(".dbf"), QStringLiteral("F0000000"));
  ASSERT_TRUE(TallennaKartanAvaimet(polku, liitokset));
  // The disk is full only while the plan drops the link; the map could take the figure.
  gUusiAvainOtetaan = [oikea = gUusiAvainOtetaan](const QString& kartta, const QString& avain,
                                                  QString& lukematon) {
    test::setFileSizeLimit(1);
    const bool otettu = oikea(kartta, avain, lukematon);
    test::liftFileSizeLimit();
    return otettu;
  };
  const int vika = test::runWithFileSizeLimit(1L << 30, [&] {
    int v = 0;
    test::MessageScript viestit;
    viestit.acceptAll();
    piirraNelio(10, 10, 100);
    if (onko(QStringLiteral("F0000000"))) v |= 1;
    if (liitokset.size() != 1) v |= 2;
    colKartanAvaimet tallennetut;
    if (!LueKartanAvaimet(polku, tallennetut) || tallennetut.size() != 1) v |= 4;
    if (viestit.texts().filter(QStringLiteral("Levyvirhe")).isEmpty() ||
        !viestit.texts().filter(QStringLiteral("Virhe ohjelman")).isEmpty() ||
        !viestit.texts().filter(QStringLiteral("tunnusta")).isEmpty())
      v |= 8;
    return v;
  });
  gUusiAvainOtetaan = nullptr;
  gKartanLiitetytAvaimet = nullptr;
  EXPECT_EQ(vika, 0) << "1 the figure drawn, 2 the window's link dropped, 4 the plan's link "
                        "dropped, 8 the disk not told or told as a program error";
}

// With the plan window closed, the map's figures still answer to the plan
// whose window opened the map: a linked figure deleted takes its link from
// that plan, and a link left there naming a free key goes before a new figure
// takes the key, told naming the parcel. The plan opened again links no
// figure it was not made for.
TEST_F(MapFigureCommands, WithThePlanWindowClosedNoLinkLandsOnANewFigure) {
  struct Tapaus {
    const char* mika;
    bool poistetaan;     // the linked figure deleted in the map window
    const char* linkki;  // the key linked to "Kotipelto" in the plan
    const char* uusi;    // the new figure's: a key is given once
  };
  const Tapaus tapaukset[] = {{"a linked figure deleted", true, "F0000000", "F0000002"},
                              {"a stale link in the plan", false, "F0000003", "F0000003"}};
  kytkeKartta(*ohjelma);
  const QString kartta = taulu + QStringLiteral(".dbf");
  piirraNelio(10, 10, 100);
  piirraNelio(200, 10, 100);
  // Opened again with its "Kartta" wired.
  ikkuna()->parentWidget()->close();
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    colKartanAvaimet linkki;
    LisaaKartanLiitos(linkki, 1, kartta, QString::fromLatin1(t.linkki));
    test::MessageScript viestit;
    viestit.acceptAll();
    {
      frmLannoitus* s = ikkuna();
      s->mcolKarttojenLiitokset = t.poistetaan ? linkki : colKartanAvaimet{};
      ASSERT_TRUE(TallennaKartanAvaimet(polku, s->mcolKarttojenLiitokset));
      s->findChild<QPushButton*>(QStringLiteral("cmdKartta"))->click();
      ASSERT_EQ(frmKartta::nykyinen(), w.data());
      s->parentWidget()->close();
      ASSERT_EQ(frmLannoitus::nykyinen(), nullptr);
    }
    // A link whose removal a kill kept from the plan: the map lacks its figure.
    if (!t.poistetaan) ASSERT_TRUE(TallennaKartanAvaimet(polku, linkki));
    if (t.poistetaan) {
      syote.click(50, 50);
      ohjain<QPushButton>("cmdEditoi_1")->click();
      ASSERT_FALSE(onko(QStringLiteral("F0000000")));
    }
    viestit.clear();
    piirraNelio(10, 10, 100);
    ASSERT_TRUE(onko(QString::fromLatin1(t.uusi)));
    const QStringList kerrotut = viestit.texts().filter(QStringLiteral("puuttuu kartalta"));
    if (t.poistetaan) {
      EXPECT_TRUE(kerrotut.isEmpty()) << viestit.texts().join(u'|').toStdString();
    } else {
      ASSERT_EQ(kerrotut.size(), 1) << viestit.texts().join(u'|').toStdString();
      EXPECT_TRUE(kerrotut[0].endsWith(QStringLiteral("liitokset: Kotipelto")));
    }

    ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
    ASSERT_NE(ikkuna(), nullptr);
    colKartanAvaimet tallennetut;
    ASSERT_TRUE(LueKartanAvaimet(polku, tallennetut));
    EXPECT_TRUE(tallennetut.empty()) << tallennetut.front().sFKeyPolygon.toStdString();
    EXPECT_TRUE(ikkuna()->mcolKarttojenLiitokset.empty());
  }
}

// The map's files moved away under the open window: every command that
// needs the map says so in words, once.
TEST_F(MapFigureCommands, AMapGoneFromTheDiskIsToldByEachFigureCommand) {
  piirraNelio(10, 10, 100);
  for (const char* paate : {".dbf", ".ndx", ".cpg"})
    if (QFile::exists(taulu + QLatin1String(paate)))
      ASSERT_TRUE(QFile::rename(taulu + QLatin1String(paate),
                                taulu + QStringLiteral(".siirretty") + QLatin1String(paate)));
  for (const char* nappi : {"cmdEditoi_0", "cmdEditoi_1", "cmdEditoi_2", "cmdJaa", "cmdYhdista"}) {
    SCOPED_TRACE(nappi);
    test::MessageScript viestit;
    viestit.acceptAll();
    syote.click(50, 50).click(60, 60).cancel();
    ohjain<QPushButton>(nappi)->click();
    EXPECT_EQ(viestit.texts().filter(QStringLiteral("Karttaa ei ole enää levyllä")).size(), 1)
        << viestit.texts().join(u'|').toStdString();
    EXPECT_FALSE(w->mbToimintoKesken);
  }
}

namespace {

// What keeps the map's table from being written: a full disk (no file may
// grow to the map's size) or its .dbf read-only, the user an ordinary one.
enum class Este { TaysiLevy, Kirjoitussuojattu };

// Faults seen in the child, one bit each.
enum Vika {
  VaaraViesti = 1,      // the cause not told once in its own box, or told as the program's error
  Kadonnut = 2,         // what the user did is no longer on the map
  TiedostoMuuttui = 4,  // the map's file changed
  EiTallentunut = 8,    // with the table writable again, closing the map did not store it
  EiSulkeutunut = 16,   // the map window was left busy, refusing to close
  LiitoksetMuuttuivat = 32,  // the plan's links changed, on the disk or in the window
  KerrottiinTehdyksi = 64,   // a text told the change as made
  JaiVoimaan = 128,          // a change undone is still on the map, or stored at the close
};

// Whether a text tells a change as made.
bool kerrottiinTehdyksi(const QStringList& tekstit) {
  for (const char* t : {"on muutettu", "on poistettu", "on tallennettu"})
    if (!tekstit.filter(QString::fromUtf8(t)).isEmpty()) return true;
  return false;
}

// The links as one text, in order.
QString liitoksetTekstina(const colKartanAvaimet& liitokset) {
  QStringList t;
  for (const clsKartanAvaimet& l : liitokset)
    t << l.sKartanPolkunimi + u'|' + QString::number(l.lFKeyLohko) + u'|' + l.sFKeyPolygon;
  return t.join(u'\n');
}

const QString kLevyvirhe = QStringLiteral(
    "Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.\rVirhe nro.  61. \"Tiedostoa "
    "pelto.dbf ei voitu kirjoittaa: levyllä ei ole tarpeeksi tilaa.\" ");
const QString kKirjoitussuojattu = QStringLiteral(
    "pelto.dbf: tiedosto on kirjoitussuojattu. Karttaan tehtyjä muutoksia ei voida tallentaa.");

// Every file and folder below the folder, the folder too, the ordinary user's.
void annaTavalliselle(const QString& kansio) {
  test::giveToOrdinaryUser(kansio);
  QDirIterator it(kansio, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) test::giveToOrdinaryUser(it.next());
}

class MapWriteFailures : public MapFigureCommands, public ::testing::WithParamInterface<Este> {
 protected:
  // Runs the command (false: it showed no result; with `kumottu`: the window
  // does not show the map as its files hold it) in a child with the table
  // unwritable, after `ennen` (its boxes not counted). `tehty` tells from a
  // canvas whether the map holds what the command did: the window's own
  // right after it (kept in memory), a fresh one once the window closed with
  // the table writable again (stored); with `kumottu` the command changes
  // the plan too and must be undone, on both. The plan's links must stay as
  // they were, and no text may tell the change as made. The faults seen
  // (Vika bits). The full disk takes no file of `raja` bytes or more (by
  // default as large as the map). `kerrottu` checks the texts for the words
  // that tell what was not stored (a fault of the box, VaaraViesti).
  int kokeile(const std::function<bool()>& komento,
              const std::function<bool(cad::CadCanvas&)>& tehty, long raja = -1,
              bool kumottu = false, const std::function<void()>& ennen = {},
              const std::function<bool(const QStringList&)>& kerrottu = {}) {
    const QString dbf = taulu + QStringLiteral(".dbf");
    if (GetParam() == Este::Kirjoitussuojattu) {
      annaTavalliselle(folder.path());
      EXPECT_TRUE(QFile::setPermissions(dbf, QFile::ReadOwner | QFile::ReadGroup));
    }
    const QByteArray tiedosto = test::readFile(dbf);
    const auto liitokset = [&] {
      colKartanAvaimet tallennetut;
      LueKartanAvaimet(polku, tallennetut);
      return liitoksetTekstina(tallennetut) + u'/' +
             liitoksetTekstina(suunnitelma->mcolKarttojenLiitokset);
    };
    const QString liitoksetEnnen = liitokset();
    const auto runko = [&] {
      if (ennen) {
        test::MessageScript hiljaa;
        hiljaa.acceptAll();
        ennen();
      }
      test::MessageScript viestit;
      viestit.acceptAll();
      int v = 0;
      const bool nakyy = komento();
      const QString syy = GetParam() == Este::TaysiLevy ? kLevyvirhe : kKirjoitussuojattu;
      if (viestit.texts().count(syy) != 1 ||
          !viestit.texts().filter(QStringLiteral("Virhe ohjelman toiminnassa")).isEmpty())
        v |= VaaraViesti;
      if (kerrottiinTehdyksi(viestit.texts())) v |= KerrottiinTehdyksi;
      if (kerrottu && !kerrottu(viestit.texts())) v |= VaaraViesti;
      if (kumottu ? !nakyy || tehty(w->ocxKartta()) : !nakyy || !tehty(w->ocxKartta()))
        v |= kumottu ? JaiVoimaan : Kadonnut;
      if (test::readFile(dbf) != tiedosto) v |= TiedostoMuuttui;
      if (liitokset() != liitoksetEnnen) v |= LiitoksetMuuttuivat;
      if (GetParam() == Este::TaysiLevy)
        test::liftFileSizeLimit();
      else
        QFile::setPermissions(dbf, QFile::ReadOwner | QFile::WriteOwner);
      if (w->mbToimintoKesken || !w->close()) v |= EiSulkeutunut;
      delete w.data();
      cad::CadCanvas tiedostosta;
      if (tehty(tiedostosta) == kumottu) v |= kumottu ? JaiVoimaan : EiTallentunut;
      return v;
    };
    return GetParam() == Este::TaysiLevy
               ? test::runWithFileSizeLimit(raja < 0 ? tiedosto.size() - 1 : raja, runko)
               : test::runAsOrdinaryUser(runko);
  }

  // A new map made by `runko` in the map's folder, on a disk where the empty
  // table fits but its layers and settings do not, or with the folder
  // read-only; the faults it saw.
  int uusiKarttaEsteessa(const QString& kansio, const std::function<int()>& runko) {
    if (GetParam() == Este::Kirjoitussuojattu) {
      annaTavalliselle(folder.path());
      EXPECT_TRUE(QFile::setPermissions(kansio, QFile::ReadOwner | QFile::ExeOwner));
    }
    const int vika = GetParam() == Este::TaysiLevy ? test::runWithFileSizeLimit(600, runko)
                                                   : test::runAsOrdinaryUser(runko);
    QFile::setPermissions(kansio, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return vika;
  }

  // The parcel F0000000 drawn and linked to the plan's parcel 1, the map
  // made larger than the plan with lines: the full disk that then takes the
  // plan's write and not the map's (its limit), as the unwritable map.
  long liitettyKuvio() {
    piirraNelio(10, 10, 100);
    suunnitelma->mcolKarttojenLiitokset.clear();
    LisaaKartanLiitos(suunnitelma->mcolKarttojenLiitokset, 1, taulu + QStringLiteral(".dbf"),
                      QStringLiteral("F0000000"));
    EXPECT_TRUE(TallennaKartanAvaimet(polku, suunnitelma->mcolKarttojenLiitokset));
    return suuriKartta();
  }
  // The map made larger than the plan with lines; the full disk's limit.
  long suuriKartta() {
    const long raja = long(QFileInfo(polku).size()) + (256L << 10);
    cad::CadCanvas& c = w->ocxKartta();
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    c.SetCurrentLayer(kViivat);
    for (int i = 0; QFileInfo(taulu + QStringLiteral(".dbf")).size() < raja + (64L << 10);
         i += 1000) {
      for (int j = 0; j < 1000; ++j) c.AddLine(QStringLiteral("V"), 200, i + j, 300, i + j);
      c.PackTable();
    }
    c.UseTable({});
    return raja;
  }

  // In the link dialog the list's first row chosen, the button clicked, then
  // "Sulje": whether the button left `liitoksia` links and "Sulje" closed.
  bool liitoslomakkeella(const char* lista, const char* nappi, size_t liitoksia) {
    frmLiita d(*w, *suunnitelma, nullptr);
    d.tayta();
    d.findChild<QListWidget*>(QLatin1String(lista))->item(0)->setSelected(true);
    d.findChild<QPushButton*>(QLatin1String(nappi))->click();
    const bool tehty = suunnitelma->mcolKarttojenLiitokset.size() == liitoksia;
    d.findChild<QPushButton*>(QStringLiteral("cmdSulje"))->click();
    return tehty && !d.isVisible();
  }

  // Whether the window shows a polygon with all these corners.
  bool kulmatNakyvat(std::initializer_list<QPointF> kulmat) {
    const auto& nakyma = w->ocxKartta().displayList();
    return std::any_of(nakyma.begin(), nakyma.end(), [&](const cad::Drawable& d) {
      return d.kind == cad::Drawable::Polygon && !d.rings.empty() &&
             std::all_of(kulmat.begin(), kulmat.end(), [&](const QPointF& p) {
               return std::find(d.rings[0].begin(), d.rings[0].end(), p) != d.rings[0].end();
             });
    });
  }

  bool kuvioKartalla(cad::CadCanvas& c, const QString& avain) {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    c.SeekKey(QStringLiteral("E") + avain);
    const bool loytyi = c.IsFound() != 0;
    c.UseTable({});
    return loytyi;
  }
};

constexpr const char* kVikaBitit =
    "1 box, 2 lost, 4 file changed, 8 not stored later, 16 busy, 32 links changed, 64 told as "
    "made, "
    "128 undone change kept";

}  // namespace

INSTANTIATE_TEST_SUITE_P(FullDiskAndReadOnly, MapWriteFailures,
                         ::testing::Values(Este::TaysiLevy, Este::Kirjoitussuojattu),
                         [](const auto& i) {
                           return i.param == Este::TaysiLevy ? "FullDisk" : "ReadOnly";
                         });

// "Mittakaava" → a new size → "Hyväksy": the cause told once, the new size
// kept (the map calibrated to it) and stored once the map can be written.
TEST_P(MapWriteFailures, TheSizeDialogKeepsTheNewSize) {
  const int vika = kokeile(
      [this] {
        kunMuotoiluNakyy([](frmMuutos* d) {
          d->findChild<QLineEdit*>(QStringLiteral("txtMitat_0"))->setText(QStringLiteral("500"));
          d->findChild<QLineEdit*>(QStringLiteral("txtMitat_1"))->setText(QStringLiteral("1000"));
          d->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
        });
        ohjain<QPushButton>("cmdAsetaMitat")->click();
        return w->mbOnkoMittakaavaAnnettu;
      },
      [this](cad::CadCanvas& c) {
        double k = 0, l = 0;
        return LueKartanKoko(true, c, taulu, k, l) && l == 500 && k == 1000;
      });
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// A new parcel saved: it stays drawn and in the map's memory.
TEST_P(MapWriteFailures, ASavedFigureStaysDrawn) {
  const int vika = kokeile(
      [this] {
        piirraNelio(10, 10, 100);
        // Drawn still: the display holds a polygon at its corner.
        return kulmatNakyvat({QPointF(110, 110)});
      },
      [this](cad::CadCanvas& c) { return kuvioKartalla(c, QStringLiteral("F0000000")); });
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// "Tyhjennä" of the parcels: the figure stays gone. The emptied map is
// smaller, so the full disk has no room at all.
TEST_P(MapWriteFailures, EmptyingKeepsTheFiguresGone) {
  piirraNelio(10, 10, 100);
  ASSERT_TRUE(onko(QStringLiteral("F0000000")));
  const int vika = kokeile(
      [this] {
        ohjain<QCheckBox>("chkPoista_0")->setChecked(true);
        ohjain<QPushButton>("cmdPoistaKerrokset")->click();
        return true;
      },
      [this](cad::CadCanvas& c) { return !kuvioKartalla(c, QStringLiteral("F0000000")); }, 1);
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// "Muotoilut": the parcels' new colour is kept.
TEST_P(MapWriteFailures, MapFormatsAreKept) {
  const int vika = kokeile(
      [this] {
        kunMuotoiluNakyy([](frmMuutos* d) {
          valitseLohkojenVari11(d);
          d->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
        });
        ohjain<QPushButton>("cmdAsetaMuotoilut")->click();
        return true;
      },
      [this](cad::CadCanvas& c) {
        tKartanMuotoilut m;
        return LueKartanMuotoilut(c, taulu, m) && m.lohkonVari == 11;
      });
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// "Poista" of a linked parcel: the figure and its link go together or stay
// together, and the map cannot be written, so both stay.
TEST_P(MapWriteFailures, DeletingALinkedFigureStoresNeitherFigureNorLink) {
  const long raja = liitettyKuvio();
  const int vika = kokeile(
      [this] {
        syote.click(50, 50);
        ohjain<QPushButton>("cmdEditoi_1")->click();
        return true;
      },
      [this](cad::CadCanvas& c) { return !kuvioKartalla(c, QStringLiteral("F0000000")); }, raja,
      true);
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// A square drawn and a new size given while the map cannot be written are
// held, and drawn as held; "Poista" of a linked parcel then fails and puts
// the map back as its files hold it: the square and the size go with it,
// drawn no more, and a box says that what was drawn since the failed write
// was not stored.
TEST_P(MapWriteFailures, ARevertDroppingHeldChangesSaysSoAndDrawsTheMapAsStored) {
  const long raja = liitettyKuvio();
  const auto kalibroituKokoon = [this](double leveys, double korkeus) {
    const auto& k = w->ocxKartta().calibration();
    return k && k->map2 == QPointF(leveys, korkeus);
  };
  ASSERT_TRUE(kalibroituKokoon(400, 800));
  const int vika = kokeile(
      [&] {
        syote.click(50, 50);
        ohjain<QPushButton>("cmdEditoi_1")->click();
        return !kulmatNakyvat({QPointF(40, 180)}) && kalibroituKokoon(400, 800);
      },
      [this](cad::CadCanvas& c) {
        double k = 0, l = 0;
        return !kuvioKartalla(c, QStringLiteral("F0000000")) ||
               kuvioKartalla(c, QStringLiteral("F0000001")) ||
               (LueKartanKoko(true, c, taulu, k, l) && l == 500);
      },
      raja, true,
      [this] {
        piirraNelio(10, 150, 30);
        kunMuotoiluNakyy([](frmMuutos* d) {
          d->findChild<QLineEdit*>(QStringLiteral("txtMitat_0"))->setText(QStringLiteral("500"));
          d->findChild<QLineEdit*>(QStringLiteral("txtMitat_1"))->setText(QStringLiteral("1000"));
          d->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
        });
        ohjain<QPushButton>("cmdAsetaMitat")->click();
      },
      [](const QStringList& tekstit) {
        return tekstit
                   .filter(QStringLiteral("pelto.dbf epäonnistuneen tallennuksen jälkeen "
                                          "piirrettyjä kuvioita"))
                   .size() == 1;
      });
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// "Tyhjennä" with "Lohkot, nimet ja esteet" on a map with linked parcels:
// neither the figures nor the links go.
TEST_P(MapWriteFailures, EmptyingLinkedFiguresStoresNeitherFiguresNorLinks) {
  const long raja = liitettyKuvio();
  const int vika = kokeile(
      [this] {
        ohjain<QCheckBox>("chkPoista_0")->setChecked(true);
        ohjain<QPushButton>("cmdPoistaKerrokset")->click();
        return true;
      },
      [this](cad::CadCanvas& c) { return !kuvioKartalla(c, QStringLiteral("F0000000")); }, raja,
      true);
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// "Mittakaava" on a map whose size was stored before: the new size is kept
// for the map's next write, but the box that calls the scale changed waits
// for a write that succeeds.
TEST_P(MapWriteFailures, TheSizeIsToldChangedOnlyOnceStored) {
  const auto koko = [this](const char* leveys, const char* korkeus) {
    kunMuotoiluNakyy([=](frmMuutos* d) {
      d->findChild<QLineEdit*>(QStringLiteral("txtMitat_0"))->setText(QLatin1String(leveys));
      d->findChild<QLineEdit*>(QStringLiteral("txtMitat_1"))->setText(QLatin1String(korkeus));
      d->findChild<QPushButton*>(QStringLiteral("cmdHyvaksy"))->click();
    });
    ohjain<QPushButton>("cmdAsetaMitat")->click();
  };
  {
    test::MessageScript viestit;
    viestit.acceptAll();
    koko("600", "1200");
    ASSERT_TRUE(viestit.texts().filter(QStringLiteral("on muutettu")).size() == 1)
        << "stored, the change is told";
  }
  const int vika = kokeile(
      [&] {
        koko("500", "1000");
        return true;
      },
      [this](cad::CadCanvas& c) {
        double k = 0, l = 0;
        return LueKartanKoko(true, c, taulu, k, l) && l == 500 && k == 1000;
      });
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// A new map on a disk that fills while its layers are written, or in a farm
// folder that cannot be written: no map, no file of it, the cause told once.
TEST_P(MapWriteFailures, ANewMapIsMadeOnlyWithItsLayersOnTheDisk) {
  const QString kansio = QFileInfo(taulu).absolutePath();
  const QString uusi = kansio + QStringLiteral("/uusi");
  const auto runko = [&] {
    test::MessageScript viestit;
    viestit.acceptAll();
    cad::CadCanvas c;
    int v = 0;
    if (!LuoKarttatietokanta(c, QStringLiteral("uusi.dbf"), kansio).isEmpty()) v |= JaiVoimaan;
    for (const char* paate : {".dbf", ".ndx"})
      if (QFileInfo::exists(uusi + QLatin1String(paate))) v |= TiedostoMuuttui;
    if (viestit.count() != 1) v |= VaaraViesti;
    if (kerrottiinTehdyksi(viestit.texts())) v |= KerrottiinTehdyksi;
    return v;
  };
  const int vika = uusiKarttaEsteessa(kansio, runko);
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// "Jaa" of a linked parcel: the parts and the link's removal go together or
// not at all; the map cannot be written, so the window shows the parcel
// whole again, as its file holds it.
TEST_P(MapWriteFailures, SplittingALinkedFigureStoresNeitherPartsNorLinkAndShowsTheWhole) {
  const long raja = liitettyKuvio();
  const int vika = kokeile(
      [this] {
        syote.click(50, 60);
        syote.click(40, 10).click(40, 50).click(80, 50).click(80, 10);
        ohjain<QPushButton>("cmdJaa")->click();
        return kulmatNakyvat({QPointF(10, 10), QPointF(110, 110)}) &&
               !kulmatNakyvat({QPointF(40, 50)});
      },
      [this](cad::CadCanvas& c) { return kuvioKartalla(c, QStringLiteral("F0000001")); }, raja,
      true);
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// "Yhdistä" of a linked parcel and its neighbour: neither the merged figure
// nor the link's removal is stored, and the window shows both again.
TEST_P(MapWriteFailures, MergingALinkedFigureStoresNeitherAndShowsBothAgain) {
  const long raja = liitettyKuvio();
  piirraNelio(110, 10, 100);
  ASSERT_TRUE(onko(QStringLiteral("F0000001")));
  const int vika = kokeile(
      [this] {
        syote.click(60, 30).click(160, 30);
        ohjain<QPushButton>("cmdYhdista")->click();
        return kulmatNakyvat({QPointF(10, 10), QPointF(110, 110)}) &&
               kulmatNakyvat({QPointF(210, 10), QPointF(110, 110)}) &&
               !kulmatNakyvat({QPointF(10, 10), QPointF(210, 110)});
      },
      [this](cad::CadCanvas& c) { return kuvioKartalla(c, QStringLiteral("F0000002")); }, raja,
      true);
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// The link dialog's links point into the map, so "Sulje" writes the map
// first: the parcel linked to a figure the map holds only in memory (drawn
// while it could not be written) is stored with it or not at all. It cannot
// be, so the figure is undone, not shown, and the link not stored.
TEST_P(MapWriteFailures, LinkingAFigureNotOnTheDiskStoresNeitherFigureNorLink) {
  const long raja = suuriKartta();
  const int vika = kokeile(
      [this] {
        syote.click(50, 50);
        return liitoslomakkeella("lstVapaat", "cmdLiita", 1) && !kulmatNakyvat({QPointF(110, 110)});
      },
      [this](cad::CadCanvas& c) { return kuvioKartalla(c, QStringLiteral("F0000000")); }, raja,
      true, [this] { piirraNelio(10, 10, 100); });
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// "Pura liitos" while the map holds a change only in memory: "Sulje" writes
// the map first, cannot, and so neither the change nor the unlinking is
// stored; the link is back in the window's list too.
TEST_P(MapWriteFailures, UnlinkingWhileTheMapCannotBeWrittenStoresNeither) {
  const long raja = liitettyKuvio();
  const int vika = kokeile(
      [this] {
        return liitoslomakkeella("lstLiitetyt", "cmdPura", 0) &&
               !kulmatNakyvat({QPointF(110, 300)});
      },
      [this](cad::CadCanvas& c) { return kuvioKartalla(c, QStringLiteral("F0000001")); }, raja,
      true, [this] { piirraNelio(10, 200, 100); });
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// The link dialog closed while the map holds a figure it cannot write: the
// links made in the dialog, also one to a figure on the disk, are dropped
// with the map's change, and the dialog's box says so, naming the parcel.
TEST_P(MapWriteFailures, TheLinkDialogTellsItsLinksWereNotStored) {
  piirraNelio(10, 10, 100);
  ASSERT_TRUE(onko(QStringLiteral("F0000000")));
  const long raja = suuriKartta();
  const int vika = kokeile(
      [this] {
        syote.click(50, 50);
        return liitoslomakkeella("lstVapaat", "cmdLiita", 1) && !kulmatNakyvat({QPointF(300, 110)});
      },
      [this](cad::CadCanvas& c) { return kuvioKartalla(c, QStringLiteral("F0000001")); }, raja,
      true, [this] { piirraNelio(200, 10, 100); },
      [](const QStringList& tekstit) {
        return tekstit
                   .filter(
                       QRegularExpression(QStringLiteral("liitoksia.*ei tallennettu.*Kotipelto")))
                   .size() == 1;
      });
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// "Hae tausta" writes the map first: the table cannot be written, so the
// old background and size stay on the screen and on the disk, the cause is
// told once, and no text calls the background changed.
TEST_P(MapWriteFailures, ANewBackgroundIsShownOnlyOnceStored) {
  test::BmpSpec s;
  s.width = 50;
  s.height = 50;
  const QString uusi = test::writeBmp(folder.file(QStringLiteral("uusi.bmp")), s);
  const QString vanha = w->msTaustakartta;
  ASSERT_FALSE(vanha.isEmpty());
  frmKartta::tiedostovalinta() = [&](const QString&, const QString&) { return uusi; };
  const int vika = kokeile(
      [&] {
        ohjain<QPushButton>("cmdUusiKartta_0")->click();
        double korkeus = 0, leveys = 0;
        return w->msTaustakartta == vanha && w->ocxKartta().backgroundImage() == vanha &&
               LueKartanKoko(true, w->ocxKartta(), taulu, korkeus, leveys) && leveys == 400 &&
               korkeus == 800;
      },
      [&](cad::CadCanvas& c) {
        QString tausta;
        return LueTaustakartanNimi(c, taulu, tausta) && tausta == uusi;
      },
      -1, true);
  frmKartta::tiedostovalinta() = {};
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// "Uusi kartta" in the farm dialog on a disk that fills while the map's
// layers are written, or in a farm folder that cannot be written: the
// dialog stays open with the cause told once, no file of the map is left,
// and the map window keeps its map.
TEST_P(MapWriteFailures, TheNewMapDialogMakesNoMapItCannotStoreAndStaysOpen) {
  const QString kansio = QFileInfo(taulu).absolutePath();
  test::writeBmp(kansio + QStringLiteral("/uusi.bmp"), {});
  // On the full disk also with a picture from outside the farm folder: it is
  // copied in before the map is made, and goes with the map. (A read-only
  // folder takes no copy at all.)
  const QString muualta = test::writeBmp(folder.file(QStringLiteral("skannattu.bmp")), {});
  const int tavat = GetParam() == Este::TaysiLevy ? 2 : 1;
  const QStringList kansiossa = QDir(kansio).entryList(QDir::Files | QDir::Hidden);
  frmKartta::tiedostovalinta() = [&](const QString&, const QString&) { return muualta; };
  const auto runko = [&] {
    int v = 0;
    for (int levylta = 0; levylta < tavat; ++levylta) {
      test::MessageScript viestit;
      viestit.acceptAll();
      bool auki = false;
      test::onNextModal([&](QWidget* d) {
        auto* tilat = test::control<QListWidget>(d, "lstTilat");
        tilat->setCurrentRow(0);
        Q_EMIT tilat->itemClicked(tilat->item(0));
        auto* taustat = test::control<QListWidget>(d, "lstTaustat");
        for (QListWidgetItem* r : taustat->findItems(QStringLiteral("UUSI.BMP"), Qt::MatchExactly))
          r->setSelected(true);
        test::typeText(d, "txtNimi", QStringLiteral("uusi"));
        test::control<QRadioButton>(d, levylta ? "optTaustakartta_2" : "optTaustakartta_1")
            ->setChecked(true);
        test::click(d, "cmdLuoUusi_1");
        auki = d->isVisible();
        if (auki) test::reject(d);
      });
      ohjain<QPushButton>("cmdUusiKartta_1")->click();
      if (!auki || w->msDBFTiedosto != taulu) v |= JaiVoimaan;
      for (const char* paate : {".dbf", ".ndx", ".cpg"})
        if (QFileInfo::exists(kansio + QStringLiteral("/uusi") + QLatin1String(paate)))
          v |= TiedostoMuuttui;
      if (QDir(kansio).entryList(QDir::Files | QDir::Hidden) != kansiossa) v |= TiedostoMuuttui;
      const QStringList laatikot = viestit.texts().filter(
          QRegularExpression(QStringLiteral("^(?!Luodaanko uusi|Asennatko taustakartan)")));
      if (laatikot.size() != 1) v |= VaaraViesti;
      if (kerrottiinTehdyksi(viestit.texts())) v |= KerrottiinTehdyksi;
    }
    return v;
  };
  const int vika = uusiKarttaEsteessa(kansio, runko);
  frmKartta::tiedostovalinta() = {};
  EXPECT_EQ(vika, 0) << kVikaBitit;
}

// A read-only map, the user an ordinary one: told at every open of the run,
// and at each command whose change cannot reach the disk. The parcel drawn
// is held in memory and drawn, never written nor called stored, and
// "Sulje" tells that it was not stored.
TEST_F(MapFigureCommands, AReadOnlyMapIsToldAtEachOpenAndAtEachUnstoredChange) {
  annaTavalliselle(folder.path());
  const QString dbf = taulu + QStringLiteral(".dbf");
  ASSERT_TRUE(QFile::setPermissions(dbf, QFile::ReadOwner | QFile::ReadGroup));
  const QByteArray tiedosto = test::readFile(dbf);
  const int vika = test::runAsOrdinaryUser([&] {
    test::MessageScript viestit;
    viestit.acceptAll();
    int v = 0;
    for (const int avaus : {1, 2}) {
      viestit.clear();
      w->AvaaMaarattyKartta(taulu);
      if (viestit.texts() != QStringList{kKirjoitussuojattu}) v |= avaus;
    }
    for (const double x : {10.0, 200.0}) {
      viestit.clear();
      piirraNelio(x, 10, 100);
      if (viestit.texts().count(kKirjoitussuojattu) != 1 || kerrottiinTehdyksi(viestit.texts()))
        v |= 4;
    }
    cad::CadCanvas& c = w->ocxKartta();
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    for (const char* avain : {"EF0000000", "EF0000001"}) {
      c.SeekKey(QLatin1String(avain));
      if (!c.IsFound()) v |= 8;
    }
    c.UseTable({});
    if (test::readFile(dbf) != tiedosto) v |= 16;
    viestit.clear();
    ohjain<QPushButton>("cmdLopeta")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!viestit.texts().contains(
            QStringLiteral("Karttaan pelto.dbf tehtyjä muutoksia ei tallennettu.")))
      v |= 32;
    return v;
  });
  EXPECT_EQ(vika, 0) << "1: not told at the first open, 2: nor at the second, 4: a draw not "
                        "told once, 8: a drawn parcel not held, 16: the file changed, 32: "
                        "\"Sulje\" did not tell";
}

// The open map's files moved away by another program: an edit tells once, in
// words, that the map is no longer on the disk, never as the program's error.
TEST_F(MapFigureCommands, AMapMovedAwayIsToldInWordsOnce) {
  piirraNelio(10, 10, 100);
  for (const char* osa : {".dbf", ".ndx", ".cpg"})
    ASSERT_TRUE(QFile::rename(taulu + QLatin1String(osa),
                              taulu + QStringLiteral("_vanha") + QLatin1String(osa)));
  for (const char* nappi : {"cmdKuvio_0", "cmdAsetaMuotoilut"}) {
    SCOPED_TRACE(nappi);
    test::MessageScript viestit;
    viestit.acceptAll();
    ohjain<QPushButton>(nappi)->click();
    const QStringList tekstit = viestit.texts();
    EXPECT_EQ(tekstit
                  .filter(QStringLiteral("Karttaa ei ole enää levyllä, eikä karttaan tehtyjä "
                                         "muutoksia voida tallentaa."))
                  .size(),
              1)
        << tekstit.join(u'|').toStdString();
    EXPECT_TRUE(tekstit.filter(QStringLiteral("Virhe ohjelman")).isEmpty());
    EXPECT_FALSE(w->mbToimintoKesken);
  }
}

// "Viljelyesteet" shown since the map's last write, then another program
// changes the map while a parcel is drawn: "Piirrä" reads the map again, and
// the layers stay as the user set them, on the screen and in the file, the
// warning naming them.
TEST_F(MapFigureCommands, ARereadForADrawKeepsTheLayersTheUserSet) {
  piirraNelio(10, 10, 100);
  const QString dbf = taulu + QStringLiteral(".dbf");
  ohjain<QCheckBox>("chkNaytaKerrokset_1")->click();
  ASSERT_TRUE(ohjain<QCheckBox>("chkNaytaKerrokset_1")->isChecked());
  // Their change renames a text layer, the file's time put back.
  bool muutettu = false;
  syote.whileWaiting = [&](const QString& kehote) {
    if (muutettu || !kehote.startsWith(QStringLiteral("Vasen=uusi kulma"))) return;
    muutettu = true;
    const qsizetype kohta = test::readFile(dbf).lastIndexOf("KORJUU_TXT");
    ASSERT_GT(kohta, 0);
    test::rewriteKeepingTime(dbf, kohta, "TOINEN_TXT");
  };
  test::MessageScript viestit;
  viestit.acceptAll();
  piirraNelio(200, 10, 100);
  syote.whileWaiting = {};
  ASSERT_TRUE(muutettu);
  EXPECT_EQ(viestit.texts(),
            QStringList{QStringLiteral(
                "Karttatiedosto on muuttunut levyllä: toinen ohjelma on vaihtanut pelto.dbf "
                "-tiedoston tilalle uuden tai muuttanut sitä sen jälkeen, kun kartta luettiin. "
                "Kartta luettiin uudelleen levyltä, ja piirretty kuvio lisätään siihen. Kerrokset "
                "näytetään kuten ne valitsit: näkyvissä Viljelyesteet.")});
  ASSERT_TRUE(onko(QStringLiteral("F0000001")));
  EXPECT_TRUE(test::readFile(dbf).contains("TOINEN_TXT")) << "their change kept";
  // The layer as the file holds it and as the screen draws it.
  const auto esteidenVari = [&](cad::CadCanvas& c) {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    QString vari;
    for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1))
      if (c.GetField(QStringLiteral("SECTION")).trimmed() == QLatin1String("L") &&
          c.GetField(QStringLiteral("DESCR")).trimmed() == kEsteet)
        vari = c.GetField(QStringLiteral("ECOLOR")).trimmed();
    c.UseTable({});
    return vari;
  };
  EXPECT_FALSE(esteidenVari(w->ocxKartta()).startsWith(u'-')) << "hidden on the screen";
  EXPECT_TRUE(w->close());
  delete w.data();
  cad::CadCanvas tiedostosta;
  EXPECT_FALSE(esteidenVari(tiedostosta).startsWith(u'-')) << "hidden in the file";
}

// Another program rewrites a record of the open map (its time put back)
// while a command of the window is under way: after a new parcel's first
// corner, while a corner is moved, while "Poista" asks, after a layer was
// hidden. Nothing of this program is written over that program's record,
// and a plain warning says so, never the program's error frame. The new
// parcel is not lost: the map is read again and the parcel stored beside
// that program's record.
TEST_F(MapFigureCommands, NoWriteGoesOverAnotherProgramsRecords) {
  const QString dbf = taulu + QStringLiteral(".dbf");
  // Their change renames a layer, each time the other way.
  QByteArray heidan, heidanNimi;
  const auto toinenOhjelma = [&] {
    if (!heidan.isEmpty()) return;
    const QByteArray nyt = test::readFile(dbf);
    const bool eka = nyt.contains("KORJUU_TXT");
    heidanNimi = eka ? "TOINEN_TXT" : "KORJUU_TXT";
    const qsizetype kohta = nyt.lastIndexOf(eka ? "KORJUU_TXT" : "TOINEN_TXT");
    ASSERT_GT(kohta, 0);
    test::rewriteKeepingTime(dbf, kohta, heidanNimi);
    heidan = test::readFile(dbf);
  };
  const QString muuttunut = QStringLiteral(
      "Karttatiedosto on muuttunut levyllä: toinen ohjelma on vaihtanut pelto.dbf -tiedoston "
      "tilalle uuden tai muuttanut sitä sen jälkeen, kun kartta luettiin. ");
  const QString eiTallennettu = muuttunut + QStringLiteral(
                                                "Karttaan tehtyjä muutoksia ei tallennettu sen "
                                                "päälle. Kartta luettiin uudelleen levyltä.");
  const struct {
    const char* nimi;
    std::function<void()> komento;
    QString kerrottu;
    bool piirretty = false;
  } rivit[] = {
      {"a parcel drawn",
       [&] {
         syote.whileWaiting = [&](const QString& kehote) {
           if (kehote.startsWith(QStringLiteral("Vasen=uusi kulma"))) toinenOhjelma();
         };
         piirraNelio(10, 10, 100);
       },
       muuttunut +
           QStringLiteral("Kartta luettiin uudelleen levyltä, ja piirretty kuvio lisätään siihen."),
       true},
      {"a corner moved",
       [&] {
         syote.whileWaiting = [&](const QString& kehote) {
           if (kehote == QStringLiteral("Vasen=osoita, oikea=peruuta")) toinenOhjelma();
         };
         syote.click(50, 50).click(110, 110).click(130, 110).cancel();
         ohjain<QPushButton>("cmdKuvio_1")->click();
       },
       eiTallennettu},
      {"a parcel deleted",
       [&] {
         ui::MessageHandler vastaaja;
         vastaaja = ui::setMessageHandler([&](const ui::Message& m) {
           if (m.text == QStringLiteral("Poistetaanko tämä lohko?")) toinenOhjelma();
           return vastaaja(m);
         });
         syote.click(50, 50);
         ohjain<QPushButton>("cmdEditoi_1")->click();
         ui::setMessageHandler(vastaaja);
       },
       eiTallennettu},
      {"a layer hidden, the window closed",
       [&] {
         ohjain<QCheckBox>("chkNaytaKerrokset_2")->click();
         toinenOhjelma();
         // The map's view is written as the window goes.
         w->close();
         delete w.data();
       },
       muuttunut + QStringLiteral("Kerrosten näkyvyyteen tehtyjä muutoksia ei tallennettu.")},
  };
  for (const auto& r : rivit) {
    SCOPED_TRACE(r.nimi);
    heidan.clear();
    test::MessageScript viestit;
    viestit.acceptAll();
    r.komento();
    syote.whileWaiting = {};
    ASSERT_FALSE(heidan.isEmpty()) << "the other program's change was made";
    const QByteArray nyt = test::readFile(dbf);
    if (r.piirretty) {
      EXPECT_TRUE(nyt.contains(heidanNimi)) << "their record kept";
      EXPECT_TRUE(onko(QStringLiteral("F0000000"))) << "the parcel stored beside it";
    } else {
      EXPECT_TRUE(nyt == heidan) << "nothing written over their records";
    }
    const QString kaikki = viestit.texts().join(u'|');
    EXPECT_EQ(viestit.texts().filter(QStringLiteral("muuttunut levyllä")), QStringList{r.kerrottu})
        << kaikki.toStdString();
    for (const ui::Message& m : viestit.shown()) {
      if (m.text == r.kerrottu) {
        EXPECT_EQ(m.icon, ui::Icon::Warning);
      }
    }
    EXPECT_FALSE(kaikki.contains(QStringLiteral("Virhe ohjelman toiminnassa")))
        << kaikki.toStdString();
  }
}
