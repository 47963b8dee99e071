// SPDX-License-Identifier: MIT
// The berry and vegetable window driven as a user would, alone and from the
// plan window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/CropWindowHooks.h"
#include "app/PlanWindowCommands.h"
#include "cropforms/berries/forms/frmMarjat.h"
#include "cropforms/berries/forms/frmNaytaMarja.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/KolmenKerranValinta.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/ElidedCheckBox.h"
#include "rules/LANNOITA_maskit.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"
#include "support/PlanRecordRoundTrip.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

namespace ralvo {
namespace {

// Drives the berry window through its public widgets and handlers and checks what reaches the
// global records. The fixture sets the globals the window works with before each test: parcel, one
// soil sample, manures, fertilizer catalogue, allowed mask, stored plan and two form flags. The
// form is one shared object, so it is dropped afterwards and widget state cannot pass to the next
// test. Tests start it empty with nollaa or fill it from gMarjaSuunnitelma with tayta; an accepted
// OK writes that record and leaves gLomakeHyvaksytty at -1. The last test reaches the same form
// through the plan window and reads the result from the plan's database.
struct MarjatIkkuna : ::testing::Test {
  void SetUp() override {
    AlustaTaulukot();
    gLohko = {};
    gLohko.keyLohko = 1;
    gLohko.Lohko = QStringLiteral("Kotipelto");
    gLohko.kasvuLohTunnus = QStringLiteral("12");
    gLohko.Pala = 2.5f;
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gLannat.PoistaKaikkiLannat();
    const QString e;
    // The parcel's one sample, number 1. Of its nutrient classes just two are given, P as
    // "Tyydyttävä" and K as "Hyvä"; the needs the tests read from the grid are worked out with
    // this sample in place.
    gLohkonNaytteet.LisaaNayteArvoina(0, 1, true, e, e, 0, QStringLiteral("m, multava"),
                                      QStringLiteral("HHk, hieno hiekka"), e, e, 0, e, e, e, e, e,
                                      QStringLiteral("Tyydyttävä"), e, QStringLiteral("Hyvä"), e, e,
                                      e, e, e, e, e, e, e, e);
    // Entry 0 stays blank, because a plan stores index 0 for an application that goes without a
    // fertilizer. The named fertilizers therefore start at 1.
    gLannoitteet.assign(4, tLannoite{});
    gLannoitteet[1] = test::lannoite("Puutarhan NPK", 10, 5, 15, 1);
    gLannoitteet[1].kaytto = 3;
    gLannoitteet[2] = test::lannoite("Y-lannos", 20, 2, 12, 1);
    gLannoitteet[3] = test::lannoite("Perunan NPK", 10, 5, 15, 1);
    gLannoitteet[3].kaytto = 1;
    // The mask has as many characters as there are named fertilizers, three here. Lengthen it
    // together with the catalogue.
    AsetaSallitutMaskista(QStringLiteral("***"));
    gMarjaSuunnitelma = {};
    gKorjaustila = 0;
    gLomakeHyvaksytty = 0;
  }
  // The form is dropped first, so that it is gone before the sample and the catalogue it was
  // filled from are emptied. The catalogue keeps its blank entry 0.
  void TearDown() override {
    frmMarjat::pura();
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gLannoitteet.assign(1, tLannoite{});
  }
  static frmMarjat& w() { return frmMarjat::lomake(); }
};

// setText alone raises no focus events, so entering and leaving the box are sent by hand, with the
// change between them as a user would make it. sendEvent delivers at once: a question raised on
// leaving has been asked and answered when the helper returns, and the window need not be shown.
void jataMarjanLaatikko(QLineEdit* e, const QString& teksti) {
  QFocusEvent sisaan(QEvent::FocusIn);
  QApplication::sendEvent(e, &sisaan);
  e->setText(teksti);
  QFocusEvent pois(QEvent::FocusOut);
  QApplication::sendEvent(e, &pois);
}

// Filled from a stored plan whose every column differs from the others, OK
// stores each column back from where the fill put it.
TEST_F(MarjatIkkuna, StoredPlanComesBackColumnForColumn) {
  frmMarjat& f = w();
  f.nollaa();
  clsLanta lanta;
  lanta.milleLevityskerralle = 1;
  lanta.lantanimi = QStringLiteral("Lietelanta");
  gLannat.LisaaLanta(lanta);

  tMarjaSuunnitelma s;
  // Gives the columns differing values, so that a value stored into the wrong column shows up. The
  // lines below replace those that must be a valid list row, tick or catalogue index.
  test::fillDistinct(s, marjaSarakkeet());
  // What the window's lists, boxes and catalogue can hold.
  s.cmbKasvitIndeksi = 1;
  s.alue = 1;
  s.maalajiryhma = 2;
  for (std::int16_t* ruutu :
       {&s.siemenenKaytto, &s.lan1ruutu, &s.lan2Ruutu, &s.lan3ruutu, &s.lan4ruutu, &s.chkHivenet})
    *ruutu = 1;
  // Catalogue indexes have to stay within 1 to 3, the entries set up by the fixture. A filler
  // number would point past the end of the vector.
  s.lan1Ind = 1;
  s.lan2Ind = 2;
  s.lan3Ind = 1;
  s.lan4Ind = 2;
  s.lan4Kerralle = 3;
  // The support rule's carry-over is the window's one carry-over.
  s.lblSeurVuodenEuN = s.txtSeurVuodenN;
  s.lblSeurVuodenEuP = s.txtSeurVuodenP;
  s.lannanKaytto = 1;
  // The local copy s stays as the expected record, while the global one is what the window reads
  // and later writes over.
  gMarjaSuunnitelma = s;
  gKorjaustila = 1;

  test::MessageScript viestit;
  viestit.acceptAll();
  f.tayta();
  // Messages from filling are forgotten and the blanket acceptance is switched off, so a question
  // at storing is not quietly answered by what was meant for the fill.
  viestit.clear();
  viestit.acceptAll(false);
  // The store starts from a record whose columns hold what no window writes.
  test::expectWindowStoresAsFilled(
      gMarjaSuunnitelma, s, marjaSarakkeet(), [&] { f.OK_Click(); }, viestit,
      {"sallitutLan", "txtKasvinNimi", "lan1Nimi", "lan2Nimi", "lan3Nimi", "lan4Nimi", "saantiLanN",
       "saantiLanP", "saantiLanK", "lblLanta", "txtEuSeliteN", "txtEuSeliteP"});
  // The flag is a global that outlives the form, so it is lowered before the next test.
  gKorjaustila = 0;
}

// The samples open under the parcel's name as it reads, not padded to the
// width of its field.
TEST_F(MarjatIkkuna, SamplesShowTheParcelsNameWithoutItsPadding) {
  w().nollaa();
  // The helper is given the button that opens the dialog, the label to read and the button that
  // closes it; without the last, the dialog's modal loop would not end.
  EXPECT_EQ(test::textInDialogOpenedBy(&w(), "cmdNaytteet", "lblLohkonNimi", "cmdSulje"),
            "Kotipelto");
}

TEST_F(MarjatIkkuna, OkAsksAboutMissingFertilizersStoresAndKorjaaFillsAsStored) {
  frmMarjat& f = w();
  f.nollaa();
  // The title joins the parcel's name, its identifier and its area with two decimals and a comma:
  // 2.5 becomes "2,50".
  EXPECT_EQ(f.windowTitle().toStdString(), "Marjat,vihanneskasvit (Kotipelto, 12: 2,50 ha. )");
  // The form is not shown here, so isVisible would be false for any child. isVisibleTo tells
  // whether the button would appear if the form were shown.
  EXPECT_FALSE(f.cmdMallit->isVisibleTo(&f));
  EXPECT_EQ(f.cmbKasvit->count(), 26);
  {
    test::MessageScript viestit;
    viestit.acceptAll();
    f.OK->click();
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Kasvia ei ole valittu."));
  }
  f.cmbKasvit_Click(1);
  EXPECT_TRUE(f.chkErikoislannoite[0]->isChecked());
  EXPECT_TRUE(f.chkErikoislannoite[1]->isChecked());
  EXPECT_TRUE(f.chkMarjanPerustaminen->isEnabled());
  // Kept as text to be compared with the grid after the refill. It has to be above zero, or the
  // first application would have no need and the question about missing fertilizers would lack its
  // cause.
  const QString kevatN = f.ruudukko->tarve[0][0]->text();
  ASSERT_GT(kevatN.toInt(), 0);
  {
    // Yes goes back to choose the fertilizer.
    test::MessageScript viestit;
    viestit.then(ui::Yes);
    f.OK->click();
    EXPECT_EQ(viestit.texts().value(0),
              QStringLiteral("Kaikille niille levityskerroille, joilla on ravinnetarve, ei ole "
                             "valittu lannoitetta. Valitsetko puuttuvan lannoitteen?"));
    // Yes ends OK before anything is accepted: the flag keeps the 0 from SetUp and the first
    // application's box is still unticked.
    EXPECT_EQ(gLomakeHyvaksytty, 0);
    EXPECT_FALSE(f.ruudukko->chkLannoite[0]->isChecked());
  }
  {
    test::MessageScript viestit;
    // No leaves the fertilizers out on purpose. Whatever OK asks after that is accepted, so the
    // store goes through.
    viestit.then(ui::No);
    viestit.acceptAll();
    f.OK->click();
  }
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  const tMarjaSuunnitelma& s = gMarjaSuunnitelma;
  EXPECT_EQ(s.txtKasvinNimi, QStringLiteral("Mansikka (voimakas N)"));
  EXPECT_EQ(s.cmbKasvitIndeksi, 1);
  EXPECT_EQ(s.lan1ruutu, 1);
  // A ticked box with index 0 is how a plan says that an application deliberately has no
  // fertilizer. An unticked box would mean that nothing was decided.
  EXPECT_EQ(s.lan1Ind, 0);
  // The third application is marked as well, although this crop gives it no need, as the question
  // in the next test shows.
  EXPECT_EQ(s.lan3ruutu, 1);
  EXPECT_EQ(s.tarveN1, kevatN.toInt());

  // "Korjaa" after another crop was chosen: the stored plan comes back.
  f.nollaa();
  // Another crop is put into the form first, so that row 1 and its needs can come back only from
  // the stored record and not from what the widgets still held.
  f.cmbKasvit_Click(10);
  f.tayta();
  EXPECT_EQ(f.windowTitle().toStdString(), "Marjat,vihanneskasvit (Kotipelto, 12: 2,50 ha. )");
  EXPECT_EQ(f.cmbKasvit->currentIndex(), 1);
  EXPECT_EQ(f.ruudukko->tarve[0][0]->text(), kevatN);
  EXPECT_TRUE(f.ruudukko->chkLannoite[1]->isChecked());
  EXPECT_EQ(f.ruudukko->chkLannoite[1]->text(), kEiVakilannoitetta);

  // The view is built from the global plan that OK stored above, so it must name the same crop.
  frmNaytaMarja nakyma;
  EXPECT_EQ(test::textOf(&nakyma, QStringLiteral("lblKasvi")),
            QStringLiteral("Mansikka (voimakas N)"));
}

TEST_F(MarjatIkkuna, ApplicationBoxesAmountsAndTheSupplementaryRefusal) {
  frmMarjat& f = w();
  f.nollaa();
  f.cmbKasvit_Click(1);
  QCheckBox* kolmas = f.ruudukko->chkLannoite[2];
  {
    test::MessageScript viestit;
    // With this crop the third application needs no N, P or K, so ticking it is questioned. No
    // takes the tick back; Yes keeps it and marks the application as going without a fertilizer.
    viestit.then(ui::No);
    kolmas->click();
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Kaikkien ravinteiden tarve on 0?"));
    EXPECT_FALSE(kolmas->isChecked());
    viestit.then(ui::Yes);
    kolmas->click();
    EXPECT_TRUE(kolmas->isChecked());
    EXPECT_EQ(kolmas->text(), kEiVakilannoitetta);
  }
  {
    // No application has a fertilizer yet.
    test::MessageScript viestit;
    viestit.acceptAll();
    f.chkTaydennyslannoite->click();
    EXPECT_EQ(viestit.lastText(),
              QStringLiteral("Varsinainen lannoite on valittava ennen täydennyslannoitetta."));
    EXPECT_FALSE(f.chkTaydennyslannoite->isChecked());
  }
  f.ruudukko->cmdEiLannoitetta[0]->click();
  EXPECT_TRUE(f.ruudukko->chkLannoite[0]->isChecked());
  {
    // A changed amount asks about the application's fertilizer.
    test::MessageScript viestit;
    // Two questions follow one change: Yes removes the first application's fertilizer, No leaves
    // the later applications as planned. That is why the third box is still ticked below.
    viestit.then(ui::Yes);
    viestit.then(ui::No);
    // The first index is the application and the second the nutrient in the order N, P, K, so this
    // is the K amount of application 1.
    jataMarjanLaatikko(f.ruudukko->maara[0][2], QStringLiteral("40"));
    EXPECT_EQ(viestit.texts().value(0), QStringLiteral("Poistetaanko lannoite?"));
    EXPECT_EQ(viestit.texts().value(1),
              QStringLiteral("Muutoksen seurauksena voi seuraavien lannoituskertojen "
                             "ravinnetarve muuttua. Suunnitteletko ne uudelleen?"));
    EXPECT_FALSE(f.ruudukko->chkLannoite[0]->isChecked());
    EXPECT_EQ(f.ruudukko->chkLannoite[0]->text(), kEiValittu);
    EXPECT_TRUE(kolmas->isChecked());
  }
  // The own-recommendation dialog writes through the public members.
  std::array<int, 9> omat;
  // -1 marks a cell that is not given and keeps its need. The nine values run by application and
  // then nutrient, so index 8 = 2 * 3 + 2 is K of the third application.
  omat.fill(-1);
  omat[8] = 30;
  const int k1 = f.ruudukko->tarve[0][2]->text().toInt();
  f.asetaOmatTarpeet(omat);
  EXPECT_EQ(f.ruudukko->tarve[2][2]->text(), QStringLiteral("30"));
  // The total is the first application's K plus the new 30, so the second application adds nothing
  // to it.
  EXPECT_EQ(f.lblTarveYht[2]->text(), QString::number(k1 + 30));
  EXPECT_TRUE(f.tila().mbKayttajanNPKTarve);
}

// The longest caption a chosen fertilizer gives (a name of 20, an analysis
// of 11, a four-figure amount) is shown whole, with its tip.
TEST_F(MarjatIkkuna, TheChosenFertilizersLineIsShownWhole) {
  gLannoitteet[1].nimi = QStringLiteral("Puutarha NPK 14-4-21");
  gLannoitteet[1].NPK = QStringLiteral("14-4-21 Mg2");
  frmMarjat& f = w();
  f.nollaa();
  // Whether the caption is cut depends on real widths, so the window is given ample size, shown,
  // and its layout events are run before the box is asked.
  f.resize(1600, 1000);
  f.show();
  f.cmbKasvit_Click(1);
  // Changes the state directly, past the widgets: application 1 gets catalogue entry 1 at 1580 kg.
  // The grid shows it only after paivita.
  KerranLannoiteValittu(f.tila().ruudukko, 1, 1, 1580);
  f.paivita();
  QApplication::processEvents();
  ui::ElidedCheckBox* ruutu = f.ruudukko->chkLannoite[0];
  EXPECT_EQ(ruutu->text(), QStringLiteral("Puutarha NPK 14-4-21, 14-4-21 Mg2, 1580 kg"));
  EXPECT_FALSE(ruutu->isElided());
  EXPECT_EQ(ruutu->toolTip(), ruutu->text());
  f.hide();
}

// ---------------------------------------------------------------- from the plan window

struct MarjatSuunnittele : test::PlanWindowFixture {};

TEST_F(MarjatSuunnittele, StrawberryIsStoredReopenedAndShownInTheView) {
  // One parcel still marked 'UUSI ', with a main sample, a bookkeeping row and the farm's
  // settings. The same sample classes as in the fixture above are used, here read from the
  // database.
  test::rawSql(
      polku,
      QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, "
                     "tauluTamaVuosi, fKeyTamaVuosi, edVuodenK, sNumeroListassa) VALUES "
                     "(1, 'Mansikkamaa', '12', 'P1', 1.5, 'UUSI ', 0, 0, '');"
                     "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, p, k, maalaji, "
                     "multavuus) VALUES (1, 1, -1, 'Tyydyttävä', 'Hyvä', 'HHk, hieno hiekka', "
                     "'m, multava');"
                     "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1);"
                     "INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, sSuunnittelutapa, "
                     "iVahennettyLannoitus, iLaajaperainenNurmituotanto) VALUES "
                     "('Koetila', '2026', 0, 'Tarkennettu', 2, 2);"));
  kytkeSuunnitelmanKomennot();
  kytkeViljelykasviikkunat();
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  ikkuna()->ValitseListanLohko(1);
  test::MessageScript viestit;
  viestit.acceptAll();
  // Both handlers have to be in place before the click below, since a modal window blocks the
  // caller until it closes. The inner one is set from inside the chooser's handler, so it meets
  // the window that opens after the chooser and not the chooser itself.
  test::onNextModal([&](QWidget* valitsin) {
    test::onNextModal([&](QWidget*) {
      frmMarjat& f = frmMarjat::lomake();
      f.cmbKasvit_Click(1);
      for (int k = 0; k < 3; ++k) f.ruudukko->cmdEiLannoitetta[size_t(k)]->click();
      f.OK->click();
    });
    // Choosing the option accepts the chooser at once, so no OK is clicked in it.
    test::click(valitsin, QStringLiteral("optRyhma_3"));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusSuunnittele"));
  ASSERT_EQ(gLomakeHyvaksytty, -1) << viestit.texts().join(QStringLiteral(" | ")).toStdString();
  // Storing changes the parcel's table mark from 'UUSI ' to 'MARJA', the name of the table that
  // now holds the plan.
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT tauluTamaVuosi FROM LOHKOT")),
            QStringLiteral("MARJA"));
  EXPECT_EQ(test::kysy(polku, QStringLiteral("SELECT txtKasvinNimi FROM MARJA")),
            QStringLiteral("Mansikka (voimakas N)"));

  // Korjaa fills the stored crop after another was chosen meanwhile.
  frmMarjat::lomake().cmbKasvit_Click(12);
  ikkuna()->ValitseListanLohko(1);
  int indeksi = -1;
  test::onNextModal([&](QWidget* d) {
    indeksi = test::control<QComboBox>(d, QStringLiteral("cmbKasvit"))->currentIndex();
    // The row is read while the window is open, and Peruuta then closes it without storing.
    test::click(d, QStringLiteral("Peruuta"));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusMuuta"));
  EXPECT_EQ(indeksi, 1);

  ikkuna()->ValitseListanLohko(1);
  QString kasvi;
  test::onNextModal([&](QWidget* d) {
    kasvi = test::control<QLabel>(d, QStringLiteral("lblKasvi"))->text();
    test::click(d, QStringLiteral("OK"));
  });
  test::click(ikkuna(), QStringLiteral("cmdLannoitusNayta"));
  EXPECT_EQ(kasvi, QStringLiteral("Mansikka (voimakas N)"));
}

}  // namespace
}  // namespace ralvo
