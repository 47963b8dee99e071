// SPDX-License-Identifier: MIT
// The farm-data rules: the options that exclude each other, the name check,
// the pasture zone a cultivation zone chooses, and when a year is confirmed.
#include <gtest/gtest.h>

#include "planwindow/FarmDataRules.h"

using namespace ralvo;

// Calls the farm-data rules directly with plain values, so no window or plan file is involved. One
// test gives tilanRuudunSaanto a clicked box with the state of all three boxes and compares both
// halves of its answer, the message and the box to clear. The other covers the name check, the
// zone mapping and the year question. The tests share no state and can run in any order.
TEST(Tilatiedot, OptionRules) {
  const QString laaja = QStringLiteral(
      "Lisätoimenpidettä \"laajaperäinen nurmituotanto\" ja \"vähennetty lannoitus\" ei voida "
      "valita samanaikaisesti.");
  const QString lanta = QStringLiteral(
      "Lisätoimenpidettä \"vähennetty lannoitus\" ja poikkeusta \"lannan 15kg P\" ei voida valita "
      "samanaikaisesti.");
  // The same conflict as in lanta, worded for a click on Kotielaintila instead of on
  // VahennettyLannoitus.
  const QString kotielain = QStringLiteral(
      "Jos lisätoimenpide \"vähennetty lannoitus\" on valittu, niin poikkeusta lannan 15kg P ei "
      "voida käyttää.");
  using R = TilanRuutu;
  struct Tapaus {
    R klikattu;
    // The rows fix the flag order as Kotielaintila, VahennettyLannoitus,
    // LaajaperainenNurmituotanto. With all three on, the manure conflict is reported before the
    // grassland one.
    TilanValinnat v;
    QString viesti;
    std::optional<R> tyhjennettava;
  } tapaukset[] = {
      {R::VahennettyLannoitus, {true, true, true}, lanta, R::VahennettyLannoitus},
      {R::VahennettyLannoitus, {false, true, true}, laaja, R::VahennettyLannoitus},
      {R::VahennettyLannoitus, {true, false, true}, {}, std::nullopt},  // being cleared
      {R::VahennettyLannoitus, {false, true, false}, {}, std::nullopt},
      {R::LaajaperainenNurmituotanto, {false, true, true}, laaja, R::LaajaperainenNurmituotanto},
      {R::LaajaperainenNurmituotanto, {true, false, true}, {}, std::nullopt},
      {R::Kotielaintila, {true, true, false}, kotielain, R::Kotielaintila},
      {R::Kotielaintila, {true, false, true}, {}, std::nullopt},
  };
  for (const auto& t : tapaukset) {
    const TilanSaanto s = tilanRuudunSaanto(t.klikattu, t.v);
    EXPECT_EQ(s.viesti, t.viesti) << int(t.klikattu);
    EXPECT_EQ(s.tyhjennettava, t.tyhjennettava) << int(t.klikattu);
  }
}

TEST(Tilatiedot, NameZonesAndYear) {
  EXPECT_EQ(tilanNimenVirhe(QString()), QStringLiteral("Tilalla ei ole nimeä"));
  EXPECT_TRUE(tilanNimenVirhe(QString(20, u'a')).isEmpty());
  EXPECT_EQ(tilanNimenVirhe(QString(21, u'a')),
            QStringLiteral("Tilan nimessä sallitaan enintään 20 merkkiä"));
  EXPECT_EQ(laidunvyohykeValinta(0), 0);
  EXPECT_EQ(laidunvyohykeValinta(1), 0);
  // Zone 2 picks option 1, which stands for pasture zone 2 again, while option 0 gives 0.
  EXPECT_EQ(laidunvyohykeValinta(2), 1);
  EXPECT_EQ(laidunvyohyke(1), 2);
  EXPECT_EQ(laidunvyohyke(0), 0);
  struct Tapaus {
    int vuosi;
    bool kysytaan;
  } vuodet[] = {{2025, true}, {2026, false}, {2027, false}, {2028, true}, {0, true}};
  // Only the current year and the next pass unasked: against 2026, both 2025 and 2028 are asked.
  for (const auto& t : vuodet) EXPECT_EQ(vuosiVahvistettava(t.vuosi, 2026), t.kysytaan) << t.vuosi;
}
