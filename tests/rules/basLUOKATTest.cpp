// SPDX-License-Identifier: MIT
// Soil groups of the soil types and the pH class of a value on a soil.
#include <gtest/gtest.h>

#include "rules/basLUOKAT.h"

using namespace ralvo;

// Runs tables of soil texts, pH values and humus texts through two lookups and compares the
// results with fixed expectations. The group lookup yields 0, 1 or 2, and the pH lookup returns a
// class name and writes that class's low and high into the caller's two floats. Those floats are
// seeded before each pH call, so the tests can tell bounds that were written from bounds left
// alone.
TEST(Maalajiryhma, ByTrimmedSoilTypeAnyOtherTextIsMineral) {
  const struct {
    const char* maalaji;
    int ryhma;
  } tapaukset[] = {
      {"AS, aitosavi", 0},
      {"  HtS, hietasavi  ", 0},
      {"LjS, liejusavi", 0},
      {"HHk, hieno hiekka", 1},
      {"Hs, hiesu", 1},
      {"SrMr, soramoreeni", 1},
      {"Lj, lieju", 2},
      {"Mm, multamaa", 2},
      {"St, rahkaturve", 2},
      {"LSt, metsärahkaturve", 2},
      {"-", 1},
      {"as, aitosavi", 1},
      {"", 1},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(HaeMaalajiryhma(QString::fromUtf8(t.maalaji)), t.ryhma) << t.maalaji;
}

TEST(PhLuokka, ClassAndBoundsBySoilAndHumus) {
  // An unlisted soil such as "kivikko" is graded on the mineral limits: 5.5 with "m, multava"
  // falls in 5.4 to 5.8. A negative pH still gets the lowest class, with 0 as its low.
  const struct {
    float ph;
    const char* maalaji;
    const char* multavuus;
    const char* luokka;
    float ala, yla;
  } tapaukset[] = {
      {6.6f, "HtS, hietasavi", "m, multava", "Hyvä", 6.4f, 6.9f},
      {6.6f, "Ct, saraturve", "-", "Arv. korkea", 6.4f, 6.8f},
      {6.5f, " Mm, multamaa ", "turvemaa", "Korkea", 6.2f, 6.6f},
      // A value equal to the float of a limit is in the class above it.
      {6.6f, "AS, aitosavi", "rm, runsasmultainen", "Korkea", 6.6f, 7.0f},
      {6.59f, "AS, aitosavi", "rm, runsasmultainen", "Hyvä", 6.2f, 6.6f},
      {7.0f, "HHk, hieno hiekka", "erm, erit.runsasm.", "Arv. korkea", 6.7f, 7.5f},
      {7.7f, "AS, aitosavi", "vm, vähämultainen", "Arv. korkea", 7.6f, 8.0f},
      {5.0f, "HHk, hieno hiekka", "vm, vähämultainen", "Huono", 0.0f, 5.1f},
      {-1.0f, "HHk, hieno hiekka", "m, multava", "Huono", 0.0f, 5.0f},
      {5.5f, "kivikko", "m, multava", "Välttävä", 5.4f, 5.8f},
  };
  for (const auto& t : tapaukset) {
    // No row expects -1, so a call that leaves a bound unwritten fails.
    float ala = -1, yla = -1;
    EXPECT_EQ(
        HaePhLuokka(t.ph, QString::fromUtf8(t.maalaji), QString::fromUtf8(t.multavuus), ala, yla),
        QString::fromUtf8(t.luokka))
        << t.maalaji << " " << t.ph;
    EXPECT_FLOAT_EQ(ala, t.ala) << t.maalaji << " " << t.ph;
    EXPECT_FLOAT_EQ(yla, t.yla) << t.maalaji << " " << t.ph;
  }
}

TEST(PhLuokka, NoSoilOrNoHumusOnAMineralSoilGivesNoClassAndKeepsTheBounds) {
  for (const auto& [maalaji, multavuus] :
       {std::pair{"-", "m, multava"}, std::pair{" - ", "-"}, std::pair{"HtS, hietasavi", "-"},
        std::pair{"HHk, hieno hiekka", " - "}}) {
    // Two different seeds also show up a swap or a reset to zero.
    float ala = 1.5f, yla = 2.5f;
    EXPECT_EQ(HaePhLuokka(6.0f, QString::fromUtf8(maalaji), QString::fromUtf8(multavuus), ala, yla),
              QStringLiteral("-"));
    EXPECT_EQ(ala, 1.5f);
    EXPECT_EQ(yla, 2.5f);
  }
}
