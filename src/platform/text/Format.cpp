#include "platform/text/Format.h"

#include <charconv>
#include <cmath>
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

// The value's significant decimal digits, rounded as the runtime kept them,
// split at the decimal point.
void decimalDigits(double value, int significant, std::string& whole, std::string& fraction) {
  whole.clear();
  fraction.clear();
  if (value == 0) return;
  char buf[64];
  auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
  if (ec != std::errc()) return;
  const std::string s(buf, end);
  const std::size_t e = s.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  const int pointAt = std::stoi(s.substr(e + 1)) + 1;  // digits before the point
  if (pointAt <= 0) {
    fraction = std::string(std::size_t(-pointAt), '0') + digits;
  } else if (std::size_t(pointAt) >= digits.size()) {
    whole = digits + std::string(pointAt - digits.size(), '0');
  } else {
    whole = digits.substr(0, pointAt);
    fraction = digits.substr(pointAt);
  }
}

QString formatSection(double value, const Section& sec, int significant) {
  if (sec.percent) value *= 100;
  std::string whole, fraction;
  decimalDigits(value, significant, whole, fraction);

  const std::size_t maxFrac = std::size_t(sec.fraction.size());
  if (fraction.size() > maxFrac) {
    const bool up = fraction[maxFrac] >= '5';
    fraction.resize(maxFrac);
    if (up) {
      std::string all = whole + fraction;
      int i = int(all.size()) - 1;
      for (; i >= 0 && all[i] == '9'; --i) all[i] = '0';
      if (i >= 0)
        ++all[i];
      else
        all.insert(all.begin(), '1');
      whole = all.substr(0, all.size() - maxFrac);
      fraction = all.substr(all.size() - maxFrac);
    }
  }
  const std::size_t minFrac = std::size_t(sec.fraction.lastIndexOf(u'0') + 1);
  while (fraction.size() > minFrac && fraction.back() == '0') fraction.pop_back();
  while (fraction.size() < minFrac) fraction += '0';

  const std::size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? std::string() : whole.substr(first);
  const std::size_t minWhole = std::size_t(sec.whole.count(u'0'));
  if (whole.size() < minWhole) whole.insert(0, minWhole - whole.size(), '0');

  QString number = QString::fromLatin1(whole.data(), qsizetype(whole.size()));
  if (sec.grouping)
    for (qsizetype at = number.size() - 3; at > 0; at -= 3) number.insert(at, kGroupSeparator);
  if (sec.point)
    number += kDecimalSeparator + QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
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

QString formatWith(double value, const QString& pattern, int significant) {
  // An infinity or NaN (a damaged file's number) has no digits to place.
  if (pattern.isEmpty() || !std::isfinite(value))
    return significant == 7 ? cstr(float(value)) : cstr(value);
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
  return formatWith(value, pattern, 15);
}
QString format(float value, const QString& pattern) {
  return formatWith(value, pattern, 7);
}

}  // namespace ralvo::text
