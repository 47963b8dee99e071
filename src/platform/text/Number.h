// SPDX-License-Identifier: MIT
#pragma once
// Number <-> text conversions of the original runtime that stored texts,
// messages and rules depend on. They are exact re-creations, quirks included:
// the stored plans and the expected texts were made with them.

#include <QString>
#include <concepts>
#include <optional>

namespace ralvo::text {

// The user's decimal separator. The program was written for a Finnish system,
// whose decimal sign is a comma: every pattern format and plain number text
// shows "," ("5,50"), and the program turns it into "." itself wherever a
// number is read back (PilkkuPisteeksi, NormalisoiLuku).
inline constexpr QChar kDecimalSeparator = u',';

// Str: the number with one blank in front when it is not negative and "-"
// when it is; "." as decimal point; no "0" before the point (" .5"); up to
// 15 significant digits for a double and 7 for a float, the exponent form
// ("1E+15", "1E-05") outside 1E-5 .. 1E+15 (1E+7 for a float).
QString strInteger(long long value);
QString str(double value);
QString str(float value);
template <std::integral T>
requires(!std::same_as<T, bool>) QString str(T value) {
  return strInteger(static_cast<long long>(value));
}

// The plain conversion of a number joined to a text: no blank, "0" before the
// point, the user's decimal separator ("0,5", "-12", "1,5E-07").
QString cstr(double value);
QString cstr(float value);
template <std::integral T>
requires(!std::same_as<T, bool>) QString cstr(T value) {
  return QString::number(static_cast<long long>(value));
}

// Val: the number that the text begins with. Blanks, tabs and line breaks are
// skipped wherever they are (" 1 2" reads 12); a sign, digits, "." as the only
// decimal point and an exponent ("E" or "D") are read up to the first other
// character; a text that does not begin with a number gives 0 ("abc", "1,5"
// reads 1). A number beyond the range of a double raises Error 6.
double val(const QString& text);

// CInt / CLng: rounds to the nearest whole number, halves to the even one
// (2.5 -> 2, 3.5 -> 4), and raises Error 6 "Overflow" outside 16 / 32 bits.
short cint(double value);
int clng(double value);

// The whole part toward zero, held within an int: a number another program
// stored in a file never overflows the conversion (NaN gives 0).
int boundedInt(double value);

// Int and Fix: the whole part toward minus infinity (Int(-1.5) = -2) and
// toward zero (Fix(-1.5) = -1).
double intPart(double value);
double fixPart(double value);

// The decimal number a single-precision value shows: the shortest decimal
// that reads back to the same single (1.9f gives 1.9, not 1.8999999761...).
// A user who typed 1.9 into a single column meant 1.9.
double shownDecimal(float value);
// A product or quotient of short decimals as decimal arithmetic gives it: the
// binary error beyond 12 significant digits is dropped, so that a whole part
// or a rounding of it does not fall one short (0.29 * 100 gives 29, not
// 28.999999999999996). Infinite and NaN values are returned as they are.
double decimalResult(double value);
// How a figure's half goes: up as Int(x + 0.5) rounds it (-2.5 to -2), to
// the even number as CInt does, or away from zero as a Format pattern does.
enum class Half { Up, Even, AwayFromZero };
// The one rounding of a figure a user sees, to a whole number: the figure as
// decimal arithmetic gives it (decimalResult), never a single-precision
// product's binary shortfall, so that 13 % of 450 kg (58.5) gives 59 and
// 270 kg/ha on 7.45 ha (2011.5) 2012 on the window, in the store, on every
// sheet and in the bookkeeping alike. A single-precision operand is taken
// as the decimal it shows (shownDecimal) before it is multiplied.
double roundFigure(double value, Half half = Half::Up);

// IsNumeric and the value it accepts: optional blanks around, an optional
// leading sign, digits with at most one decimal separator ("," or "."), at
// least one digit. No exponent, grouping or currency forms: no field of the
// program takes them, and refusing them keeps letters out of number fields.
std::optional<double> parseNumber(const QString& text);
bool isNumeric(const QString& text);

}  // namespace ralvo::text
