// SPDX-License-Identifier: MIT
// The P history window, the start-year search with its notices and
// questions, and a year's basic-parcel balance from the rotation window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include "planwindow/PlanWindowState.h"
#include "platform/ui/MessageBox.h"
#include "records/forms/frmKierto.h"
#include "records/forms/frmPTase.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// The expected texts are narrow literals with letters such as ä in them, so they are decoded as
// UTF-8 before being compared with the widgets' strings.
QString ptaseU8(const char* s) {
  return QString::fromUtf8(s);
}

// Rows are returned in the order shown, so comparing the result checks the sorting and the number
// of rows as well as the texts.
QStringList ptaseRivit(QWidget* w, const char* lista) {
  QStringList r;
  auto* l = test::control<QListWidget>(w, QString::fromLatin1(lista));
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

// Basic parcel 1 "426-1" with a period begun in 2003; 2 "426-2" with 2004
// missing; 3 with planned entries only.
class PTase : public ::testing::Test {
 protected:
  // The history window and the start-year search are called without a path and find the plan
  // through this global, so it is set before any test body runs.
  void SetUp() override {
    gSuunnitelmaikkuna.pubDBPolku = plan.path();
    // The rotation rows refer to parcels as 1, 2 and 3, which relies on the parcels being numbered
    // in the order they are inserted. Years are stored out of order (2003, 2005, 2004), so a
    // sorted list cannot come from insertion order.
    test::rawSql(plan.path(),
                 "INSERT INTO KIERTOLOHKOT (sPeruslohkonTunnus, sPeruslohkonNimi) VALUES "
                 "('426-1', 'Koti'), ('426-2', 'Ranta'), ('426-3', 'Suo');"
                 "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, "
                 "sKasvulohkonTunnus, dKasvulohkonAla, dPTase, sPTasaus) VALUES "
                 "(1, 'T', '2003', 'A', 2.5, 4, 'P-tasaus alkaa'), "
                 "(1, 'T', '2005', 'A', 2.505, 2, 'P-tasaus kesken'), "
                 "(1, 'T', '2004', 'A', 2.5, 0, 'P-tasaus kesken'), "
                 "(1, 'T', '2004', 'B', 0, 10, ''), "
                 "(2, 'T', '2005', 'A', 1, 0, 'Kesken'), (2, 'T', '2003', 'A', 1, 0, 'Alkaa'), "
                 "(3, 'S', '2005', 'A', 1, 0, '');");
  }
  // The path is global and the temporary plan goes away with the test object, so it is cleared
  // here to keep later tests from pointing at a plan that is gone.
  void TearDown() override { gSuunnitelmaikkuna.pubDBPolku.clear(); }
  test::TempPlan plan;
  test::MessageScript boxes;
};

}  // namespace

TEST_F(PTase, HistoryListsLatestYearFirstWithTotals) {
  test::onNextModal([](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("P-tase historiatiedoissa"));
    EXPECT_EQ(test::textOf(w, "lblPeruslohkonTunnus"), QStringLiteral("426-1"));
    EXPECT_EQ(test::textOf(w, "lblPeruslohkonNimi"), QStringLiteral("Koti"));
    // The area 2.505 is held as a double slightly below that value, so 2,51 shows rounding that
    // plain two-decimal formatting would not give. The year with two parcels gets a total line
    // weighted by area: (0 × 2.5 + 10 × 0) / 2.5 = 0, where a plain mean would be 5. Years with
    // one parcel get no such line.
    EXPECT_EQ(ptaseRivit(w, "lstToteutunut"),
              (QStringList{ptaseU8("2005, A\t2,51 ha\tP= 2\tP-tasaus kesken"),
                           ptaseU8("2004, A\t2,50 ha\tP= 0\tP-tasaus kesken"),
                           ptaseU8("2004, B\t0,00 ha\tP= 10\tTasausmerkintää ei ole tallennettu"),
                           ptaseU8("Kaikki 2004:\t2,50 ha\tP= 0,0"),
                           ptaseU8("2003, A\t2,50 ha\tP= 4\tP-tasaus alkaa")}));
    test::click(w, "cmdSulje");
  });
  // Blanks in the given identifier do not count.
  frmPTase::NaytaTasetiedot(QStringLiteral("426 -1"));
}

// The two empty cases have different notices: 999 is not in the store at all, while 426-3 is there
// but has no realised entries. No modal handler is registered, as neither call is to open a
// window.
TEST_F(PTase, HistoryWithoutRowsTellsWhy) {
  boxes.acceptAll();
  frmPTase::NaytaTasetiedot(QStringLiteral("999"));
  frmPTase::NaytaTasetiedot(QStringLiteral("426-3"));
  EXPECT_EQ(boxes.texts(),
            (QStringList{ptaseU8("Viljelyhistoriasta ei löydy tämän lohkon tietoja."),
                         ptaseU8("Lohkon historiatietoja ei ole tallennettu.")}));
}

// The search walks back from the year before 2006: 2005 and 2004 are "kesken", and 2003 is
// "alkaa", which ends it. The identifier "a " still finds parcel A, and the 2005 row counts
// although its area is 2.505 and not 2.5.
TEST_F(PTase, StartYearFoundAndConfirmed) {
  boxes.then(ui::Yes);
  EXPECT_EQ(
      frmPTase::EtsiAloitusmerkinta(QStringLiteral("426-1"), QStringLiteral("a "), 2.5, 2006, true),
      2003);
  EXPECT_EQ(boxes.texts(),
            (QStringList{ptaseU8("Historiatietojen tasausmerkinnät ovat: \n2005 merkintä on "
                                 "\"kesken\"\n2004 merkintä on \"kesken\"\n2003 merkintä on "
                                 "\"alkaa\"\nHyväksytkö aloitusvuodeksi vuoden  2003?")}));
  // Answering No gives 0, the same result as finding no start year, so a caller cannot tell the
  // two apart by the return value.
  boxes.clear();
  boxes.then(ui::No);
  EXPECT_EQ(
      frmPTase::EtsiAloitusmerkinta(QStringLiteral("426-1"), QStringLiteral("A"), 2.5, 2006, true),
      0);
  // Without notices nothing is asked.
  EXPECT_EQ(
      frmPTase::EtsiAloitusmerkinta(QStringLiteral("426-1"), QStringLiteral("A"), 2.5, 2006, false),
      2003);
  // The one box counted is the question answered No; the later call without notices added none.
  EXPECT_EQ(boxes.count(), 1);
}

// With 2004 missing the search stops at the gap, so the 2003 start is neither returned nor listed
// in the notice. The stored "Kesken" is recognised in spite of its capital letter.
TEST_F(PTase, StartYearMissingOffersTheHistory) {
  boxes.then(ui::Ok).then(ui::Yes);
  test::onNextModal([](QWidget* w) {
    // The history window does list both realised years, 2005 and 2003, including the one the
    // search did not reach.
    EXPECT_EQ(ptaseRivit(w, "lstToteutunut").size(), 2);
    test::click(w, "cmdSulje");
  });
  EXPECT_EQ(
      frmPTase::EtsiAloitusmerkinta(QStringLiteral("426-2"), QStringLiteral("A"), 1, 2006, true),
      0);
  ASSERT_EQ(boxes.count(), 2);
  EXPECT_EQ(boxes.shown()[0].text,
            ptaseU8("Aloitusmerkintää ei löydy. Löytyneet merkinnät ovat:\n2005 merkintä on "
                    "\"kesken\"\n"));
  EXPECT_EQ(boxes.shown()[0].icon, ui::Icon::None);
  EXPECT_EQ(boxes.shown()[1].text, ptaseU8("Haluatko tarkastella lohkon historiatietoja?"));

  // A basic parcel not in the store: its notice, and no question.
  boxes.clear();
  boxes.then(ui::Ok);
  EXPECT_EQ(
      frmPTase::EtsiAloitusmerkinta(QStringLiteral("999"), QStringLiteral("A"), 1, 2006, true), 0);
  EXPECT_EQ(boxes.texts(), (QStringList{ptaseU8("Lohkon tietoja ei löydy historiatiedoista")}));
}

TEST_F(PTase, AYearsBalanceFromTheRotationWindow) {
  test::onNextModal([](QWidget* w) {
    auto* lista = test::control<QListWidget>(w, "lstToteutunut");
    // 2004 B: its year has 2.5 ha in all.
    lista->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    test::onNextModal([](QWidget* t) {
      EXPECT_EQ(t->windowTitle(), QStringLiteral("Peruslohkon tase 2004"));
      EXPECT_TRUE(test::control<QRadioButton>(t, "optTaseperuste_1")->isChecked());
      // B's 10 is listed as it is stored although its area is 0, so the rows are not multiplied by
      // area.
      EXPECT_EQ(ptaseRivit(t, "lstTiedot"),
                (QStringList{ptaseU8("A\t+0 kg\t2,50 ha"), ptaseU8("B\t+10 kg\t0,00 ha")}));
      EXPECT_EQ(test::textOf(t, "lblPeruslohkonAla"), ptaseU8("Peruslohkon ala: 2,50 ha"));
      // The parcel's balance weights each row by its area: (0 × 2.5 + 10 × 0) / 2.5 = 0. Dividing
      // the plain sum by the area would give 4.
      EXPECT_EQ(test::textOf(t, "lblPeruslohkonTase"), ptaseU8("Peruslohkon P -tase: 0 kg/ha"));
      test::click(t, "cmsSulje");
    });
    test::click(w, "cmdPLTase");
    test::click(w, "cmdSulje");
  });
  frmKierto::AvaaKiertoikkuna(plan.path(), QStringLiteral("426-1"));
}

// With every area set to 0 there is nothing to divide by, so the window puts an error text in
// place of a number. Changing from P to K computes the label again and meets the same case.
TEST_F(PTase, AYearWithoutAreaHasNoBalance) {
  test::rawSql(plan.path(), "UPDATE KIERROT SET dKasvulohkonAla = 0");
  test::onNextModal([](QWidget* w) {
    auto* lista = test::control<QListWidget>(w, "lstToteutunut");
    lista->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    test::onNextModal([](QWidget* t) {
      EXPECT_EQ(test::textOf(t, "lblPeruslohkonTase"),
                ptaseU8("Peruslohkon P -tase: Virhe, ei pinta-alaa"));
      test::control<QRadioButton>(t, "optTaseperuste_2")->click();
      EXPECT_EQ(test::textOf(t, "lblPeruslohkonTase"),
                ptaseU8("Peruslohkon K -tase: Virhe, ei pinta-alaa"));
      test::click(t, "cmsSulje");
    });
    test::click(w, "cmdPLTase");
    test::click(w, "cmdSulje");
  });
  frmKierto::AvaaKiertoikkuna(plan.path(), QStringLiteral("426-1"));
}
