// SPDX-License-Identifier: MIT
// The result dialog: length and area texts, carry-over and acceptance.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "map/forms/frmTulos.h"

using namespace ralvo;

namespace {

// Queues a click on the named button of the one dialog instance that both tests share. The zero
// timer fires only when an event loop runs, so each test calls this before the call that shows the
// dialog, and the click arrives while that call is running.
void painaTulosta(const char* nappi) {
  QTimer::singleShot(
      0, [nappi] { frmTulos::tulos()->findChild<QPushButton*>(QLatin1String(nappi))->click(); });
}

}  // namespace

TEST(ResultDialog, LengthUnitsAndPrecisionCarryOver) {
  frmTulos* t = frmTulos::tulos();
  painaTulosta("cmdSulje");
  t->NaytaPituus(1234.567, QStringLiteral("Viivan pituus"));
  EXPECT_EQ(t->pituusteksti(), QStringLiteral(" 1235 m"));
  EXPECT_EQ(t->windowTitle(), QStringLiteral("Viivan pituus"));
  t->valitseYksikko(true);
  t->asetaTarkkuus(QStringLiteral("2"));
  EXPECT_EQ(t->pituusteksti(), QStringLiteral(" 1,23 km"));
  // The argument's sign carries into the text: 1234.567 m is 1,23 km, given here as -1,23.
  EXPECT_EQ(t->laskimeenArvo(-1), QStringLiteral("-1,23"));
  painaTulosta("cmdSulje");
  // Kilometres and two decimals survive the reopening, so 500 m reads 0,50 km.
  t->NaytaPituus(500, QStringLiteral("Matka"));
  EXPECT_EQ(t->pituusteksti(), QStringLiteral(" 0,50 km"));
  t->asetaTarkkuus({});
  EXPECT_EQ(t->pituusteksti(), QStringLiteral(" ? "));
  // Puts back whole metres, since the shared dialog would carry these choices into later tests.
  t->asetaTarkkuus(QStringLiteral("0"));
  t->valitseYksikko(false);
}

TEST(ResultDialog, AreaWithAndWithoutObstaclesAndAcceptance) {
  frmTulos* t = frmTulos::tulos();
  painaTulosta("cmdSulje");
  t->NaytaPintaAla(12345.6, 456.7, std::nullopt, QStringLiteral("Lohkon ala"), true);
  EXPECT_EQ(t->alateksti(0), QStringLiteral("1,23 ha"));
  EXPECT_EQ(t->alateksti(1), QStringLiteral("-"));
  EXPECT_EQ(t->alateksti(2), QStringLiteral("-"));
  EXPECT_EQ(t->alateksti(3), QStringLiteral("457 m"));
  painaTulosta("cmdSulje");
  // 12345.6 less 2345.6 of obstacles leaves 10000 square metres, the 1,00 ha expected below.
  t->NaytaPintaAla(12345.6, 456.7, 2345.6, QStringLiteral("Lohkon ala"), true);
  EXPECT_EQ(t->alateksti(0), QStringLiteral("1,23 ha"));
  EXPECT_EQ(t->alateksti(1), QStringLiteral("-0,23 ha"));
  EXPECT_EQ(t->alateksti(2), QStringLiteral("1,00 ha"));
  EXPECT_EQ(t->laskimeenArvo(1), QStringLiteral("1,00"));
  EXPECT_EQ(t->laskimeenArvo(-1), QStringLiteral("-1,00"));

  // The button clicked decides the returned value.
  painaTulosta("cmdHyvaksy");
  EXPECT_TRUE(t->HyvaksyPintaAla(100, 40, std::nullopt, QStringLiteral("Piirretty kuvio "), true));
  EXPECT_EQ(t->windowTitle(), QStringLiteral("Piirretty kuvio "));
  painaTulosta("cmdHylkaa");
  EXPECT_FALSE(t->HyvaksyPintaAla(100, 40, std::nullopt, QStringLiteral("Piirretty kuvio "), true));
  EXPECT_FALSE(t->isVisible());
}
