// SPDX-License-Identifier: MIT
// A report run's rows: the template's tables read from the data file (only
// the plan's own, only the fields referred to), bound, joined, filtered by
// the template's filter and the run's selection, sorted and grouped.
#include "platform/report/Rows.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/db/Database.h"
#include "platform/report/DerivedColumns.h"
#include "platform/text/Number.h"

namespace ralvo::report {

namespace {

// Turns a template and a data file into the ordered rows a report is laid out from. bind() drives
// it: table names are checked against the list below, the needed columns are read into memory,
// expressions get their table slots and columns, and then the rows are joined, filtered and
// sorted. A joined row holds only row numbers into the tables, the main table in slot 0 and join i
// in slot i + 1, so the reading order fixes the meaning of each slot. RowContext lets formulas see
// one row and the range its sums cover, and groups() can be asked again whenever the page numbers
// change.
const char* const kPlanTables[] = {
    "VERSIONUMERO", "TILA",          "LOHKOT",    "TARKENNETUT", "NAYTTEET",     "KIRJANPITO",
    "KIRJAUKSET",   "KARTANAVAIMET", "VILJA",     "NURMI",       "MUUT",         "MARJA",
    "SIEMEN",       "LANTA",         "KALKKI",    "YHTEENVETO",  "KIERTOLOHKOT", "KIERROT",
    "tb102b",       "LANNOITTEET",   "LANTALAJIT"};

// Gives the place of the first match, or -1 when the name is not in the list.
qsizetype indexWithoutCase(const QStringList& names, const QString& name) {
  for (qsizetype i = 0; i < names.size(); ++i)
    if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Reduces the database's types to the few kinds formulas know. A date becomes text without leading
// zeros, such as 5.3.2011, so from here on it is joined and compared as text.
Value fromDb(const db::Value& v) {
  switch (v.type()) {
    case db::Type::Null:
      return Value::null();
    case db::Type::Text:
      return Value::str(v.toText());
    case db::Type::Date:
      return Value::str(v.toDateTime().date().toString(QStringLiteral("d.M.yyyy")));
    // Widening the float as it stands would turn 7.45 into about 7.4499998.
    case db::Type::Single:
      // The decimal the figure shows, so that a sheet's product of two
      // (270 kg/ha on 7.45 ha, 2011.5) rounds as the window's does.
      return Value::num(text::shownDecimal(v.toFloat()));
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

// Kind is part of the key, so the number 3 and the text "3" never match. Null gets a key as well,
// but join() drops any key with a Null part before it is stored or looked up.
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

// Room for two parts inline: a join on one or two fields makes no heap allocation for the array.
struct JoinKey {
  QVarLengthArray<KeyPart, 2> parts;
  bool operator==(const JoinKey& o) const { return parts == o.parts; }
};

// Hashes the same three members that equality compares. A member added to KeyPart must not make
// equal keys hash differently, or matches are lost.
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
  // Differing kinds are settled here, so the switch below can read the same member of both values.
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

// Every expression of the template that refers to fields, with where it
// stands, in the order they are bound; band sees each band before its
// fields. Binding and the fields to read both walk this one list.
template <class T, class F, class B = void (*)(const Band&)>
void forEachExpression(
    T& t, F&& f, B&& band = [](const Band&) {}) {
  // A formula may have no value; it is skipped here and evaluates to Null.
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

// A sort key's distinct values, and each row's: the rows then sort by
// ranks that order as the values do (a Value a key of every row was
// megabytes of a long report, and each comparison a collation).
class KeyValues {
 public:
  // Gives each distinct value a number from 0 in order of first appearance: "b", "a", "b" return
  // 0, 1, 0. Texts are told apart exactly here, and ranks() later gives those the collator finds
  // equal the same rank.
  int add(const Value& v) {
    // The maps hold the number plus one, because a new entry starts at 0 and that must mean "not
    // seen yet".
    int& id = v.kind == Value::Kind::Text     ? texts_[v.text]
              : v.kind == Value::Kind::Number ? numbers_[std::bit_cast<std::uint64_t>(v.number)]
                                              : others_[int(v.kind) * 2 + int(v.truth)];
    // The reference points into a hash, which the push_back on the vector leaves alone, so it can
    // still be written afterwards.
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

// No layout yet: the page numbers the formulas see while the rows are made.
const PageNumbers kNoPages;

}  // namespace

// The template is copied because binding writes slots and columns into its nodes. The input is
// kept by reference and must outlive this object. The print date is settled once, so a run that
// passes midnight shows one date.
Rows::Rows(const Template& tmpl, const RunInput& input) : t_(tmpl), input_(input) {
  coll_.setLocale(QLocale(QLocale::Finnish, QLocale::Finland));
  coll_.setCaseSensitivity(Qt::CaseInsensitive);
  printDate_ = input.printDate.isValid() ? input.printDate : QDate::currentDate();
}

// Must run before the rows are used. All steps depend on the ones before: fields are collected
// before reading, tables are read before binding, and the rows are joined before anything is
// evaluated on them. A failure leaves by exception with the object half built.
void Rows::bind(const QStringList& extra) {
  // Checked before the data file is opened, so a template naming a table outside the list fails
  // without touching it.
  checkTable(t_.mainTable, t_.mainWhere);
  for (const JoinDef& j : t_.joins) checkTable(j.table, j.where);
  const std::vector<Wanted> wanted = wantedFields(extra);
  std::optional<db::Database> db;
  db.emplace(input_.dataFile);
  // The main table must be added first and the joins in template order, lookups included, since
  // join() and oneRowTable() take the slot to be the join's index plus one.
  readTable(*db, t_.mainTable, wanted);
  for (const JoinDef& j : t_.joins) {
    if (const LookupDef* l = lookup(j.table))
      lookupTable(*l);
    else
      readTable(*db, j.table, wanted);
  }
  // Everything after this works on the copies in memory.
  db->close();

  // The map points into the template copy's own formulas, so that list must not grow or move once
  // it is filled.
  formulas_.clear();
  for (FormulaDef& f : t_.formulas) formulas_.insert(f.name.toLower(), &f);
  // The run may replace one formula of the template by name, but not add one. Without a value the
  // named formula becomes empty and yields Null.
  if (!input_.formula0.name.isEmpty()) {
    auto it = formulas_.find(input_.formula0.name.toLower());
    if (it == formulas_.end())
      throw FormulaError(
          QStringLiteral("Raporttipohjassa ei ole kaavaa %1").arg(input_.formula0.name));
    override_ = input_.formula0.value;
    // Given a description instead of a source line, so a mistake here is reported as a
    // FormulaError in the caller's formula and not as a damaged template.
    if (override_)
      bindNode(*override_, {}, QStringLiteral("kaavassa %1").arg(input_.formula0.name));
    // Set only after the value is bound. From here on formulaNode() returns the override in place
    // of the template's formula.
    overrideName_ = input_.formula0.name.toLower();
  }
  forEachExpression(
      t_, [this](Node& n, const Source& where) { bindNode(n, where); },
      [this](const Band& b) {
        // An empty group name means the band belongs to no group; any other must be one of the
        // template's.
        if (!b.group.isEmpty() && groupIndex(b.group) < 0)
          throw Error(kTemplateDamaged,
                      damagedMessage(b.where, QStringLiteral("tuntematon ryhmä %1").arg(b.group)));
      });
  if (input_.selection) {
    // A copy again, since binding writes into the nodes and the input is const.
    selection_ = input_.selection;
    bindNode(*selection_, {}, QStringLiteral("valintakaavassa"));
  }

  // Filtering comes before sorting, so sort keys are worked out only for the rows that remain, and
  // sums inside sort or group keys cover just those rows.
  join();
  select();
  sort();
}

// Call after bind() with the same columns passed as extra: a field nobody asked for then was not
// read, and binding it here throws. A column that does not parse is left out, so a line can have
// fewer cells than columns.
QStringList Rows::rowsAsText(const QStringList& columns) {
  std::vector<Node> exprs;
  for (const QString& c : columns) {
    auto n = parseFormula(c);
    if (!n) continue;
    bindNode(*n, {}, c);
    exprs.push_back(std::move(*n));
  }
  QStringList out;
  for (int r = 0; r < int(rows_.size()); ++r) {
    // Sum and Count in a column cover all the rows, as the scope runs from 0 to the end.
    RowContext cx(*this, kNoPages, r, 0, int(rows_.size()));
    QStringList cells;
    for (const Node& n : exprs) {
      const Value v = evaluate(n, cx);
      cells << (v.isNull() ? QStringLiteral("null") : display(v));
    }
    out << cells.join(u'|');
  }
  return out;
}

// Works on rows already sorted, where a group is a run of neighbours. With two levels and keys
// (2010, A), (2010, B), (2011, B), changedAt is 0, 1, 0 and the ends are 2, 2, 3 for level 0 and
// 1, 2, 3 for level 1.
Groups Rows::groups(const PageNumbers& pages) const {
  const int n = size();
  const int levels = int(t_.groups.size());
  Groups out;
  // Only the last row's keys are kept: a long report's keys of every row
  // were megabytes the first preview paid for.
  out.changedAt.assign(size_t(n), levels);
  {
    std::vector<Value> last(static_cast<size_t>(levels)), keys(static_cast<size_t>(levels));
    for (int r = 0; r < n; ++r) {
      RowContext cx(*this, pages, r, 0, n);
      for (int g = 0; g < levels; ++g) keys[size_t(g)] = evaluate(t_.groups[size_t(g)].by, cx);
      if (r == 0) out.changedAt[0] = 0;
      // Stops at the outermost level that differs; a change there also ends the groups of every
      // level inside it.
      for (int g = 0; r > 0 && g < levels; ++g)
        if (!(keys[size_t(g)] == last[size_t(g)])) {
          out.changedAt[size_t(r)] = g;
          break;
        }
      std::swap(last, keys);
    }
  }
  // A row continues the group above it at a level only if its first change lies deeper than that
  // level.
  auto sameGroup = [&](int r, int level) { return out.changedAt[size_t(r)] > level; };
  // Filled with n, which is already right for the last row. The loop then goes backwards, so the
  // end of the next row is known when a row of the same group copies it.
  out.end.assign(size_t(levels), std::vector<int>(size_t(n), n));
  for (int g = 0; g < levels; ++g)
    for (int r = n - 2; r >= 0; --r)
      out.end[size_t(g)][size_t(r)] =
          sameGroup(r + 1, g) ? out.end[size_t(g)][size_t(r + 1)] : r + 1;
  return out;
}

// The node must have been bound, since its slot and column are used as indexes unchecked.
Value Rows::fieldValue(int row, const Node& ref) const {
  if (row < 0) {
    // No row (a report with nothing to list): a one-row table such as
    // TILA still names the farm in the headers.
    if (!oneRowTable(ref.slot) || tables_[size_t(ref.slot)].rows == 0) return Value::null();
    return tables_[size_t(ref.slot)].at(0, ref.column);
  }
  const int r = rows_[size_t(row)][size_t(ref.slot)];
  // A left join that found no match leaves -1, and all fields of that table read as Null.
  if (r < 0) return Value::null();
  return tables_[size_t(ref.slot)].at(r, ref.column);
}

// Two answers in one: known tells whether the name exists, and a null result with known true is a
// formula without a value.
const Node* Rows::formulaNode(const QString& name, bool* known) const {
  const QString key = name.toLower();
  if (!overrideName_.isEmpty() && key == overrideName_) {
    *known = true;
    return override_ ? &*override_ : nullptr;
  }
  auto it = formulas_.find(key);
  *known = it != formulas_.end();
  return *known && (*it)->value ? &*(*it)->value : nullptr;
}

// Slot 0 is the main table, which has no join and so never counts. A join without field pairs is
// what marks a table as one-row; its actual row count is not looked at.
bool Rows::oneRowTable(int slot) const {
  return slot > 0 && size_t(slot) <= t_.joins.size() && t_.joins[size_t(slot) - 1].on.empty();
}

const LookupDef* Rows::lookup(const QString& name) const {
  for (const LookupDef& l : t_.lookups)
    if (l.name.compare(name, Qt::CaseInsensitive) == 0) return &l;
  return nullptr;
}

void Rows::checkTable(const QString& name, const Source& where) const {
  // A lookup carries its own items in the template and reads nothing from the data file, so the
  // list of plan tables does not apply to it.
  if (lookup(name)) return;
  if (!tableAllowed(name))
    throw Error(
        kTemplateDamaged,
        damagedMessage(where, QStringLiteral("taulua %1 ei voi käyttää raportissa").arg(name)));
}

int Rows::slotOf(const QString& table) const {
  for (int i = 0; i < int(tables_.size()); ++i)
    if (tables_[size_t(i)].name.compare(table, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int Rows::groupIndex(const QString& name) const {
  for (int i = 0; i < int(t_.groups.size()); ++i)
    if (t_.groups[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Gathers the fields per table from each place that can name one: template expressions, the run's
// formula and selection, the extra columns and the join conditions. A source left out here would
// later fail in bindNode() or joinField() as an unknown field. Repeated fields do no harm, as the
// list is only searched.
std::vector<Rows::Wanted> Rows::wantedFields(const QStringList& extra) const {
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
  // Join fields are plain "table.field" strings and not nodes, so the walk over expressions does
  // not see them.
  for (const JoinDef& j : t_.joins)
    for (const auto& [l, r] : j.on)
      for (const QString& ref : {l, r}) {
        const qsizetype dot = ref.indexOf(u'.');
        want(ref.left(dot), ref.mid(dot + 1));
      }
  return out;
}

// Reads one table into the next slot. Its columns are the stored fields referred to, in file
// order, followed by the derived ones.
void Rows::readTable(db::Database& db, const QString& name, const std::vector<Wanted>& wanted) {
  // Fields find their table by name, so a second table of the same name could never be reached.
  if (slotOf(name) >= 0)
    throw Error(kTemplateDamaged,
                damagedMessage(t_.mainWhere, QStringLiteral("taulu %1 on kahdesti").arg(name)));
  TableData td;
  td.name = name;
  const auto w = std::find_if(wanted.begin(), wanted.end(), [&](const Wanted& x) {
    return x.table.compare(name, Qt::CaseInsensitive) == 0;
  });
  const auto referred = [&](const QString& f) {
    return w != wanted.end() &&
           std::any_of(w->fields.begin(), w->fields.end(),
                       [&](const QString& x) { return x.compare(f, Qt::CaseInsensitive) == 0; });
  };
  // Every row in stored order in one statement, only the fields referred
  // to: a field the table lacks stays unknown, as it always was.
  db::Recordset rs = db.openTable(name);
  const int n = rs.fieldCount();
  QStringList fileColumns;
  for (int c = 0; c < n; ++c) {
    const QString f = rs.fieldName(c);
    fileColumns << f;
    if (referred(f)) td.columns << f;
  }
  // The program's figures a template names, and the stored columns they
  // are worked out from, read beside those referred to.
  const DerivedColumns* derived = derivedColumns(name);
  std::vector<int> figures;  // of each derived column read, its place among the figures
  // A column the file really stores wins over a derived one of the same name.
  if (derived)
    for (int i = 0; i < derived->names.size(); ++i)
      if (referred(derived->names[i]) &&
          !fileColumns.contains(derived->names[i], Qt::CaseInsensitive))
        figures.push_back(i);
  // Taken before the derived names are appended: below this index a column comes from the file,
  // from it on from the figures.
  const int stored = int(td.columns.size());
  QStringList read = td.columns;
  std::vector<int> inputAt;  // of each input, its place among the values read; -1: none
  // Inputs nobody referred to are read but not kept. With A and the derived X wanted, and X worked
  // out from C and A, the values read are A, C, inputAt is 1, 0 and the table's columns are A, X.
  if (!figures.empty()) {
    for (const QString& input : derived->inputs) {
      const qsizetype f = indexWithoutCase(fileColumns, input);
      if (f < 0) {
        inputAt.push_back(-1);
        continue;
      }
      qsizetype at = indexWithoutCase(read, fileColumns[f]);
      if (at < 0) {
        at = read.size();
        read << fileColumns[f];
      }
      inputAt.push_back(int(at));
    }
    for (const int i : figures) td.columns << derived->names[i];
  }
  td.reserve(size_t(rs.recordCount()) * size_t(td.columns.size()));
  std::vector<db::Value> inputs(inputAt.size());
  rs.forEachRow(read, [&](const std::vector<db::Value>& values) {
    // Cells go into one flat array, so each row must add exactly one cell per column, in column
    // order. The stored ones therefore come first and the figures after them.
    for (int c = 0; c < stored; ++c) td.add(c, fromDb(values[size_t(c)]));
    if (!figures.empty()) {
      // An input the file lacks is passed as an empty value, which keeps the others in the places
      // the calculation expects.
      for (size_t i = 0; i < inputAt.size(); ++i)
        inputs[i] = inputAt[i] < 0 ? db::Value() : values[size_t(inputAt[i])];
      const std::vector<Value> worked = derived->figures(inputs);
      for (size_t j = 0; j < figures.size(); ++j)
        td.add(stored + int(j),
               size_t(figures[j]) < worked.size() ? worked[size_t(figures[j])] : Value::null());
    }
    // Counted separately, because a table with no field referred to has no cells from which to
    // tell its rows.
    ++td.rows;
  });
  td.dropSeen();
  tables_.push_back(std::move(td));
}

// Makes the template's own list look like a table read from the file, with fixed columns for key
// and text, so that joins treat both alike.
void Rows::lookupTable(const LookupDef& l) {
  TableData td;
  td.name = l.name;
  td.columns = {QStringLiteral("avain"), QStringLiteral("teksti")};
  for (const auto& [key, text] : l.items) {
    bool ok = false;
    const double d = key.toDouble(&ok);
    // A key that parses as a number is stored as one, as join keys match only within a kind: "3"
    // then meets a numeric 3, while "A1" stays text.
    td.add(0, ok ? Value::num(d) : Value::str(key));
    td.add(1, Value::str(text));
    ++td.rows;
  }
  tables_.push_back(std::move(td));
}

// Writes slot and column into each field node, so evaluation needs no search by name. The node
// must belong to this run, as the numbers hold only for its tables. Formula references are only
// checked here and are looked up again when evaluated.
void Rows::bindNode(Node& node, const Source& where, const QString& what) {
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

// Splits at the first dot and finds the table's slot and the field's column, both ignoring case.
std::pair<int, int> Rows::joinField(const QString& ref, const Source& where) const {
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

// Starts with one row per main table row and applies the joins in template order, each filling its
// own slot. The order of the main table, and of the matches within it, is kept.
void Rows::join() {
  const size_t width = tables_.size();
  rows_ = JoinedRows(width);
  const TableData& main = tables_[0];
  rows_.reserve(size_t(main.rows));
  // Slots not joined yet hold -1, which reads as no row.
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
        // An inner join with an empty table leaves nothing; a left join keeps the rows with the
        // slot at -1.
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
      // The pair may be written either way round; after the swap b is this table's field.
      if (a.first == slot) std::swap(a, b);
      // The other side must lie in an earlier slot, since later ones are still -1 in all rows.
      if (b.first != slot || a.first >= slot)
        throw Error(
            kTemplateDamaged,
            damagedMessage(def.where,
                           QStringLiteral("liitoksen pitää yhdistää taulu %1 aiempaan tauluun")
                               .arg(def.table)));
      ownCols.push_back(b.second);
      otherCols.push_back(a);
    }
    // Indexing the new table by key makes each joined row one lookup instead of a pass over the
    // whole table.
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
      // A row with a Null in its key is left out, so Null never matches, not even another Null.
      if (!null) index[std::move(key)].push_back(r);
    }
    JoinedRows out(width);
    out.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
      // Points into the old rows, where the slot is overwritten for each match. That is fine
      // because push_back copies the row into out and the old rows are dropped at the end.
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
      // Several matches multiply the row. Three rows with 2, 1 and 0 matches become 3 rows, or 4
      // with a left join.
      for (int match : it->second) {
        row[size_t(slot)] = match;
        out.push_back(row);
      }
    }
    rows_ = std::move(out);
  }
}

// Keeps the rows that pass both the template's filter and the run's selection.
void Rows::select() {
  if (!t_.filter && !selection_) return;
  // Collected aside, since a Sum or Count in a condition still reads all the joined rows while
  // later ones are tested.
  JoinedRows kept(tables_.size());
  const int n = int(rows_.size());
  for (int r = 0; r < n; ++r) {
    RowContext cx(*this, kNoPages, r, 0, n);
    if (t_.filter && !holds(*t_.filter, cx)) continue;
    if (selection_ && !holds(*selection_, cx)) continue;
    kept.push_back(rows_[size_t(r)]);
  }
  rows_ = std::move(kept);
}

// Group keys come before sort keys, so groups end up as unbroken runs whatever the sorts say.
// Groups always ascend; only sorts can descend.
void Rows::sort() {
  const size_t nKeys = t_.groups.size() + t_.sorts.size();
  if (nKeys == 0 || rows_.size() < 2) return;
  const int n = int(rows_.size());
  std::vector<KeyValues> values(nKeys);
  // One flat array with nKeys entries per row: key k of row r is at r * nKeys + k. It first holds
  // value numbers and is then rewritten with ranks.
  std::vector<int> keys;
  keys.reserve(size_t(n) * nKeys);
  for (int r = 0; r < n; ++r) {
    RowContext cx(*this, kNoPages, r, 0, n);
    size_t k = 0;
    for (const GroupDef& g : t_.groups) keys.push_back(values[k++].add(evaluate(g.by, cx)));
    for (const SortDef& s : t_.sorts) keys.push_back(values[k++].add(evaluate(s.by, cx)));
  }
  for (size_t k = 0; k < nKeys; ++k) {
    const std::vector<int> rank = values[k].ranks(coll_);
    const bool descending = k >= t_.groups.size() && t_.sorts[k - t_.groups.size()].descending;
    // Negating the rank reverses the order while equal values stay equal: ranks 0, 1, 1 become 0,
    // -1, -1.
    for (size_t i = k; i < keys.size(); i += nKeys)
      keys[i] = descending ? -rank[size_t(keys[i])] : rank[size_t(keys[i])];
  }
  values.clear();
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[size_t(i)] = i;
  // Stable, so rows with equal keys stay in the order the join gave them.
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

Value RowContext::field(const Node& ref) {
  return rows_.fieldValue(row_, ref);
}

// Evaluated in this same context, so a formula called from a group's band sums over that group's
// rows.
Value RowContext::formula(const QString& name) {
  bool known = false;
  const Node* n = rows_.formulaNode(name, &known);
  if (!known) throw FormulaError(QStringLiteral("tuntematon kaava @%1").arg(name));
  return n ? evaluate(*n, *this) : Value::null();
}

// Runs over the scope and not just the current row. For values 5, Null, 7 Sum gives 12 and Count
// 2, while Count without an argument gives 3. An empty scope gives 0.
Value RowContext::aggregate(const Node& call) {
  double sum = 0;
  int count = 0;
  for (int r = begin_; r < end_; ++r) {
    if (call.kids.empty()) {
      ++count;
      continue;
    }
    // Each row gets its own context with the same scope, so a Sum nested in the argument covers
    // the same rows.
    RowContext cx(rows_, pages_, r, begin_, end_);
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
  return pages_.page;
}
int RowContext::totalPageCount() {
  return pages_.total;
}
QDate RowContext::printDate() {
  return rows_.printDate();
}

// Compares whole names in any case: lohkot is accepted, LOHKOT2 is not.
bool tableAllowed(const QString& table) {
  for (const char* t : kPlanTables)
    if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace ralvo::report
