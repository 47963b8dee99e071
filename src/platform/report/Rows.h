// SPDX-License-Identifier: MIT
#pragma once
// Internal: a report run's rows: the template's tables read from the data
// file and bound to its expressions, joined, filtered, sorted and grouped.

#include <QCollator>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/report/Formula.h"
#include "platform/report/RunInput.h"
#include "platform/report/Template.h"

namespace ralvo::db {
class Database;
}

namespace ralvo::report {

// The tables a template may read: the plan file's own.
bool tableAllowed(const QString& table);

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

// The page a layout has reached and the pages it counts, for the formulas
// that show them (both 0 before any layout).
struct PageNumbers {
  int page = 0;
  int total = 0;
};

class Rows;

// A row's values for the formulas: the row, the rows its Sum and Count
// cover, and the pages as the layout stands.
class RowContext : public EvalContext {
 public:
  RowContext(const Rows& rows, const PageNumbers& pages, int row, int scopeBegin, int scopeEnd)
      : rows_(rows), pages_(pages), row_(row), begin_(scopeBegin), end_(scopeEnd) {}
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
  const Rows& rows_;
  const PageNumbers& pages_;
  int row_;
  int begin_, end_;
};

// Where the rows' groups change, level by level.
struct Groups {
  // By row: the first level whose key differs from the row before (the
  // number of levels: none; the first row 0).
  std::vector<int> changedAt;
  // By level and row: the row after the last one of the row's group.
  std::vector<std::vector<int>> end;
};

class Rows {
 public:
  Rows(const Template& tmpl, const RunInput& input);

  // Reads the tables, binds every expression, joins, filters and sorts.
  // extra: expressions bound besides the template's (boundRows' columns).
  void bind(const QStringList& extra = {});
  // The rows, each the values of the expressions joined by "|".
  QStringList rowsAsText(const QStringList& columns);
  // Each row's group changes, the keys evaluated with those pages.
  Groups groups(const PageNumbers& pages) const;

  // The template with its expressions bound to the tables read.
  const Template& tmpl() const { return t_; }
  int size() const { return int(rows_.size()); }
  Value fieldValue(int row, const Node& ref) const;
  // The formula of that name (null: empty); known says whether there is one.
  const Node* formulaNode(const QString& name, bool* known) const;
  // The run's own formula's name in lower case, empty without one.
  const QString& formula0Name() const { return overrideName_; }
  QDate printDate() const { return printDate_; }

 private:
  // The fields a run refers to, by table: only they are read.
  struct Wanted {
    QString table;
    QStringList fields;
  };

  const LookupDef* lookup(const QString& name) const;
  void checkTable(const QString& name, const Source& where) const;
  int slotOf(const QString& table) const;
  int groupIndex(const QString& name) const;
  std::vector<Wanted> wantedFields(const QStringList& extra) const;
  void readTable(db::Database& db, const QString& name, const std::vector<Wanted>& wanted);
  void lookupTable(const LookupDef& l);
  // Resolves fields and formulas; a template's own expression names its line.
  void bindNode(Node& node, const Source& where, const QString& what = {});
  std::pair<int, int> joinField(const QString& ref, const Source& where) const;
  bool oneRowTable(int slot) const;
  void join();
  void select();
  void sort();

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
};

}  // namespace ralvo::report
