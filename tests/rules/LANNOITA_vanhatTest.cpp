// SPDX-License-Identifier: MIT
// The tables of the rules before 2007, one case per row.
#include <gtest/gtest.h>

#include "plandb/NameLists.h"
#include "plandb/tLannoite.h"
#include "rules/EU.h"
#include "rules/LANNOITA_vanhat.h"
#include "rules/basKumina.h"
#include "rules/basMarjat.h"
#include "rules/Teksti.h"
#include "rules/basVihannekset.h"
#include "support/QtPrinters.h"

using namespace ralvo;
using namespace ralvo::older;

namespace {

using test::u8;

// Six different numbers are put in the shared list so that a wrong index shows at once. "Ohra" and
// "Suojavilja vihantarehuksi" both read the second entry, 11, and " Ruis " is trimmed before it
// finds the sixth. No case here reads the fifth entry, 14.
TEST(VanhaEU, CerealShareTakesTheCropsEntry) {
  gKasviprosentit = {10, 11, 12, 13, 14, 15};
  const std::pair<const char*, short> cases[] = {
      {"Kevätvehnä", 10}, {"Mallasohra", 12}, {"Syysvehnä", 13},
      {" Ruis ", 15},     {"Ohra", 11},       {"Suojavilja vihantarehuksi", 11},
  };
  for (const auto& [kasvi, expected] : cases) EXPECT_EQ(eu::cerealShare(u8(kasvi)), expected);
  // The list is global and would keep the numbers of this test for those that run after it. The
  // loop above uses EXPECT and not ASSERT, so this call is reached even when a case fails.
  AlustaTaulukot();
}

TEST(VanhaEU, CropTables) {
  struct Case {
    // A pointer to the function lets one loop run several tables of the same signature. The class
    // comes first and the crop second; both are QString, so swapped arguments would still compile.
    short (*f)(const QString&, const QString&);
    const char* luokka;
    const char* kasvi;
    short expected;
  };
  // A class outside the list still gives a value, 10 for "muu" with "Kaura", and not an error
  // mark. The padded cases show that eu::cerealP trims the crop and lannoita::cerealP both of its
  // texts.
  for (const Case& c :
       {Case{eu::cerealP, "-", "Ohra", 18}, Case{eu::cerealP, "Hyvä", "Kaura", 5},
        Case{eu::cerealP, "Huono", "Mallasohra", 43},
        Case{eu::cerealP, "Tyydyttävä", "Ohra/kaura seosvilja", 14},
        Case{eu::cerealP, "Välttävä", "Kevätvehnä", 25},
        Case{eu::cerealP, "Huononlainen", " Ohra ", 33}, Case{eu::cerealP, "Korkea", "Kaura", 0},
        Case{eu::cerealP, "muu", "Kaura", 10}, Case{lannoita::cerealP, " Hyvä ", " Kaura", 5}})
    EXPECT_EQ(c.f(u8(c.luokka), u8(c.kasvi)), c.expected) << c.luokka << " / " << c.kasvi;

  struct CropCase {
    short (*f)(const QString&);
    const char* kasvi;
    short expected;
  };
  // The two potato functions differ in more than trimming. "Tärkkelysperuna " gives 0 from
  // potatoN, which does not trim, and 90 from potatoNTrimmed, but the plain name gives 80 from
  // potatoN. One cannot stand in for the other. For crops outside a table the answer is 0, as for
  // "Herne".
  for (const CropCase& c :
       {CropCase{eu::otherCropN, "Siemenperuna", 60},
        CropCase{eu::otherCropN, " Tärkkelysperuna", 80},
        CropCase{eu::otherCropN, "Sokerijuurikas", 120}, CropCase{eu::otherCropN, "Herne", 0},
        CropCase{eu::otherCropSecond, "Ruokateollisuusperuna", 80},
        CropCase{eu::otherCropSecond, "Sokerijuurikas", 30},
        CropCase{eu::otherCropSecond, "Varhaisperuna", 0},
        CropCase{eu::potatoN, "Ruokateollisuusperuna", 60},
        CropCase{eu::potatoN, "Tärkkelysperuna", 80}, CropCase{eu::potatoN, "Varhaisperuna", 60},
        CropCase{eu::potatoN, "Tärkkelysperuna ", 0},
        CropCase{eu::potatoNTrimmed, " Siemenperuna", 70},
        CropCase{eu::potatoNTrimmed, "Tärkkelysperuna ", 90},
        CropCase{eu::potatoNTrimmed, "Varhaisperuna", 60},
        CropCase{eu::potatoNTrimmed, "Herne", 0}})
    EXPECT_EQ(c.f(u8(c.kasvi)), c.expected) << c.kasvi;
}

TEST(VanhaEU, ClassTables) {
  struct Case {
    short (*f)(const QString&);
    const char* luokka;
    short expected;
  };
  // Tables of the same name in the two namespaces are different tables. For an unknown class
  // eu::classTableA gives 30, lannoita::classTableA gives -1 and lannoita::classTableC gives 75.
  // The "-" varies as well: in lannoita it equals "Huono" (80) in table A but is 0 in table B.
  for (const Case& c : {Case{eu::classTableA, "-", 30},
                        Case{eu::classTableA, "Korkea", 20},
                        Case{eu::classTableA, "Hyvä", 40},
                        Case{eu::classTableA, "Tyydyttävä", 60},
                        Case{eu::classTableA, "Huononlainen", 80},
                        Case{eu::classTableA, "x", 30},
                        Case{eu::classTableB, "Hyvä", 35},
                        Case{eu::classTableB, "Välttävä", 75},
                        Case{eu::classTableB, "-", 40},
                        Case{eu::classTableB, "Arv. korkea", 0},
                        Case{lannoita::classTableA, "Huono", 80},
                        Case{lannoita::classTableA, "-", 80},
                        Case{lannoita::classTableA, "x", -1},
                        Case{lannoita::classTableA, "Korkea", 20},
                        Case{lannoita::classTableB, "Huono", 65},
                        Case{lannoita::classTableB, "-", 0},
                        Case{lannoita::classTableB, "x", -1},
                        Case{lannoita::classTableB, "Hyvä", 25},
                        Case{lannoita::classTableC, "x", 75},
                        Case{lannoita::classTableC, "Tyydyttävä", 55},
                        Case{lannoita::classTableC, "-", 75},
                        Case{lannoita::classTableC, "Hyvä", 35}})
    EXPECT_EQ(c.f(u8(c.luokka)), c.expected) << c.luokka;
}

TEST(VanhaEU, GrassPerCut) {
  // The order is index, cuts, expected text. A pair without a row gives -1 in all three slots, as
  // index 2 with three cuts does. Zero cuts is no such pair for index 1: it gives the full
  // 90/40/20.
  const std::tuple<int, int, const char*> n[] = {
      {0, 1, "100/-1/-1"}, {0, 2, "100/80/-1"}, {0, 3, "90/60/30"}, {1, 2, "90/60/-1"},
      {1, 0, "90/40/20"},  {2, 1, "90/-1/-1"},  {2, 3, "-1/-1/-1"}, {3, 1, "-1/-1/-1"},
  };
  for (const auto& [indeksi, niittoja, expected] : n)
    EXPECT_EQ(eu::grassNPerCut(indeksi, niittoja), u8(expected)) << indeksi << " " << niittoja;

  // The order is crop, group, index, cuts. For the clover leys the cut count does not shape the
  // answer: "Apilapitoinen nurmi" gives two values when three cuts are asked for, and
  // "Apilavaltainen nurmi" gives two when one is. "Nurmiheinät" does go by index and cuts, and the
  // group lowers the first value of the establishment crops, from 80 to 70 in spring.
  const std::tuple<const char*, int, int, int, const char*> byCrop[] = {
      {"Apilapitoinen nurmi", 2, 0, 3, "80/50/-1"},
      {"Apilavaltainen nurmi", 0, 0, 1, "60/40/-1"},
      {"Perust. ilman suojakasvia (kevät)", 0, 0, 1, "80/30/-1"},
      {"Perust. ilman suojakasvia (kevät)", 2, 0, 1, "70/30/-1"},
      {"Perust. ilman suojakasvia (kesä)", 1, 0, 1, "60/-1/-1"},
      {"Perust. ilman suojakasvia (kesä)", 2, 0, 1, "50/-1/-1"},
      {"Perust. ilman suojakasvia (syksy)", 2, 0, 1, "50/-1/-1"},
      {"Nurmiheinät", 0, 1, 3, "90/40/20"},
  };
  for (const auto& [kasvi, ryhma, indeksi, niittoja, expected] : byCrop)
    EXPECT_EQ(eu::grassNByCrop(u8(kasvi), ryhma, indeksi, niittoja), u8(expected)) << kasvi;

  // Each row has two answers, one for each function, and they differ just for the spring
  // establishment: 10/0/-1 against 20/0/-1. The P goes to the first cut, later cuts that are taken
  // get 0, and the rest stay -1. An unknown crop loses the first value alone, so "Muu" with two
  // cuts gives -1/0/-1.
  const std::tuple<const char*, int, int, const char*, const char*> p[] = {
      {"Suojavilja, kokovilja", 0, 1, "25/-1/-1", "25/-1/-1"},
      {"Perust. ilman suojakasvia (kevät)", 0, 2, "10/0/-1", "20/0/-1"},
      {"Perust. ilman suojakasvia (kesä)", 0, 1, "10/-1/-1", "10/-1/-1"},
      {"Vihantavilja+virna", 2, 3, "20/0/0", "20/0/0"},
      {"Nurmiheinät", 0, 1, "30/-1/-1", "30/-1/-1"},
      {"Apilavaltainen nurmi", 2, 2, "15/0/-1", "15/0/-1"},
      {"Apilapitoinen nurmi", 1, 2, "20/0/-1", "20/0/-1"},
      {"Apilapitoinen nurmi", 3, 1, "-1/-1/-1", "-1/-1/-1"},
      {"Muu", 0, 2, "-1/0/-1", "-1/0/-1"},
      {"Nurmiheinät", 1, 0, "-1/-1/-1", "-1/-1/-1"},
  };
  for (const auto& [kasvi, indeksi, niittoja, expected, kevat] : p) {
    EXPECT_EQ(eu::grassPPerCut(u8(kasvi), indeksi, niittoja), u8(expected)) << kasvi;
    EXPECT_EQ(eu::grassPPerCutSpring(u8(kasvi), indeksi, niittoja), u8(kevat)) << kasvi;
  }
}

TEST(VanhaEU, SeedGrassAndIndexTables) {
  const std::tuple<const char*, int, int, short> siemennurmi[] = {
      {"Siemennurmi timotei", 0, 0, 100},
      {"Siemennurmi timotei", 1, 1, 90},
      {"Siemennurmi timotei", 2, 2, 40},
      {"Siemennurmi timotei", 0, 2, 60},
      {"Siemennurmi timotei", 2, 1, 80},
      {"Siemennurmi timotei", 2, 3, 0},
      {"Siemennurmi timotei", 3, 0, 0},
      {"Siemennurmi nurminata", 1, 2, 70},
      {"Siemennurmi nurminata", 2, 0, 0},
      {"Siemennurmi koiranheinä", 0, 1, 90},
      {"Siemennurmi w.raiheinä", 1, 1, 100},
      {"Siemennurmi w.raiheinä", 0, 2, 60},
      {"Herne", 0, 0, 0},
  };
  for (const auto& [kasvi, a, b, expected] : siemennurmi) {
    EXPECT_EQ(eu::seedGrassN(u8(kasvi), a, b), expected) << kasvi << " " << a << " " << b;
    // Both functions hold the same values but mark a missing one differently, 0 in eu and -1 in
    // lannoita. The expected 0 can be turned into -1 because no valid cell listed above is 0.
    EXPECT_EQ(lannoita::seedGrassN(u8(kasvi), a, b), expected ? expected : -1);
  }

  // An index past the table gives 0 in the eu zone functions, on either argument: 2 is too large
  // for the first and 3 for the second. A caller cannot tell that from a real zero.
  EXPECT_EQ(eu::zoneA(0, 0), 50);
  EXPECT_EQ(eu::zoneA(1, 2), 40);
  EXPECT_EQ(eu::zoneA(2, 0), 0);
  EXPECT_EQ(eu::zoneA(0, 3), 0);
  EXPECT_EQ(eu::zoneB(1, 1, true), 60);
  EXPECT_EQ(eu::zoneB(0, 1, false), 40);
  EXPECT_EQ(eu::zoneB(0, 2, true), 30);
  EXPECT_EQ(eu::zoneB(2, 2, true), 0);
  // The flag raises the value from 50 to 60, and an index outside the table gives -1 here, not 0
  // as in eu.
  EXPECT_EQ(lannoita::zoneValue(0, 0, true), 60);
  EXPECT_EQ(lannoita::zoneValue(0, 0, false), 50);
  EXPECT_EQ(lannoita::zoneValue(2, 0, true), -1);

  const std::tuple<int, int, short> euN[] = {{0, 0, 90}, {2, 0, 80}, {1, 1, 80},
                                             {2, 2, 60}, {0, 3, 0},  {3, 0, 0}};
  for (const auto& [a, b, expected] : euN) EXPECT_EQ(eu::nByIndices(a, b), expected) << a << b;
  // The first index ends at 1 in this table, so (2, 0) gives -1, while eu::nByIndices still has 80
  // there. An index that is valid for one need not be valid for the other.
  const std::tuple<int, int, short> lannoitaN[] = {{0, 0, 120}, {1, 0, 100}, {0, 1, 100},
                                                   {1, 1, 90},  {0, 2, 80},  {1, 2, 60},
                                                   {2, 0, -1},  {0, 3, -1}};
  for (const auto& [a, b, expected] : lannoitaN)
    EXPECT_EQ(lannoita::nByIndices(a, b), expected) << a << b;

  EXPECT_EQ(lannoita::smallZoneValue(0, 1), 140);
  EXPECT_EQ(lannoita::smallZoneValue(1, 0), -1);
  EXPECT_EQ(lannoita::smallZoneValue(0, 2), -1);
}

// The cases fit three times the distance from 30, rounded: 35 gives 15, 30.5 gives 1.5 and so 2,
// and 29.9 gives -0.3 and so 0. At 29 that product is -3, yet the first function gives its floor,
// -10, and the second gives 0. The input -1e9 checks that the floor is applied before the result
// is narrowed to a short, which could not hold the product.
TEST(VanhaEU, ConstantsAndBoundedDifference) {
  EXPECT_EQ(eu::constant40(), 40);
  EXPECT_EQ(eu::constant120(), 120);
  EXPECT_EQ(eu::constant140(), 140);
  EXPECT_EQ(eu::constant25or15(true), 25);
  EXPECT_EQ(eu::constant25or15(false), 15);
  const std::tuple<double, short, short> cases[] = {
      {40, 30, 30}, {35, 15, 15}, {30, 0, 0},     {29, -10, 0},
      {30.5, 2, 2}, {29.9, 0, 0}, {-1e9, -10, 0},
  };
  for (const auto& [x, first, second] : cases) {
    EXPECT_EQ(eu::boundedDifference(x), first) << x;
    EXPECT_EQ(eu::boundedDifferenceFromZero(x), second) << x;
  }
}

TEST(VanhaLANNOITA, SoilsPotatoesDosesAndStars) {
  // The function takes its argument by reference and trims it in place, so the caller's own text
  // is changed; the comparison two lines down pins that. It is also why the loops below make a
  // named QString for each call, as a temporary would not bind.
  QString maalaji = u8(" HtS, hietasavi ");
  EXPECT_TRUE(lannoita::isClaySoil(maalaji));
  EXPECT_EQ(maalaji, u8("HtS, hietasavi"));
  for (const char* m :
       {"SMr, savimoreeni", "HeS, hieuesavi", "HsS, hiesusavi", "AS, aitosavi", "LjS, liejusavi"}) {
    QString s = u8(m);
    EXPECT_TRUE(lannoita::isClaySoil(s)) << m;
  }
  // These are not clay here, although HaeLannoitusMaalajiryhma puts both "HsMr, hiesumoreeni" and
  // "He, hiue" in its group 0. The two soil tests cannot replace each other.
  for (const char* m : {"HsMr, hiesumoreeni", "He, hiue", ""}) {
    QString s = u8(m);
    EXPECT_FALSE(lannoita::isClaySoil(s)) << m;
  }

  // "Varhaisperuna" ignores the soil group and gives 60 even for 7, whereas "Tärkkelysperuna"
  // depends on it: 90 for group 0, 60 for group 2 and -1 for group 3. An unknown crop also gives
  // -1.
  const std::tuple<const char*, int, short> peruna[] = {
      {" Ruokaperuna", 2, 50},    {"Siemenperuna", 1, 60},    {"Ruokateollisuusperuna", 0, 60},
      {"Tärkkelysperuna", 0, 90}, {"Tärkkelysperuna", 2, 60}, {"Varhaisperuna", 7, 60},
      {"Tärkkelysperuna", 3, -1}, {"Herne", 0, -1},
  };
  for (const auto& [kasvi, ryhma, expected] : peruna)
    EXPECT_EQ(lannoita::potatoNBySoil(u8(kasvi), ryhma), expected) << kasvi << " " << ryhma;

  // The dose of 40 is twice the fertilizer's N of 20, so P and K together come to 2 × (5 + 10) =
  // 30. With N at 0 that ratio has no value, and the function has to answer 0 and not divide.
  tLannoite lannoite;
  lannoite.n = 20;
  lannoite.p = 5;
  lannoite.k = 10;
  EXPECT_DOUBLE_EQ(lannoita::pkOfNDose(40, lannoite), 30.0);
  lannoite.n = 0;
  EXPECT_DOUBLE_EQ(lannoita::pkOfNDose(40, lannoite), 0.0);

  // Blanks before the stars are skipped, and the count ends at the first other character. " * *"
  // therefore gives 1, since the blank between the stars stops it, and "x*" gives 0.
  const std::pair<const char*, short> tahdet[] = {
      {"  **x", 2}, {"x*", 0}, {"", 0}, {"***", 3}, {" * *", 1}};
  for (const auto& [teksti, expected] : tahdet)
    EXPECT_EQ(lannoita::leadingStars(u8(teksti)), expected) << teksti;
}

TEST(VanhatPuutarhataulukot, BerryVegetableAndCarawayTables) {
  struct Case {
    short (*f)(const QString&, bool);
    const char* luokka;
    bool perustaminen;
    short expected;
  };
  // The flag picks the establishment column of the same class row. The missing class and the
  // unknown one are kept apart in berryClassTable: "-" gives 0, a real amount, and "x" gives -1.
  for (const Case& c :
       {Case{berryClassTable, "Tyydyttävä", true, 50}, Case{berryClassTable, "Huono", false, 40},
        Case{berryClassTable, "-", true, 0}, Case{berryClassTable, "x", true, -1},
        Case{berryClassTableLow, "Välttävä", false, 17},
        Case{berryClassTableLow, "Huono", true, 60}, Case{berryClassTableHigh, "Hyvä", true, 40},
        Case{berryClassTableHigh, "Huononlainen", false, 40}, Case{berryK, "Huono", false, 400},
        Case{berryK, "Hyvä", true, 75}, Case{berryK, "Korkea", true, 0}})
    EXPECT_EQ(c.f(u8(c.luokka), c.perustaminen), c.expected) << c.luokka << " " << c.perustaminen;

  struct NCase {
    int ryhma;
    const char* multavuus;
    bool perustaminen, ok;
    short n1, n2;
  };
  for (const NCase& c : {NCase{0, "vm, vähämultainen", true, true, 65, 0},
                         NCase{1, "rm, runsasmultainen", false, true, 40, 30},
                         NCase{2, "", false, true, 30, 20}, NCase{0, "-", true, false, -1, 0}}) {
    // Both outputs start at 5, a value that no case expects, so an output left unwritten is
    // caught. On failure berryN still writes them, -1 and 0, besides returning false.
    short n1 = 5, n2 = 5;
    EXPECT_EQ(berryN(c.ryhma, u8(c.multavuus), c.perustaminen, n1, n2), c.ok) << c.multavuus;
    EXPECT_EQ(n1, c.n1) << c.multavuus;
    EXPECT_EQ(n2, c.n2) << c.multavuus;
  }

  // The whole name counts: "Rapea keräsalaatti" is on the old list, but "Keräsalaatti" is not.
  EXPECT_TRUE(OnkoVihannesVanha(u8("Rapea keräsalaatti")));
  EXPECT_TRUE(OnkoVihannesVanha(u8("Talvikaali")));
  EXPECT_FALSE(OnkoVihannesVanha(u8("Keräsalaatti")));

  EXPECT_EQ(carawayP(u8("Hyvä")), 5);
  EXPECT_EQ(carawayP(u8("Huono")), 35);
  EXPECT_EQ(carawayN(0, false), 50);
  EXPECT_EQ(carawayN(2, true), 60);
  // Group 3 lies outside the table and gives -1, which must not be added up as an amount of N.
  EXPECT_EQ(carawayN(3, true), -1);
}

}  // namespace
