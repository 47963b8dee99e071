// The grassland window driven through its public members and its controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/forms/KolmenKerranRuudukkoNakyma.h"
#include "cropforms/grassland/forms/frmNaytaNurmi.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "planwindow/PlanningFlags.h"
#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

namespace ralvo {
namespace {

// Sets up name lists, tables, two blank fertilisers and one soil sample before a test. The tests
// share the window given by lomake(), so TearDown disposes of it to keep one test's state out of
// the next. Tests also call nollaa() themselves before using the window.
struct NurmetIkkuna : ::testing::Test {
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    gLannoitteet.assign(2, tLannoite{});
    const QString e;
    // The single sample with its "Hyvä" classes is the source of the need of 8 that the tests
    // expect for crop 1.
    gLohkonNaytteet.LisaaNayteArvoina(0, 1, false, e, e, 0, e, e, e, e, 0, e, e, e, e, e,
                                      QStringLiteral("Hyvä"), e, QStringLiteral("Hyvä"), e, e, e, e,
                                      e, e, e, e, e, e);
  }
  void TearDown() override { frmNurmet::pura(); }
};

TEST_F(NurmetIkkuna, CropChoiceShowsTheRowsInUseAndTheirNeeds) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  EXPECT_EQ(f.lstKasvi->count(), 14);
  // Harvest counts cannot be chosen until a crop is.
  EXPECT_FALSE(f.optKorjuukerrat[0]->isEnabled());
  f.lstKasvi_Click(1);
  EXPECT_TRUE(f.optKorjuukerrat[1]->isChecked());
  EXPECT_TRUE(f.optTuotantomuoto[0]->isChecked());
  // The window is never shown, so isVisible() would be false for all its controls. isVisibleTo()
  // tells whether the control would appear if the window did. Two harvests are selected, so the
  // third row is hidden.
  EXPECT_FALSE(f.ruudukko->maara[2][0]->isVisibleTo(&f));
  EXPECT_TRUE(f.ruudukko->maara[1][0]->isVisibleTo(&f));
  // The first index is the application and the second the nutrient: need 8 less a deduction of 0
  // leaves an amount of 8.
  EXPECT_EQ(f.ruudukko->tarve[0][1]->text(), QStringLiteral("8"));
  EXPECT_EQ(f.ruudukko->vahennys[0][1]->text(), QStringLiteral("-0"));
  EXPECT_EQ(f.ruudukko->maara[0][1]->text(), QStringLiteral("8"));

  // The hay button takes the third harvest away.
  f.optKorjuukerrat[2]->click();
  EXPECT_TRUE(f.ruudukko->maara[2][0]->isVisibleTo(&f));
  f.optTuotantomuoto[2]->click();
  // Three harvests were selected, so the choice has to fall back to two before the third is
  // disabled.
  EXPECT_TRUE(f.optKorjuukerrat[1]->isChecked());
  EXPECT_FALSE(f.optKorjuukerrat[2]->isEnabled());

  int rivi = 0;
  // With 0 the first row stays visible and the second is hidden.
  EXPECT_EQ(f.AsetaNakyvatTekstirivit(rivi), 0);
  EXPECT_FALSE(f.ruudukko->maara[1][0]->isVisibleTo(&f));
  EXPECT_FALSE(f.ruudukko->tarve[1][0]->isVisibleTo(&f));
  EXPECT_TRUE(f.ruudukko->chkLannoite[0]->isVisibleTo(&f));

  // Writing the state directly bypasses the text box, so the total has to be recomputed by the
  // call below: 8 - 3 = 5.
  f.tila().txtEdVuodenEuKorjaus[1] = -3;
  f.FRMLaskeTarveYhteensa(false);
  EXPECT_EQ(f.lblTarveYht[1]->text(), QStringLiteral("5"));
  EXPECT_EQ(f.LaskeNurmenRavinnetarve(), 0);
}

TEST_F(NurmetIkkuna, EiMarksTheApplicationAndTheExplanationIsShown) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  f.lstKasvi_Click(1);
  // The button does two things at once: it ticks the application and replaces its text, and both
  // must be undone by unticking.
  f.ruudukko->cmdEiLannoitetta[1]->click();
  EXPECT_TRUE(f.ruudukko->chkLannoite[1]->isChecked());
  EXPECT_EQ(f.ruudukko->chkLannoite[1]->text(), kEiVakilannoitetta);
  // Unticking it by hand empties it.
  f.ruudukko->chkLannoite[1]->click();
  EXPECT_FALSE(f.ruudukko->chkLannoite[1]->isChecked());
  EXPECT_EQ(f.ruudukko->chkLannoite[1]->text(), kEiValittu);

  test::MessageScript viestit;
  viestit.acceptAll();
  // With one sample the average equals the sample's own values, here 8 and 0.
  f.imgKysymysmerkki_Click(0);
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Näytteitä yhteensä  1 kpl.\n1. Hyvä: P1 = 8  P2 = 0 kg/ha\n\n"
                           "Keskiarvo: P1= 8  P2= 0 kg/ha"));
}

TEST_F(NurmetIkkuna, OkStoresKorjaaFillsAndTheViewShowsThePlan) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  // Both globals are reset so that the plan checked later comes from this test's OK, and the
  // window is not treated as a correction.
  gNurmiSuunnitelma = {};
  gKorjaustila = 0;
  {
    test::MessageScript viestit;
    viestit.then(ui::Yes);
    f.OK->click();
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Kasvia ei ole valittu."));
  }
  f.lstKasvi_Click(1);
  // Marks the first of the two applications in use and leaves the second open, which brings up the
  // question on OK.
  f.ruudukko->cmdEiLannoitetta[0]->click();
  {
    test::MessageScript viestit;
    viestit.then(ui::Yes);
    f.OK->click();
    EXPECT_EQ(viestit.texts().value(0),
              QStringLiteral("Kaikille levityskerroille ei ole valittu lannoitetta. "
                             "Jätetetäänkö lannoitte valitsematta?"));
  }
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_EQ(gNurmiSuunnitelma.KasviList, 1);
  EXPECT_EQ(gNurmiSuunnitelma.lan1ruutu, 1);
  // After the Yes the second application is stored as ticked too, although no fertiliser was
  // picked for it.
  EXPECT_EQ(gNurmiSuunnitelma.lan2Ruutu, 1);
  EXPECT_EQ(gNurmiSuunnitelma.fosfori1, 8);

  // "Korjaa": the stored grid comes back as it was.
  f.nollaa();
  // The window was cleared just before, so whatever shows now was read back from
  // gNurmiSuunnitelma.
  f.tayta();
  EXPECT_EQ(f.lstKasvi->currentRow(), 1);
  EXPECT_EQ(f.ruudukko->maara[0][1]->text(), QStringLiteral("8"));
  EXPECT_TRUE(f.ruudukko->chkLannoite[1]->isChecked());
  EXPECT_EQ(f.ruudukko->chkLannoite[0]->text(), kEiVakilannoitetta);

  // The view takes no arguments and shows the plan stored by OK above. The third application is
  // not in use with two harvests, hence the dash.
  frmNaytaNurmi nakyma;
  EXPECT_EQ(test::textOf(&nakyma, QStringLiteral("lblLannoite1")), kEiVakilannoitetta);
  EXPECT_EQ(test::textOf(&nakyma, QStringLiteral("lblLannoite3")), QStringLiteral("-"));
  EXPECT_EQ(test::textOf(&nakyma, QStringLiteral("lblTarve_1")), QStringLiteral("8"));
}

// Imitates a user leaving the box. setText() alone does not trigger the check made on leaving, and
// real focus would need a shown window. sendEvent() delivers at once, so the event may live on the
// stack.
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
  // 400 lies outside -300 to 300, so the message appears and the total keeps its 8.
  jataLaatikko(f.txtEdVuodenEuKorjaus[1], QStringLiteral("400"));
  EXPECT_EQ(viestit.texts(),
            QStringList{QStringLiteral(" Lukuarvon on oltava välillä -300 -  300")});
  EXPECT_EQ(f.lblTarveYht[1]->text(), QStringLiteral("8"));
  jataLaatikko(f.txtEdVuodenEuKorjaus[1], QStringLiteral("-5"));
  // 8 - 5 = 3: a value within the range is added to the need as soon as the box is left.
  EXPECT_EQ(f.lblTarveYht[1]->text(), QStringLiteral("3"));
  EXPECT_EQ(f.txtEdVuodenEuKorjaus[1]->text(), QStringLiteral("-5"));
  // A positive N correction is warned about and kept.
  jataLaatikko(f.txtEdVuodenEuKorjaus[0], QStringLiteral("5"));
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Typen korjauserä voi olla vain minus- merkkinen (siis vähennys)."));
  // Unlike the out-of-range value, this one reaches the state despite the message.
  EXPECT_EQ(f.tila().txtEdVuodenEuKorjaus[0], 5);
}

TEST_F(NurmetIkkuna, PlanWindowWritesTheCorrectionsByName) {
  frmNurmet& f = frmNurmet::lomake();
  f.nollaa();
  // The calls go through the base class, addressing the boxes by control name and index instead of
  // by member.
  CropPlanningWindow& ikkuna = f;
  ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenEuKorjaus_0"), QStringLiteral("-12"));
  ikkuna.asetaTeksti(QStringLiteral("txtEdVuodenKorjaus_2"), QStringLiteral("+7"));
  ikkuna.asetaTagi(QStringLiteral("txtEdVuodenKorjaus_1"), QStringLiteral("+3"));
  EXPECT_EQ(f.tila().txtEdVuodenEuKorjaus[0], -12);
  // The text "+7" becomes the number 7 in the state, while the box keeps the sign as written. The
  // tag below is kept as text.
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
  // No modal handler is registered, so the refusal must come before any manure dialog opens.
  EXPECT_EQ(viestit.texts(), QStringList{QStringLiteral("Valitse ensin kasvi.")});
}

}  // namespace
}  // namespace ralvo
