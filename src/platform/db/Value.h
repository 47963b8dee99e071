// SPDX-License-Identifier: MIT
#pragma once
// A field value as the original runtime's variant held it: Null or a typed
// value, read back with the conversions that runtime made when a variant was
// assigned to a text, 16-bit, 32-bit, byte, single, double or yes/no variable.
// A failed conversion throws ralvo::Error 94 (Null), 6 (overflow) or
// 13 (type mismatch) and sets the current error.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <new>
#include <utility>

namespace ralvo::db {

enum class Type { Null, Boolean, Byte, Integer, Long, Single, Double, Text, Date };

class Value {
 public:
  Value() noexcept {}  // Null
  Value(std::nullptr_t) noexcept {}
  Value(bool b) noexcept : type_(Type::Boolean), i_(b ? -1 : 0) {}
  Value(std::uint8_t v) noexcept : type_(Type::Byte), i_(v) {}
  Value(std::int16_t v) noexcept : type_(Type::Integer), i_(v) {}
  Value(int v) noexcept : type_(Type::Long), i_(v) {}
  // Whole numbers beyond 32 bits become a double, as the runtime had no wider integer.
  Value(long long v);
  Value(long v) : Value(static_cast<long long>(v)) {}
  Value(float v) noexcept : type_(Type::Single), d_(v) {}
  Value(double v) noexcept : type_(Type::Double), d_(v) {}
  Value(const QString& s) noexcept : type_(Type::Text), s_(s) {}
  Value(QString&& s) noexcept : type_(Type::Text), s_(std::move(s)) {}
  Value(const char* s) : type_(Type::Text), s_(QString::fromUtf8(s)) {}
  Value(const QDateTime& t) noexcept : type_(Type::Date), t_(t) {}

  Value(const Value& o) noexcept : type_(o.type_) { construct(o); }
  Value(Value&& o) noexcept : type_(o.type_) { construct(std::move(o)); }
  Value& operator=(const Value& o) noexcept {
    if (this != &o) {
      destroy();
      type_ = o.type_;
      construct(o);
    }
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      destroy();
      type_ = o.type_;
      construct(std::move(o));
    }
    return *this;
  }
  ~Value() { destroy(); }

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }

  // The conversions (CStr, CInt, CLng, CByte, CSng, CDbl, CBool).
  QString toText() const;
  std::int16_t toInt16() const;
  std::int32_t toInt32() const;
  std::uint8_t toByte() const;
  float toFloat() const;
  double toDouble() const;
  bool toBool() const;
  QDateTime toDateTime() const;

  // Plain QVariant (invalid for Null) for code that hands values to Qt.
  QVariant toVariant() const;

  // Same type and same value (Null equals Null); for tests and comparisons.
  friend bool operator==(const Value& a, const Value& b);

 private:
  // Numeric view of a non-Null value; text is parsed, anything else is 13.
  double numeric() const;
  // The whole number the value rounds to, 6 beyond lo..hi.
  long long inRange(long long lo, long long hi) const;
  // Only a text or a date holds an object: a number is made, copied and
  // destroyed without a call into Qt, and a value takes 32 bytes.
  template <class V>
  void construct(V&& o) noexcept {
    switch (type_) {
      case Type::Text:
        new (&s_) QString(std::forward<V>(o).s_);
        break;
      case Type::Date:
        new (&t_) QDateTime(std::forward<V>(o).t_);
        break;
      case Type::Single:
      case Type::Double:
        d_ = o.d_;
        break;
      default:
        i_ = o.i_;
        break;
    }
  }
  void destroy() noexcept {
    if (type_ == Type::Text)
      s_.~QString();
    else if (type_ == Type::Date)
      t_.~QDateTime();
  }
  Type type_ = Type::Null;
  union {
    long long i_ = 0;
    double d_;
    QString s_;
    QDateTime t_;
  };
};

// The runtime's text-to-number coercion: blanks around, a sign, digits with
// one decimal sign ("." or ",") and an optional exponent. False when the text is no number.
bool parseNumber(const QString& text, double* out);

}  // namespace ralvo::db
