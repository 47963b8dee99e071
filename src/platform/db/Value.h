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

namespace ralvo::db {

enum class Type { Null, Boolean, Byte, Integer, Long, Single, Double, Text, Date };

class Value {
 public:
  Value() = default;  // Null
  Value(std::nullptr_t) {}
  Value(bool b) : type_(Type::Boolean), i_(b ? -1 : 0) {}
  Value(std::uint8_t v) : type_(Type::Byte), i_(v) {}
  Value(std::int16_t v) : type_(Type::Integer), i_(v) {}
  Value(int v) : type_(Type::Long), i_(v) {}
  // Whole numbers beyond 32 bits become a double, as the runtime had no wider integer.
  Value(long long v);
  Value(long v) : Value(static_cast<long long>(v)) {}
  Value(float v) : type_(Type::Single), d_(v) {}
  Value(double v) : type_(Type::Double), d_(v) {}
  Value(const QString& s) : type_(Type::Text), s_(s) {}
  Value(QString&& s) : type_(Type::Text), s_(std::move(s)) {}
  Value(const char* s) : type_(Type::Text), s_(QString::fromUtf8(s)) {}
  Value(const QDateTime& t) : type_(Type::Date), t_(t) {}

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
  Type type_ = Type::Null;
  long long i_ = 0;
  double d_ = 0;
  QString s_;
  QDateTime t_;
};

// The runtime's text-to-number coercion: blanks around, a sign, digits with
// one decimal sign ("." or ",") and an optional exponent. False when the text is no number.
bool parseNumber(const QString& text, double* out);

}  // namespace ralvo::db
