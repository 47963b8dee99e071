// SPDX-License-Identifier: MIT
// The shared K tables, the soil group of the nutrient rules and the small
// corrections.
#include <gtest/gtest.h>

#include "rules/LANNOITA_taulukot.h"
#include "rules/LimitFixture.h"
#include "support/QtPrinters.h"

using namespace ralvo;

namespace {

struct ClassCase {
  const char* luokka;
  short expected;
};

// The class text is trimmed but compared with its case, so "  Korkea  " finds 10 while "korkea"
// does not. A text that matches no class gives 70 here, the same value as "Välttävä" and "-"; the
// caller gets no sign that the class was unknown.
TEST(YleinenKRaja, ByClassTrimmedAndExact) {
  const ClassCase cases[] = {
      {"Arv. korkea", 0}, {"Korkea", 10},       {"Hyvä", 30},       {"Tyydyttävä", 50},
      {"Välttävä", 70},   {"Huononlainen", 90}, {"Huono", 120},     {"-", 70},
      {"", 70},           {"Huonoo", 70},       {"  Korkea  ", 10}, {"korkea", 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.luokka);
    EXPECT_EQ(HaeYleinenKRaja(QString::fromUtf8(c.luokka)), c.expected);
  }
}

// The crop names follow two rules. The first three must match to the letter: "Ruokaperuna " with
// one blank gives -1, the answer for a crop outside the table. The two trimmed names take blanks
// on either side. An unknown class is no error: "muu" gives "Ruokateollisuusperuna" 180, its
// "Välttävä" value.
TEST(PerunanKRaja, ThreeNamesUntrimmedTwoTrimmed) {
  struct Case {
    const char* kasvi;
    const char* luokka;
    short expected;
  };
  const Case cases[] = {
      {"Ruokaperuna", "Tyydyttävä", 115},
      {"Siemenperuna", "Huono", 210},
      {"Varhaisperuna", "Korkea", 55},
      {"Ruokaperuna", "-", 160},
      {"Ruokateollisuusperuna", "Välttävä", 180},
      {" Ruokateollisuusperuna", "muu", 180},
      {"Tärkkelysperuna", "Huononlainen", 140},
      {"Tärkkelysperuna   ", "Hyvä", 60},
      {"Tärkkelysperuna", "Arv. korkea", 0},
      {"Ruokaperuna ", "Hyvä", -1},
      {" Varhaisperuna", "Hyvä", -1},
      {"Varhaisperuna+kerääjäkasvi", "Hyvä", -1},
      {"ruokaperuna", "Hyvä", -1},
  };
  for (const auto& c : cases) {
    // The first operand has to be a std::string, because two plain character pointers cannot be
    // added.
    SCOPED_TRACE(std::string(c.kasvi) + " / " + c.luokka);
    EXPECT_EQ(HaePerunanKRaja(QString::fromUtf8(c.kasvi), QString::fromUtf8(c.luokka)), c.expected);
  }
}

// Clay (0) has its own column and groups 1 and 2 share the other. A group outside these gives 0
// for "Huono", but "-" and an unknown class give 200 whatever the group is, as with {"x", -1}. A
// missing class therefore outweighs a missing group.
TEST(SokerijuurikkaanKRaja, ClayOtherSoilsAndUnknownGroup) {
  struct Case {
    const char* luokka;
    int maalajiryhma;
    short expected;
  };
  const Case cases[] = {
      {"Huono", 0, 455},
      {"Huono", 2, 380},
      {"Huono", 1, 380},
      {"Huononlainen", 0, 300},
      {"Huononlainen", 2, 295},
      {"Tyydyttävä", 0, 85},
      {"Tyydyttävä", 1, 145},
      {"Korkea", 1, 5},
      {"-", 0, 200},
      {"-", 1, 200},
      {"-", 7, 200},
      {"x", -1, 200},
      {"Huono", 3, 0},
      {"Välttävä", 0, 180},
      {"Välttävä", 1, 220},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.luokka) + " / " + std::to_string(c.maalajiryhma));
    EXPECT_EQ(HaeSokerijuurikkaanKRaja(QString::fromUtf8(c.luokka), c.maalajiryhma), c.expected);
  }
}

// The answer is one text, K1/K2/K3, with -1 for a cut that is not taken. Establishment replaces
// those -1 slots and leaves the real cuts alone: "Hyvä" with two cuts on an older ley outside clay
// gives 30/40/-1, and 30/40/20 when established. A cut count outside 1 to 3 fills no slot from the
// tables, so 0 and 4 leave three -1 or three establishment values.
TEST(NurmenKRaja, YoungAndOlderLeysPerCutWithEstablishment) {
  struct Case {
    const char* luokka;
    int niittoja, ika, maalajiryhma, tuotantomuoto;
    bool perustaminen;
    const char* expected;
  };
  const Case cases[] = {
      // the worked examples
      {"Hyvä", 2, 2, 1, 0, false, "30/40/-1"},
      {"Hyvä", 2, 2, 0, 0, false, "10/30/-1"},
      {"Hyvä", 2, 2, 1, 0, true, "30/40/20"},
      {"Hyvä", 2, 2, 0, 0, true, "10/30/20"},
      {"Tyydyttävä", 1, 1, 1, 1, true, "10/30/30"},
      // young leys (first year, or clay whatever the age)
      {"Huono", 1, 1, 1, 1, false, "55/-1/-1"},
      {"-", 1, 1, 1, 1, false, "55/-1/-1"},
      {"Huononlainen", 2, 1, 2, 1, false, "40/60/-1"},
      {"Hyvä", 3, 1, 0, 1, false, "0/10/10"},
      {"Välttävä", 1, 1, 0, 0, false, "70/-1/-1"},
      {"Huono", 2, 2, 0, 2, false, "70/90/-1"},
      {"Tyydyttävä", 3, 1, 2, 0, false, "30/40/40"},
      // older leys, outside clay
      {"Hyvä", 1, 2, 1, 1, false, "10/-1/-1"},
      {"Välttävä", 2, 2, 2, 1, false, "40/60/-1"},
      {"Huono", 3, 2, 1, 1, false, "70/70/70"},
      {"-", 3, 2, 1, 1, false, "50/60/60"},
      {"Arv. korkea", 1, 2, 1, 0, false, "10/-1/-1"},
      {"Korkea", 2, 2, 2, 2, false, "10/30/-1"},
      {"Korkea", 3, 2, 2, 2, false, "20/20/20"},
      {"Arv. korkea", 1, 2, 5, -1, false, "10/-1/-1"},
      // no cut chosen: only the establishment values
      {"Hyvä", 0, 1, 0, 0, false, "-1/-1/-1"},
      {"Hyvä", 4, 1, 0, 0, true, "20/20/20"},
      {"Huononlainen", 0, 2, 1, 1, true, "50/50/50"},
      {"muu", 0, 2, 1, 1, true, "70/70/70"},
      {"Korkea", 1, 2, 1, 0, true, "30/0/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.luokka << " cuts " << c.niittoja << " age " << c.ika << " soil "
                 << c.maalajiryhma << " type " << c.tuotantomuoto << " est " << c.perustaminen);
    EXPECT_EQ(HaeNurmenKRaja(QString::fromUtf8(c.luokka), c.niittoja, c.ika, c.maalajiryhma,
                             c.tuotantomuoto, c.perustaminen),
              QString::fromUtf8(c.expected));
  }
}

// The whole text with code and name has to match after trimming: "HtS" alone and the lower case
// "hts, hietasavi" both land in group 1. That group is also the answer for an empty text and "-",
// so a misspelt clay soil is silently handled as group 1.
TEST(LannoitusMaalajiryhma, SoilTypeTrimmedAndExact) {
  const std::pair<const char*, short> cases[] = {
      {"He, hiue", 0},
      {"Hs, hiesu", 0},
      {"HkMr, hiekkamoreeni", 1},
      {"", 1},
      {"Mt, muta", 2},
      {"HtS", 1},
      {"KHt, karkea hieta", 1},
      {"AS, aitosavi", 0},
      {"  LjS, liejusavi  ", 0},
      {"SMr, savimoreeni", 0},
      {"HsMr, hiesumoreeni", 0},
      {"St, rahkaturve", 2},
      {"Jm, järvimuta", 2},
      {"-", 1},
      {"hts, hietasavi", 1},
  };
  for (const auto& [maalaji, expected] : cases) {
    SCOPED_TRACE(maalaji);
    EXPECT_EQ(HaeLannoitusMaalajiryhma(QString::fromUtf8(maalaji)), expected);
  }
}

TEST(PienetKorjaukset, CoverCropPreviousCropAndBeetTops) {
  // Both calls expect 10 although their arguments differ, which pins that these arguments do not
  // change the deduction.
  EXPECT_EQ(HaeSuojaviljanNVahennys(0, 0), 10);
  EXPECT_EQ(HaeSuojaviljanNVahennys(5, -1), 10);

  // The correction is the amount with its sign turned, stopping at -20: 15 gives -15, while 35
  // gives -20. The first pair is written with its type so that the list has one element type and
  // the others can be bare braces.
  for (const auto& [maara, expected] :
       {std::pair<short, short>{15, -15}, {20, -20}, {35, -20}, {0, 0}})
    EXPECT_EQ(LaskeEsikasvinNKorjaus(maara), expected) << maara;

  struct Case {
    int maalajiryhma;
    short tarve, expected;
  };
  // The correction is the K need with its sign turned, up to a ceiling set by the soil group.
  // Group 1 stops at 160, so a need of 250 gives -160; clay stops at 140, so 200 gives -140. A
  // need of 100 lies under both ceilings and passes whole. Group 3 is no known group and gives 0.
  for (const Case& c : {Case{1, 100, -100}, Case{1, 250, -160}, Case{2, 160, -160},
                        Case{0, 200, -140}, Case{0, 100, -100}, Case{3, 100, 0}})
    EXPECT_EQ(LaskeNaattienKKorjaus(c.maalajiryhma, c.tarve), c.expected)
        << c.maalajiryhma << " / " << c.tarve;
}

// ---------------------------------------------------------------- every cell

using test::kClassColumns;

// The values stand in the order of kClassColumns, so a change in that order would shift each
// expectation here. The last two columns, "-" and a text outside the classes, repeat the
// "Välttävä" value on each row, for example 110 for "Tärkkelysperuna".
TEST(PerunanKRaja, EveryClassOfTheTable) {
  const std::pair<std::vector<const char*>, test::Classes> table[] = {
      {{"Ruokaperuna", "Siemenperuna", "Varhaisperuna"}, {0, 55, 80, 115, 160, 210, 210, 160, 160}},
      {{"Ruokateollisuusperuna"}, {0, 65, 90, 130, 180, 240, 240, 180, 180}},
      {{"Tärkkelysperuna"}, {0, 40, 60, 90, 110, 140, 140, 110, 110}},
  };
  for (const auto& [crops, values] : table)
    for (const char* kasvi : crops)
      for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(HaePerunanKRaja(QString::fromUtf8(kasvi), QString::fromUtf8(kClassColumns[i])),
                  values[i])
            << kasvi << " / " << kClassColumns[i];
}

// Groups -1 and 3 give 0 for the seven named classes, which cannot be told from the real 0 of
// "Arv. korkea"; the potato table uses -1 for its unknown crop instead. The 200 of the last two
// columns holds in each group.
TEST(SokerijuurikkaanKRaja, EveryClassOfTheTable) {
  const std::pair<std::vector<int>, test::Classes> table[] = {
      {{0}, {0, 0, 10, 85, 180, 300, 455, 200, 200}},
      {{1, 2}, {0, 5, 60, 145, 220, 295, 380, 200, 200}},
      {{-1, 3}, {0, 0, 0, 0, 0, 0, 0, 200, 200}},
  };
  for (const auto& [soils, values] : table)
    for (const int maalajiryhma : soils)
      for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(HaeSokerijuurikkaanKRaja(QString::fromUtf8(kClassColumns[i]), maalajiryhma),
                  values[i])
            << maalajiryhma << " / " << kClassColumns[i];
}

// K1/K2/K3 of the cuts that exist, by class column, as the tables write them.
using KRow = std::array<const char*, 9>;
// A young leys' row, whose last column stands for "Huono", "-" and any other text.
KRow young(const char* ak, const char* k, const char* h, const char* t, const char* v,
           const char* hl, const char* hu) {
  // One argument fills three columns, so on a young ley a missing or unknown class gets the K of
  // "Huono".
  return {ak, k, h, t, v, hl, hu, hu, hu};
}
// An older leys' row, whose last column stands for "-" and any other text.
KRow older(const char* ak, const char* k, const char* h, const char* t, const char* v,
           const char* hl, const char* hu, const char* muu) {
  // The older leys need a separate value for the missing class because of one row: three cuts on
  // pasture give 70/70/70 for "Huono" but 50/60/60 for "-".
  return {ak, k, h, t, v, hl, hu, muu, muu};
}

TEST(NurmenKRaja, EveryCellOfTheYoungAndOlderLeysTables) {
  // [pasture, other production type][cuts - 1]
  const KRow nuori[2][3] = {
      {young("0", "0", "0", "10", "30", "40", "55"),
       young("0/0", "0/0", "0/0", "10/30", "30/40", "40/60", "55/75"),
       young("0/0/0", "0/0/0", "0/10/10", "20/20/20", "30/40/40", "40/50/50", "50/60/60")},
      {young("0", "10", "30", "50", "70", "90", "110"),
       young("0/0", "0/0", "10/30", "30/40", "40/60", "55/75", "70/90"),
       young("0/0/0", "0/10/10", "20/20/20", "30/40/40", "40/50/50", "50/60/60", "70/70/70")},
  };
  const KRow vanha[2][3] = {
      {older("0", "0", "10", "30", "40", "55", "70", "70"),
       older("0/0", "0/0", "10/30", "30/40", "40/60", "55/75", "70/90", "70/90"),
       older("0/0/0", "0/0/0", "20/20/20", "30/30/30", "40/40/40", "50/50/50", "70/70/70",
             "50/60/60")},
      {older("10", "30", "50", "70", "90", "110", "130", "130"),
       older("0/0", "10/30", "30/40", "40/60", "55/75", "70/90", "90/110", "90/110"),
       older("0/10/10", "20/20/20", "40/40/40", "50/50/50", "60/60/60", "70/70/70", "90/90/90",
             "90/90/90")},
  };
  // What a cut that does not exist becomes with establishment, by class column.
  const char* const perustaminen[] = {"0", "0", "20", "30", "40", "50", "70", "70", "70"};
  struct Ley {
    int ika, maalajiryhma;
    // A reference to the whole array keeps both dimensions in the type and copies none of the
    // rows.
    const KRow (&table)[2][3];
  };
  // Clay (0) stays with the young table even at age 2, while groups 1 and 2 move to the older one
  // from that age. The age 3 row shows that the change is a threshold and not a match on 2.
  const Ley leys[] = {{1, 0, nuori}, {1, 1, nuori}, {1, 2, nuori}, {2, 0, nuori},
                      {2, 1, vanha}, {2, 2, vanha}, {3, 2, vanha}};
  for (const Ley& ley : leys)
    for (const int tuotantomuoto : {1, 0, 2, -1})
      for (int niittoja = 1; niittoja <= 3; ++niittoja)
        for (std::size_t i = 0; i < std::size(kClassColumns); ++i)
          for (const bool perustetaan : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << kClassColumns[i] << ", cuts " << niittoja << ", age " << ley.ika
                         << ", soil " << ley.maalajiryhma << ", type " << tuotantomuoto
                         << (perustetaan ? ", established" : ""));
            // The comparison serves as the row index: type 1 is pasture and gives 0, and the types
            // 0, 2 and -1 all give 1.
            QString expected = QString::fromUtf8(ley.table[tuotantomuoto != 1][niittoja - 1][i]);
            const QString puuttuva = perustetaan ? QString::fromUtf8(perustaminen[i]) : "-1";
            // The table text holds just the cuts taken, and this loop fills it up to three. "Hyvä"
            // with one cut on young pasture starts as "0" and becomes "0/20/20" with establishment
            // or "0/-1/-1" without. With three cuts the loop does not run, so the flag must make
            // no difference.
            for (int cut = niittoja; cut < 3; ++cut) expected += u'/' + puuttuva;
            EXPECT_EQ(HaeNurmenKRaja(QString::fromUtf8(kClassColumns[i]), niittoja, ley.ika,
                                     ley.maalajiryhma, tuotantomuoto, perustetaan),
                      expected);
          }
}

}  // namespace
