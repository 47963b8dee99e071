// SPDX-License-Identifier: MIT
// The map format and dimension dialog: target switches, validation, the
// text size snapping, and the map size from a source scale and from a
// pointed segment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

#include "map/basKartta.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmMuutos.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"
#include "support/BmpFiles.h"
#include "support/MessageScript.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Acts on the dialog once it shows, modal or not.
void kunMuutosNakyy(std::function<void(frmMuutos*)> toimi) {
  // NaytaMuutoslomake does not return before the dialog is done, so the action is registered first
  // and the timer finds the dialog while that call is running.
  auto* ajastin = new QTimer;
  QObject::connect(ajastin, &QTimer::timeout, [ajastin, toimi] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = dynamic_cast<frmMuutos*>(w);
      if (!d || !d->isVisible()) continue;
      // Stopped before the action, which may open message boxes and run events of its own; a
      // further tick would start the action a second time.
      ajastin->stop();
      ajastin->deleteLater();
      toimi(d);
      // One dialog gets the action once, and the list of widgets may be out of date after it.
      return;
    }
  });
  ajastin->start(5);
}

void napsauta(QWidget* d, const char* nimi) {
  auto* w = d->findChild<QWidget*>(QLatin1String(nimi));
  // Leaves this helper alone when the name is wrong; the calling test goes on with its next step.
  ASSERT_NE(w, nullptr) << nimi;
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->click();
    return;
  }
  // The picture buttons take a press.
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void kirjoita(QWidget* d, const char* nimi, const QString& teksti) {
  // The field must exist, as there is no check for null. setText raises textChanged but not
  // textEdited, so it stands for a finished entry, not for single keys.
  d->findChild<QLineEdit*>(QLatin1String(nimi))->setText(teksti);
}

}  // namespace

TEST(MapFormatDialog, ListedSizeIsTheWholePartElseTheLargestBelowElseTheFirst) {
  const QStringList koot = {"8", "10", "12", "14", "16", "20"};
  // 17 is not listed, so 16, the largest below it, is taken; 12.9 counts as 12; nothing lies below
  // 7, so the first entry, 8, is used; 25 ends at 20.
  const std::pair<double, int> tapaukset[] = {{17, 16}, {7, 8}, {12.9, 12}, {25, 20}, {8, 8}};
  for (const auto& [koko, odotettu] : tapaukset)
    EXPECT_EQ(frmMuutos::LahinListattuKoko(koko, koot), odotettu) << koko;
}

TEST(MapFormatDialog, SwitchingTargetDropsUnappliedChoicesAndStoresTheShownTarget) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmMuutos d;
  // Starting values that differ from every choice made below, so that a stored choice and a kept
  // value can be told apart.
  d.mlLohkonVari = 2;
  d.mlEsteenVari = 4;
  d.miEsteenTaytto = 3;
  kunMuutosNakyy([](frmMuutos* m) {
    napsauta(m, "optKohde_1");
    napsauta(m, "picPainike_5");  // parcels colour 6, not applied
    napsauta(m, "optKohde_2");
    napsauta(m, "picPainike_8");  // obstacles colour 9
    napsauta(m, "optAihe_2");
    napsauta(m, "picPainike_0");  // fill 1
    napsauta(m, "cmdHyvaksy");
  });
  ASSERT_TRUE(d.NaytaMuutoslomake(0));
  // Colour 6 was picked for the parcels, but the switch to the obstacles came before the
  // acceptance, so the old 2 stands.
  EXPECT_EQ(d.mlLohkonVari, 2);
  // The obstacles were on show at the acceptance, so both their colour and their fill are stored.
  EXPECT_EQ(d.mlEsteenVari, 9);
  EXPECT_EQ(d.miEsteenTaytto, 1);
  // The fill notice once.
  EXPECT_EQ(viestit.texts(), QStringList{QStringLiteral(
                                 "Taustakuvion muutokset koskevat vain uusia kuvioita.  \r\nVoit "
                                 "muuttaa jo piirrettyjen kuvioiden taustaa \"Piirrä\" "
                                 "-välilehdeltä.")});
}

TEST(MapFormatDialog, WhiteAsksAndBadValuesAreRefused) {
  test::MessageScript viestit;
  frmMuutos d;
  d.mlViivanVari = 3;
  d.miViivanMuoto = 9;  // outside -4 .. 7
  // The first box, the question about white, gets No; the boxes after it are accepted.
  viestit.then(ui::No).acceptAll();
  kunMuutosNakyy([](frmMuutos* m) {
    napsauta(m, "picPainike_13");  // white: No keeps colour 3
    napsauta(m, "cmdHyvaksy");     // the line style is refused; the dialog stays
    napsauta(m, "optAihe_1");
    napsauta(m, "picPainike_8");  // style 6 - 8 = -2
    napsauta(m, "cmdHyvaksy");
  });
  // Returns after the second acceptance; the first one failed on style 9 and left the dialog open
  // for a correction.
  ASSERT_TRUE(d.NaytaMuutoslomake(4));
  EXPECT_EQ(viestit.texts(),
            (QStringList{
                QStringLiteral("Olet valinnut valkean värin. Sitä ei voida tulostaa. Onko oikein?"),
                QStringLiteral("Viivan muoto ei ole oikein")}));
  EXPECT_EQ(viestit.shown().front().defaultButton, 1);
  EXPECT_EQ(d.mlViivanVari, 3);
  EXPECT_EQ(d.miViivanMuoto, -2);
}

TEST(MapFormatDialog, TextSizeSnapsToTheList) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmMuutos d;
  // A font that is not among the map's fonts: the dialog falls back to the first one it lists, as
  // checked below.
  d.msFontinNimi = QStringLiteral("Ei tällaista");
  d.mdFontinKokoPoints = 12;
  d.mlFontinVari = 5;
  kunMuutosNakyy([](frmMuutos* m) {
    // Only the colour and the size can change in this mode.
    EXPECT_FALSE(m->findChild<QWidget*>(QStringLiteral("cmbFontti"))->isEnabled());
    EXPECT_FALSE(m->findChild<QWidget*>(QStringLiteral("optKohde_1"))->isEnabled());
    // A typed size outside the list, set as edit text and not picked as an entry; the acceptance
    // turns 17 into 16.
    m->findChild<QComboBox*>(QStringLiteral("cmbFontinKoko"))->setEditText(QStringLiteral("17"));
    napsauta(m, "cmdHyvaksy");
  });
  ASSERT_TRUE(d.NaytaMuutoslomake(5));
  EXPECT_EQ(d.mdFontinKokoPoints, 16);
  EXPECT_EQ(d.mlFontinVari, 5);
  EXPECT_EQ(d.msFontinNimi, frmMuutos::kartanFontit().value(0));
  // The size in metres is worked out along with the points, so it must not stay at 0.
  EXPECT_GT(d.mdFontinKokoM, 0);
  // In this mode the changed size brings no notice, unlike in mode 0, where picking another size
  // does.
  EXPECT_TRUE(viestit.texts().isEmpty());
}

namespace {

class MapSizeDialog : public ::testing::Test {
 protected:
  // Makes a farm folder with one map and its background bitmap, then ties the dialog to that table
  // and canvas. In here kansio is the path of the farm's folder and hides the member of the same
  // name.
  void SetUp() override {
    const QString juuri = HaeKarttojenJuurikansio();
    QDir(juuri).mkdir(QStringLiteral("tila1"));
    const QString kansio = juuri + QStringLiteral("/tila1");
    LuoKarttatietokanta(c, QStringLiteral("PELTO.dbf"), kansio);
    // The path without the extension, the form in which the calls below take the table.
    taulu = kansio + QStringLiteral("/PELTO");
    // 0.2 m by 0.15 m on paper.
    test::BmpSpec s;
    s.width = 200;
    s.height = 150;
    // 1000 pixels to the metre, so 200 by 150 pixels give the paper size above. The dialog's sums
    // from a scale rest on this resolution.
    s.ppmX = s.ppmY = 1000;
    TallennaTaustakartanNimi(c, taulu, test::writeBmp(kansio + QStringLiteral("/pelto.bmp"), s));
    c.setInputSource(&syote);
    d.msDBFTiedosto = taulu;
    // The dialog points on this canvas, whose input comes from syote.
    d.mocxKartta = &c;
  }

  // Declared first and so destroyed last, after the canvas and the dialog that work on files in
  // it.
  test::TempProgramFolder kansio;
  cad::CadCanvas c;
  test::ScriptedCanvasInput syote;
  QString taulu;
  frmMuutos d;
};

}  // namespace

TEST_F(MapSizeDialog, SizeFromTheSourceMapsScale) {
  test::MessageScript viestit;
  viestit.acceptAll();
  kunMuutosNakyy([](frmMuutos* m) {
    // The presses before a valid entry each bring one message: here the scale is missing, and next
    // the reduction of 0 is outside 1..1000.
    napsauta(m, "cmdLaskeMittakaavasta");  // no scale yet
    kirjoita(m, "txtMittakaava", QStringLiteral("10000"));
    kirjoita(m, "txtPienennos", QStringLiteral("0"));
    napsauta(m, "cmdLaskeMittakaavasta");
    kirjoita(m, "txtPienennos", QStringLiteral("100"));
    napsauta(m, "cmdLaskeMittakaavasta");
    // At 100 per cent the paper size is multiplied by the scale alone: 0.2 m x 10000 = 2000 and
    // 0.15 m x 10000 = 1500.
    EXPECT_EQ(test::textOf(m, QStringLiteral("txtMitat_0")), QStringLiteral("2000,00"));
    EXPECT_EQ(test::textOf(m, QStringLiteral("txtMitat_1")), QStringLiteral("1500,00"));
    // The picture is now half the size of its source, so the same paper covers twice as much: 0.2
    // / 0.5 x 10000 = 4000 and 0.15 / 0.5 x 10000 = 3000.
    kirjoita(m, "txtPienennos", QStringLiteral("50"));
    napsauta(m, "cmdLaskeMittakaavasta");
    napsauta(m, "cmdHyvaksy");
  });
  ASSERT_TRUE(d.NaytaMuutoslomake(1));
  EXPECT_EQ(d.mdKartanW, 4000);
  EXPECT_EQ(d.mdKartanH, 3000);
  EXPECT_EQ(viestit.texts(), (QStringList{QStringLiteral("Alkuperäisen kartan mittakaava puuttuu."),
                                          QStringLiteral("Kartan koon muutos on oltava luku "
                                                         "1..1000% ")}));
  // The box has to come up in front of the size dialog, which itself stays above the other
  // windows.
  EXPECT_TRUE(viestit.shown().front().systemModal);
}

TEST_F(MapSizeDialog, SizeFromAPointedSegmentFollowsTheBitmapsProportions) {
  test::MessageScript viestit;
  viestit.acceptAll();
  d.mbOletusmittakaavaKaytossa = true;
  d.mdKartanW = 0;
  // A level segment of 35 - 10 = 25 units, taken when cmdOsoitaKartalta is pressed.
  syote.click(10, 50).click(35, 50);
  kunMuutosNakyy([this](frmMuutos* m) {
    napsauta(m, "cmdOsoitaKartalta");
    EXPECT_EQ(d.mdMitattuW, 25);
    // The segment gives the width alone; the height is derived from the bitmap, 25 x 150 / 200 =
    // 18.75.
    EXPECT_EQ(d.mdMitattuH, 25.0 * 150 / 200);
    // The pointed length is known but its length in nature is not, so this press ends in a message
    // and computes nothing.
    napsauta(m, "cmdLaske");  // no length typed
    kirjoita(m, "txtVaaka", QStringLiteral("250"));
    napsauta(m, "cmdLaske");
    napsauta(m, "cmdHyvaksy");
  });
  ASSERT_TRUE(d.NaytaMuutoslomake(1));
  EXPECT_EQ(d.mdKartanW, 1000);
  // The proportions hold in the result as well: 1000 x 150 / 200 = 750.
  EXPECT_EQ(d.mdKartanH, 750);
  EXPECT_TRUE(viestit.texts().contains(QStringLiteral(
      "Anna seuraavaksi osoittamasi janan pituus luonnossa ja paina sitten \"Laske\" "
      "-painiketta.")));
  EXPECT_TRUE(viestit.texts().contains(
      QStringLiteral("Ohjelmalta puuttuu kartalta mitatun janan pituus luonnossa. Anna pituus.")));
}

TEST_F(MapSizeDialog, OnlyOneSizeOrAnUncomputedSegmentKeepsTheDialog) {
  test::MessageScript viestit;
  syote.click(10, 50).click(35, 50);
  viestit.acceptAll();
  kunMuutosNakyy([&viestit](frmMuutos* m) {
    kirjoita(m, "txtMitat_0", QStringLiteral("300"));
    // A width without a height: the acceptance is refused and the dialog stays open.
    kirjoita(m, "txtMitat_1", QStringLiteral("0"));
    napsauta(m, "cmdHyvaksy");
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Anna sekä kartan korkeus että leveys."));
    kirjoita(m, "txtMitat_1", QStringLiteral("600"));
    // Both sizes are filled in now, but the segment pointed here is left without the computation
    // that would use it.
    napsauta(m, "cmdOsoitaKartalta");
    // Ends the general acceptance, so that the No queued next answers the question about the
    // unused segment.
    viestit.acceptAll(false);
    viestit.then(ui::No);
    napsauta(m, "cmdHyvaksy");
    EXPECT_TRUE(m->isVisible());
    napsauta(m, "cmdPeruuta");
  });
  EXPECT_FALSE(d.NaytaMuutoslomake(1));
  // The cancel drops the typed 300 and 600; the dialog's own values are as they were before it
  // opened.
  EXPECT_EQ(d.mdKartanW, 0);
  EXPECT_EQ(d.mdKartanH, 0);
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Olet osoittanut janamittakaavan kartalta mutta kartan mittakaavaa ei "
                           "ole laskettu. Onko oikein?"));
}

// The size dialog is kept above every window, so a box it asks must be its
// own, stacked above it: one owned by the map window the user had just
// pointed on would open under the dialog, which would then look frozen.
TEST_F(MapSizeDialog, ItsBoxesOpenAboveItWhicheverWindowIsActive) {
  QWidget kartta;  // the map window
  kartta.setWindowTitle(QStringLiteral("Kartta"));
  kartta.show();
  // Activation takes effect through events, so they are run before the next press; otherwise the
  // map window might not be the active one yet.
  const auto karttaAktiiviseksi = [&kartta] {
    kartta.activateWindow();
    QApplication::processEvents();
  };
  struct Laatikko {
    QString teksti;
    // The window of the box's parent, or null for a box without a parent.
    QWidget* omistaja;
    QWindow* ylla;  // the window the box is kept above
  };
  std::vector<Laatikko> laatikot;
  // An empty handler lets the real message boxes open, as their owner and stacking are what is
  // tested. The former handler is kept and put back below.
  const ui::MessageHandler ennen = ui::setMessageHandler({});  // the real boxes
  QTimer vahti;
  QObject::connect(&vahti, &QTimer::timeout, [&] {
    // Each real box blocks the dialog until it is answered. The timer notes the box's text, owner
    // and the window beneath it, then presses its first button; the dialog itself is not a
    // QMessageBox and is passed over.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    laatikot.push_back({box->text(), box->parentWidget() ? box->parentWidget()->window() : nullptr,
                        box->windowHandle() ? box->windowHandle()->transientParent() : nullptr});
    box->buttons().front()->click();
  });
  vahti.start(5);
  syote.click(10, 50).click(35, 50);
  const QString kuva = QFileInfo(taulu).absolutePath() + QStringLiteral("/pelto.bmp");
  kunMuutosNakyy([&](frmMuutos* m) {
    // Makes the map window the active one just before a box is due, the case in which the box
    // could get the wrong owner.
    karttaAktiiviseksi();  // the user points on the map
    napsauta(m, "cmdOsoitaKartalta");
    ASSERT_GT(d.mdMitattuW, 0);
    // A picture that does not tell its size.
    test::BmpSpec ilmanMittoja;
    ilmanMittoja.width = 200;
    ilmanMittoja.height = 150;
    ilmanMittoja.ppmX = ilmanMittoja.ppmY = 0;
    // Written over the bitmap that SetUp gave the map, so the dialog meets a picture with a
    // resolution of 0 when it computes.
    test::writeBmp(kuva, ilmanMittoja);
    kirjoita(m, "txtMittakaava", QStringLiteral("10000"));
    karttaAktiiviseksi();
    napsauta(m, "cmdLaskeMittakaavasta");
    napsauta(m, "cmdPeruuta");
  });
  EXPECT_FALSE(d.NaytaMuutoslomake(1));
  // Put back before the checks, so that later tests get their handler whatever the results are.
  ui::setMessageHandler(ennen);
  QStringList tekstit;
  for (const Laatikko& l : laatikot) tekstit << l.teksti;
  EXPECT_EQ(tekstit,
            (QStringList{QStringLiteral("Anna seuraavaksi osoittamasi janan pituus "
                                        "luonnossa ja paina sitten \"Laske\" -painiketta."),
                         QStringLiteral("Kuvatiedoston mitat puuttuva."),
                         QStringLiteral("Kartan mittoja ei voida laskea kuvasta. Aseta "
                                        "kartan leveys ja korkeus käsin.")}));
  // Checked for each box, with its text in the trace to tell which one failed: its owner is the
  // dialog, and so is the window it is kept above.
  for (const Laatikko& l : laatikot) {
    SCOPED_TRACE(l.teksti.toStdString());
    EXPECT_EQ(l.omistaja, &d);
    EXPECT_EQ(l.ylla, d.windowHandle());
  }
}

TEST(MapFormatDialog, PickingAnotherSizeTellsOnceThatDrawnTextsKeepTheirs) {
  test::MessageScript viestit;
  viestit.acceptAll();
  frmMuutos d;
  d.mdFontinKokoPoints = 12;
  kunMuutosNakyy([](frmMuutos* m) {
    napsauta(m, "optKohde_3");
    auto* koko = m->findChild<QComboBox*>(QStringLiteral("cmbFontinKoko"));
    // Two picks in a row, the first away from the opening size of 12; the notice comes once for
    // both of them.
    koko->setCurrentIndex(4);
    koko->setCurrentIndex(1);
    napsauta(m, "cmdHyvaksy");
  });
  ASSERT_TRUE(d.NaytaMuutoslomake(0));
  // The last pick counts, not the first: entry 1 of the list is size 10.
  EXPECT_EQ(d.mdFontinKokoPoints, 10);
  EXPECT_EQ(viestit.texts(),
            QStringList{QStringLiteral("Fontin koon muutokset koskevat vain uusia lisättäviä "
                                       "tekstejä.  \r\nVoit korjata kartalla jo olevan tekstin "
                                       "kokoa käyttämällä muuta-toimintoa")});
}
