// SPDX-License-Identifier: MIT
#pragma once
// Report formulas and record selections: parsed into a syntax tree that is
// evaluated here in C++ (never turned into SQL) and prints back to its text,
// so a caller can build a selection as a tree and hand over its text.
//
// Grammar (keywords and functions in any case, blanks allowed before "("):
//   expr     := "if" expr "then" expr "else" expr | or
//   or       := and {"or" and}        and := not {"and" not}
//   not      := "not" not | compare   compare := concat [relop concat]
//   concat   := sum {"&" sum}         sum := product {("+"|"-") product}
//   product  := unary {("*"|"/") unary}
//   unary    := "-" unary | primary
//   primary  := number | 'text' ('' inside) | {TABLE.field} | {@formula}
//             | Function [ "(" [expr {"," expr}] ")" ] | "(" expr ")"
//   relop    := "=" | "<>" | "<" | ">" | "<=" | ">="
// "//" outside a text starts a comment that runs to the end.
// Values are Null, number, text or a truth value. A comparison with Null is
// false; text functions read Null as ""; texts compare exactly. Comparing a
// number with a text, an unknown table, field or formula, a division by zero
// and nesting past kMaxDepth fail with a FormulaError.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/Error.h"
#include "platform/report/ReportErrors.h"

namespace ralvo::report {

// The error of a formula: its Finnish description.
class FormulaError : public ralvo::Error {
 public:
  explicit FormulaError(const QString& description);
};

inline constexpr int kMaxDepth = 64;

struct Value {
  enum class Kind { Null, Number, Text, Bool };
  Kind kind = Kind::Null;
  bool truth = false;  // beside the kind: a value of a long report's tables is 40 bytes, not 48
  double number = 0;
  QString text;

  static Value null() { return {}; }
  static Value num(double d) {
    Value v;
    v.kind = Kind::Number;
    v.number = d;
    return v;
  }
  static Value str(QString s) {
    Value v;
    v.kind = Kind::Text;
    v.text = std::move(s);
    return v;
  }
  static Value boolean(bool b) {
    Value v;
    v.kind = Kind::Bool;
    v.truth = b;
    return v;
  }
  bool isNull() const { return kind == Kind::Null; }
  friend bool operator==(const Value& a, const Value& b);
};

enum class Op {
  Number,
  Text,
  Field,
  FormulaRef,
  Call,
  Paren,
  Neg,
  Not,
  And,
  Or,
  Compare,
  Concat,
  Add,
  Sub,
  Mul,
  Div,
  If
};

enum class Fn {
  UpperCase,
  TrimLeft,
  TrimRight,
  Trim,
  Left,
  Mid,
  Len,
  Replace,
  ToText,
  Sum,
  Count,
  PageNumber,
  TotalPageCount,
  PrintDate
};

struct Node {
  Op op = Op::Number;
  double number = 0;
  QString text;   // text literal, formula name, or the relop of a comparison
  QString table;  // field reference
  QString field;
  Fn fn = Fn::Len;
  std::vector<Node> kids;
  // Filled when the tree is bound to a data set.
  int slot = -1;
  int column = -1;

  friend bool operator==(const Node& a, const Node& b);

  // Builders, for callers that make selections as trees.
  static Node num(double v);
  static Node str(const QString& v);
  static Node fieldRef(const QString& table, const QString& field);
  static Node formulaRef(const QString& name);
  static Node call(Fn fn, std::vector<Node> args = {});
  static Node paren(Node inner);
  static Node compare(const QString& relop, Node a, Node b);
  static Node binary(Op op, Node a, Node b);
  // a or b or c ...  (a single term stays as it is; empty gives no node)
  static std::optional<Node> joined(Op op, std::vector<Node> terms);
};

// Parses an expression; an empty (or comment-only) text gives no node.
std::optional<Node> parseFormula(const QString& text);
// The text of a tree; parsing it again gives an equal tree.
QString toText(const Node& node);
QString toText(const std::optional<Node>& node);

// "NAME=[expr][//...]" or "" (no assignment).
struct Assignment {
  QString name;  // empty: none
  std::optional<Node> value;
  bool comment = false;
  QString commentText;
  QString toText() const;
};
Assignment parseAssignment(const QString& text);

// What an evaluation needs from around it.
class EvalContext {
 public:
  virtual ~EvalContext() = default;
  virtual Value field(const Node& ref) = 0;
  virtual Value formula(const QString& name) = 0;
  virtual Value aggregate(const Node& call) = 0;  // Sum, Count
  virtual int pageNumber() { return 1; }
  virtual int totalPageCount() { return 1; }
  virtual QDate printDate() { return QDate::currentDate(); }
};

Value evaluate(const Node& node, EvalContext& context);
// A selection's answer: a truth value; Null counts as false, anything else fails.
bool holds(const Node& node, EvalContext& context);
// A value as a field prints it: numbers with the decimal comma, or the pattern.
QString display(const Value& value, const QString& pattern = {});

// Every node of the tree, depth first (for binding and checks).
template <class F>
void visit(Node& node, F&& f) {
  f(node);
  for (Node& k : node.kids) visit(k, f);
}
template <class F>
void visit(const Node& node, F&& f) {
  f(node);
  for (const Node& k : node.kids) visit(k, f);
}

}  // namespace ralvo::report
