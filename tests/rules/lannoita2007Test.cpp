// SPDX-License-Identifier: MIT
// Cereal and other-crop N, P and K limits and the N refinement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "rules/LimitFixture.h"
#include "rules/Teksti.h"
#include "rules/lannoita2007.h"
#include "support/QtPrinters.h"

using namespace ralvo;

namespace {

using test::u8;

// The crop name has to match exactly: "Ohra " with a trailing space fails, and so does "Vehnä". A
// zone of 3 or -1, a soil group of 3, or a cell with no figure, such as Kevätruis at 2/0, fails
// too. Each of these rows expects false and -1 in all three outputs, so a failed call overwrites
// what the caller passed in.
TEST(ViljanNRaja, LimitRecommendationAndAutumnNPerCell) {
  // In a row with ok set, a syysN of -1 means only that the crop has no autumn figure; the limit
  // is still valid. The recommendation is a number of its own and may lie below the limit, as for
  // Mallasohra at 1/1 with 90 and 70.
  struct Case {
    int vyohyke, maalajiryhma;
    const char* kasvi;
    bool ok;
    short raja, suositus, syysN;
  };
  const Case cases[] = {
      {2, 0, "Kevätruis", false, -1, -1, -1},
      {1, 1, "Mallasohra", true, 90, 70, -1},
      {2, 0, "Syysruis", true, 60, 60, 30},
      {3, 0, "Ohra", false, -1, -1, -1},
      {0, 3, "Ohra", false, -1, -1, -1},
      {-1, 0, "Ohra", false, -1, -1, -1},
      {0, 0, "Kevätvehnä", true, 120, 120, -1},
      {2, 2, "Kevätvehnä", true, 70, 70, -1},
      {2, 1, "Ohra/kaura seosvilja", true, 80, 80, -1},
      {0, 0, "Kaura", true, 100, 100, -1},
      {2, 2, "Mallasohra", true, 60, 40, -1},
      {0, 0, "Mallasohra", true, 100, 90, -1},
      {2, 0, "Spelttivehnä", true, 100, 100, 30},
      {0, 2, "Syysvehnä", true, 50, 50, 20},
      {1, 1, "Ruisvehnä", true, 110, 110, 30},
      {1, 2, "Kevätruis", true, 50, 50, -1},
      {2, 1, "Ruistankio", true, 90, 90, -1},
      {0, 2, "Syysrapsi", true, 60, 60, 20},
      {1, 0, "Syysrypsi", true, 110, 110, 30},
      {1, 1, "Muu vilja", true, 80, 80, -1},
      {0, 0, "Vehnä", false, -1, -1, -1},
      {0, 0, "Ohra ", false, -1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kasvi << " " << c.vyohyke << "/" << c.maalajiryhma);
    // No row expects 5, so an output the function leaves unwritten keeps the 5 and fails the
    // check. Starting from -1 would hide that in the failing rows.
    short raja = 5, suositus = 5, syysN = 5;
    EXPECT_EQ(HaeViljanNRaja(c.vyohyke, c.maalajiryhma, u8(c.kasvi), raja, suositus, syysN), c.ok);
    EXPECT_EQ(raja, c.raja);
    EXPECT_EQ(suositus, c.suositus);
    EXPECT_EQ(syysN, c.syysN);
  }
}

// Shared by both P limit tests and the Ruokohelpi K test. What 0 and -1 mean depends on the
// function called: for the other-crop P limit 0 is a real answer and -1 an unknown crop.
struct ClassCropCase {
  const char* luokka;
  const char* kasvi;
  short expected;
};

// The class gives a base and the crop then shifts it: "Hyvä" with Kaura is 8 - 4 = 4, "Huono" with
// Ohra is 32 + 2 = 34. The class is trimmed but keeps its case, so " Hyvä " works while "hyvä"
// gives 0, and a base of 0 takes no correction. The crop is not trimmed: " Kaura" misses its
// correction and stays at 32.
TEST(ViljanPRaja, BaseByClassCorrectedByCrop) {
  const ClassCropCase cases[] = {
      {"Hyvä", "Kaura", 4},
      {"Arv. korkea", "Kaura", 0},
      {"-", "Kaura", 0},
      {"Huono", "Ohra", 34},
      {"Hyvä", "Muu vilja", 5},
      {" Hyvä ", "Ohra", 10},
      {"hyvä", "Ohra", 0},
      {"Välttävä", "Mallasohra", 22},
      {"Tyydyttävä", "Ohra/kaura seosvilja", 11},
      {"Huononlainen", "Kevätvehnä", 24},
      {"Huono", "Muu vilja", 30},
      {"Tyydyttävä", "Muu vilja", 10},
      {"Korkea", "Ohra", 0},
      {"Huono", " Kaura", 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.luokka) + " / " + c.kasvi);
    EXPECT_EQ(HaeViljanPRaja(u8(c.luokka), u8(c.kasvi)), c.expected);
  }
}

// There is no failure value here: "-" and an unknown class give 0, the same as "Korkea". A caller
// that has to tell them apart must check the class itself.
TEST(SuojaviljanPRaja, ByClass) {
  const std::pair<const char*, short> cases[] = {
      {"Arv. korkea", 0},   {"Korkea", 0}, {"Hyvä", 20}, {"Tyydyttävä", 28}, {"Välttävä", 36},
      {"Huononlainen", 44}, {"Huono", 52}, {"-", 0},     {"muu", 0},
  };
  for (const auto& [luokka, expected] : cases)
    EXPECT_EQ(HaeSuojaviljanPRaja(u8(luokka)), expected) << luokka;
}

// Unlike the cereal lookup, this one trims the crop and ignores its case, so "  ruokaperuna " and
// "KESANTO" both match. For Ruokaperuna the yield must hit a listed level: 40 gives 100/80, while
// 38 fails instead of being rounded to 40. Varhaisperuna succeeds at 12, so its limit does not
// hang on the yield.
TEST(MuunKasvinNRaja, CropTrimmedAnyCaseYieldLevelForPotatoes) {
  struct Case {
    int vyohyke, maalajiryhma;
    const char* kasvi;
    int satotaso;
    bool ok;
    short raja, suositus;
  };
  // A result of 0/0 with ok set is a valid answer, as for "-", "KESANTO" and "Vapaa...". A missing
  // figure is -1/-1 with false, which also happens to known crops: Sokerijuurikas has 120 at 0/2
  // but nothing at 2/0.
  const Case cases[] = {
      {0, 0, "Ruokaperuna", 40, true, 100, 80},
      {0, 0, "  ruokaperuna ", 40, true, 100, 80},
      {0, 0, "Ruokaperuna", 38, false, -1, -1},
      {2, 0, "Sokerijuurikas", 40, false, -1, -1},
      {0, 1, "Kumina, perustettava", 40, true, 80, 40},
      {0, 0, "-", 40, true, 0, 0},
      {2, 2, "KESANTO", 0, true, 0, 0},
      {1, 1, "Vapaa...", 40, true, 0, 0},
      {2, 2, "Viherlannoitusnurmen perustaminen", 40, true, 40, 40},
      {0, 1, "Riista- t. maisemakesannon perustaminen", 40, true, 50, 50},
      {1, 2, "Varhaisperuna", 12, true, 60, 60},
      {0, 0, "Varhaisperuna+kerääjäkasvi", 40, true, 80, 80},
      {2, 2, "Ruokateollisuusperuna", 35, true, 60, 50},
      {1, 1, "Siemenperuna", 35, true, 85, 60},
      {2, 2, "Siemenperuna", 40, true, 70, 60},
      {0, 1, "Tärkkelysperuna", 35, true, 105, 105},
      {1, 2, "Tärkkelysperuna", 40, true, 80, 80},
      {1, 2, "Tärkkelysperuna", 0, false, -1, -1},
      {0, 2, "Sokerijuurikas", 40, true, 120, 120},
      {1, 1, "Rehulupiini", 40, true, 45, 45},
      {2, 1, "Herne", 40, false, -1, -1},
      {1, 1, "Siemennurmi koiranheinä", 40, true, 110, 90},
      {2, 2, "Siemennurmi timotei", 40, true, 40, 40},
      {1, 1, "Siemennurmi w.raiheinä", 40, true, 110, 100},
      {2, 1, "Siemennurmi nurminata", 40, true, 80, 80},
      {2, 1, "Ruokohelpi perustamisvuonna", 40, true, 50, 50},
      {1, 0, "Ruokohelpi satovuosina", 40, true, 90, 90},
      {2, 2, "Kumina, satovuodet", 40, true, 50, 50},
      {0, 0, "Kumina, satovuodet", 40, true, 90, 80},
      {2, 0, "Muut peltokasvit", 40, true, 100, 100},
      {0, 0, "Muut kasvit", 40, false, -1, -1},
      {3, 0, "Muut peltokasvit", 40, false, -1, -1},
      {0, -1, "Muut peltokasvit", 40, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.kasvi << " " << c.vyohyke << "/" << c.maalajiryhma << " " << c.satotaso);
    short raja = 5, suositus = 5;
    EXPECT_EQ(
        HaeMuunKasvinNRaja(c.vyohyke, c.maalajiryhma, u8(c.kasvi), c.satotaso, raja, suositus),
        c.ok);
    EXPECT_EQ(raja, c.raja);
    EXPECT_EQ(suositus, c.suositus);
  }
}

// The trimming is the reverse of the N lookup: " Hyvä" is accepted as a class, but " Herne" is not
// accepted as a crop. A crop name that works for N can therefore fail here unless it has the
// listed spelling. An unknown class gives 0 and an unknown crop gives -1.
TEST(MuunKasvinPRaja, ExactCropTrimmedClass) {
  const ClassCropCase cases[] = {
      {"Välttävä", "Varhaisperuna+kerääjäkasvi", 70},
      {"Korkea", "Ruokaperuna", 20},
      {"Huononlainen", "Sokerijuurikas", 63},
      {"muu", "Sokerijuurikas", 0},
      {"Tyydyttävä", "Härkäpapu", 12},
      {"Huono", "Siemennurmi w.raiheinä", 28},
      {"Välttävä", "Riista- t. maisemakesannon perustaminen", 16},
      {"Huono", "Ruokohelpi perustamisvuonna", 50},
      {" Hyvä", "Muut peltokasvit", 5},
      {"Huononlainen", "Kumina, satovuodet", 24},
      {"Huono", "Kesanto", 0},
      {"Huono", "Muut kasvit", -1},
      {"Hyvä", " Herne", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.luokka) + " / " + c.kasvi);
    EXPECT_EQ(HaeMuunKasvinPRaja(u8(c.luokka), u8(c.kasvi)), c.expected);
  }
}

// The result is a table number, with 0 for a crop that has no table. The match is exact: "Kesanto"
// gives 7 and "kesanto" gives 0. The crop "-" also gives 0 although the N lookup accepts it, so
// success there does not promise a table here.
TEST(MuunKasvinKTaulukko, TableNumberByCrop) {
  const std::pair<const char*, short> cases[] = {
      {"Tärkkelysperuna", 1},
      {"Varhaisperuna+kerääjäkasvi", 1},
      {"Sokerijuurikas", 2},
      {"Herne", 3},
      {"Siemennurmi nurminata", 4},
      {"Kumina, perustettava", 5},
      {"Ruokohelpi satovuosina", 6},
      {"Kesanto", 7},
      {"Hoid. viljelemättömän pellon nurmen perustaminen", 3},
      {"Hoidettu viljelemätön pelto", 3},
      {"Muut peltokasvit", 3},
      {"Vapaa...", 7},
      {"Muut kasvit", 0},
      {"-", 0},
      {"kesanto", 0},
  };
  for (const auto& [kasvi, expected] : cases)
    EXPECT_EQ(HaeMuunKasvinKTaulukko(u8(kasvi)), expected) << kasvi;
}

// The first function needs only the class. The second also uses the crop to choose between two
// sets of figures: "Tyydyttävä" gives 30 for satovuosina and 40 for perustamisvuonna. A crop
// outside those two gives 0, not a failure value.
TEST(SiemennurmenJaRuokohelvenKRaja, ByClass) {
  const std::pair<const char*, short> siemennurmi[] = {
      {"Arv. korkea", 0},   {"Korkea", 0}, {"Hyvä", 10}, {"Tyydyttävä", 30}, {"Välttävä", 40},
      {"Huononlainen", 55}, {"Huono", 70}, {"-", 0},     {"x", 0},
  };
  for (const auto& [luokka, expected] : siemennurmi)
    EXPECT_EQ(HaeSiemennurmenKRaja(u8(luokka)), expected) << luokka;

  const ClassCropCase ruokohelpi[] = {
      {"Tyydyttävä", "Ruokohelpi satovuosina", 30},
      {"Tyydyttävä", "Ruokohelpi perustamisvuonna", 40},
      {"Huono", "Ruokohelpi perustamisvuonna", 90},
      {"Korkea", "Ruokohelpi satovuosina", 10},
      {"Huono", "Muut peltokasvit", 0},
  };
  for (const auto& c : ruokohelpi)
    EXPECT_EQ(HaeRuokohelvenKRaja(u8(c.luokka), u8(c.kasvi)), c.expected) << c.kasvi;
}

// The two calls form a chain: LaskeNTarkennus turns the type and analysis into two corrections,
// and KohdistaNTarkennus applies them in place to the total, N1 and N2. Type 2 takes 20 off the
// total and N1, so 100/60/40 becomes 80/40/40. Type 3 at 25.0 yields -5 twice, which brings the
// total to 95 and N2 to 35 and keeps N1 at 60.
TEST(NTarkennus, CorrectionsAppliedToTotalAndApplications) {
  struct Case {
    int tyyppi;
    double analyysi;
    short yhteensa, n1, n2;
    bool ok;
    short uusiYhteensa, uusiN1, uusiN2;
  };
  // Type 3 at 19.9 has a zero correction and takes 20 off N1 instead, leaving the total alone: 60
  // becomes 40, and 10 stops at 0. An N1 of -1 comes back as 0, even for type 1 with nothing to
  // correct.
  const Case cases[] = {
      {0, 50.0, 100, 60, 40, true, 100, 60, 40},   {2, 0.0, 100, 60, 40, true, 80, 40, 40},
      {1, 20.5, 100, 60, 40, true, 99, 59, 40},    {1, 20.4, 100, 60, 40, true, 100, 60, 40},
      {1, 19.9, 100, 60, 40, true, 100, 60, 40},   {3, 19.9, 100, 60, 40, true, 100, 40, 40},
      {3, 25.0, 100, 60, 40, true, 95, 60, 35},    {3, 19.9, 100, 10, 40, true, 100, 0, 40},
      {1, 19.9, 100, -1, 40, true, 100, 0, 40},    {2, 0.0, 100, -1, 40, true, 80, 0, 40},
      {3, 19.9, 100, -1, 40, true, 100, 0, 40},    {2, 0.0, 10, 30, 0, true, -10, 10, 0},
      {3, 70.0, 20, 10, 10, true, 0, 10, 0},       {7, 25.0, 100, 60, 40, false, 100, 60, 40},
      {-1, 25.0, 100, 60, 40, false, 100, 60, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.tyyppi << " at " << c.analyysi);
    short nKorjaus = 0, rajaKorjaus = 0;
    // This step succeeds even for types 7 and -1. Only applying the corrections rejects them, and
    // the total, N1 and N2 must then come back unchanged, so the second return value is the one
    // that tells a bad type.
    EXPECT_TRUE(LaskeNTarkennus(c.tyyppi, c.analyysi, nKorjaus, rajaKorjaus));
    short yhteensa = c.yhteensa, n1 = c.n1, n2 = c.n2;
    EXPECT_EQ(KohdistaNTarkennus(c.tyyppi, nKorjaus, rajaKorjaus, yhteensa, n1, n2), c.ok);
    EXPECT_EQ(yhteensa, c.uusiYhteensa);
    EXPECT_EQ(n1, c.uusiN1);
    EXPECT_EQ(n2, c.uusiN2);
  }
}

TEST(NTarkennus, CorrectionsByType) {
  struct Case {
    int tyyppi;
    double analyysi;
    short nKorjaus, rajaKorjaus;
  };
  const Case cases[] = {
      {0, 80.0, 0, 0},   {1, 20.5, -1, 0},    {1, 19.9, 0, 0},         {1, 44.49, -24, 0},
      {2, 80.0, -20, 0}, {3, 25.0, -5, -5},   {3, 10.0, 0, 0},         {9, 25.0, -5, 0},
      {1, -5.0, 0, 0},   {1, 1e9, -32768, 0}, {1, std::nan(""), 0, 0},
  };
  for (const auto& c : cases) {
    // No row expects 1, so this start value proves that both outputs are written even when the
    // correction is 0.
    short nKorjaus = 1, rajaKorjaus = 1;
    EXPECT_TRUE(LaskeNTarkennus(c.tyyppi, c.analyysi, nKorjaus, rajaKorjaus));
    EXPECT_EQ(nKorjaus, c.nKorjaus) << c.tyyppi << " at " << c.analyysi;
    EXPECT_EQ(rajaKorjaus, c.rajaKorjaus) << c.tyyppi << " at " << c.analyysi;
  }
}

// A number outside 0 to 3 gives an empty string. QString() compares equal to an empty QString, so
// the test does not tell a null string from an empty one.
TEST(NTarkennus, TypeNames) {
  EXPECT_EQ(HaeNTarkennustyypinNimi(0), u8("Ei tarkennusta"));
  EXPECT_EQ(HaeNTarkennustyypinNimi(1), u8("Normaali"));
  EXPECT_EQ(HaeNTarkennustyypinNimi(2), u8("Analyysi viipyy"));
  EXPECT_EQ(HaeNTarkennustyypinNimi(3), u8("Analyysi oli myöhässä"));
  EXPECT_EQ(HaeNTarkennustyypinNimi(4), QString());
  EXPECT_EQ(HaeNTarkennustyypinNimi(-1), QString());
}

// ---------------------------------------------------------------- every cell

using test::none;

// One row serves crops that share their figures. An empty suositus means the recommendation equals
// the limit in each cell, including the cells that have none.
struct CerealNRow {
  std::vector<const char*> crops;
  test::Soils raja;
  std::optional<test::Soils> suositus;
  std::array<short, 3> syysN;  // Savimaat, Karkeat kiv.maat, Eloperäiset
};
const std::array<short, 3> kNoAutumnN = {none, none, none};

// In the tables the inner rows are soil groups and the columns are regions. Syysruis in region 2
// on soil group 0 is the first row, third column, which is 60, the same figure the case test above
// expects.
TEST(ViljanNRaja, EveryCellOfTheTable) {
  const CerealNRow table[] = {
      {{"Kevätvehnä"}, {{120, 120, 100}, {110, 110, 90}, {70, 70, 70}}, test::asLimit, kNoAutumnN},
      {{"Ohra", "Kaura", "Ohra/kaura seosvilja"},
       {{100, 100, 90}, {90, 90, 80}, {60, 60, 60}},
       test::asLimit,
       kNoAutumnN},
      {{"Mallasohra"},
       {{100, 100, 90}, {90, 90, 80}, {60, 60, 60}},
       test::Soils{{90, 90, 80}, {80, 70, 60}, {60, 50, 40}},
       kNoAutumnN},
      {{"Syysvehnä", "Ruisvehnä", "Spelttivehnä"},
       {{120, 120, 100}, {110, 110, 90}, {50, 50, 50}},
       test::asLimit,
       {30, 30, 20}},
      {{"Syysruis"}, {{100, 100, 60}, {90, 90, 60}, {40, 40, 40}}, test::asLimit, {30, 30, 20}},
      {{"Kevätruis"}, {{90, 90, none}, {80, 80, none}, {50, 50, none}}, test::asLimit, kNoAutumnN},
      {{"Kevätrypsi", "Kevätrapsi", "Ruistankio"},
       {{110, 110, 100}, {100, 100, 90}, {60, 60, 60}},
       test::asLimit,
       kNoAutumnN},
      {{"Syysrypsi", "Syysrapsi"},
       {{110, 110, 100}, {100, 100, 90}, {60, 60, 60}},
       test::asLimit,
       {30, 30, 20}},
      {{"Muu vilja"}, {{90, 90, 80}, {80, 80, 70}, {50, 50, 50}}, test::asLimit, kNoAutumnN},
  };
  for (const CerealNRow& row : table)
    for (const char* kasvi : row.crops)
      test::forEachZone([&](int vyohyke, int maalajiryhma) {
        SCOPED_TRACE(std::string(kasvi) + ", " + test::zoneName(vyohyke, maalajiryhma));
        const short raja = row.raja.at(vyohyke, maalajiryhma);
        const bool ok = raja != none;
        short nRaja = 5, suositus = 5, syysN = 5;
        EXPECT_EQ(HaeViljanNRaja(vyohyke, maalajiryhma, u8(kasvi), nRaja, suositus, syysN), ok);
        EXPECT_EQ(nRaja, raja);
        EXPECT_EQ(suositus, row.suositus ? row.suositus->at(vyohyke, maalajiryhma) : raja);
        // The autumn figure depends on the soil group and not on the region, so three values per
        // row are enough. In a cell without a limit the call fails, and none is expected whatever
        // the row holds.
        EXPECT_EQ(syysN, ok ? row.syysN[maalajiryhma] : none);
      });
}

// The expected values are computed from a base row and a correction per crop instead of being
// listed. A new crop needs only its correction, unless it has its own base row as "Muu vilja" has.
TEST(ViljanPRaja, EveryClassOfBothRowsWithTheCropCorrection) {
  const test::Classes muutViljat = {0, 0, 8, 12, 20, 24, 32, 0, 0};
  const test::Classes muuVilja = {0, 0, 5, 10, 15, 20, 30, 0, 0};
  // Every crop of the cereal window with its correction to a base above 0.
  const std::pair<const char*, short> crops[] = {
      {"Ohra", 2},       {"Kaura", -4},       {"Mallasohra", 2}, {"Ohra/kaura seosvilja", -1},
      {"Kevätvehnä", 0}, {"Syysvehnä", 0},    {"Syysruis", 0},   {"Kevätruis", 0},
      {"Ruisvehnä", 0},  {"Spelttivehnä", 0}, {"Kevätrypsi", 0}, {"Kevätrapsi", 0},
      {"Syysrypsi", 0},  {"Syysrapsi", 0},    {"Ruistankio", 0}, {"Muu vilja", 0},
  };
  for (const auto& [kasvi, korjaus] : crops) {
    // The std::string makes this a comparison of text; two plain const char pointers would be
    // compared by address.
    const test::Classes& base = std::string(kasvi) == "Muu vilja" ? muuVilja : muutViljat;
    for (std::size_t i = 0; i < base.size(); ++i) {
      SCOPED_TRACE(std::string(kasvi) + " / " + test::kClassColumns[i]);
      // The correction must not lift a zero base: Ohra stays at 0 there, while a base of 12 gives
      // 14. The floor is not reached with these figures, since the lowest case is Kaura with 8 - 4
      // = 4.
      EXPECT_EQ(HaeViljanPRaja(u8(test::kClassColumns[i]), u8(kasvi)),
                base[i] == 0 ? 0 : std::max(0, base[i] + korjaus));
    }
  }
}

// A crop whose limit depends on the yield appears in two rows, one per level. An empty suositus
// again means that the recommendation equals the limit.
struct OtherNRow {
  std::vector<const char*> crops;
  int satotaso;  // the potatoes' yield level (t/ha); 0 for a row that holds at any level
  test::Soils raja;
  std::optional<test::Soils> suositus;
};

TEST(MuunKasvinNRaja, EveryCellOfTheTable) {
  // everyRegion takes one value per soil group and repeats it over the regions, so everyRegion(85,
  // 85, 60) gives Siemenperuna 85 at 1/1 and 60 at 2/2.
  const OtherNRow table[] = {
      {{"-", "Vapaa...", "Viherlannoitusnurmi", "Hoidettu viljelemätön pelto", "Kesanto"},
       0,
       test::everyRegion(0, 0, 0),
       test::everyRegion(0, 0, 0)},
      {{"Viherkesannon perustaminen (nurmisiemen)", "Riista- t. maisemakesannon perustaminen",
        "Viherlannoitusnurmen perustaminen", "Hoid. viljelemättömän pellon nurmen perustaminen"},
       0,
       {{50, 50, 50}, {50, 50, 50}, {40, 40, 40}},
       test::asLimit},
      {{"Varhaisperuna"}, 0, {{60, 60, 60}, {60, 60, 60}, {60, 60, 60}}, test::asLimit},
      {{"Varhaisperuna+kerääjäkasvi"},
       0,
       {{80, 80, 80}, {80, 80, 80}, {80, 80, 80}},
       test::asLimit},
      {{"Ruokaperuna", "Ruokateollisuusperuna", "Siemenperuna"},
       35,
       test::everyRegion(85, 85, 60),
       test::everyRegion(60, 60, 50)},
      {{"Ruokaperuna", "Ruokateollisuusperuna", "Siemenperuna"},
       40,
       test::everyRegion(100, 100, 70),
       test::everyRegion(80, 80, 60)},
      {{"Tärkkelysperuna"}, 35, test::everyRegion(105, 105, 70), test::asLimit},
      {{"Tärkkelysperuna"}, 40, test::everyRegion(120, 120, 80), test::asLimit},
      {{"Sokerijuurikas"},
       0,
       {{140, 140, none}, {140, 140, none}, {120, 120, none}},
       test::asLimit},
      {{"Herne", "Härkäpapu", "Rehulupiini"},
       0,
       {{45, 45, none}, {45, 45, none}, {30, 30, none}},
       test::asLimit},
      {{"Siemennurmi timotei", "Siemennurmi koiranheinä"},
       0,
       {{110, 110, 90}, {110, 110, 80}, {60, 60, 40}},
       test::Soils{{100, 100, 90}, {90, 90, 80}, {60, 60, 40}}},
      {{"Siemennurmi w.raiheinä"},
       0,
       {{110, 110, 90}, {110, 110, 80}, {60, 60, 40}},
       test::Soils{{100, 100, 90}, {100, 100, 80}, {60, 60, 40}}},
      {{"Siemennurmi nurminata"}, 0, {{110, 110, 90}, {110, 110, 80}, {60, 60, 40}}, test::asLimit},
      {{"Ruokohelpi perustamisvuonna"},
       0,
       {{60, 60, 60}, {60, 60, 50}, {40, 40, 40}},
       test::asLimit},
      {{"Ruokohelpi satovuosina"}, 0, {{90, 90, 80}, {80, 80, 80}, {60, 60, 60}}, test::asLimit},
      {{"Kumina, perustettava"},
       0,
       {{90, 90, 90}, {80, 80, 80}, {50, 50, 50}},
       test::everyRegion(50, 40, 30)},
      {{"Kumina, satovuodet"},
       0,
       {{90, 90, 90}, {80, 80, 80}, {50, 50, 50}},
       test::everyRegion(80, 70, 50)},
      {{"Muut peltokasvit"}, 0, {{110, 110, 100}, {100, 100, 90}, {60, 60, 60}}, test::asLimit},
  };
  for (const OtherNRow& row : table)
    for (const char* kasvi : row.crops)
      for (const int satotaso : {35, 40}) {
        // A row tied to one level is skipped at the other, where the same crop has different
        // figures. A row with 0 runs at both 35 and 40 and must give the same answer twice, which
        // proves that the yield has no effect on it.
        if (row.satotaso != 0 && row.satotaso != satotaso) continue;
        test::forEachZone([&](int vyohyke, int maalajiryhma) {
          SCOPED_TRACE(::testing::Message()
                       << kasvi << ", " << test::zoneName(vyohyke, maalajiryhma) << ", " << satotaso
                       << " t");
          const short raja = row.raja.at(vyohyke, maalajiryhma);
          short nRaja = 5, suositus = 5;
          // Only none counts as a failure. A limit of 0, as for "Kesanto", must still return true.
          EXPECT_EQ(HaeMuunKasvinNRaja(vyohyke, maalajiryhma, u8(kasvi), satotaso, nRaja, suositus),
                    raja != none);
          EXPECT_EQ(nRaja, raja);
          EXPECT_EQ(suositus, row.suositus ? row.suositus->at(vyohyke, maalajiryhma) : raja);
        });
      }
}

// The values follow the order of test::kClassColumns, one per class, so the tables and that array
// have to change together.
struct ClassTableRow {
  std::vector<const char*> crops;
  test::Classes values;
};

// The zeros of the last row are real figures of known crops; an unknown crop would give -1.
// Sokerijuurikas levels off at 63 in the sixth and seventh columns, so the equal numbers there are
// intended.
TEST(MuunKasvinPRaja, EveryClassOfTheTable) {
  const ClassTableRow table[] = {
      {{"Siemenperuna", "Ruokaperuna", "Ruokateollisuusperuna", "Tärkkelysperuna", "Varhaisperuna",
        "Varhaisperuna+kerääjäkasvi"},
       {0, 20, 35, 55, 70, 70, 70, 0, 0}},
      {{"Sokerijuurikas"}, {0, 14, 26, 43, 60, 63, 63, 0, 0}},
      {{"Herne", "Härkäpapu", "Rehulupiini"}, {0, 0, 8, 12, 20, 24, 32, 0, 0}},
      {{"Siemennurmi timotei", "Siemennurmi nurminata", "Siemennurmi koiranheinä",
        "Siemennurmi w.raiheinä"},
       {0, 0, 4, 8, 16, 20, 28, 0, 0}},
      {{"Viherkesannon perustaminen (nurmisiemen)", "Riista- t. maisemakesannon perustaminen",
        "Viherlannoitusnurmen perustaminen", "Hoid. viljelemättömän pellon nurmen perustaminen"},
       {0, 0, 4, 8, 16, 20, 28, 0, 0}},
      {{"Ruokohelpi perustamisvuonna"}, {0, 0, 10, 20, 30, 40, 50, 0, 0}},
      {{"Ruokohelpi satovuosina", "Muut peltokasvit"}, {0, 0, 5, 10, 15, 20, 30, 0, 0}},
      {{"Kumina, perustettava", "Kumina, satovuodet"}, {0, 0, 8, 12, 20, 24, 32, 0, 0}},
      {{"Vapaa...", "Kesanto", "Viherlannoitusnurmi", "Hoidettu viljelemätön pelto"},
       {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const ClassTableRow& row : table)
    for (const char* kasvi : row.crops)
      for (std::size_t i = 0; i < row.values.size(); ++i)
        EXPECT_EQ(HaeMuunKasvinPRaja(u8(test::kClassColumns[i]), u8(kasvi)), row.values[i])
            << kasvi << " / " << test::kClassColumns[i];
}

// The last row checks that other crops get 0 in each column instead of a failure value. The two
// Ruokohelpi crops agree up to the third column, 20, and part at the fourth with 30 and 40.
TEST(RuokohelvenKRaja, EveryClassOfTheTable) {
  const ClassTableRow table[] = {
      {{"Ruokohelpi satovuosina"}, {0, 10, 20, 30, 40, 50, 60, 0, 0}},
      {{"Ruokohelpi perustamisvuonna"}, {0, 10, 20, 40, 55, 75, 90, 0, 0}},
      {{"Muut peltokasvit", "-"}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const ClassTableRow& row : table)
    for (const char* kasvi : row.crops)
      for (std::size_t i = 0; i < row.values.size(); ++i)
        EXPECT_EQ(HaeRuokohelvenKRaja(u8(test::kClassColumns[i]), u8(kasvi)), row.values[i])
            << kasvi << " / " << test::kClassColumns[i];
}

}  // namespace
