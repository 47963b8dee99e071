// SPDX-License-Identifier: MIT
// The fertilizer opening stocks on an open plan: "Aseta" on the working
// copy, "OK" with an entry still pending, "Peruuta", what reaches the plan
// file, and the stock lines in the menu and the stock window.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "frame/forms/PERUS_ikkunat.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/tLannoite.h"
#include "rules/forms/StockPlanFixture.h"
#include "rules/forms/frmLannoitevarastot.h"
#include "rules/forms/frmVarastoikkuna.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Follows opening stocks from the entry field to the plan file. The dialog edits a working copy;
// OK carries it to gLannoitteet and the file, and the menu and the stock window then list what is
// left, in the line format built here. Tests on the open plan queue the dialog's handler first and
// then run the menu command, while the test of the entry field builds the form directly.
QString lannoitteenRivi(int avain, const QString& loppu) {
  const tLannoite& l = gLannoitteet[std::size_t(avain)];
  return l.nimi.trimmed() + QStringLiteral(" (") + l.NPK.trimmed() + QStringLiteral(") : ") + loppu;
}

}  // namespace

using LannoitteidenAloitusvarastot = test::StockPlan;

TEST_F(LannoitteidenAloitusvarastot, AsetaOnTheCopyThenOkStoresAndListsTheStocks) {
  ASSERT_GT(gLannoitteet.size(), 3u);
  // Use comes from the fixture's two planned parcels: 2.5 ha * 300 + 4 ha * 200 = 750 + 800 = 1550
  // kg.
  EXPECT_FLOAT_EQ(gLannoitteet[1].kaytetty, 1550.0f);
  EXPECT_TRUE(valikonRivit().isEmpty());

  test::onNextModal([](QWidget* d) {
    auto* lista = test::control<QListWidget>(d, "lstLannoitteet");
    EXPECT_EQ(lista->currentRow(), 0);
    // Rows are picked by key, not by position, since setting a stock reorders the list.
    ValitseItemData(lista, 1);
    EXPECT_EQ(test::control<QLabel>(d, "lblKaytetty")->text(), " 1550");
    test::control<QLineEdit>(d, "txtAloitusvarasto")->selectAll();
    test::typeText(d, "txtAloitusvarasto", "1000");
    // A typed stock is not yet set, so the remainder is unknown until cmdAseta.
    EXPECT_EQ(test::control<QLabel>(d, "lblJaljella")->text(), " ?  ");
    test::click(d, "cmdAseta");
    // 1000 - 1550 would be -550; the remainder stops at 0.
    EXPECT_EQ(test::control<QLabel>(d, "lblJaljella")->text(), " 0");
    EXPECT_EQ(lista->item(0)->data(Qt::UserRole).toInt(), 1) << "moved to the first group";
    EXPECT_TRUE(lista->item(0)->text().endsWith("\t1000 kg\t1550 kg\t0 kg"));
    EXPECT_EQ(lista->currentRow(), 0);
    // The stock of fertilizer 3 is typed but never set: "OK" sets it.
    ValitseItemData(lista, 3);
    test::control<QLineEdit>(d, "txtAloitusvarasto")->selectAll();
    test::typeText(d, "txtAloitusvarasto", "500");
    test::click(d, "cmdOK");
  });
  komento("mnuLannoitevarasto");

  EXPECT_FLOAT_EQ(gLannoitteet[1].aloitusvarasto, 1000.0f);
  EXPECT_FLOAT_EQ(gLannoitteet[1].varasto, 0.0f);
  EXPECT_FLOAT_EQ(gLannoitteet[3].varasto, 500.0f);
  EXPECT_EQ(kysy("SELECT aloitusvarasto FROM LANNOITTEET WHERE keyLannoitteet = 1"), "1000");
  EXPECT_EQ(kysy("SELECT varasto FROM LANNOITTEET WHERE keyLannoitteet = 3"), "500");
  // Fertilizer 1 has an opening stock but nothing left, so only fertilizer 3 gets a line.
  EXPECT_EQ(valikonRivit(), QStringList{lannoitteenRivi(3, "500 kg")});

  // "&Näytä ruudulla": the same lines in the stock window.
  komento("mnuVarastoikkuna");
  // With false the call returns null when there is no window, which the check after closing the
  // plan relies on.
  frmVarastoikkuna* w = frmVarastoikkuna::ikkuna(false);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Varastotilanne");
  EXPECT_EQ(listanRivit(w->lstVarastot), valikonRivit());
  EXPECT_TRUE(w->chkPaalimmaisena->isChecked());

  // Narrowed below its least width, it widens again.
  w->resize(twipsToPx(1500), 10);
  EXPECT_GE(w->width(), twipsToPx(3168));
  EXPECT_GE(w->height(), w->picAlakehys->height() + twipsToPx(500));

  // Closing the plan closes the window.
  ikkuna()->cmdSulje_Click();
  EXPECT_EQ(frmVarastoikkuna::ikkuna(false), nullptr);
}

TEST_F(LannoitteidenAloitusvarastot, PeruutaLeavesTheStocksAndTheFile) {
  test::onNextModal([](QWidget* d) {
    test::control<QLineEdit>(d, "txtAloitusvarasto")->selectAll();
    test::typeText(d, "txtAloitusvarasto", "800");
    // The stock is set before cancelling, so the test shows that even a finished entry is dropped
    // with the copy.
    test::click(d, "cmdAseta");
    test::click(d, "cmdPeruuta");
  });
  komento("mnuLannoitevarasto");
  for (std::size_t i = 1; i < gLannoitteet.size(); ++i)
    EXPECT_FLOAT_EQ(gLannoitteet[i].aloitusvarasto, 0.0f) << i;
  EXPECT_EQ(kysy("SELECT COUNT(*) FROM LANNOITTEET WHERE aloitusvarasto <> 0"), "0");
}

TEST_F(LannoitteidenAloitusvarastot, TheEntryTakesSixDigitsUpTo300000) {
  test::MessageScript script;
  frmLannoitevarastot d;
  d.alusta();
  d.txtAloitusvarasto->selectAll();
  script.then(ui::Ok).then(ui::Ok);
  // The first five digits pass; the sixth would make 300001, over the limit, and is dropped,
  // leaving 30000.
  test::typeText(&d, "txtAloitusvarasto", "300001");
  EXPECT_EQ(script.lastText(), "Suurin sallittu lukuarvo on  300000");
  EXPECT_EQ(d.txtAloitusvarasto->text(), "30000");
  // The first 0 gives 300000, which is exactly the limit and allowed; the second would be a
  // seventh character and is refused with a different message.
  test::typeText(&d, "txtAloitusvarasto", "00");
  EXPECT_EQ(script.lastText(), "Kentässä sallitaan enintään  6 merkkiä");
  EXPECT_EQ(d.txtAloitusvarasto->text(), "300000");
  // The key is read from the list's first row, where the fertilizer just set is found, and then
  // used as the index into the copy.
  d.cmdAseta_Click();
  EXPECT_FLOAT_EQ(
      d.kopio[std::size_t(d.lstLannoitteet->item(0)->data(Qt::UserRole).toInt())].aloitusvarasto,
      300000.0f);
  EXPECT_FLOAT_EQ(gLannoitteet[1].aloitusvarasto, 0.0f) << "only the copy changes";
}
