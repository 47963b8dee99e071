// SPDX-License-Identifier: MIT
// Trace elements: crop groups, needs by group and class, what fertilizers
// bring along, and the caption of a window's trace fertilization.
#include <gtest/gtest.h>

#include "plandb/tLannoite.h"
#include "rules/LANNOITA_hivenet.h"

using namespace ralvo;

namespace {
// The crop and class names hold letters outside ASCII, so they are decoded as UTF-8 explicitly.
QString u(const char* s) {
  return QString::fromUtf8(s);
}
}  // namespace

// Blanks at the ends are ignored, but "kaura" in lower case is not "Kaura". A name not in any
// group gives 0, the same as "-".
TEST(Hivenet, CropGroupByTrimmedNameComparedExactly) {
  const struct {
    const char* kasvi;
    int ryhma;
  } tapaukset[] = {
      {"  Kaura  ", 1},
      {"kaura", 0},
      {"Ruokohelpi satovuosina", 1},
      {"Rehulupiini", 2},
      {"Varhaisperuna+kerääjäkasvi", 3},
      {"Vihantavilja suojakasvina (perustaminen)", 4},
      {"Perustaminen syksyllä", 4},
      {"Ruistankio", 5},
      {"Sokerijuurikas", 8},
      {"Härkäpapu", 8},
      {"-", 0},
      {"Tattari", 0},
  };
  for (const auto& t : tapaukset) EXPECT_EQ(HaeHivenKasviryhma(u(t.kasvi)), t.ryhma) << t.kasvi;
}

// The five need functions share one signature, so a single table can drive them through a pointer.
TEST(Hivenet, NeedByGroupAndClass) {
  using Tarve = float (*)(std::int16_t, const QString&);
  // Group 13 still has a boron need and 14 gives 0, so a group beyond the table is no error but
  // simply has no need. The class behaves the same way: it is trimmed, and a wrong case or "-"
  // gives 0.
  const struct {
    const char* alkuaine;
    Tarve tarve;
    int ryhma;
    const char* luokka;
    float kg;
  } tapaukset[] = {
      {"B", HaeBTarve, 4, "Huononlainen", 0.8f},
      {"B", HaeBTarve, 4, "Tyydyttävä", 0},
      {"B", HaeBTarve, 4, " Huononlainen ", 0.8f},
      {"B", HaeBTarve, 4, "huononlainen", 0},
      {"B", HaeBTarve, 1, "Hyvä", 0.2f},
      {"B", HaeBTarve, 13, "Huono", 3.8f},
      {"B", HaeBTarve, 14, "Huono", 0},
      {"B", HaeBTarve, 1, "-", 0},
      // Sugar beet: boron and manganese only.
      {"B", HaeBTarve, 8, "Välttävä", 1.0f},
      {"Mn", HaeMnTarve, 8, "Huono", 12},
      {"Cu", HaeCuTarve, 8, "Huono", 0},
      {"Zn", HaeZnTarve, 8, "Huono", 0},
      {"Mg", HaeMgTarve, 8, "Huono", 0},
      {"Cu", HaeCuTarve, 3, "Tyydyttävä", 0.5f},
      {"Cu", HaeCuTarve, 7, "Hyvä", 1.0f},
      {"Mn", HaeMnTarve, 9, "Arv. korkea", 0},
      {"Mn", HaeMnTarve, 9, "Huono", 14},
      {"Zn", HaeZnTarve, 2, "Tyydyttävä", 5},
      {"Zn", HaeZnTarve, 3, "Huononlainen", 3.5f},
      {"Zn", HaeZnTarve, 5, "Huono", 0},
      {"Mg", HaeMgTarve, 1, "Tyydyttävä", 0},
      {"Mg", HaeMgTarve, 2, "Tyydyttävä", 20},
      {"Mg", HaeMgTarve, 3, "Huono", 0},
  };
  for (const auto& t : tapaukset)
    EXPECT_FLOAT_EQ(t.tarve(std::int16_t(t.ryhma), u(t.luokka)), t.kg)
        << t.alkuaine << " " << t.ryhma << " " << t.luokka;
}

TEST(Hivenet, FertilizerAddsItsTraceElementsKeysOutsideTheCatalogueNothing) {
  // The shared catalogue is replaced for this test and put back on the last line. Only EXPECT
  // checks stand in between, so a failure does not skip the restoring.
  const std::vector<tLannoite> entinen = gLannoitteet;
  tLannoite l;
  l.B = 0.5f;
  l.Cu = 0.1f;
  l.Mn = 0.2f;
  l.Zn = 0.05f;
  l.Mg = 2.5f;
  // Three rows make 0..2 the valid indexes, and only key 2 has any trace elements.
  gLannoitteet.assign(3, tLannoite());
  gLannoitteet[2] = l;
  // 0 is the placeholder, -1 lies below the range, 3 is the first index past the end and 99 is far
  // outside. The totals start from different non-zero values so that a reset to 0 or a mix-up
  // between elements would be noticed.
  for (int avain : {0, -1, 3, 99}) {
    double B = 1, Cu = 2, Mn = 3, Zn = 4, Mg = 5;
    LisaaLannoitteenHivenet(avain, 400, B, Cu, Mn, Zn, Mg);
    EXPECT_EQ(B, 1);
    EXPECT_EQ(Cu, 2);
    EXPECT_EQ(Mn, 3);
    EXPECT_EQ(Zn, 4);
    EXPECT_EQ(Mg, 5) << avain;
  }
  // The amounts are added to totals the caller already holds: boron starts at 1 and must end at 3,
  // not 2.
  double B = 1, Cu = 0, Mn = 0, Zn = 0, Mg = 0;
  LisaaLannoitteenHivenet(2, 400, B, Cu, Mn, Zn, Mg);
  EXPECT_DOUBLE_EQ(B, 3);  // 0.5 % of 400 kg adds 2 kg
  // The contents are floats and the totals doubles. 0.1f is not exactly 0.1, so these need a
  // tolerance, while 0.5 is exact and can be compared strictly.
  EXPECT_NEAR(Cu, 0.4, 1e-6);
  EXPECT_NEAR(Mn, 0.8, 1e-6);
  EXPECT_NEAR(Zn, 0.2, 1e-6);
  EXPECT_NEAR(Mg, 10, 1e-5);
  gLannoitteet = entinen;
}

TEST(Hivenet, CaptionByNameForOneOrTwoProductsByLabelForMore) {
  const auto lannoitus = [](std::initializer_list<std::pair<int, int>> valitut) {
    // The three arrays below share one order: boron, copper, zinc, manganese, magnesium. The enum
    // used in the table indexes them, so all four have to be changed together.
    TraceFertilization w;
    QString* nimet[] = {&w.pubBLanNimi, &w.pubCuLanNimi, &w.pubZnLanNimi, &w.pubMnLanNimi,
                        &w.pubMgLanNimi};
    std::int16_t* kg[] = {&w.pubBLanKg, &w.pubCuLanKg, &w.pubZnLanKg, &w.pubMnLanKg, &w.pubMgLanKg};
    // Two of the names end in blanks on purpose; the captions expect them trimmed.
    const char* tuotteet[] = {"Boori ", "Kuparisulfaatti", "Sinkkisulfaatti  ", "Mangaani",
                              "Kieseriitti"};
    for (auto [i, maara] : valitut) {
      *nimet[i] = u(tuotteet[i]);
      *kg[i] = std::int16_t(maara);
    }
    return w;
  };
  // The order must follow the pointer arrays in the lambda above, where manganese comes after
  // zinc.
  enum { B, Cu, Zn, Mn, Mg };
  const struct {
    TraceFertilization w;
    const char* teksti;
  } tapaukset[] = {
      {lannoitus({}), "Ei hivenlannoitteita"},
      {lannoitus({{Zn, 3}}), "Sinkkisulfaatti 3 kg/ha"},
      {lannoitus({{B, 2}}), "Boori 2 kg/ha"},
      {lannoitus({{B, 2}, {Mg, 100}}), "Boori 2 kg/ha, Kieseriitti 100 kg/ha"},
      {lannoitus({{B, 2}, {Cu, 5}, {Mg, 100}}), "B-lan 2,  Cu-lan. 5,  Mg-lan. 100 kg/ha"},
      // Without boron the text begins with a comma: two characters go, one blank stays.
      {lannoitus({{Cu, 5}, {Zn, 3}, {Mn, 2}}), " Cu-lan. 5,  Zn-lan. 3,  Mn-lan. 2 kg/ha"},
      // A chosen name with no amount yet is named, but only amounts are counted.
      {lannoitus({{Cu, 0}, {Zn, 3}}), "Kuparisulfaatti 0 kg/ha, Sinkkisulfaatti 3 kg/ha"},
  };
  // The choice of form rests on how many amounts are non-zero. {Cu 0, Zn 3} counts as one, so the
  // form with names is used and both names appear in it; three amounts switch to the short labels.
  for (const auto& t : tapaukset) EXPECT_EQ(NaytaHivenlannoitus(t.w), u(t.teksti));
}

TEST(Hivenet, WindowTakesTheDialogsResultAndIsCleared) {
  TraceFertilization dialogi;
  dialogi.pubCuLanNimi = QStringLiteral("Kuparisulfaatti");
  dialogi.pubCuLanKg = 5;
  dialogi.pubMgLanNimi = QStringLiteral("Kieseriitti");
  dialogi.pubMgLanKg = 100;
  dialogi.mdHiventenN = 1.5;
  dialogi.mdHiventenK = 0.25;
  TraceFertilization ikkuna;
  // The target comes first and the source second. Swapped, the call would overwrite the dialog's
  // result with the empty window.
  SiirraHivenlannoitus(ikkuna, dialogi);
  EXPECT_EQ(NaytaHivenlannoitus(ikkuna),
            QStringLiteral("Kuparisulfaatti 5 kg/ha, Kieseriitti 100 kg/ha"));
  // 1.5 and 0.25 are exact in binary, so strict comparison holds after the copy.
  EXPECT_EQ(ikkuna.mdHiventenN, 1.5);
  EXPECT_EQ(ikkuna.mdHiventenK, 0.25);
  // Clearing has to empty the names as well as the amounts. A name left behind with amount 0 would
  // still be written into the caption.
  NollaaHivenlannoitus(ikkuna);
  EXPECT_EQ(NaytaHivenlannoitus(ikkuna), QStringLiteral("Ei hivenlannoitteita"));
  EXPECT_TRUE(ikkuna.pubCuLanNimi.isEmpty());
  EXPECT_EQ(ikkuna.mdHiventenN, 0);
  EXPECT_EQ(ikkuna.mdHiventenK, 0);
}
