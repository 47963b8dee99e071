// SPDX-License-Identifier: MIT
// Grassland N and P limits per cut, the extensive-grassland cap.
#include <gtest/gtest.h>

#include "rules/LimitFixture.h"
#include "rules/Teksti.h"
#include "rules/lannoita2007.h"
#include "support/QtPrinters.h"

using namespace ralvo;

namespace {

using test::kAlku;
using test::u8;

// Ending of the yield text when a ley is cut once. Crops named in the text put a comma before it,
// while the clover leys, shown as "Monivuotiset nurmet", do not.
const char* const kYksiKerta = "(vain 1 levityskerta, maksimi ohjeesta \"muut nurmikasvustot\")";

// expected holds N1/N2/N3 as the function returns them, with -1 where there is no figure. The
// total is kept apart because it is not always their sum: "90/-1/-1" can go with 100. saanto is a
// std::string so that rows can join text pieces at run time.
struct NurmiNCase {
  int vyohyke, maalajiryhma;
  const char* kasvi;
  int tuotantomuoto, niittoja;
  bool kesa, syksy;
  int tarkennus;
  double analyysi;
  bool laajaperainen;
  const char* expected;
  short yhteensa;
  std::string saanto;
};

void checkNurmiN(const std::vector<NurmiNCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kasvi << " zone " << c.vyohyke << "/" << c.maalajiryhma
                                      << " type " << c.tuotantomuoto << " cuts " << c.niittoja);
    // The function adds to the total it is given, so it must start at 0 for the expected figures
    // to hold.
    short yhteensa = 0;
    // Starting from kAlku shows whether the text was touched: rows that expect kAlku back are
    // those where the function must leave it alone.
    QString saanto = u8(kAlku);
    EXPECT_EQ(
        HaeNurmenNRaja(c.vyohyke, c.maalajiryhma, u8(c.kasvi), c.tuotantomuoto, c.niittoja,
                       yhteensa, c.kesa, c.syksy, c.tarkennus, c.analyysi, c.laajaperainen, saanto),
        u8(c.expected));
    EXPECT_EQ(yhteensa, c.yhteensa);
    EXPECT_EQ(saanto, u8(c.saanto.c_str()));
  }
}

// An invalid zone or soil group gives -1/-1/-1 and leaves both the total and the text as they
// were. The last row shows how establishment is added: one cut gives 120, autumn adds 30 in the
// place after the last cut, and the total becomes 150.
TEST(NurmenNRaja, WorkedExamples) {
  checkNurmiN({
      {3, 0, "Monivuotinen nurmi", 0, 2, false, false, 0, 0, false, "-1/-1/-1", 0, kAlku},
      {0, -1, "Monivuotinen nurmi", 0, 2, true, false, 0, 0, false, "-1/-1/-1", 0, kAlku},
      {0, 0, "Muut nurmikasvustot", 0, 2, false, false, 0, 0, false, "80/40/-1", 120,
       "Muut nurmikasvustot"},
      {0, 0, "Muut nurmikasvustot", 0, 3, true, false, 0, 0, false, "-1/-1/-1", 180,
       "Muut nurmikasvustot +perustaminen kesällä"},
      {0, 2, "Perust. ilman suojaviljaa (kevät)", 0, 2, false, false, 0, 0, false, "70/30/-1", 100,
       "Perustaminen ilman suojakasvia"},
      {0, 2, "Perust. ilman suojaviljaa (kevät)", 0, 3, false, false, 0, 0, false, "70/30/-1", 0,
       "Perustaminen ilman suojakasvia"},
      {2, 1, "Monivuotinen nurmi", 0, 1, false, false, 0, 0, false, "100/100/30", 90,
       std::string("Monivuotinen nurmi, ") + kYksiKerta},
      {2, 2, "Monivuotinen nurmi", 1, 2, false, false, 0, 0, false, "70/50/30", 150,
       "Moni- tai yksivuotiset laidunnurmet"},
      {0, 0, "Vihantavilja", 0, 1, false, true, 0, 0, false, "120/30/-1", 150,
       "Vihantavilja, kokovilja +perustaminen syksyllä"},
  });
}

// The crops that are themselves an establishment ignore the production type, and "Perustaminen
// kesällä" gives its amount even with 0 cuts. For "Muut nurmikasvustot" 0 cuts give 0/0/0, not -1.
// The total is a figure of its own: at 2/1 one cut has N1 90 but a total of 100.
TEST(NurmenNRaja, EstablishmentAndOtherStandsPerCell) {
  checkNurmiN({
      {1, 0, "Perust. ilman suojaviljaa (kevät)", 1, 1, false, false, 0, 0, false, "80/30/-1", 80,
       "Perustaminen ilman suojakasvia"},
      {2, 1, "Perust. ilman suojaviljaa (kevät)", -1, 2, false, false, 0, 0, false, "80/30/-1", 110,
       "Perustaminen ilman suojakasvia"},
      {2, 2, "Perustaminen kesällä", 0, 1, false, false, 0, 0, false, "40/-1/-1", 40,
       "Perustaminen kesällä"},
      {0, 2, "Perustaminen kesällä", 0, 1, false, false, 0, 0, false, "50/-1/-1", 50,
       "Perustaminen kesällä"},
      {1, 1, "Perustaminen kesällä", 0, 0, false, false, 0, 0, false, "60/-1/-1", 60,
       "Perustaminen kesällä"},
      {2, 0, "Perustaminen syksyllä", 2, 3, false, false, 0, 0, false, "30/-1/-1", 30,
       "Perustaminen syksyllä"},
      {1, 2, "Muut nurmikasvustot", 0, 1, false, false, 0, 0, false, "90/-1/-1", 90,
       "Muut nurmikasvustot"},
      {2, 1, "Muut nurmikasvustot", 0, 1, false, false, 0, 0, false, "90/-1/-1", 100,
       "Muut nurmikasvustot"},
      {2, 2, "Muut nurmikasvustot", 0, 1, false, false, 0, 0, false, "80/-1/-1", 90,
       "Muut nurmikasvustot"},
      {2, 0, "Muut nurmikasvustot", 1, 2, false, false, 0, 0, false, "70/30/-1", 100,
       "Muut nurmikasvustot"},
      {1, 2, "Muut nurmikasvustot", 0, 3, false, false, 0, 0, false, "60/15/15", 90,
       "Muut nurmikasvustot"},
      {2, 2, "Muut nurmikasvustot", 0, 3, false, false, 0, 0, false, "40/20/20", 80,
       "Muut nurmikasvustot"},
      {0, 1, "Muut nurmikasvustot", 0, 3, false, false, 0, 0, false, "60/20/20", 100,
       "Muut nurmikasvustot"},
      {0, 0, "Muut nurmikasvustot", 0, 0, false, false, 0, 0, false, "0/0/0", 0,
       "Muut nurmikasvustot"},
  });
}

// Production type 1 is pasture and moves a ley to other figures: "1 v. raiheinä" with three cuts
// has 240 at 0/0 for type 0, but 200 at 0/1 for type 1. Type -1 gives a ley 0/0/0 with the text
// untouched, while "Vihantavilja suojakasvina (perustaminen)" still gets its limit. The crop "-"
// fails under type 0 before its summer establishment is added, so its total stays 0.
TEST(NurmenNRaja, WholeCropCerealsLeysAndPasturesPerCell) {
  // Clover leys do not show their own name in the text but this general one, followed by a space
  // and no comma.
  const std::string apila1 =
      "Monivuotiset nurmet (vain 1 levityskerta, maksimi ohjeesta \"muut nurmikasvustot\")";
  checkNurmiN({
      {1, 1, "Kokovilja", 1, 2, false, false, 0, 0, false, "100/-1/-1", 100,
       "Vihantavilja, kokovilja"},
      {2, 2, "Kokovilja suojakasvina (perustaminen)", 0, 1, false, false, 0, 0, false, "80/-1/-1",
       90, "Vihantavilja, kokovilja"},
      {2, 0, "Vihantavilja suojakasvina (perustaminen)", -1, 3, false, false, 0, 0, false,
       "100/-1/-1", 100, "Vihantavilja, kokovilja"},
      {0, 0, "1 v. raiheinä", 0, 3, false, false, 0, 0, false, "100/100/40", 240, "1 v. raiheinä"},
      {1, 1, "Vihantavilja+raiheinä", 2, 2, false, false, 0, 0, false, "100/100/30", 200,
       "Vihantavilja+raiheinä"},
      {0, 1, "Monivuotinen nurmi", 0, 3, false, false, 0, 0, false, "100/100/30", 230,
       "Monivuotinen nurmi"},
      {0, 2, "Monivuotinen nurmi", 0, 3, false, false, 0, 0, false, "90/70/30", 190,
       "Monivuotinen nurmi"},
      {2, 0, "Monivuotinen nurmi", 2, 1, false, false, 0, 0, false, "100/100/30", 100,
       std::string("Monivuotinen nurmi, ") + kYksiKerta},
      {2, 2, "Monivuotinen nurmi", 0, 2, false, false, 0, 0, false, "90/70/30", 160,
       "Monivuotinen nurmi"},
      {0, 0, "Monivuotinen nurmi", 0, 0, false, false, 0, 0, false, "100/100/40", 0,
       "Monivuotinen nurmi"},
      {0, 0, "Apilapitoinen nurmi", 0, 3, false, false, 0, 0, false, "80/50/20", 240,
       "Monivuotiset nurmet"},
      {2, 2, "Apilavaltainen nurmi", 2, 1, false, false, 0, 0, false, "60/40/0", 80, apila1},
      {0, 0, "-", 0, 2, true, false, 0, 0, false, "-1/-1/-1", 0, kAlku},
      {0, 1, "1 v. raiheinä", 1, 3, false, false, 0, 0, false, "80/80/40", 200,
       "Moni- tai yksivuotiset laidunnurmet"},
      {1, 2, "Vihantavilja+raiheinä", 1, 1, false, false, 0, 0, false, "70/60/40", 170,
       "Moni- tai yksivuotiset laidunnurmet"},
      {2, 0, "Monivuotinen nurmi", 1, 0, false, false, 0, 0, false, "70/60/40", 170,
       "Moni- tai yksivuotiset laidunnurmet"},
      {0, 0, "Apilapitoinen nurmi", 1, 3, false, false, 0, 0, false, "60/40/20", 200,
       "Moni- tai yksivuotiset laidunnurmet"},
      {2, 2, "Apilapitoinen nurmi", 1, 3, false, false, 0, 0, false, "50/30/20", 150,
       "Moni- tai yksivuotiset laidunnurmet"},
      {2, 1, "Apilavaltainen nurmi", 1, 3, false, false, 0, 0, false, "50/30/0", 200,
       "Moni- tai yksivuotiset laidunnurmet"},
      {0, 2, "Apilavaltainen nurmi", 1, 3, false, false, 0, 0, false, "40/20/0", 170,
       "Moni- tai yksivuotiset laidunnurmet"},
      {0, 0, "-", 1, 2, false, false, 0, 0, false, "0/0/0", 0,
       "Moni- tai yksivuotiset laidunnurmet"},
      {0, 0, "Monivuotinen nurmi", -1, 2, false, false, 0, 0, false, "0/0/0", 0, kAlku},
  });
}

// The order is establishment, cap, refinement, and the result depends on it. In the row with both
// of the latter, the total goes 120 to 90 by the cap and to 70 by the refinement; refining first
// would give 100 and then 75. In the first row the summer amount of 40 replaces the third figure,
// 30, and raises the total from 150 to 190. The rejected type 7 turns the total into -1 as well,
// but the text is already set by then.
TEST(NurmenNRaja, EstablishmentCapAndRefinementInTurn) {
  checkNurmiN({
      // summer establishment on "Eloperäiset" in "P-Suomi" is 40, after the second cut
      {2, 2, "Monivuotinen nurmi", 1, 2, true, false, 0, 0, false, "70/50/40", 190,
       "Moni- tai yksivuotiset laidunnurmet +perustaminen kesällä"},
      // summer wins over autumn
      {0, 1, "Kokovilja", 0, 1, true, true, 0, 0, false, "100/60/-1", 160,
       "Vihantavilja, kokovilja +perustaminen kesällä"},
      // no production type: the amount still goes to the total
      {0, 0, "Monivuotinen nurmi", -1, 1, false, true, 0, 0, false, "0/30/0", 30,
       std::string(kAlku) + " +perustaminen syksyllä"},
      // the cap: 1 cut, total 120 -> 90, N1 100 -> 75
      {0, 0, "Monivuotinen nurmi", 0, 1, false, false, 0, 0, true, "75/100/40", 90,
       std::string("Monivuotinen nurmi, ") + kYksiKerta},
      // the refinement last, on the capped values
      {0, 0, "Monivuotinen nurmi", 0, 1, false, false, 2, 0, true, "55/100/40", 70,
       std::string("Monivuotinen nurmi, ") + kYksiKerta},
      {0, 0, "Muut nurmikasvustot", 0, 2, false, false, 2, 0, false, "60/40/-1", 100,
       "Muut nurmikasvustot"},
      {0, 0, "Muut nurmikasvustot", 0, 2, false, false, 3, 25.0, false, "80/35/-1", 115,
       "Muut nurmikasvustot"},
      {0, 0, "Muut nurmikasvustot", 0, 2, false, false, 7, 25.0, false, "-1/-1/-1", -1,
       "Muut nurmikasvustot"},
  });
}

// The total is an in-out value: 15 given plus 30 for autumn makes 45. A caller that wants the
// limit of a single field must set it to 0 before the call.
TEST(NurmenNRaja, TotalIsAddedToTheValueGiven) {
  short yhteensa = 15;
  QString saanto;
  EXPECT_EQ(HaeNurmenNRaja(0, 0, u8("Perustaminen syksyllä"), 0, 1, yhteensa, false, false, 0, 0,
                           false, saanto),
            u8("30/-1/-1"));
  EXPECT_EQ(yhteensa, 45);
}

// Either a listed crop or pasture is enough. "Monivuotinen nurmi" is capped under type 0 in the
// next test, so it is on the list, yet under type 1 the explanation names pasture: that reason
// wins when both hold. The crop match heeds case, as "monivuotinen nurmi" fails.
TEST(LaajaperainenNurmi, CropListOrPasture) {
  struct Case {
    const char* kasvi;
    int tuotantomuoto;
    bool ok;
    const char* selitys;
  };
  const Case cases[] = {
      {"Kokovilja", 0, true, "Laajap. nurmituotannon sopimuksessa mainittu kasvilaji. "},
      {"Vihantavilja suojakasvina (perustaminen)", 2, true,
       "Laajap. nurmituotannon sopimuksessa mainittu kasvilaji. "},
      {"Perustaminen kesällä", 1, true,
       "Laajap. nurmituotannon sopimuksessa mainittu tuotantomuoto \"laidun\". "},
      {"Monivuotinen nurmi", 1, true,
       "Laajap. nurmituotannon sopimuksessa mainittu tuotantomuoto \"laidun\". "},
      {"Perustaminen kesällä", 0, false, kAlku},
      {"monivuotinen nurmi", 2, false, kAlku},
  };
  for (const auto& c : cases) {
    // On success the explanation replaces this text and does not extend it; on failure the text
    // must survive.
    QString selitys = u8(kAlku);
    EXPECT_EQ(OnkoLaajaperainenNurmi(u8(c.kasvi), c.tuotantomuoto, selitys), c.ok) << c.kasvi;
    EXPECT_EQ(selitys, u8(c.selitys)) << c.kasvi;
  }
}

// The total first drops to three quarters, and the cuts are then fitted under it. With one cut and
// a total of 200 the cap is 150: N1 120 fits and stays, while 160 becomes 120. With a total of 100
// the cap is 75, and an N1 of 200 is still 150 after the reduction, so it ends at 75.
TEST(LaajaperainenNurmi, CapToThreeQuarters) {
  struct Case {
    const char* kasvi;
    int tuotantomuoto, niittoja;
    short yhteensa, n1, n2, n3;
    short uusiYhteensa, uusiN1, uusiN2, uusiN3;
  };
  // Worked through for two cuts with a total of 100, cap 75: 60/60 exceeds it, N2 becomes 45, N1
  // becomes 45 too, and since 90 is still too much N1 drops to 75 - 45 = 30. With N2 at 200, three
  // quarters is 150, which alone passes the cap, so the total becomes 0 and N1 and N2 become -1.
  // N3 keeps its 7, as it is outside a two-cut plan.
  const Case cases[] = {
      {"Monivuotinen nurmi", 0, 1, 200, 120, -1, -1, 150, 120, -1, -1},
      {"Monivuotinen nurmi", 0, 1, 200, 160, -1, -1, 150, 120, -1, -1},
      {"Monivuotinen nurmi", 0, 1, 100, 200, -1, -1, 75, 75, -1, -1},
      // any crop under pasture, none outside the list otherwise
      {"Perustaminen kesällä", 1, 1, 200, 160, -1, -1, 150, 120, -1, -1},
      {"Perustaminen kesällä", 0, 1, 200, 160, -1, -1, 200, 160, -1, -1},
      // 2 cuts: within the cap only the total; N2 cut, N1 three quarters,
      // then lowered; the bound reached
      {"Kokovilja", 0, 2, 200, 80, 40, -1, 150, 80, 40, -1},
      {"Kokovilja", 0, 2, 200, 100, 80, -1, 150, 75, 60, -1},
      {"Kokovilja", 0, 2, 100, 60, 60, -1, 75, 30, 45, -1},
      {"Kokovilja", 0, 2, 100, 40, 200, 7, 0, -1, -1, 7},
      // 3 cuts alike
      {"Apilapitoinen nurmi", 2, 3, 200, 100, 100, 40, 150, 45, 75, 30},
      {"Apilapitoinen nurmi", 2, 3, 200, 60, 40, 20, 150, 60, 40, 20},
      {"Apilapitoinen nurmi", 2, 3, 100, 40, 100, 100, 0, -1, -1, -1},
      // any other count: nothing
      {"Apilapitoinen nurmi", 2, 0, 200, 100, 100, 40, 200, 100, 100, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kasvi << " cuts " << c.niittoja << " total "
                                      << c.yhteensa << " " << c.n1 << "/" << c.n2 << "/" << c.n3);
    short yhteensa = c.yhteensa, n1 = c.n1, n2 = c.n2, n3 = c.n3;
    // The function returns false in each of these rows, capped or not, so the outcome has to be
    // read from the four values.
    EXPECT_FALSE(RajoitaLaajaperaisenNurmenN(u8(c.kasvi), c.tuotantomuoto, c.niittoja, yhteensa, n1,
                                             n2, n3));
    EXPECT_EQ(yhteensa, c.uusiYhteensa);
    EXPECT_EQ(n1, c.uusiN1);
    EXPECT_EQ(n2, c.uusiN2);
    EXPECT_EQ(n3, c.uusiN3);
  }
}

// The whole amount goes to the first cut and later cuts get 0. With establishment, a smaller
// spring figure comes first and the establishment takes the place after the last cut: "Välttävä"
// with one cut is 8/28/-1, total 36. With three cuts no place is left, so "Huono" is 16/0/0 with
// total 16. An unknown class gives -1, which is not counted in the total, and 0 cuts are handled
// like one.
TEST(NurmenPRaja, PerCutByRowWithTotal) {
  struct Case {
    const char* luokka;
    const char* kasvi;
    int niittoja, tuotantomuoto;
    bool perustaminen;
    const char* expected;
    short yhteensa;
    const char* saanto;
  };
  const char* perustaminen =
      "Nurmi keväällä ennen kesäperustamista+nurmen perustaminen kesällä/syksyllä";
  const Case cases[] = {
      {"Hyvä", "Monivuotinen nurmi", 2, 0, false, "8/0/-1", 8, "Monivuotinen nurmi"},
      {"Välttävä", "Kokovilja", 1, 0, true, "8/28/-1", 36, perustaminen},
      {"Huonoo", "Monivuotinen nurmi", 2, 0, false, "-1/0/-1", 0, "Monivuotinen nurmi"},
      {"Huono", "-", 3, 1, true, "16/0/0", 16, perustaminen},
      {"Huononlainen", "Monivuotinen nurmi", 2, 0, true, "12/0/32", 44, perustaminen},
      {"Tyydyttävä", "Perustaminen syksyllä", 1, 0, false, "24/-1/-1", 24,
       "Nurmen perustaminen kesällä/syksyllä. Ei edeltävää satoa"},
      {"Huono", "Kokovilja suojakasvina (perustaminen)", 3, 1, false, "52/0/0", 52,
       "Nurmen perustaminen suojaviljaan. Ei edeltävää satoa"},
      {"Välttävä", "Monivuotinen nurmi", 2, 1, false, "16/0/-1", 16, "Laitumen fosforilannoitus"},
      {"Huono", "-", 1, 1, false, "32/-1/-1", 32, "Laitumen fosforilannoitus"},
      {"Hyvä", "Kokovilja", 1, 0, false, "12/-1/-1", 12, "Kokoviljasäilörehu"},
      {"Huononlainen", "Vihantavilja", 2, 2, false, "32/0/-1", 32, "Yksivuotiset rehunurmet"},
      {"Tyydyttävä", "Apilavaltainen nurmi", 3, 0, false, "16/0/0", 16, "Monivuotinen nurmi"},
      {"Huono", "Muut nurmikasvustot", 1, 0, false, "40/-1/-1", 40, "Muu nurmi"},
      {"Hyvä", "-", 2, 0, false, "-1/0/-1", 0, kAlku},
      {" Hyvä ", "Monivuotinen nurmi", 0, 0, false, "8/-1/-1", 8, "Monivuotinen nurmi"},
      {"-", "Monivuotinen nurmi", 3, 0, false, "0/0/0", 0, "Monivuotinen nurmi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.luokka) + " / " + c.kasvi);
    // Unlike the N lookup, this one overwrites the total, so 99 must vanish even where the
    // expected total is 0.
    short yhteensa = 99;
    QString saanto = u8(kAlku);
    EXPECT_EQ(HaeNurmenPRaja(u8(c.luokka), u8(c.kasvi), c.niittoja, c.tuotantomuoto, c.perustaminen,
                             yhteensa, saanto),
              u8(c.expected));
    EXPECT_EQ(yhteensa, c.yhteensa);
    EXPECT_EQ(saanto, u8(c.saanto));
  }
}

// ---------------------------------------------------------------- every cell

// N1/N2/N3 of one cell with the season total.
struct Cell {
  const char* n;
  short yhteensa;
};

// Columns of the tables split by region: "E-Suomi" and "K-Suomi" share one.
struct ByRegion {
  std::array<Cell, 3> ek, p;  // Savimaat, Karkeat kiv.maat, Eloperäiset
  const Cell& at(int vyohyke, int maalajiryhma) const {
    // Only region 2 has its own columns; regions 0 and 1 both read ek. The zone is not
    // range-checked here, so the caller must pass valid indices.
    return (vyohyke == 2 ? p : ek)[maalajiryhma];
  }
};

// The limits of one crop with no establishment, refinement or cap.
void expectNurmiN(int vyohyke, int maalajiryhma, const char* kasvi, int tuotantomuoto, int niittoja,
                  const Cell& cell, const std::string& saanto) {
  // The trace is set inside the helper so that a failure names its cell, type and cut count,
  // whichever loop made the call.
  SCOPED_TRACE(::testing::Message() << kasvi << ", " << test::zoneName(vyohyke, maalajiryhma)
                                    << ", type " << tuotantomuoto << ", cuts " << niittoja);
  short yhteensa = 0;
  QString teksti = u8(kAlku);
  EXPECT_EQ(HaeNurmenNRaja(vyohyke, maalajiryhma, u8(kasvi), tuotantomuoto, niittoja, yhteensa,
                           false, false, 0, 0, false, teksti),
            u8(cell.n));
  EXPECT_EQ(yhteensa, cell.yhteensa);
  EXPECT_EQ(teksti, u8(saanto.c_str()));
}

// These crops must give the same figures for each production type, pasture included, which is why
// the type loop runs over 0 to 2 against one expected cell.
TEST(NurmenNRaja, EveryCellOfTheOtherStandsAndWholeCropTables) {
  // Indexed by cut count minus one. The extra braces are needed because std::array is an aggregate
  // around a plain array. In region 2 the total can exceed the sum of the cuts, as in "90/-1/-1"
  // with 100.
  const ByRegion muutNurmikasvustot[3] = {
      {{{{"120/-1/-1", 120}, {"100/-1/-1", 100}, {"90/-1/-1", 90}}},
       {{{"100/-1/-1", 100}, {"90/-1/-1", 100}, {"80/-1/-1", 90}}}},
      {{{{"80/40/-1", 120}, {"70/30/-1", 100}, {"60/30/-1", 90}}},
       {{{"70/30/-1", 100}, {"60/30/-1", 90}, {"50/30/-1", 80}}}},
      {{{{"70/30/20", 120}, {"60/20/20", 100}, {"60/15/15", 90}}},
       {{{"60/20/20", 100}, {"60/15/15", 90}, {"40/20/20", 80}}}},
  };
  // One table without a cut index: the whole-crop figures must stay the same for one, two and
  // three cuts.
  const ByRegion kokovilja = {{{{"120/-1/-1", 120}, {"100/-1/-1", 100}, {"90/-1/-1", 90}}},
                              {{{"100/-1/-1", 100}, {"90/-1/-1", 90}, {"80/-1/-1", 90}}}};
  test::forEachZone([&](int vyohyke, int maalajiryhma) {
    for (int niittoja = 1; niittoja <= 3; ++niittoja)
      for (int tuotantomuoto = 0; tuotantomuoto <= 2; ++tuotantomuoto) {
        expectNurmiN(vyohyke, maalajiryhma, "Muut nurmikasvustot", tuotantomuoto, niittoja,
                     muutNurmikasvustot[niittoja - 1].at(vyohyke, maalajiryhma),
                     "Muut nurmikasvustot");
        for (const char* kasvi :
             {"Vihantavilja", "Kokovilja", "Kokovilja suojakasvina (perustaminen)",
              "Vihantavilja suojakasvina (perustaminen)"})
          expectNurmiN(vyohyke, maalajiryhma, kasvi, tuotantomuoto, niittoja,
                       kokovilja.at(vyohyke, maalajiryhma), "Vihantavilja, kokovilja");
      }
  });
}

TEST(NurmenNRaja, EveryCellOfTheSilageAndHayLeyTable) {
  // Only the total changes with the cut count. The N1/N2/N3 text is the same for one, two or three
  // cuts, so with one cut "100/100/40" goes with a total of just 120.
  struct Row {
    const char* n;
    std::array<short, 3> yhteensa;  // at 1, 2 and 3 cuts
  };
  // [E and K, P][soil group]
  const Row nurmet[2][3] = {
      {{"100/100/40", {120, 200, 240}},
       {"100/100/30", {120, 200, 230}},
       {"90/70/30", {90, 160, 190}}},
      {{"100/100/30", {100, 200, 230}},
       {"100/100/30", {90, 200, 230}},
       {"90/70/30", {80, 160, 190}}},
  };
  const std::string yksiKerta = std::string(" ") + kYksiKerta;
  test::forEachZone([&](int vyohyke, int maalajiryhma) {
    // The comparison serves as the index: false, 0, selects the row shared by regions 0 and 1, and
    // true, 1, selects region 2.
    const Row& row = nurmet[vyohyke == 2][maalajiryhma];
    // Type 1 is left out because it is pasture, which reads the table of the next test.
    for (const int tuotantomuoto : {0, 2})
      for (int niittoja = 1; niittoja <= 3; ++niittoja) {
        const short yhteensa = row.yhteensa[niittoja - 1];
        const std::string loppu = niittoja == 1 ? yksiKerta : "";
        for (const char* kasvi : {"Monivuotinen nurmi", "1 v. raiheinä", "Vihantavilja+raiheinä"})
          expectNurmiN(vyohyke, maalajiryhma, kasvi, tuotantomuoto, niittoja, {row.n, yhteensa},
                       kasvi + (niittoja == 1 ? "," + loppu : loppu));
        // Clover leys share the totals of the other leys, but their cut figures are fixed and
        // depend on neither region nor soil group.
        expectNurmiN(vyohyke, maalajiryhma, "Apilapitoinen nurmi", tuotantomuoto, niittoja,
                     {"80/50/20", yhteensa}, "Monivuotiset nurmet" + loppu);
        expectNurmiN(vyohyke, maalajiryhma, "Apilavaltainen nurmi", tuotantomuoto, niittoja,
                     {"60/40/0", yhteensa}, "Monivuotiset nurmet" + loppu);
      }
  });
}

TEST(NurmenNRaja, EveryCellOfThePastureTable) {
  struct Row {
    // Mineral soils are the groups 0 and 1, which share a cell here. The two clover crops differ
    // in region 2 on those soils, 170 against 200, so their rows cannot be merged.
    std::vector<const char*> crops;
    // E and K: mineral soils, Eloperäiset; P: mineral soils, Eloperäiset
    Cell ekMineral, ekEloperaiset, pMineral, pEloperaiset;
  };
  const Row table[] = {
      {{"Monivuotinen nurmi", "1 v. raiheinä", "Vihantavilja+raiheinä"},
       {"80/80/40", 200},
       {"70/60/40", 170},
       {"70/60/40", 170},
       {"70/50/30", 150}},
      {{"Apilapitoinen nurmi"},
       {"60/40/20", 200},
       {"50/30/20", 170},
       {"60/40/20", 170},
       {"50/30/20", 150}},
      {{"Apilavaltainen nurmi"},
       {"50/30/0", 200},
       {"40/20/0", 170},
       {"50/30/0", 200},
       {"40/20/0", 170}},
  };
  for (const Row& row : table)
    for (const char* kasvi : row.crops)
      test::forEachZone([&](int vyohyke, int maalajiryhma) {
        const bool eloperainen = maalajiryhma == 2;
        const Cell& cell = vyohyke == 2 ? (eloperainen ? row.pEloperaiset : row.pMineral)
                                        : (eloperainen ? row.ekEloperaiset : row.ekMineral);
        // The cut count must not matter under pasture, so the same cell is expected three times.
        for (int niittoja = 1; niittoja <= 3; ++niittoja)
          expectNurmiN(vyohyke, maalajiryhma, kasvi, 1, niittoja, cell,
                       "Moni- tai yksivuotiset laidunnurmet");
      });
}

// The last column expects -1 in each table, unlike the crop P limits of the other test file, where
// the class alone never causes a failure.
TEST(NurmenPRaja, EveryClassOfTheTable) {
  const test::Classes kevatEnnenPerustamista = {0, 0, 0, 4, 8, 12, 16, 0, -1};
  const test::Classes perustaminen = {0, 0, 15, 24, 28, 32, 36, 0, -1};
  const test::Classes suojakasviin = {0, 0, 20, 28, 36, 44, 52, 0, -1};
  const test::Classes laidun = {0, 0, 0, 8, 16, 24, 32, 0, -1};
  // This differs from monivuotinen only in the third column, 12 against 8, so a mix-up of the two
  // shows for "Hyvä" and nowhere else.
  const test::Classes yksivuotinen = {0, 0, 12, 16, 24, 32, 40, 0, -1};
  const test::Classes monivuotinen = {0, 0, 8, 16, 24, 32, 40, 0, -1};
  // The rows a crop takes, without establishment, in one cut.
  struct Row {
    const char* kasvi;
    int tuotantomuoto;
    // A reference, so the named tables above must outlive the rows; all of them are locals of this
    // test.
    const test::Classes& p1;
  };
  // The rows also fix which rule wins. An establishing crop keeps its own figures even under
  // pasture, as "Perustaminen kesällä" does with type 1. After that pasture beats the crop:
  // "Kokovilja" reads laidun with type 1 and yksivuotinen with type 0.
  const Row rows[] = {
      {"Perust. ilman suojaviljaa (kevät)", 0, perustaminen},
      {"Perustaminen kesällä", 1, perustaminen},
      {"Perustaminen syksyllä", 2, perustaminen},
      {"Kokovilja suojakasvina (perustaminen)", 0, suojakasviin},
      {"Vihantavilja suojakasvina (perustaminen)", 1, suojakasviin},
      {"Monivuotinen nurmi", 1, laidun},
      {"Kokovilja", 1, laidun},
      {"Kokovilja", 0, yksivuotinen},
      {"1 v. raiheinä", 2, yksivuotinen},
      {"Vihantavilja+raiheinä", 0, yksivuotinen},
      {"Vihantavilja", 0, yksivuotinen},
      {"Monivuotinen nurmi", 0, monivuotinen},
      {"Apilapitoinen nurmi", 2, monivuotinen},
      {"Apilavaltainen nurmi", 0, monivuotinen},
      {"Muut nurmikasvustot", 2, monivuotinen},
  };
  // Checks one cut only, so the third figure is a fixed -1. The second is -1 too unless
  // establishment fills it. The text is passed because the call needs it, but it is not compared
  // here.
  const auto expectP = [](const char* luokka, const char* kasvi, int tuotantomuoto,
                          bool perustetaan, short p1, short p2) {
    SCOPED_TRACE(::testing::Message() << kasvi << " / " << luokka << ", type " << tuotantomuoto
                                      << (perustetaan ? ", established" : ""));
    short yhteensa = 99;
    QString saanto;
    EXPECT_EQ(
        HaeNurmenPRaja(u8(luokka), u8(kasvi), 1, tuotantomuoto, perustetaan, yhteensa, saanto),
        QString::number(p1) + u8("/") + QString::number(p2) + u8("/-1"));
    // A -1 means no figure and must not lower the sum: -1 and -1 give a total of 0, and 8 with -1
    // gives 8.
    EXPECT_EQ(yhteensa, std::max<short>(p1, 0) + std::max<short>(p2, 0));
  };
  for (std::size_t i = 0; i < std::size(test::kClassColumns); ++i) {
    for (const Row& row : rows)
      expectP(test::kClassColumns[i], row.kasvi, row.tuotantomuoto, false, row.p1[i], -1);
    // With establishment every crop: spring before it, then the establishment.
    for (const char* kasvi : {"Monivuotinen nurmi", "Kokovilja", "-"})
      expectP(test::kClassColumns[i], kasvi, 0, true, kevatEnnenPerustamista[i], perustaminen[i]);
  }
}

}  // namespace
