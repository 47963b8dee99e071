// SPDX-License-Identifier: MIT
// The parcel list without the window: row texts and crop tags, splitting a
// row back, the one-parcel check, fitting the stored mask, the area totals
// and the texts of opening a plan.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "frame/PERUS.h"
#include "planwindow/ParcelList.h"
#include "platform/text/Format.h"

using namespace ralvo;

TEST(Lohkolista, RowTexts) {
  struct Tapaus {
    const char *numero, *nimi, *tunnus;
    float ala;
    const char* odotettu;
  } tapaukset[] = {
      // Two decimals, as the header, the captions and the sheets write an area.
      {"", "Kotipelto", "", 0.75f, "Kotipelto; 0,75 ha  "},
      {"03", "Kotipelto", "123", 2.5f, "03 Kotipelto (123); 2,50 ha  "},
      {"  ", "  Alapelto  ", " 7 ", 1.23456f, "Alapelto (7); 1,23 ha  "},
      {"", "Iso", "", 2.0f, "Iso; 2,00 ha  "},
      {"", "Suo", "", 4.2f, "Suo; 4,20 ha  "},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(vapaatListanRivi(QString::fromUtf8(t.numero), QString::fromUtf8(t.nimi),
                               QString::fromUtf8(t.tunnus), t.ala),
              QString::fromUtf8(t.odotettu))
        << t.odotettu;
}

// The row's area must give the general formatter's text for every finite
// value, character for character (a value that is not finite is left to the
// general formatter).
TEST(Lohkolista, AreaTextAsTheGeneralFormatter) {
  const auto yleinen = [](float v) {
    return text::detail::formatParsed(v, QStringLiteral("0.00"));
  };
  const float tapaukset[] = {0.0f,
                             -0.0f,
                             std::numeric_limits<float>::denorm_min(),
                             1e-30f,
                             0.00004f,
                             0.00005f,
                             0.000049999f,
                             0.00015f,
                             0.00025f,
                             0.99995f,
                             0.999949f,
                             9.99995f,
                             99.99995f,
                             1.23455f,
                             1.23456f,
                             2.5f,
                             2.0f,
                             0.1f,
                             0.3f,
                             1234.5678f,
                             1234567.0f,
                             12345678.0f,
                             99999.99f,
                             16777216.0f,
                             std::numeric_limits<float>::max(),
                             -2.5f,
                             -0.00001f,
                             -0.00005f,
                             -1.23456f,
                             -99999.99f};
  for (const float v : tapaukset)
    EXPECT_EQ(listanAla(v).toStdString(), yleinen(v).toStdString()) << v;
  // Random values of every size, and both sides of each rounding boundary
  // at the 4th decimal (where the 7 digits kept round first).
  std::mt19937 g(89);
  int erit = 0;
  for (int i = 0; i < 40000 && erit < 5; ++i) {
    const float mika = std::bit_cast<float>(std::uint32_t(g()));
    const float raja = (float(g() % 2000000) + 0.5f) / 10000.0f;
    for (const float v : {mika, raja, std::nextafter(raja, 0.0f), std::nextafter(raja, 1e9f),
                          std::round(raja * 100.0f) / 100.0f, -raja}) {
      if (!std::isfinite(v) || listanAla(v) == yleinen(v)) continue;
      ADD_FAILURE() << v << ": " << listanAla(v).toStdString() << " / " << yleinen(v).toStdString();
      ++erit;
    }
  }
}

TEST(Lohkolista, CropTags) {
  struct Tapaus {
    const char *yhteenveto, *tagi;
  } tapaukset[] = {
      {"Ohra Kustaa. |Y1 300 kg/ha.", "Ohra Kustaa"},
      {"Ohra . |Y1 300 kg/ha.", "Ohra "},  // no seed: the blank stays inside
      {"S.rehu. |Y1 300  kg/ha.", "S.rehu"},
      {"K.heinä. | Ei väkil. ", "K.heinä"},
      {"Mansikka | Ei väkil. ", "Mansikka"},
      {"A|b c", "A|b"},        // "|" second: up to the first blank
      {"|abc def", "|abc"},    // "|" first: likewise
      {"Nurmi, ei", "Nurmi"},  // a trailing comma dropped
      {"ilmanvalia", ""},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(kasviTagi(QString::fromUtf8(t.yhteenveto)), QString::fromUtf8(t.tagi))
        << t.yhteenveto;
  // Planning again replaces the tag; never a second one.
  const QString rivi = QStringLiteral("03 Kotipelto (123); 2,5 ha  ");
  const QString kerran = rivinTagilla(rivi, QStringLiteral("Ohra Kustaa. |x"));
  EXPECT_EQ(kerran, rivi + QStringLiteral("[Ohra Kustaa]"));
  EXPECT_EQ(rivinTagilla(kerran, QStringLiteral("S.rehu. |x")), rivi + QStringLiteral("[S.rehu]"));
  EXPECT_EQ(rivinIlmanTagia(kerran), rivi);
}

TEST(Lohkolista, SplittingARow) {
  QString nimi = QStringLiteral("x"), ala = QStringLiteral("y"), kasvi = QStringLiteral("z");
  EXPECT_TRUE(erotteleRivi(QStringLiteral("03 Kotipelto (123); 2.5ha  [Ohra]"), nimi, ala, kasvi));
  EXPECT_EQ(nimi, QStringLiteral("03 Kotipelto (123)"));
  EXPECT_EQ(ala, QStringLiteral("2.5"));
  EXPECT_EQ(kasvi, QStringLiteral("ohra"));
  // The row as it is listed: the area with a comma gives the number's text.
  EXPECT_TRUE(
      erotteleRivi(vapaatListanRivi("03", "Kotipelto", "123", 2.35f) + "[Ohra]", nimi, ala, kasvi));
  EXPECT_EQ(nimi, QStringLiteral("03 Kotipelto (123)"));
  EXPECT_EQ(ala, QStringLiteral("2.35"));

  // Parts missing from the row leave the arguments as they were.
  nimi = QStringLiteral("n"), ala = QStringLiteral("a"), kasvi = QStringLiteral("k");
  EXPECT_TRUE(erotteleRivi(QStringLiteral("Kotipelto"), nimi, ala, kasvi));
  EXPECT_EQ(nimi + ala + kasvi, QStringLiteral("nak"));
  EXPECT_FALSE(erotteleRivi(QStringLiteral("Pelto; 1ha  [Ohra"), nimi, ala, kasvi));
}

TEST(Lohkolista, OneSelectedCheck) {
  struct Tapaus {
    int riveja, nykyinen, valittuja;
    YksiValittu tulos;
  } tapaukset[] = {
      {0, -1, 0, YksiValittu::EiRiveja},      {3, -1, 0, YksiValittu::EiNykyista},
      {3, 1, 0, YksiValittu::Kylla},          {3, 1, 1, YksiValittu::Kylla},
      {3, 0, 1, YksiValittu::Kylla},  // one selected row that is not the current one
      {3, 1, 2, YksiValittu::MontaValittuna},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(yksiLohkoValittuna(t.riveja, t.nykyinen, t.valittuja), t.tulos)
        << t.riveja << " " << t.nykyinen << " " << t.valittuja;
  EXPECT_EQ(yksiValittuViesti(YksiValittu::MontaValittuna),
            QStringLiteral("Valittuna saa olla vain\nyksi lohko kerrallaan."));
  EXPECT_EQ(yksiValittuViesti(YksiValittu::EiRiveja), QStringLiteral("Listassa ei ole lohkoja."));
  EXPECT_EQ(yksiValittuViesti(YksiValittu::EiNykyista), QStringLiteral("Valitse lohko listasta."));
}

TEST(Lohkolista, MaskFitting) {
  EXPECT_EQ(sovitaMaski(QString(40, u' '), 45), QString(40, u' ') + QStringLiteral("*****"));
  EXPECT_EQ(sovitaMaski(QStringLiteral("* *"), 3), QStringLiteral("* *"));
  EXPECT_EQ(sovitaMaski(QStringLiteral(" *") + QString(98, u' '), 60),
            QStringLiteral(" *") + QString(58, u' '));
  EXPECT_EQ(sovitaMaski(QString(100, u' '), 60), QString(60, u'*'));
  EXPECT_EQ(sovitaMaski(QStringLiteral("**"), 0), QString());
}

TEST(Lohkolista, AreaTotalsAndPlantCover) {
  ListanAlat alat;
  EXPECT_EQ(alaTekstina(alat.yhteensa()), QStringLiteral("0,00"));
  alat.lisaa(1, 0.4f);
  alat.lisaa(2, 0.35f);
  EXPECT_EQ(alaTekstina(alat.yhteensa()), QStringLiteral("0,75"));
  alat.poista(1);
  EXPECT_FLOAT_EQ(alat.yhteensa(), 0.35f);

  // The share of a total below 1 ha (the label would read as 0 ha).
  EXPECT_EQ(kasvipeiteviesti(0.25, 0.5),
            QStringLiteral("Lohkoista on merkitty kasvipeitteisiksi 0,25 ha.\nSe on kokonaisalasta "
                           "50,0 %."));
  EXPECT_TRUE(kasvipeiteviesti(0.25, 0).isEmpty());
  EXPECT_TRUE(kasvipeiteviesti(-1, 10).isEmpty());
}

TEST(Lohkolista, CaptionHeaderAndPlantProtectionList) {
  EXPECT_EQ(suunnitelmanOtsikko(QStringLiteral("Ralvo"), QStringLiteral("/home/A/Tila.s90")),
            QStringLiteral("Tila.s90 \u2014 Ralvo"));
  EXPECT_EQ(
      lohkonOtsikko(QStringLiteral("Pelto "), 2.0f, QStringLiteral("P1 "), QStringLiteral("7")),
      QStringLiteral("   Pelto   2,00 ha   P1  7   "));
  EXPECT_EQ(lohkonOtsikko(QStringLiteral("Suo"), 4.2f, QStringLiteral("P2"), QStringLiteral("8")),
            QStringLiteral("   Suo   4,20 ha   P2  8   "));
  QStringList rivit;
  for (const char* t : {" Ruiskutus ", "-", "", "RUISKUTUS", "Kitkentä"})
    LisaaKasvinsuojelurivi(rivit, QString::fromUtf8(t));
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("Ruiskutus"), QStringLiteral("Kitkentä")}));
}
