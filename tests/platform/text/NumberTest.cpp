// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Error.h"
#include "platform/text/Number.h"

using namespace ralvo;
using namespace ralvo::text;

namespace {

// Runs tables of inputs through the number conversions and roundings, with the input in the
// failure message. str leaves a blank where a minus would stand, while cstr leaves it out and
// writes a decimal comma. val reads as far as a number goes, whereas isNumeric and parseNumber
// take the whole text or nothing. Results too large for val, cint or clng are expected as an
// Error, but boundedInt holds them at the limits of an int.
struct StrCase {
  double value;
  const char* text;
};

TEST(Str, DoubleAsTheRuntimeWroteIt) {
  // Plain digits end where 15 no longer suffice: 123456789012345 is written out, 1e15 takes an
  // exponent. On the small side 0.0001 stays plain and 0.00001 becomes 1E-05. Negative zero must
  // show no sign.
  const StrCase cases[] = {
      {0, " 0"},
      {-0.0, " 0"},
      {45, " 45"},
      {-45, "-45"},
      {0.5, " .5"},
      {-0.5, "-.5"},
      {1.25, " 1.25"},
      {0.1 + 0.2, " .3"},  // 15 significant digits hide the binary tail
      {1.0 / 3, " .333333333333333"},
      {123456789012345.0, " 123456789012345"},
      {1e15, " 1E+15"},
      {-2.5e20, "-2.5E+20"},
      {0.0001, " .0001"},
      {0.00001, " 1E-05"},
      {1.5e-7, " 1.5E-07"},
  };
  for (const StrCase& c : cases) EXPECT_EQ(str(c.value), QString(c.text)) << c.value;
}

TEST(Str, FloatKeepsSevenDigits) {
  // The limit for a float is seven digits: 9999999 is still plain, while 1e7 needs eight and takes
  // an exponent.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.1f, " 1.1"},  // not 1.10000002384186
      {0.1f * 3, " .3"}, {12345.67f, " 12345.67"}, {-2.675f, "-2.675"},
      {1e7f, " 1E+07"},  {9999999.f, " 9999999"},
  };
  for (const auto& c : cases) EXPECT_EQ(str(c.value), QString(c.text)) << c.value;
}

TEST(Str, WholeNumbersOfEveryWidth) {
  EXPECT_EQ(str(50), " 50");
  EXPECT_EQ(str(short(-300)), "-300");
  EXPECT_EQ(str(0L), " 0");
  // Too large for a 32-bit int, so narrowing on the way would change the digits.
  EXPECT_EQ(str(3000000000LL), " 3000000000");
  EXPECT_EQ(str(-1), "-1");
  EXPECT_EQ(str(9), " 9");
  EXPECT_EQ(str(-10), "-10");
  EXPECT_EQ(str(std::numeric_limits<long long>::max()), " 9223372036854775807");
  // The lowest long long has no positive counterpart, so negating it in its own type to write the
  // digits would overflow.
  EXPECT_EQ(str(std::numeric_limits<long long>::min()), "-9223372036854775808");
  // Two blanks in the result: the text's own and the one str puts in place of a sign.
  EXPECT_EQ(QStringLiteral("Suurin sallittu lukuarvo on ") + str(50),
            "Suurin sallittu lukuarvo on  50");
}

TEST(Cstr, PlainTextWithTheUsersDecimalSeparator) {
  // The zero before the separator is kept here; str writes the same value as " .5".
  EXPECT_EQ(cstr(0.5), "0,5");
  EXPECT_EQ(cstr(-12.0), "-12");
  EXPECT_EQ(cstr(1.1f), "1,1");
  EXPECT_EQ(cstr(1.5e-7), "1,5E-07");
  EXPECT_EQ(cstr(7), "7");
}

TEST(Val, ReadsTheLeadingNumber) {
  // Blanks, tabs and line breaks are skipped even between digits, so "\t3\n4" is 34. A comma ends
  // the number: "1,5" gives 1. An exponent without digits is dropped, as in "2e+", and one too
  // small gives 0 without an error.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12}, {"abc", 0},   {"", 0},       {" 1 2", 12},   {"  -  12", -12},  {"+7", 7},
      {"1.5", 1.5},  {".5", 0.5},  {"1,5", 1},    {"1.2.3", 1.2}, {"-", 0},          {".", 0},
      {"1e3", 1000}, {"2D2", 200}, {"2e", 2},     {"2e+", 2},     {"1.5E-1x", 0.15}, {"\t3\n4", 34},
      {"12-3", 12},  {"0x1A", 0},  {"1e-400", 0}, {"ä5", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.value) << c.text;
}

TEST(Val, HugeNumberIsOverflow) {
  try {
    val("1e400");
    // Reached only if val returns; FAIL leaves the test by a return, so the catch below does not
    // see it.
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

TEST(Cint, RoundsHalvesToEven) {
  // A half goes to the even neighbour: 2.5 to 2, 3.5 to 4. The range holds for the rounded value,
  // so -32768.5 passes as -32768.
  const struct {
    double value;
    int result;
  } cases[] = {
      {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, 0},      {-1.5, -2},
      {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {32767, 32767}, {-32768.5, -32768},
  };
  for (const auto& c : cases) EXPECT_EQ(cint(c.value), c.result) << c.value;
  EXPECT_EQ(clng(2147483647.4), 2147483647);
  EXPECT_EQ(clng(-4.5), -4);
}

TEST(Cint, OutOfRangeRaisesError6) {
  // 32767.5 rounds to the even 32768, one past the 16-bit maximum. NaN is false in every ordered
  // comparison, so a check that only asks whether v is below or above the limits would miss it.
  for (double v : {32767.5, -32769.0, 1e10, std::nan("")}) {
    try {
      cint(v);
      ADD_FAILURE() << v;
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 6);
    }
  }
  EXPECT_THROW(clng(2147483647.5), Error);
  EXPECT_THROW(clng(-2147483649.0), Error);
}

TEST(IntFix, WholeParts) {
  // intPart goes down and fixPart towards zero, so they differ only for negative fractions: -1.5
  // gives -2 and -1.
  const struct {
    double value, intValue, fixValue;
  } cases[] = {
      {1.5, 1, 1}, {-1.5, -2, -1}, {-0.1, -1, 0}, {2, 2, 2}, {-2, -2, -2}, {0.99, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(intPart(c.value), c.intValue) << c.value;
    EXPECT_EQ(fixPart(c.value), c.fixValue) << c.value;
  }
}

// A number another program stored, however large, is held within an int.
TEST(BoundedInt, TheWholePartHeldWithinAnInt) {
  // Converting a double outside int's range is undefined in C++, so the limits have to be applied
  // before the cast. 2147483648 is the first whole number above them.
  const struct {
    double value;
    int whole;
  } cases[] = {
      {12.9, 12},
      {-12.9, -12},
      {2147483647.0, std::numeric_limits<int>::max()},
      {2147483648.0, std::numeric_limits<int>::max()},
      {1e300, std::numeric_limits<int>::max()},
      {-1e300, std::numeric_limits<int>::min()},
      {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(boundedInt(c.value), c.whole) << c.value;
}

TEST(IsNumeric, AcceptsPlainNumbersOnly) {
  const struct {
    const char* text;
    bool numeric;
    double value;
  } cases[] = {
      {"12", true, 12},   {" 12 ", true, 12}, {"-05", true, -5}, {"+3", true, 3},
      {"1.5", true, 1.5}, {"1,5", true, 1.5}, {"5.", true, 5},   {",5", true, 0.5},
      {"", false, 0},     {" ", false, 0},    {".", false, 0},   {"-", false, 0},
      {"1.5.", false, 0}, {"1,5.", false, 0}, {"12a", false, 0}, {"1 2", false, 0},
      {"1e3", false, 0},  {"--1", false, 0},  {"1-", false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isNumeric(c.text), c.numeric) << c.text;
    // The result is dereferenced, so rows without a number are left out; their value column is not
    // used.
    if (c.numeric) {
      EXPECT_DOUBLE_EQ(*parseNumber(c.text), c.value) << c.text;
    }
  }
}

// A single-precision value counts as the decimal it shows, and a product of
// such decimals as decimal arithmetic gives it, so that a whole part or a
// rounding taken of it does not fall one short.
TEST(ShownDecimal, SinglesAndTheirProductsAsDecimalArithmetic) {
  // 0.29f is about 0.28999999 as a double, and even 0.29 * 100 gives 28.999999999999996, whose
  // whole part is 28. shownDecimal mends the factor and decimalResult the product, giving 29.
  const struct {
    float single;
    double shown;
    double times;
    double whole;  // the whole part of the product
  } cases[] = {{1.9f, 1.9, 130, 247},    {2.7f, 2.7, 10, 27},       {0.8f, 0.8, 35, 28},
               {3.6f, 3.6, 5, 18},       {0.29f, 0.29, 100, 29},    {2.35f, 2.35, 300, 705},
               {-1.9f, -1.9, 130, -247}, {1234.9f, 1234.9, 1, 1234}};
  for (const auto& c : cases) {
    EXPECT_EQ(shownDecimal(c.single), c.shown) << c.single;
    EXPECT_EQ(intPart(decimalResult(shownDecimal(c.single) * c.times)), c.whole)
        << c.single << " x " << c.times;
  }
  EXPECT_EQ(decimalResult(0.29 * 100), 29);
  EXPECT_EQ(decimalResult(0.7 * 45), 31.5);
  // Twelve significant digits are kept.
  EXPECT_EQ(decimalResult(1.0 / 3), 0.333333333333);
  EXPECT_TRUE(std::isinf(decimalResult(HUGE_VAL)));
  // Halves up of the decimal figure: 0.29 x 50 is 14.5, the double 14.499999999999998.
  EXPECT_EQ(roundFigure(0.29 * 50), 15);
  EXPECT_EQ(roundFigure(-2.5), -2);
  EXPECT_EQ(roundFigure(2.4999), 2);
}

// Each way a half goes, on both sides of zero and on a decimal figure whose
// double falls short of the half (0.29 x 50, 14.499999999999998).
TEST(Number, RoundFigureTakesEachHalfItsOwnWay) {
  // Columns are half up, half to even and half away from zero. -2.5 gives -2, -2, -3 and cannot
  // tell the first two apart; -3.5 gives -3, -4, -4 and does.
  const struct {
    double luku;
    double ylos, parillinen, poispain;
  } tapaukset[] = {
      {2.5, 3, 2, 3},        {3.5, 4, 4, 4},   {-2.5, -2, -2, -3},      {-3.5, -3, -4, -4},
      {0.5, 1, 0, 1},        {-0.5, 0, 0, -1}, {0.29 * 50, 15, 14, 15}, {-0.29 * 50, -14, -14, -15},
      {-2.4999, -2, -2, -2},
  };
  for (const auto& t : tapaukset) {
    EXPECT_EQ(roundFigure(t.luku, Half::Up), t.ylos) << t.luku;
    EXPECT_EQ(roundFigure(t.luku, Half::Even), t.parillinen) << t.luku;
    EXPECT_EQ(roundFigure(t.luku, Half::AwayFromZero), t.poispain) << t.luku;
  }
}

}  // namespace
