// SPDX-License-Identifier: MIT
// The stock and use lists: from the plan window's "K&äytetyt" menu and from
// the choice dialog's stock button with its consumption note.
#include <QLabel>
#include <QListWidget>

#include "app/FertilizerChoiceHooks.h"
#include "plandb/tLohko.h"
#include "rules/LannoitteenValinta.h"
#include "rules/forms/LannoitteenValinta.h"
#include "rules/forms/StockPlanFixture.h"
#include "rules/forms/frmVarastomaarat.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Adds the stock lists and the choice dialog to the stock plan, since the tests reach the lists
// both from the menu and from that dialog.
class Varastomaarat : public test::StockPlan {
 protected:
  void kytke() override {
    kytkeVarastot();
    kytkeLannoitteenValinta();
  }
  void TearDown() override {
    // The choice dialog is taken down first, while the plan of the base fixture still stands.
    LannoitteenValinta::pura();
    test::StockPlan::TearDown();
  }
};

TEST_F(Varastomaarat, UsedFertilizersAndManureFromThePlanWindowMenu) {
  ASSERT_TRUE(ikkuna()->findChild<QAction*>("mnuKaytetytLannoitteet")->isEnabled());
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Käytetyt lannoitteet");
    EXPECT_EQ(test::control<QLabel>(d, "lblOtsikko")->text(),
              "Suunnitelmassa käytetyt lannoitteet");
    const QStringList rivit = listanRivit(test::control<QListWidget>(d, "lstLannoitteet"));
    // One row for the only fertilizer used and one for the total, which is therefore the same 1550
    // kg.
    ASSERT_EQ(rivit.size(), 2);
    EXPECT_TRUE(rivit[0].endsWith("    \t 1550 kg"));
    EXPECT_EQ(rivit[1], "Yhteensä: \t 1550 kg");
    test::click(d, "cmdSulje");
  });
  komento("mnuKaytetytLannoitteet");

  test::MessageScript script;
  script.acceptAll();
  // Without manure in the plan a message comes instead of a dialog, so no modal step is
  // registered.
  komento("mnuKaytettyKarjanlanta");
  EXPECT_EQ(script.texts(), QStringList{"Suunnitelmassa ei ole käytetty lantaa."});
}

TEST_F(Varastomaarat, StockListFromTheChoiceDialogWithTheConsumptionNote) {
  test::MessageScript script;
  script.acceptAll();
  // Forbids every fertilizer and then allows the first, so that the first row of the choice is
  // sure to be that one.
  for (tLannoite& f : gLannoitteet) f.sallittuLohkolla = 0;
  gLannoitteet[1].sallittuLohkolla = -1;
  gLannoitteet[1].n = 20;
  gLannoitteet[1].varasto = 2000;
  gLohko.Pala = 3.3f;
  gLannoitevalinta.kasvi = QStringLiteral("vilja");
  // 47.4 kg N of a 20 % fertilizer: 237 kg/ha, shown as 230.
  gLannoitevalinta.N = 47.4f;
  test::onNextModal([&](QWidget* d) {
    auto* f = qobject_cast<LannoitteenValinta*>(d);
    ASSERT_NE(f, nullptr);
    f->btn_valinta_Click(0);
    // The rate is cut down to a full ten, as rounding 237 would give 240; the parcel's total
    // further on is rounded to the nearest.
    ASSERT_EQ(f->rivit[0].kgHa->text(), "230");
    // Registered from inside the outer step, because the stock list opens on top of the choice
    // dialog.
    test::onNextModal([](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), "Lannoitevarastot");
      EXPECT_EQ(test::control<QLabel>(w, "lblOtsikko")->text(),
                "Varastojen määrä ennen lannoitevalintaa");
      auto* lista = test::control<QListWidget>(w, "lstLannoitteet");
      ASSERT_EQ(lista->count(), 1);
      EXPECT_TRUE(lista->item(0)->isSelected());
      // 230 kg/ha on 3.3 ha is 759 kg: 760 to the nearest ten.
      EXPECT_TRUE(test::control<QLabel>(w, "lblSelite1_0")
                      ->text()
                      .endsWith(" :  lohkolle kuluu  760 kg. Valin-"));
      // The note is one sentence split over two labels, with "Valinnan" hyphenated between them:
      // 2000 - 760 = 1240 kg left.
      EXPECT_EQ(test::control<QLabel>(w, "lblSelite1_1")->text(),
                "nan jälkeen varastoa olisi jäljellä  1240 kg.");
      EXPECT_TRUE(test::control<QLabel>(w, "lblSelite2_0")->isHidden());
      test::click(w, "cmdSulje");
    });
    f->cmdVarastot_Click();
    // With the only allowed fertilizer out of stock, the same button gives a message and opens no
    // list.
    gLannoitteet[1].varasto = 0;
    f->cmdVarastot_Click();
    EXPECT_EQ(script.lastText(), "Lannoitevarastoja ei ole.");
    // Closes the outer dialog, without which NaytaLannoitteenValinta would not return.
    f->Peruuta_Click();
  });
  LannoitteenValinta::NaytaLannoitteenValinta(-1, -1, -1);
}

}  // namespace
