// SPDX-License-Identifier: MIT
// The allowed-fertilizer dialog: switching rows, the refusals, and the
// flags set on "OK".
#include <gtest/gtest.h>

#include <QListWidget>

#include "planwindow/PlanningFlags.h"
#include "rules/FertilizerCatalogue.h"
#include "rules/forms/RajoitaLan.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

// Runs the dialog on four allowed fertilizers, keys 1 to 4, where list row r stands for key r + 1.
// It provokes the three refusals first, then forbids everything, switches three rows back on and
// accepts. The flags are read from gLannoitteet only after Nayta has returned.
TEST(RajoitaLan, RowsSwitchAndOkSetsTheFlags) {
  gLannoitteet.assign(5, tLannoite());
  for (std::size_t i = 1; i < 5; ++i) {
    gLannoitteet[i].nimi = QStringLiteral("L%1").arg(i);
    gLannoitteet[i].NPK = QStringLiteral("1-1-1");
    gLannoitteet[i].sallittuLohkolla = -1;
  }
  gLannoitteetMuuttuneet = 0;
  test::MessageScript script;
  // One answer for each refusal: no LUOMU fertilizers, nothing selected, and nothing left allowed.
  script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
  test::onNextModal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Käytettävät lannoitteet"));
    auto* lista = test::control<QListWidget>(w, QStringLiteral("lstLannoitteet"));
    EXPECT_EQ(lista->item(0)->text(), QStringLiteral("+  L1 (1-1-1)"));
    test::click(w, "cmdLuomu_0");
    EXPECT_EQ(script.lastText(),
              QStringLiteral("Lannoiteluetteloon ei ole merkitty LUOMU-lannoitteita."));
    test::click(w, "cmdMuuta");
    EXPECT_EQ(script.lastText(), QStringLiteral("Valitse muutettavat lannoitteet listasta."));
    test::click(w, "cmdKaikki_1");
    test::click(w, "OK");
    EXPECT_EQ(script.lastText(), QStringLiteral("Käytössä on oltava vähintään 1 lannoite"));
    EXPECT_TRUE(w->isVisible());
    // All rows are off by now, so switching rows 0, 2 and 3 allows keys 1, 3 and 4 and leaves key
    // 2 at 0.
    for (int i : {0, 2, 3}) lista->item(i)->setSelected(true);
    test::click(w, "cmdMuuta");
    // The selection shrinks to the last switched row, so a repeated click would not turn all three
    // back.
    EXPECT_EQ(lista->selectedItems().size(), 1);
    EXPECT_EQ(lista->currentRow(), 3);
    EXPECT_EQ(lista->item(2)->text(), QStringLiteral("+  L3 (1-1-1)"));
    test::click(w, "OK");
  });
  EXPECT_TRUE(RajoitaLan::Nayta());
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_EQ(gLannoitteetMuuttuneet, -1);
  const std::int16_t odotettu[] = {-1, 0, -1, -1};
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(gLannoitteet[i].sallittuLohkolla, odotettu[i - 1]);
  // The catalogue and the change flag are global, so they are put back for the tests that follow.
  gLannoitteet.assign(1, tLannoite());
  gLannoitteetMuuttuneet = 0;
}
