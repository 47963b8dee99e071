// SPDX-License-Identifier: MIT
#pragma once
// The runtime's Format with a number pattern, as far as the program uses it:
// "0", "0.0", "0.00", "0.000", "0.0##", "0.0###", "0.###", "0.####", " 0",
// "+0;-0", "+0;-0;0", "+0;-0;+0", "+0;-0;-0", "+0.0;-0.0;0.0", " 0;-0",
// " +0; -0", "0.0;0.0", "0.0 m", "0.0 t", "#,##0".
//
// Sections: "positive;negative;zero". The negative section formats the
// absolute value, its own characters giving the sign; with one section a
// negative number gets "-" in front of the whole result. The section is
// chosen by the value itself, so -0.3 under "+0;-0;0" gives "-0".
// Placeholders: "0" a digit always shown, "#" a digit shown when needed, "."
// the decimal separator (always shown when in the pattern: 12 under "0.##"
// gives "12,"), "," between integer placeholders groups thousands, "%" scales
// by 100. Other characters, "\x" and "..." are shown as they are, before or
// after the number. Rounding is half away from zero on the number's 15 (a
// float's 7) significant decimal digits, so 1.005 under "0.00" gives "1,01".
// The decimal separator is the user's, kDecimalSeparator (a comma).

#include <QString>
#include <concepts>

#include "platform/text/Number.h"

namespace ralvo::text {

QString format(double value, const QString& pattern);
QString format(float value, const QString& pattern);
template <std::integral T>
requires(!std::same_as<T, bool>) QString format(T value, const QString& pattern) {
  return format(static_cast<double>(value), pattern);
}

// format's text without the separator it may end with: 12 under "0.###"
// gives "12", 2.35 "2,35" (the shown form of what NormalisoiLuku stores).
QString formatTrimmed(double value, const QString& pattern);
QString formatTrimmed(float value, const QString& pattern);

// Str's text as a window or a sheet shows it: the leading blank of a number
// that is not negative, the user's decimal separator and the zero before it
// (" 6,2", " 0,5", "-1,25"). Str's own text with its point is what is
// stored; a figure the user reads is this one.
QString strShown(double value);
QString strShown(float value);
template <std::integral T>
requires(!std::same_as<T, bool>) QString strShown(T value) {
  return strInteger(static_cast<long long>(value));
}

// The number a shown text begins with, read as Val reads it but with "," or
// "." as its decimal separator: what strShown, cstr, format and the user's
// typing write ("12,5 kg" reads 12.5). A text that does not begin with a
// number gives 0; one beyond a double's range raises Error 6 as Val does.
double valShown(const QString& text);

namespace detail {
// Every pattern parsed and applied section by section, the plain ones ("0",
// "0.00", "0.####" ...) too, which format() writes by a shorter way: the
// yardstick that shorter way is tested against.
QString formatParsed(double value, const QString& pattern);
QString formatParsed(float value, const QString& pattern);
}  // namespace detail

}  // namespace ralvo::text
