// Grassland N and P limits per cut, the extensive-grassland cap.
#include <gtest/gtest.h>

#include "rules/lannoita2007.h"
#include "rules/Teksti.h"
#include "support/QtPrinters.h"

using namespace ralvo;

namespace {

using test::u8;
using test::kAlku;

const char* const kYksiKerta = "(vain 1 levityskerta, maksimi ohjeesta \"muut nurmikasvustot\")";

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
    short yhteensa = 0;
    QString saanto = u8(kAlku);
    EXPECT_EQ(
        HaeNurmenNRaja(c.vyohyke, c.maalajiryhma, u8(c.kasvi), c.tuotantomuoto, c.niittoja,
                       yhteensa, c.kesa, c.syksy, c.tarkennus, c.analyysi, c.laajaperainen, saanto),
        u8(c.expected));
    EXPECT_EQ(yhteensa, c.yhteensa);
    EXPECT_EQ(saanto, u8(c.saanto.c_str()));
  }
}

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

TEST(NurmenNRaja, WholeCropCerealsLeysAndPasturesPerCell) {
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

TEST(NurmenNRaja, TotalIsAddedToTheValueGiven) {
  short yhteensa = 15;
  QString saanto;
  EXPECT_EQ(HaeNurmenNRaja(0, 0, u8("Perustaminen syksyllä"), 0, 1, yhteensa, false, false, 0, 0,
                           false, saanto),
            u8("30/-1/-1"));
  EXPECT_EQ(yhteensa, 45);
}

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
    QString selitys = u8(kAlku);
    EXPECT_EQ(OnkoLaajaperainenNurmi(u8(c.kasvi), c.tuotantomuoto, selitys), c.ok) << c.kasvi;
    EXPECT_EQ(selitys, u8(c.selitys)) << c.kasvi;
  }
}

TEST(LaajaperainenNurmi, CapToThreeQuarters) {
  struct Case {
    const char* kasvi;
    int tuotantomuoto, niittoja;
    short yhteensa, n1, n2, n3;
    short uusiYhteensa, uusiN1, uusiN2, uusiN3;
  };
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
    EXPECT_FALSE(RajoitaLaajaperaisenNurmenN(u8(c.kasvi), c.tuotantomuoto, c.niittoja, yhteensa, n1,
                                             n2, n3));
    EXPECT_EQ(yhteensa, c.uusiYhteensa);
    EXPECT_EQ(n1, c.uusiN1);
    EXPECT_EQ(n2, c.uusiN2);
    EXPECT_EQ(n3, c.uusiN3);
  }
}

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
    short yhteensa = 99;
    QString saanto = u8(kAlku);
    EXPECT_EQ(HaeNurmenPRaja(u8(c.luokka), u8(c.kasvi), c.niittoja, c.tuotantomuoto, c.perustaminen,
                             yhteensa, saanto),
              u8(c.expected));
    EXPECT_EQ(yhteensa, c.yhteensa);
    EXPECT_EQ(saanto, u8(c.saanto));
  }
}

}  // namespace
