// SPDX-License-Identifier: MIT
#include "platform/text/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "platform/Error.h"

namespace ralvo::text {
namespace {

[[noreturn]] void overflow() {
  throw Error(6, QStringLiteral("Overflow"));
}

// The runtime's general form: %G with the given precision, in the C locale
// (std::to_chars ignores the process locale that Qt sets on start-up).
std::string general(double value, int precision) {
  if (value == 0) return "0";  // also -0
  char buf[64];
  auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
  if (ec != std::errc()) return "0";
  std::string s(buf, end);
  // A small number whose plain form needs more places than the precision
  // (leading zeros included) is written in the exponent form: 1/30 gives
  // "3.33333333333333E-02", 0.05 stays "0.05".
  const auto point = s.find('.');
  if (s.find('e') == std::string::npos && std::fabs(value) < 1 && point != std::string::npos &&
      int(s.size() - point - 1) > precision) {
    auto [e2, ec2] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    if (ec2 == std::errc()) {
      s.assign(buf, e2);
      const auto e = s.find('e');
      std::string mantissa = s.substr(0, e), exp = s.substr(e);
      while (mantissa.back() == '0') mantissa.pop_back();
      if (mantissa.back() == '.') mantissa.pop_back();
      s = mantissa + exp;
    }
  }
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

// Str drops the zero before the point: "0.5" -> ".5", "-0.5" -> "-.5".
QString strFrom(std::string s, bool negative) {
  const std::size_t digits = negative ? 1 : 0;
  if (s.size() > digits + 1 && s[digits] == '0' && s[digits + 1] == '.') s.erase(digits, 1);
  QString out = QString::fromLatin1(s.data(), qsizetype(s.size()));
  return negative ? out : QStringLiteral(" ") + out;
}

QString cstrFrom(const std::string& s) {
  QString out = QString::fromLatin1(s.data(), qsizetype(s.size()));
  out.replace(u'.', kDecimalSeparator);
  return out;
}

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

}  // namespace

QString strInteger(long long value) {
  // The digits written from the end of a buffer: summary texts take one
  // for each parcel, and a number and a joined blank cost two strings.
  char16_t buf[21];
  char16_t* const end = std::end(buf);
  char16_t* p = end;
  // Unsigned, so that the smallest value has its magnitude too.
  unsigned long long u = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                   : static_cast<unsigned long long>(value);
  do {
    *--p = char16_t(u'0' + u % 10);
    u /= 10;
  } while (u != 0);
  *--p = value < 0 ? u'-' : u' ';
  return QString(reinterpret_cast<const QChar*>(p), end - p);
}

QString str(double value) {
  return strFrom(general(value, 15), value < 0);
}
QString str(float value) {
  return strFrom(general(value, 7), value < 0);
}
QString cstr(double value) {
  return cstrFrom(general(value, 15));
}
QString cstr(float value) {
  return cstrFrom(general(value, 7));
}

double val(const QString& text) {
  // Gather the characters that form the number, skipping blanks anywhere.
  std::string number;
  enum { Sign, Whole, Fraction, ExpSign, ExpDigits } state = Sign;
  std::string exponent;
  for (QChar c : text) {
    if (isBlank(c)) continue;
    const char ch = c.unicode() < 128 ? char(c.unicode()) : '\0';
    const bool digit = ch >= '0' && ch <= '9';
    if (state == Sign && (ch == '+' || ch == '-')) {
      number += ch;
      state = Whole;
    } else if ((state == Sign || state == Whole) && digit) {
      number += ch;
      state = Whole;
    } else if ((state == Sign || state == Whole) && ch == '.') {
      number += ch;
      state = Fraction;
    } else if (state == Fraction && digit) {
      number += ch;
    } else if ((state == Whole || state == Fraction) &&
               (ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd')) {
      exponent.assign(1, 'e');
      state = ExpSign;
    } else if (state == ExpSign && (ch == '+' || ch == '-')) {
      exponent += ch;
      state = ExpDigits;
    } else if ((state == ExpSign || state == ExpDigits) && digit) {
      exponent += ch;
      state = ExpDigits;
    } else {
      break;
    }
  }
  // An exponent counts only with digits ("2e" and "2e+" read 2).
  if (!exponent.empty() && std::isdigit(static_cast<unsigned char>(exponent.back())))
    number += exponent;

  const char* first = number.data();
  if (!number.empty() && number[0] == '+') ++first;  // from_chars takes no "+"
  double result = 0;
  const auto [ptr, ec] = std::from_chars(first, number.data() + number.size(), result);
  if (ec == std::errc::result_out_of_range) {
    // Underflow (a negative exponent) reads as 0; overflow is the runtime's error 6.
    if (exponent.size() > 1 && exponent[1] == '-') return 0;
    overflow();
  }
  if (ec != std::errc()) return 0;  // no digits: "", "-", "."
  (void)ptr;
  return result;
}

short cint(double value) {
  const double r = std::nearbyint(value);  // the default mode rounds halves to even
  if (!(r >= std::numeric_limits<short>::min() && r <= std::numeric_limits<short>::max()))
    overflow();
  return static_cast<short>(r);
}

int clng(double value) {
  const double r = std::nearbyint(value);
  if (!(r >= std::numeric_limits<int>::min() && r <= std::numeric_limits<int>::max())) overflow();
  return static_cast<int>(r);
}

int boundedInt(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                                     double(std::numeric_limits<int>::max())));
}

double shownDecimal(float value) {
  if (!std::isfinite(value)) return double(value);
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

double decimalResult(double value) {
  if (!std::isfinite(value) || value == 0) return value;
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 12).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

double roundFigure(double value, Half half) {
  const double d = decimalResult(value);
  switch (half) {
    case Half::Even:
      return std::nearbyint(d);  // the default mode rounds halves to even
    case Half::AwayFromZero:
      return std::round(d);
    case Half::Up:
      break;
  }
  return std::floor(d + 0.5);
}

double intPart(double value) {
  return std::floor(value);
}
double fixPart(double value) {
  return std::trunc(value);
}

std::optional<double> parseNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  std::string number;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
    if (t[i] == u'-') number += '-';
    ++i;
  }
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c >= u'0' && c <= u'9') {
      number += char(c.unicode());
      digits = true;
    } else if ((c == u',' || c == u'.') && !point) {
      number += '.';
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  double result = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), result);
  if (ec != std::errc()) return std::nullopt;
  (void)ptr;
  return result;
}

bool isNumeric(const QString& text) {
  return parseNumber(text).has_value();
}

}  // namespace ralvo::text
