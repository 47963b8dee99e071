// SPDX-License-Identifier: MIT
#include "platform/report/Engine.h"

#include <QCollator>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/db/Database.h"
#include "platform/report/Painter.h"

namespace ralvo::report {

namespace {

const char* const kPlanTables[] = {
    "VERSIONUMERO", "TILA",          "LOHKOT",    "TARKENNETUT", "NAYTTEET",     "KIRJANPITO",
    "KIRJAUKSET",   "KARTANAVAIMET", "VILJA",     "NURMI",       "MUUT",         "MARJA",
    "SIEMEN",       "LANTA",         "KALKKI",    "YHTEENVETO",  "KIERTOLOHKOT", "KIERROT",
    "tb102b",       "LANNOITTEET",   "LANTALAJIT"};

// A table's rows: a row is `columns.size()` cells, one after another in one
// array, and a cell is its kind and its number or the index of its text
// among the table's texts, each text once a column as far as seen. (A Value
// a cell, with a QString of its own, made a long report's tables several
// times their data: memory a process's first preview paid for page by page.)
class TableData {
 public:
  QString name;
  QStringList columns;
  int rows = 0;

  Value at(int row, int column) const {
    const size_t i = size_t(row) * size_t(columns.size()) + size_t(column);
    switch (Value::Kind(kinds_[i])) {
      case Value::Kind::Number:
        return Value::num(std::bit_cast<double>(bits_[i]));
      case Value::Kind::Text:
        return Value::str(texts_[size_t(bits_[i])]);
      case Value::Kind::Bool:
        return Value::boolean(bits_[i] != 0);
      default:
        return Value::null();
    }
  }
  int column(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
      if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  void reserve(size_t cells) {
    kinds_.reserve(cells);
    bits_.reserve(cells);
  }
  // What only adding needs, dropped once the table is read.
  void dropSeen() { seen_ = {}; }
  // The cell after the last one, in column `column`.
  void add(int column, const Value& v) {
    kinds_.push_back(std::uint8_t(v.kind));
    switch (v.kind) {
      case Value::Kind::Number:
        bits_.push_back(std::bit_cast<std::uint64_t>(v.number));
        break;
      case Value::Kind::Text:
        bits_.push_back(textIndex(column, v.text));
        break;
      case Value::Kind::Bool:
        bits_.push_back(v.truth ? 1 : 0);
        break;
      default:
        bits_.push_back(0);
    }
  }

 private:
  // A column repeats its texts (years, kinds, crops): the index of an equal
  // one seen before in the column (the first 1024 of it, or the last).
  std::uint64_t textIndex(int column, const QString& text) {
    if (seen_.size() <= size_t(column)) seen_.resize(size_t(column) + 1);
    Seen& s = seen_[size_t(column)];
    if (s.last >= 0 && texts_[size_t(s.last)] == text) return std::uint64_t(s.last);
    if (const auto it = s.first.constFind(text); it != s.first.constEnd()) {
      s.last = *it;
      return std::uint64_t(*it);
    }
    s.last = qsizetype(texts_.size());
    texts_.push_back(text);
    if (s.first.size() < 1024) s.first.insert(text, s.last);
    return std::uint64_t(s.last);
  }

  struct Seen {
    QHash<QString, qsizetype> first;
    qsizetype last = -1;
  };
  std::vector<std::uint8_t> kinds_;
  std::vector<std::uint64_t> bits_;
  std::vector<QString> texts_;
  std::vector<Seen> seen_;
};

// The joined rows: for each the row of every table (-1: none), one after
// another in one array.
class JoinedRows {
 public:
  explicit JoinedRows(size_t width = 1) : width_(width) {}
  size_t size() const { return cells_.size() / width_; }
  void reserve(size_t rows) { cells_.reserve(rows * width_); }
  int* operator[](size_t row) { return cells_.data() + row * width_; }
  const int* operator[](size_t row) const { return cells_.data() + row * width_; }
  void push_back(const int* row) { cells_.insert(cells_.end(), row, row + width_); }

 private:
  size_t width_;
  std::vector<int> cells_;
};

Value fromDb(const db::Value& v) {
  switch (v.type()) {
    case db::Type::Null:
      return Value::null();
    case db::Type::Text:
      return Value::str(v.toText());
    case db::Type::Date:
      return Value::str(v.toDateTime().date().toString(QStringLiteral("d.M.yyyy")));
    default:
      return Value::num(v.toDouble());
  }
}

// A join key's part compared as the value it is, not as a text made of it:
// numbers by their bits (every NaN one), texts exactly, truth values.
struct KeyPart {
  Value::Kind kind = Value::Kind::Null;
  std::uint64_t bits = 0;
  QString text;
  bool operator==(const KeyPart&) const = default;
};

KeyPart keyPart(const Value& v) {
  KeyPart k;
  k.kind = v.kind;
  switch (v.kind) {
    case Value::Kind::Number:
      k.bits =
          std::isnan(v.number) ? 0x7ff8000000000000ULL : std::bit_cast<std::uint64_t>(v.number);
      break;
    case Value::Kind::Text:
      k.text = v.text;
      break;
    case Value::Kind::Bool:
      k.bits = v.truth ? 1 : 0;
      break;
    default:
      break;
  }
  return k;
}

struct JoinKey {
  QVarLengthArray<KeyPart, 2> parts;
  bool operator==(const JoinKey& o) const { return parts == o.parts; }
};

struct JoinKeyHash {
  size_t operator()(const JoinKey& k) const {
    size_t h = 0;
    for (const KeyPart& p : k.parts) h = qHashMulti(h, int(p.kind), p.bits, p.text);
    return h;
  }
};

// Sort order: Null first, then truth values, numbers, texts (Finnish order).
int sortCompare(const Value& a, const Value& b, const QCollator& coll) {
  auto rank = [](const Value& v) {
    switch (v.kind) {
      case Value::Kind::Null:
        return 0;
      case Value::Kind::Bool:
        return 1;
      case Value::Kind::Number:
        return 2;
      default:
        return 3;
    }
  };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
  switch (a.kind) {
    case Value::Kind::Bool:
      return int(a.truth) - int(b.truth);
    case Value::Kind::Number:
      return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case Value::Kind::Text:
      return coll.compare(a.text, b.text);
    default:
      return 0;
  }
}

// Whether the text holds a line break (a CR or an LF).
bool hasBreak(const QString& text) {
  for (const QChar c : text)
    if (c == u'\n' || c == u'\r') return true;
  return false;
}

bool usesFunction(const Node& n, Fn fn) {
  bool found = false;
  visit(n, [&](const Node& k) { found = found || (k.op == Op::Call && k.fn == fn); });
  return found;
}

class Engine;

class RowContext : public EvalContext {
 public:
  RowContext(const Engine& e, int row, int scopeBegin, int scopeEnd)
      : e_(e), row_(row), begin_(scopeBegin), end_(scopeEnd) {}
  Value field(const Node& ref) override;
  Value formula(const QString& name) override;
  Value aggregate(const Node& call) override;
  int pageNumber() override;
  int totalPageCount() override;
  QDate printDate() override;
  int row() const { return row_; }
  int begin() const { return begin_; }
  int end() const { return end_; }

 private:
  const Engine& e_;
  int row_;
  int begin_, end_;
};

class Engine {
 public:
  Engine(const Template& tmpl, const RunInput& input) : t_(tmpl), input_(input) {
    coll_.setLocale(QLocale(QLocale::Finnish, QLocale::Finland));
    coll_.setCaseSensitivity(Qt::CaseInsensitive);
    printDate_ = input.printDate.isValid() ? input.printDate : QDate::currentDate();
  }

  // ---------------------------------------------------------------- binding

  // extra: expressions bound besides the template's (boundRows' columns).
  void bind(const QStringList& extra = {}) {
    checkTable(t_.mainTable, t_.mainWhere);
    for (const JoinDef& j : t_.joins) checkTable(j.table, j.where);
    const std::vector<Wanted> wanted = wantedFields(extra);
    std::optional<db::Database> db;
    db.emplace(input_.dataFile);
    readTable(*db, t_.mainTable, wanted);
    for (const JoinDef& j : t_.joins) {
      if (const LookupDef* l = lookup(j.table))
        lookupTable(*l);
      else
        readTable(*db, j.table, wanted);
    }
    db->close();

    formulas_.clear();
    for (FormulaDef& f : t_.formulas) formulas_.insert(f.name.toLower(), &f);
    if (!input_.formula0.name.isEmpty()) {
      auto it = formulas_.find(input_.formula0.name.toLower());
      if (it == formulas_.end())
        throw FormulaError(
            QStringLiteral("Raporttipohjassa ei ole kaavaa %1").arg(input_.formula0.name));
      override_ = input_.formula0.value;
      if (override_)
        bindNode(*override_, {}, QStringLiteral("kaavassa %1").arg(input_.formula0.name));
      overrideName_ = input_.formula0.name.toLower();
    }
    forEachExpression(
        t_, [this](Node& n, const Source& where) { bindNode(n, where); },
        [this](const Band& b) {
          if (!b.group.isEmpty() && groupIndex(b.group) < 0)
            throw Error(
                kTemplateDamaged,
                damagedMessage(b.where, QStringLiteral("tuntematon ryhmä %1").arg(b.group)));
        });
    if (input_.selection) {
      selection_ = input_.selection;
      bindNode(*selection_, {}, QStringLiteral("valintakaavassa"));
    }

    join();
    select();
    sort();
  }

  // ---------------------------------------------------------------- layout

  Document layout() {
    bool needTotal = false;
    for (const Band& b : t_.bands)
      for (const Item& it : b.items)
        needTotal = needTotal ||
                    (it.kind == Item::Kind::Field && usesFunction(it.expr, Fn::TotalPageCount));
    for (const FormulaDef& f : t_.formulas)
      needTotal = needTotal || (f.value && usesFunction(*f.value, Fn::TotalPageCount));
    total_ = 0;
    // Where the page count cannot move anything (only fields of fixed height
    // show it), the second pass would repeat the first but for those fields:
    // they are noted in the first and evaluated again with the count.
    deferring_ = needTotal && countMovesNothing();
    deferred_.clear();
    Document doc = layoutOnce();
    if (deferring_) {
      deferring_ = false;
      total_ = int(doc.pages.size());
      refillDeferred(doc);
      return doc;
    }
    // The page count can change what the bands hold; settle it in a few passes.
    for (int pass = 0; needTotal && pass < 3 && total_ != int(doc.pages.size()); ++pass) {
      total_ = int(doc.pages.size());
      doc = layoutOnce();
    }
    return doc;
  }

  QStringList rowsAsText(const QStringList& columns) {
    std::vector<Node> exprs;
    for (const QString& c : columns) {
      auto n = parseFormula(c);
      if (!n) continue;
      bindNode(*n, {}, c);
      exprs.push_back(std::move(*n));
    }
    QStringList out;
    for (int r = 0; r < int(rows_.size()); ++r) {
      RowContext cx(*this, r, 0, int(rows_.size()));
      QStringList cells;
      for (const Node& n : exprs) {
        const Value v = evaluate(n, cx);
        cells << (v.isNull() ? QStringLiteral("null") : display(v));
      }
      out << cells.join(u'|');
    }
    return out;
  }

  // ---------------------------------------------------------------- for contexts

  Value fieldValue(int row, const Node& ref) const {
    if (row < 0) {
      // No row (a report with nothing to list): a one-row table such as
      // TILA still names the farm in the headers.
      if (!oneRowTable(ref.slot) || tables_[size_t(ref.slot)].rows == 0) return Value::null();
      return tables_[size_t(ref.slot)].at(0, ref.column);
    }
    const int r = rows_[size_t(row)][size_t(ref.slot)];
    if (r < 0) return Value::null();
    return tables_[size_t(ref.slot)].at(r, ref.column);
  }

  const Node* formulaNode(const QString& name, bool* known) const {
    const QString key = name.toLower();
    if (!overrideName_.isEmpty() && key == overrideName_) {
      *known = true;
      return override_ ? &*override_ : nullptr;
    }
    auto it = formulas_.find(key);
    *known = it != formulas_.end();
    return *known && (*it)->value ? &*(*it)->value : nullptr;
  }

  bool oneRowTable(int slot) const {
    return slot > 0 && size_t(slot) <= t_.joins.size() && t_.joins[size_t(slot) - 1].on.empty();
  }

  int rowCount() const { return int(rows_.size()); }
  int page() const { return pageNo_; }
  int total() const { return total_; }
  QDate date() const { return printDate_; }

 private:
  const LookupDef* lookup(const QString& name) const {
    for (const LookupDef& l : t_.lookups)
      if (l.name.compare(name, Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
  }

  void checkTable(const QString& name, const Source& where) const {
    if (lookup(name)) return;
    if (!tableAllowed(name))
      throw Error(
          kTemplateDamaged,
          damagedMessage(where, QStringLiteral("taulua %1 ei voi käyttää raportissa").arg(name)));
  }

  int slotOf(const QString& table) const {
    for (int i = 0; i < int(tables_.size()); ++i)
      if (tables_[size_t(i)].name.compare(table, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }

  int groupIndex(const QString& name) const {
    for (int i = 0; i < int(t_.groups.size()); ++i)
      if (t_.groups[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }

  // Every expression of the template that refers to fields, with where it
  // stands, in the order they are bound; band sees each band before its
  // fields. Binding and the fields to read both walk this one list.
  template <class T, class F, class B = void (*)(const Band&)>
  static void forEachExpression(
      T& t, F&& f, B&& band = [](const Band&) {}) {
    for (auto& d : t.formulas)
      if (d.value) f(*d.value, d.where);
    if (t.filter) f(*t.filter, t.filterWhere);
    for (auto& s : t.sorts) f(s.by, s.where);
    for (auto& g : t.groups) f(g.by, g.where);
    for (auto& b : t.bands) {
      band(b);
      for (auto& it : b.items)
        if (it.kind == Item::Kind::Field) f(it.expr, it.where);
    }
  }

  // The fields a run refers to, by table: only they are read.
  struct Wanted {
    QString table;
    QStringList fields;
  };

  std::vector<Wanted> wantedFields(const QStringList& extra) const {
    std::vector<Wanted> out;
    auto want = [&out](const QString& table, const QString& field) {
      auto it = std::find_if(out.begin(), out.end(), [&](const Wanted& w) {
        return w.table.compare(table, Qt::CaseInsensitive) == 0;
      });
      if (it == out.end()) it = out.insert(out.end(), Wanted{table, {}});
      it->fields << field;
    };
    auto fieldsOf = [&](const Node& n) {
      visit(n, [&](const Node& k) {
        if (k.op == Op::Field) want(k.table, k.field);
      });
    };
    forEachExpression(t_, [&](const Node& n, const Source&) { fieldsOf(n); });
    if (input_.formula0.value) fieldsOf(*input_.formula0.value);
    if (input_.selection) fieldsOf(*input_.selection);
    for (const QString& c : extra)
      if (const auto n = parseFormula(c)) fieldsOf(*n);
    for (const JoinDef& j : t_.joins)
      for (const auto& [l, r] : j.on)
        for (const QString& ref : {l, r}) {
          const qsizetype dot = ref.indexOf(u'.');
          want(ref.left(dot), ref.mid(dot + 1));
        }
    return out;
  }

  void readTable(db::Database& db, const QString& name, const std::vector<Wanted>& wanted) {
    if (slotOf(name) >= 0)
      throw Error(kTemplateDamaged,
                  damagedMessage(t_.mainWhere, QStringLiteral("taulu %1 on kahdesti").arg(name)));
    TableData td;
    td.name = name;
    const auto w = std::find_if(wanted.begin(), wanted.end(), [&](const Wanted& x) {
      return x.table.compare(name, Qt::CaseInsensitive) == 0;
    });
    // Every row in stored order in one statement, only the fields referred
    // to: a field the table lacks stays unknown, as it always was.
    db::Recordset rs = db.openTable(name);
    const int n = rs.fieldCount();
    for (int c = 0; c < n; ++c) {
      const QString f = rs.fieldName(c);
      if (w != wanted.end() &&
          std::any_of(w->fields.begin(), w->fields.end(),
                      [&](const QString& x) { return x.compare(f, Qt::CaseInsensitive) == 0; }))
        td.columns << f;
    }
    td.reserve(size_t(rs.recordCount()) * size_t(td.columns.size()));
    rs.forEachRow(td.columns, [&](const std::vector<db::Value>& values) {
      for (size_t c = 0; c < values.size(); ++c) td.add(int(c), fromDb(values[c]));
      ++td.rows;
    });
    td.dropSeen();
    tables_.push_back(std::move(td));
  }

  void lookupTable(const LookupDef& l) {
    TableData td;
    td.name = l.name;
    td.columns = {QStringLiteral("avain"), QStringLiteral("teksti")};
    for (const auto& [key, text] : l.items) {
      bool ok = false;
      const double d = key.toDouble(&ok);
      td.add(0, ok ? Value::num(d) : Value::str(key));
      td.add(1, Value::str(text));
      ++td.rows;
    }
    tables_.push_back(std::move(td));
  }

  // Resolves fields and formulas; a template's own expression names its line.
  void bindNode(Node& node, const Source& where, const QString& what = {}) {
    auto fail = [&](const QString& msg) {
      if (what.isEmpty()) throw Error(kTemplateDamaged, damagedMessage(where, msg));
      throw FormulaError(QStringLiteral("Virhe %1: %2").arg(what, msg));
    };
    visit(node, [&](Node& n) {
      if (n.op == Op::Field) {
        n.slot = slotOf(n.table);
        if (n.slot < 0) fail(QStringLiteral("tuntematon taulu %1").arg(n.table));
        n.column = tables_[size_t(n.slot)].column(n.field);
        if (n.column < 0) fail(QStringLiteral("tuntematon kenttä %1.%2").arg(n.table, n.field));
      } else if (n.op == Op::FormulaRef) {
        bool known = false;
        formulaNode(n.text, &known);
        if (!known && formulas_.find(n.text.toLower()) == formulas_.end())
          fail(QStringLiteral("tuntematon kaava @%1").arg(n.text));
      }
    });
  }

  std::pair<int, int> joinField(const QString& ref, const Source& where) const {
    const qsizetype dot = ref.indexOf(u'.');
    const int slot = slotOf(ref.left(dot));
    if (slot < 0)
      throw Error(kTemplateDamaged,
                  damagedMessage(where, QStringLiteral("tuntematon taulu %1").arg(ref.left(dot))));
    const int col = tables_[size_t(slot)].column(ref.mid(dot + 1));
    if (col < 0)
      throw Error(kTemplateDamaged,
                  damagedMessage(where, QStringLiteral("tuntematon kenttä %1").arg(ref)));
    return {slot, col};
  }

  void join() {
    const size_t width = tables_.size();
    rows_ = JoinedRows(width);
    const TableData& main = tables_[0];
    rows_.reserve(size_t(main.rows));
    std::vector<int> row(width, -1);
    for (int r = 0; r < main.rows; ++r) {
      row[0] = r;
      rows_.push_back(row.data());
    }
    for (size_t j = 0; j < t_.joins.size(); ++j) {
      const JoinDef& def = t_.joins[j];
      const int slot = int(j) + 1;
      if (def.on.empty()) {
        // A one-row table such as TILA: its first row goes beside every row.
        if (tables_[size_t(slot)].rows == 0) {
          if (!def.left) rows_ = JoinedRows(width);
          continue;
        }
        for (size_t r = 0; r < rows_.size(); ++r) rows_[r][slot] = 0;
        continue;
      }
      std::vector<int> ownCols;
      std::vector<std::pair<int, int>> otherCols;
      for (const auto& [l, r] : def.on) {
        auto a = joinField(l, def.where);
        auto b = joinField(r, def.where);
        if (a.first == slot) std::swap(a, b);
        if (b.first != slot || a.first >= slot)
          throw Error(
              kTemplateDamaged,
              damagedMessage(def.where,
                             QStringLiteral("liitoksen pitää yhdistää taulu %1 aiempaan tauluun")
                                 .arg(def.table)));
        ownCols.push_back(b.second);
        otherCols.push_back(a);
      }
      std::unordered_map<JoinKey, std::vector<int>, JoinKeyHash> index;
      const TableData& td = tables_[size_t(slot)];
      index.reserve(size_t(td.rows));
      for (int r = 0; r < td.rows; ++r) {
        JoinKey key;
        bool null = false;
        for (int c : ownCols) {
          const Value v = td.at(r, c);
          null = null || v.isNull();
          key.parts.push_back(keyPart(v));
        }
        if (!null) index[std::move(key)].push_back(r);
      }
      JoinedRows out(width);
      out.reserve(rows_.size());
      for (size_t i = 0; i < rows_.size(); ++i) {
        int* row = rows_[i];
        JoinKey key;
        bool null = false;
        for (const auto& [s, c] : otherCols) {
          const int r = row[size_t(s)];
          const Value v = r < 0 ? Value::null() : tables_[size_t(s)].at(r, c);
          null = null || v.isNull();
          key.parts.push_back(keyPart(v));
        }
        auto it = null ? index.end() : index.find(key);
        if (it == index.end()) {
          if (def.left) out.push_back(row);
          continue;
        }
        for (int match : it->second) {
          row[size_t(slot)] = match;
          out.push_back(row);
        }
      }
      rows_ = std::move(out);
    }
  }

  void select() {
    if (!t_.filter && !selection_) return;
    JoinedRows kept(tables_.size());
    const int n = int(rows_.size());
    for (int r = 0; r < n; ++r) {
      RowContext cx(*this, r, 0, n);
      if (t_.filter && !holds(*t_.filter, cx)) continue;
      if (selection_ && !holds(*selection_, cx)) continue;
      kept.push_back(rows_[size_t(r)]);
    }
    rows_ = std::move(kept);
  }

  // A sort key's distinct values, and each row's: the rows then sort by
  // ranks that order as the values do (a Value a key of every row was
  // megabytes of a long report, and each comparison a collation).
  class KeyValues {
   public:
    int add(const Value& v) {
      int& id = v.kind == Value::Kind::Text     ? texts_[v.text]
                : v.kind == Value::Kind::Number ? numbers_[std::bit_cast<std::uint64_t>(v.number)]
                                                : others_[int(v.kind) * 2 + int(v.truth)];
      if (id == 0) {
        distinct_.push_back(v);
        id = int(distinct_.size());
      }
      return id - 1;
    }
    // Each distinct value's rank: equal ones alike.
    std::vector<int> ranks(const QCollator& coll) const {
      std::vector<int> order(distinct_.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
      std::sort(order.begin(), order.end(), [&](int a, int b) {
        return sortCompare(distinct_[size_t(a)], distinct_[size_t(b)], coll) < 0;
      });
      std::vector<int> rank(distinct_.size());
      for (size_t i = 0; i < order.size(); ++i)
        rank[size_t(order[i])] = i == 0 ? 0
                                        : rank[size_t(order[i - 1])] +
                                              (sortCompare(distinct_[size_t(order[i - 1])],
                                                           distinct_[size_t(order[i])], coll) != 0);
      return rank;
    }

   private:
    std::vector<Value> distinct_;
    QHash<QString, int> texts_;
    QHash<std::uint64_t, int> numbers_;
    QHash<int, int> others_;
  };

  void sort() {
    const size_t nKeys = t_.groups.size() + t_.sorts.size();
    if (nKeys == 0 || rows_.size() < 2) return;
    const int n = int(rows_.size());
    std::vector<KeyValues> values(nKeys);
    std::vector<int> keys;
    keys.reserve(size_t(n) * nKeys);
    for (int r = 0; r < n; ++r) {
      RowContext cx(*this, r, 0, n);
      size_t k = 0;
      for (const GroupDef& g : t_.groups) keys.push_back(values[k++].add(evaluate(g.by, cx)));
      for (const SortDef& s : t_.sorts) keys.push_back(values[k++].add(evaluate(s.by, cx)));
    }
    for (size_t k = 0; k < nKeys; ++k) {
      const std::vector<int> rank = values[k].ranks(coll_);
      const bool descending = k >= t_.groups.size() && t_.sorts[k - t_.groups.size()].descending;
      for (size_t i = k; i < keys.size(); i += nKeys)
        keys[i] = descending ? -rank[size_t(keys[i])] : rank[size_t(keys[i])];
    }
    values.clear();
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return std::lexicographical_compare(keys.begin() + std::ptrdiff_t(size_t(a) * nKeys),
                                          keys.begin() + std::ptrdiff_t(size_t(a + 1) * nKeys),
                                          keys.begin() + std::ptrdiff_t(size_t(b) * nKeys),
                                          keys.begin() + std::ptrdiff_t(size_t(b + 1) * nKeys));
    });
    JoinedRows sorted(tables_.size());
    sorted.reserve(size_t(n));
    for (int i : order) sorted.push_back(rows_[size_t(i)]);
    rows_ = std::move(sorted);
  }

  // ---------------------------------------------------------------- pages

  struct Metrics {
    QFont font;
    QFontMetricsF fm;
    double lineHeight;
    // Widths already measured: a report repeats its texts from row to row,
    // and the page count may lay it out twice.
    mutable QHash<QString, qreal> widths;
    // Paragraphs already broken, by width: a long report meets the same
    // texts again, and laying out a paragraph costs far more than a lookup.
    mutable QHash<std::pair<double, QString>, QStringList> wrapped;
  };

  static qreal advance(const Metrics& m, const QString& text) {
    if (const auto it = m.widths.constFind(text); it != m.widths.constEnd()) return *it;
    const qreal w = m.fm.horizontalAdvance(text);
    if (m.widths.size() < 8192) m.widths.insert(text, w);
    return w;
  }

  // The formulas (by lower-case name) whose value depends on the page count,
  // directly or through other formulas; the run's own formula 0 included.
  QSet<QString> countFormulas() const {
    QHash<QString, const Node*> all;
    for (const FormulaDef& f : t_.formulas) {
      bool known = false;
      all.insert(f.name.toLower(), formulaNode(f.name, &known));
    }
    if (!overrideName_.isEmpty()) all.insert(overrideName_, override_ ? &*override_ : nullptr);
    QSet<QString> dependent;
    for (bool grown = true; grown;) {
      grown = false;
      for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (!dependent.contains(it.key()) && it.value() && dependsOnCount(*it.value(), dependent)) {
          dependent.insert(it.key());
          grown = true;
        }
    }
    return dependent;
  }

  static bool dependsOnCount(const Node& n, const QSet<QString>& formulas) {
    bool found = false;
    visit(n, [&](const Node& k) {
      found = found || (k.op == Op::Call && k.fn == Fn::TotalPageCount) ||
              (k.op == Op::FormulaRef && formulas.contains(k.text.toLower()));
    });
    return found;
  }

  // Yes when only fields of fixed height depend on the page count: those
  // cannot change a band's height nor so any page break.
  bool countMovesNothing() {
    countItems_.clear();
    const QSet<QString> formulas = countFormulas();
    for (const GroupDef& g : t_.groups)
      if (dependsOnCount(g.by, formulas)) return false;
    for (const Band& b : t_.bands)
      for (const Item& it : b.items) {
        if (it.kind != Item::Kind::Field || !dependsOnCount(it.expr, formulas)) continue;
        if (it.canGrow) return false;
        countItems_.insert(&it);
      }
    return true;
  }

  // A field that shows the page count, as the first pass placed it.
  struct Deferred {
    const Item* item;
    size_t page;
    std::ptrdiff_t first;  // its first line among the page's items
    int lines;
    int row, begin, end;  // its RowContext
    int pageNo;
  };

  // Each noted field evaluated again, now that the page count is known, in
  // the order the pass met them; its lines replace the ones it had.
  void refillDeferred(Document& doc) {
    std::vector<QString> texts;
    texts.reserve(deferred_.size());
    for (const Deferred& d : deferred_) {
      pageNo_ = d.pageNo;
      RowContext cx(*this, d.row, d.begin, d.end);
      texts.push_back(display(evaluate(d.item->expr, cx), d.item->format));
    }
    for (size_t i = deferred_.size(); i-- > 0;) {
      const Deferred& d = deferred_[i];
      std::vector<StoredItem>& items = doc.pages.stored(d.page);
      const auto at = items.begin() + d.first;
      const StoredItem model = *at;
      const double h = doc.pages.style(model.style).h;
      items.erase(at, at + d.lines);
      std::vector<StoredItem> lines;
      fixedLines(*d.item, texts[i], metrics(d.item->font), [&](const QString& t) {
        StoredItem p = model;
        p.y = model.y + double(lines.size()) * h;
        std::tie(p.text, p.length) = doc.pages.addText(t);
        lines.push_back(p);
      });
      items.insert(items.begin() + d.first, std::make_move_iterator(lines.begin()),
                   std::make_move_iterator(lines.end()));
    }
    deferred_.clear();
  }

  // The lines of a field of fixed height: as many as fit, one at least.
  template <class Line>
  static void fixedLines(const Item& it, const QString& text, const Metrics& m, Line&& line) {
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    if (!hasBreak(text)) {
      line(text);
      return;
    }
    const int fit = std::max(1, int(std::floor((it.h + 1e-6) / m.lineHeight)));
    const QStringList paras = text.split(kBreak);
    for (qsizetype i = 0; i < paras.size() && i < fit; ++i) line(paras[i]);
  }

  const Metrics& metrics(const FontSpec& f) {
    for (auto& [spec, m] : fonts_)
      if (spec == f) return *m;
    QFont q = toQFont(f);
    auto m = std::make_unique<Metrics>(Metrics{q, QFontMetricsF(q), 0, {}});
    m->lineHeight = m->fm.lineSpacing() / kFontUnitsPerMm;
    fonts_.emplace_back(f, std::move(m));
    return *fonts_.back().second;
  }

  // The paragraph's lines at the width, each handed to line().
  template <class Line>
  void wrap(const QString& para, const Metrics& m, double widthMm, Line&& line) const {
    if (para.isEmpty() || advance(m, para) <= widthMm * kFontUnitsPerMm) {
      line(para);
      return;
    }
    const std::pair<double, QString> key(widthMm, para);
    auto it = m.wrapped.constFind(key);
    if (it == m.wrapped.constEnd()) {
      if (m.wrapped.size() >= 8192) m.wrapped.clear();
      it = m.wrapped.insert(key, breakLines(para, m, widthMm));
    }
    for (const QString& s : *it) line(s);
  }

  static QStringList breakLines(const QString& para, const Metrics& m, double widthMm) {
    QStringList lines;
    QTextLayout tl(para, m.font);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl.setTextOption(opt);
    tl.beginLayout();
    for (;;) {
      QTextLine l = tl.createLine();
      if (!l.isValid()) break;
      l.setLineWidth(widthMm * kFontUnitsPerMm);
      QString s = para.mid(l.textStart(), l.textLength());
      while (s.endsWith(u' ')) s.chop(1);
      lines.push_back(std::move(s));
    }
    tl.endLayout();
    return lines;
  }

  // The band's items with y from the band's top; returns the band's height.
  // The style the template item's placed items share, made once a layout.
  std::uint32_t styleOf(const Item& it, double lineHeight) {
    if (const auto s = styles_.constFind(&it); s != styles_.constEnd()) return *s;
    ItemStyle st;
    st.x = t_.page.left + it.x;
    st.w = it.w;
    if (it.kind == Item::Kind::Line || it.kind == Item::Kind::Box) {
      st.kind = it.kind == Item::Kind::Line ? PageItem::Kind::Line : PageItem::Kind::Box;
      st.h = it.h;
      st.lineWidth = it.lineWidth;
    } else {
      st.kind = PageItem::Kind::Text;
      st.h = lineHeight;
      st.font = doc_.pages.addFont(it.font);
      st.align = it.align;
    }
    const std::uint32_t i = doc_.pages.addStyle(st);
    styles_.insert(&it, i);
    return i;
  }

  // The line's text in the pages' buffer; the same text as the template
  // item's line had last time is stored once (labels, repeated values).
  std::pair<std::uint32_t, std::uint32_t> textOf(const Item& it, int line, const QString& t) {
    std::pair<std::uint32_t, std::uint32_t>& last = lastTexts_[{&it, line}];
    if (last.second != t.size() || doc_.pages.text(StoredItem{0, last.first, last.second, 0}) != t)
      last = doc_.pages.addText(t);
    return last;
  }

  // The band's items with y from the band's top; returns the band's height.
  double bandItems(const Band& b, RowContext& cx, std::vector<StoredItem>& out) {
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    double height = b.height;
    for (const Item& it : b.items) {
      if (it.kind == Item::Kind::Line || it.kind == Item::Kind::Box) {
        out.push_back(StoredItem{it.y, 0, 0, styleOf(it, 0)});
        continue;
      }
      const QString text =
          it.kind == Item::Kind::Text ? it.text : display(evaluate(it.expr, cx), it.format);
      const Metrics& m = metrics(it.font);
      const std::uint32_t style = styleOf(it, m.lineHeight);
      int lines = 0;
      auto line = [&](const QString& t) {
        StoredItem& p = out.emplace_back();
        p.y = it.y + lines * m.lineHeight;
        std::tie(p.text, p.length) = textOf(it, lines, t);
        p.style = style;
        ++lines;
      };
      // A line break (a CR alone too) starts a new line; an empty one stays empty.
      const bool breaks = hasBreak(text);
      if (it.canGrow) {
        // An empty field takes no room, so a band of height 0 can vanish.
        if (!breaks && !text.isEmpty()) {
          wrap(text, m, it.w, line);
        } else if (breaks) {
          for (const QString& para : text.split(kBreak)) wrap(para, m, it.w, line);
        }
        height = std::max(height, it.y + lines * m.lineHeight);
      } else {
        const auto first = std::ptrdiff_t(out.size());
        fixedLines(it, text, m, line);
        if (deferring_ && countItems_.contains(&it))
          deferred_.push_back(
              {&it, doc_.pages.size() - 1, first, lines, cx.row(), cx.begin(), cx.end(), pageNo_});
      }
    }
    return height;
  }

  std::vector<const Band*> bandsOf(BandKind kind, const QString& group = {}) const {
    std::vector<const Band*> out;
    for (const Band& b : t_.bands)
      if (b.kind == kind && (group.isEmpty() || b.group.compare(group, Qt::CaseInsensitive) == 0))
        out.push_back(&b);
    return out;
  }

  void place(const Band& b, RowContext& cx, bool keepWhole = true) {
    if (b.newPage && keepWhole && y_ > bodyTop_ + 1e-6) {
      finishPage(cx);
      startPage(cx, false);
    }
    // Straight onto the page, with y from the band's top until it is placed.
    std::vector<StoredItem>* items = &doc_.pages.stored(doc_.pages.size() - 1);
    auto first = std::ptrdiff_t(items->size());
    const double h = bandItems(b, cx, *items);
    if (keepWhole && y_ + h > bodyBottom_ + 1e-6 && y_ > bodyTop_ + 1e-6) {
      items->erase(items->begin() + first, items->end());
      const size_t page = doc_.pages.size() - 1;
      while (!deferred_.empty() && deferred_.back().page == page && deferred_.back().first >= first)
        deferred_.pop_back();
      finishPage(cx);
      startPage(cx, false);
      items = &doc_.pages.stored(doc_.pages.size() - 1);
      first = std::ptrdiff_t(items->size());
      bandItems(b, cx, *items);  // PageNumber has moved on
    }
    for (auto p = items->begin() + first; p != items->end(); ++p) p->y += y_;
    y_ += h;
  }

  void startPage(RowContext& cx, bool first) {
    // Pages of a report are much alike: room for as many items as the last.
    const size_t likely = doc_.pages.empty() ? 0 : doc_.pages.stored(doc_.pages.size() - 1).size();
    doc_.pages.addPage(likely);
    ++pageNo_;
    y_ = t_.page.top;
    bodyTop_ = y_;
    if (first)
      for (const Band* b : bandsOf(BandKind::ReportHeader)) place(*b, cx, false);
    for (const Band* b : bandsOf(BandKind::PageHeader)) place(*b, cx, false);
    bodyTop_ = y_;
  }

  void finishPage(RowContext& cx) {
    y_ = t_.page.height - t_.page.bottom - footerHeight_;
    for (const Band* b : bandsOf(BandKind::PageFooter)) place(*b, cx, false);
    // The page is whole: the room its items' vector grew beyond them (it
    // doubles) is given back, as much as the items of a long report.
    doc_.pages.stored(doc_.pages.size() - 1).shrink_to_fit();
  }

  Document layoutOnce() {
    doc_ = Document();
    styles_.clear();
    lastTexts_.clear();
    doc_.title = t_.title;
    doc_.setup = t_.page;
    pageNo_ = 0;
    footerHeight_ = 0;
    for (const Band* b : bandsOf(BandKind::PageFooter)) footerHeight_ += b->height;
    bodyBottom_ = t_.page.height - t_.page.bottom - footerHeight_;
    const int n = int(rows_.size());
    const int levels = int(t_.groups.size());

    // For each row the first group level whose key differs from the row
    // before (levels: none), and where each row's group ends (for Sum and
    // Count in group bands). Only the last row's keys are kept: a long
    // report's keys of every row were megabytes the first preview paid for.
    std::vector<int> changedAt(size_t(n), levels);
    {
      std::vector<Value> last(static_cast<size_t>(levels)), keys(static_cast<size_t>(levels));
      for (int r = 0; r < n; ++r) {
        RowContext cx(*this, r, 0, n);
        for (int g = 0; g < levels; ++g) keys[size_t(g)] = evaluate(t_.groups[size_t(g)].by, cx);
        if (r == 0) changedAt[0] = 0;
        for (int g = 0; r > 0 && g < levels; ++g)
          if (!(keys[size_t(g)] == last[size_t(g)])) {
            changedAt[size_t(r)] = g;
            break;
          }
        std::swap(last, keys);
      }
    }
    auto sameGroup = [&](int r, int level) { return changedAt[size_t(r)] > level; };
    std::vector<std::vector<int>> groupEnd(size_t(levels), std::vector<int>(size_t(n), n));
    for (int g = 0; g < levels; ++g)
      for (int r = n - 2; r >= 0; --r)
        groupEnd[size_t(g)][size_t(r)] =
            sameGroup(r + 1, g) ? groupEnd[size_t(g)][size_t(r + 1)] : r + 1;

    RowContext reportCx(*this, n ? 0 : -1, 0, n);
    startPage(reportCx, true);
    std::vector<int> groupBegin(size_t(levels), 0);
    for (int r = 0; r < n; ++r) {
      const int changed = changedAt[size_t(r)];
      if (r > 0)
        for (int g = levels - 1; g >= changed; --g) closeGroup(g, groupBegin[size_t(g)], r);
      for (int g = changed; g < levels; ++g) {
        groupBegin[size_t(g)] = r;
        RowContext cx(*this, r, r, groupEnd[size_t(g)][size_t(r)]);
        for (const Band* b : bandsOf(BandKind::GroupHeader, t_.groups[size_t(g)].name))
          place(*b, cx);
      }
      const int scopeBegin = levels ? groupBegin[size_t(levels - 1)] : 0;
      const int scopeEnd = levels ? groupEnd[size_t(levels - 1)][size_t(r)] : n;
      RowContext cx(*this, r, scopeBegin, scopeEnd);
      for (const Band* b : bandsOf(BandKind::Detail)) place(*b, cx);
    }
    if (n > 0)
      for (int g = levels - 1; g >= 0; --g) closeGroup(g, groupBegin[size_t(g)], n);
    RowContext endCx(*this, n - 1, 0, n);
    for (const Band* b : bandsOf(BandKind::ReportFooter)) place(*b, endCx);
    finishPage(endCx);
    return std::move(doc_);
  }

  void closeGroup(int g, int begin, int end) {
    RowContext cx(*this, end - 1, begin, end);
    for (const Band* b : bandsOf(BandKind::GroupFooter, t_.groups[size_t(g)].name)) place(*b, cx);
  }

  Template t_;
  const RunInput& input_;
  QCollator coll_;
  QDate printDate_;
  std::vector<TableData> tables_;
  JoinedRows rows_;
  QHash<QString, FormulaDef*> formulas_;
  std::optional<Node> override_;
  QString overrideName_;
  std::optional<Node> selection_;
  std::vector<std::pair<FontSpec, std::unique_ptr<Metrics>>> fonts_;
  bool deferring_ = false;
  QSet<const Item*> countItems_;  // the fields noted while deferring_
  std::vector<Deferred> deferred_;
  Document doc_;
  QHash<const Item*, std::uint32_t> styles_;
  QHash<std::pair<const Item*, int>, std::pair<std::uint32_t, std::uint32_t>> lastTexts_;
  int pageNo_ = 0;
  int total_ = 0;
  double y_ = 0, bodyTop_ = 0, bodyBottom_ = 0, footerHeight_ = 0;
};

Value RowContext::field(const Node& ref) {
  return e_.fieldValue(row_, ref);
}

Value RowContext::formula(const QString& name) {
  bool known = false;
  const Node* n = e_.formulaNode(name, &known);
  if (!known) throw FormulaError(QStringLiteral("tuntematon kaava @%1").arg(name));
  return n ? evaluate(*n, *this) : Value::null();
}

Value RowContext::aggregate(const Node& call) {
  double sum = 0;
  int count = 0;
  for (int r = begin_; r < end_; ++r) {
    if (call.kids.empty()) {
      ++count;
      continue;
    }
    RowContext cx(e_, r, begin_, end_);
    const Value v = evaluate(call.kids[0], cx);
    if (v.isNull()) continue;
    ++count;
    if (call.fn == Fn::Sum) {
      if (v.kind != Value::Kind::Number)
        throw FormulaError(QStringLiteral("Sum laskee vain lukuja: %1").arg(toText(call)));
      sum += v.number;
    }
  }
  return Value::num(call.fn == Fn::Sum ? sum : count);
}

int RowContext::pageNumber() {
  return e_.page();
}
int RowContext::totalPageCount() {
  return e_.total();
}
QDate RowContext::printDate() {
  return e_.date();
}

}  // namespace

bool tableAllowed(const QString& table) {
  for (const char* t : kPlanTables)
    if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
  return false;
}

Document render(const Template& tmpl, const RunInput& input) {
  Engine e(tmpl, input);
  e.bind();
  return e.layout();
}

QStringList boundRows(const Template& tmpl, const RunInput& input, const QStringList& columns) {
  Engine e(tmpl, input);
  e.bind(columns);
  return e.rowsAsText(columns);
}

}  // namespace ralvo::report
