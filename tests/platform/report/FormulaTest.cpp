// SPDX-License-Identifier: MIT
#include "platform/report/Formula.h"

#include <gtest/gtest.h>

#include <QHash>
#include <limits>

#include "support/QtPrinters.h"

using namespace ralvo::report;

namespace ralvo::report {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of Value; moved into the anonymous namespace below it would no longer be picked up for failure
// messages.
void PrintTo(const Value& v, std::ostream* os) {
  switch (v.kind) {
    case Value::Kind::Null:
      *os << "Null";
      break;
    case Value::Kind::Number:
      *os << v.number;
      break;
    // The quotes keep kinds apart in a failure message: the text '5' does not look like the number
    // 5, and an empty text shows as '' rather than as nothing.
    case Value::Kind::Text:
      *os << '\'' << v.text.toStdString() << '\'';
      break;
    case Value::Kind::Bool:
      *os << (v.truth ? "true" : "false");
      break;
  }
}
// Shows a tree as its formula text. Trees of different shape can look alike here: a parentheses
// node around an "or", and a bare "or" under an "and", both print with parentheses.
void PrintTo(const Node& n, std::ostream* os) {
  *os << toText(n).toStdString();
}
}  // namespace ralvo::report

namespace {

// Fields by "TABLE.field" from a fixed row; formulas from a table of texts.
class FakeRow : public EvalContext {
 public:
  QHash<QString, Value> fields;
  QHash<QString, QString> formulas;
  // Joins table and field with a dot to form the hash key, so {LOHKOT.Pala} looks up
  // "LOHKOT.Pala".
  Value field(const Node& ref) override {
    const QString key = ref.table + u'.' + ref.field;
    // The check comes first because QHash::value returns a default Value for a missing key, which
    // would hide an unknown field instead of failing the evaluation.
    if (!fields.contains(key)) throw FormulaError(QStringLiteral("tuntematon kenttä ") + key);
    return fields.value(key);
  }
  // Parses the stored text anew at each reference and evaluates it against this same object, so a
  // formula may refer to further fields and formulas. No depth is counted here: a ring of
  // references has to be stopped by evaluate.
  Value formula(const QString& name) override {
    if (!formulas.contains(name)) throw FormulaError(QStringLiteral("tuntematon kaava ") + name);
    auto n = parseFormula(formulas.value(name));
    // A blank formula text parses to no tree and counts as Null.
    return n ? evaluate(*n, *this) : Value::null();
  }
  // Ignores which aggregate is asked for and over what, so "Sum({LOHKOT.Pala}) + Count()" gives 42
  // + 42 = 84.
  Value aggregate(const Node&) override { return Value::num(42); }
  int pageNumber() override { return 3; }
  int totalPageCount() override { return 7; }
  // A one-digit day shows that "PrintDate" is written without a leading zero, as 4.12.2026.
  QDate printDate() override { return QDate(2026, 12, 4); }
};

// Builds the row by value, so a test can change its own copy without touching other cases. The
// expected results in the tables below depend on these values.
FakeRow planRow() {
  FakeRow r;
  r.fields[QStringLiteral("LOHKOT.keyLohko")] = Value::num(5);
  // 120 here and 0 in the next field lie on either side of the ">0" selections, one selected and
  // one not.
  r.fields[QStringLiteral("LANNOITTEET.kaytetty")] = Value::num(120);
  r.fields[QStringLiteral("LANTALAJIT.kaytettyM3")] = Value::num(0);
  r.fields[QStringLiteral("KIERTOLOHKOT.lAvain")] = Value::num(7);
  // A text, not a number: comparing it with '2004' works, while comparing it with 2004 throws.
  r.fields[QStringLiteral("KIERROT.sVuosi")] = Value::str(QStringLiteral("2004"));
  // Lower case with blanks on both sides, so it equals 'S' only once both trims and UpperCase have
  // been applied.
  r.fields[QStringLiteral("KIERROT.sAlkionTyyppi")] = Value::str(QStringLiteral(" s  "));
  r.fields[QStringLiteral("VILJA.txtMuistilappu")] = Value::str(QStringLiteral("Kalkitse"));
  // Present but Null, which is different from a missing key: reading it gives Null, while reading
  // an unknown field throws.
  r.fields[QStringLiteral("VILJA.tyhja")] = Value::null();
  r.fields[QStringLiteral("LOHKOT.Pala")] = Value::num(2.5);
  r.fields[QStringLiteral("LOHKOT.Lohko")] = Value::str(QStringLiteral("Isopelto"));
  r.formulas[QStringLiteral("lanKerta")] = QStringLiteral("2");
  return r;
}

// Evaluates a text on a fresh row. A text without a tree marks the test failed and yields Null, so
// the empty optional is not dereferenced; ASSERT_TRUE cannot be used, as it needs a function
// returning void. Syntax and evaluation errors pass through as FormulaError.
Value eval(const QString& text) {
  FakeRow row = planRow();
  auto n = parseFormula(text);
  EXPECT_TRUE(n.has_value()) << text.toStdString();
  return n ? evaluate(*n, row) : Value::null();
}

}  // namespace

// Every selection the print window builds parses, prints back as it was
// written, and selects what it says on a row of parcel 5, basic parcel 7.
TEST(Formula, SelectionFormsParsePrintBackAndSelect) {
  // Each text must already be in the form toText writes, spacing included, because it is compared
  // with the printed tree character by character.
  struct Case {
    const char* text;
    bool selected;
  } cases[] = {
      {"{LANNOITTEET.kaytetty}>0", true},
      {"{LANTALAJIT.kaytettyM3}>0", false},
      {"{LOHKOT.keyLohko}=5 or {LOHKOT.keyLohko}=7", true},
      {"{LOHKOT.keyLohko}=6 or {LOHKOT.keyLohko}=7", false},
      {"UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='S'", true},
      {"UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='T'", false},
      {"({KIERTOLOHKOT.lAvain}=5 or {KIERTOLOHKOT.lAvain}=7) and ({KIERROT.sVuosi}='2004') and "
       "UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='S'",
       true},
      {"({KIERTOLOHKOT.lAvain}=5 or {KIERTOLOHKOT.lAvain}=7) and ({KIERROT.sVuosi}='2005') and "
       "UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='S'",
       false},
      {"not {LOHKOT.keyLohko}<>5", true},
      {"{LOHKOT.keyLohko}>=5 and {LOHKOT.keyLohko}<=5 and {LOHKOT.keyLohko}<6", true},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    auto n = parseFormula(text);
    // Stops the whole test, not just this case, since the lines after it dereference the tree.
    ASSERT_TRUE(n);
    EXPECT_EQ(toText(*n), text);
    // Matching text alone would not show that the structure survived, so the trees are compared
    // too.
    EXPECT_EQ(parseFormula(toText(*n)), n);
    FakeRow row = planRow();
    // For the first long case, 7=5 or 7=7 is true, '2004' matches and " s  " becomes "S", so the
    // row is selected; with '2005' the middle part fails. "not" covers the whole comparison: 5<>5
    // is false, so its negation is true.
    EXPECT_EQ(holds(*n, row), c.selected);
  }
  // The print window joins every chosen parcel into one "or": thousands stay fine.
  QStringList terms;
  // The 5000 terms stand side by side and must not count towards the nesting limit that rejects
  // 200 parentheses in the Failures test. The term for 5 matches the row.
  for (int k = 1; k <= 5000; ++k) terms << QStringLiteral("{LOHKOT.keyLohko}=%1").arg(k);
  const QString many = terms.join(QStringLiteral(" or "));
  auto n = parseFormula(many);
  ASSERT_TRUE(n);
  EXPECT_EQ(toText(*n), many);
  FakeRow row = planRow();
  EXPECT_TRUE(holds(*n, row));
  // Empty and blank texts are no error; they give an empty optional, which callers must check
  // before dereferencing.
  EXPECT_FALSE(parseFormula(QString()).has_value());
  EXPECT_FALSE(parseFormula(QStringLiteral("   ")).has_value());
}

// Keywords and functions in any case, blanks before "(" or none, print back canonical.
TEST(Formula, KeywordsInAnyCaseAndBlanks) {
  // Mixes two blanks, one blank and none before "("; each function call prints with exactly one,
  // and the keywords come back in lower case.
  const QString text = QStringLiteral(
      "uppercase(trimleft  (TRIMRIGHT({KIERROT.sAlkionTyyppi})))='S' OR {LOHKOT.keyLohko}=5 AnD "
      "NOT "
      "{LOHKOT.keyLohko}=6");
  auto n = parseFormula(text);
  ASSERT_TRUE(n);
  EXPECT_EQ(toText(*n),
            QStringLiteral("UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='S' or "
                           "{LOHKOT.keyLohko}=5 and not {LOHKOT.keyLohko}=6"));
}

// A selection built as a tree gives the text the print window would have written.
TEST(Formula, TreesBuiltByHandPrintAsSelections) {
  std::vector<Node> keys;
  for (int k : {5, 7})
    keys.push_back(Node::compare(
        QStringLiteral("="),
        Node::fieldRef(QStringLiteral("KIERTOLOHKOT"), QStringLiteral("lAvain")), Node::num(k)));
  // The calls nest inside out: TrimRight runs on the field first, then TrimLeft, then UpperCase,
  // and the result is compared with 'S'.
  Node type = Node::compare(
      QStringLiteral("="),
      Node::call(Fn::UpperCase,
                 {Node::call(Fn::TrimLeft,
                             {Node::call(Fn::TrimRight,
                                         {Node::fieldRef(QStringLiteral("KIERROT"),
                                                         QStringLiteral("sAlkionTyyppi"))})})}),
      Node::str(QStringLiteral("S")));
  // joined returns an optional, dereferenced directly for the keys because two terms were just
  // added. The moved-from keys and type must not be used after this statement.
  auto all =
      Node::joined(Op::And, {Node::paren(*Node::joined(Op::Or, std::move(keys))), std::move(type)});
  EXPECT_EQ(toText(*all),
            QStringLiteral("({KIERTOLOHKOT.lAvain}=5 or {KIERTOLOHKOT.lAvain}=7) and "
                           "UpperCase (TrimLeft (TrimRight ({KIERROT.sAlkionTyyppi})))='S'"));
  // Without the parentheses node, the or-group under an and still prints parenthesised.
  Node bare = Node::binary(Op::And, Node::binary(Op::Or, Node::num(1), Node::num(2)), Node::num(3));
  // The printer adds the parentheses itself from the tree's shape; as "1 or 2 and 3" the text
  // would no longer show that the "or" is grouped first.
  EXPECT_EQ(toText(bare), QStringLiteral("(1 or 2) and 3"));
  // Joining no terms gives no tree, so an empty choice has to be handled by the caller.
  EXPECT_FALSE(Node::joined(Op::Or, {}).has_value());
}

// The texts are plain decimals without an exponent, even for 2.5e-7 and 1e21, with just enough
// digits to find the same double again. 0.1 + 0.2 needs seventeen digits to stay apart from 0.3,
// while 123456789012345678 can end in 80, as that reads back to the same double.
TEST(Formula, NumbersPrintAsTextThatReadsBackToTheSameValue) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {5, "5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {2.5e-7, "0.00000025"},
      {999999999999999, "999999999999999"},
      {1e15, "1000000000000000"},
      {123456789012345678.0, "123456789012345680"},
      {9007199254740993.0, "9007199254740992"},  // 2^53 + 1 is no double: its neighbour
      {1e21, "1000000000000000000000"},
      {-2.5, "-2.5"},
  };
  // An empty row is enough at first, as number literals ask nothing of the context; the field is
  // filled in later for the selection.
  FakeRow row;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = toText(Node::num(c.value));
    EXPECT_EQ(text, QLatin1String(c.text));
    const auto back = parseFormula(text);
    ASSERT_TRUE(back.has_value());
    // Compares evaluated values rather than trees, so it does not matter how the minus sign of
    // -2.5 is represented after parsing.
    EXPECT_EQ(evaluate(*back, row), Value::num(c.value));
  }
  // The extremes too, however long their text.
  for (const double v : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                         std::numeric_limits<double>::denorm_min(), -0.0}) {
    SCOPED_TRACE(v);
    // The largest double alone takes 309 digits, and min() is the smallest positive normal value,
    // so its text is a long run of decimals.
    const auto back = parseFormula(toText(Node::num(v)));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(evaluate(*back, row), Value::num(v));
  }
  // A selection handed on as text selects on the value it was built with.
  const Node selection = Node::compare(
      QStringLiteral("="), Node::fieldRef(QStringLiteral("LOHKOT"), QStringLiteral("keyLohko")),
      Node::num(123456789012345678.0));
  row.fields[QStringLiteral("LOHKOT.keyLohko")] = Value::num(123456789012345678.0);
  EXPECT_TRUE(holds(*parseFormula(toText(selection)), row));
  // Doubles of this size lie 16 apart, so this is the next lower one; a selection printed with too
  // few digits could no longer tell the two apart.
  row.fields[QStringLiteral("LOHKOT.keyLohko")] = Value::num(123456789012345680.0 - 16);
  EXPECT_FALSE(holds(*parseFormula(toText(selection)), row));
}

TEST(Formula, AssignmentsOfFormulaZero) {
  // The text is both input and expected output: parseAssignment splits it at the "=", and toText
  // must put it back together.
  struct Case {
    const char* text;
    const char* name;
    const char* value;  // printed value, "" for none
    bool comment;
  } cases[] = {
      {"mLappu={VILJA.txtMuistilappu}", "mLappu", "{VILJA.txtMuistilappu}", false},
      {"mLappu=//", "mLappu", "", true},
      {"lanKerta=3", "lanKerta", "3", false},
      {"", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Assignment a = parseAssignment(QString::fromUtf8(c.text));
    EXPECT_EQ(a.name, QString::fromUtf8(c.name));
    EXPECT_EQ(toText(a.value), QString::fromUtf8(c.value));
    // The flag is what tells "mLappu=//" from an assignment with a value; both the name and the
    // "//" must reappear when printed.
    EXPECT_EQ(a.comment, c.comment);
    EXPECT_EQ(a.toText(), QString::fromUtf8(c.text));
  }
  // In turn: no name, a name that is a number, no "=", an unclosed field in the value, and a blank
  // inside the name. Only the wholly empty text above passes without a name.
  for (const char* bad : {"=3", "3=4", "mLappu", "mLappu={VILJA.", "a b=1"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(parseAssignment(QString::fromUtf8(bad)), FormulaError);
  }
}

// Values: texts with '' inside, Null, numbers and texts apart, the functions.
TEST(Formula, Values) {
  // Null follows several rules here: a comparison with it is false for both = and <>, so "not"
  // around one gives true; arithmetic with it stays Null; & and the text functions treat it as
  // empty text.
  struct Case {
    const char* text;
    Value expected;
  } cases[] = {
      {"'O''Brien'", Value::str(QStringLiteral("O'Brien"))},
      {"''", Value::str(QString())},
      {"Len('O''Brien')", Value::num(7)},
      {"{VILJA.tyhja}='x'", Value::boolean(false)},
      {"{VILJA.tyhja}<>'x'", Value::boolean(false)},
      {"not ({VILJA.tyhja}='x')", Value::boolean(true)},
      {"Len({VILJA.tyhja})", Value::num(0)},
      {"UpperCase({VILJA.tyhja})", Value::str(QString())},
      {"{VILJA.tyhja} + 1", Value::null()},
      {"'a' & {VILJA.tyhja} & 'b'", Value::str(QStringLiteral("ab"))},
      {"'Ala ' & {LOHKOT.Pala}", Value::str(QStringLiteral("Ala 2,5"))},
      {"'abc'<'abd'", Value::boolean(true)},
      {"'a'='A'", Value::boolean(false)},
      {"2 + 3 * 4 - 10 / 4", Value::num(11.5)},
      {"-{LOHKOT.Pala} * 2", Value::num(-5)},
      {"if {LOHKOT.keyLohko}=5 then 'viisi' else 'muu'", Value::str(QStringLiteral("viisi"))},
      {"if {VILJA.tyhja}='x' then 1 else 2", Value::num(2)},
      {"Trim('  a b  ') & '|' & TrimLeft(' a ') & '|' & TrimRight(' a ')",
       Value::str(QStringLiteral("a b|a | a"))},
      {"Left('Isopelto', 3) & Mid('Isopelto', 4) & Mid('Isopelto', 4, 2) & Mid('ab', 9)",
       Value::str(QStringLiteral("Isopeltope"))},
      {"Replace('5.1 / 6.0', '.', ',') & Replace('ab', '', 'x')",
       Value::str(QStringLiteral("5,1 / 6,0ab"))},
      {"ToText({LOHKOT.Pala}, '0.00')", Value::str(QStringLiteral("2,50"))},
      {"ToText(1234.5)", Value::str(QStringLiteral("1234,5"))},
      {"ToText({VILJA.tyhja}, '0.0')", Value::str(QString())},
      {"Sum({LOHKOT.Pala}) + Count()", Value::num(84)},
      {"'Sivu ' & ToText(PageNumber) & ' / ' & ToText(TotalPageCount ())",
       Value::str(QStringLiteral("Sivu 3 / 7"))},
      {"PrintDate", Value::str(QStringLiteral("4.12.2026"))},
      {"if {@lanKerta}=2 then {VILJA.txtMuistilappu} else ''",
       Value::str(QStringLiteral("Kalkitse"))},
      {"1 // loppu on selitystä", Value::num(1)},
      {"'a//b'", Value::str(QStringLiteral("a//b"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Examples: 2 + 12 - 2.5 = 11.5. Positions in Mid count from 1, so 'Isopelto' gives "Iso" and
    // "pelto", then "pe" for two characters from 4, and a start past the end adds nothing:
    // "Isopeltope". Numbers turned into text use a decimal comma, 2.5 becoming "2,5".
    EXPECT_EQ(eval(QString::fromUtf8(c.text)), c.expected);
    // Printing and parsing again gives the same tree.
    auto n = parseFormula(QString::fromUtf8(c.text));
    // Also holds for the case with a trailing // remark, so the remark leaves no trace that makes
    // the trees differ.
    EXPECT_EQ(parseFormula(toText(*n)), n);
  }
}

// What fails: parsing (unbalanced, unknown names, deep nesting) and running
// (number against text, division by zero, unknown field or formula). Never a
// crash, never "true" for every record.
TEST(Formula, Failures) {
  // Besides broken brackets and quotes, the parser itself rejects unknown functions, wrong
  // argument counts, an "if" without "else" and an empty formula name, before any row is involved.
  const char* syntax[] = {
      "({LOHKOT.keyLohko}=5",
      "{LOHKOT.keyLohko}=5)",
      "'auki",
      "{LOHKOT.keyLohko",
      "{LOHKOT}=5",
      "{LOHKOT.}=5",
      "Tuntematon(1)",
      "Left('a')",
      "UpperCase('a', 'b')",
      "{LOHKOT.keyLohko}==5",
      "5 #",
      "if 1=1 then 2",
      "not",
      "1 +",
      "{@}",
  };
  for (const char* s : syntax) {
    SCOPED_TRACE(s);
    EXPECT_THROW(parseFormula(QString::fromUtf8(s)), FormulaError);
  }
  // Nesting past the limit fails to parse; within it, it works.
  const QString deep = QString(200, u'(') + u'1' + QString(200, u')');
  EXPECT_THROW(parseFormula(deep), FormulaError);
  // A chain of "not" nests without any parentheses, so it has to count towards the limit as well.
  const QString deepNot = QString(QStringLiteral("not ")).repeated(200) + QStringLiteral("1=1");
  EXPECT_THROW(parseFormula(deepNot), FormulaError);
  const QString fine = QString(20, u'(') + u'1' + QString(20, u')');
  EXPECT_EQ(eval(fine), Value::num(1));

  // These are well formed and fail only when evaluated. In the second division the divisor is 5 -
  // 5 = 0, known only from the row; Mid rejects 0 because its positions start at 1.
  const char* runtime[] = {
      "{LOHKOT.keyLohko}='5'",
      "{KIERROT.sVuosi}=2004",
      "1 / 0",
      "{LOHKOT.Pala} / ({LOHKOT.keyLohko} - 5)",
      "{LOHKOT.Lohko} + 1",
      "UpperCase({LOHKOT.keyLohko})",
      "{LOHKOT.puuttuu}=1",
      "{@eiOle}=1",
      "Left('abc', -1)",
      "Mid('abc', 0)",
  };
  for (const char* s : runtime) {
    SCOPED_TRACE(s);
    auto n = parseFormula(QString::fromUtf8(s));
    // Shows that the error below comes from evaluation and not from parsing.
    ASSERT_TRUE(n);
    FakeRow row = planRow();
    EXPECT_THROW(holds(*n, row), FormulaError);
  }
  // A selection that is no condition is refused rather than taken as "all".
  FakeRow row = planRow();
  // The field yields the number 5, which holds does not convert to true.
  EXPECT_THROW(holds(*parseFormula(QStringLiteral("{LOHKOT.keyLohko}")), row), FormulaError);
  // Formulas that refer to each other in a ring fail instead of recursing forever.
  row.formulas[QStringLiteral("a")] = QStringLiteral("{@b}");
  row.formulas[QStringLiteral("b")] = QStringLiteral("{@a}");
  // Each formula is a single reference, so the parser's nesting limit does not apply; the error
  // has to arise while a and b keep evaluating each other through FakeRow::formula.
  EXPECT_THROW(evaluate(*parseFormula(QStringLiteral("{@a}")), row), FormulaError);
}
