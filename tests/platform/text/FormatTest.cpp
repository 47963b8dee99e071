// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/text/Format.h"

using ralvo::text::format;
using ralvo::text::detail::formatParsed;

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

// The plain patterns ("0", "0.00", "0.####" ...) are written by a shorter way
// than the rest: it must give what the parsed pattern gives, to the
// character, for every float and double. Patterns that only look plain are
// in the table too, so that none is taken for a plain one.
TEST(Format, PlainPatternsGiveWhatTheParsedPatternGives) {
  const char* patterns[] = {"0",
                            "0.",
                            "0.0",
                            "0.00",
                            "0.000",
                            "0.0#",
                            "0.0##",
                            "0.0###",
                            "0.#",
                            "0.##",
                            "0.###",
                            "0.####",
                            "0.0000000000000000000000#",
                            "00.0",
                            "#.00",
                            "0.#0",
                            "0.00 t",
                            "0.0;0.0",
                            "-0.0",
                            "0.0%",
                            "0,0",
                            "0.0.0"};
  using D = std::numeric_limits<double>;
  using F = std::numeric_limits<float>;
  const double edges[] = {0.0,
                          -0.0,
                          0.5,
                          -0.5,
                          1.5,
                          2.5,
                          -2.5,
                          0.05,
                          0.005,
                          1.005,
                          -1.005,
                          0.00005,
                          0.99995,
                          9.99995,
                          -9.99995,
                          99999.5,
                          0.45,
                          0.04999999,
                          2.675,
                          0.1,
                          1.0 / 3,
                          -2.0 / 3,
                          999999.95,
                          9999999.5,
                          16777217,
                          1e15,
                          1e16,
                          123456789012345678.0,
                          1e300,
                          -1e300,
                          D::max(),
                          -D::max(),
                          D::min(),
                          D::denorm_min(),
                          -D::denorm_min(),
                          1e-300,
                          F::max(),
                          F::min(),
                          F::denorm_min(),
                          D::infinity(),
                          -D::infinity(),
                          D::quiet_NaN(),
                          0.0001,
                          0.00015,
                          -0.00005};
  for (const char* pattern : patterns) {
    for (const double v : edges) {
      ASSERT_EQ(format(v, pattern).toStdString(), formatParsed(v, pattern).toStdString())
          << pattern << " " << v;
      const float f = float(v);
      ASSERT_EQ(format(f, pattern).toStdString(), formatParsed(f, pattern).toStdString())
          << pattern << " " << f;
    }
  }
  // A sweep of any bits and of amounts as a farm's figures are, whole and
  // halves of a last decimal, signed; each value under one pattern in turn.
  std::mt19937_64 bits(20261216);
  const auto check = [&](std::size_t i, double v) {
    const char* pattern = patterns[i % std::size(patterns)];
    ASSERT_EQ(format(v, pattern).toStdString(), formatParsed(v, pattern).toStdString())
        << pattern << " " << v;
    const float f = float(v);
    ASSERT_EQ(format(f, pattern).toStdString(), formatParsed(f, pattern).toStdString())
        << pattern << " " << f;
  };
  for (std::size_t i = 0; i < 100000; ++i) {
    const std::uint64_t b = bits();
    check(i, std::bit_cast<double>(b));
    const float f = std::bit_cast<float>(std::uint32_t(b >> 32));
    ASSERT_EQ(format(f, patterns[i % 12]).toStdString(),
              formatParsed(f, patterns[i % 12]).toStdString())
        << f;
    const double scale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const double whole = double(b % 100000000) + ((b >> 40) & 1 ? 0.5 : 0.0);
    const double amount = whole / scale[(b >> 41) % 7];
    check(i, (b >> 44) & 1 ? -amount : amount);
  }
}

}  // namespace

// A figure shown in a window or on a sheet: Str's text with the decimal
// comma, its blank kept; and read back from what the windows and the user
// write.
TEST(StrShown, StrWithTheUsersDecimalSeparator) {
  using ralvo::text::strShown;
  const struct {
    double value;
    const char* stored;
    const char* shown;
  } cases[] = {
      {6.2, " 6.2", " 6,2"}, {12.9, " 12.9", " 12,9"},         {0.5, " .5", " 0,5"},
      {-0.5, "-.5", "-0,5"}, {-1.25, "-1.25", "-1,25"},        {32, " 32", " 32"},
      {0, " 0", " 0"},       {1.5e-7, " 1.5E-07", " 1,5E-07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ralvo::text::str(c.value), QString::fromLatin1(c.stored)) << c.value;
    EXPECT_EQ(strShown(c.value), QString::fromLatin1(c.shown)) << c.value;
  }
  EXPECT_EQ(strShown(2.55f), " 2,55");
  EXPECT_EQ(strShown(7), " 7");
}

TEST(ValShown, ReadsTheCommaAndThePoint) {
  using ralvo::text::valShown;
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {" 6,2", 6.2}, {"6.2", 6.2}, {"12,5 kg", 12.5}, {"-0,5", -0.5},   {"2,55 t", 2.55},
      {"", 0},       {"-", 0},     {"1.5,3", 1.5},    {" 1 2,5", 12.5}, {"1,5E-07", 1.5e-7}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(valShown(QString::fromUtf8(c.text)), c.value) << c.text;
}
