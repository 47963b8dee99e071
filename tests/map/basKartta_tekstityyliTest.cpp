// SPDX-License-Identifier: MIT
// The map's text style: its records, the emphasis sum, and text heights in
// metres from point sizes.
#include <gtest/gtest.h>

#include <QDir>

#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_tekstityyli.h"
#include "platform/cad/CadCanvas.h"
#include "support/BmpFiles.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

// Checks how a map's text style is kept in its table and how a point size becomes a height in
// metres. The fixture makes a new map database and a bitmap 1000 pixels high, and the tests write
// through the style routines and read back through them or straight from the records. The height
// in metres depends on the font, the map's height and the bitmap's height, so the map's size is
// set before a conversion or a recomputation. The emphasis sum and the choice of the nearest size
// need no map and are tested without the fixture.
class TextStyle : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString juuri = HaeKarttojenJuurikansio();
    ASSERT_FALSE(juuri.isEmpty());
    QDir(juuri).mkdir(QStringLiteral("tila1"));
    ASSERT_FALSE(
        LuoKarttatietokanta(c, QStringLiteral("PELTO.dbf"), juuri + QStringLiteral("/tila1"))
            .isEmpty());
    taulu = QDir(juuri).filePath(QStringLiteral("tila1/PELTO"));
    kuva = test::writeBmp(QDir(juuri).filePath(QStringLiteral("tila1/pelto.bmp")),
                          {.width = 4, .height = 1000});
  }

  // Settings record "1" holds the map's width and height in metres.
  void asetaKartanKoko(double leveys, double korkeus) {
    ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c));
    ASSERT_TRUE(
        KirjoitaAsetus(c, QStringLiteral("1"), QString::number(leveys), QString::number(korkeus)));
    c.UseTable({});
  }

  // Reads one field past the style routines, by scanning for the section and description. Values
  // are trimmed before comparing, the last match wins, and no match gives an empty string.
  QString kentta(const char* osa, const QString& kuvaus, const char* nimi) {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    QString arvo;
    for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1))
      if (c.GetField(QStringLiteral("SECTION")).trimmed() == QLatin1String(osa) &&
          c.GetField(QStringLiteral("DESCR")).trimmed() == kuvaus)
        arvo = c.GetField(QLatin1String(nimi)).trimmed();
    c.UseTable({});
    return arvo;
  }

  test::TempProgramFolder kansio;
  cad::CadCanvas c;
  QString taulu, kuva;
};

}  // namespace

TEST(TextStyleEmphasis, SumReadsBackAsWritten) {
  struct Tapaus {
    int summa;
    bool kursivoitu, alleviivattu, yliviivattu;
  };
  // Italic counts 2, underline 4 and strikeout 8, so 6 = 2 + 4, 12 = 4 + 8 and 14 = 2 + 4 + 8.
  for (const Tapaus& t :
       {Tapaus{0, false, false, false}, Tapaus{2, true, false, false}, Tapaus{6, true, true, false},
        Tapaus{14, true, true, true}, Tapaus{12, false, true, true}}) {
    // A new style each round, so no flag is left over from the sum before.
    tTekstityyli tyyli;
    AsetaKorostus(tyyli, t.summa);
    EXPECT_EQ(tyyli.kursivoitu, t.kursivoitu) << t.summa;
    EXPECT_EQ(tyyli.alleviivattu, t.alleviivattu) << t.summa;
    EXPECT_EQ(tyyli.yliviivattu, t.yliviivattu) << t.summa;
    EXPECT_EQ(TyylinKorostus(tyyli), t.summa);
  }
}

TEST_F(TextStyle, NewMapStyleAndWrittenStyleReadBack) {
  tTekstityyli luettu;
  ASSERT_TRUE(LueTekstityyli(true, c, taulu, luettu));
  EXPECT_EQ(luettu.fontti, QStringLiteral("Arial"));
  EXPECT_EQ(luettu.korkeusM, 21);
  EXPECT_EQ(luettu.pisteet, 12);
  EXPECT_EQ(luettu.vari, 7);
  EXPECT_FALSE(luettu.lihavoitu);

  const tTekstityyli uusi{.fontti = QStringLiteral(" Times "),
                          .korkeusM = 2.5,
                          .pisteet = 14,
                          .vari = 12,
                          .lihavoitu = true,
                          .kursivoitu = true,
                          .alleviivattu = true};
  ASSERT_TRUE(TallennaTekstityyli(true, c, taulu, uusi));
  // Bold is stored as the font weight 700.
  EXPECT_EQ(kentta("S", QStringLiteral("STANDARD"), "ELINE"), QStringLiteral("700"));
  // In the style record this field holds the emphasis sum, here italic 2 + underline 4 = 6. The
  // colour 12 goes to the topic layers instead.
  EXPECT_EQ(kentta("S", QStringLiteral("STANDARD"), "ECOLOR"), QStringLiteral("6"));
  EXPECT_EQ(kentta("V", QStringLiteral("font_size"), "VX1"), QStringLiteral("2.5"));
  // Every topic layer takes the colour and keeps its line style.
  for (const char* aihe :
       {"LOHKOT_TXT", "LANNOITUS_TXT", "LANTA_TXT", "HOITO_TXT", "KORJUU_TXT", "VAPAA_TXT"}) {
    EXPECT_EQ(kentta("L", QLatin1String(aihe), "ECOLOR"), QStringLiteral("12")) << aihe;
    EXPECT_EQ(kentta("L", QLatin1String(aihe), "ELINE"), QStringLiteral("2")) << aihe;
  }
  // Read into the style that still holds the first values, so each field compared below has to be
  // overwritten; the font's outer blanks are gone.
  ASSERT_TRUE(LueTekstityyli(true, c, taulu, luettu));
  EXPECT_EQ(luettu.fontti, QStringLiteral("Times"));
  EXPECT_EQ(luettu.korkeusM, 2.5);
  EXPECT_EQ(luettu.pisteet, 14);
  EXPECT_EQ(luettu.vari, 12);
  EXPECT_TRUE(luettu.lihavoitu && luettu.kursivoitu && luettu.alleviivattu);
  EXPECT_FALSE(luettu.yliviivattu);
}

TEST_F(TextStyle, StyleWithoutItsSizeRecordIsNeitherReadNorWritten) {
  ASSERT_TRUE(AvaaKarttataulu(taulu, 1, c));
  for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1))
    if (c.GetField(QStringLiteral("DESCR")).trimmed() == QLatin1String("font_size")) {
      c.DeleteCurrentRecord();
      break;
    }
  c.UseTable({});

  tTekstityyli tyyli;
  EXPECT_FALSE(LueTekstityyli(true, c, taulu, tyyli));
  // Font and colour differ from the stored "Arial" and 7, so a write that stopped halfway would
  // show in the records.
  tyyli.fontti = QStringLiteral("Times");
  tyyli.vari = 3;
  EXPECT_FALSE(TallennaTekstityyli(true, c, taulu, tyyli));
  // Nothing of the failed write stays.
  EXPECT_EQ(kentta("S", QStringLiteral("STANDARD"), "TEXT"), QStringLiteral("Arial"));
  EXPECT_EQ(kentta("L", QStringLiteral("LOHKOT_TXT"), "ECOLOR"), QStringLiteral("7"));

  EXPECT_FALSE(LueTekstityyli(true, c, taulu + QStringLiteral("_ei"), tyyli));
}

TEST_F(TextStyle, HeightInMetresFollowsMapAndBitmapHeight) {
  asetaKartanKoko(100, 200);
  const QFont arial(QStringLiteral("Arial"));
  // The pixel height depends on the fonts of the machine, so it is measured here and the expected
  // value built from it.
  const double pikselit = TekstinKorkeusPikseleina(arial, 12);
  ASSERT_GT(pikselit, 10);
  EXPECT_GT(TekstinKorkeusPikseleina(arial, 24), pikselit);

  double korkeus = 0;
  ASSERT_TRUE(FonttikokoMetreiksi(true, taulu, kuva, c, korkeus, 12, arial));
  // Metres a pixel are 200 / 1000 = 0.2, and the result is divided by 1.5: a font 30 pixels high
  // would give 30 * 0.2 / 1.5 = 4 m.
  EXPECT_DOUBLE_EQ(korkeus, pikselit * (200.0 / 1000) / 1.5);

  EXPECT_FALSE(FonttikokoMetreiksi(true, taulu, kuva + QStringLiteral("x"), c, korkeus, 12, arial));
}

TEST(TextStyleNearestSize, SearchStopsAtTheFirstSizeNotNearer) {
  const QStringList koot = {"8", "10", "12", "14", "16", "20"};
  const QMap<double, double> korkeudet = {{8, 1.0},  {10, 1.3}, {12, 1.6},
                                          {14, 1.9}, {16, 2.2}, {20, 2.8}};
  auto korkeus = [&](double koko) -> std::optional<double> { return korkeudet.value(koko); };
  // The distances from 2.0 are 1.0, 0.7, 0.4, 0.1 and then 0.2, so the search stops at 16 and
  // keeps 14. For 0.5 the second size is already farther, and for 9.0 each one is nearer up to the
  // last.
  EXPECT_EQ(ValitseLahinFonttikoko(koot, 2.0, korkeus), 14);
  EXPECT_EQ(ValitseLahinFonttikoko(koot, 0.5, korkeus), 8);
  EXPECT_EQ(ValitseLahinFonttikoko(koot, 9.0, korkeus), 20);
  // With no height to compare, the choice falls back to 12.
  EXPECT_EQ(ValitseLahinFonttikoko(koot, 2.0, [](double) { return std::nullopt; }), 12);
}

TEST_F(TextStyle, NewMapSizeRecomputesTheStoredHeight) {
  asetaKartanKoko(100, 300);
  ASSERT_TRUE(PaivitaTekstinKorkeus(c, taulu, kuva, true, QFont(QStringLiteral("Arial"))));
  tTekstityyli tyyli;
  ASSERT_TRUE(LueTekstityyli(true, c, taulu, tyyli));
  // The same formula with 300 / 1000 = 0.3 m a pixel and the 12 points stored in the style.
  EXPECT_NEAR(tyyli.korkeusM,
              TekstinKorkeusPikseleina(QFont(QStringLiteral("Arial")), 12) * 0.3 / 1.5, 1e-9);
  EXPECT_EQ(tyyli.fontti, QStringLiteral("Arial"));
  EXPECT_EQ(tyyli.pisteet, 12);

  // A map of no height gives no height: the stored one becomes 21 m.
  asetaKartanKoko(100, 0);
  // Still reports success: the fallback is written over the height computed above.
  EXPECT_TRUE(PaivitaTekstinKorkeus(c, taulu, kuva, true, QFont(QStringLiteral("Arial"))));
  ASSERT_TRUE(LueTekstityyli(true, c, taulu, tyyli));
  EXPECT_EQ(tyyli.korkeusM, 21);
}
