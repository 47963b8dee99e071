#include <gtest/gtest.h>

#include <limits>

#include "platform/text/Format.h"

using ralvo::text::format;

namespace {

struct FormatCase {
  double value;
  const char* pattern;
  const char* text;
};

TEST(Format, PatternsOfTheProgram) {
  const FormatCase cases[] = {
      // Fixed decimals, comma as the decimal sign, halves away from zero.
      {5.5, "0.00", "5,50"},
      {12.345, "0.00", "12,35"},
      {1.005, "0.00", "1,01"},
      {-1.005, "0.00", "-1,01"},
      {0.004, "0.00", "0,00"},
      {-0.004, "0.00", "-0,00"},
      {55, "0.0", "55,0"},
      {0.05, "0.0", "0,1"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.4, "0", "0"},
      {9.9996, "0.000", "10,000"},
      {1234567.891, "0.000", "1234567,891"},
      // Optional decimals leave the separator when none are shown.
      {12, "0.####", "12,"},
      {12.5, "0.####", "12,5"},
      {0.33333, "0.####", "0,3333"},
      {3.00004, "0.####", "3,"},
      {2, "0.0###", "2,0"},
      {2.12345, "0.0###", "2,1235"},
      {1.5, "0.0##", "1,5"},
      {1.2345, "0.###", "1,235"},
      {0.5, "#.00", ",50"},
      // Sections.
      {45, "+0;-0", "+45"},
      {-45, "+0;-0", "-45"},
      {0, "+0;-0", "+0"},
      {0, "+0;-0;0", "0"},
      {0, "+0;-0;+0", "+0"},
      {0, "+0;-0;-0", "-0"},
      {-0.3, "+0;-0;0", "-0"},
      {0.3, "+0;-0;0", "+0"},
      {-4.25, "+0.0;-0.0;0.0", "-4,3"},
      {0, "+0.0;-0.0;0", "0"},
      {7, " 0;-0", " 7"},
      {-7, " 0;-0", "-7"},
      {7, " +0; -0", " +7"},
      {-7, " +0; -0", " -7"},
      {0, " +0; -0", " +0"},
      {-3.25, "0.0;0.0", "3,3"},
      // Literal text around the number.
      {70, "0.0 m", "70,0 m"},
      {1.25, "0.0 t", "1,3 t"},
      {5, " 0", " 5"},
      {-5, " 0", "- 5"},
      {5, "0 \"kg\"", "5 kg"},
      {5, "\\#0", "#5"},
      // Grouping and per cent.
      {1234567, "#,##0", "1\u00A0234\u00A0567"},
      {999, "#,##0", "999"},
      {0, "#,##0", "0"},
      {0.125, "0.0%", "12,5%"},
      // Rounding carries into new digits.
      {9.99, "0.0", "10,0"},
      {99.5, "0", "100"},
      {1e20, "0", "100000000000000000000"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(format(c.value, c.pattern), QString::fromUtf8(c.text))
        << c.value << " / " << c.pattern;
}

TEST(Format, FloatRoundsOnSevenDigits) {
  // As a double 2.675f is 2.67499995..., the runtime saw 2.675000.
  EXPECT_EQ(format(2.675f, "0.00"), "2,68");
  EXPECT_EQ(format(double(2.675f), "0.00"), "2,67");
  EXPECT_EQ(format(0.1f, "0.0###"), "0,1");
}

TEST(Format, WholeNumbersAndEmptyPattern) {
  EXPECT_EQ(format(-20, "+0;-0"), "-20");
  EXPECT_EQ(format(short(10), "+0;-0;0"), "+10");
  EXPECT_EQ(format(1.5, ""), "1,5");
}

// A damaged plan's number may be an infinity or NaN: shown as the general
// form shows it, under every kind of pattern, float or double.
TEST(Format, NonFiniteValuesAsTheirGeneralForm) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  for (const char* pattern : {"0.####", "+0;-0;0", "#,##0", "0.0 t", "0%"}) {
    EXPECT_EQ(format(inf, pattern), "inf") << pattern;
    EXPECT_EQ(format(-inf, pattern), "-inf") << pattern;
    EXPECT_EQ(format(float(inf), pattern), "inf") << pattern;
    EXPECT_EQ(format(nan, pattern), "nan") << pattern;
  }
}

}  // namespace
