// SPDX-License-Identifier: MIT
// The sample viewer's bars and browsing, without the window.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

#include "inputs/SampleChart.h"

using namespace ralvo;

namespace {
// Checks the geometry and colour of the bars, the grading behind them, the stepping through
// samples and the humus abbreviation as plain function calls. A value's class and its place
// between the class bounds decide how far the bar reaches from the centre line x0, in columns of
// width c. Bars for classes below "Tyydyttävä" end at x0 and are red; from that class up they
// start at x0 and are green.
constexpr int c = 600;
constexpr int x0 = 3000;
enum Rivi { pH, Ca, P, K, Mg, Cu, B, Mn, Zn };
}  // namespace

TEST(SampleChart, BarOfEachRow) {
  // The bar covers what is left of the class up to the centre: 0.3 / 2.6 is 0.1154, so 600 - 69
  // gives 531.
  const int pPituus = c - int(0.1154 * c);  // 3 lies about 0.115 into 2.7..5.3
  // Full classes between the value and the centre add whole columns: K 30 lies halfway into
  // "Huono", giving 3 * 600 - 300 = 1500. Above the top class the bar stops at four columns.
  const struct {
    const char* kuvaus;
    int rivi;
    float arvo;
    const char* maalaji;
    const char* multavuus;
    bool nakyvissa;
    int vasen, leveys;
    std::uint32_t vari;
  } tapaukset[] = {
      {"Cu 0", Cu, 0, "HtS, hietasavi", "m, multava", false, 0, 0, 0},
      {"B 0", B, 0, "HtS, hietasavi", "m, multava", false, 0, 0, 0},
      {"negative", Mn, -3, "HtS, hietasavi", "m, multava", false, 0, 0, 0},
      {"K 150 Välttävä", K, 150, "HtS, hietasavi", "m, multava", true, x0 - c / 2, c / 2,
       kPylvasPunainen},
      {"K 250 Tyydyttävä", K, 250, "HtS, hietasavi", "m, multava", true, x0, c / 2, kPylvasVihrea},
      {"P 3 rahkaturve", P, 3, "St, rahkaturve", "-", true, x0 - pPituus, pPituus, kPylvasPunainen},
      // On the lower bound of "Tyydyttävä": the minimum width.
      {"K 200", K, 200, "HtS, hietasavi", "m, multava", true, x0, kPylvaanMinimi, kPylvasVihrea},
      // Just under the top of "Välttävä": the minimum, still ending at the centre.
      {"K 199.9", K, 199.9f, "HtS, hietasavi", "m, multava", true, x0 - kPylvaanMinimi,
       kPylvaanMinimi, kPylvasPunainen},
      {"K above Arv. korkea", K, 5000, "HtS, hietasavi", "m, multava", true, x0, 4 * c,
       kPylvasVihrea},
      {"Zn in Korkea", Zn, 35, "-", "-", true, x0, 2 * c + c / 2, kPylvasVihrea},
      {"K 30 in Huono", K, 30, "HtS, hietasavi", "m, multava", true, x0 - 3 * c + c / 2,
       3 * c - c / 2, kPylvasPunainen},
      // No class: drawn as a long red bar of three columns.
      {"P without humus", P, 7.5f, "HtS, hietasavi", "-", true, x0 - 3 * c, 3 * c, kPylvasPunainen},
      {"pH without soil type", pH, 6.0f, "-", "m, multava", true, x0 - 3 * c, 3 * c,
       kPylvasPunainen},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.kuvaus);
    const tPylvas p = RivinPylvas(t.rivi, t.arvo, 6.5f, QString::fromUtf8(t.maalaji),
                                  QString::fromUtf8(t.multavuus), c, x0);
    EXPECT_EQ(p.nakyvissa, t.nakyvissa);
    // A hidden bar's position and colour are not part of the contract, so the zeros in those rows
    // are not compared.
    if (!t.nakyvissa) continue;
    EXPECT_EQ(p.vasen, t.vasen);
    if (t.leveys) {
      EXPECT_EQ(p.leveys, t.leveys);
    }
    EXPECT_EQ(p.vari, t.vari);
  }
}

TEST(SampleChart, CopperAndBoronAreGradedByThePhRow) {
  float ala, yla;
  EXPECT_EQ(LuokitteleRivi(Cu, 2.6f, 5.5f, "Ct, saraturve", "-", ala, yla), "Välttävä");
  EXPECT_EQ(ala, 2.5f);
  EXPECT_EQ(LuokitteleRivi(B, 0.95f, 7.0f, "HtS, hietasavi", "m, multava", ala, yla), "Välttävä");
  EXPECT_EQ(ala, 0.7f);
  // A pH that cannot be graded leaves the bounds at 0.
  EXPECT_EQ(LuokitteleRivi(pH, 6.0f, 6.0f, "HtS, hietasavi", "-", ala, yla), "-");
  // The boron call above left 0.7 here, so a 0 shows that the bounds are reset.
  EXPECT_EQ(ala, 0);
  EXPECT_EQ(yla, 0);
}

TEST(SampleChart, SteppingWrapsAroundAndNamesThePosition) {
  // 0 stands before the first sample, so the first step lands on 1.
  int paikka = 0;
  QStringList tekstit;
  for (int i = 0; i < 4; ++i) {
    paikka = SeuraavaNaytepaikka(paikka, 3);
    tekstit << NaytepaikanTeksti(paikka, 3);
  }
  EXPECT_EQ(tekstit, QStringList({"näyte 1/3", "näyte 2/3", "näyte 3/3", "näyte 1/3"}));
}

TEST(SampleChart, HumusAbbreviation) {
  // The abbreviation is the text before the comma; without a comma there is none.
  EXPECT_EQ(MultavuudenLyhenne("vm, vähämultainen"), "vm");
  EXPECT_EQ(MultavuudenLyhenne("erm, erit.runsasm."), "erm");
  EXPECT_EQ(MultavuudenLyhenne("turvemaa"), "");
  EXPECT_EQ(MultavuudenLyhenne("-"), "");
}
