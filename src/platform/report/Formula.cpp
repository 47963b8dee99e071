// SPDX-License-Identifier: MIT
// Report formulas: parsed, evaluated in C++ and printed back as text.
#include "platform/report/Formula.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "platform/text/Format.h"
#include "platform/text/Number.h"

namespace ralvo::report {

// Turns the text of a report formula into a tree of Nodes, computes the tree's value and writes
// the tree back as text. Parser pulls one Token at a time from its Lexer and descends through one
// method per precedence level; precedence() and print() mirror those levels, so a change to the
// grammar has to be made in both. eval() walks the tree and asks the EvalContext for what depends
// on the run: fields, other formulas, aggregates, page numbers and the print date. Errors found on
// the way are thrown as FormulaError with a Finnish message.
FormulaError::FormulaError(const QString& description) : Error(kFormulaInvalid, description) {}

// Equality of values as data, where Null equals Null. The "=" of a formula goes through
// compareValues() instead, and there a Null on either side makes the comparison false.
bool operator==(const Value& a, const Value& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Value::Kind::Null:
      return true;
    case Value::Kind::Number:
      return a.number == b.number;
    case Value::Kind::Text:
      return a.text == b.text;
    case Value::Kind::Bool:
      return a.truth == b.truth;
  }
  return false;
}

// Compares structure, not meaning: a Paren node counts, so "(1)" and "1" differ. The function is
// compared for calls alone, since the factories of the other nodes never set it.
bool operator==(const Node& a, const Node& b) {
  return a.op == b.op && a.number == b.number && a.text == b.text && a.table == b.table &&
         a.field == b.field && (a.op != Op::Call || a.fn == b.fn) && a.kids == b.kids;
}

namespace {

struct FnInfo {
  Fn fn;
  const char* name;
  int minArgs;
  int maxArgs;
};

// The one table behind parsing and printing: names are matched without regard to case, the
// argument limits are checked by primary(), and a maxArgs of 0 makes print() leave out the
// parentheses. An Fn needs a row here and a case in callFunction(); without the row info() would
// fall back to the first entry and print the wrong name.
constexpr FnInfo kFunctions[] = {
    {Fn::UpperCase, "UpperCase", 1, 1},
    {Fn::TrimLeft, "TrimLeft", 1, 1},
    {Fn::TrimRight, "TrimRight", 1, 1},
    {Fn::Trim, "Trim", 1, 1},
    {Fn::Left, "Left", 2, 2},
    {Fn::Mid, "Mid", 2, 3},
    {Fn::Len, "Len", 1, 1},
    {Fn::Replace, "Replace", 3, 3},
    {Fn::ToText, "ToText", 1, 2},
    {Fn::Sum, "Sum", 1, 1},
    {Fn::Count, "Count", 0, 1},
    {Fn::PageNumber, "PageNumber", 0, 0},
    {Fn::TotalPageCount, "TotalPageCount", 0, 0},
    {Fn::PrintDate, "PrintDate", 0, 0},
};

const FnInfo& info(Fn fn) {
  for (const FnInfo& f : kFunctions)
    if (f.fn == fn) return f;
  return kFunctions[0];
}

const FnInfo* findFunction(const QString& name) {
  for (const FnInfo& f : kFunctions)
    if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

// ------------------------------------------------------------------ tokens

enum class Tok { End, Number, Text, Field, Ident, LParen, RParen, Comma, Op };

struct Token {
  Tok kind = Tok::End;
  QString text;  // identifier, operator, text literal, field body
  double number = 0;
  // Counted from 0 in the string the lexer was given; fail() adds one for the message.
  int pos = 0;
};

bool identStart(QChar c) {
  return c.isLetter() || c == u'_';
}
bool identChar(QChar c) {
  return c.isLetterOrNumber() || c == u'_';
}

// Cuts the formula into tokens on demand. At the end of the text next() keeps returning End, so
// the parser may look at the current token without checking for more input.
class Lexer {
 public:
  explicit Lexer(const QString& s) : s_(s) {}

  Token next() {
    while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
    Token t;
    t.pos = int(i_);
    if (i_ >= s_.size()) return t;
    const QChar c = s_[i_];
    // A comment runs to the end of the text and is handed on as End, so the parser never sees it.
    // The check comes before the operators, or "//" would be read as two divisions; inside a
    // quoted text it is not reached, as the literal is consumed whole.
    if (c == u'/' && i_ + 1 < s_.size() && s_[i_ + 1] == u'/') {
      comment_ = true;
      commentText_ = s_.mid(i_ + 2);
      i_ = s_.size();
      return t;
    }
    // Takes "12", "1.5", "1." and ".5". There is no sign here, as "-" is an operator of its own,
    // and a second point ends the number: "1.2.3" gives 1.2 and then .3, which the parser refuses.
    if (c.isDigit() || (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
      const qsizetype start = i_;
      while (i_ < s_.size() && s_[i_].isDigit()) ++i_;
      if (i_ < s_.size() && s_[i_] == u'.') {
        ++i_;
        while (i_ < s_.size() && s_[i_].isDigit()) ++i_;
      }
      t.kind = Tok::Number;
      t.text = s_.mid(start, i_ - start);
      bool ok = false;
      t.number = t.text.toDouble(&ok);
      if (!ok || !std::isfinite(t.number)) fail(t.pos, QStringLiteral("virheellinen luku"));
      return t;
    }
    if (c == u'\'') {
      ++i_;
      QString text;
      for (;;) {
        if (i_ >= s_.size()) fail(t.pos, QStringLiteral("teksti jää auki"));
        if (s_[i_] == u'\'') {
          // A doubled quote stands for one quote within the text: 'a''b' reads as a'b. print()
          // doubles them again on the way out.
          if (i_ + 1 < s_.size() && s_[i_ + 1] == u'\'') {
            text += u'\'';
            i_ += 2;
            continue;
          }
          ++i_;
          break;
        }
        text += s_[i_++];
      }
      t.kind = Tok::Text;
      t.text = text;
      return t;
    }
    if (c == u'{') {
      // The body runs to the first closing brace, with no way to escape one. Only the extent is
      // settled here; primary() checks the names inside.
      const qsizetype close = s_.indexOf(u'}', i_);
      if (close < 0) fail(t.pos, QStringLiteral("kenttäviittaus jää auki"));
      t.kind = Tok::Field;
      t.text = s_.mid(i_ + 1, close - i_ - 1);
      i_ = close + 1;
      return t;
    }
    if (identStart(c)) {
      const qsizetype start = i_;
      while (i_ < s_.size() && identChar(s_[i_])) ++i_;
      t.kind = Tok::Ident;
      t.text = s_.mid(start, i_ - start);
      return t;
    }
    ++i_;
    switch (c.unicode()) {
      case '(':
        t.kind = Tok::LParen;
        return t;
      case ')':
        t.kind = Tok::RParen;
        return t;
      case ',':
        t.kind = Tok::Comma;
        return t;
      case '<':
        t.kind = Tok::Op;
        t.text = QStringLiteral("<");
        // The longer operator wins: "<=" and "<>" are taken as one token, so "a<=b" is not read as
        // "<" followed by a stray "=".
        if (i_ < s_.size() && (s_[i_] == u'>' || s_[i_] == u'=')) t.text += s_[i_++];
        return t;
      case '>':
        t.kind = Tok::Op;
        t.text = QStringLiteral(">");
        if (i_ < s_.size() && s_[i_] == u'=') t.text += s_[i_++];
        return t;
      case '=':
      case '+':
      case '-':
      case '*':
      case '/':
      case '&':
        t.kind = Tok::Op;
        t.text = QString(c);
        return t;
      default:
        fail(t.pos, QStringLiteral("odottamaton merkki \"%1\"").arg(c));
    }
    return t;
  }

  // The position is relative to the string given to the lexer. For an assignment that is the part
  // after the first "=", so in "x=1 $" the "$" is reported at 3, not 5.
  [[noreturn]] static void fail(int pos, const QString& what) {
    throw FormulaError(QStringLiteral("%1 (kohta %2)").arg(what).arg(pos + 1));
  }

  // Final only once the parser has reached End, which a parseAll() that returns has always done.
  bool comment() const { return comment_; }
  const QString& commentText() const { return commentText_; }

 private:
  // A reference, not a copy: the string must outlive the lexer, and so the Parser that holds it.
  const QString& s_;
  qsizetype i_ = 0;
  bool comment_ = false;
  QString commentText_;
};

// Keywords are plain identifiers to the lexer and are recognised, in upper or lower case, only
// where the grammar asks for one. Elsewhere the word is looked up as a function and refused as an
// unknown name.
bool isKeyword(const Token& t, const char* word) {
  return t.kind == Tok::Ident && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
bool isOp(const Token& t, const char* op) {
  return t.kind == Tok::Op && t.text == QLatin1String(op);
}

// Recursive descent with one token of lookahead: each method expects cur_ to be the first token of
// its part and leaves it at the first token after it. The constructor reads the first token, so a
// bad one throws from there already.
class Parser {
 public:
  explicit Parser(const QString& s) : lex_(s) { advance(); }

  // Nothing but blanks or a comment gives no tree rather than an error. Tokens left over after a
  // whole expression are an error, which is what stops "1 2" and a stray ")".
  std::optional<Node> parseAll() {
    if (cur_.kind == Tok::End) return std::nullopt;
    Node n = expr();
    if (cur_.kind != Tok::End) unexpected();
    return n;
  }
  const Lexer& lexer() const { return lex_; }

 private:
  void advance() { cur_ = lex_.next(); }
  [[noreturn]] void unexpected() {
    if (cur_.kind == Tok::End) Lexer::fail(cur_.pos, QStringLiteral("lauseke päättyy kesken"));
    if (cur_.kind == Tok::RParen) Lexer::fail(cur_.pos, QStringLiteral("ylimääräinen \")\""));
    Lexer::fail(cur_.pos, QStringLiteral("odottamaton \"%1\"").arg(cur_.text));
  }

  // Held for as long as a nested part is being parsed. The destructor lowers the count again, so
  // only nesting adds up: "((1))" reaches 2, "(1) + (2)" only 1. The limit keeps a long run of "("
  // or "-" from exhausting the stack.
  struct Depth {
    explicit Depth(Parser& p) : p_(p) {
      if (++p_.depth_ > kMaxDepth)
        throw FormulaError(QStringLiteral("lauseke on liian syvä (yli %1 tasoa)").arg(kMaxDepth));
    }
    ~Depth() { --p_.depth_; }
    Parser& p_;
  };

  // Depth counts nesting levels: parentheses, calls, "if", "not" and "-".
  Node expr() {
    if (isKeyword(cur_, "if")) {
      Depth d(*this);
      advance();
      Node c = expr();
      if (!isKeyword(cur_, "then")) Lexer::fail(cur_.pos, QStringLiteral("\"then\" puuttuu"));
      advance();
      Node a = expr();
      if (!isKeyword(cur_, "else")) Lexer::fail(cur_.pos, QStringLiteral("\"else\" puuttuu"));
      advance();
      // The else branch takes everything to its right: "if a then 1 else 2 + 3" gives 5 when a is
      // false. As an operand an "if" needs parentheses, since the methods below expr() do not know
      // the word.
      Node b = expr();
      Node n;
      n.op = Op::If;
      n.kids = {std::move(c), std::move(a), std::move(b)};
      return n;
    }
    return orExpr();
  }

  Node orExpr() {
    Node n = andExpr();
    // A loop, not recursion, so a long chain costs no Depth. The tree leans left, "a or b or c"
    // becoming Or(Or(a, b), c), as deep as the chain is long; chain() exists to walk it without
    // recursing.
    while (isKeyword(cur_, "or")) {
      advance();
      n = Node::binary(Op::Or, std::move(n), andExpr());
    }
    return n;
  }
  Node andExpr() {
    Node n = notExpr();
    while (isKeyword(cur_, "and")) {
      advance();
      n = Node::binary(Op::And, std::move(n), notExpr());
    }
    return n;
  }
  // Binds looser than a comparison: "not a = b" negates the whole comparison.
  Node notExpr() {
    if (isKeyword(cur_, "not")) {
      Depth d(*this);
      advance();
      Node n;
      n.op = Op::Not;
      n.kids.push_back(notExpr());
      return n;
    }
    return compare();
  }
  // At most one relation: in "a = b = c" the second "=" is left over and ends in an error, so a
  // comparison of comparisons needs parentheses.
  Node compare() {
    Node a = concat();
    if (cur_.kind == Tok::Op && (cur_.text == u"=" || cur_.text == u"<>" || cur_.text == u"<" ||
                                 cur_.text == u">" || cur_.text == u"<=" || cur_.text == u">=")) {
      const QString rel = cur_.text;
      advance();
      return Node::compare(rel, std::move(a), concat());
    }
    return a;
  }
  Node concat() {
    Node n = sum();
    while (isOp(cur_, "&")) {
      advance();
      n = Node::binary(Op::Concat, std::move(n), sum());
    }
    return n;
  }
  Node sum() {
    Node n = product();
    while (isOp(cur_, "+") || isOp(cur_, "-")) {
      const Op op = cur_.text == u"+" ? Op::Add : Op::Sub;
      advance();
      n = Node::binary(op, std::move(n), product());
    }
    return n;
  }
  Node product() {
    Node n = unary();
    while (isOp(cur_, "*") || isOp(cur_, "/")) {
      const Op op = cur_.text == u"*" ? Op::Mul : Op::Div;
      advance();
      n = Node::binary(op, std::move(n), unary());
    }
    return n;
  }
  // Binds tighter than "*", so "-2 * 3" is (-2) * 3, and a sign may follow an operator, as in "2 *
  // -3".
  Node unary() {
    if (isOp(cur_, "-")) {
      Depth d(*this);
      advance();
      Node n;
      n.op = Op::Neg;
      n.kids.push_back(unary());
      return n;
    }
    return primary();
  }
  Node primary() {
    // A copy, because advance() overwrites cur_ while the token's text and position are still
    // needed for the node and for errors.
    const Token t = cur_;
    switch (t.kind) {
      case Tok::Number:
        advance();
        return Node::num(t.number);
      case Tok::Text:
        advance();
        return Node::str(t.text);
      case Tok::Field: {
        advance();
        const QString body = t.text.trimmed();
        if (body.startsWith(u'@')) {
          const QString name = body.mid(1).trimmed();
          if (!validName(name)) Lexer::fail(t.pos, QStringLiteral("virheellinen kaavan nimi"));
          return Node::formulaRef(name);
        }
        // Split at the first dot, with blanks around either name dropped. With a second dot the
        // field part would hold a dot itself, which validName() refuses, so exactly two names get
        // through.
        const qsizetype dot = body.indexOf(u'.');
        const QString table = body.left(dot).trimmed();
        const QString field = dot < 0 ? QString() : body.mid(dot + 1).trimmed();
        if (dot < 0 || !validName(table) || !validName(field))
          Lexer::fail(t.pos, QStringLiteral("virheellinen kenttäviittaus {%1}").arg(t.text));
        return Node::fieldRef(table, field);
      }
      case Tok::LParen: {
        Depth d(*this);
        advance();
        Node inner = expr();
        if (cur_.kind != Tok::RParen) Lexer::fail(cur_.pos, QStringLiteral("\")\" puuttuu"));
        advance();
        // The parentheses are kept as a node of their own, so that a parsed formula prints with
        // the ones it was written with.
        return Node::paren(std::move(inner));
      }
      case Tok::Ident: {
        const FnInfo* f = findFunction(t.text);
        if (!f) Lexer::fail(t.pos, QStringLiteral("tuntematon nimi \"%1\"").arg(t.text));
        advance();
        Depth d(*this);
        std::vector<Node> args;
        // The argument list is optional: PageNumber may stand alone or be followed by "()". A
        // function that needs arguments fails the count check below when they are left out.
        if (cur_.kind == Tok::LParen) {
          advance();
          if (cur_.kind != Tok::RParen) {
            args.push_back(expr());
            while (cur_.kind == Tok::Comma) {
              advance();
              args.push_back(expr());
            }
          }
          if (cur_.kind != Tok::RParen) Lexer::fail(cur_.pos, QStringLiteral("\")\" puuttuu"));
          advance();
        }
        if (int(args.size()) < f->minArgs || int(args.size()) > f->maxArgs)
          Lexer::fail(
              t.pos,
              QStringLiteral("funktiolle %1 väärä määrä argumentteja").arg(QLatin1String(f->name)));
        return Node::call(f->fn, std::move(args));
      }
      default:
        unexpected();
    }
  }

  static bool validName(const QString& s) {
    if (s.isEmpty() || !identStart(s[0])) return false;
    for (QChar c : s)
      if (!identChar(c)) return false;
    return true;
  }

  Lexer lex_;
  Token cur_;
  int depth_ = 0;
};

// ------------------------------------------------------------------ printing

// The operands of a left-deep chain of n's operator, first to last.
std::vector<const Node*> chain(const Node& n) {
  std::vector<const Node*> terms;
  const Node* left = &n;
  // For 1 - 2 - 3, stored as Sub(Sub(1, 2), 3), this collects 3 and 2, then 1 as the leftmost
  // operand, and the reversal gives 1, 2, 3. A Paren or another operator ends the walk and counts
  // as one operand. The pointers lead into n's tree and last as long as it does.
  while (left->op == n.op && left->kids.size() == 2) {
    terms.push_back(&left->kids[1]);
    left = &left->kids[0];
  }
  terms.push_back(left);
  std::reverse(terms.begin(), terms.end());
  return terms;
}

// The level of the parser method that yields the node, from 0 for expr() to 9 for primary().
// Operators parsed in the same loop must share a number, as Add and Sub do, or their chains would
// gain or lose parentheses when printed.
int precedence(const Node& n) {
  switch (n.op) {
    case Op::If:
      return 0;
    case Op::Or:
      return 1;
    case Op::And:
      return 2;
    case Op::Not:
      return 3;
    case Op::Compare:
      return 4;
    case Op::Concat:
      return 5;
    case Op::Add:
    case Op::Sub:
      return 6;
    case Op::Mul:
    case Op::Div:
      return 7;
    case Op::Neg:
      return 8;
    default:
      return 9;
  }
}

// The shortest digits that read back to the same double, written out without
// an exponent (the grammar has none). A negative number reads back as the
// negation of its magnitude: the same value.
QString numberText(double v) {
  return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

void print(const Node& n, QString& out);

// A child printed where the grammar needs at least `min`: parenthesised when
// it binds looser (only trees built by hand can need it).
void printChild(const Node& k, int min, QString& out) {
  if (precedence(k) < min) {
    out += u'(';
    print(k, out);
    out += u')';
  } else {
    print(k, out);
  }
}

void print(const Node& n, QString& out) {
  switch (n.op) {
    case Op::Number:
      out += numberText(n.number);
      return;
    case Op::Text:
      out += u'\'' + QString(n.text).replace(u'\'', QStringLiteral("''")) + u'\'';
      return;
    case Op::Field:
      out += u'{' + n.table + u'.' + n.field + u'}';
      return;
    case Op::FormulaRef:
      out += QStringLiteral("{@") + n.text + u'}';
      return;
    case Op::Paren:
      out += u'(';
      print(n.kids[0], out);
      out += u')';
      return;
    case Op::Call: {
      out += QLatin1String(info(n.fn).name);
      if (info(n.fn).maxArgs == 0) return;
      out += QStringLiteral(" (");
      // A function that may take arguments gets its parentheses even when it has none: Count
      // without one prints as "Count ()", which reads back.
      for (size_t i = 0; i < n.kids.size(); ++i) {
        if (i) out += QStringLiteral(", ");
        print(n.kids[i], out);
      }
      out += u')';
      return;
    }
    case Op::Neg:
      out += u'-';
      printChild(n.kids[0], 8, out);
      return;
    case Op::Not:
      out += QStringLiteral("not ");
      printChild(n.kids[0], 3, out);
      return;
    case Op::If:
      out += QStringLiteral("if ");
      // The three parts need no parentheses whatever they hold, since the grammar reads a full
      // expr() in each place.
      print(n.kids[0], out);
      out += QStringLiteral(" then ");
      print(n.kids[1], out);
      out += QStringLiteral(" else ");
      print(n.kids[2], out);
      return;
    case Op::Compare:
      // Both sides must bind tighter than a comparison, because the grammar does not chain them.
      printChild(n.kids[0], 5, out);
      out += n.text;
      printChild(n.kids[1], 5, out);
      return;
    default:
      break;
  }
  const int p = precedence(n);
  QString sep;
  switch (n.op) {
    case Op::Or:
      sep = QStringLiteral(" or ");
      break;
    case Op::And:
      sep = QStringLiteral(" and ");
      break;
    case Op::Concat:
      sep = QStringLiteral(" & ");
      break;
    case Op::Add:
      sep = QStringLiteral(" + ");
      break;
    case Op::Sub:
      sep = QStringLiteral(" - ");
      break;
    case Op::Mul:
      sep = QStringLiteral(" * ");
      break;
    default:
      sep = QStringLiteral(" / ");
      break;
  }
  // Left-associative: the right side needs a tighter binding than the operator.
  // A chain of one operator (a long "or" of parcels) is walked, not recursed.
  const std::vector<const Node*> terms = chain(n);
  printChild(*terms[0], p, out);
  for (size_t i = 1; i < terms.size(); ++i) {
    out += sep;
    // One level tighter than the first operand: Sub(1, Sub(2, 3)) prints as "1 - (2 - 3)", where
    // the bare text would read back as (1 - 2) - 3.
    printChild(*terms[i], p + 1, out);
  }
}

// ------------------------------------------------------------------ evaluation

QString typeName(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Number:
      return QStringLiteral("luku");
    case Value::Kind::Text:
      return QStringLiteral("teksti");
    case Value::Kind::Bool:
      return QStringLiteral("totuusarvo");
    default:
      return QStringLiteral("tyhjä");
  }
}

// Prints the node for the message, so the user sees which part of a long formula failed.
[[noreturn]] void typeError(const Node& n, const QString& what) {
  throw FormulaError(QStringLiteral("%1 lausekkeessa %2").arg(what, toText(n)));
}

// Text functions read Null as "".
QString textArg(const Node& call, const Value& v) {
  if (v.kind == Value::Kind::Null) return {};
  if (v.kind != Value::Kind::Text)
    typeError(call, QStringLiteral("tekstifunktiolle annettiin %1").arg(typeName(v)));
  return v.text;
}

// Blanks only, as the runtime's trims did; tabs and line breaks stay.
QString trimLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return s.mid(i);
}

QString trimRight(QString s) {
  while (!s.isEmpty() && s.back() == u' ') s.chop(1);
  return s;
}

double numberArg(const Node& call, const Value& v) {
  if (v.kind != Value::Kind::Number)
    typeError(call, QStringLiteral("luvun paikalla on %1").arg(typeName(v)));
  return v.number;
}

// A Null condition counts as false, and so "not" of a Null gives true.
bool truthOf(const Node& n, const Value& v) {
  if (v.kind == Value::Kind::Null) return false;
  if (v.kind != Value::Kind::Bool)
    typeError(n, QStringLiteral("ehdon paikalla on %1").arg(typeName(v)));
  return v.truth;
}

QString concatText(const Node& n, const Value& v) {
  switch (v.kind) {
    case Value::Kind::Null:
      return {};
    case Value::Kind::Text:
      return v.text;
    case Value::Kind::Number:
      return text::cstr(v.number);
    default:
      typeError(n, QStringLiteral("tekstiin liitetään totuusarvo"));
  }
}

// A Null on either side makes every relation false, "<>" included. So for an empty field "{t.a} <>
// 1" is false while "not ({t.a} = 1)" is true.
bool compareValues(const Node& n, const Value& a, const Value& b) {
  if (a.isNull() || b.isNull()) return false;
  int c = 0;
  if (a.kind == Value::Kind::Number && b.kind == Value::Kind::Number) {
    c = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
  } else if (a.kind == Value::Kind::Text && b.kind == Value::Kind::Text) {
    // By character code and case, not by the language's alphabet: "B" comes before "a".
    c = QString::compare(a.text, b.text, Qt::CaseSensitive);
  } else if (a.kind == Value::Kind::Bool && b.kind == Value::Kind::Bool &&
             (n.text == u"=" || n.text == u"<>")) {
    // Truth values have no order: c only tells equal from unequal, which is why the branch admits
    // just "=" and "<>".
    c = a.truth == b.truth ? 0 : 1;
  } else {
    typeError(n, QStringLiteral("verrataan: %1 ja %2").arg(typeName(a), typeName(b)));
  }
  if (n.text == u"=") return c == 0;
  if (n.text == u"<>") return c != 0;
  if (n.text == u"<") return c < 0;
  if (n.text == u">") return c > 0;
  if (n.text == u"<=") return c <= 0;
  return c >= 0;
}

Value eval(const Node& n, EvalContext& cx);

Value arith(const Node& n, EvalContext& cx) {
  const Value a = eval(n.kids[0], cx);
  const Value b = eval(n.kids[1], cx);
  // Comes before the checks of type and divisor, so a Null operand gives Null even beside a text
  // or over a zero.
  if (a.isNull() || b.isNull()) return Value::null();
  if (a.kind != Value::Kind::Number || b.kind != Value::Kind::Number)
    typeError(
        n, QStringLiteral("laskutoimitukselle annettiin %1 ja %2").arg(typeName(a), typeName(b)));
  switch (n.op) {
    case Op::Add:
      return Value::num(a.number + b.number);
    case Op::Sub:
      return Value::num(a.number - b.number);
    case Op::Mul:
      return Value::num(a.number * b.number);
    default:
      if (b.number == 0) typeError(n, QStringLiteral("jako nollalla"));
      return Value::num(a.number / b.number);
  }
}

Value callFunction(const Node& n, EvalContext& cx) {
  // Arguments are evaluated only when a case asks for them, so one that is never asked for cannot
  // fail.
  auto arg = [&](size_t i) { return eval(n.kids[i], cx); };
  switch (n.fn) {
    case Fn::UpperCase:
      return Value::str(textArg(n, arg(0)).toUpper());
    case Fn::TrimLeft:
      return Value::str(trimLeft(textArg(n, arg(0))));
    case Fn::TrimRight:
      return Value::str(trimRight(textArg(n, arg(0))));
    case Fn::Trim:
      return Value::str(trimRight(trimLeft(textArg(n, arg(0)))));
    case Fn::Left: {
      const QString s = textArg(n, arg(0));
      const double k = numberArg(n, arg(1));
      if (k < 0) typeError(n, QStringLiteral("negatiivinen pituus"));
      // Clamped while still a double, so that a huge length cannot overflow the conversion:
      // Left('abc', 10) takes 3 characters. A fraction is cut off, 2.7 counting as 2.
      return Value::str(s.left(qsizetype(std::min<double>(k, s.size()))));
    }
    case Fn::Mid: {
      const QString s = textArg(n, arg(0));
      const double start = numberArg(n, arg(1));
      if (start < 1) typeError(n, QStringLiteral("alku on pienempi kuin 1"));
      double len = double(s.size());
      if (n.kids.size() > 2) len = numberArg(n, arg(2));
      if (len < 0) typeError(n, QStringLiteral("negatiivinen pituus"));
      // Positions count from 1: Mid('abcdef', 3, 2) becomes mid(2, 2), "cd". A start beyond the
      // end gives an empty text, and leaving here also keeps a huge start from being converted to
      // an integer.
      if (start > s.size()) return Value::str({});
      return Value::str(s.mid(qsizetype(start) - 1, qsizetype(std::min<double>(len, s.size()))));
    }
    case Fn::Len:
      return Value::num(double(textArg(n, arg(0)).size()));
    case Fn::Replace: {
      // Every occurrence; an empty one to find leaves the text as it is.
      QString s = textArg(n, arg(0));
      const QString mika = textArg(n, arg(1));
      if (!mika.isEmpty()) s.replace(mika, textArg(n, arg(2)));
      return Value::str(s);
    }
    case Fn::ToText: {
      const Value v = arg(0);
      QString pattern;
      if (n.kids.size() > 1) pattern = textArg(n, arg(1));
      if (v.kind == Value::Kind::Bool)
        typeError(n, QStringLiteral("tekstiksi annettiin totuusarvo"));
      return Value::str(display(v, pattern));
    }
    case Fn::Sum:
    case Fn::Count:
      // The node goes over unevaluated: its argument has to be computed for the rows of a scope,
      // which only the context knows.
      return cx.aggregate(n);
    case Fn::PageNumber:
      return Value::num(cx.pageNumber());
    case Fn::TotalPageCount:
      return Value::num(cx.totalPageCount());
    case Fn::PrintDate:
      return Value::str(cx.printDate().toString(QStringLiteral("d.M.yyyy")));
  }
  return Value::null();
}

// The recursive step within one formula. It does not count towards tEvalDepth; only evaluate()
// does.
Value eval(const Node& n, EvalContext& cx) {
  switch (n.op) {
    case Op::Number:
      return Value::num(n.number);
    case Op::Text:
      return Value::str(n.text);
    case Op::Field:
      return cx.field(n);
    case Op::FormulaRef:
      return cx.formula(n.text);
    case Op::Paren:
      return eval(n.kids[0], cx);
    case Op::Call:
      return callFunction(n, cx);
    case Op::Neg: {
      const Value v = eval(n.kids[0], cx);
      // Negating a Null gives Null, in line with arith(); numberArg() would refuse it.
      if (v.isNull()) return v;
      return Value::num(-numberArg(n, v));
    }
    case Op::Not:
      return Value::boolean(!truthOf(n, eval(n.kids[0], cx)));
    case Op::And:
    case Op::Or: {
      const bool isAnd = n.op == Op::And;
      for (const Node* term : chain(n))
        if (truthOf(n, eval(*term, cx)) != isAnd) return Value::boolean(!isAnd);
      return Value::boolean(isAnd);
    }
    case Op::Compare:
      return Value::boolean(compareValues(n, eval(n.kids[0], cx), eval(n.kids[1], cx)));
    case Op::Concat:
      return Value::str(concatText(n, eval(n.kids[0], cx)) + concatText(n, eval(n.kids[1], cx)));
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
      return arith(n, cx);
    case Op::If:
      // Only the chosen branch is evaluated, so "if {t.n} = 0 then 0 else 10 / {t.n}" never
      // divides by zero.
      return truthOf(n, eval(n.kids[0], cx)) ? eval(n.kids[1], cx) : eval(n.kids[2], cx);
  }
  return Value::null();
}

// How many evaluate() calls are under way on this thread, one inside another.
thread_local int tEvalDepth = 0;

}  // namespace

Node Node::num(double v) {
  Node n;
  n.op = Op::Number;
  n.number = v;
  return n;
}
Node Node::str(const QString& v) {
  Node n;
  n.op = Op::Text;
  n.text = v;
  return n;
}
Node Node::fieldRef(const QString& table, const QString& field) {
  Node n;
  n.op = Op::Field;
  n.table = table;
  n.field = field;
  return n;
}
Node Node::formulaRef(const QString& name) {
  Node n;
  n.op = Op::FormulaRef;
  n.text = name;
  return n;
}
Node Node::call(Fn fn, std::vector<Node> args) {
  Node n;
  n.op = Op::Call;
  n.fn = fn;
  n.kids = std::move(args);
  return n;
}
Node Node::paren(Node inner) {
  Node n;
  n.op = Op::Paren;
  n.kids.push_back(std::move(inner));
  return n;
}
Node Node::compare(const QString& relop, Node a, Node b) {
  Node n;
  n.op = Op::Compare;
  n.text = relop;
  n.kids.push_back(std::move(a));
  n.kids.push_back(std::move(b));
  return n;
}
Node Node::binary(Op op, Node a, Node b) {
  Node n;
  n.op = op;
  n.kids.push_back(std::move(a));
  n.kids.push_back(std::move(b));
  return n;
}
// Builds the same left-leaning shape the parser does, so chain() can walk the result: a, b, c
// under Or give Or(Or(a, b), c). A single term comes back as it is, and none gives no tree.
std::optional<Node> Node::joined(Op op, std::vector<Node> terms) {
  if (terms.empty()) return std::nullopt;
  Node n = std::move(terms[0]);
  for (size_t i = 1; i < terms.size(); ++i) n = binary(op, std::move(n), std::move(terms[i]));
  return n;
}

std::optional<Node> parseFormula(const QString& text) {
  Parser p(text);
  return p.parseAll();
}

QString toText(const Node& node) {
  QString out;
  print(node, out);
  return out;
}

QString toText(const std::optional<Node>& node) {
  return node ? toText(*node) : QString();
}

QString Assignment::toText() const {
  if (name.isEmpty()) return {};
  // The qualifier is needed: inside the class the member's name hides the free functions of the
  // same name.
  QString s = name + u'=' + report::toText(value);
  // Tests the flag rather than the text, so an empty comment, "x=1//", keeps its slashes.
  if (comment) s += QStringLiteral("//") + commentText;
  return s;
}

// Splits at the first "=", and any later one belongs to the value: "x={t.a}=1" names x and
// compares. A blank text gives an Assignment without a name, and "x=" one without a value; neither
// is an error.
Assignment parseAssignment(const QString& text) {
  Assignment a;
  if (text.trimmed().isEmpty()) return a;
  const qsizetype eq = text.indexOf(u'=');
  const QString name = text.left(eq).trimmed();
  bool valid = eq > 0 && !name.isEmpty() && identStart(name[0]);
  for (QChar c : name) valid = valid && identChar(c);
  if (!valid)
    throw FormulaError(QStringLiteral("kaavan pitää olla muotoa nimi=arvo: %1").arg(text));
  a.name = name;
  // A named string, because the lexer refers to it for as long as the parser is used; a temporary
  // would be gone after the constructor.
  const QString rest = text.mid(eq + 1);
  Parser p(rest);
  a.value = p.parseAll();
  a.comment = p.lexer().comment();
  a.commentText = p.lexer().commentText();
  return a;
}

Value evaluate(const Node& node, EvalContext& context) {
  // Formulas call formulas through the context; the depth carries across.
  struct Guard {
    Guard() { ++tEvalDepth; }
    ~Guard() { --tEvalDepth; }
  } guard;
  // Checked with the guard already in place, so a throw lowers the count again. The count outlives
  // the call, and one left too high would make later formulas on the thread fail.
  if (tEvalDepth > kMaxDepth)
    throw FormulaError(QStringLiteral("kaavat viittaavat toisiinsa kehässä"));
  return eval(node, context);
}

// Evaluates a selection condition: a Null does not hold, while a number or a text is an error
// instead of being read as true or false.
bool holds(const Node& node, EvalContext& context) {
  const Value v = evaluate(node, context);
  if (v.isNull()) return false;
  if (v.kind != Value::Kind::Bool)
    throw FormulaError(QStringLiteral("valintakaava ei anna totuusarvoa: %1").arg(toText(node)));
  return v.truth;
}

// The pattern applies to numbers only. Null shows as an empty text, which is also what ToText
// gives for it.
QString display(const Value& value, const QString& pattern) {
  switch (value.kind) {
    case Value::Kind::Null:
      return {};
    case Value::Kind::Text:
      return value.text;
    case Value::Kind::Bool:
      return value.truth ? QStringLiteral("Tosi") : QStringLiteral("Epätosi");
    case Value::Kind::Number:
      return pattern.isEmpty() ? text::cstr(value.number) : text::format(value.number, pattern);
  }
  return {};
}

}  // namespace ralvo::report
