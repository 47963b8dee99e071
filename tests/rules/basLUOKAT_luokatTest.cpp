// SPDX-License-Identifier: MIT
// Soil types, fertility classes and the grading of each nutrient.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "rules/basLUOKAT.h"

using namespace ralvo;

namespace {

// Drives the nutrient and pH grading functions through one common signature, so that a single loop
// can test tables of very different shape. Small factories bind a soil type, and where needed a
// humus text or a pH, into a callable that takes the value and fills the two bounds. The limit
// test walks every row of limits with these callables, and the edge and negative tests reuse them
// for single values. The remaining tests cover the list of soil types, the mapping between class
// names and numbers, and the relative position of a value inside its class.
QString u(const char* s) {
  return QString::fromUtf8(s);
}

// The order matters: the limit test uses the index as the class, so the class under limit j is
// kNimet[j] and the one starting at it is kNimet[j + 1].
const char* const kNimet[] = {"Huono", "Huononlainen", "Välttävä",   "Tyydyttävä",
                              "Hyvä",  "Korkea",       "Arv. korkea"};

using Hae = std::function<QString(double arvo, float& ala, float& yla)>;

// One row per set of limits. With n limits there are n + 1 classes, so the magnesium rows, which
// have five, end at "Korkea" and the rows with six end at "Arv. korkea".
struct Raja {
  const char* kuvaus;
  Hae hae;
  std::vector<float> t;  // ascending limits
  // Usually the last limit plus the width of the class under it: clay calcium gives 5600 + (5600 -
  // 3600) = 7600. The row "pH mineral erm" differs, with 7.5 lying 0.8 above 6.7.
  float katto;           // high of the top class
  bool kaksois = false;  // value taken as a double (potassium)
};

// The lambda keeps only the pointer, so the text must outlive it; the string literals passed here
// live as long as the program. The value is narrowed to float before the call.
Hae ca(const char* m) {
  return [m](double v, float& a, float& y) { return HaeCaLuokka(float(v), u(m), a, y); };
}
Hae mg(const char* m) {
  return [m](double v, float& a, float& y) { return HaeMgLuokka(float(v), u(m), a, y); };
}
// The value goes on as a double without narrowing, which is why the potassium rows set kaksois.
Hae k(const char* m) {
  return [m](double v, float& a, float& y) { return HaeKLuokka(v, u(m), a, y); };
}
Hae p(const char* m, const char* h) {
  return [m, h](double v, float& a, float& y) { return HaePLuokka(float(v), u(m), u(h), a, y); };
}
// The pH is fixed for the whole row because it selects the limits; the value under test is the
// copper content.
Hae cu(const char* m, float ph) {
  return [m, ph](double v, float& a, float& y) { return HaeCuLuokka(float(v), u(m), ph, a, y); };
}
Hae b(const char* m, float ph) {
  return [m, ph](double v, float& a, float& y) { return HaeBLuokka(float(v), u(m), ph, a, y); };
}
// Here the pH is the graded value itself, unlike in cu and b, where it only shifts the limits.
Hae ph(const char* m, const char* h) {
  return [m, h](double v, float& a, float& y) { return HaePhLuokka(float(v), u(m), u(h), a, y); };
}

}  // namespace

// Every limit of every table: a value on it is in the class above with that
// class's bounds, the float just below it in the class below.
TEST(Luokat, EveryLimitBelongsToTheClassAboveIt) {
  // One soil from each of the groups 0, 1 and 2, reused wherever a row needs no particular soil
  // type.
  const char* savi = "HtS, hietasavi";
  const char* hiekka = "HHk, hieno hiekka";
  const char* turve = "Ct, saraturve";
  // Some rows differ only in pH. On clay the boron limits rise by 0.1 at pH 6.7 and by 0.2 at pH
  // 7.0, so 0.3 becomes 0.4 and then 0.5. On organic soil the copper limits at pH 5.7 are each 1
  // higher than at 5.2, while at 5.8 the list moves along one place and starts from 1.5.
  const std::vector<Raja> rajat = {
      {"Ca clay", ca(savi), {1000, 1500, 2000, 2600, 3600, 5600}, 7600},
      {"Ca mineral", ca(hiekka), {400, 800, 1400, 2000, 2600, 4000}, 5400},
      {"Ca organic", ca(turve), {600, 1000, 1600, 2600, 3600, 5600}, 7600},
      {"Mg clay", mg("AS, aitosavi"), {100, 150, 200, 400, 600}, 800},
      {"Mg mineral", mg(hiekka), {50, 80, 120, 200, 400}, 600},
      {"Mg organic", mg(turve), {50, 80, 120, 200, 400}, 600},
      {"K1", k(savi), {60, 100, 200, 300, 500, 800}, 1100, true},
      {"K2 gyttja clay", k("LjS, liejusavi"), {40, 70, 120, 200, 350, 500}, 650, true},
      {"K3", k("Sr, sora"), {30, 50, 80, 150, 250, 400}, 550, true},
      {"P1 vm", p(savi, "vm, vähämultainen"), {2, 4, 8, 15, 25, 40}, 55},
      {"P1 m", p(savi, "m, multava"), {2, 3.5f, 7, 14, 23, 40}, 57},
      {"P1 rm", p(savi, "rm, runsasmultainen"), {1.5f, 3, 6, 12, 20, 40}, 60},
      {"P1 erm", p("AS, aitosavi", "erm, erit.runsasm."), {1.5f, 3, 6, 12, 20, 40}, 60},
      {"P2 vm", p("KHk, karkea hiekka", "vm, vähämultainen"), {3, 7, 13, 22, 35, 50}, 65},
      {"P2 m", p("He, hiue", "m, multava"), {3, 6, 12, 20, 33, 50}, 67},
      {"P2 rm", p(hiekka, "rm, runsasmultainen"), {2.5f, 5, 10, 18, 30, 50}, 70},
      {"P3 vm", p("SrMr, soramoreeni", "vm, vähämultainen"), {2.5f, 5, 10, 18, 30, 50}, 70},
      {"P3 m", p("HHt, hieno hieta", "m, multava"), {2.5f, 4.5f, 9, 17, 28, 50}, 72},
      {"P3 erm", p("Sr, sora", "erm, erit.runsasm."), {2, 4, 8, 15, 25, 50}, 75},
      {"P4", p("Lj, lieju", "-"), {2, 4, 8, 15, 22, 30}, 38},
      {"P5", p("St, rahkaturve", "turvemaa"), {1.3f, 2.7f, 5.3f, 10, 15, 20}, 25},
      {"Cu mineral", cu(hiekka, 6.0f), {1, 1.5f, 2.7f, 5, 10, 20}, 30},
      {"Cu organic pH 5.2", cu(turve, 5.2f), {1, 1.5f, 2.7f, 5, 10, 20}, 30},
      {"Cu organic pH 5.7", cu(turve, 5.7f), {2, 2.5f, 3.7f, 6, 11, 21}, 31},
      {"Cu organic pH 5.8", cu(turve, 5.8f), {1.5f, 2.7f, 5, 10, 20, 30}, 40},
      {"B clay pH 6.6", b(savi, 6.6f), {0.3f, 0.5f, 0.8f, 1.2f, 1.7f, 2.5f}, 3.3f},
      {"B clay pH 6.7", b(savi, 6.7f), {0.4f, 0.6f, 0.9f, 1.3f, 1.8f, 2.6f}, 3.4f},
      {"B clay pH 7.0", b(savi, 7.0f), {0.5f, 0.7f, 1.0f, 1.4f, 1.9f, 2.7f}, 3.5f},
      {"B mineral pH 6.0", b(hiekka, 6.0f), {0.2f, 0.4f, 0.6f, 0.9f, 1.3f, 2.0f}, 2.7f},
      {"B organic pH 6.9", b(turve, 6.9f), {0.3f, 0.5f, 0.7f, 1.0f, 1.4f, 2.1f}, 2.8f},
      {"Mn",
       [](double v, float& a, float& y) { return HaeMnLuokka(float(v), a, y); },
       {6, 12, 25, 75, 250, 1000},
       1750},
      {"Zn",
       [](double v, float& a, float& y) { return HaeZnLuokka(float(v), a, y); },
       {1, 1.5f, 2, 6, 20, 50},
       80},
      {"pH clay vm", ph(savi, "vm, vähämultainen"), {5.4f, 5.8f, 6.3f, 6.7f, 7.2f, 7.6f}, 8.0f},
      {"pH clay m", ph(savi, "m, multava"), {5.2f, 5.6f, 6.0f, 6.4f, 6.9f, 7.3f}, 7.7f},
      {"pH clay rm", ph(savi, "rm, runsasmultainen"), {5.0f, 5.4f, 5.8f, 6.2f, 6.6f, 7.0f}, 7.4f},
      {"pH clay turvemaa", ph(savi, "turvemaa"), {4.8f, 5.2f, 5.6f, 6.0f, 6.4f, 6.8f}, 7.2f},
      {"pH mineral vm",
       ph(hiekka, "vm, vähämultainen"),
       {5.1f, 5.5f, 5.9f, 6.3f, 6.7f, 7.1f},
       7.5f},
      {"pH mineral m", ph(hiekka, "m, multava"), {5.0f, 5.4f, 5.8f, 6.2f, 6.6f, 7.0f}, 7.4f},
      {"pH mineral rm",
       ph(hiekka, "rm, runsasmultainen"),
       {4.9f, 5.3f, 5.7f, 6.1f, 6.5f, 6.9f},
       7.3f},
      {"pH mineral erm",
       ph(hiekka, "erm, erit.runsasm."),
       {4.7f, 5.1f, 5.5f, 5.9f, 6.3f, 6.7f},
       7.5f},
      {"pH Jm", ph("Jm, järvimuta", "-"), {4.6f, 5.0f, 5.4f, 5.8f, 6.2f, 6.6f}, 7.0f},
      {"pH peat", ph("LSt, metsärahkaturve", "-"), {4.4f, 4.8f, 5.2f, 5.6f, 6.0f, 6.4f}, 6.8f},
  };
  for (const Raja& r : rajat) {
    SCOPED_TRACE(r.kuvaus);
    const std::size_t n = r.t.size();
    // Example, "Ca clay" with j = 1: 1500 must give "Välttävä" with 1500 to 2000, and the float
    // just under it "Huononlainen" with 1000 to 1500.
    for (std::size_t j = 0; j < n; ++j) {
      float ala = -1, yla = -1;
      EXPECT_EQ(r.hae(r.t[j], ala, yla), u(kNimet[j + 1])) << "on " << r.t[j];
      EXPECT_EQ(ala, r.t[j]);
      // The last limit has no successor, so the high comes from katto there. EXPECT_FLOAT_EQ
      // allows a few units in the last place, while the low must match exactly.
      EXPECT_FLOAT_EQ(yla, j + 1 < n ? r.t[j + 1] : r.katto);
      // The neighbour has to be taken in the type the function receives. The double just below a
      // float limit would round back to the limit when narrowed, and the check would then test the
      // class above again.
      const double alle =
          r.kaksois ? std::nextafter(double(r.t[j]), 0.0) : double(std::nextafter(r.t[j], 0.0f));
      EXPECT_EQ(r.hae(alle, ala, yla), u(kNimet[j])) << "below " << r.t[j];
      // Below the first limit the low is 0. The bounds still hold the values of the call above, so
      // a call that failed to write them would not pass.
      EXPECT_EQ(ala, j > 0 ? r.t[j - 1] : 0.0f);
      EXPECT_EQ(yla, r.t[j]);
    }
  }
}

TEST(Luokat, EdgeCases) {
  // The rows show what the limits alone do not. Calcium 6000 lies above the high of 5400 and still
  // gets the top class. Soil types are trimmed but humus texts are not, so the padded "m, multava"
  // gives "-". Where no class is found both bounds become 0, whereas the pH lookup leaves them as
  // they were.
  const struct {
    const char* kuvaus;
    Hae hae;
    // Kept as a double so that one field serves both the potassium lookup and the callables that
    // narrow to float.
    double arvo;
    const char* luokka;
    float ala, yla;
  } tapaukset[] = {
      {"Ca 999 clay", ca("HtS, hietasavi"), 999, "Huono", 0, 1000},
      {"Ca 6000 mineral", ca("HHk, hieno hiekka"), 6000, "Arv. korkea", 4000, 5400},
      {"Mg 700 clay", mg("HtS, hietasavi"), 700, "Korkea", 600, 800},
      {"Mg never Arv. korkea", mg("Hs, hiesu"), 99999, "Korkea", 400, 600},
      {"P 7.5 vm", p("HtS, hietasavi", "vm, vähämultainen"), 7.5, "Välttävä", 4, 8},
      {"P 7.5 m", p("HtS, hietasavi", "m, multava"), 7.5, "Tyydyttävä", 7, 14},
      {"P 7.5 rm", p("HtS, hietasavi", "rm, runsasmultainen"), 7.5, "Tyydyttävä", 6, 12},
      {"P 7.5 no humus", p("HtS, hietasavi", "-"), 7.5, "-", 0, 0},
      {"P turvemaa humus on mineral", p("HHk, hieno hiekka", "turvemaa"), 7.5, "-", 0, 0},
      {"P padded humus", p("HtS, hietasavi", "m, multava         "), 7.5, "-", 0, 0},
      {"P padded soil type", p("  HtS, hietasavi  ", "m, multava"), 7.5, "Tyydyttävä", 7, 14},
      {"P soil outside", p("kivikko", "m, multava"), 7.5, "-", 0, 0},
      {"P St any humus", p("St, rahkaturve", "vm, vähämultainen"), 3, "Välttävä", 2.7f, 5.3f},
      {"K soil outside", k("-"), 150, "-", 0, 0},
      {"K padded soil type", k("HtS, hietasavi           "), 150, "Välttävä", 100, 200},
      {"B 0.95 clay pH 6.5", b("HtS, hietasavi", 6.5f), 0.95, "Tyydyttävä", 0.8f, 1.2f},
      {"B 0.95 clay pH 6.7", b("HtS, hietasavi", 6.7f), 0.95, "Tyydyttävä", 0.9f, 1.3f},
      {"B 0.95 clay pH 7.0", b("HtS, hietasavi", 7.0f), 0.95, "Välttävä", 0.7f, 1.0f},
      // 6.6 read as a float is not above 6.6: no raise.
      {"B 0.85 clay pH 6.6", b("HtS, hietasavi", 6.6f), 0.85, "Tyydyttävä", 0.8f, 1.2f},
      {"Cu 2.6 pH 5.0", cu("Ct, saraturve", 5.0f), 2.6, "Välttävä", 1.5f, 2.7f},
      {"Cu 2.6 pH 5.5", cu("Ct, saraturve", 5.5f), 2.6, "Välttävä", 2.5f, 3.7f},
      {"Cu 2.6 pH 6.0", cu("Ct, saraturve", 6.0f), 2.6, "Huononlainen", 1.5f, 2.7f},
      {"pH 6.6 clay m", ph("HtS, hietasavi", "m, multava"), 6.6, "Hyvä", 6.4f, 6.9f},
      {"pH 6.6 Ct no humus", ph("Ct, saraturve", "-"), 6.6, "Arv. korkea", 6.4f, 6.8f},
      {"Mn top", [](double v, float& a, float& y) { return HaeMnLuokka(float(v), a, y); }, 1200,
       "Arv. korkea", 1000, 1750},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.kuvaus);
    float ala = -1, yla = -1;
    EXPECT_EQ(t.hae(t.arvo, ala, yla), u(t.luokka));
    EXPECT_FLOAT_EQ(ala, t.ala);
    EXPECT_FLOAT_EQ(yla, t.yla);
  }
}

TEST(Luokat, NegativeValueIsNoClassWithBothBoundsZero) {
  // The pH lookup is left out on purpose of this list: it grades a negative value as "Huono"
  // instead of giving no class.
  const Hae kaikki[] = {ca("HtS, hietasavi"),
                        p("HtS, hietasavi", "m, multava"),
                        k("HtS, hietasavi"),
                        mg("HtS, hietasavi"),
                        cu("Ct, saraturve", 6.0f),
                        b("HtS, hietasavi", 7.0f),
                        [](double v, float& a, float& y) { return HaeMnLuokka(float(v), a, y); },
                        [](double v, float& a, float& y) { return HaeZnLuokka(float(v), a, y); }};
  for (const Hae& hae : kaikki) {
    // Seeded with 5 so that the zeros expected below must have been written by the call.
    float ala = 5, yla = 5;
    EXPECT_EQ(hae(-0.5, ala, yla), QStringLiteral("-"));
    EXPECT_EQ(ala, 0);
    EXPECT_EQ(yla, 0);
  }
}

TEST(Luokat, SoilTypesInListOrderWithGroupAndCategories) {
  const struct {
    const char* nimi;
    // The k and p numbers correspond to the K1 to K3 and P1 to P5 rows of the limit test: "LjS,
    // liejusavi" has k 2 and p 1, so it uses the K2 potassium limits but the P1 phosphorus limits.
    int ryhma, k, p;
  } odotetut[] = {
      {"SrMr, soramoreeni", 1, 3, 3},
      {"HkMr, hiekkamoreeni", 1, 3, 3},
      {"HtMr, hietamoreeni", 1, 2, 3},
      {"HsMr, hiesumoreeni", 1, 2, 3},
      {"SMr, savimoreeni", 1, 2, 3},
      {"Sr, sora", 1, 3, 3},
      {"KHk, karkea hiekka", 1, 3, 2},
      {"HHk, hieno hiekka", 1, 3, 2},
      {"KHt, karkea hieta", 1, 2, 3},
      {"HHt, hieno hieta", 1, 2, 3},
      {"He, hiue", 1, 2, 2},
      {"Hs, hiesu", 1, 2, 2},
      {"HtS, hietasavi", 0, 1, 1},
      {"HeS, hieuesavi", 0, 1, 1},
      {"HsS, hiesusavi", 0, 1, 1},
      {"AS, aitosavi", 0, 1, 1},
      {"LjS, liejusavi", 0, 2, 1},
      {"Lj, lieju", 2, 2, 4},
      {"Jm, järvimuta", 2, 2, 4},
      {"Mm, multamaa", 2, 2, 4},
      {"Mt, muta", 2, 3, 4},
      {"BCt, ruskos.turve", 2, 3, 4},
      {"Ct, saraturve", 2, 3, 4},
      {"LCt, metsäsaraturve", 2, 3, 4},
      {"SCt, rahkasaraturve", 2, 3, 4},
      {"CSt, sararahkaturve", 2, 3, 4},
      {"LSt, metsärahkaturve", 2, 3, 4},
      {"St, rahkaturve", 2, 3, 5},
  };
  // Must stop the test on a mismatch, because the loop indexes odotetut with the positions of
  // Maalajit() and would read past its end if the list were longer.
  ASSERT_EQ(std::size(odotetut), Maalajit().size());
  for (std::size_t i = 0; i < Maalajit().size(); ++i) {
    const tMaalaji& m = Maalajit()[i];
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(m.nimi, odotetut[i].nimi);
    EXPECT_EQ(m.ryhma, odotetut[i].ryhma) << m.nimi;
    EXPECT_EQ(m.kLuokka, odotetut[i].k) << m.nimi;
    EXPECT_EQ(m.pLuokka, odotetut[i].p) << m.nimi;
    // Ties the list to the text lookup, so a soil type added to one but not to the other shows up
    // here.
    EXPECT_EQ(HaeMaalajiryhma(u(m.nimi)), odotetut[i].ryhma) << m.nimi;
  }
}

TEST(Luokat, ClassNamesNumbersAndIconPositions) {
  // The icon position is 7 minus the class number: "Huono" is 1 and sits at 6, "Arv. korkea" is 7
  // and sits at 0. An unknown name has number 0 and so position 7. Surrounding blanks are ignored,
  // but case counts.
  const struct {
    const char* nimi;
    int numero, paikka;
  } tapaukset[] = {
      {"Huono", 1, 6},        {"Huononlainen", 2, 5}, {"Välttävä", 3, 4},    {"Tyydyttävä", 4, 3},
      {"Hyvä", 5, 2},         {"Korkea", 6, 1},       {"Arv. korkea", 7, 0}, {" Hyvä ", 5, 2},
      {"Hyvä        ", 5, 2}, {"hyvä", 0, 7},         {"-", 0, 7},           {"", 0, 7},
  };
  for (const auto& t : tapaukset) {
    EXPECT_EQ(PalautaLuokanNumero(u(t.nimi)), t.numero) << t.nimi;
    EXPECT_EQ(LuokanKuvakepaikka(u(t.nimi)), t.paikka) << t.nimi;
  }
  // Name and number must be inverse over 1 to 7; outside that range the name is "-", which maps
  // back to 0.
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(PalautaLuokanNumero(PalautaLuokanNimi(n)), n);
  for (int n : {0, 8, -1}) EXPECT_EQ(PalautaLuokanNimi(n), QStringLiteral("-"));
}

TEST(Luokat, PositionWithinClass) {
  // Inside a class the result is (arvo - ala) / (yla - ala), so 6 in 4 to 8 gives 2 / 4 = 0.5, and
  // values outside are held to 0 or 1. A class of zero width must not divide by zero: 5 in 4 to 4
  // gives 1, and 0 in 0 to 0 gives 0.
  const struct {
    float arvo, ala, yla, sijainti;
  } tapaukset[] = {
      {5, 4, 4, 1}, {3, 4, 8, 0}, {6, 4, 8, 0.5f}, {4, 4, 8, 0},
      {8, 4, 8, 1}, {9, 4, 8, 1}, {0, 0, 0, 0},
  };
  for (const auto& t : tapaukset)
    EXPECT_FLOAT_EQ(LaskeSijaintiLuokassa(t.arvo, t.ala, t.yla), t.sijainti)
        << t.arvo << " in " << t.ala << ".." << t.yla;
}
