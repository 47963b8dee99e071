// SPDX-License-Identifier: MIT
// Limits under reduced fertilization and the notice of a missing choice.
#include <gtest/gtest.h>

#include "rules/LimitFixture.h"
#include "rules/Teksti.h"
#include "rules/lannoita2007_vahennetty.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"

using namespace ralvo;

namespace {

using test::kAlku;
using test::u8;

// Hand-picked cells of the cereal table, plus three refusals that differ in the text they leave:
// unknown crop "Vehnä" empties it, zone 3 leaves it as it was, and "Kevätruis" in zone 2 still
// names its group although it has no limit there.
TEST(VahennettyViljanNRaja, LimitEqualsRecommendationWithGroupText) {
  struct Case {
    int vyohyke, maalajiryhma;
    const char* kasvi;
    bool ok;
    short raja, syysN;
    const char* saanto;
  };
  // Zones and soil groups count from 0 to 2, so zone 3 is the first index past the range. A
  // refused row expects -1 in the limit, the recommendation and the autumn share; -1 in the last
  // of these also occurs in accepted rows, where it means the crop has no autumn share.
  const Case cases[] = {
      {0, 0, "Mallasohra", true, 80, -1, "muut viljat"},
      {0, 2, "Syysrypsi", true, 70, 20, "syysrypsi tai syysrapsi"},
      {2, 0, "Kevätruis", false, -1, -1, "kevätruis"},
      {0, 0, "Vehnä", false, -1, -1, ""},
      {3, 0, "Ohra", false, -1, -1, kAlku},
      {2, 1, "Kevätvehnä", true, 80, -1, "kevätvehnä"},
      {1, 2, "Kaura", true, 50, -1, "ohra tai kaura"},
      {2, 0, "Ruisvehnä", true, 90, 20, "s.vehnä, ruisvehnä tai spelttivehnä"},
      {0, 2, "Spelttivehnä", true, 40, 20, "s.vehnä, ruisvehnä tai spelttivehnä"},
      {2, 1, "Syysruis", true, 50, 20, "syysruis"},
      {1, 1, "Kevätruis", true, 70, -1, "kevätruis"},
      {2, 2, "Ruistankio", true, 70, -1, "kevätrypsi, kevätrapsi, ruistankio"},
      {0, 1, "Syysrapsi", true, 90, 20, "syysrypsi tai syysrapsi"},
      {2, 1, "Ohra/kaura seosvilja", true, 60, -1, "muut viljat"},
      {0, 2, "Muu vilja", true, 40, -1, "muut viljat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kasvi << " " << c.vyohyke << "/" << c.maalajiryhma);
    // No row expects 5, so an output that the function forgets to write fails the comparison, on
    // the refusal paths as well.
    short raja = 5, suositus = 5, syysN = 5;
    // The rule text starts from a known value, so that a row expecting kAlku proves the function
    // did not touch it.
    QString saanto = u8(kAlku);
    EXPECT_EQ(HaeVahennettyViljanNRaja(c.vyohyke, c.maalajiryhma, u8(c.kasvi), raja, suositus,
                                       syysN, saanto),
              c.ok);
    EXPECT_EQ(raja, c.raja);
    // Compared with the limit on purpose: for cereals the recommended amount and the limit are the
    // same number, -1 included.
    EXPECT_EQ(suositus, c.raja);
    EXPECT_EQ(syysN, c.syysN);
    EXPECT_EQ(saanto, u8(c.saanto));
  }
}

// Shows how the crop name is matched: " viherlannoitusnurmi " and "KESANTO" both find their rows,
// so surrounding spaces and letter case do not count. "Ruokaperuna" gives 60 at yield levels 35
// and 40 alike.
TEST(VahennettyMuunKasvinNRaja, CropTrimmedAnyCaseYieldLevelIgnored) {
  const char* perusraja =
      "käyt. perusrajaa, joka on alempi kuin vähennetty lannoitus ryhmässä \"muut kasvit\"";
  struct Case {
    int vyohyke, maalajiryhma;
    const char* kasvi;
    int satotaso;
    bool ok;
    short raja, suositus;
    const char* saanto;
  };
  // The recommendation may be lower than the limit, as for "Siemennurmi timotei" in zone 1, soil
  // group 1 (100 against 90) and for the "Kumina" rows. An unknown crop such as "Muut kasvit"
  // leaves the rule text alone here, while the cereal function empties it.
  const Case cases[] = {
      {0, 0, "Ruokaperuna", 35, true, 60, 60, "muu peruna"},
      {0, 0, "Ruokaperuna", 40, true, 60, 60, "muu peruna"},
      {2, 2, "Herne", 40, true, 25, 25, "herne"},
      {1, 1, "Siemennurmi timotei", 40, true, 100, 90, "siemennurmet"},
      {0, 0, "-", 40, true, 0, 0, kAlku},
      {1, 1, " viherlannoitusnurmi ", 40, true, 0, 0, "viherlannoitusnurmi"},
      {2, 2, "Hoidettu viljelemätön pelto", 40, true, 0, 0, "hoidettu viljelemätön pelto"},
      {2, 0, "KESANTO", 40, true, 0, 0, "kesanto"},
      {1, 2, "Hoid. viljelemättömän pellon nurmen perustaminen", 40, true, 40, 40, perusraja},
      {0, 0, "Viherkesannon perustaminen (nurmisiemen)", 40, true, 50, 50, perusraja},
      {2, 2, "Tärkkelysperuna", 40, true, 65, 65, "tärkkelysperuna"},
      {1, 1, "Varhaisperuna+kerääjäkasvi", 40, true, 50, 50, "varhaisperuna+kerääjäkasvi"},
      {0, 2, "Siemenperuna", 40, true, 45, 45, "muu peruna"},
      {2, 0, "Sokerijuurikas", 40, false, -1, -1, "sokerijuurikas"},
      {0, 2, "Sokerijuurikas", 40, true, 100, 100, "sokerijuurikas"},
      {2, 1, "Härkäpapu", 40, true, 40, 40, "härkäpapu"},
      {2, 1, "Siemennurmi w.raiheinä", 40, true, 70, 70, "siemennurmet"},
      {0, 0, "Siemennurmi nurminata", 40, true, 100, 100, "siemennurmet"},
      {0, 2, "Siemennurmi koiranheinä", 40, true, 50, 50, "siemennurmet"},
      {2, 1, "Ruokohelpi perustamisvuonna", 40, true, 50, 50, perusraja},
      {2, 1, "Ruokohelpi satovuosina", 40, true, 60, 60,
       "käyt. ohjetta \"alennettu lannoitus, muut kasvit\""},
      {0, 1, "Kumina, perustettava", 40, true, 80, 40, kAlku},
      {1, 2, "Kumina, satovuodet", 40, true, 50, 50, kAlku},
      {0, 0, "Kumina, satovuodet", 40, true, 90, 80, kAlku},
      {2, 0, "Muut peltokasvit", 40, true, 70, 70,
       "käyt. ohjetta \"vähennetty lannoitus, muut kasvit\""},
      {0, 0, "Muut kasvit", 40, false, -1, -1, kAlku},
      {3, 0, "Muut peltokasvit", 40, false, -1, -1, kAlku},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kasvi << " " << c.vyohyke << "/" << c.maalajiryhma);
    // As with the cereals, 5 is a value that no row expects, so both numbers must be written even
    // when the function returns false.
    short raja = 5, suositus = 5;
    QString saanto = u8(kAlku);
    // "Sokerijuurikas" in zone 2 returns false yet sets its rule text, so a false result does not
    // mean that the text is unchanged.
    EXPECT_EQ(HaeVahennettyMuunKasvinNRaja(c.vyohyke, c.maalajiryhma, u8(c.kasvi), c.satotaso, raja,
                                           suositus, saanto),
              c.ok);
    EXPECT_EQ(raja, c.raja);
    EXPECT_EQ(suositus, c.suositus);
    EXPECT_EQ(saanto, u8(c.saanto));
  }
}

// The phosphorus lookup has no failure value: an unknown class, an empty choice "-" or a class
// without need gives 0, where the nitrogen lookups would give -1.
TEST(VahennettyPRaja, NeverMinusOne) {
  struct Case {
    const char* luokka;
    const char* kasvi;
    short expected;
  };
  // The class is trimmed but the crop is not: " Välttävä " still counts as "Välttävä", whereas "
  // Sokerijuurikas" with its leading space misses the 15 of its own row and gets the 10 of the
  // other crops.
  const Case cases[] = {
      {"Tyydyttävä", "Ohra", 10},
      {"Huono", "Monivuotinen nurmi", 15},
      {"Hyvä", "Ohra", 0},
      {"Hyvä", "Tärkkelysperuna", 0},
      {"Arv. korkea", "Tuntematon", 0},
      {"Välttävä", "Kesanto", 0},
      {"Tyydyttävä", "Varhaisperuna", 20},
      {"Huononlainen", "Tärkkelysperuna", 35},
      {"Tyydyttävä", "Sokerijuurikas", 15},
      {"Huono", "Sokerijuurikas", 30},
      {"Tyydyttävä", "Viherlannoitusnurmen perustaminen", 8},
      {"Välttävä", "Riista- t. maisemakesannon perustaminen", 15},
      {" Välttävä ", "Mansikka, voimakas N", 15},
      {"-", "Ohra", 0},
      {"muu", "Ohra", 0},
      {"Tyydyttävä", " Sokerijuurikas", 10},
  };
  // The streamed class and crop identify a failing row, because the assertion line is the same for
  // the whole table.
  for (const auto& c : cases)
    EXPECT_EQ(HaeVahennettyPRaja(u8(c.luokka), u8(c.kasvi)), c.expected)
        << c.luokka << " / " << c.kasvi;
}

// One call of the grassland function with its expected results. The expected text holds the three
// applications as N1/N2/N3; an empty place between the slashes is an application without a value,
// which is not the same as 0 or -1.
struct VahennettyNCase {
  int vyohyke, maalajiryhma;
  const char* kasvi;
  int tuotantomuoto, niittoja;
  bool kesa, syksy;
  int tarkennus;
  double analyysi;
  const char* expected;
  short yhteensa;
  // Owns its characters because the texts are joined at run time from kV and an ending; a plain
  // pointer into such a temporary would dangle by the time the row is checked.
  std::string saanto;
};

// Runs each row from a fresh total and a fresh rule text, so no row depends on the one before it,
// and compares the returned applications, the total and the text separately.
void checkVahennettyN(const std::vector<VahennettyNCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kasvi << " zone " << c.vyohyke << "/" << c.maalajiryhma
                                      << " type " << c.tuotantomuoto << " cuts " << c.niittoja);
    // The total comes back through this reference argument. It need not be the sum of the
    // applications, so it is checked on its own.
    short yhteensa = 0;
    QString saanto = u8(kAlku);
    EXPECT_EQ(HaeVahennettyNurmenNRaja(c.vyohyke, c.maalajiryhma, u8(c.kasvi), c.tuotantomuoto,
                                       c.niittoja, yhteensa, c.kesa, c.syksy, c.tarkennus,
                                       c.analyysi, saanto),
              u8(c.expected));
    EXPECT_EQ(yhteensa, c.yhteensa);
    EXPECT_EQ(saanto, u8(c.saanto.c_str()));
  }
}

// Common start of the grassland rule texts. It is a std::string so that kV + "laidun" joins the
// two; adding two literals would not compile.
const std::string kV = "Vähennetty lannoitus: ";

// One or two rows from each branch. Silage with two cuts gives 100/80/0 and the sum 180; hay with
// three cuts has no cell, so its first two places stay empty. Spring establishment on organic soil
// with one cut gives 70/30/-1 either way, but the total is 60 for hay and 70 for silage.
TEST(VahennettyNurmenNRaja, WorkedExamples) {
  checkVahennettyN({
      {0, 0, "Monivuotinen nurmi", 0, 2, false, false, 0, 0, "100/80/0", 180, kV + "säilörehu"},
      {0, 0, "Monivuotinen nurmi", 2, 3, false, false, 0, 0, "//-1", 0, kV + "kuivaheinä"},
      {0, 0, "Monivuotinen nurmi", 2, 2, false, false, 0, 0, "90/60/-1", 150,
       kV + "kuivaheinä+odelma"},
      {1, 2, "Perust. ilman suojaviljaa (kevät)", 2, 1, false, false, 0, 0, "70/30/-1", 60,
       kV + "perustaminen keväällä ilman suojaviljaa, tuotantomuoto: kuivaheinä"},
      {1, 2, "Perust. ilman suojaviljaa (kevät)", 0, 1, false, false, 0, 0, "70/30/-1", 70,
       kV + "perustaminen keväällä ilman suojaviljaa, tuotantomuoto: säilörehu"},
      {0, 0, "Muut nurmikasvustot", 0, 2, false, false, 7, 25.0, "70/40/-1", 110,
       kV + "muut nurmikasvustot"},
      {3, 0, "Monivuotinen nurmi", 0, 2, false, false, 0, 0, "-1/-1/-1", 0, kAlku},
  });
}

// Establishment is chosen by the crop name, and the production type then affects the text and the
// total. With type -1 the spring row still gets its amounts, 80/30/-1, but the total stays 0 and
// the type is written as "?". Other stands with 0 cuts set the rule text and leave the
// applications empty.
TEST(VahennettyNurmenNRaja, EstablishmentAndOtherStandsPerCell) {
  checkVahennettyN({
      {1, 1, "Perust. ilman suojaviljaa (kevät)", 1, 2, false, false, 0, 0, "80/30/-1", 110,
       kV + "perustaminen keväällä ilman suojaviljaa, tuotantomuoto: laidun"},
      {1, 2, "Perust. ilman suojaviljaa (kevät)", 2, 2, false, false, 0, 0, "70/30/-1", 100,
       kV + "perustaminen keväällä ilman suojaviljaa, tuotantomuoto: kuivaheinä"},
      {0, 0, "Perust. ilman suojaviljaa (kevät)", -1, 3, false, false, 0, 0, "80/30/-1", 0,
       kV + "perustaminen keväällä ilman suojaviljaa, tuotantomuoto: ?"},
      {2, 2, "Perustaminen kesällä", 0, 1, false, false, 0, 0, "40/-1/-1", 40,
       kV + "perustaminen kesällä ilman suojaviljaa, tuotantomuoto: säilörehu"},
      {1, 0, "Perustaminen syksyllä", 1, 1, false, false, 0, 0, "30/-1/-1", 30,
       kV + "perustaminen syksyllä"},
      {2, 2, "Muut nurmikasvustot", 0, 1, false, false, 0, 0, "70/-1/-1", 70,
       kV + "muut nurmikasvustot"},
      {1, 1, "Muut nurmikasvustot", 0, 2, false, false, 0, 0, "70/20/-1", 90,
       kV + "muut nurmikasvustot"},
      {2, 0, "Muut nurmikasvustot", 2, 3, false, false, 0, 0, "50/20/20", 90,
       kV + "muut nurmikasvustot"},
      {0, 2, "Muut nurmikasvustot", 0, 3, false, false, 0, 0, "50/15/15", 80,
       kV + "muut nurmikasvustot"},
      {0, 0, "Muut nurmikasvustot", 0, 0, false, false, 0, 0, "//", 0, kV + "muut nurmikasvustot"},
  });
}

// Covers edge cases that the full tables further down leave out, above all 0 cuts and the crop
// "-". The latter gives -1/-1/-1 and an untouched text for silage, empty places for pasture, and
// the general row for hay.
TEST(VahennettyNurmenNRaja, SilagePastureAndHayPerCell) {
  // One text for each production type; hay with a second cut appends "+odelma" to its own.
  const std::string sailorehu = kV + "säilörehu", laidun = kV + "laidun",
                    kuivaheina = kV + "kuivaheinä";
  // For the clover leys the total is not the sum of the amounts. "Apilapitoinen nurmi" as silage
  // on clay keeps 80/50/20 whatever the cuts, while its total goes 0, 100 and 180 for 0, 1 and 3
  // cuts. "Apilavaltainen nurmi" on pasture with 0 cuts even gets 50/30/0 with a total of 200, or
  // 40/20/0 with 170 in zone 2 on organic soil.
  checkVahennettyN({
      {0, 2, "Kokovilja", 0, 1, false, false, 0, 0, "100/0/0", 100, sailorehu},
      {2, 2, "Vihantavilja suojakasvina (perustaminen)", 0, 3, false, false, 0, 0, "80/40/30", 150,
       sailorehu},
      {2, 1, "1 v. raiheinä", 0, 3, false, false, 0, 0, "90/50/40", 180, sailorehu},
      {1, 2, "Vihantavilja+raiheinä", 0, 2, false, false, 0, 0, "90/60/0", 150, sailorehu},
      {0, 0, "Kokovilja suojakasvina (perustaminen)", 0, 0, false, false, 0, 0, "//", 0, sailorehu},
      {0, 2, "Apilavaltainen nurmi", 0, 3, false, false, 0, 0, "60/40/-1", 150, sailorehu},
      {0, 0, "Apilapitoinen nurmi", 0, 3, false, false, 0, 0, "80/50/20", 180, sailorehu},
      {0, 0, "Apilapitoinen nurmi", 0, 1, false, false, 0, 0, "80/50/20", 100, sailorehu},
      {0, 0, "Apilapitoinen nurmi", 0, 0, false, false, 0, 0, "80/50/20", 0, sailorehu},
      {0, 0, "-", 0, 2, true, false, 0, 0, "-1/-1/-1", 0, kAlku},
      {0, 0, "Monivuotinen nurmi", 1, 1, false, false, 0, 0, "80/0/0", 100, laidun},
      {1, 1, "Vihantavilja", 1, 2, false, false, 0, 0, "80/70/0", 150, laidun},
      {0, 2, "Kokovilja", 1, 3, false, false, 0, 0, "50/30/20", 100, laidun},
      {2, 0, "1 v. raiheinä", 1, 2, false, false, 0, 0, "80/60/0", 140, laidun},
      {2, 1, "Monivuotinen nurmi", 1, 3, false, false, 0, 0, "70/40/30", 140, laidun},
      {2, 2, "Monivuotinen nurmi", 1, 2, false, false, 0, 0, "60/40/0", 100, laidun},
      {0, 2, "Apilapitoinen nurmi", 1, 1, false, false, 0, 0, "50/0/0", 100, laidun},
      {1, 0, "Apilapitoinen nurmi", 1, 3, false, false, 0, 0, "60/40/20", 150, laidun},
      {2, 1, "Apilapitoinen nurmi", 1, 2, false, false, 0, 0, "60/40/0", 140, laidun},
      {2, 2, "Apilapitoinen nurmi", 1, 3, false, false, 0, 0, "50/30/20", 100, laidun},
      {0, 0, "Apilavaltainen nurmi", 1, 2, false, false, 0, 0, "50/30/0", 150, laidun},
      {2, 0, "Apilavaltainen nurmi", 1, 3, false, false, 0, 0, "50/30/20", 140, laidun},
      {1, 2, "Apilavaltainen nurmi", 1, 3, false, false, 0, 0, "40/20/0", 100, laidun},
      {0, 1, "Apilavaltainen nurmi", 1, 0, false, false, 0, 0, "50/30/0", 200, laidun},
      {2, 2, "Apilavaltainen nurmi", 1, 0, false, false, 0, 0, "40/20/0", 170, laidun},
      {0, 0, "Monivuotinen nurmi", 1, 0, false, false, 0, 0, "//", 0, laidun},
      {0, 0, "-", 1, 2, false, false, 0, 0, "//", 0, laidun},
      {0, 0, "Apilapitoinen nurmi", 2, 1, false, false, 0, 0, "80/0/-1", 90, kuivaheina},
      {0, 2, "Apilapitoinen nurmi", 2, 2, false, false, 0, 0, "60/40/-1", 100,
       kuivaheina + "+odelma"},
      {2, 2, "Apilavaltainen nurmi", 2, 1, false, false, 0, 0, "40/0/-1", 60, kuivaheina},
      {1, 1, "Apilavaltainen nurmi", 2, 2, false, false, 0, 0, "60/40/-1", 150,
       kuivaheina + "+odelma"},
      {0, 2, "-", 2, 1, false, false, 0, 0, "60/0/-1", 60, kuivaheina},
      {0, 0, "Monivuotinen nurmi", -1, 2, false, false, 0, 0, "//", 0, kAlku},
  });
}

// Summer establishment lifts one-cut hay from 90/0/-1 to 90/60/-1, the amounts of two cuts,
// without "+odelma" in the text. Refinement 2 turns the empty first place into 0 and the total
// into -20, so totals can be negative. Refinement 3 with analysis 19.0 lowers the first silage
// application from 100 to 80 but leaves the total at 180.
TEST(VahennettyNurmenNRaja, EstablishmentAndRefinementOnApplicationsWithoutValue) {
  // Autumn establishment gives a total of 30 in both of its rows, but the amounts differ:
  // three-cut hay becomes -1/-1/-1, while an unset production type shows the 30 as the third
  // application. The establishment text is appended to whatever text is there, even to the
  // untouched starting text.
  checkVahennettyN({
      {0, 0, "Monivuotinen nurmi", 2, 1, true, false, 0, 0, "90/60/-1", 150,
       kV + "kuivaheinä +perustaminen kesällä"},
      {0, 0, "Monivuotinen nurmi", 2, 3, false, true, 0, 0, "-1/-1/-1", 30,
       kV + "kuivaheinä +perustaminen syksyllä"},
      {0, 0, "Monivuotinen nurmi", -1, 2, false, true, 0, 0, "//30", 30,
       std::string(kAlku) + " +perustaminen syksyllä"},
      {0, 0, "Monivuotinen nurmi", 2, 3, false, false, 2, 0, "0//-1", -20, kV + "kuivaheinä"},
      {0, 0, "Monivuotinen nurmi", 2, 3, false, false, 3, 25.0, "0/0/-1", 0, kV + "kuivaheinä"},
      {0, 0, "Monivuotinen nurmi", 0, 2, false, false, 3, 19.0, "80/80/0", 180, kV + "säilörehu"},
  });
}

// Codes just outside 0 to 2 on either side give "?" instead of failing; the same "?" ends up in
// the rule text of a spring establishment whose production type is -1.
TEST(VahennettyNurmenNRaja, ProductionTypeNames) {
  EXPECT_EQ(HaeTuotantomuodonNimi(0), u8("säilörehu"));
  EXPECT_EQ(HaeTuotantomuodonNimi(1), u8("laidun"));
  EXPECT_EQ(HaeTuotantomuodonNimi(2), u8("kuivaheinä"));
  EXPECT_EQ(HaeTuotantomuodonNimi(-1), u8("?"));
  EXPECT_EQ(HaeTuotantomuodonNimi(3), u8("?"));
}

// A value of 0 means that the choice has not been made; 1 and 2 both count as made. The reduced
// fertilization is looked at first, so with 0 and 0 the box names that one alone and the second
// missing choice is not announced.
TEST(PuuttuvaLisatoimenpide, AtMostOneInformationBox) {
  // %1 is replaced by the name of the missing measure, so both notices share one wording and the
  // comparison covers the whole sentence.
  const QString teksti =
      u8("Ohjelmasta puuttuu tieto siitä, onko tilalle valittu lisätoimenpide \"%1\". Ennen "
         "suunnittelun aloittamista Sinun on määritettävä se suunnitteluikkunan valikosta "
         "PERUSTIEDOT (-TILATIEDOT).");
  struct Case {
    int vahennetty, laajaperainen;
    const char* toimenpide;  // null: no box
  };
  for (const Case& c :
       {Case{0, 0, "vähennetty lannoitus"}, Case{1, 0, "laajaperäinen nurmituotanto"},
        Case{2, 1, nullptr}, Case{0, 2, "vähennetty lannoitus"}}) {
    SCOPED_TRACE(::testing::Message() << c.vahennetty << ", " << c.laajaperainen);
    // Created anew for each case, so the count covers the boxes of this call alone.
    test::MessageScript script;
    // The answer has to be queued before the call, because the box is opened and answered inside
    // it.
    if (c.toimenpide) script.then(ui::Ok);
    IlmoitaPuuttuvaLisatoimenpide(c.vahennetty, c.laajaperainen);
    // With both choices made there is no box, so the checks below, which read the first shown box,
    // must be skipped.
    if (!c.toimenpide) {
      EXPECT_EQ(script.count(), 0);
      continue;
    }
    // ASSERT and not EXPECT: without a box, shown()[0] would read past the end, so the test has to
    // stop here.
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.lastText(), teksti.arg(u8(c.toimenpide)));
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
    EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::Ok);
  }
}

// ---------------------------------------------------------------- every cell

using test::none;

// A group of crops that share limits, autumn share and rule text. The limits are written with a
// soil group in each inner list and the zones 0, 1 and 2 inside it.
struct ReducedCerealRow {
  std::vector<const char*> crops;
  test::Soils raja;
  short syysN;
  const char* saanto;
};

// Runs each crop name of each group through the whole grid of zones and soil groups, so a crop
// that slips into a neighbouring group shows up even if some of its cells happen to agree.
TEST(VahennettyViljanNRaja, EveryCellOfTheTable) {
  // Reading example: "Kevätvehnä" in zone 2, soil group 1 is the third number of the second list,
  // 80, as in the hand-picked case above. In "Kevätruis" the third place is none in every list, so
  // zone 2 has no limit on any soil.
  const ReducedCerealRow table[] = {
      {{"Kevätvehnä"}, {{110, 110, 90}, {100, 100, 80}, {60, 60, 60}}, none, "kevätvehnä"},
      {{"Ohra", "Kaura"}, {{90, 90, 80}, {80, 80, 70}, {50, 50, 50}}, none, "ohra tai kaura"},
      {{"Syysvehnä", "Ruisvehnä", "Spelttivehnä"},
       {{110, 110, 90}, {100, 100, 80}, {40, 40, 40}},
       20,
       "s.vehnä, ruisvehnä tai spelttivehnä"},
      {{"Syysruis"}, {{90, 90, 50}, {80, 80, 50}, {40, 40, 40}}, 20, "syysruis"},
      {{"Kevätruis"}, {{80, 80, none}, {70, 70, none}, {40, 40, none}}, none, "kevätruis"},
      {{"Kevätrypsi", "Kevätrapsi", "Ruistankio"},
       {{100, 100, 90}, {90, 90, 80}, {70, 70, 70}},
       none,
       "kevätrypsi, kevätrapsi, ruistankio"},
      {{"Syysrypsi", "Syysrapsi"},
       {{100, 100, 90}, {90, 90, 80}, {70, 70, 70}},
       20,
       "syysrypsi tai syysrapsi"},
      {{"Muu vilja", "Mallasohra", "Ohra/kaura seosvilja"},
       {{80, 80, 70}, {70, 70, 60}, {40, 40, 40}},
       none,
       "muut viljat"},
  };
  for (const ReducedCerealRow& row : table)
    for (const char* kasvi : row.crops)
      test::forEachZone([&](int vyohyke, int maalajiryhma) {
        SCOPED_TRACE(std::string(kasvi) + ", " + test::zoneName(vyohyke, maalajiryhma));
        // The expected cell serves three checks: none means that the function must return false,
        // and the same value must then appear in both the limit and the recommendation.
        const short raja = row.raja.at(vyohyke, maalajiryhma);
        short nRaja = 5, suositus = 5, syysN = 5;
        QString saanto = u8(kAlku);
        EXPECT_EQ(HaeVahennettyViljanNRaja(vyohyke, maalajiryhma, u8(kasvi), nRaja, suositus, syysN,
                                           saanto),
                  raja != none);
        EXPECT_EQ(nRaja, raja);
        EXPECT_EQ(suositus, raja);
        // Autumn share and rule text depend on the crop group alone, so they are checked in cells
        // without a limit too.
        EXPECT_EQ(syysN, row.syysN);
        EXPECT_EQ(saanto, u8(row.saanto));
      });
}

// Rule texts of the other crops: the crop as compared, or none set.
const char* const kTheCrop = "<the crop>";
// Marks rows where the function gives numbers but must leave the rule text as it received it.
const char* const kUnchanged = kAlku;

// Like the cereal row, but the recommendation may have a table of its own; an empty optional says
// that it equals the limit in every cell.
struct ReducedOtherRow {
  std::vector<const char*> crops;
  test::Soils raja;
  std::optional<test::Soils> suositus;
  const char* saanto;
};

// Checks the limit and the recommendation of each crop over the whole grid, at the one yield level
// 40; that the level has no effect is shown by the "Ruokaperuna" rows above.
TEST(VahennettyMuunKasvinNRaja, EveryCellOfTheTable) {
  const char* perusraja =
      "käyt. perusrajaa, joka on alempi kuin vähennetty lannoitus ryhmässä \"muut kasvit\"";
  // everyRegion takes one number for each soil group and repeats it over the zones:
  // everyRegion(50, 50, 40) expects 40 on organic soil in zones 0, 1 and 2. Rows that differ by
  // zone are written out in full.
  const ReducedOtherRow table[] = {
      {{"-"}, test::everyRegion(0, 0, 0), test::everyRegion(0, 0, 0), kUnchanged},
      {{"Viherlannoitusnurmi", "Hoidettu viljelemätön pelto"},
       test::everyRegion(0, 0, 0),
       test::everyRegion(0, 0, 0),
       kTheCrop},
      {{"Kesanto"}, test::everyRegion(0, 0, 0), test::everyRegion(0, 0, 0), "kesanto"},
      {{"Viherkesannon perustaminen (nurmisiemen)", "Riista- t. maisemakesannon perustaminen",
        "Viherlannoitusnurmen perustaminen", "Hoid. viljelemättömän pellon nurmen perustaminen"},
       test::everyRegion(50, 50, 40),
       test::asLimit,
       perusraja},
      {{"Tärkkelysperuna"}, test::everyRegion(80, 80, 65), test::asLimit, kTheCrop},
      {{"Varhaisperuna", "Varhaisperuna+kerääjäkasvi"},
       test::everyRegion(50, 50, 50),
       test::asLimit,
       kTheCrop},
      {{"Ruokaperuna", "Ruokateollisuusperuna", "Siemenperuna"},
       test::everyRegion(60, 60, 45),
       test::asLimit,
       "muu peruna"},
      // E and K: 120, 120, 100; P: none
      {{"Sokerijuurikas"},
       {{120, 120, none}, {120, 120, none}, {100, 100, none}},
       test::asLimit,
       kTheCrop},
      {{"Herne", "Härkäpapu", "Rehulupiini"},
       test::everyRegion(40, 40, 25),
       test::asLimit,
       kTheCrop},
      // E and K: 100, 100, 50; P: 80, 70, 40. Recommended E and K: 100, 90, 50; P: = limit
      {{"Siemennurmi timotei", "Siemennurmi koiranheinä", "Siemennurmi nurminata",
        "Siemennurmi w.raiheinä"},
       {{100, 100, 80}, {100, 100, 70}, {50, 50, 40}},
       test::Soils{{100, 100, 80}, {90, 90, 70}, {50, 50, 40}},
       "siemennurmet"},
      {{"Ruokohelpi perustamisvuonna"},
       {{60, 60, 60}, {60, 60, 50}, {40, 40, 40}},
       test::asLimit,
       perusraja},
      {{"Ruokohelpi satovuosina"},
       {{80, 80, 70}, {70, 70, 60}, {40, 40, 40}},
       test::asLimit,
       "käyt. ohjetta \"alennettu lannoitus, muut kasvit\""},
      {{"Kumina, perustettava"},
       test::everyRegion(90, 80, 50),
       test::everyRegion(50, 40, 30),
       kUnchanged},
      {{"Kumina, satovuodet"},
       test::everyRegion(90, 80, 50),
       test::everyRegion(80, 70, 50),
       kUnchanged},
      {{"Muut peltokasvit"},
       {{80, 80, 70}, {70, 70, 60}, {40, 40, 40}},
       test::asLimit,
       "käyt. ohjetta \"vähennetty lannoitus, muut kasvit\""},
  };
  for (const ReducedOtherRow& row : table)
    for (const char* kasvi : row.crops)
      test::forEachZone([&](int vyohyke, int maalajiryhma) {
        SCOPED_TRACE(std::string(kasvi) + ", " + test::zoneName(vyohyke, maalajiryhma));
        const short raja = row.raja.at(vyohyke, maalajiryhma);
        short nRaja = 5, suositus = 5;
        QString saanto = u8(kAlku);
        EXPECT_EQ(HaeVahennettyMuunKasvinNRaja(vyohyke, maalajiryhma, u8(kasvi), 40, nRaja,
                                               suositus, saanto),
                  raja != none);
        EXPECT_EQ(nRaja, raja);
        // Without a table of its own the recommendation is compared with the limit, so a cell set
        // to none must give the same value in both outputs.
        EXPECT_EQ(suositus, row.suositus ? row.suositus->at(vyohyke, maalajiryhma) : raja);
        // Compares pointers, not characters, which works because the rows store kTheCrop itself;
        // writing the same text as a literal in a row would not be a dependable match. For such
        // rows the function must return the crop in lower case, so "Herne" gives "herne".
        EXPECT_EQ(saanto, row.saanto == kTheCrop ? u8(kasvi).toLower() : u8(row.saanto));
      });
}

// Tests each crop group against all the class columns. Three neighbouring low classes share one
// value, so two numbers describe a whole row and the remaining classes expect 0.
TEST(VahennettyPRaja, EveryClassOfTheTable) {
  struct Row {
    std::vector<const char*> crops;
    short tyydyttava, valttavaHuononlainenHuono;  // any other class 0
  };
  // The last group stands for the default: "Tuntematon", which no table names, gets the same 10
  // and 15 as "Ohra". The first group gets 0 even in the lowest classes.
  const Row table[] = {
      {{"Vapaa...", "Kesanto", "Viherlannoitusnurmi", "Hoidettu viljelemätön pelto"}, 0, 0},
      {{"Siemenperuna", "Ruokaperuna", "Ruokateollisuusperuna", "Tärkkelysperuna", "Varhaisperuna",
        "Varhaisperuna+kerääjäkasvi"},
       20,
       35},
      {{"Sokerijuurikas"}, 15, 30},
      {{"Viherkesannon perustaminen (nurmisiemen)", "Riista- t. maisemakesannon perustaminen",
        "Viherlannoitusnurmen perustaminen", "Hoid. viljelemättömän pellon nurmen perustaminen"},
       8,
       15},
      // every other crop
      {{"Ohra", "Muu vilja", "Syysrapsi", "Monivuotinen nurmi", "Muut nurmikasvustot",
        "Mansikka, voimakas N", "Hedelmät", "Keräkaali", "Herne", "Siemennurmi timotei",
        "Ruokohelpi satovuosina", "Kumina, satovuodet", "Muut peltokasvit", "Tuntematon"},
       10,
       15},
  };
  for (const Row& row : table)
    for (const char* kasvi : row.crops) {
      const short h = row.valttavaHuononlainenHuono;
      // The positions must follow the order of test::kClassColumns: the fourth column is
      // "Tyydyttävä" and the next three are the lower classes. Reordering that list would silently
      // shift these expectations.
      const test::Classes expected = {0, 0, 0, row.tyydyttava, h, h, h, 0, 0};
      for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(HaeVahennettyPRaja(u8(test::kClassColumns[i]), u8(kasvi)), expected[i])
            << kasvi << " / " << test::kClassColumns[i];
    }
}

// N1/N2/N3 of one cell of the grassland tables with the season total.
struct NurmiCell {
  // Compared character by character with the returned text, so "80/0/0" and "80//" are different
  // results.
  const char* n;
  short yhteensa;
};

// Checks one plain cell: no summer or autumn establishment and no refinement, so the result is the
// bare table value. Rows with those arguments go through checkVahennettyN instead.
void expectVahennettyN(int vyohyke, int maalajiryhma, const char* kasvi, int tuotantomuoto,
                       int niittoja, const NurmiCell& cell, const std::string& saanto) {
  // The loops of the tests below all end in the same three assertions, so without this trace a
  // failure would not tell which cell it came from.
  SCOPED_TRACE(::testing::Message() << kasvi << ", " << test::zoneName(vyohyke, maalajiryhma)
                                    << ", type " << tuotantomuoto << ", cuts " << niittoja);
  short yhteensa = 0;
  QString teksti = u8(kAlku);
  EXPECT_EQ(HaeVahennettyNurmenNRaja(vyohyke, maalajiryhma, u8(kasvi), tuotantomuoto, niittoja,
                                     yhteensa, false, false, 0, 0, teksti),
            u8(cell.n));
  EXPECT_EQ(yhteensa, cell.yhteensa);
  EXPECT_EQ(teksti, u8(saanto.c_str()));
}

// The cuts only divide a fixed season total: clay in zones 0 and 1 has 110 as 110, as 70 + 40 and
// as 70 + 20 + 20. Applications beyond the number of cuts are -1 and do not enter the sum.
TEST(VahennettyNurmenNRaja, EveryCellOfTheOtherStandsTable) {
  // [cuts - 1][E and K, P][Savimaat, Karkeat kiv.maat, Eloperäiset]
  const NurmiCell table[3][2][3] = {
      {{{"110/-1/-1", 110}, {"90/-1/-1", 90}, {"80/-1/-1", 80}},
       {{"90/-1/-1", 90}, {"80/-1/-1", 80}, {"70/-1/-1", 70}}},
      {{{"70/40/-1", 110}, {"70/20/-1", 90}, {"60/20/-1", 80}},
       {{"70/20/-1", 90}, {"60/20/-1", 80}, {"50/20/-1", 70}}},
      {{{"70/20/20", 110}, {"50/20/20", 90}, {"50/15/15", 80}},
       {{"50/20/20", 90}, {"50/15/15", 80}, {"40/15/15", 70}}},
  };
  // The comparison vyohyke == 2 serves as an index, false for the first half of the table and true
  // for the second, since zones 0 and 1 share their values.
  test::forEachZone([&](int vyohyke, int maalajiryhma) {
    // The expected cell does not depend on the production type, so the three types must give
    // identical amounts, totals and text.
    for (int niittoja = 1; niittoja <= 3; ++niittoja)
      for (int tuotantomuoto = 0; tuotantomuoto <= 2; ++tuotantomuoto)
        expectVahennettyN(vyohyke, maalajiryhma, "Muut nurmikasvustot", tuotantomuoto, niittoja,
                          table[niittoja - 1][vyohyke == 2][maalajiryhma],
                          kV + "muut nurmikasvustot");
  });
}

// Crops that share one row in each of the silage, pasture and hay tables. A name added here is
// tested in all three.
const char* const kNurmet[] = {"Monivuotinen nurmi",
                               "1 v. raiheinä",
                               "Vihantavilja+raiheinä",
                               "Vihantavilja suojakasvina (perustaminen)",
                               "Kokovilja suojakasvina (perustaminen)",
                               "Vihantavilja",
                               "Kokovilja"};

// Zones make no difference for silage; only the cuts and whether the soil is organic do. For the
// crops of kNurmet the total is the sum of the amounts, for example 90 + 50 + 40 = 180 with three
// cuts.
TEST(VahennettyNurmenNRaja, EveryCellOfTheSilageTable) {
  // [cuts - 1][Savimaat and Karkeat kiv.maat, Eloperäiset]
  const NurmiCell nurmet[3][2] = {
      {{"100/0/0", 100}, {"100/0/0", 100}},
      {{"100/80/0", 180}, {"90/60/0", 150}},
      {{"90/50/40", 180}, {"80/40/30", 150}},
  };
  // The clover leys whatever the cuts, with totals of their own.
  const short apilaYhteensa[3][2] = {{100, 100}, {180, 150}, {180, 150}};
  test::forEachZone([&](int vyohyke, int maalajiryhma) {
    // Used as an index below: false picks the column shared by clay and coarse mineral soils, true
    // the organic one.
    const bool eloperainen = maalajiryhma == 2;
    for (int niittoja = 1; niittoja <= 3; ++niittoja) {
      for (const char* kasvi : kNurmet)
        expectVahennettyN(vyohyke, maalajiryhma, kasvi, 0, niittoja,
                          nurmet[niittoja - 1][eloperainen], kV + "säilörehu");
      // The clover amounts stay the same for 1 to 3 cuts while this total changes: "Apilapitoinen
      // nurmi" has 80/50/20 throughout, with 100 for one cut and 180 for two or three on mineral
      // soil.
      const short yhteensa = apilaYhteensa[niittoja - 1][eloperainen];
      expectVahennettyN(vyohyke, maalajiryhma, "Apilavaltainen nurmi", 0, niittoja,
                        {"60/40/-1", yhteensa}, kV + "säilörehu");
      expectVahennettyN(vyohyke, maalajiryhma, "Apilapitoinen nurmi", 0, niittoja,
                        {"80/50/20", yhteensa}, kV + "säilörehu");
    }
  });
}

// Zone 2 differs from the others on mineral soil with two or three cuts, where the total is 140
// and not 150; on organic soil it is 100 everywhere. The total can exceed the amounts: one cut
// gives 80/0/0 with a total of 100.
TEST(VahennettyNurmenNRaja, EveryCellOfThePastureTable) {
  struct Row {
    std::vector<const char*> crops;
    // [E and K, P][cuts - 1][Savimaat and Karkeat kiv.maat, Eloperäiset]
    NurmiCell n[2][3][2];
  };
  // The first crop list copies kNurmet through its two iterators. They are pointers to pointers
  // and cannot become elements themselves, so the braces select the range constructor and not a
  // list of two names.
  const Row table[] = {
      {{std::begin(kNurmet), std::end(kNurmet)},
       {{{{"80/0/0", 100}, {"80/0/0", 100}},
         {{"80/70/0", 150}, {"60/40/0", 100}},
         {{"70/50/30", 150}, {"50/30/20", 100}}},
        {{{"80/0/0", 100}, {"80/0/0", 100}},
         {{"80/60/0", 140}, {"60/40/0", 100}},
         {{"70/40/30", 140}, {"50/30/20", 100}}}}},
      {{"Apilapitoinen nurmi"},
       {{{{"60/0/0", 100}, {"50/0/0", 100}},
         {{"60/40/0", 150}, {"50/30/0", 100}},
         {{"60/40/20", 150}, {"50/30/20", 100}}},
        {{{"60/0/0", 100}, {"50/0/0", 100}},
         {{"60/40/0", 140}, {"50/30/0", 100}},
         {{"60/40/20", 140}, {"50/30/20", 100}}}}},
      {{"Apilavaltainen nurmi"},
       {{{{"50/0/0", 100}, {"40/0/0", 100}},
         {{"50/30/0", 150}, {"40/20/0", 100}},
         {{"50/30/20", 150}, {"40/20/0", 100}}},
        {{{"50/0/0", 100}, {"40/0/0", 100}},
         {{"50/30/0", 140}, {"40/20/0", 100}},
         {{"50/30/20", 140}, {"40/20/0", 100}}}}},
  };
  for (const Row& row : table)
    for (const char* kasvi : row.crops)
      test::forEachZone([&](int vyohyke, int maalajiryhma) {
        // Starts at 1 because the table has no line for 0 cuts; that case has its own rows in the
        // hand-picked pasture cases.
        for (int niittoja = 1; niittoja <= 3; ++niittoja)
          expectVahennettyN(vyohyke, maalajiryhma, kasvi, 1, niittoja,
                            row.n[vyohyke == 2][niittoja - 1][maalajiryhma == 2], kV + "laidun");
      });
}

// The hay table ends at two cuts, and zones do not matter in it. One cut gives the total 90 on
// mineral and 60 on organic soil for every crop, even where the first application is smaller, as
// in 60/0/-1 for "Apilavaltainen nurmi".
TEST(VahennettyNurmenNRaja, EveryCellOfTheHayTable) {
  struct Row {
    std::vector<const char*> crops;
    // [cuts - 1][Savimaat and Karkeat kiv.maat, Eloperäiset]
    NurmiCell n[2][2];
  };
  // A copy of the shared list with an unknown name added: for hay any crop that is not one of the
  // two clover leys falls into the general row, so "Tuntematon" must get 90/0/-1 and not a
  // refusal.
  std::vector<const char*> muut(std::begin(kNurmet), std::end(kNurmet));
  muut.push_back("Tuntematon");
  const Row table[] = {
      {{"Apilapitoinen nurmi"},
       {{{"80/0/-1", 90}, {"60/0/-1", 60}}, {{"80/50/-1", 150}, {"60/40/-1", 100}}}},
      {{"Apilavaltainen nurmi"},
       {{{"60/0/-1", 90}, {"40/0/-1", 60}}, {{"60/40/-1", 150}, {"40/30/-1", 100}}}},
      {muut, {{{"90/0/-1", 90}, {"60/0/-1", 60}}, {{"90/60/-1", 150}, {"60/40/-1", 100}}}},
  };
  for (const Row& row : table)
    for (const char* kasvi : row.crops)
      test::forEachZone([&](int vyohyke, int maalajiryhma) {
        // One and two cuts are called separately because the rule text changes as well: the second
        // cut adds "+odelma".
        expectVahennettyN(vyohyke, maalajiryhma, kasvi, 2, 1, row.n[0][maalajiryhma == 2],
                          kV + "kuivaheinä");
        expectVahennettyN(vyohyke, maalajiryhma, kasvi, 2, 2, row.n[1][maalajiryhma == 2],
                          kV + "kuivaheinä+odelma");
      });
}

}  // namespace
