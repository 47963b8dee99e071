// SPDX-License-Identifier: MIT
// The link dialog on the map window's map: its buttons, the pointing, the
// store on closing, and the map window's "Liitä / Ralvo" that opens it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "map/forms/KarttaJaSuunnitelma.h"
#include "map/forms/frmKartta.h"
#include "map/forms/frmLiita.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/tLohko.h"
#include "support/FileSizeLimit.h"
#include "support/MessageScript.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// Presses the buttons of frmLiita over a real map window and checks its lists against the plan.
// The state they share is mcolKarttojenLiitokset: liita adds links to it, the dialog's lists are
// filled from it when avaa opens the dialog, and the buttons change both. A test therefore makes
// its links before avaa, unless it wants the dialog to hold rows that have gone stale. Pointing on
// the map is read from syote, and each press that points takes the next queued click. The tests of
// closing read the links back from the plan's file.
class LinkDialog : public test::KarttaJaSuunnitelma {
 protected:
  // The base part comes first, because the map opened here, pelto, belongs to it.
  void SetUp() override {
    test::KarttaJaSuunnitelma::SetUp();
    w = frmKartta::nayta(nullptr);
    w->resize(900, 600);
    w->AvaaMaarattyKartta(pelto);
    w->ocxKartta().setInputSource(&syote);
  }
  // Taken down in the reverse order: the dialog was built on references to the window and the
  // plan, so it goes first, then the window, and the base part last.
  void TearDown() override {
    delete d;
    delete w.data();
    test::KarttaJaSuunnitelma::TearDown();
  }
  // May be called again within a test, as in a loop over cases: the former dialog is deleted
  // first, and deleting null does nothing.
  void avaa() {
    delete d;
    d = new frmLiita(*w, *suunnitelma, nullptr);
    // Fills the lists from the plan as it stands now; links a test changes directly afterwards do
    // not show in the rows.
    d->tayta();
  }
  QListWidget* lista(const char* nimi) { return d->findChild<QListWidget*>(QLatin1String(nimi)); }
  QPushButton* nappi(const char* nimi) { return d->findChild<QPushButton*>(QLatin1String(nimi)); }
  QStringList rivit(const char* nimi) {
    QStringList r;
    for (int i = 0; i < lista(nimi)->count(); ++i) r << lista(nimi)->item(i)->text();
    return r;
  }
  void valitse(const char* nimi, const QString& teksti) {
    // The row must exist with exactly this text, since front() on an empty result is undefined.
    // Rows already selected are not cleared here.
    lista(nimi)->findItems(teksti, Qt::MatchExactly).front()->setSelected(true);
  }
  // The parcel keys in the order the links were made, so that a comparison also tells where a new
  // link went.
  std::vector<std::int32_t> liitetyt() {
    std::vector<std::int32_t> a;
    for (const auto& l : suunnitelma->mcolKarttojenLiitokset) a.push_back(l.lFKeyLohko);
    return a;
  }

  QPointer<frmKartta> w;
  // Owned by the fixture: deleted by avaa before a new one is made, and by TearDown.
  frmLiita* d = nullptr;
  // The window keeps a pointer to this, so it must live until TearDown has deleted the window.
  test::ScriptedCanvasInput syote;
};

}  // namespace

TEST_F(LinkDialog, ButtonsTellWhatIsMissing) {
  struct Tapaus {
    // False leaves the plan without links, so every parcel is free. True links all four to the
    // other map, so none is free here and none is linked to this map either.
    bool kaikkiLiitetty;
    const char* nappi;
    const char* viesti;
  };
  const Tapaus tapaukset[] = {
      {false, "cmdLiita", "Valitse liitettävän lohkon nimi listasta"},
      {false, "cmdTiedot_0", "Valitse lohkon nimi listasta"},
      {false, "cmdPura", "Valitse listasta sen lohkon nimi, jonka liitos kartalle puretaan."},
      {false, "cmdPuraKaikki", "Ei voi purkaa. Listassa ei ole yhtään liitettyä lohkoa."},
      {false, "cmdVilkutaLohkoa",
       "Valitse listasta sen lohkon nimi, joka ohjelman on osoitettava kartalta."},
      {false, "cmdNaytaNimi", "Ei voida osoittaa koska liitettyjä lohkoja ei ole."},
      {true, "cmdLiita", "Vapaita liitettäviä lohkoja ei ole."},
      {true, "cmdTiedot_0", "Listassa ei ole lohkoja."},
  };
  for (const Tapaus& t : tapaukset) {
    // The links of the previous case would otherwise change which lists are empty.
    suunnitelma->mcolKarttojenLiitokset.clear();
    if (t.kaikkiLiitetty)
      for (std::int32_t a = 1; a <= 4; ++a) liita(a, niitty, QStringLiteral("F%1").arg(a));
    // Opened after the links are set, for the rows are made here.
    avaa();
    test::MessageScript viestit;
    viestit.acceptAll();
    nappi(t.nappi)->click();
    EXPECT_EQ(viestit.texts(), QStringList{QString::fromUtf8(t.viesti)}) << t.nappi;
  }
  // Each button gave up before asking for a point on the map.
  EXPECT_TRUE(syote.prompts.isEmpty());
}

TEST_F(LinkDialog, LinkingMovesTheRowAndTheMapsListNamesThisMap) {
  // Takes parcel 4 out of the free ones and puts the other map into the list of maps before the
  // dialog opens.
  liita(4, niitty, QStringLiteral("F0000000"));
  avaa();
  EXPECT_EQ(rivit("lstVapaat"), (QStringList{"Isopelto (1)", "Kotipelto (1)", "Pikkupelto (1)"}));
  EXPECT_EQ(rivit("lstKaikkiKartat"), QStringList{"KOTI / NIITTY"});

  // A click on the nested figures takes the last parcel listed there.
  valitse("lstVapaat", QStringLiteral("Isopelto (1)"));
  syote.click(100, 100);
  nappi("cmdLiita")->click();
  EXPECT_EQ(rivit("lstLiitetyt"), QStringList{"Isopelto (1)"});
  // The selection went with the row; no neighbour is selected in its place.
  EXPECT_TRUE(lista("lstVapaat")->selectedItems().isEmpty());
  EXPECT_EQ(rivit("lstKaikkiKartat"),
            (QStringList{"KOTI / NIITTY", QString::fromUtf8("KOTI / PELTO (tämä kartta)")}));
  EXPECT_EQ(suunnitelma->mcolKarttojenLiitokset.back().sFKeyPolygon, QStringLiteral("F0000001"));
  // The link stores the path of the table with its extension, which pelto itself lacks.
  EXPECT_EQ(suunnitelma->mcolKarttojenLiitokset.back().sKartanPolkunimi,
            pelto + QStringLiteral(".dbf"));

  // The same figure again: refused, the row stays.
  test::MessageScript viestit;
  viestit.acceptAll();
  valitse("lstVapaat", QStringLiteral("Kotipelto (1)"));
  // The same point as above, so the same figure F0000001, which Isopelto already holds.
  syote.click(100, 100);
  nappi("cmdLiita")->click();
  EXPECT_EQ(viestit.lastText(),
            QString::fromUtf8("Ei voida liittää. Osoittamasi lohko on jo liitetty toiseen "
                              "Ralvo:n lohkoon\n(Isopelto (1))"));
  EXPECT_EQ(rivit("lstVapaat"), (QStringList{"Kotipelto (1)", "Pikkupelto (1)"}));

  // Outside every figure nothing happens.
  viestit.clear();
  syote.click(900, 900);
  nappi("cmdLiita")->click();
  EXPECT_EQ(viestit.count(), 0);
  // Unchanged by the refusal and by the miss: parcel 4 from the start, then Isopelto, which is
  // parcel 2.
  EXPECT_EQ(liitetyt(), (std::vector<std::int32_t>{4, 2}));

  // Undone: the row goes back selected, the list of maps is filled anew.
  valitse("lstLiitetyt", QStringLiteral("Isopelto (1)"));
  nappi("cmdPura")->click();
  EXPECT_TRUE(rivit("lstLiitetyt").isEmpty());
  EXPECT_EQ(lista("lstVapaat")->selectedItems().front()->text(), QStringLiteral("Isopelto (1)"));
  // This map had just the one link, so its line leaves the list with it.
  EXPECT_EQ(rivit("lstKaikkiKartat"), QStringList{"KOTI / NIITTY"});
}

TEST_F(LinkDialog, RemovingAllLeavesTheRowsWhoseRemovalFails) {
  liita(1, pelto, QStringLiteral("F0000000"));
  liita(2, pelto, QStringLiteral("F0000001"));
  liita(3, pelto, QStringLiteral("F0000002"));
  avaa();
  // The first row's link went meanwhile: the others are removed all the same.
  suunnitelma->mcolKarttojenLiitokset.erase(suunnitelma->mcolKarttojenLiitokset.begin());
  test::MessageScript viestit;
  viestit.then(ui::No);
  nappi("cmdPuraKaikki")->click();
  // No leaves every row, the one without a link included.
  EXPECT_EQ(rivit("lstLiitetyt").size(), 3);
  viestit.then(ui::Yes);
  nappi("cmdPuraKaikki")->click();
  EXPECT_EQ(viestit.lastText(),
            QString::fromUtf8("Haluatko purkaa kaikki tähän karttaan tehdyt liitokset?"));
  // Parcels 2 and 3 were unlinked and their rows went; Kotipelto, whose link was not found, did
  // not stop them.
  EXPECT_EQ(rivit("lstLiitetyt"), QStringList{"Kotipelto (1)"});
  EXPECT_TRUE(suunnitelma->mcolKarttojenLiitokset.empty());

  // Every link of every map: No keeps them (No is the default).
  liita(4, niitty, QStringLiteral("F0000000"));
  viestit.then(ui::No);
  nappi("cmdPuraLiitosKaikista")->click();
  EXPECT_EQ(viestit.shown().back().defaultButton, 1);
  EXPECT_EQ(liitetyt(), std::vector<std::int32_t>{4});
  viestit.then(ui::Yes);
  nappi("cmdPuraLiitosKaikista")->click();
  EXPECT_TRUE(liitetyt().empty());
  // All four parcels are free again, Kotipelto too, whose row had stayed among the linked ones.
  EXPECT_EQ(rivit("lstVapaat").size(), 4);
  EXPECT_TRUE(rivit("lstLiitetyt").isEmpty());
  EXPECT_TRUE(rivit("lstKaikkiKartat").isEmpty());
}

TEST_F(LinkDialog, WhichParcelIgnoresAnotherMapAndOffersToDropALostFigure) {
  liita(4, pelto, QStringLiteral("F0000000"));
  // No figure of the map has this key, so the parcel's link leads nowhere.
  liita(1, pelto, QStringLiteral("F0000009"));
  avaa();
  // The parcel's link moved to another map meanwhile: not a word.
  suunnitelma->mcolKarttojenLiitokset.front().sKartanPolkunimi = niitty + QStringLiteral(".dbf");
  test::MessageScript viestit;
  valitse("lstLiitetyt", QStringLiteral("Niitty (1)"));
  nappi("cmdVilkutaLohkoa")->click();
  EXPECT_EQ(viestit.count(), 0);

  // valitse adds a selection without removing one, so the former row is cleared first.
  lista("lstLiitetyt")->clearSelection();
  valitse("lstLiitetyt", QStringLiteral("Kotipelto (1)"));
  viestit.then(ui::No);
  nappi("cmdVilkutaLohkoa")->click();
  EXPECT_EQ(viestit.lastText(),
            QString::fromUtf8("Liitettyä lohkoa ei löydy kartalta (lohko on poistettu). "
                              "Puretaanko liitos?"));
  // No keeps the broken link as it was, so the same button can ask again.
  EXPECT_EQ(liitetyt(), (std::vector<std::int32_t>{4, 1}));
  viestit.then(ui::Yes);
  nappi("cmdVilkutaLohkoa")->click();
  EXPECT_EQ(liitetyt(), std::vector<std::int32_t>{4});
  // After Yes the parcel is moved over as in an ordinary undoing: free again and selected.
  EXPECT_EQ(lista("lstVapaat")->selectedItems().front()->text(), QStringLiteral("Kotipelto (1)"));
}

TEST_F(LinkDialog, InformationOfAPointedFigureSelectsItsParcel) {
  liita(2, pelto, QStringLiteral("F0000002"));
  avaa();
  test::MessageScript viestit;
  viestit.acceptAll();
  // One click for each press below: the first hits the linked figure F0000002, the second a figure
  // without a link.
  syote.click(450, 50).click(250, 250);
  nappi("cmdNaytaNimi")->click();
  // The parcel's data are left in the global gLohko as well as told in the message.
  EXPECT_EQ(gLohko.keyLohko, 2);
  EXPECT_EQ(viestit.lastText(),
            QString::fromUtf8("Lohkon tiedot Ralvo:n suunnitelmalistassa: \r\rNimi: Isopelto\r"
                              "Peruslohkon tunnus: 124\rKasvulohkon tunnus: 1\rPinta-ala: 9,00"));
  EXPECT_TRUE(lista("lstLiitetyt")->item(0)->isSelected());
  nappi("cmdNaytaNimi")->click();
  EXPECT_EQ(viestit.lastText(),
            QString::fromUtf8(
                "Kartalta valitsemaasi lohkoa ei ole liitetty mihinkään suunnitelman lohkoon."));
}

namespace {

// While the figure is being pointed: what the dialog allows.
class KatsoOsoitettaessa : public cad::InputSource {
 public:
  // Keeps a reference to the fixture's pointer, not a copy of it, so it sees whichever dialog the
  // pointer holds when the pointing starts.
  explicit KatsoOsoitettaessa(frmLiita*& d) : d_(d) {}
  // Runs in the middle of the link command, which is waiting for this point. It notes which
  // buttons work, tries to close the dialog, and returns an empty input so that the command can
  // end.
  cad::PointInput getPoint(const QString&, std::optional<QPointF>, int) override {
    sulje = d_->findChild<QPushButton*>(QStringLiteral("cmdSulje"))->isEnabled();
    ohje = d_->findChild<QPushButton*>(QStringLiteral("cmdOhje"))->isEnabled();
    // A script of its own, so that the refusal of the close is answered and its text caught here.
    test::MessageScript viestit;
    viestit.acceptAll();
    d_->close();
    auki = d_->isVisible();
    viesti = viestit.lastText();
    return {};
  }
  // Each starts as the opposite of what the test expects, so the checks fail if getPoint is never
  // called.
  bool sulje = true, ohje = false, auki = false;
  QString viesti;

 private:
  frmLiita*& d_;
};

}  // namespace

TEST_F(LinkDialog, WhilePointingOnlyTheHelpWorksAndClosingIsRefused) {
  avaa();
  // isVisible is false for a dialog that was never shown, and then auki would tell nothing.
  d->show();
  KatsoOsoitettaessa katso(d);
  w->ocxKartta().setInputSource(&katso);
  valitse("lstVapaat", QStringLiteral("Niitty (1)"));
  nappi("cmdLiita")->click();
  EXPECT_FALSE(katso.sulje);
  EXPECT_TRUE(katso.ohje);
  EXPECT_TRUE(katso.auki);
  EXPECT_EQ(katso.viesti, QString::fromUtf8("Kartan toiminto on kesken. Lopeta toiminto ennen "
                                            "ikkunan sulkemista."));
  // The lock lasts as long as the pointing: the button works again once the command is over.
  EXPECT_TRUE(nappi("cmdSulje")->isEnabled());
}

TEST_F(LinkDialog, SuljeAndTheCloseBoxBothStoreTheLinks) {
  for (const bool sulkuruutu : {false, true}) {
    suunnitelma->mcolKarttojenLiitokset.clear();
    // Both the plan in memory and its file start without links, so a link found at the end was
    // stored in this round.
    ASSERT_TRUE(TallennaKartanAvaimet(polku, {}));
    // NaytaLiitoslomake returns after the dialog has closed, so the closing has to come from a
    // timer that looks every 5 ms whether the dialog is visible.
    auto* ajastin = new QTimer;
    QObject::connect(ajastin, &QTimer::timeout, [this, ajastin, sulkuruutu] {
      frmLiita* auki = frmLiita::nykyinen();
      if (!auki || !auki->isVisible()) return;
      // Stopped before acting, so that it cannot fire again while the dialog closes; deleted
      // later, because its own signal is still being handled.
      ajastin->stop();
      ajastin->deleteLater();
      // Added while the dialog is open, so that it can reach the file only through the closing.
      liita(3, pelto, QStringLiteral("F0000001"));
      if (sulkuruutu)
        auki->close();
      else
        auki->findChild<QPushButton*>(QStringLiteral("cmdSulje"))->click();
    });
    ajastin->start(5);
    frmLiita::NaytaLiitoslomake(*w, *suunnitelma);
    EXPECT_EQ(frmLiita::nykyinen(), nullptr);
    colKartanAvaimet tallennetut;
    ASSERT_TRUE(LueKartanAvaimet(polku, tallennetut));
    ASSERT_EQ(tallennetut.size(), 1u) << sulkuruutu;
    EXPECT_EQ(tallennetut[0].sFKeyPolygon, QStringLiteral("F0000001"));
  }
}

// A full disk: "Sulje" tells the failure and keeps the dialog with its
// links, the plan unchanged; with room again it stores them and closes.
TEST_F(LinkDialog, FullDiskKeepsTheDialogUntilTheLinksAreStored) {
  ASSERT_TRUE(TallennaKartanAvaimet(polku, {}));
  // Unlike in the test above, the link is in the plan before the dialog opens, so its row can be
  // compared before and after the failure.
  liita(3, pelto, QStringLiteral("F0000001"));
  avaa();
  d->show();
  // The limited run gives back one number, so each check has a bit of its own: 1 the dialog
  // closed, 2 the rows or links changed, 4 the file changed, 8 still open after the limit was
  // lifted, 16 no message. A result of 5 would mean a closed dialog and a changed file.
  const int vika = test::runWithFileSizeLimit(1, [this] {
    test::MessageScript viestit;
    viestit.acceptAll();
    const QStringList nakyvat = rivit("lstLiitetyt");
    const QByteArray tiedosto = test::readFile(polku);
    int v = 0;
    nappi("cmdSulje")->click();
    if (!d->isVisible()) v |= 1;
    if (rivit("lstLiitetyt") != nakyvat || liitetyt() != std::vector<std::int32_t>{3}) v |= 2;
    if (test::readFile(polku) != tiedosto) v |= 4;
    if (viestit.count() == 0) v |= 16;
    // From here on writing succeeds, and the same button is pressed again on the same dialog.
    test::liftFileSizeLimit();
    if (d->isVisible()) nappi("cmdSulje")->click();
    if (d->isVisible()) v |= 8;
    return v;
  });
  EXPECT_EQ(vika, 0);
  // Read back from the file, to see that the second press really stored the link.
  colKartanAvaimet tallennetut;
  ASSERT_TRUE(LueKartanAvaimet(polku, tallennetut));
  ASSERT_EQ(tallennetut.size(), 1u);
  EXPECT_EQ(tallennetut[0].sFKeyPolygon, QStringLiteral("F0000001"));
}

TEST_F(LinkDialog, TheMapWindowAsksOnTheFirstMapAndRefusesAnotherFarm) {
  auto* liitaNappi = w->findChild<QPushButton*>(QStringLiteral("cmdLiitaLohkoihin"));
  ASSERT_TRUE(liitaNappi->isEnabled());
  test::MessageScript viestit;
  // Cancel at the question about the first map: the dialog must not open at all.
  viestit.then(ui::Cancel);
  liitaNappi->click();
  ASSERT_EQ(viestit.count(), 1);
  EXPECT_EQ(viestit.shown().front().helpContext, 881);
  EXPECT_TRUE(viestit.lastText().startsWith(QString::fromUtf8(
      "Liität ensimmäistä karttaa Ralvo- suunnitelmaan.\rTämä kartta kuuluu tilalle: \"koti\"")));
  EXPECT_EQ(frmLiita::nykyinen(), nullptr);

  const QString juuri = HaeKarttojenJuurikansio();
  QDir(juuri).mkdir(QStringLiteral("muu"));
  // A link to a map in another farm's folder, so the plan now belongs to the farm muu while the
  // window shows one of koti.
  liita(1, teeKartta(juuri + QStringLiteral("/muu"), QStringLiteral("vainio"), {}),
        QStringLiteral("F0000000"));
  viestit.clear();
  viestit.acceptAll();
  liitaNappi->click();
  // The farms are named after the folders of the maps, in capitals.
  EXPECT_TRUE(viestit.lastText().endsWith(
      QString::fromUtf8("Aikaisemmin liitetty tila on: MUU\rTämän kartan tila on: KOTI")));
  // A refusal also has to release the window, or its other commands would stay blocked.
  EXPECT_FALSE(w->mbToimintoKesken);
}
