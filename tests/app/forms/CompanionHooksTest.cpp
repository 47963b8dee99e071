// SPDX-License-Identifier: MIT
// Wiring the registers enables the main menu's "L&ajikkeet" and "Lajike-&N",
// the plan window's "L&ajikkeet" and the seed window's "Päivitä lista".
#include <gtest/gtest.h>

#include <QAction>

#include "app/CompanionHooks.h"
#include "frame/forms/Ohjelma.h"
#include "inputs/forms/Siemen.h"
#include "planwindow/forms/frmLannoitus.h"
#include "records/forms/tabKirjanpito.h"

using namespace ralvo;

TEST(CompanionHooks, RegistersAreEnabled) {
  Ohjelma o;
  EXPECT_FALSE(o.komento(QStringLiteral("mnuLajikkeet"))->isEnabled());
  EXPECT_FALSE(o.komento(QStringLiteral("mnuLajikeN"))->isEnabled());
  kytkeLajikkeet(o);
  EXPECT_TRUE(o.komento(QStringLiteral("mnuLajikkeet"))->isEnabled());
  EXPECT_TRUE(o.komento(QStringLiteral("mnuLajikeN"))->isEnabled());
  EXPECT_TRUE(frmLannoitus::kytkennat().komennot.value(QStringLiteral("mnuLajikkeet")));
  EXPECT_TRUE(Siemen::lajikerekisteri());
  EXPECT_TRUE(frmLannoitus::kytkennat().puraIkkunat);
  EXPECT_TRUE(frmLannoitus::kytkennat().puraLajikeN);
  EXPECT_TRUE(tabKirjanpito::komennot().value(QStringLiteral("cmdNaytaNTarkennukset")));
}
