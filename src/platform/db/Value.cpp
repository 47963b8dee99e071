// SPDX-License-Identifier: MIT
// A field value's conversions, as the original runtime's variant made them.
#include "platform/db/Value.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/db/DbError.h"
#include "platform/text/Number.h"

namespace ralvo::db {

// Turns a typed value into the number, text, date or QVariant asked for, or raises an error. The
// 16-bit, 32-bit and byte conversions go through inRange, which checks whole numbers directly and
// sends other types through numeric and roundedInRange; numeric hands text to parseNumber.
// Boolean, Byte, Integer and Long live in i_, Single and Double in d_, so type_ decides which
// union member may be read. Null raises in each conversion except toVariant.
Value::Value(long long v) {
  if (v >= INT32_MIN && v <= INT32_MAX) {
    type_ = Type::Long;
    i_ = v;
  } else {
    type_ = Type::Double;
    d_ = double(v);
  }
}

// The type tag is padded to the union's alignment, so a wider union member would make every value
// grow; the build stops here if that happens.
static_assert(sizeof(Value) == 32);

// Copies the accepted characters into plain ASCII for strtod, with a comma made a point and a d
// exponent made an e: " -1,5D2 " becomes "-1.5e2", which is -150. On false, *out is left
// untouched.
bool parseNumber(const QString& text, double* out) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  QByteArray a;
  a.reserve(t.size());
  int i = 0;
  const int n = int(t.size());
  // Past the end this gives 0, which matches no accepted character, so the scans below need no
  // length check of their own.
  auto at = [&](int k) { return k < n ? t[k].unicode() : 0; };
  if (at(i) == '+' || at(i) == '-') a += char(t[i++].unicode());
  int digits = 0;
  while (at(i) >= '0' && at(i) <= '9') a += char(t[i++].unicode()), ++digits;
  // Either decimal sign: the stored texts were written with the user's comma.
  if (at(i) == '.' || at(i) == ',') {
    a += '.';
    ++i;
    while (at(i) >= '0' && at(i) <= '9') a += char(t[i++].unicode()), ++digits;
  }
  // Digits on both sides of the decimal sign count together: ".5" and "5," pass, a lone "-" or ","
  // does not.
  if (digits == 0) return false;
  if (at(i) == 'e' || at(i) == 'E' || at(i) == 'd' || at(i) == 'D') {
    a += 'e';
    ++i;
    if (at(i) == '+' || at(i) == '-') a += char(t[i++].unicode());
    int expDigits = 0;
    while (at(i) >= '0' && at(i) <= '9') a += char(t[i++].unicode()), ++expDigits;
    // An exponent letter needs digits after it, so "1e" is refused instead of being read as 1.
    if (expDigits == 0) return false;
  }
  // Anything left over refuses the whole text: "12 kg" fails, and so does "1.234,5", where the
  // scan stops at the second decimal sign.
  if (i != n) return false;
  *out = std::strtod(a.constData(), nullptr);
  return true;
}

double Value::numeric() const {
  switch (type_) {
    case Type::Null:
      raise(kInvalidUseOfNull);
    case Type::Boolean:
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
      return double(i_);
    case Type::Single:
    case Type::Double:
      return d_;
    case Type::Text: {
      double v;
      if (!parseNumber(s_, &v)) raise(kTypeMismatch);
      return v;
    }
    case Type::Date:
      break;
  }
  raise(kTypeMismatch);
}

namespace {
long long roundedInRange(double v, long long lo, long long hi) {
  // NaN compares false with both bounds and would slip through the range check into an undefined
  // cast.
  if (!std::isfinite(v)) raise(kNotANumber);
  // The range is checked after rounding: for a 16-bit target 32767.4 becomes 32767 and fits, while
  // 32767.5 becomes 32768 and overflows.
  const double r = std::nearbyint(v);  // the runtime rounds halves to even
  if (r < double(lo) || r > double(hi)) raise(kOverflow);
  return static_cast<long long>(r);
}
}  // namespace

// A whole number is taken as it is: the same as through its double, which
// holds every whole number a value keeps exactly.
long long Value::inRange(long long lo, long long hi) const {
  switch (type_) {
    case Type::Boolean:
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
      if (i_ < lo || i_ > hi) raise(kOverflow);
      return i_;
    default:
      return roundedInRange(numeric(), lo, hi);
  }
}

std::int16_t Value::toInt16() const {
  return std::int16_t(inRange(INT16_MIN, INT16_MAX));
}
std::int32_t Value::toInt32() const {
  return std::int32_t(inRange(INT32_MIN, INT32_MAX));
}
std::uint8_t Value::toByte() const {
  return std::uint8_t(inRange(0, 255));
}

float Value::toFloat() const {
  const double v = numeric();
  // Only finite values can overflow here; infinity and NaN pass on as floats.
  if (std::isfinite(v) && std::fabs(v) > double(FLT_MAX)) raise(kOverflow);
  return float(v);
}

double Value::toDouble() const {
  return numeric();
}

bool Value::toBool() const {
  // The two words are tried first, in any case; other text must be a number, so "0,5" is true and
  // "maybe" is a type mismatch.
  if (type_ == Type::Text) {
    const QString t = s_.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  }
  return numeric() != 0;
}

QString Value::toText() const {
  switch (type_) {
    case Type::Null:
      raise(kInvalidUseOfNull);
    case Type::Boolean:
      return i_ ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
      return QString::number(i_);
    case Type::Single:
      // A Single sits widened in d_; narrowing it back loses nothing and passes on the float
      // itself.
      return text::cstr(float(d_));
    case Type::Double:
      return text::cstr(d_);
    case Type::Text:
      return s_;
    case Type::Date:
      // Midnight counts as a date without a time: "5.3.2024", against "5.3.2024 14:05:00" for an
      // afternoon.
      return t_.time() == QTime(0, 0) ? t_.toString(QStringLiteral("d.M.yyyy"))
                                      : t_.toString(QStringLiteral("d.M.yyyy H:mm:ss"));
  }
  return QString();
}

QDateTime Value::toDateTime() const {
  if (type_ == Type::Null) raise(kInvalidUseOfNull);
  if (type_ == Type::Date) return t_;
  if (type_ == Type::Text) {
    // Each format must match the whole text, so "2024-03-05" fails the first and is taken by the
    // second.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "d.M.yyyy H:mm:ss", "d.M.yyyy"}) {
      QDateTime t = QDateTime::fromString(s_.trimmed(), QLatin1String(f));
      if (t.isValid()) return t;
    }
  }
  raise(kTypeMismatch);
}

QVariant Value::toVariant() const {
  switch (type_) {
    case Type::Null:
      return QVariant();
    case Type::Boolean:
      return QVariant(i_ != 0);
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
      // The constructors keep i_ within 32 bits, so this cast drops nothing.
      return QVariant(int(i_));
    case Type::Single:
      return QVariant(float(d_));
    case Type::Double:
      return QVariant(d_);
    case Type::Text:
      return QVariant(s_);
    case Type::Date:
      return QVariant(t_);
  }
  return QVariant();
}

bool operator==(const Value& a, const Value& b) {
  // Types are not brought together first: an Integer 1 and a Long 1 are unequal.
  if (a.type_ != b.type_) return false;
  switch (a.type_) {
    case Type::Null:
      return true;
    case Type::Single:
    case Type::Double:
      return a.d_ == b.d_;
    case Type::Text:
      return a.s_ == b.s_;
    case Type::Date:
      return a.t_ == b.t_;
    default:
      return a.i_ == b.i_;
  }
}

}  // namespace ralvo::db
