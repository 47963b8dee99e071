// Berry, fruit, nursery and vegetable limits, their per-crop tables and the
// caraway K limit.
#include <gtest/gtest.h>

#include "rules/basKumina.h"
#include "rules/basMarjat.h"
#include "rules/basVihannekset.h"
#include "rules/lannoita2007.h"
#include "rules/Teksti.h"
#include "support/QtPrinters.h"

using namespace ralvo;

namespace {

using test::u8;
using test::kAlku;

TEST(PuutarhanNRaja, TotalAndApplicationsByHumusClass) {
  struct Case {
    int maalajiryhma;
    const char* multavuus;
    const char* kasvi;
    bool perustaminen;
    bool ok;
    short yhteensa, n1, n2;
    const char* saanto;
  };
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
    QString multavuus = u8(c.multavuus);
    QString saanto = u8(kAlku);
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

TEST(PuutarhanNRaja, HumusClassWrittenBackTrimmed) {
  QString multavuus = u8("  m, multava ");
  QString saanto;
  short yhteensa = 0, n1 = 0, n2 = 0;
  EXPECT_TRUE(HaePuutarhanNRaja(1, multavuus, u8("Vadelma"), false, yhteensa, n1, n2, saanto));
  EXPECT_EQ(multavuus, u8("m, multava"));
  EXPECT_EQ(saanto, u8("Vadelma, vuotuislannoitus, m, multava"));

  multavuus = u8(" m, multava ");  // a soil group outside the rules stops first
  EXPECT_FALSE(HaePuutarhanNRaja(-1, multavuus, u8("Vadelma"), false, yhteensa, n1, n2, saanto));
  EXPECT_EQ(multavuus, u8(" m, multava "));
}

TEST(PuutarhanPRaja, ExactCropTrimmedClassEstablishment) {
  struct Case {
    const char* luokka;
    const char* kasvi;
    bool perustaminen;
    short expected;
    const char* saanto;
  };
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

TEST(PuutarhanKRaja, BerryTablesGeneralKAndVegetables) {
  struct Case {
    const char* kasvi;
    const char* luokka;
    bool perustaminen;
    short expected;
  };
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

TEST(PuutarhanKasvit, VegetablesAndBerries) {
  for (const char* kasvi : {"Palkokasvit", "Muut juurekset", "Yrtit", "Siemenmausteet", "Sipuli"})
    EXPECT_TRUE(OnkoVihannes(u8(kasvi))) << kasvi;
  for (const char* kasvi : {"Avomaan kurkku", "Selleri", " Papu", "Muut kasvit"})
    EXPECT_FALSE(OnkoVihannes(u8(kasvi))) << kasvi;
  for (const char* kasvi : {"Omena", " Vadelma ", "Mansikka, niukka N", "Puna- ja valkoherukka"})
    EXPECT_TRUE(OnkoMarjakasvi(u8(kasvi))) << kasvi;
  for (const char* kasvi : {"Muut marjat", "Hedelmät", "vadelma"})
    EXPECT_FALSE(OnkoMarjakasvi(u8(kasvi))) << kasvi;
}

TEST(MarjojenNRaja, PerApplicationByHumusClass) {
  struct Case {
    const char* taulukko;
    int maalajiryhma;
    const char* multavuus;
    bool perustaminen;
    bool ok;
    short n1, n2;
  };
  const auto call = [](const Case& c, short& n1, short& n2) {
    const QString taulukko = u8(c.taulukko), multavuus = u8(c.multavuus);
    const int r = c.maalajiryhma;
    const bool p = c.perustaminen;
    if (taulukko == u"mansikka") return HaeMansikanNRaja(r, multavuus, p, n1);
    if (taulukko == u"niukka") return HaeNiukanMansikanNRaja(r, multavuus, p, n1);
    if (taulukko == u"mustaherukka") return HaeMustaherukanNRaja(r, multavuus, p, n1, n2);
    if (taulukko == u"vadelma") return HaeVadelmanNRaja(r, multavuus, p, n1, n2);
    if (taulukko == u"herukka") return HaeHerukanNRaja(r, multavuus, p, n1, n2);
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
    short n1 = 5, n2 = 0;
    EXPECT_EQ(call(c, n1, n2), c.ok);
    EXPECT_EQ(n1, c.n1);
    EXPECT_EQ(n2, c.n2);
  }
}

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

TEST(KuminanKRaja, GeneralLimitLessTwenty) {
  const std::pair<const char*, short> cases[] = {
      {"Arv. korkea", 0},   {"Korkea", 0},  {"Hyvä", 10}, {"Tyydyttävä", 30}, {"Välttävä", 50},
      {"Huononlainen", 70}, {"Huono", 100}, {"-", 50},    {"muu", 50},
  };
  for (const auto& [luokka, expected] : cases)
    EXPECT_EQ(HaeKuminanKRaja(u8(luokka)), expected) << luokka;
}

}  // namespace
