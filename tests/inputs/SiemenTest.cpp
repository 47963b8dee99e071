// SPDX-License-Identifier: MIT
// The seed of a parcel without its window: sowing rate, seed totals in
// fixed point, the record from the window's texts and the checks of "OK".
#include <gtest/gtest.h>

#include "inputs/Siemen.h"

using namespace ralvo;

// Exercises the seed calculations and the form logic on plain values and texts. Sowing density,
// seed weight and germination give a rate per hectare, and the rate times the area gives the
// parcel's total. The form's texts are first checked for pairs of name and amount, and a separate
// call then writes them into a record.
TEST(Siemen, SowingRateRoundedByItsBand) {
  // The rate is d * t / g, rounded more coarsely as it grows: 300 * 5 / 90 = 16.7 gives 17, 500 *
  // 45 / 95 = 236.8 gives 240, and 700 * 200 / 90 = 1555.6 gives 1600. A tiny result such as 0.01
  // still gives 1, while a zero density or germination gives no rate.
  struct {
    float d, t, g;
    std::optional<float> kgHa;
  } tapaukset[] = {
      {500, 45, 95, 240.f},
      {600, 42, 98, 260.f},
      {300, 5, 90, 17.f},
      {1, 1, 100, 1.f},
      {700, 200, 90, 1600.f},
      {0, 45, 95, std::nullopt},
      {500, 45, 0, std::nullopt},
      // The boxes' decimals: 400 x 34.1 / 88 is 155, where the singles gave
      // 154.99998 and 150.
      {400, 34.1f, 88, 160.f},
      {100, 8.4f, 80, 11.f},
      {650, 44.1f, 91, 320.f},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(LaskeKylvomaara(t.d, t.t, t.g), t.kgHa) << t.d << " " << t.t << " " << t.g;
}

TEST(Siemen, SeedTotalOfAParcelInFixedPoint) {
  struct {
    double ala, kgHa, yhteensa;
  } tapaukset[] = {
      {2.35, 180, 420},
      {0.05, 180, 9.0},
      {3.1, 18, 56},
      {12, 220, 2640},
      {0.5, 15, 7.5},
      {0.037, 180, 6.6},   // 6.66: cut at .05, not rounded up
      {0.0372, 180, 6.7},  // 6.696
      {1, 99.5, 100},      // 99.5 rounds to a whole 100 below the tens band
      {0, 180, 0},
      // Single areas and rates count as the decimals they show: the fixed
      // point takes 0.35f (0.34999999) as 0.35, 52.5 kg that rounds to 53.
      {double(0.35f), double(150.f), 53},
      {double(1.05f), double(9.5f), 9.9},  // 9.975
  };
  for (const auto& t : tapaukset)
    EXPECT_DOUBLE_EQ(LaskeSimentarveLohkolla(t.ala, t.kgHa), t.yhteensa)
        << t.ala << " x " << t.kgHa;
  // Fixed-point values count ten-thousandths: 66600 is 6.66 and 10000 is 1, so the result 66000 is
  // the same 6.6 as above.
  EXPECT_EQ(LaskeSimentarveLohkolla(Kiintea4(66600), Kiintea4(10000)), Kiintea4(66000));
  EXPECT_EQ(LaskeSimentarveLohkolla(1e300, 2.0), 0);  // overflow gives 0
  // The raw product would be 2^120, so the overflow must be caught before it wraps.
  EXPECT_EQ(LaskeSimentarveLohkolla(Kiintea4(1) << 60, Kiintea4(1) << 60), 0);
  EXPECT_EQ(siemenluku(7.5), QStringLiteral("7,5"));
  EXPECT_EQ(siemenluku(420), QStringLiteral("420"));
}

TEST(Siemen, OkRefusalsAndTheRecordFilled) {
  auto tekstit = [](const char* n0, const char* y0, const char* n1, const char* y1) {
    SiemenlomakkeenTekstit t;
    t.lajike = {QString::fromUtf8(n0), QString::fromUtf8(n1)};
    t.yhteensa = {QString::fromUtf8(y0), QString::fromUtf8(y1)};
    return t;
  };
  const QString eiNimea = QStringLiteral("Viljelykasvin siemenelle ei ole annettu nimeä.");
  const QString eiMaaraa = QStringLiteral("Siemenelle on annettu nimi, mutta sen määrä puuttuu.");
  const QString eiNimeaMaaralle =
      QStringLiteral("Siemenelle on annettu määrä mutta sen nimi puuttuu.");
  // With no name in either row the first message wins, whatever the amounts. A dash counts as no
  // name even with blanks around it, and 0 as no amount. nimeen is true when the name is what is
  // missing, false when it is the amount.
  struct {
    SiemenlomakkeenTekstit t;
    QString viesti;
    int rivi;
    bool nimeen;
  } tapaukset[] = {
      {tekstit("-", "420", " - ", "50"), eiNimea, 0, true},
      {tekstit("", "", "", ""), eiNimea, 0, true},
      {tekstit("Kustaa", "", "-", ""), eiMaaraa, 0, false},
      {tekstit("Kustaa", "420", "Timotei", "0"), eiMaaraa, 1, false},
      {tekstit("Kustaa", "420", "", "12"), eiNimeaMaaralle, 1, true},
      {tekstit("-", "5", "Timotei", "12"), eiNimeaMaaralle, 0, true},
  };
  for (const auto& t : tapaukset) {
    const auto v = TarkistaSiemenlomake(t.t);
    // Stops here on an empty result, since the lines below dereference it.
    ASSERT_TRUE(v.has_value()) << t.viesti.toStdString();
    EXPECT_EQ(v->viesti, t.viesti);
    EXPECT_EQ(v->rivi, t.rivi);
    EXPECT_EQ(v->nimeen, t.nimeen);
  }
  // One complete row is enough, in either place, if the other has neither name nor amount.
  EXPECT_FALSE(TarkistaSiemenlomake(tekstit("-", "", "Timotei", "12")));
  EXPECT_FALSE(TarkistaSiemenlomake(tekstit("Kustaa", "420", "-", "")));

  // Names are stored 40 characters wide: the dash becomes all blanks and the 45 letters are cut.
  SiemenlomakkeenTekstit t = tekstit(" - ", "", QString(45, u'x').toUtf8().constData(), "12");
  t.kylvotiheys = QStringLiteral("500");
  t.tsp = QStringLiteral("45.5");
  t.kgHa = {QString(), QStringLiteral("7.5")};
  tSiemenSuunnitelma s;
  // Set beforehand to show that filling the record leaves its key and year alone.
  s.keySiemen = 9;
  s.mikaVuosi = QStringLiteral("2007");
  SiemenlomakeTietueeseen(t, s);
  EXPECT_EQ(s.lajike0, QString(40, u' '));
  EXPECT_EQ(s.lajike1, QString(40, u'x'));
  EXPECT_FLOAT_EQ(s.kylvotiheys, 500);
  EXPECT_FLOAT_EQ(s.tsp, 45.5f);
  EXPECT_FLOAT_EQ(s.itavyys, 0);
  EXPECT_FLOAT_EQ(s.kgHa1, 7.5f);
  EXPECT_FLOAT_EQ(s.yhteensa1, 12);
  EXPECT_EQ(s.keySiemen, 9);
  EXPECT_EQ(s.mikaVuosi, QStringLiteral("2007"));
}

TEST(Siemen, RememberedNumbersAndTheYearLabel) {
  // The fraction is dropped, not rounded, so 0.5 becomes 0 and is shown as empty.
  EXPECT_EQ(palautettuKokonaisluku(45.5f), QStringLiteral("45"));
  EXPECT_EQ(palautettuKokonaisluku(0.5f), QString());
  EXPECT_EQ(palautettuKylvomaara(180), QStringLiteral("180"));
  EXPECT_EQ(palautettuKylvomaara(182.5f), QStringLiteral("182,5"));
  EXPECT_EQ(palautettuKylvomaara(0), QString());
  EXPECT_EQ(SiemenenVuosi(2006), QStringLiteral("vuoden 2006 siementä"));
  EXPECT_EQ(SiemenenVuosi(0), QString());
}
