// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "DbFixture.h"
#include "platform/db/Value.h"

using namespace ralvo;
using db::Value;
using test::errorOf;

namespace {

enum class As { Text, Int16, Int32, Byte, Single, Double, Bool };

struct Case {
  Value in;
  As as;
  QString expected;  // the converted value written as text, or "#n" for error n
};

QString convert(const Value& v, As as) {
  switch (as) {
    case As::Text:
      return v.toText();
    case As::Int16:
      return QString::number(v.toInt16());
    case As::Int32:
      return QString::number(v.toInt32());
    case As::Byte:
      return QString::number(v.toByte());
    case As::Single:
      return QString::number(double(v.toFloat()), 'g', 9);
    case As::Double:
      return QString::number(v.toDouble(), 'g', 17);
    case As::Bool:
      return v.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
  }
  return {};
}

}  // namespace

TEST(Value, ConvertsAsTheRuntimeDid) {
  const Case cases[] = {
      // Null fails every conversion with 94
      {Value(), As::Text, "#94"},
      {Value(), As::Int16, "#94"},
      {Value(), As::Double, "#94"},
      {Value(), As::Bool, "#94"},
      // to text: no leading blank, the decimal comma, 15 / 7 significant digits
      {Value(12), As::Text, "12"},
      {Value(-5), As::Text, "-5"},
      {Value(2.5), As::Text, "2,5"},
      {Value(0.1f), As::Text, "0,1"},
      {Value(1.0 / 3), As::Text, "0,333333333333333"},
      {Value(1.0f / 3), As::Text, "0,3333333"},
      {Value(1.0 / 30), As::Text, "3,33333333333333E-02"},
      {Value(1e15), As::Text, "1E+15"},
      {Value(123456789012345.0), As::Text, "123456789012345"},
      {Value(1e7f), As::Text, "1E+07"},
      {Value(0.00001), As::Text, "1E-05"},
      {Value(true), As::Text, "True"},
      {Value(false), As::Text, "False"},
      // 16-bit: halves to even, range, text parsed, letters refused
      {Value(2.5), As::Int16, "2"},
      {Value(3.5), As::Int16, "4"},
      {Value(-2.5), As::Int16, "-2"},
      {Value(32767.4), As::Int16, "32767"},
      {Value(32767.5), As::Int16, "#6"},
      {Value(-32768), As::Int16, "-32768"},
      {Value(40000), As::Int16, "#6"},
      {Value(" 12 "), As::Int16, "12"},
      {Value("12.5"), As::Int16, "12"},
      {Value("1e3"), As::Int16, "1000"},
      {Value("abc"), As::Int16, "#13"},
      {Value(""), As::Int16, "#13"},
      {Value("12abc"), As::Int16, "#13"},
      {Value(true), As::Int16, "-1"},
      // 32-bit
      {Value(2147483647.0), As::Int32, "2147483647"},
      {Value(2147483648.0), As::Int32, "#6"},
      {Value("-7"), As::Int32, "-7"},
      // byte
      {Value(255), As::Byte, "255"},
      {Value(-1), As::Byte, "#6"},
      // single: rounded to float, overflow beyond its range
      {Value(0.1), As::Single, "0.100000001"},
      {Value(1e39), As::Single, "#6"},
      {Value("2.5"), As::Single, "2.5"},
      // double
      {Value("  -0.25 "), As::Double, "-0.25"},
      {Value(0.1f), As::Double, "0.10000000149011612"},
      {Value("1,5"), As::Double, "1.5"},  // the user's decimal comma
      // yes/no
      {Value(0), As::Bool, "no"},
      {Value(2), As::Bool, "yes"},
      {Value("true"), As::Bool, "yes"},
      {Value("False"), As::Bool, "no"},
      {Value("0"), As::Bool, "no"},
      {Value("kyllä"), As::Bool, "#13"},
  };
  for (const Case& c : cases) {
    QString got;
    const int err = errorOf([&] { got = convert(c.in, c.as); });
    if (err) got = QStringLiteral("#%1").arg(err);
    EXPECT_EQ(got, c.expected) << "input " << (c.in.isNull() ? "Null" : c.in.toText().toStdString())
                               << " as " << int(c.as);
  }
}

TEST(Value, FailedConversionBecomesTheCurrentError) {
  clearCurrentError();
  EXPECT_EQ(errorOf([] { Value().toText(); }), 94);
  EXPECT_EQ(currentError().number, 94);
  EXPECT_FALSE(currentError().description.isEmpty());
}

// A value copied, moved or assigned over a value of any other kind is the
// value it was given, and the one moved from is still safe to assign to and
// destroy (a reader's row is refilled over values moved out of it).
TEST(Value, CopiesAndMovesKeepEveryKind) {
  const QDateTime paiva(QDate(2024, 5, 17), QTime(8, 30));
  const std::vector<Value> arvot = {Value(),
                                    Value(true),
                                    Value(std::uint8_t(200)),
                                    Value(std::int16_t(-7)),
                                    Value(123456),
                                    Value(1.5f),
                                    Value(-2.25),
                                    Value(QStringLiteral("Syysvehnä")),
                                    Value(paiva)};
  for (const Value& a : arvot) {
    for (const Value& b : arvot) {
      Value kopio(a);
      kopio = b;
      EXPECT_TRUE(kopio == b);
      EXPECT_EQ(kopio.toVariant(), b.toVariant());
      Value lahde(b);
      Value siirretty(a);
      siirretty = std::move(lahde);
      EXPECT_TRUE(siirretty == b);
      lahde = a;  // a moved-from value takes a new one
      EXPECT_TRUE(lahde == a);
      Value rakennettu(std::move(siirretty));
      EXPECT_TRUE(rakennettu == b);
    }
    Value itse(a);
    const Value& sama = itse;
    itse = sama;
    EXPECT_TRUE(itse == a);
  }
  EXPECT_EQ(arvot[8].toDateTime(), paiva);
  EXPECT_EQ(arvot[7].toText(), QStringLiteral("Syysvehnä"));
}
