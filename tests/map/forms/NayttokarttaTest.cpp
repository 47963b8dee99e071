// SPDX-License-Identifier: MIT
// The plan window's pointing map: opening it, pointing parcels with the
// repeat actions, the views and their colours, the background switch and a
// map that cannot be shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>

#include "app/MapHooks.h"
#include "frame/RowCalculator.h"
#include "frame/forms/frmRivilaskin.h"
#include "map/forms/KarttaJaSuunnitelma.h"
#include "map/forms/Nayttokartta.h"
#include "plandb/tLohko.h"
#include "platform/cad/CadCanvas.h"

using namespace ralvo;

namespace {

// A file that cannot be opened reads as an empty array, just as an empty file does.
QByteArray tiedostonSisalto(const QString& polku) {
  QFile f(polku);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Tests link parcels to figures with liita, open the pane with osoita and click with napsauta.
// They then read the outcome from three places: ajetut for the commands run, valitut for the
// selected list rows, and ulkoasu for how a figure is drawn in the work copy.
class PointingPane : public test::KarttaJaSuunnitelma {
 protected:
  void kytke() override {
    kytkeNayttokartta();
    auto& k = frmLannoitus::kytkennat().komennot;
    // "Näytä" and "Tase" record their parcel; "Näytä" clicks the map again
    // as a user could while its window is up.
    k.insert(QStringLiteral("cmdLannoitusNayta"), [this](frmLannoitus&) {
      // The key is recorded before the nested click. Were that click handled, the parcel at (450,
      // 50) would be added to ajetut after this one.
      ajetut << gLohko.keyLohko;
      p->PointClicked(1, 450, 50);
    });
    // The negative sign tells the two commands apart in one list: for parcel 4, "Näytä" records 4
    // and "Tase" records -4.
    k.insert(QStringLiteral("cmdTase"), [this](frmLannoitus&) { ajetut << -gLohko.keyLohko; });
  }
  void SetUp() override {
    test::KarttaJaSuunnitelma::SetUp();
    // The base SetUp has to run first, because the pane is asked for with its plan window.
    p = Nayttokartta::paneeli(*suunnitelma, true);
    // These transfer settings are global. They are reset before and after each test so that flags
    // changed in one do not reach the next.
    gLaskimenSiirtotapa.reset();
  }
  void TearDown() override {
    gLaskimenSiirtotapa.reset();
    // The row calculator exists only if a test brought it up; deleting a null pointer does
    // nothing.
    delete frmRivilaskin::ladattu();
    test::KarttaJaSuunnitelma::TearDown();
  }
  // Answers are set before the click because opening can raise a message box. Tests that count
  // later messages clear viestit after this call.
  void osoita() {
    viestit.acceptAll();
    suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdOsoita"))->click();
  }
  void napsauta(double x, double y) { p->PointClicked(1, x, y); }
  // The index is a position among the menu's actions, so adding or moving an entry shifts the
  // numbers the tests use.
  void toista(int i) { p->mnuMitaToistetaan->actions().at(i)->trigger(); }
  // ECOLOR/fill/ELINE of a figure in the pane's work copy.
  QString ulkoasu(const QString& avain) {
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.UseTable(p->msOsoituskartanTyokopio);
    // Figures are stored under their key with "E" in front, so "F0000000" is looked up as
    // "EF0000000".
    c.SeekKey(QStringLiteral("E") + avain);
    // A dash stands for a figure that is not found, so a missing figure cannot pass for one with
    // empty fields.
    if (!c.IsFound()) return QStringLiteral("-");
    // The fill is what follows the first ten characters of DESCR. An ECOLOR of 5, a fill of 7 and
    // an ELINE of 2 give "5/7/2".
    return c.GetField(QStringLiteral("ECOLOR")).trimmed() + QLatin1Char('/') +
           c.GetField(QStringLiteral("DESCR")).mid(10).trimmed() + QLatin1Char('/') +
           c.GetField(QStringLiteral("ELINE")).trimmed();
  }
  QList<std::int32_t> valitut() const {
    QList<std::int32_t> a;
    for (const QListWidgetItem* r : suunnitelma->lista()->selectedItems())
      a << r->data(Qt::UserRole).toInt();
    return a;
  }
  // Only the text of the list row changes; no plan table is written.
  void suunniteltu(std::int32_t avain) {
    QListWidgetItem* r = suunnitelma->lista()->item(rivi(avain));
    r->setText(r->text() + QStringLiteral(" [Ohra]"));
  }

  Nayttokartta* p = nullptr;
  QList<std::int32_t> ajetut;
  test::MessageScript viestit;
};

}  // namespace

TEST_F(PointingPane, WithoutLinkedMapsTheListStays) {
  auto* osoitaNappi = suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdOsoita"));
  ASSERT_TRUE(osoitaNappi->isEnabled());
  osoita();
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Suunnitelmaan ei kuulu yhtään karttaa. \rMuodosta "
                                               "karttaliitokset painikkeella \"Kartta\""));
  // Opened and on screen are separate states: with no map to show, the first is set and the second
  // is not.
  EXPECT_FALSE(suunnitelma->mbOsoituskarttaRuudulla);
  EXPECT_TRUE(suunnitelma->mbOsoituskarttaAvattu);
}

TEST_F(PointingPane, OpensOnTheFirstSelectedRowsMapWithItsFigureMarked) {
  liita(2, pelto, QStringLiteral("F0000000"));
  // The order of the list is not assumed. If row 0 is parcel 2, its map is PELTO and parcel 1 gets
  // NIITTY; otherwise row 0's own parcel gets NIITTY. Either way two maps are linked and the first
  // row decides which one opens.
  const std::int32_t ensimmainen = suunnitelma->lista()->item(0)->data(Qt::UserRole).toInt();
  liita(ensimmainen == 2 ? 1 : ensimmainen, niitty, QStringLiteral("F0000000"));
  suunnitelma->lista()->item(0)->setSelected(true);
  // Two rows are selected so that the test can see the selection shrink to the first.
  suunnitelma->lista()->item(2)->setSelected(true);
  const QByteArray kartta = tiedostonSisalto(pelto + QStringLiteral(".dbf"));
  osoita();
  EXPECT_EQ(valitut(), QList<std::int32_t>{ensimmainen});
  EXPECT_TRUE(suunnitelma->mbOsoituskarttaRuudulla);
  const bool niityll = ensimmainen != 2;
  EXPECT_EQ(p->findChild<QComboBox*>()->currentText(),
            niityll ? QStringLiteral("NIITTY") : QStringLiteral("PELTO"));
  EXPECT_EQ(p->msOsoituskartanPolku, niityll ? niitty : pelto);
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000000")), QStringLiteral("5/7/2"));
  EXPECT_FALSE(p->ocxOsoituskartta().displayList().empty());
  // The map itself is never written.
  EXPECT_EQ(tiedostonSisalto(pelto + QStringLiteral(".dbf")), kartta);

  // Hiding takes the pane off the screen and drops the work copy, but only suljeKartanAjaksi below
  // clears the opened flag.
  p->cmdPiilotaKartta_Click();
  EXPECT_FALSE(suunnitelma->mbOsoituskarttaRuudulla);
  EXPECT_TRUE(p->msOsoituskartanTyokopio.isEmpty());
  p->suljeKartanAjaksi();
  EXPECT_FALSE(suunnitelma->mbOsoituskarttaAvattu);
  EXPECT_FALSE(p->ocxOsoituskartta().isOpen());
}

TEST_F(PointingPane, AClickSelectsTheSmallerNestedParcelAndRunsTheRepeatAction) {
  liita(2, pelto, QStringLiteral("F0000000"));
  liita(3, pelto, QStringLiteral("F0000001"));
  liita(4, pelto, QStringLiteral("F0000002"));
  osoita();
  toista(5);  // "&Näytä"
  ASSERT_TRUE(p->mnuMitaToistetaan->actions().at(5)->isChecked());
  EXPECT_FALSE(p->mnuMitaToistetaan->actions().at(0)->isChecked());
  const QByteArray kartta = tiedostonSisalto(pelto + QStringLiteral(".dbf"));
  // Here (100, 100) picks parcel 3, (250, 250) parcel 2 and (450, 50) parcel 4.
  napsauta(100, 100);
  // The click made inside the action was ignored.
  EXPECT_EQ(ajetut, QList<std::int32_t>{3});
  EXPECT_EQ(valitut(), QList<std::int32_t>{3});
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000001")), QStringLiteral("5/7/2"));
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000002")), QStringLiteral("7/7/1"));
  EXPECT_EQ(tiedostonSisalto(pelto + QStringLiteral(".dbf")), kartta);

  // Outside every figure: nothing at all.
  ajetut.clear();
  viestit.clear();
  napsauta(900, 900);
  EXPECT_TRUE(ajetut.isEmpty());
  EXPECT_EQ(viestit.count(), 0);
  EXPECT_EQ(valitut(), QList<std::int32_t>{3});

  // A disabled button of the plan window does nothing.
  toista(9);
  // With the button disabled the click still moves the selection to parcel 2; only the command is
  // held back. The action stays chosen, so once the button is enabled the next click runs it.
  suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdTase"))->setEnabled(false);
  napsauta(250, 250);
  EXPECT_TRUE(ajetut.isEmpty());
  EXPECT_EQ(valitut(), QList<std::int32_t>{2});
  suunnitelma->findChild<QPushButton*>(QStringLiteral("cmdTase"))->setEnabled(true);
  napsauta(450, 50);
  EXPECT_EQ(ajetut, QList<std::int32_t>{-4});
}

// F0000001 has no link at all, which gives the first message. F0000002 is linked to parcel 99,
// which has no row in the list, and gives the second. The click at (100, 100) is not passed on to
// parcel 2, so an unlinked inner figure still wins over the outer one.
TEST_F(PointingPane, FiguresWithoutAListedParcelAreTold) {
  liita(2, pelto, QStringLiteral("F0000000"));
  liita(99, pelto, QStringLiteral("F0000002"));
  osoita();
  viestit.clear();
  napsauta(100, 100);
  napsauta(450, 50);
  EXPECT_EQ(viestit.texts(),
            (QStringList{QStringLiteral("Valitsemaasi lohkoa ei ole liitetty "
                                        "lannoitussuunnitelmaan. Suorita liitos \"Kartta\"- "
                                        "painikkeen kautta."),
                         QStringLiteral("Virhe kartan ja Ralvo:n lohkojen liitoksissa. Korjaa "
                                        "liitos \"Kartta\"- painikkeen kautta. ")}));
}

TEST_F(PointingPane, ThePlannedViewColoursThisMapsPlannedParcelsOnly) {
  liita(2, pelto, QStringLiteral("F0000000"));
  liita(3, pelto, QStringLiteral("F0000001"));
  // Planned on the other map, with a key that is free on this one.
  liita(1, niitty, QStringLiteral("F0000002"));
  suunniteltu(2);
  suunniteltu(1);
  // Parcel 3 is selected before opening, yet parcel 2 is selected once the planned view is on:
  // that view goes to this map's first planned parcel.
  suunnitelma->lista()->item(rivi(3))->setSelected(true);
  osoita();
  p->mnuNaytaMita_Click(1);
  const auto& ikkunat = frmLannoitus::kytkennat().ikkunat;
  EXPECT_TRUE(ikkunat.suunnitellutNakyvissa());
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000000")), QStringLiteral("5/7/2"));  // first: marked
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000001")), QStringLiteral("7/7/1"));
  // Parcel 1 is planned, but its F0000002 belongs to NIITTY. Matching by figure key without the
  // map would colour this one too.
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000002")), QStringLiteral("7/7/1"));
  EXPECT_EQ(valitut(), QList<std::int32_t>{2});

  // Pointing the unplanned parcel, then planning it: when the mark moves
  // on it stays red and hatched; the one marked before keeps its wide line.
  napsauta(100, 100);
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000000")), QStringLiteral("1/1/2"));
  // Parcel 3 is still marked here, so its planned colour shows only after the next click moves the
  // mark to parcel 2.
  ikkunat.paivitaOsoitettuKuvio(3);
  napsauta(250, 250);
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000001")), QStringLiteral("1/1/2"));
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000000")), QStringLiteral("5/7/2"));

  // The plain view turns the planned one off.
  p->mnuNaytaMita_Click(0);
  EXPECT_FALSE(ikkunat.suunnitellutNakyvissa());
  // The mark is on parcel 2 by now, so parcel 3 returns to the plain look, line width included.
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000001")), QStringLiteral("7/7/1"));
  EXPECT_TRUE(p->mcolNayttosuodattimet.isEmpty());
}

TEST_F(PointingPane, BackgroundOffCarriesToTheNextMap) {
  liita(2, pelto, QStringLiteral("F0000000"));
  liita(3, niitty, QStringLiteral("F0000000"));
  osoita();
  EXPECT_FALSE(p->ocxOsoituskartta().backgroundImage().isEmpty());
  p->mnuNaytaKartalta->findChild<QAction*>(QStringLiteral("mnuNaytaTausta_0"))->trigger();
  EXPECT_TRUE(p->ocxOsoituskartta().backgroundImage().isEmpty());
  // Index 1 is the second linked map, NIITTY. The switch belongs to the pane and not to a map, so
  // it holds across the change.
  p->cmbOsoituskartat_Click(1);
  EXPECT_EQ(p->msOsoituskartanPolku, niitty);
  EXPECT_TRUE(p->ocxOsoituskartta().backgroundImage().isEmpty());
}

TEST_F(PointingPane, AreaToTheRowCalculatorWithAndWithoutItsTexts) {
  liita(2, pelto, QStringLiteral("F0000000"));
  suunniteltu(2);
  osoita();
  toista(1);
  // Turned off before the first click so that the transfer goes through without asking how to do
  // it.
  gLaskimenSiirtotapa.mbKysySiirtotapa = false;
  napsauta(250, 250);
  // The first click used the settings as reset in SetUp and carried name and crop. With both off,
  // the second row must lack the name but still hold the area.
  gLaskimenSiirtotapa.mbSiirraNimi = false;
  gLaskimenSiirtotapa.mbSiirraKasvilaji = false;
  napsauta(250, 250);
  frmRivilaskin* laskin = frmRivilaskin::ladattu();
  ASSERT_NE(laskin, nullptr);
  EXPECT_TRUE(laskin->isVisible());
  auto* rivit = laskin->findChild<QListWidget*>();
  ASSERT_EQ(rivit->count(), 2);
  EXPECT_TRUE(rivit->item(0)->text().contains(QStringLiteral("Isopelto (1),  ohra")));
  EXPECT_FALSE(rivit->item(1)->text().contains(QStringLiteral("Isopelto")));
  EXPECT_TRUE(rivit->item(1)->text().contains(QStringLiteral("9")));
}

TEST_F(PointingPane, AMapThatIsNoDrawingTableLeavesTheClearedPane) {
  const QString roska = QFileInfo(pelto).path() + QStringLiteral("/roska");
  // Both files are made, so the map fails on its content and not on a missing index.
  for (const char* paate : {".dbf", ".ndx"}) {
    QFile f(roska + QLatin1String(paate));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("tämä ei ole karttataulu");
  }
  liita(2, pelto, QStringLiteral("F0000000"));
  liita(3, roska, QStringLiteral("F0000000"));
  osoita();
  // The pane must first show a good map; otherwise the empty fields checked below would not prove
  // that the failed change cleared it.
  ASSERT_EQ(p->msOsoituskartanPolku, pelto);
  viestit.clear();
  p->cmbOsoituskartat_Click(1);
  EXPECT_GE(viestit.count(), 1);
  EXPECT_TRUE(p->msOsoituskartanPolku.isEmpty());
  EXPECT_TRUE(p->msOsoituskartanTyokopio.isEmpty());
  EXPECT_TRUE(p->ocxOsoituskartta().displayList().empty());
  EXPECT_TRUE(p->ocxOsoituskartta().backgroundImage().isEmpty());
  EXPECT_EQ(tiedostonSisalto(roska + QStringLiteral(".dbf")),
            QByteArray("tämä ei ole karttataulu"));
  // Clicks on the empty pane are ignored.
  viestit.clear();
  // "Näytä" is chosen because its handler records the parcel, so a click that got through would
  // show in ajetut.
  toista(5);
  napsauta(250, 250);
  EXPECT_EQ(viestit.count(), 0);
  EXPECT_TRUE(ajetut.isEmpty());
}

TEST_F(PointingPane, AMapInAFolderWithAPointInItsNameIsShown) {
  const QString juuri = HaeKarttojenJuurikansio();
  // Map paths are kept without their extension. Cutting this one at its last point would leave
  // ".../koti" and lose the map's name.
  QDir(juuri).mkdir(QStringLiteral("koti.2"));
  const QString kartta =
      teeKartta(juuri + QStringLiteral("/koti.2"), QStringLiteral("laidun"), {{0, 0, 300}});
  liita(2, kartta, QStringLiteral("F0000000"));
  osoita();
  EXPECT_EQ(p->msOsoituskartanPolku, kartta);
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000000")), QStringLiteral("5/7/2"));
}
