// SPDX-License-Identifier: MIT
// The grassland window driven through its public members and its controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/KolmenKerranValinta.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"
#include "cropforms/grassland/forms/frmNaytaNurmi.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "inputs/forms/Siemen.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLajike.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"
#include "support/PlanRecordRoundTrip.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/SeedWindow.h"

namespace ralvo {
namespace {

struct NurmetIkkuna : ::testing::Test {
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    // Index 1 is the entry the tests name and choose; index 0 stays blank.
    gLannoitteet.assign(2, tLannoite{});
    const QString e;
    // One sample of class "Hyvä". The P need of 8 that the tests below count on follows from it,
    // so a change here moves their figures.
    gLohkonNaytteet.LisaaNayteArvoina(0, 1, false, e, e, 0, e, e, e, e, 0, e, e, e, e, e,
                                      QStringLiteral("Hyvä"), e, QStringLiteral("Hyvä"), e, e, e, e,
                                      e, e, e, e, e, e);
  }
  // The window alone is taken down. A test that changes global records or hooks has to put them
  // back itself, unless SetUp sets them anew.
  void TearDown() override { frmNurmet::pura(); }
};

TEST_F(NurmetIkkuna, CropChoiceShowsTheRowsInUseAndTheirNeeds) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  EXPECT_EQ(f.lstKasvi->count(), 14);
  // Until a crop is chosen there is nothing to harvest, so the options are closed after a reset.
  EXPECT_FALSE(f.optKorjuukerrat[0]->isEnabled());
  f.lstKasvi_Click(1);
  // The option's index is one less than the number of harvests: index 1 means two harvests, so
  // rows 0 and 1 of the grid show and row 2 is hidden.
  EXPECT_TRUE(f.optKorjuukerrat[1]->isChecked());
  EXPECT_TRUE(f.optTuotantomuoto[0]->isChecked());
  // The window is not shown in this test, so isVisible() would be false for every box;
  // isVisibleTo() tells what would show if the window did.
  EXPECT_FALSE(f.ruudukko->maara[2][0]->isVisibleTo(&f));
  EXPECT_TRUE(f.ruudukko->maara[1][0]->isVisibleTo(&f));
  // Column 1 is P: need 8, reduction -0, which leaves the amount 8.
  EXPECT_EQ(f.ruudukko->tarve[0][1]->text(), QStringLiteral("8"));
  EXPECT_EQ(f.ruudukko->vahennys[0][1]->text(), QStringLiteral("-0"));
  EXPECT_EQ(f.ruudukko->maara[0][1]->text(), QStringLiteral("8"));

  // The hay button takes the third harvest away.
  f.optKorjuukerrat[2]->click();
  EXPECT_TRUE(f.ruudukko->maara[2][0]->isVisibleTo(&f));
  f.optTuotantomuoto[2]->click();
  // The choice falls back from index 2 to index 1, and the third harvest cannot be picked again
  // while hay is chosen.
  EXPECT_TRUE(f.optKorjuukerrat[1]->isChecked());
  EXPECT_FALSE(f.optKorjuukerrat[2]->isEnabled());

  // Row 0 is the last row to show, so rows after it are hidden in the amount and need columns
  // alike, while row 0 keeps its box.
  int rivi = 0;
  EXPECT_EQ(f.AsetaNakyvatTekstirivit(rivi), 0);
  EXPECT_FALSE(f.ruudukko->maara[1][0]->isVisibleTo(&f));
  EXPECT_FALSE(f.ruudukko->tarve[1][0]->isVisibleTo(&f));
  EXPECT_TRUE(f.ruudukko->chkLannoite[0]->isVisibleTo(&f));

  // The correction is put straight into the state, past the box and its checks, so the total has
  // to be asked for: 8 - 3 = 5.
  f.tila().txtEdVuodenEuKorjaus[1] = -3;
  f.FRMLaskeTarveYhteensa(false);
  EXPECT_EQ(f.lblTarveYht[1]->text(), QStringLiteral("5"));
  EXPECT_EQ(f.LaskeNurmenRavinnetarve(), 0);
}

// A chosen fertilizer's caption, however long, moves no box of the grid: the
// caption is drawn cut and its tip holds it whole.
TEST_F(NurmetIkkuna, AChosenFertilizerMovesNoColumnOfTheGrid) {
  gLannoitteet[1].nimi = QStringLiteral("Pellon Typpilannos 3");
  gLannoitteet[1].NPK = QStringLiteral("27-3-3");
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  // Places, widths and the cutting of the caption depend on a laid-out window, so this test shows
  // it and lets the pending events run before measuring.
  f.show();
  f.lstKasvi_Click(1);
  QApplication::processEvents();
  // The left edges of 15 controls, five on each of three rows, measured in the window's
  // coordinates so that a shift of the whole grid is seen too.
  const auto sarakkeet = [&f] {
    std::vector<int> x;
    for (int k = 0; k < 3; ++k) {
      for (int n = 0; n < 3; ++n) x.push_back(f.ruudukko->maara[k][n]->mapTo(&f, QPoint()).x());
      x.push_back(f.ruudukko->cmdEiLannoitetta[k]->mapTo(&f, QPoint()).x());
      x.push_back(f.ruudukko->chkLannoite[k]->mapTo(&f, QPoint()).x());
    }
    return x;
  };
  const std::vector<int> ennen = sarakkeet();
  const int leveys = f.width();
  // The application is counted from 1 here, while the grid's boxes are counted from 0: application
  // 1 is chkLannoite[0]. The call changes the state, and paivita() brings it to the controls.
  KerranLannoiteValittu(f.tila().ruudukko, 1, 1, 1250);
  f.paivita();
  QApplication::processEvents();
  EXPECT_EQ(sarakkeet(), ennen);
  EXPECT_EQ(f.width(), leveys);
  ui::ElidedCheckBox* ruutu = f.ruudukko->chkLannoite[0];
  const QString koko = QStringLiteral("Pellon Typpilannos 3, 27-3-3, 1250 kg");
  EXPECT_EQ(ruutu->text(), koko);
  EXPECT_EQ(ruutu->toolTip(), koko);
  EXPECT_TRUE(ruutu->isElided());
  // The box asks for no more room than it has; a hint as wide as the whole caption would make the
  // layout push the columns.
  EXPECT_LE(ruutu->sizeHint().width(), ruutu->width());
  f.hide();
}

// A fertilizer whose name and analysis are as long as the catalogue takes
// them: the name gives way, the analysis and the amount show whole.
TEST_F(NurmetIkkuna, AChosenFertilizersFiguresShowWhenItsNameIsCut) {
  gLannoitteet[1].nimi = QStringLiteral("Suomensalpietari rae");
  gLannoitteet[1].NPK = QStringLiteral("15.5-0-0 B");
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  f.show();
  f.lstKasvi_Click(1);
  KerranLannoiteValittu(f.tila().ruudukko, 1, 1, 1250);
  f.paivita();
  QApplication::processEvents();
  ui::ElidedCheckBox* ruutu = f.ruudukko->chkLannoite[0];
  // The checks below mean something only for a cut caption: an uncut one would start with the name
  // and end with the figures in any case.
  ASSERT_TRUE(ruutu->isElided()) << ruutu->text().toStdString();
  EXPECT_TRUE(ruutu->shownText().endsWith(QStringLiteral(", 15.5-0-0 B, 1250 kg")))
      << ruutu->shownText().toStdString();
  EXPECT_TRUE(ruutu->shownText().startsWith(QStringLiteral("Suomen")))
      << ruutu->shownText().toStdString();
  EXPECT_EQ(ruutu->toolTip(), ruutu->text());
  f.hide();
}

TEST_F(NurmetIkkuna, EiMarksTheApplicationAndTheExplanationIsShown) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  f.lstKasvi_Click(1);
  // Index 1 is the second application; the button both ticks its box and writes the caption for no
  // fertilizer.
  f.ruudukko->cmdEiLannoitetta[1]->click();
  EXPECT_TRUE(f.ruudukko->chkLannoite[1]->isChecked());
  EXPECT_EQ(f.ruudukko->chkLannoite[1]->text(), kEiVakilannoitetta);
  // Unticking it by hand empties it.
  f.ruudukko->chkLannoite[1]->click();
  EXPECT_FALSE(f.ruudukko->chkLannoite[1]->isChecked());
  EXPECT_EQ(f.ruudukko->chkLannoite[1]->text(), kEiValittu);

  test::MessageScript viestit;
  viestit.acceptAll();
  // With a single sample the average repeats that sample: P1 is 8, the same figure the grid shows
  // as the P need of the first application.
  f.imgKysymysmerkki_Click(0);
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Näytteitä yhteensä  1 kpl.\n1. Hyvä: P1 = 8  P2 = 0 kg/ha\n\n"
                           "Keskiarvo: P1= 8  P2= 0 kg/ha"));
}

TEST_F(NurmetIkkuna, OkStoresKorjaaFillsAndTheViewShowsThePlan) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  // A blank record and no correction under way, so that what is found in the record later was
  // stored by OK.
  gNurmiSuunnitelma = {};
  gKorjaustila = 0;
  {
    test::MessageScript viestit;
    // The scripts live in blocks of their own, so that the answers and texts of one OK do not mix
    // with those of the next.
    viestit.then(ui::Yes);
    f.OK->click();
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Kasvia ei ole valittu."));
  }
  f.lstKasvi_Click(1);
  // The first application is settled and the second left open, which makes OK ask before it
  // stores.
  f.ruudukko->cmdEiLannoitetta[0]->click();
  {
    test::MessageScript viestit;
    viestit.then(ui::Yes);
    f.OK->click();
    // value(0) gives an empty text when no box came up, so the test fails on the comparison
    // instead of on a bad index.
    EXPECT_EQ(viestit.texts().value(0),
              QStringLiteral("Kaikille levityskerroille ei ole valittu lannoitetta. "
                             "Jätetetäänkö lannoitte valitsematta?"));
  }
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_EQ(gNurmiSuunnitelma.KasviList, 1);
  EXPECT_EQ(gNurmiSuunnitelma.lan1ruutu, 1);
  // The second application was not ticked by hand: answering Yes to the question marks it, and the
  // fill below shows it ticked.
  EXPECT_EQ(gNurmiSuunnitelma.lan2Ruutu, 1);
  EXPECT_EQ(gNurmiSuunnitelma.fosfori1, 8);

  // "Korjaa": the stored grid comes back as it was.
  f.nollaa();
  // The reset before this empties the window, so the values checked next can come only from the
  // stored record.
  f.tayta();
  EXPECT_EQ(f.lstKasvi->currentRow(), 1);
  EXPECT_EQ(f.ruudukko->maara[0][1]->text(), QStringLiteral("8"));
  EXPECT_TRUE(f.ruudukko->chkLannoite[1]->isChecked());
  EXPECT_EQ(f.ruudukko->chkLannoite[0]->text(), kEiVakilannoitetta);

  // The view takes the plan from the global record while it is being made, so its labels can be
  // read without opening it. The third application shows "-" because the plan has two harvests.
  frmNaytaNurmi nakyma;
  EXPECT_EQ(test::textOf(&nakyma, QStringLiteral("lblLannoite1")), kEiVakilannoitetta);
  EXPECT_EQ(test::textOf(&nakyma, QStringLiteral("lblLannoite3")), QStringLiteral("-"));
  EXPECT_EQ(test::textOf(&nakyma, QStringLiteral("lblTarve_1")), QStringLiteral("8"));
}

// "Korjaa" fills the window from a stored plan of each number of harvests
// and establishment without a message box: a stored plan is no user's click.
TEST_F(NurmetIkkuna, FillFromAStoredPlanShowsNoBox) {
  frmNurmet& f = frmNurmet::lomake();
  const struct {
    std::int16_t korjuukerrat, kesalla, syksylla;  // harvests as their option's index
  } cases[] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {2, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.korjuukerrat);
    // Without the reset, ticks and harvests of the previous case would still stand when the next
    // plan is filled in.
    f.nollaa();
    tNurmiSuunnitelma s;
    s.KasviList = 1;
    s.txtKasvilaji = gNurmikasvit[1].left(25);
    s.korjuukerrat = c.korjuukerrat;
    s.iPerustaminenKesalla = c.kesalla;
    s.iPerustaminenSyksylla = c.syksylla;
    gNurmiSuunnitelma = s;
    gKorjaustila = 1;
    // Made anew for each case, so the list of texts checked below belongs to that case alone.
    test::MessageScript viestit;
    f.tayta();
    EXPECT_EQ(viestit.texts(), QStringList());
    EXPECT_EQ(f.optKorjuukerrat[size_t(c.korjuukerrat)]->isChecked(), true);
    // Index 0 is establishment in summer and index 1 in autumn, in the order of the columns of the
    // table.
    EXPECT_EQ(f.chkPerustaminen[0]->isChecked(), c.kesalla != 0);
    EXPECT_EQ(f.chkPerustaminen[1]->isChecked(), c.syksylla != 0);
  }
  // The correction state is global and outlives the window, so it is put back by hand.
  gKorjaustila = 0;
}

// Filled from a stored plan whose every column differs from the others, OK
// stores each column back from where the fill put it.
TEST_F(NurmetIkkuna, StoredPlanComesBackColumnForColumn) {
  // Index 0 stays the blank entry; the three named fertilizers take indexes 1 to 3, which the
  // plan's lan1Ind to lan4Ind refer to below.
  gLannoitteet.resize(4);
  const char* nimet[] = {"", "Nurmen Y", "Nurmen NPK", "Kalisuola"};
  for (int i = 1; i < 4; ++i) {
    gLannoitteet[i].nimi = QString::fromLatin1(nimet[i]);
    gLannoitteet[i].NPK = QStringLiteral("20-2-12");
    // Its P keeps the manure-P exception from holding: the plan's P limit
    // and next year's P are then the ones it stored.
    gLannoitteet[i].p = 2;
  }
  for (tLannoite& l : gLannoitteet) l.sallittuLohkolla = -1;
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  clsLanta lanta;
  lanta.milleLevityskerralle = 1;
  lanta.lantanimi = QStringLiteral("Lietelanta");
  gLannat.LisaaLanta(lanta);

  tNurmiSuunnitelma s;
  // Every column first gets a value of its own, so that two columns swapped in the fill or the
  // store show up. The settings below must come after this call, which would otherwise overwrite
  // them.
  test::fillDistinct(s, nurmiSarakkeet());
  // What the window's lists, boxes and catalogue can hold.
  s.KasviList = 1;
  s.txtKasvilaji = gNurmikasvit[1].left(25);
  s.optTuotantomuoto = 0;
  s.korjuukerrat = 1;
  s.optIka = 1;
  s.alue = 1;
  s.maalajiryhma = 2;
  s.sPerustVuosi = QStringLiteral("2019");
  // A tick box cannot carry a distinct number, so these columns are set to 1, which also differs
  // from the 0 of an empty record.
  for (std::int16_t* ruutu : {&s.iNurmiOnMonivuotinen, &s.iPerustaminenSyksylla, &s.chkYmpP,
                              &s.chkYmpN, &s.chkKorjausYmpMukaan, &s.siemenenKaytto, &s.lan1ruutu,
                              &s.lan2Ruutu, &s.lan3ruutu, &s.lan4ruutu, &s.chkHivenet})
    *ruutu = 1;
  // The window is filled here for autumn establishment; no stored plan in these tests has summer
  // and autumn together.
  s.iPerustaminenKesalla = 0;
  // Neighbouring applications get different fertilizers, so an application that took the next
  // one's choice would be noticed.
  s.lan1Ind = 1;
  s.lan2Ind = 2;
  s.lan3Ind = 1;
  s.lan4Ind = 3;
  s.lan4Kerralle = 2;
  // The hidden box that is always ticked puts the support rule's
  // corrections and manure N and P in place of the recommendation's.
  s.txtEdVuodenKorjausN = s.txtEdVuodenEuKorjausN;
  s.txtEdVuodenKorjausP = s.txtEdVuodenEuKorjausP;
  s.lantaN = s.lantaEuN;
  s.lantaP = s.lantaEuP;
  s.lannanKaytto = 1;
  // s is kept apart as the expected record, because OK writes over the global one.
  gNurmiSuunnitelma = s;
  gKorjaustila = 1;

  test::MessageScript viestit;
  viestit.acceptAll();
  f.tayta();
  // The messages of the fill are dropped and the general acceptance ended, so that the store is
  // answered by the script set from here on.
  viestit.clear();
  viestit.acceptAll(false);
  viestit.then(ui::No);  // the N check: store anyway
  // The store starts from a record whose columns hold what no window writes.
  test::expectWindowStoresAsFilled(
      gNurmiSuunnitelma, s, nurmiSarakkeet(), [&] { f.OK_Click(); }, viestit,
      {"sallitutLan", "lan1Nimi", "lan2Nimi", "lan3Nimi", "lan4Nimi", "saantiLanN", "saantiLanP",
       "saantiLanK", "lblLanta", "txtEuSeliteN", "txtEuSeliteP"});
  gKorjaustila = 0;
}

// Setting the text alone does not count as leaving the box, so the focus event is sent too.
// sendEvent() delivers at once and does not take the event over: it may live on the stack, and the
// recomputing it sets off is done when the function returns.
void jataLaatikko(QLineEdit* e, const QString& teksti) {
  e->setText(teksti);
  QFocusEvent pois(QEvent::FocusOut);
  QApplication::sendEvent(e, &pois);
}

TEST_F(NurmetIkkuna, CorrectionBoxesRecomputeWithinTheirRange) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  f.lstKasvi_Click(1);
  ASSERT_EQ(f.lblTarveYht[1]->text(), QStringLiteral("8"));
  test::MessageScript viestit;
  viestit.acceptAll();
  // 400 is over the limit of 300: the box is refused and the total stays at 8.
  jataLaatikko(f.txtEdVuodenEuKorjaus[1], QStringLiteral("400"));
  EXPECT_EQ(viestit.texts(),
            QStringList{QStringLiteral(" Lukuarvon on oltava välillä -300 -  300")});
  EXPECT_EQ(f.lblTarveYht[1]->text(), QStringLiteral("8"));
  jataLaatikko(f.txtEdVuodenEuKorjaus[1], QStringLiteral("-5"));
  // The correction is added with its sign: 8 - 5 = 3.
  EXPECT_EQ(f.lblTarveYht[1]->text(), QStringLiteral("3"));
  EXPECT_EQ(f.txtEdVuodenEuKorjaus[1]->text(), QStringLiteral("-5"));
  // A positive N correction is warned about and kept.
  jataLaatikko(f.txtEdVuodenEuKorjaus[0], QStringLiteral("5"));
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Typen korjauserä voi olla vain minus- merkkinen (siis vähennys)."));
  EXPECT_EQ(f.tila().txtEdVuodenEuKorjaus[0], 5);
}

TEST_F(NurmetIkkuna, PlanWindowWritesTheCorrectionsByName) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  // The calls go through the base class, which knows the controls by name; the number after the
  // underscore is the nutrient's index.
  CropPlanningWindow& ikkuna = f;
  ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenEuKorjaus_0"), QStringLiteral("-12"));
  ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenKorjaus_2"), QStringLiteral("+7"));
  // A tag is kept as the text it was given, plus sign included, while the correction texts above
  // also end up as numbers in the state: "+7" becomes 7, and the box still reads "+7".
  ikkuna.asetaTagi(QStringLiteral("txtEdVuodenKorjaus_1"), QStringLiteral("+3"));
  EXPECT_EQ(f.tila().txtEdVuodenEuKorjaus[0], -12);
  EXPECT_EQ(f.tila().txtEdVuodenKorjaus[2], 7);
  EXPECT_EQ(f.tila().edVuodenKorjausTagi[1], QStringLiteral("+3"));
  EXPECT_EQ(f.txtEdVuodenKorjaus[2]->text(), QStringLiteral("+7"));
}

TEST_F(NurmetIkkuna, ManureWithoutACropIsRefused) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  test::MessageScript viestit;
  viestit.acceptAll();
  f.cmdLisaaLanta_Click();
  // The whole list is compared, so a second box after the refusal would fail the test as well.
  EXPECT_EQ(viestit.texts(), QStringList{QStringLiteral("Valitse ensin kasvi.")});
}

TEST_F(NurmetIkkuna, SeedIsAskedForTheChosenCropOnly) {
  tLajike nuutti;
  nuutti.fdtxtLajike = QStringLiteral("Nuutti");
  nuutti.fdsgKgHa = 25;
  // The first entry is the placeholder, so Nuutti, at index 1, is the first real variety.
  gLajikkeet = {lajikePaikanpitaja(), nuutti};
  gLohko.Pala = 2;
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  {
    test::MessageScript viestit;
    viestit.acceptAll();
    f.chkSiemen->click();
    EXPECT_EQ(viestit.texts(), QStringList{QStringLiteral("Valitse ensin viljelykasvi")});
    // The click had ticked the box; the refusal must take the tick away again, or the plan would
    // claim seed that was not chosen.
    EXPECT_FALSE(f.chkSiemen->isChecked());
  }
  f.lstKasvi_Click(1);
  // Cancelled: unticked, no label.
  test::onNextModal([](QWidget* d) { test::click(d, QStringLiteral("Peruuta")); });
  f.chkSiemen->click();
  EXPECT_FALSE(f.chkSiemen->isChecked());
  EXPECT_EQ(f.lblSiemen->text(), QString());

  // Never the last parcel's seed: the window opens empty.
  test::takeFirstVarietyInNextSeedWindow();
  // The helper is armed before the click, because the seed window holds the click until it closes.
  // The label joins the variety's name with its 25 kg/ha.
  f.chkSiemen->click();
  EXPECT_TRUE(f.chkSiemen->isChecked());
  EXPECT_EQ(f.lblSiemen->text(), QStringLiteral("Nuutti, 25 kg/ha"));
  EXPECT_EQ(gSiemenSuunnitelma.lajike0.str().trimmed(), QStringLiteral("Nuutti"));

  f.chkSiemen->click();
  // Unticking clears both the label and the stored plan; a name left in the record would be saved
  // with the parcel.
  EXPECT_EQ(f.lblSiemen->text(), QString());
  EXPECT_TRUE(gSiemenSuunnitelma.lajike0.str().trimmed().isEmpty());
  // The seed window and the varieties are not covered by TearDown, so they are put back here.
  Siemen::pura();
  gLajikkeet = {lajikePaikanpitaja()};
}

TEST_F(NurmetIkkuna, TraceElementsAskAboutMissingFertilizersThenTakeTheDialogsChoice) {
  // kansio has to live through the whole test, since the program's settings are pointed at its
  // path before the window is used.
  test::TempProgramFolder kansio;
  asetaOhjelmakansio(gOhjelmanAsetukset, kansio.path());
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  f.lstKasvi_Click(1);
  test::MessageScript viestit;
  // Answering No stops before the trace element dialog, and the tick the click had set is taken
  // off.
  viestit.then(ui::No);
  f.chkHivenet->click();
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Koska kaikkia lannoitetta ei ole valittu, niiden mahdollisesti "
                           "sisältämiä hivenravinteita ei voida huomioida. Jatketaanko?"));
  EXPECT_FALSE(f.chkHivenet->isChecked());
  EXPECT_EQ(f.lblHivenet->text(), QStringLiteral("-"));

  // The first answer lets the dialog open; the general acceptance set below is for boxes that may
  // follow it.
  viestit.then(ui::Yes);
  test::onNextModal([](QWidget* d) {
    auto* lannoite = test::control<QComboBox>(d, QStringLiteral("cmbLannoite_0"));
    // setCurrentIndex() does not raise activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand.
    lannoite->setCurrentIndex(1);
    Q_EMIT lannoite->activated(1);
    test::typeText(d, QStringLiteral("txtLannoiteKgHa_0"), QStringLiteral("10"));
    test::click(d, QStringLiteral("cmdOK"));
  });
  viestit.acceptAll();
  f.chkHivenet->click();
  EXPECT_TRUE(f.chkHivenet->isChecked());
  EXPECT_TRUE(f.lblHivenet->text().contains(QStringLiteral("10")));
  // The 10 typed on row 0 of the dialog arrives in the member that holds the boron fertilizer's
  // amount, and unticking sets it back to 0.
  EXPECT_EQ(f.pubBLanKg, 10);

  f.chkHivenet->click();
  EXPECT_EQ(f.lblHivenet->text(), QStringLiteral("-"));
  EXPECT_EQ(f.pubBLanKg, 0);
}

TEST_F(NurmetIkkuna, HistoryModelsAndMenusFollowTheirHooks) {
  frmNurmet& f = frmNurmet::lomake();
  // A reference, so the assignments below change the shared hook itself and not a copy.
  auto& avaa = frmLannoitus::kytkennat().ikkunat.avaaKiertoikkuna;
  avaa = nullptr;
  const auto asennetutMallit = frmNurmet::kytkennat().mallit;
  frmNurmet::kytkennat().mallit = nullptr;
  // The reset decides from the hooks whether the buttons are open, so it is run again after the
  // hooks are set.
  f.nollaa();
  EXPECT_FALSE(f.cmdHistoria->isEnabled());
  EXPECT_FALSE(f.cmdMallit->isEnabled());
  QStringList avatut;
  avaa = [&avatut](const QString& polku, const QString& tunnus) {
    avatut << polku + u'|' + tunnus;
  };
  int malleja = 0;
  frmNurmet::kytkennat().mallit = [&malleja](frmNurmet&) { ++malleja; };
  f.nollaa();
  ASSERT_TRUE(f.cmdHistoria->isEnabled());
  ASSERT_TRUE(f.cmdMallit->isEnabled());
  gSuunnitelmaikkuna.pubDBPolku = QStringLiteral("/tmp/suunnitelma");
  gLohko.perLohTunnus = QStringLiteral("426-1");
  // The button is open, but a parcel with key 0 has no history to show: the click must not reach
  // the hook. With key 7 it does.
  gLohko.keyLohko = 0;
  f.cmdHistoria->click();
  EXPECT_TRUE(avatut.isEmpty());
  gLohko.keyLohko = 7;
  f.cmdHistoria->click();
  // The hook gets the database path and the parcel's identifier, in that order.
  EXPECT_EQ(avatut, QStringList{QStringLiteral("/tmp/suunnitelma|426-1")});
  f.cmdMallit->click();
  EXPECT_EQ(malleja, 1);
  // The hooks hold references to this test's local variables, so they must be taken off before the
  // test ends; a later call would reach variables that are gone.
  avaa = nullptr;
  frmNurmet::kytkennat().mallit = asennetutMallit;
  gSuunnitelmaikkuna.pubDBPolku.clear();

  QStringList valikot;
  // The titles are compared in order and with their ampersands, so a moved menu or a changed
  // access key fails the test.
  for (QAction* a : f.findChild<QMenuBar*>()->actions()) valikot << a->text();
  EXPECT_EQ(valikot,
            (QStringList{QStringLiteral("&Alue"), QStringLiteral("&Maalajiryhmä"),
                         QStringLiteral("&Lannoitteet"), QStringLiteral("&Viljavuusnäytteet"),
                         QStringLiteral("La&skin"), QStringLiteral("&Ohje")}));
  QString laskin;
  test::onNextModal([&laskin](QWidget* d) {
    // The driver hands over a plain QWidget, so the class name from the meta object tells which
    // dialog opened.
    laskin = d->metaObject()->className();
    test::reject(d);
  });
  f.mnuLaskin->trigger();
  EXPECT_EQ(laskin, QStringLiteral("ralvo::Calculator"));
  QString lannoitteet;
  test::onNextModal([&lannoitteet](QWidget* d) {
    lannoitteet = d->metaObject()->className();
    test::reject(d);
  });
  f.mnuNPK->trigger();
  EXPECT_EQ(lannoitteet, QStringLiteral("ralvo::RajoitaLan"));
}

TEST_F(NurmetIkkuna, NegligibleNeedLeftWithoutFertilizerOrChosenAfterAll) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  f.lstKasvi_Click(1);
  // The amounts are set in the state and shown by paivita(), in place of the need of 8 P that the
  // crop brings; 3, 2 and 4 are low enough to raise the question.
  f.tila().ruudukko.maara[0] = {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")};
  f.paivita();
  const QString kysymys =
      QStringLiteral("Ravinnetarve on merkityksettömän pieni. Jätetäänkö lannoite valitsematta?");
  {
    test::MessageScript viestit;
    viestit.then(ui::Yes);
    f.ruudukko->chkLannoite[0]->click();
    EXPECT_EQ(viestit.texts(), QStringList{kysymys});
    // Yes leaves the box ticked: the application counts as settled, without a fertilizer.
    EXPECT_TRUE(f.ruudukko->chkLannoite[0]->isChecked());
    EXPECT_EQ(f.ruudukko->chkLannoite[0]->text(), kEiVakilannoitetta);
  }
  f.ruudukko->chkLannoite[0]->click();
  ASSERT_FALSE(f.ruudukko->chkLannoite[0]->isChecked());
  // Unticking rewrote the amounts from the need.
  f.tila().ruudukko.maara[0] = {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")};
  f.paivita();
  // No: the choice opens, as for any need; leaving it unticks the box.
  test::MessageScript viestit;
  // No answers the question itself; the general acceptance takes care of boxes that may come after
  // it, which is why the question is looked up as the first text.
  viestit.then(ui::No);
  viestit.acceptAll();
  bool valinta = false;
  test::onNextModal([&valinta](QWidget* d) {
    valinta = true;
    test::reject(d);
  });
  f.ruudukko->chkLannoite[0]->click();
  EXPECT_EQ(viestit.texts().value(0), kysymys);
  // Shows that the dialog did open; the unticked box alone would look the same if the click had
  // simply been dropped.
  EXPECT_TRUE(valinta);
  EXPECT_FALSE(f.ruudukko->chkLannoite[0]->isChecked());
  EXPECT_EQ(f.ruudukko->chkLannoite[0]->text(), kEiValittu);
}

TEST_F(NurmetIkkuna, ViewShowsAnUnknownFertilizerAsNoneWithANotice) {
  gNurmiSuunnitelma = {};
  // The catalogue holds indexes 0 and 1, so 9 points past its end, although the amount and the
  // tick say that a fertilizer was chosen.
  gNurmiSuunnitelma.lan1Ind = 9;
  gNurmiSuunnitelma.lan1Kg = 100;
  gNurmiSuunnitelma.lan1ruutu = 1;
  test::MessageScript viestit;
  viestit.acceptAll();
  // The notice comes while the view is being made, so the script has to exist before it.
  frmNaytaNurmi nakyma;
  EXPECT_EQ(viestit.texts().size(), 1);
  EXPECT_EQ(test::textOf(&nakyma, QStringLiteral("lblLannoite1")), kEiVakilannoitetta);
  // The rest of the record is blank, so the trace elements read as not chosen.
  EXPECT_EQ(test::textOf(&nakyma, QStringLiteral("lblHivenet")), QStringLiteral("Ei valittu"));
}

}  // namespace
}  // namespace ralvo
