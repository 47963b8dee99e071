// SPDX-License-Identifier: MIT
// Berry, fruit, nursery and vegetable limits, their per-crop tables and the
// caraway K limit.
#include <gtest/gtest.h>

#include "rules/LimitFixture.h"
#include "rules/Teksti.h"
#include "rules/basKumina.h"
#include "rules/basMarjat.h"
#include "rules/basVihannekset.h"
#include "rules/lannoita2007.h"
#include "support/QtPrinters.h"

using namespace ralvo;

namespace {

using test::kAlku;
using test::u8;

// Each row gives a soil group, humus text, crop and establishment flag, and the return value,
// total, two application limits and rule name they must produce. Failing rows check the outputs
// too, because the function still writes them: group 1 with "-" for Vadelma returns false with -1,
// -1 and 15, so N2 comes from the soil group even when the humus text matches no class.
TEST(PuutarhanNRaja, TotalAndApplicationsByHumusClass) {
  struct Case {
    int maalajiryhma;
    const char* multavuus;
    const char* kasvi;
    bool perustaminen;
    bool ok;
    short yhteensa, n1, n2;
    // Holds kAlku where the call must leave the rule name alone: for Kesäkaali, for Keräkaali on
    // soil group 3, and for the crop "-", which succeeds with three zeros. Hedelmät with the humus
    // text "multava" fails as well, but only after its rule name has been built.
    const char* saanto;
  };
  // N1 and N2 need not add up to the total: Vadelma on group 1 has 55 with 35 and 15, Keräkaali on
  // group 0 has 240 with 90 and 40. Crops may share a rule name and total yet differ in
  // applications, as Puna- ja valkoherukka (90, 55, 25) and Muut marjat (90, 90, 0) do.
  const Case cases[] = {
      {1, "m, multava", "Vadelma", false, true, 55, 35, 15,
       "Vadelma, vuotuislannoitus, m, multava"},
      {1, "-", "Vadelma", false, false, -1, -1, 15, "Vadelma, vuotuislannoitus, -"},
      {2, "x", "Vadelma", false, true, 30, 15, 10, "Vadelma, vuotuislannoitus, x"},
      {0, "vm, vähämultainen", "Mustaherukka", true, true, 50, 35, 0,
       "Mustaherukka, perustamisvaihe, vm, vähämultainen"},
      {0, "vm, vähämultainen", "Puna- ja valkoherukka", false, true, 90, 55, 25,
       "Muut marjat, vuotuislannoitus, vm, vähämultainen"},
      {0, "vm, vähämultainen", "Muut marjat", false, true, 90, 90, 0,
       "Muut marjat, vuotuislannoitus, vm, vähämultainen"},
      {0, "m, multava", "Keräkaali", false, true, 240, 90, 40, "Keräkaali"},
      {0, "m, multava", "Kesäkaali", false, false, -1, -1, 0, kAlku},
      {3, "m, multava", "Keräkaali", false, false, -1, -1, 0, kAlku},
      {0, "m, multava", "-", false, true, 0, 0, 0, kAlku},
      // the total rows
      {1, "rm, runsasmultainen", "Taimitarhakasvit", true, true, 120, 120, 0,
       "Taimitarhakasvit, perustamisvaihe, rm, runsasmultainen"},
      {2, "", "Taimitarhakasvit", false, true, 90, 90, 0, "Taimitarhakasvit, vuotuislannoitus, "},
      {1, "erm, erit.runsasm.", "Mansikka, voimakas N", false, true, 40, 15, 0,
       "Mansikka, vuotuislannoitus, erm, erit.runsasm."},
      {0, "m, multava", "Mansikka, niukka N", true, true, 50, 25, 0,
       "Mansikka, perustamisvaihe, m, multava"},
      {1, "rm, runsasmultainen", "Karviainen", true, true, 30, 20, 0,
       "Muut marjat, perustamisvaihe, rm, runsasmultainen"},
      {0, "erm, erit.runsasm.", "Hedelmät", false, true, 70, 70, 0,
       "Hedelmät, vuotuislannoitus, erm, erit.runsasm."},
      {2, "m, multava", "Hedelmät", true, true, 20, 20, 0, "Hedelmät, perustamisvaihe, m, multava"},
      {0, "multava", "Hedelmät", false, false, -1, -1, 0, "Hedelmät, vuotuislannoitus, multava"},
      // the vegetables
      {2, "m, multava", "Ruusukaali", false, true, 230, 70, 40, "Ruusukaali"},
      {1, "m, multava", "Sipuli", false, true, 110, 60, 30, "Muut sipulikasvit"},
      {2, "m, multava", "Kiinankaali", false, true, 130, 85, 45, "Muut kaalit"},
      {0, "m, multava", "Varastoporkkana", false, true, 180, 60, 30, "Porkkana"},
      {1, "m, multava", "Punajuuri", false, true, 170, 100, 0, "Muut juurekset"},
      {2, "m, multava", "Papu", false, true, 40, 40, 0, "Palkokasvit"},
      {0, "m, multava", "Lehtisalaatti", false, true, 130, 115, 0, "Kerä- ja lehtisalaatit"},
      {1, "m, multava", "Yrtit", false, true, 140, 140, 0, "Muut vihannekset ja yrtit"},
      {2, "m, multava", "Muut kasvit", false, true, 50, 50, 0, "Siemenmausteet ja muut kasvit"},
      {2, "m, multava", " Purjo ", false, true, 230, 60, 30, "Purjo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kasvi << " soil " << c.maalajiryhma << " " << c.multavuus
                                      << " est " << c.perustaminen);
    // Must be a modifiable variable made afresh for each row, as the function writes the trimmed
    // text back into it.
    QString multavuus = u8(c.multavuus);
    QString saanto = u8(kAlku);
    // No row expects 5, so an output the function fails to write shows up as a mismatch.
    short yhteensa = 5, n1 = 5, n2 = 5;
    EXPECT_EQ(HaePuutarhanNRaja(c.maalajiryhma, multavuus, u8(c.kasvi), c.perustaminen, yhteensa,
                                n1, n2, saanto),
              c.ok);
    EXPECT_EQ(yhteensa, c.yhteensa);
    EXPECT_EQ(n1, c.n1);
    EXPECT_EQ(n2, c.n2);
    EXPECT_EQ(saanto, u8(c.saanto));
  }
}

// The humus text is an in-out argument: on success the caller gets it back trimmed, and the rule
// name is built from the trimmed form.
TEST(PuutarhanNRaja, HumusClassWrittenBackTrimmed) {
  QString multavuus = u8("  m, multava ");
  QString saanto;
  short yhteensa = 0, n1 = 0, n2 = 0;
  EXPECT_TRUE(HaePuutarhanNRaja(1, multavuus, u8("Vadelma"), false, yhteensa, n1, n2, saanto));
  EXPECT_EQ(multavuus, u8("m, multava"));
  EXPECT_EQ(saanto, u8("Vadelma, vuotuislannoitus, m, multava"));

  // The padded text has to be set again, since the call above has already trimmed the variable.
  multavuus = u8(" m, multava ");  // a soil group outside the rules stops first
  EXPECT_FALSE(HaePuutarhanNRaja(-1, multavuus, u8("Vadelma"), false, yhteensa, n1, n2, saanto));
  EXPECT_EQ(multavuus, u8(" m, multava "));
}

// The class is trimmed but the crop is compared as it stands: " Hyvä " still gives 40 for Muut
// vihannekset, while " Papu" gives -1 and leaves the rule name untouched. The N limit differs
// here, as it accepts " Purjo ".
TEST(PuutarhanPRaja, ExactCropTrimmedClassEstablishment) {
  struct Case {
    const char* luokka;
    const char* kasvi;
    bool perustaminen;
    short expected;
    const char* saanto;
  };
  // An unknown crop and an unknown class end differently. Selleri has no P row and gives -1
  // without a rule name; the class "muu" for Keräkaali gives 0 and still names the rule.
  const Case cases[] = {
      {"Korkea", "Hedelmät", true, 25, "Hedelmät"},
      {"Korkea", "Hedelmät", false, 10, "Hedelmät"},
      {"-", "Papu", false, 0, "Palkokasvit"},
      {"Hyvä", "Selleri", false, -1, kAlku},
      {"Huono", "Taimitarhakasvit", false, 90, "Taimitarhakasvit"},
      {"Hyvä", "Mansikka, niukka N", true, 25, "Mansikka"},
      {"Hyvä", "Mansikka, voimakas N", false, 20, "Mansikka"},
      {"Huono", "Mustaherukka", false, 40, "Mustaherukka"},
      {"Huono", "Vadelma", true, 70, "Vadelma"},
      {"Tyydyttävä", "Karviainen", false, 30, "Muut marjat"},
      {"Tyydyttävä", "Puna- ja valkoherukka", true, 50, "Muut marjat"},
      {"Välttävä", "Sipuli", false, 80, "Kaalit, sipulit"},
      {"Arv. korkea", "Varastoporkkana", false, 20, "Varastoporkkana"},
      {"Hyvä", "Lanttu", false, 35, "Juurekset"},
      {"Huononlainen", "Tarhaherne", false, 50, "Palkokasvit"},
      {" Hyvä ", "Muut vihannekset", false, 40, "Muut vihannekset"},
      {"Huono", "Siemenmausteet", false, 32, "Yrtit ja siemenmausteet"},
      {"muu", "Keräkaali", false, 0, "Kaalit, sipulit"},
      {"Hyvä", " Papu", false, -1, kAlku},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.luokka) + " / " + c.kasvi);
    QString saanto = u8(kAlku);
    EXPECT_EQ(HaePuutarhanPRaja(u8(c.luokka), u8(c.kasvi), c.perustaminen, saanto), c.expected);
    EXPECT_EQ(saanto, u8(c.saanto));
  }
}

// Covers the crops that follow different paths to a K limit: the berries' own tables, the
// vegetable table, and crops such as Yrtit, Siemenmausteet and Muut kasvit, whose values are the
// general K limit.
TEST(PuutarhanKRaja, BerryTablesGeneralKAndVegetables) {
  struct Case {
    const char* kasvi;
    const char* luokka;
    bool perustaminen;
    short expected;
  };
  // For crops with their own table, "-" gives 0 and an unknown class -1, as Kurpitsa shows. Muut
  // kasvit with "-" gives 70 instead, the general limit. "Vapaa..." gives 0 even on "Huono", Muut
  // vihannekset has no limit and gives -1, and " Vadelma " is trimmed before the lookup.
  const Case cases[] = {
      {"Kurpitsa", "Huono", false, 220},
      {"Kurpitsa", "muu", false, -1},
      {"Kurpitsa", "-", false, 0},
      {"Yrtit", "Huono", false, 120},
      {"Vapaa...", "Huono", false, 0},
      {"Muut vihannekset", "Hyvä", false, -1},
      {"Mansikka, voimakas N", "Hyvä", true, 60},
      {"Mansikka, niukka N", "Hyvä", false, 30},
      {"Mansikka, niukka N", "muu", false, -1},
      {"Vadelma", "Tyydyttävä", true, 100},
      {" Vadelma ", "Hyvä", false, 45},
      {"Mustaherukka", "Huono", false, 135},
      {"Karviainen", "Välttävä", true, 165},
      {"Puna- ja valkoherukka", "Huono", false, 160},
      {"Puna- ja valkoherukka", "Korkea", true, 0},
      {"Siemenmausteet", "Korkea", false, 10},
      {"Muut kasvit", "-", false, 70},
      {"Avomaan kurkku", "Tyydyttävä", false, 110},
      {"Ruusukaali", "Välttävä", false, 180},
      {"Kiinankaali", "Huononlainen", false, 180},
      {"Kukkakaali", "Huono", false, 200},
      {"Lanttu", "Korkea", false, 60},
      {"Varastoporkkana", "Hyvä", false, 100},
      {"Punajuuri", "Tyydyttävä", false, 120},
      {"Selleri", "Huono", false, 210},
      {"Sipuli", "Huononlainen", false, 150},
      {"Purjo", "Hyvä", false, 100},
      {"Tarhaherne", "Välttävä", false, 100},
      {"Papu", "Huono", false, 140},
      {"Keräsalaatti", "Tyydyttävä", false, 100},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HaePuutarhanKRaja(u8(c.kasvi), u8(c.luokka), c.perustaminen), c.expected)
        << c.kasvi << " / " << c.luokka << " est " << c.perustaminen;
}

// The two predicates do not mirror the limit tables, so neither can be used to tell whether a crop
// has a limit. Avomaan kurkku and Selleri are no vegetables here yet have rows in the K table, and
// Muut marjat is no berry crop here yet has its own N total.
TEST(PuutarhanKasvit, VegetablesAndBerries) {
  for (const char* kasvi : {"Palkokasvit", "Muut juurekset", "Yrtit", "Siemenmausteet", "Sipuli"})
    EXPECT_TRUE(OnkoVihannes(u8(kasvi))) << kasvi;
  for (const char* kasvi : {"Avomaan kurkku", "Selleri", " Papu", "Muut kasvit"})
    EXPECT_FALSE(OnkoVihannes(u8(kasvi))) << kasvi;
  // The berry check trims its argument but is case-sensitive: " Vadelma " passes and "vadelma"
  // does not.
  for (const char* kasvi : {"Omena", " Vadelma ", "Mansikka, niukka N", "Puna- ja valkoherukka"})
    EXPECT_TRUE(OnkoMarjakasvi(u8(kasvi))) << kasvi;
  for (const char* kasvi : {"Muut marjat", "Hedelmät", "vadelma"})
    EXPECT_FALSE(OnkoMarjakasvi(u8(kasvi))) << kasvi;
}

// Checks the per-application berry functions directly, without the crop lookup of
// HaePuutarhanNRaja. Soil group 2 ignores the humus text, so "-" succeeds there with 15 for
// "mansikka" but fails with -1 on group 0.
TEST(MarjojenNRaja, PerApplicationByHumusClass) {
  struct Case {
    const char* taulukko;
    int maalajiryhma;
    const char* multavuus;
    bool perustaminen;
    bool ok;
    short n1, n2;
  };
  // Gives the six functions one signature so that a single loop can drive them. The two strawberry
  // functions have no N2 argument, so for them n2 keeps the value the caller set.
  const auto call = [](const Case& c, short& n1, short& n2) {
    const QString taulukko = u8(c.taulukko), multavuus = u8(c.multavuus);
    const int r = c.maalajiryhma;
    const bool p = c.perustaminen;
    if (taulukko == u"mansikka") return HaeMansikanNRaja(r, multavuus, p, n1);
    if (taulukko == u"niukka") return HaeNiukanMansikanNRaja(r, multavuus, p, n1);
    if (taulukko == u"mustaherukka") return HaeMustaherukanNRaja(r, multavuus, p, n1, n2);
    if (taulukko == u"vadelma") return HaeVadelmanNRaja(r, multavuus, p, n1, n2);
    if (taulukko == u"herukka") return HaeHerukanNRaja(r, multavuus, p, n1, n2);
    // Every table name not matched above ends up here, so a misspelt name in a row would be
    // checked against the Karviainen limits.
    return HaeKarviaisenNRaja(r, multavuus, p, n1, n2);
  };
  const Case cases[] = {
      {"mansikka", 1, "rm, runsasmultainen", true, true, 20, 0},
      {"mansikka", 1, "rm, runsasmultainen", false, true, 25, 0},
      {"mansikka", 0, "vm, vähämultainen", true, true, 45, 0},
      {"mansikka", 2, "-", false, true, 15, 0},
      {"mansikka", 0, "-", true, false, -1, 0},
      {"niukka", 1, "erm, erit.runsasm.", true, true, 10, 0},
      {"niukka", 0, " m, multava", false, true, 25, 0},
      {"mustaherukka", 1, "m, multava", true, true, 20, 0},
      {"mustaherukka", 1, "m, multava", false, true, 25, 15},
      {"mustaherukka", 2, "", false, true, 15, 10},
      {"vadelma", 1, "m, multava", false, true, 35, 15},
      {"vadelma", 0, "erm, erit.runsasm.", true, true, 15, 0},
      {"herukka", 0, "rm, runsasmultainen", true, true, 30, 0},
      {"herukka", 1, "erm, erit.runsasm.", false, true, 20, 20},
      {"herukka", 2, "m, multava", false, true, 20, 15},
      {"karviainen", 0, "m, multava", false, true, 50, 25},
      {"karviainen", 3, "m, multava", false, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.taulukko << " soil " << c.maalajiryhma << " "
                                      << c.multavuus << " est " << c.perustaminen);
    // n2 starts at 0 rather than 5 because the strawberry functions never receive it and their
    // rows expect 0.
    short n1 = 5, n2 = 0;
    EXPECT_EQ(call(c, n1, n2), c.ok);
    EXPECT_EQ(n1, c.n1);
    EXPECT_EQ(n2, c.n2);
  }
}

// The two outputs are set separately, so one can hold a value while the other is -1. Kesäkaali
// succeeds with N1 80 and N2 -1, whereas Selleri on soil group 5 fails with N1 -1 but still
// reports N2 40. Callers must therefore use the return value, not N2, to tell success.
TEST(VihanneksenNErat, ByCropAndSoilGroup) {
  struct Case {
    const char* kasvi;
    int maalajiryhma;
    bool ok;
    short n1, n2;
  };
  const Case cases[] = {
      {"Avomaan kurkku", 2, true, 75, 45},
      {"Kurpitsa", 2, true, 90, 40},
      {"Keräkaali", 0, true, 90, 40},
      {"Kesäkaali", 1, true, 80, -1},
      {"Talvikaali", 0, true, 100, 50},
      {"Muut kaalit", 1, true, 95, 45},
      {"Kukkakaali", 2, true, 100, 45},
      {"Lanttu", 1, true, 80, 30},
      {"Kesäporkkana", 0, true, 100, 0},
      {"Varastoporkkana", 1, true, 55, 30},
      {"Punajuuri", 2, true, 80, 0},
      {"Selleri", 1, true, 70, 40},
      {"Selleri", 0, true, 80, 50},
      {"Selleri", 5, false, -1, 40},
      {"Muut sipulikasvit", 0, true, 65, 30},
      {"Purjo", 2, true, 60, 30},
      {"Papu", 1, true, 40, 0},
      {"Lehtisalaatti", 2, true, 85, 0},
      {" Kurpitsa ", 0, true, 100, 40},
      {"Rapea keräsalaatti", 0, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kasvi << " soil " << c.maalajiryhma);
    short n1 = 5, n2 = 5;
    EXPECT_EQ(HaeVihanneksenNErat(u8(c.kasvi), c.maalajiryhma, n1, n2), c.ok);
    EXPECT_EQ(n1, c.n1);
    EXPECT_EQ(n2, c.n2);
  }
}

// The result is the general K limit minus 20, never below 0. "Huono" gives 120 - 20 = 100, and
// "Korkea" gives 10 - 20, raised to 0. The general limit's 70 for "-" becomes 50, and an unknown
// class gives 50 too, not the -1 of the crop tables.
TEST(KuminanKRaja, GeneralLimitLessTwenty) {
  const std::pair<const char*, short> cases[] = {
      {"Arv. korkea", 0},   {"Korkea", 0},  {"Hyvä", 10}, {"Tyydyttävä", 30}, {"Välttävä", 50},
      {"Huononlainen", 70}, {"Huono", 100}, {"-", 50},    {"muu", 50},
  };
  for (const auto& [luokka, expected] : cases)
    EXPECT_EQ(HaeKuminanKRaja(u8(luokka)), expected) << luokka;
}

// ---------------------------------------------------------------- every cell

const char* const kHumusClasses[] = {"vm, vähämultainen", "m, multava", "rm, runsasmultainen",
                                     "erm, erit.runsasm."};

// Established / not established.
struct WithWithout {
  // The order matters for every braced pair in the tables below: the establishment value comes
  // first, the yearly one second.
  short with, without;
  // Lets a test pick the expected value with the same flag it passes to the function: {50, 70}
  // gives 50 for true and 70 for false.
  short operator()(bool perustaminen) const { return perustaminen ? with : without; }
};

// Savimaat vm/m/rm/erm, Karkeat kiv.maat vm/m/rm/erm, Eloperäiset.
struct ByHumus {
  // Index i belongs to kHumusClasses[i], so the four cells have to stay in that order.
  std::array<WithWithout, 4> savimaat, karkeat;
  // A single cell is enough, as the limits on this soil group do not vary with the humus class.
  WithWithout eloperaiset;
};

// Calls f(maalajiryhma, multavuus, cell) for every cell of a humus table; on
// "Eloperäiset" with a text that is no humus class, as it plays no part.
template <class Cell, class F>
void forEachHumusCell(const std::array<Cell, 4>& savimaat, const std::array<Cell, 4>& karkeat,
                      const Cell& eloperaiset, F f) {
  // Visits nine cells in all: four humus classes on each of groups 0 and 1, then the one cell of
  // group 2. The group numbers passed on are also the indexes into test::kSoils.
  for (int i = 0; i < 4; ++i) {
    f(0, kHumusClasses[i], savimaat[i]);
    f(1, kHumusClasses[i], karkeat[i]);
  }
  f(2, "-", eloperaiset);
}

TEST(PuutarhanNRaja, EveryCellOfTheTotalTable) {
  struct Row {
    std::vector<const char*> crops;
    // Set where the whole yearly amount may go in the first application, as for Hedelmät and
    // Taimitarhakasvit. It stays false for the berry groups, whose N1 comes from separate tables
    // checked in the MarjojenNRaja tests.
    bool n1IsTotal;
    ByHumus total;
  };
  // Read a row as clay cells, coarse cells, then the organic cell: Vadelma on group 1 with "m,
  // multava" is {35, 55}, so 35 when established and 55 yearly. Taimitarhakasvit is the one row
  // where establishment allows more than the yearly dressing, 140 against 120 in its first cell.
  const Row table[] = {
      {{"Mansikka, voimakas N", "Mansikka, niukka N", "Vadelma", "Mustaherukka"},
       false,
       {{{{50, 70}, {50, 70}, {30, 60}, {30, 50}}},
        {{{35, 60}, {35, 55}, {20, 45}, {20, 40}}},
        {15, 30}}},
      {{"Muut marjat", "Puna- ja valkoherukka", "Karviainen"},
       false,
       {{{{60, 90}, {50, 85}, {40, 80}, {30, 70}}},
        {{{50, 80}, {40, 75}, {30, 65}, {20, 50}}},
        {20, 40}}},
      {{"Hedelmät"},
       true,
       {{{{65, 125}, {60, 100}, {45, 75}, {30, 70}}},
        {{{50, 100}, {40, 80}, {30, 70}, {20, 60}}},
        {20, 50}}},
      {{"Taimitarhakasvit"},
       true,
       {{{{140, 120}, {140, 120}, {120, 100}, {120, 100}}},
        {{{140, 120}, {140, 120}, {120, 100}, {120, 100}}},
        {100, 90}}},
  };
  for (const Row& row : table)
    for (const char* kasvi : row.crops)
      for (const bool perustaminen : {true, false})
        forEachHumusCell(row.total.savimaat, row.total.karkeat, row.total.eloperaiset,
                         [&](int maalajiryhma, const char* humus, const WithWithout& cell) {
                           SCOPED_TRACE(::testing::Message()
                                        << kasvi << ", " << test::kSoils[maalajiryhma] << ", "
                                        << humus << (perustaminen ? ", established" : ""));
                           // Declared inside the callback because the function may rewrite it; the
                           // next cell must start from its own humus text.
                           QString multavuus = u8(humus);
                           QString saanto;
                           short yhteensa = 5, n1 = 5, n2 = 5;
                           EXPECT_TRUE(HaePuutarhanNRaja(maalajiryhma, multavuus, u8(kasvi),
                                                         perustaminen, yhteensa, n1, n2, saanto));
                           EXPECT_EQ(yhteensa, cell(perustaminen));
                           if (row.n1IsTotal) EXPECT_EQ(n1, cell(perustaminen));
                         });
}

// Vegetable totals are laid out by soil group alone, so the test holds the humus class at "m,
// multava" and establishment at false and varies only the group.
TEST(PuutarhanNRaja, EveryCellOfTheVegetableTable) {
  struct Row {
    std::vector<const char*> crops;
    const char* saanto;  // null: the crop name
    std::array<short, 3> total;
    // True only if N1 equals the total on all three soil groups. Papu does so on group 2 (40 of
    // 40) but not on group 0 (45 of 55), so its row says false.
    bool n1IsTotal;
  };
  const Row table[] = {
      {{"Keräkaali", "Ruusukaali", "Kukkakaali", "Lanttu", "Purjo"},
       nullptr,
       {240, 230, 230},
       false},
      {{"Muut sipulikasvit", "Sipuli"}, "Muut sipulikasvit", {120, 110, 100}, false},
      {{"Muut kaalit", "Kiinankaali"}, "Muut kaalit", {175, 160, 130}, false},
      {{"Kesäporkkana", "Varastoporkkana"}, "Porkkana", {180, 170, 160}, false},
      {{"Punajuuri"}, "Muut juurekset", {180, 170, 160}, false},
      {{"Tarhaherne", "Papu"}, "Palkokasvit", {55, 50, 40}, false},
      {{"Keräsalaatti", "Lehtisalaatti"}, "Kerä- ja lehtisalaatit", {130, 120, 100}, false},
      {{"Muut vihannekset", "Yrtit"}, "Muut vihannekset ja yrtit", {160, 140, 125}, true},
      {{"Siemenmausteet", "Muut kasvit"}, "Siemenmausteet ja muut kasvit", {90, 80, 50}, true},
  };
  for (const Row& row : table)
    for (const char* kasvi : row.crops)
      for (int maalajiryhma = 0; maalajiryhma < 3; ++maalajiryhma) {
        SCOPED_TRACE(std::string(kasvi) + ", " + test::kSoils[maalajiryhma]);
        QString multavuus = u8("m, multava");
        QString saanto;
        short yhteensa = 5, n1 = 5, n2 = 5;
        EXPECT_TRUE(
            HaePuutarhanNRaja(maalajiryhma, multavuus, u8(kasvi), false, yhteensa, n1, n2, saanto));
        EXPECT_EQ(yhteensa, row.total[maalajiryhma]);
        if (row.n1IsTotal) EXPECT_EQ(n1, row.total[maalajiryhma]);
        // Crops with equal totals can still have separate rule names: Keräkaali and Purjo share
        // 240, 230, 230, and each is reported under its own name through the null entry.
        EXPECT_EQ(saanto, u8(row.saanto ? row.saanto : kasvi));
      }
}

// Runs every crop through nine class texts with and without establishment, so a table that ignores
// the flag is also shown to ignore it.
TEST(PuutarhanPRaja, EveryClassOfTheTable) {
  struct Row {
    std::vector<const char*> crops;
    const char* saanto;  // null: the crop name
    // Ordered as test::kClassColumns: "Arv. korkea", "Korkea", "Hyvä" down to "Huono" at index 6,
    // then "-" and a text that is no class. The last two are 0 in every P row, unlike the K
    // tables, where the unknown text gives -1.
    std::array<WithWithout, 9> values;
  };
  // A cell that does not depend on the establishment.
  const auto same = [](short v) { return WithWithout{v, v}; };
  // Builds a row from nine plain numbers for crops where establishment makes no difference; 20
  // becomes the pair {20, 20}. Rows that do depend on it are written out as pairs instead.
  const auto row = [&](std::vector<const char*> crops, const char* saanto, std::array<short, 9> v) {
    return Row{std::move(crops),
               saanto,
               {same(v[0]), same(v[1]), same(v[2]), same(v[3]), same(v[4]), same(v[5]), same(v[6]),
                same(v[7]), same(v[8])}};
  };
  // The berries differ by establishment only from "Hyvä" to "Huono"; Hedelmät already does so at
  // "Korkea", with 25 against 10.
  const Row table[] = {
      row({"Taimitarhakasvit"}, "Taimitarhakasvit", {0, 20, 40, 60, 70, 80, 90, 0, 0}),
      {{"Mansikka, voimakas N", "Mansikka, niukka N"},
       "Mansikka",
       {same(0), same(10), {25, 20}, {40, 25}, {50, 30}, {60, 35}, {70, 40}, same(0), same(0)}},
      {{"Vadelma", "Mustaherukka"},
       nullptr,
       {same(0), same(10), {25, 20}, {40, 25}, {50, 30}, {60, 35}, {70, 40}, same(0), same(0)}},
      {{"Muut marjat", "Puna- ja valkoherukka", "Karviainen"},
       "Muut marjat",
       {same(0), same(15), {30, 25}, {50, 30}, {60, 35}, {70, 40}, {80, 50}, same(0), same(0)}},
      {{"Hedelmät"},
       "Hedelmät",
       {same(0), {25, 10}, {40, 20}, {60, 30}, {70, 35}, {80, 40}, {90, 45}, same(0), same(0)}},
      row({"Keräkaali", "Ruusukaali", "Kiinankaali", "Kukkakaali", "Muut kaalit",
           "Muut sipulikasvit", "Purjo", "Sipuli"},
          "Kaalit, sipulit", {10, 30, 50, 60, 80, 110, 110, 0, 0}),
      row({"Varastoporkkana"}, "Varastoporkkana", {20, 30, 40, 55, 75, 100, 100, 0, 0}),
      row({"Kesäporkkana", "Punajuuri", "Lanttu"}, "Juurekset",
          {10, 30, 35, 55, 75, 100, 100, 0, 0}),
      row({"Papu", "Tarhaherne"}, "Palkokasvit", {10, 15, 20, 25, 35, 50, 50, 0, 0}),
      row({"Lehtisalaatti", "Keräsalaatti", "Muut vihannekset"}, "Muut vihannekset",
          {10, 30, 40, 50, 60, 100, 100, 0, 0}),
      row({"Yrtit", "Siemenmausteet"}, "Yrtit ja siemenmausteet", {0, 0, 8, 12, 20, 24, 32, 0, 0}),
  };
  for (const Row& r : table)
    for (const char* kasvi : r.crops)
      for (const bool perustaminen : {true, false})
        for (std::size_t i = 0; i < r.values.size(); ++i) {
          SCOPED_TRACE(::testing::Message() << kasvi << " / " << test::kClassColumns[i]
                                            << (perustaminen ? ", established" : ""));
          QString saanto;
          EXPECT_EQ(HaePuutarhanPRaja(u8(test::kClassColumns[i]), u8(kasvi), perustaminen, saanto),
                    r.values[i](perustaminen));
          EXPECT_EQ(saanto, u8(r.saanto ? r.saanto : kasvi));
        }
}

// The same expected value is used for both establishment flags, which pins down that the flag has
// no effect on these vegetable limits.
TEST(PuutarhanKRaja, EveryClassOfTheVegetableTable) {
  // Nine values in the order of test::kClassColumns. Index 7 is "-", which means 0, and index 8 is
  // an unknown text, which means -1, so the two must not be merged.
  const std::pair<std::vector<const char*>, test::Classes> table[] = {
      {{"Avomaan kurkku"}, {0, 70, 90, 110, 130, 140, 150, 0, -1}},
      {{"Kurpitsa"}, {0, 60, 100, 150, 200, 210, 220, 0, -1}},
      {{"Keräkaali", "Ruusukaali", "Muut kaalit"}, {0, 50, 90, 140, 180, 200, 210, 0, -1}},
      {{"Kiinankaali"}, {0, 40, 80, 120, 160, 180, 190, 0, -1}},
      {{"Kukkakaali"}, {0, 50, 90, 130, 170, 190, 200, 0, -1}},
      {{"Lanttu"}, {0, 60, 100, 150, 200, 210, 220, 0, -1}},
      {{"Kesäporkkana", "Varastoporkkana"}, {0, 50, 100, 140, 170, 190, 210, 0, -1}},
      {{"Punajuuri"}, {0, 50, 90, 120, 160, 180, 190, 0, -1}},
      {{"Selleri"}, {0, 70, 100, 150, 180, 200, 210, 0, -1}},
      {{"Muut sipulikasvit", "Sipuli"}, {0, 40, 60, 90, 120, 150, 170, 0, -1}},
      {{"Purjo"}, {0, 70, 100, 150, 180, 200, 210, 0, -1}},
      {{"Tarhaherne"}, {0, 30, 50, 70, 100, 120, 130, 0, -1}},
      {{"Papu"}, {0, 40, 60, 80, 110, 130, 140, 0, -1}},
      {{"Lehtisalaatti", "Keräsalaatti"}, {0, 30, 50, 100, 150, 170, 190, 0, -1}},
  };
  for (const auto& [crops, values] : table)
    for (const char* kasvi : crops)
      for (const bool perustaminen : {true, false})
        for (std::size_t i = 0; i < values.size(); ++i)
          EXPECT_EQ(HaePuutarhanKRaja(u8(kasvi), u8(test::kClassColumns[i]), perustaminen),
                    values[i])
              << kasvi << " / " << test::kClassColumns[i];
}

// Checks each limit twice: by calling the berry's own function, and by crop name through
// HaePuutarhanKRaja, which proves that the name leads to the right table. Both strawberry crops
// share one K function although their N1 tables differ.
TEST(MarjojenKRaja, EveryClassOfTheTables) {
  // "Hyvä" to "Huono"; "Arv. korkea", "Korkea" and "-" 0, any other text -1.
  struct Table {
    std::vector<const char*> crops;  // of the garden window
    short (*raja)(const QString&, bool);
    std::array<WithWithout, 5> values;
  };
  const Table tables[] = {
      {{"Mansikka, voimakas N", "Mansikka, niukka N"},
       HaeMansikanKRaja,
       {{{60, 30}, {100, 50}, {150, 75}, {190, 95}, {220, 110}}}},
      {{"Mustaherukka"},
       HaeMustaherukanKRaja,
       {{{70, 45}, {100, 65}, {135, 95}, {165, 110}, {200, 135}}}},
      {{"Vadelma"}, HaeVadelmanKRaja, {{{70, 45}, {100, 65}, {135, 95}, {165, 110}, {200, 135}}}},
      {{"Puna- ja valkoherukka"},
       HaeHerukanKRaja,
       {{{85, 55}, {130, 85}, {165, 110}, {200, 135}, {240, 160}}}},
      {{"Karviainen"},
       HaeKarviaisenKRaja,
       {{{85, 55}, {130, 85}, {165, 110}, {200, 135}, {240, 160}}}},
  };
  for (const Table& t : tables)
    for (const bool perustaminen : {true, false}) {
      test::Classes expected = {0, 0, 0, 0, 0, 0, 0, 0, -1};
      // The five stored cells fill indexes 2 to 6. For established Mansikka, expected becomes 0,
      // 0, 60, 100, 150, 190, 220, 0, -1.
      for (std::size_t i = 0; i < t.values.size(); ++i) expected[2 + i] = t.values[i](perustaminen);
      for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << t.crops[0] << " / " << test::kClassColumns[i]
                                          << (perustaminen ? ", established" : ""));
        const QString luokka = u8(test::kClassColumns[i]);
        EXPECT_EQ(t.raja(luokka, perustaminen), expected[i]);
        for (const char* kasvi : t.crops)
          EXPECT_EQ(HaePuutarhanKRaja(u8(kasvi), luokka, perustaminen), expected[i]) << kasvi;
      }
    }
}

TEST(MarjojenNRaja, EveryCellOfTheTables) {
  struct Table {
    const char* nimi;
    // A plain function pointer, so the strawberry adapters below must stay without captures to
    // convert to it.
    bool (*raja)(int, const QString&, bool, short&, short&);
    bool withN2;
    // Established, then not: Savimaat vm/m/rm/erm, Karkeat kiv.maat vm/m/rm/erm,
    // Eloperäiset; N2 on Savimaat, Karkeat kiv.maat, Eloperäiset.
    ByHumus n1;
    // One cell per soil group, as N2 does not depend on the humus class. The first number of each
    // pair is 0: no second application in the establishment phase.
    std::array<WithWithout, 3> n2;
  };
  // Drops the n2 reference, which the strawberry function does not take, so the caller's starting
  // value survives.
  const auto mansikka = [](int r, const QString& m, bool p, short& n1, short&) {
    return HaeMansikanNRaja(r, m, p, n1);
  };
  const auto niukka = [](int r, const QString& m, bool p, short& n1, short&) {
    return HaeNiukanMansikanNRaja(r, m, p, n1);
  };
  // Tables that look alike are not interchangeable. Vadelma and Mustaherukka differ in one N1
  // cell, coarse soil with "m, multava", where the yearly value is 35 against 25.
  const Table tables[] = {
      {"Mansikka, voimakas N",
       mansikka,
       false,
       {{{{45, 45}, {40, 40}, {30, 30}, {25, 25}}},
        {{{35, 35}, {30, 30}, {20, 25}, {15, 15}}},
        {15, 15}},
       {}},
      {"Mansikka, niukka N",
       niukka,
       false,
       {{{{30, 30}, {25, 25}, {20, 20}, {15, 15}}},
        {{{25, 25}, {20, 20}, {15, 15}, {10, 10}}},
        {10, 10}},
       {}},
      {"Mustaherukka",
       HaeMustaherukanNRaja,
       true,
       {{{{35, 45}, {30, 35}, {20, 25}, {15, 20}}},
        {{{30, 35}, {20, 25}, {15, 20}, {10, 15}}},
        {10, 15}},
       {{{0, 15}, {0, 15}, {0, 10}}}},
      {"Vadelma",
       HaeVadelmanNRaja,
       true,
       {{{{35, 45}, {30, 35}, {20, 25}, {15, 20}}},
        {{{30, 35}, {20, 35}, {15, 20}, {10, 15}}},
        {10, 15}},
       {{{0, 15}, {0, 15}, {0, 10}}}},
      {"Puna- ja valkoherukka",
       HaeHerukanNRaja,
       true,
       {{{{50, 55}, {40, 50}, {30, 45}, {20, 35}}},
        {{{40, 50}, {30, 45}, {20, 35}, {15, 20}}},
        {15, 20}},
       {{{0, 25}, {0, 20}, {0, 15}}}},
      {"Karviainen",
       HaeKarviaisenNRaja,
       true,
       {{{{50, 55}, {40, 50}, {30, 45}, {20, 35}}},
        {{{40, 50}, {30, 45}, {20, 35}, {15, 20}}},
        {15, 20}},
       {{{0, 25}, {0, 20}, {0, 15}}}},
  };
  for (const Table& t : tables)
    for (const bool perustaminen : {true, false})
      forEachHumusCell(t.n1.savimaat, t.n1.karkeat, t.n1.eloperaiset,
                       [&](int maalajiryhma, const char* humus, const WithWithout& cell) {
                         SCOPED_TRACE(::testing::Message()
                                      << t.nimi << ", " << test::kSoils[maalajiryhma] << ", "
                                      << humus << (perustaminen ? ", established" : ""));
                         short n1 = 5, n2 = 0;
                         EXPECT_TRUE(t.raja(maalajiryhma, u8(humus), perustaminen, n1, n2));
                         EXPECT_EQ(n1, cell(perustaminen));
                         // Without an N2 table the expected value is the 0 that n2 started with.
                         // For yearly Mustaherukka on group 0 it is 15.
                         EXPECT_EQ(n2, t.withN2 ? t.n2[maalajiryhma](perustaminen) : 0);
                       });
}

TEST(VihanneksenNErat, EveryCellOfTheTable) {
  struct Row {
    std::vector<const char*> crops;
    std::array<short, 3> n1;  // Savimaat, Karkeat kiv.maat, Eloperäiset
    std::array<short, 3> n2;  // the same on every soil group but for two crops
  };
  // Shared by Selleri and Purjo, the two crops whose second application falls with the soil group:
  // 50, 40, 30.
  const std::array<short, 3> sellerinN2 = {50, 40, 30};
  const auto n2 = [](short v) { return std::array<short, 3>{v, v, v}; };
  // Kesäkaali has no second-application limit, so its N2 cells hold test::none while the call
  // still has to return true. That differs from the 0 of crops such as Punajuuri, where the second
  // application is limited to nothing.
  const Row table[] = {
      {{"Avomaan kurkku"}, {95, 85, 75}, n2(45)},
      {{"Kurpitsa"}, {100, 90, 90}, n2(40)},
      {{"Keräkaali", "Ruusukaali"}, {90, 80, 70}, n2(40)},
      {{"Kesäkaali"}, {90, 80, 70}, n2(test::none)},
      {{"Talvikaali"}, {100, 90, 80}, n2(50)},
      {{"Kiinankaali", "Muut kaalit"}, {110, 95, 85}, n2(45)},
      {{"Kukkakaali"}, {130, 115, 100}, n2(45)},
      {{"Lanttu"}, {90, 80, 70}, n2(30)},
      {{"Kesäporkkana"}, {100, 90, 80}, n2(0)},
      {{"Varastoporkkana"}, {60, 55, 50}, n2(30)},
      {{"Punajuuri"}, {110, 100, 80}, n2(0)},
      {{"Selleri"}, {80, 70, 60}, sellerinN2},
      {{"Sipuli", "Muut sipulikasvit"}, {65, 60, 50}, n2(30)},
      {{"Purjo"}, {80, 70, 60}, sellerinN2},
      {{"Tarhaherne", "Papu"}, {45, 40, 40}, n2(0)},
      {{"Keräsalaatti", "Lehtisalaatti"}, {115, 100, 85}, n2(0)},
  };
  for (const Row& row : table)
    for (const char* kasvi : row.crops)
      for (int maalajiryhma = 0; maalajiryhma < 3; ++maalajiryhma) {
        SCOPED_TRACE(std::string(kasvi) + ", " + test::kSoils[maalajiryhma]);
        // Neither starting value occurs in the table, so both outputs must really be written for
        // each crop and soil group.
        short n1 = 5, n2v = 5;
        EXPECT_TRUE(HaeVihanneksenNErat(u8(kasvi), maalajiryhma, n1, n2v));
        EXPECT_EQ(n1, row.n1[maalajiryhma]);
        EXPECT_EQ(n2v, row.n2[maalajiryhma]);
      }
}

}  // namespace
