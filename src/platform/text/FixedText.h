// SPDX-License-Identifier: MIT
#pragma once
// A text of fixed width, as the records of fixed layout hold them: always
// exactly N characters, padded with blanks on assignment and cut when longer.

#include <QString>

namespace ralvo::text {

template <int N>
class FixedText {
 public:
  static constexpr int width = N;

  // The blank field shares one text: records are made by the thousand.
  FixedText() : s_(blanks()) {}
  FixedText(const QString& t) { assign(t); }  // NOLINT: assigned like a plain text
  FixedText(const char* t) { assign(QString::fromUtf8(t)); }
  FixedText& operator=(const QString& t) {
    assign(t);
    return *this;
  }

  const QString& str() const { return s_; }
  operator const QString&() const { return s_; }  // NOLINT
  QString trimmed() const { return s_.trimmed(); }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.s_ == b.s_; }
  friend bool operator==(const FixedText& a, const QString& b) { return a.s_ == b; }

 private:
  void assign(const QString& t) { s_ = t.left(N).leftJustified(N, QLatin1Char(' ')); }
  static const QString& blanks() {
    static const QString b(N, QLatin1Char(' '));
    return b;
  }
  QString s_;
};

// The text without its trailing blanks, as a padded field reads.
inline QStringView rtrimmed(QStringView s) {
  while (s.endsWith(u' ')) s.chop(1);
  return s;
}
inline QString rtrim(const QString& s) {
  return s.left(rtrimmed(s).size());
}

}  // namespace ralvo::text
