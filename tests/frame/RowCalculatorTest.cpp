// SPDX-License-Identifier: MIT
// The row calculator's rows, sum, printed layout and placement.
#include <gtest/gtest.h>

#include "frame/RowCalculator.h"

using namespace ralvo;

namespace {

// One unit a character: the row width of twelve "0" is 12.
double merkkeina(const QString& s) {
  return double(s.size());
}

// A proportional font: digits and signs of different widths.
double suhteellinen(const QString& s) {
  double w = 0;
  for (QChar c : s) w += c == u',' ? 0.1 : c == u'1' ? 0.15 : c.isDigit() ? 0.2 : 0.3;
  return w;
}

// With merkkeina as the measure a width is a character count. The number with its sign and the
// blanks after it come to 12, and the leading blank is not counted: "+1,5" takes 8 blanks, "-3"
// takes 10, and a number of 12 digits with its sign gets none.
TEST(RowCalculator, RowsTakeASignPaddingAndTheExplanation) {
  const struct {
    const char* luku;
    const char* selite;
    const char* rivi;
  } cases[] = {
      {"1,5", "Lohko 1", " +1,5        [Lohko 1]"},
      {"  -3", "", " -3          "},
      {"+2", "   ", " +2          "},
      {"123456789012", " x ", " +123456789012[ x ]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.luku);
    const QString rivi = laskimenRivi(c.luku, c.selite, merkkeina, 12);
    EXPECT_EQ(rivi, c.rivi);
    // The row keeps the blanks inside the brackets, "[ x ]", and reading it back trims them. An
    // explanation of nothing but blanks leaves no brackets and reads back as empty.
    EXPECT_EQ(rivinSelite(rivi), QString(c.selite).trimmed());
  }
  // A font wider than the row: no blanks; a narrow one: at most 50.
  EXPECT_EQ(laskimenRivi(
                "5", "", [](const QString&) { return 100.0; }, 12),
            " +5");
  // A text measured as zero never reaches the width of 12, so the cap is what ends the padding
  // here.
  EXPECT_EQ(laskimenRivi(
                "5", "", [](const QString&) { return 0.0; }, 12),
            " +5" + QString(50, u' '));
  // The sign stays with the number so that the rows can be added up; the leading blank, the
  // padding and the explanation go.
  EXPECT_EQ(rivinLuku(" +1,5        [Lohko 1]"), "+1,5");
}

// Accepting a number turns the point into a comma but keeps surrounding blanks, so " 2 " stays " 2
// ", while the negated form is trimmed to "-2". Refused text gets no minus sign, though the first
// point in it still becomes a comma: "1.2.3" gives "1,2.3".
TEST(RowCalculator, NumbersAcceptedAndNegated) {
  const struct {
    const char* syote;
    const char* luku;  // null: refused
    const char* vasta;
  } cases[] = {
      {"1.5", "1,5", "-1,5"}, {"0,25", "0,25", "-0,25"},   {"-3", "-3", "3"},
      {"3", "3", "-3"},       {" 2 ", " 2 ", "-2"},        {"abc", nullptr, "abc"},
      {"", nullptr, ""},      {"1.2.3", nullptr, "1,2.3"}, {"1e5", nullptr, "1e5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.syote);
    const auto luku = laskimenLuku(c.syote);
    EXPECT_EQ(luku.has_value(), c.luku != nullptr);
    // A failed EXPECT does not stop the test, so this keeps an empty optional or a null pointer
    // from being used after a mismatch.
    if (luku && c.luku) {
      EXPECT_EQ(*luku, c.luku);
    }
    EXPECT_EQ(vastaluku(c.syote), c.vasta);
  }
}

// Decimals are counted from the text, so "+0,10" and "+1" give "+1,10" with the zero kept. In
// binary floating point 0.1 + 0.2 - 0.3 leaves a tiny remainder, which must still print as "+0,0".
// One unreadable row turns the whole sum into " ? ".
TEST(RowCalculator, SumHasASignAndTheMostDecimalsOfAnyRow) {
  const struct {
    QStringList rivit;
    const char* summa;
  } cases[] = {
      {{" +1,5   [Lohko 1]"}, "+1,5"},
      {{" +2   ", " +0,25  "}, "+2,25"},
      {{}, "+0"},
      {{" -3  "}, "-3"},
      {{" +0,10 ", " +1 "}, "+1,10"},
      {{" +0,1 ", " +0,2 ", " -0,3"}, "+0,0"},
      {{" +1 ", " +x [a]"}, " ? "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.summa);
    EXPECT_EQ(rivienSumma(c.rivit), c.summa);
  }
}

// The comma and two blanks stand between the name and the crop when both are chosen and have text.
// An empty crop therefore leaves no separator behind the name.
TEST(RowCalculator, ExplanationOfAMovedArea) {
  const struct {
    bool nimi, kasvi;
    const char* nimiTeksti;
    const char* kasviTeksti;
    const char* selite;
  } cases[] = {
      {true, true, "Kotipelto (123)", "ohra", "Kotipelto (123),  ohra"},
      {true, false, "Kotipelto", "ohra", "Kotipelto"},
      {false, true, "Kotipelto", "ohra", "ohra"},
      {false, false, "Kotipelto", "ohra", ""},
      {true, true, "Kotipelto", "", "Kotipelto"},
  };
  for (const auto& c : cases) {
    tLaskimenSiirtotapa tapa;
    tapa.mbSiirraNimi = c.nimi;
    tapa.mbSiirraKasvilaji = c.kasvi;
    EXPECT_EQ(siirronSelite(c.nimiTeksti, c.kasviTeksti, tapa), c.selite);
  }
}

TEST(RowCalculator, PrintedNumbersLineUpAtTheSumsComma) {
  const QStringList rivit{" +12,5   [Lohko 1]", " +3    ", " +0,25 [Ojan varsi]"};
  const QString summa = rivienSumma(rivit);
  ASSERT_EQ(summa, "+15,75");
  const Tulostesijoittelu s = tulostesijoittelu(rivit, summa, suhteellinen, 0.5, 29.7);
  const auto kokonaan = [](const QString& t) { return t.left(t.indexOf(u',')); };
  // b is where the part before the comma ends. "= +15" measures 0.3 + 0.3 + 0.3 + 0.15 + 0.2 =
  // 1.25, so b is 3.75; the explanations start at c, which is 3.75 + 0.4 + 1 = 5.15.
  EXPECT_DOUBLE_EQ(s.b, 2.5 + suhteellinen("= +15"));
  EXPECT_DOUBLE_EQ(s.c, s.b + suhteellinen("75") + 1);
  // A row gives one text for its number and a second one if it has an explanation: 2 + 1 + 2, and
  // the sum comes last. Hence the numbers are at 0, 2 and 3.
  ASSERT_EQ(s.tekstit.size(), 6u);
  // Numbers: the part before the comma (the whole "+3") ends at b.
  for (int i : {0, 2, 3}) {
    const auto& t = s.tekstit[std::size_t(i)];
    const QString ennen = t.teksti.contains(u',') ? kokonaan(t.teksti) : t.teksti;
    // The start moves with the measured width: "+12" is 0.65 wide and starts at 3.10, "+3" is 0.5
    // wide and starts at 3.25.
    EXPECT_DOUBLE_EQ(t.x + suhteellinen(ennen), s.b) << t.teksti.toStdString();
  }
  EXPECT_EQ(s.tekstit[1].teksti, "Lohko 1");
  EXPECT_DOUBLE_EQ(s.tekstit[1].x, s.c);
  EXPECT_DOUBLE_EQ(s.tekstit[1].y, s.tekstit[0].y);
  EXPECT_EQ(s.tekstit[3].teksti, "+0,25");
  EXPECT_DOUBLE_EQ(s.tekstit[3].y, 3.5);
  const auto& summaRivi = s.tekstit.back();
  EXPECT_EQ(summaRivi.teksti, "= +15,75");
  EXPECT_DOUBLE_EQ(summaRivi.x, 2.5);
  EXPECT_DOUBLE_EQ(summaRivi.x + suhteellinen("= +15"), s.b);
  // The line reaches the end of the longest decimals and stands on the line after the last row;
  // the sum one line below it.
  EXPECT_DOUBLE_EQ(s.viivanLoppu, s.tekstit[3].x + suhteellinen("+0,25"));
  EXPECT_DOUBLE_EQ(s.viivanY, 4.0);
  EXPECT_DOUBLE_EQ(summaRivi.y, 4.5);
  EXPECT_EQ(s.sivuja, 1);
}

TEST(RowCalculator, LongListsBreakToTheNextPage) {
  QStringList rivit;
  // Without explanations a row gives a single text, so the index of a text below is also its row
  // number.
  for (int i = 0; i < 60; ++i) rivit << " +1 ";
  // Page 10 cm: lines from 2.5 up to 7.5 cm, ten lines of 0.5 cm a page.
  const Tulostesijoittelu s = tulostesijoittelu(rivit, rivienSumma(rivit), merkkeina, 0.5, 10);
  // Sixty rows fill six pages exactly, which pushes the line and the sum to a seventh, page 6 when
  // counted from zero.
  EXPECT_EQ(s.sivuja, 7);
  EXPECT_EQ(s.tekstit[9].sivu, 0);
  EXPECT_DOUBLE_EQ(s.tekstit[9].y, 7.0);
  EXPECT_EQ(s.tekstit[10].sivu, 1);
  EXPECT_DOUBLE_EQ(s.tekstit[10].y, 2.5);
  EXPECT_EQ(s.viivanSivu, 6);
  EXPECT_DOUBLE_EQ(s.viivanY, 2.5);
  EXPECT_EQ(s.tekstit.back().sivu, 6);
  EXPECT_DOUBLE_EQ(s.tekstit.back().y, 3.0);
}

// The first top edge is 600 + 900 + 0 = 1500. Positions before the screen's edge become 0, and
// those beyond the far edges are held 400 inside them: 15000 - 400 = 14600 and 19200 - 400 =
// 18800.
TEST(RowCalculator, PlacementBesideThePlanWindowStaysOnTheScreen) {
  const struct {
    int yla, kehys, ruutuYla, vasen, ruutuVasen, ruutuLeveys, leveys;
    int yla2, vasen2;
  } cases[] = {
      {600, 900, 0, 300, 4000, 8000, 5000, 1500, 5800},
      {-3000, 900, 0, -9000, 0, 2000, 5000, 0, 0},
      {20000, 900, 0, 21000, 0, 2000, 5000, 14600, 18800},
  };
  for (const auto& c : cases) {
    const Laskimenpaikka p = laskimenPaikka(c.yla, c.kehys, c.ruutuYla, c.vasen, c.ruutuVasen,
                                            c.ruutuLeveys, c.leveys, 19200, 15000);
    EXPECT_EQ(p.yla, c.yla2);
    EXPECT_EQ(p.vasen, c.vasen2);
  }
}

}  // namespace
