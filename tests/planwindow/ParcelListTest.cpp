// The parcel list without the window: row texts and crop tags, splitting a
// row back, the one-parcel check, fitting the stored mask, the area totals
// and the texts of opening a plan.
#include <gtest/gtest.h>

#include "planwindow/ParcelList.h"

using namespace ralvo;

TEST(Lohkolista, RowTexts) {
  struct Tapaus {
    const char *numero, *nimi, *tunnus;
    float ala;
    const char* odotettu;
  } tapaukset[] = {
      {"", "Kotipelto", "", 0.75f, "Kotipelto; 0.75ha  "},
      {"03", "Kotipelto", "123", 2.5f, "03 Kotipelto (123); 2.5ha  "},
      {"  ", "  Alapelto  ", " 7 ", 1.23456f, "Alapelto (7); 1.2346ha  "},
      {"", "Iso", "", 2.0f, "Iso; 2ha  "},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(vapaatListanRivi(QString::fromUtf8(t.numero), QString::fromUtf8(t.nimi),
                               QString::fromUtf8(t.tunnus), t.ala),
              QString::fromUtf8(t.odotettu))
        << t.odotettu;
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
  const QString rivi = QStringLiteral("03 Kotipelto (123); 2.5ha  ");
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
            QStringLiteral("Ralvo   (/home/A/Tila.s90)"));
  EXPECT_EQ(
      lohkonOtsikko(QStringLiteral("Pelto "), 2.0f, QStringLiteral("P1 "), QStringLiteral("7")),
      QStringLiteral("   Pelto   2,0 ha   P1  7   "));
  QStringList rivit;
  for (const char* t : {" Ruiskutus ", "-", "", "RUISKUTUS", "Kitkentä"})
    LisaaKasvinsuojelurivi(rivit, QString::fromUtf8(t));
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("Ruiskutus"), QStringLiteral("Kitkentä")}));
}
