// SPDX-License-Identifier: MIT
// Manure N by spreading time and method, and the check of a parcel's
// P-balancing state against its P balance.
#include <gtest/gtest.h>

#include <vector>

#include "plandb/NameLists.h"
#include "rules/LANNOITA_lanta.h"
#include "support/MessageScript.h"

using namespace ralvo;

TEST(LannanLevitystapa, AutumnSpreadingCountsLessUnlessAnAutumnCerealTakesItUp) {
  AlustaNimilistat();
  // Only methods 3 and 4 depend on the crop: 75 % in general and 100 % when an autumn cereal is
  // grown. The others in the table give 100 % without it.
  const struct {
    int tapa;
    bool syysvilja;
    int prosentti;
  } tapaukset[] = {
      {0, false, 100}, {1, false, 100}, {2, false, 100}, {3, false, 75},  {3, true, 100},
      {4, false, 75},  {4, true, 100},  {5, false, 100}, {7, false, 100}, {10, false, 100},
  };
  test::MessageScript script;
  for (const auto& t : tapaukset)
    EXPECT_EQ(HaeLannanLevitystavanKerroin(std::int16_t(t.tapa), t.syysvilja), t.prosentti)
        << t.tapa << " " << t.syysvilja;
  // Valid methods must not open a box. The script is shared by the whole table, so one count
  // covers all of it.
  EXPECT_EQ(script.count(), 0);

  // The values just outside the valid range 0..10. Such a method is reported in a box, and the
  // calculation goes on with 100 %.
  for (int tapa : {11, -1}) {
    // The answer has to be queued before the call, because the box is opened and answered inside
    // it.
    script.then(ui::Ok);
    EXPECT_EQ(HaeLannanLevitystavanKerroin(std::int16_t(tapa), false), 100);
    // ASSERT, because the text check below needs a box to have been shown.
    ASSERT_EQ(script.count(), 1);
    EXPECT_TRUE(script.lastText().startsWith(QStringLiteral(
        "Virhe ohjelman toiminnassa lomakkeella '(aliohjelma: Lannan levitystapa) '. ")))
        << script.lastText().toStdString();
    // Empties the script so that the next value again expects a count of exactly 1.
    script.clear();
  }
}

TEST(PTasaus, StateAgainstBalance) {
  const QString eiLoppua = QStringLiteral(
      "Koska tase on suurempi kuin 0, ei tasausjakso voi loppua eikä saada arvoa \"Ei tasausta\"");
  const QString eiAlkua = QStringLiteral("Tasausjakso ei voi alkaa jos P-tase on nolla.");
  const QString kesken = QStringLiteral(
      "Tase on 0. Onko tasausjakso todella kesken (normaalisti tasausjakso loppuu kun tase=0)?");
  const QString lopetus = QStringLiteral(
      "Lohkon P-tase on -8. Lopetetaanko tasausjakso merkitsemällä P-tase nollaksi?");
  const QString eiTasausta = QStringLiteral(
      "Lohkon P-tase on nyt -8. Jos lohkolla ei haluta käyttää P:n tasausta, niin tase merkitään "
      "nollaksi?");
  // The three outcomes exclude each other: the state stands, the state is rejected, or the balance
  // is to be set to zero. Only the first makes the function return true; the other two are told
  // apart by the output flags.
  enum Tulos { Pysyy, Hylatty, Nollattu };
  // The sign of the balance decides. Above 0, ending or having no balancing is rejected. At 0,
  // starting is rejected and being under way is questioned. Below 0, ending or having none asks
  // whether to zero the balance, and No means rejection. An empty state passes with any of the
  // three.
  const struct {
    int tase;
    const char* tila;
    // false silences the notices and the question at balance 0, where the state then simply
    // stands. The two questions for a negative balance are asked even so, since their answer
    // decides the outcome.
    bool viestit;
    std::vector<int> vastaukset;
    Tulos tulos;
    QString viesti;  // the one box shown, "" for none
  } tapaukset[] = {
      {12, kPTasausLoppuu, true, {ui::Ok}, Hylatty, eiLoppua},
      {12, kEiPTasausta, true, {ui::Ok}, Hylatty, eiLoppua},
      {12, kEiPTasausta, false, {}, Hylatty, {}},
      {12, kPTasausAlkaa, true, {}, Pysyy, {}},
      {12, kPTasausKesken, true, {}, Pysyy, {}},
      {0, kPTasausAlkaa, true, {ui::Ok}, Hylatty, eiAlkua},
      {0, kPTasausAlkaa, false, {}, Hylatty, {}},
      {0, kPTasausKesken, true, {ui::No}, Hylatty, kesken},
      {0, kPTasausKesken, true, {ui::Yes}, Pysyy, kesken},
      {0, kPTasausKesken, false, {}, Pysyy, {}},
      {0, kPTasausLoppuu, true, {}, Pysyy, {}},
      {0, kEiPTasausta, true, {}, Pysyy, {}},
      {-8, kPTasausLoppuu, true, {ui::Yes}, Nollattu, lopetus},
      {-8, kPTasausLoppuu, true, {ui::No}, Hylatty, lopetus},
      {-8, kEiPTasausta, true, {ui::Yes}, Nollattu, eiTasausta},
      {-8, kEiPTasausta, false, {ui::No}, Hylatty, eiTasausta},
      {-8, kPTasausLoppuu, false, {ui::Yes}, Nollattu, lopetus},
      {-8, kPTasausAlkaa, true, {}, Pysyy, {}},
      {-8, kPTasausKesken, true, {}, Pysyy, {}},
      {12, "", true, {}, Pysyy, {}},
      {0, "", true, {}, Pysyy, {}},
      {-8, "", true, {}, Pysyy, {}},
  };
  for (const auto& t : tapaukset) {
    // A new script for each row, so that the first box shown is the one that belongs to this case.
    test::MessageScript script;
    for (int v : t.vastaukset) script.then(v);
    // Both flags start as true, so the function has to clear them itself when they do not apply.
    // 99 is a value no row expects as a new balance, and it must survive unless the balance is
    // zeroed.
    bool muuttui = true, hylatty = true;
    std::int16_t uusi = 99;
    const bool pysyy = TarkistaPTasaus(t.viestit, std::int16_t(t.tase), QString::fromUtf8(t.tila),
                                       muuttui, uusi, hylatty);
    const std::string nimi = std::to_string(t.tase) + " " + t.tila + (t.viestit ? "" : " quiet");
    EXPECT_EQ(pysyy, t.tulos == Pysyy) << nimi;
    EXPECT_EQ(hylatty, t.tulos == Hylatty) << nimi;
    EXPECT_EQ(muuttui, t.tulos == Nollattu) << nimi;
    EXPECT_EQ(uusi, t.tulos == Nollattu ? 0 : 99) << nimi;
    // At most one box per call. ASSERT guards the reading of the first message further down.
    ASSERT_EQ(script.count(), t.viesti.isEmpty() ? 0 : 1) << nimi;
    if (t.viesti.isEmpty()) continue;
    const ui::Message& m = script.shown()[0];
    EXPECT_EQ(m.text, t.viesti) << nimi;
    // The three questions offer Yes and No, the two notices only Ok.
    const bool kysymys = t.viesti == kesken || t.viesti == lopetus || t.viesti == eiTasausta;
    EXPECT_EQ(m.buttons, kysymys ? ui::Buttons::YesNo : ui::Buttons::Ok) << nimi;
    // Only the question about a period still under way at balance 0 starts from button 1; the
    // other boxes start from button 0.
    EXPECT_EQ(m.defaultButton, t.viesti == kesken ? 1 : 0) << nimi;
  }
}
