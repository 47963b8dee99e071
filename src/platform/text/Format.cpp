// SPDX-License-Identifier: MIT
#include "platform/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include <QHash>
#include <QStringList>
#include <vector>

#include "platform/text/Number.h"

namespace ralvo::text {
namespace {

// The Finnish group separator is a no-break space.
constexpr QChar kGroupSeparator = QChar(0x00A0);

struct Section {
  QString prefix, suffix;
  QString whole;     // "0" and "#" before the point
  QString fraction;  // "0" and "#" after it
  bool point = false;
  bool grouping = false;
  bool percent = false;
};

QStringList splitSections(const QString& pattern) {
  QStringList out{QString()};
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u';') {
      out.append(QString());
      continue;
    }
    out.back() += c;
    if (c == u'\\' && i + 1 < pattern.size()) {
      out.back() += pattern[++i];
    } else if (c == u'"') {
      while (++i < pattern.size()) {
        out.back() += pattern[i];
        if (pattern[i] == u'"') break;
      }
    }
  }
  return out;
}

Section parseSection(const QString& s) {
  Section sec;
  bool started = false;  // a placeholder or the point seen
  auto literal = [&](const QString& text) { (started ? sec.suffix : sec.prefix) += text; };
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'0' || c == u'#') {
      (sec.point ? sec.fraction : sec.whole) += c;
      started = true;
    } else if (c == u'.' && !sec.point) {
      sec.point = true;
      started = true;
    } else if (c == u',' && started) {
      if (!sec.point) sec.grouping = true;
    } else if (c == u'\\' && i + 1 < s.size()) {
      literal(QString(s[++i]));
    } else if (c == u'"') {
      QString text;
      while (++i < s.size() && s[i] != u'"') text += s[i];
      literal(text);
    } else {
      if (c == u'%') sec.percent = true;
      literal(QString(c));
    }
  }
  return sec;
}

// Room for every digit of a finite double written out in full (309 whole
// or 324 fraction ones).
constexpr int kDigitRoom = 400;

// The value's significant decimal digits, rounded as the runtime kept them,
// into `d`, their count returned; the point stands after `whole` of them.
// Built in place: a report formats thousands of numbers.
int decimalDigits(double value, int significant, char* d, int& whole) {
  whole = 0;
  if (value == 0) return 0;
  char buf[64];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
  if (ec != std::errc()) return 0;
  const char* e = std::find(buf, end, 'e');
  int exponent = 0;
  if (e == end || std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent).ec != std::errc())
    return 0;
  const int pointAt = exponent + 1;  // digits before the point
  int n = 0;
  for (int i = pointAt; i < 0; ++i) d[n++] = '0';
  for (const char* c = buf; c != e; ++c)
    if (*c != '.') d[n++] = *c;
  whole = std::max(pointAt, 0);
  while (n < whole) d[n++] = '0';
  return n;
}

// The value's digits as decimalDigits gives them, rounded half away from
// zero to at most maxFrac after the point, with trailing fraction zeros
// beyond minFrac dropped. `room` has kDigitRoom characters; the digits start
// at the pointer returned (room[0] takes a carry out of the first digit).
const char* roundedDigits(double value, int significant, int minFrac, int maxFrac, char* room,
                          int& n, int& whole) {
  char* d = room + 1;
  n = decimalDigits(value, significant, d, whole);
  if (n - whole > maxFrac) {
    const bool up = d[whole + maxFrac] >= '5';
    n = whole + maxFrac;
    if (up) {
      int i = n - 1;
      for (; i >= 0 && d[i] == '9'; --i) d[i] = '0';
      if (i >= 0) {
        ++d[i];
      } else {
        *--d = '1';
        ++n;
        ++whole;
      }
    }
  }
  while (n - whole > minFrac && d[n - 1] == '0') --n;
  return d;
}

QString formatSection(double value, const Section& sec, int significant) {
  if (sec.percent) value *= 100;
  char room[kDigitRoom];
  int n = 0, whole = 0;
  const int minFrac = int(sec.fraction.lastIndexOf(u'0') + 1);
  const char* d =
      roundedDigits(value, significant, minFrac, int(sec.fraction.size()), room, n, whole);

  int first = 0;
  while (first < whole && d[first] == '0') ++first;
  const int minWhole = int(sec.whole.count(u'0'));
  QString number;
  number.reserve(std::max(whole - first, minWhole) * 4 / 3 + n - whole + minFrac + 2);
  if (whole - first < minWhole) number.fill(u'0', minWhole - (whole - first));
  number += QLatin1String(d + first, whole - first);
  if (sec.grouping)
    for (qsizetype at = number.size() - 3; at > 0; at -= 3) number.insert(at, kGroupSeparator);
  if (sec.point) {
    number += kDecimalSeparator;
    number += QLatin1String(d + whole, n - whole);
    for (int i = n - whole; i < minFrac; ++i) number += u'0';
  }
  if (sec.prefix.isEmpty() && sec.suffix.isEmpty()) return number;
  return sec.prefix + number + sec.suffix;
}

// A pattern's sections, each parsed; empty ones marked.
struct Parsed {
  bool empty = true;
  Section sec;
};

// Reports format the same few patterns thousands of times: each is parsed once.
const std::vector<Parsed>& parsedSections(const QString& pattern) {
  thread_local QHash<QString, std::vector<Parsed>> seen;
  if (const auto it = seen.constFind(pattern); it != seen.constEnd()) return *it;
  if (seen.size() >= 256) seen.clear();
  std::vector<Parsed> out;
  for (const QString& text : splitSections(pattern))
    out.push_back({text.isEmpty(), parseSection(text)});
  return *seen.insert(pattern, std::move(out));
}

// A plain pattern: "0", or "0." followed by zeros and then hashes ("0.00",
// "0.####", "0.0##"), one section with nothing else in it: most of what the
// program formats (a farm's parcel list, thousands of rows).
struct Plain {
  bool point = false;
  int minFrac = 0, maxFrac = 0;
};

std::optional<Plain> plainPattern(const QString& pattern) {
  const qsizetype size = pattern.size();
  if (size == 0 || pattern[0] != u'0') return std::nullopt;
  if (size == 1) return Plain{};
  if (pattern[1] != u'.') return std::nullopt;
  qsizetype i = 2;
  while (i < size && pattern[i] == u'0') ++i;
  const qsizetype zeros = i - 2;
  while (i < size && pattern[i] == u'#') ++i;
  if (i != size) return std::nullopt;
  return Plain{true, int(zeros), int(size - 2)};
}

// What formatSection gives under a plain pattern (a minus in front of a
// negative), written straight into a string of its length.
QString formatPlain(double value, const Plain& plain, int significant) {
  const bool negative = value < 0;
  char room[kDigitRoom];
  int n = 0, whole = 0;
  const char* d = roundedDigits(negative ? -value : value, significant, plain.minFrac,
                                plain.maxFrac, room, n, whole);
  int first = 0;
  while (first < whole && d[first] == '0') ++first;
  const int wholeDigits = std::max(whole - first, 1);
  const int fraction = plain.point ? 1 + std::max(n - whole, plain.minFrac) : 0;
  QString out(qsizetype(negative) + wholeDigits + fraction, Qt::Uninitialized);
  QChar* p = out.data();
  if (negative) *p++ = u'-';
  const auto copy = [&p](const char* from, const char* to) {
    while (from != to) *p++ = QLatin1Char(*from++);
  };
  if (whole == first) *p++ = u'0';
  copy(d + first, d + whole);
  if (plain.point) {
    *p++ = kDecimalSeparator;
    copy(d + whole, d + n);
    std::fill(p, out.data() + out.size(), QChar(u'0'));
  }
  return out;
}

QString formatWith(double value, const QString& pattern, int significant, bool plainToo) {
  // An infinity or NaN (a damaged file's number) has no digits to place.
  if (pattern.isEmpty() || !std::isfinite(value))
    return significant == 7 ? cstr(float(value)) : cstr(value);
  if (plainToo)
    if (const std::optional<Plain> plain = plainPattern(pattern))
      return formatPlain(value, *plain, significant);
  const std::vector<Parsed>& sections = parsedSections(pattern);
  if (value < 0) {
    if (sections.size() > 1 && !sections[1].empty)
      return formatSection(-value, sections[1].sec, significant);
    return QStringLiteral("-") + formatSection(-value, sections[0].sec, significant);
  }
  if (value == 0 && sections.size() > 2 && !sections[2].empty)
    return formatSection(0, sections[2].sec, significant);
  return formatSection(value, sections[0].sec, significant);
}

}  // namespace

QString format(double value, const QString& pattern) {
  return formatWith(value, pattern, 15, true);
}
QString format(float value, const QString& pattern) {
  return formatWith(value, pattern, 7, true);
}

namespace {

QString shownFrom(QString stored) {
  // Str drops the zero before the point; a shown figure keeps it.
  const qsizetype point = stored.indexOf(u'.');
  if (point < 0) return stored;
  stored[point] = kDecimalSeparator;
  if (point == 1) stored.insert(1, u'0');
  return stored;
}

}  // namespace

namespace {

QString withoutEndingSeparator(QString t) {
  if (t.endsWith(kDecimalSeparator)) t.chop(1);
  return t;
}

}  // namespace

QString formatTrimmed(double value, const QString& pattern) {
  return withoutEndingSeparator(format(value, pattern));
}
QString formatTrimmed(float value, const QString& pattern) {
  return withoutEndingSeparator(format(value, pattern));
}

QString strShown(double value) {
  return shownFrom(str(value));
}
QString strShown(float value) {
  return shownFrom(str(value));
}

double valShown(const QString& text) {
  QString t = text;
  const qsizetype comma = t.indexOf(kDecimalSeparator);
  if (comma >= 0 && !t.left(comma).contains(u'.')) t[comma] = u'.';
  return val(t);
}

namespace detail {
QString formatParsed(double value, const QString& pattern) {
  return formatWith(value, pattern, 15, false);
}
QString formatParsed(float value, const QString& pattern) {
  return formatWith(value, pattern, 7, false);
}
}  // namespace detail

}  // namespace ralvo::text
