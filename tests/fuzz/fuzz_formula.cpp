// SPDX-License-Identifier: MIT
// Report formulas and selections: a formula read from text prints back to
// text that reads as the same formula, and a number, whatever its size,
// prints as text that reads back to the same value.
#include <cmath>
#include <cstring>

#include "FuzzSupport.h"
#include "platform/report/Formula.h"

using namespace ralvo;
using namespace ralvo::report;

namespace {

// Numbers only: a field or formula of the input has no value here.
class NumbersOnly : public EvalContext {
 public:
  Value field(const Node&) override { throw FormulaError(QStringLiteral("kenttä")); }
  Value formula(const QString&) override { throw FormulaError(QStringLiteral("kaava")); }
  Value aggregate(const Node&) override { return Value::num(0); }
};

QByteArray bytesOf(double d) {
  return QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
}

}  // namespace

std::vector<QByteArray> fuzzSeeds() {
  return {
      bytesOf(1e15) + "{LOHKOT.keyLohko}=123456789012345678",
      bytesOf(0.1) + "{LANNOITTEET.kaytetty} > 0.30000000000000004 and 2.5 <> 1e3",
      bytesOf(-2.5e-300) + "if {@mLappu} = '' then 'Ei' & 'x''y' else Left ({TILA.nimi}, 5)",
      bytesOf(1.7976931348623157e308) + "-(-5) * (3 - -2) / 7 // kommentti",
      bytesOf(4.9406564584124654e-324) +
          "not ({KIERROT.sVuosi} = '2026' or Sum ({A.b}) < 99999999999999999999)",
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  NumbersOnly context;
  // The first eight bytes as a number.
  if (size >= sizeof(double)) {
    double d;
    std::memcpy(&d, data, sizeof d);
    if (std::isfinite(d)) {
      std::optional<Node> back;
      try {
        back = parseFormula(toText(Node::num(d)));
      } catch (const Error&) {
        fuzz::finding("a number printed as text that does not read");
      }
      if (!back || evaluate(*back, context) != Value::num(d))
        fuzz::finding("a number read back as another value");
    }
  }
  // The whole input as a formula's text.
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  std::optional<Node> read;
  try {
    read = parseFormula(text);
  } catch (const Error&) {
    return 0;
  }
  if (!read) return 0;
  std::optional<Node> again;
  try {
    again = parseFormula(toText(*read));
  } catch (const Error&) {
    fuzz::finding("a formula printed as text that does not read");
  }
  if (!again || !(*again == *read)) fuzz::finding("a formula read back as another");
  return 0;
}
