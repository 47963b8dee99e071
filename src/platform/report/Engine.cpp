#include "platform/report/Engine.h"

#include <QCollator>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/db/Database.h"
#include "platform/report/Painter.h"

namespace ralvo::report {

namespace {

const char* const kPlanTables[] = {
    "VERSIONUMERO", "TILA",          "LOHKOT",    "TARKENNETUT", "NAYTTEET",     "KIRJANPITO",
    "KIRJAUKSET",   "KARTANAVAIMET", "VILJA",     "NURMI",       "MUUT",         "MARJA",
    "SIEMEN",       "LANTA",         "KALKKI",    "YHTEENVETO",  "KIERTOLOHKOT", "KIERROT",
    "tb102b",       "LANNOITTEET",   "LANTALAJIT"};

struct TableData {
  QString name;
  QStringList columns;
  std::vector<std::vector<Value>> rows;
  int column(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
      if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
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

QString keyText(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Number:
      return u'n' + QString::number(v.number, 'g', 17);
    case Value::Kind::Text:
      return u't' + v.text;
    case Value::Kind::Bool:
      return v.truth ? QStringLiteral("b1") : QStringLiteral("b0");
    default:
      return {};
  }
}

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

  void bind() {
    checkTable(t_.mainTable, t_.mainWhere);
    for (const JoinDef& j : t_.joins) checkTable(j.table, j.where);
    std::optional<db::Database> db;
    db.emplace(input_.dataFile);
    readTable(*db, t_.mainTable);
    for (const JoinDef& j : t_.joins) {
      if (const LookupDef* l = lookup(j.table))
        lookupTable(*l);
      else
        readTable(*db, j.table);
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
    for (FormulaDef& f : t_.formulas)
      if (f.value) bindNode(*f.value, f.where);
    if (t_.filter) bindNode(*t_.filter, t_.filterWhere);
    for (SortDef& s : t_.sorts) bindNode(s.by, s.where);
    for (GroupDef& g : t_.groups) bindNode(g.by, g.where);
    for (Band& b : t_.bands) {
      if (!b.group.isEmpty() && groupIndex(b.group) < 0)
        throw Error(kTemplateDamaged,
                    damagedMessage(b.where, QStringLiteral("tuntematon ryhmä %1").arg(b.group)));
      for (Item& it : b.items)
        if (it.kind == Item::Kind::Field) bindNode(it.expr, it.where);
    }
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
    Document doc = layoutOnce();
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
      if (!oneRowTable(ref.slot) || tables_[size_t(ref.slot)].rows.empty()) return Value::null();
      return tables_[size_t(ref.slot)].rows[0][size_t(ref.column)];
    }
    const int r = rows_[size_t(row)][size_t(ref.slot)];
    if (r < 0) return Value::null();
    return tables_[size_t(ref.slot)].rows[size_t(r)][size_t(ref.column)];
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

  void readTable(db::Database& db, const QString& name) {
    if (slotOf(name) >= 0)
      throw Error(kTemplateDamaged,
                  damagedMessage(t_.mainWhere, QStringLiteral("taulu %1 on kahdesti").arg(name)));
    TableData td;
    td.name = name;
    db::Recordset rs = db.openTable(name);
    const int n = rs.fieldCount();
    for (int c = 0; c < n; ++c) td.columns << rs.fieldName(c);
    while (!rs.eof()) {
      std::vector<Value> row;
      row.reserve(size_t(n));
      for (int c = 0; c < n; ++c) row.push_back(fromDb(rs.field(c).value()));
      td.rows.push_back(std::move(row));
      rs.moveNext();
    }
    tables_.push_back(std::move(td));
  }

  void lookupTable(const LookupDef& l) {
    TableData td;
    td.name = l.name;
    td.columns = {QStringLiteral("avain"), QStringLiteral("teksti")};
    for (const auto& [key, text] : l.items) {
      bool ok = false;
      const double d = key.toDouble(&ok);
      td.rows.push_back({ok ? Value::num(d) : Value::str(key), Value::str(text)});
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
    rows_.clear();
    const TableData& main = tables_[0];
    rows_.reserve(main.rows.size());
    for (int r = 0; r < int(main.rows.size()); ++r) {
      std::vector<int> row(tables_.size(), -1);
      row[0] = r;
      rows_.push_back(std::move(row));
    }
    for (size_t j = 0; j < t_.joins.size(); ++j) {
      const JoinDef& def = t_.joins[j];
      const int slot = int(j) + 1;
      if (def.on.empty()) {
        // A one-row table such as TILA: its first row goes beside every row.
        if (tables_[size_t(slot)].rows.empty()) {
          if (!def.left) rows_.clear();
          continue;
        }
        for (std::vector<int>& row : rows_) row[size_t(slot)] = 0;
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
      QHash<QString, std::vector<int>> index;
      const TableData& td = tables_[size_t(slot)];
      for (int r = 0; r < int(td.rows.size()); ++r) {
        QString key;
        bool null = false;
        for (int c : ownCols) {
          const Value& v = td.rows[size_t(r)][size_t(c)];
          null = null || v.isNull();
          key += keyText(v) + QChar(0x1f);
        }
        if (!null) index[key].push_back(r);
      }
      std::vector<std::vector<int>> out;
      out.reserve(rows_.size());
      for (std::vector<int>& row : rows_) {
        QString key;
        bool null = false;
        for (const auto& [s, c] : otherCols) {
          const int r = row[size_t(s)];
          const Value v = r < 0 ? Value::null() : tables_[size_t(s)].rows[size_t(r)][size_t(c)];
          null = null || v.isNull();
          key += keyText(v) + QChar(0x1f);
        }
        auto it = null ? index.end() : index.find(key);
        if (it == index.end()) {
          if (def.left) out.push_back(row);
          continue;
        }
        for (int match : *it) {
          row[size_t(slot)] = match;
          out.push_back(row);
        }
      }
      rows_ = std::move(out);
    }
  }

  void select() {
    if (!t_.filter && !selection_) return;
    std::vector<std::vector<int>> kept;
    const int n = int(rows_.size());
    for (int r = 0; r < n; ++r) {
      RowContext cx(*this, r, 0, n);
      if (t_.filter && !holds(*t_.filter, cx)) continue;
      if (selection_ && !holds(*selection_, cx)) continue;
      kept.push_back(rows_[size_t(r)]);
    }
    rows_ = std::move(kept);
  }

  void sort() {
    const size_t nKeys = t_.groups.size() + t_.sorts.size();
    if (nKeys == 0 || rows_.size() < 2) return;
    const int n = int(rows_.size());
    std::vector<std::vector<Value>> keys(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
      RowContext cx(*this, r, 0, n);
      for (const GroupDef& g : t_.groups) keys[size_t(r)].push_back(evaluate(g.by, cx));
      for (const SortDef& s : t_.sorts) keys[size_t(r)].push_back(evaluate(s.by, cx));
    }
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      for (size_t k = 0; k < nKeys; ++k) {
        int c = sortCompare(keys[size_t(a)][k], keys[size_t(b)][k], coll_);
        if (k >= t_.groups.size() && t_.sorts[k - t_.groups.size()].descending) c = -c;
        if (c != 0) return c < 0;
      }
      return false;
    });
    std::vector<std::vector<int>> sorted;
    sorted.reserve(size_t(n));
    for (int i : order) sorted.push_back(std::move(rows_[size_t(i)]));
    rows_ = std::move(sorted);
  }

  // ---------------------------------------------------------------- pages

  struct Metrics {
    QFont font;
    QFontMetricsF fm;
    double lineHeight;
  };

  const Metrics& metrics(const FontSpec& f) {
    for (auto& [spec, m] : fonts_)
      if (spec == f) return *m;
    QFont q = toQFont(f);
    auto m = std::make_unique<Metrics>(Metrics{q, QFontMetricsF(q), 0});
    m->lineHeight = m->fm.lineSpacing() / kFontUnitsPerMm;
    fonts_.emplace_back(f, std::move(m));
    return *fonts_.back().second;
  }

  QStringList wrap(const QString& para, const Metrics& m, double widthMm) const {
    if (para.isEmpty() || m.fm.horizontalAdvance(para) <= widthMm * kFontUnitsPerMm) return {para};
    QStringList out;
    QTextLayout tl(para, m.font);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl.setTextOption(opt);
    tl.beginLayout();
    for (;;) {
      QTextLine line = tl.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(widthMm * kFontUnitsPerMm);
      QString s = para.mid(line.textStart(), line.textLength());
      while (s.endsWith(u' ')) s.chop(1);
      out << s;
    }
    tl.endLayout();
    return out;
  }

  // The band's items with y from the band's top; returns the band's height.
  double bandItems(const Band& b, RowContext& cx, std::vector<PageItem>& out) {
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    double height = b.height;
    for (const Item& it : b.items) {
      const double x = t_.page.left + it.x;
      if (it.kind == Item::Kind::Line || it.kind == Item::Kind::Box) {
        PageItem p;
        p.kind = it.kind == Item::Kind::Line ? PageItem::Kind::Line : PageItem::Kind::Box;
        p.x = x;
        p.y = it.y;
        p.w = it.w;
        p.h = it.h;
        p.lineWidth = it.lineWidth;
        out.push_back(std::move(p));
        continue;
      }
      const QString text =
          it.kind == Item::Kind::Text ? it.text : display(evaluate(it.expr, cx), it.format);
      const Metrics& m = metrics(it.font);
      // A line break (a CR alone too) starts a new line; an empty one stays empty.
      const QStringList paras = text.split(kBreak);
      QStringList lines;
      if (it.canGrow) {
        // An empty field takes no room, so a band of height 0 can vanish.
        if (!text.isEmpty())
          for (const QString& p : paras) lines << wrap(p, m, it.w);
      } else {
        const int fit = std::max(1, int(std::floor((it.h + 1e-6) / m.lineHeight)));
        lines = paras.mid(0, fit);
      }
      for (int i = 0; i < lines.size(); ++i) {
        PageItem p;
        p.kind = PageItem::Kind::Text;
        p.x = x;
        p.y = it.y + i * m.lineHeight;
        p.w = it.w;
        p.h = m.lineHeight;
        p.text = lines[i];
        p.font = it.font;
        p.align = it.align;
        out.push_back(std::move(p));
      }
      if (it.canGrow) height = std::max(height, it.y + lines.size() * m.lineHeight);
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
    std::vector<PageItem> items;
    const double h = bandItems(b, cx, items);
    if (keepWhole && y_ + h > bodyBottom_ + 1e-6 && y_ > bodyTop_ + 1e-6) {
      finishPage(cx);
      startPage(cx, false);
      items.clear();
      bandItems(b, cx, items);  // PageNumber has moved on
    }
    for (PageItem& p : items) {
      p.y += y_;
      doc_.pages.back().items.push_back(std::move(p));
    }
    y_ += h;
  }

  void startPage(RowContext& cx, bool first) {
    doc_.pages.emplace_back();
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
  }

  Document layoutOnce() {
    doc_ = Document();
    doc_.title = t_.title;
    doc_.setup = t_.page;
    pageNo_ = 0;
    footerHeight_ = 0;
    for (const Band* b : bandsOf(BandKind::PageFooter)) footerHeight_ += b->height;
    bodyBottom_ = t_.page.height - t_.page.bottom - footerHeight_;
    const int n = int(rows_.size());
    const int levels = int(t_.groups.size());

    // Group keys, and where each row's group ends (for Sum and Count in group bands).
    std::vector<std::vector<Value>> gkeys(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) {
      RowContext cx(*this, r, 0, n);
      for (const GroupDef& g : t_.groups) gkeys[size_t(r)].push_back(evaluate(g.by, cx));
    }
    auto sameGroup = [&](int a, int b, int level) {
      for (int g = 0; g <= level; ++g)
        if (!(gkeys[size_t(a)][size_t(g)] == gkeys[size_t(b)][size_t(g)])) return false;
      return true;
    };
    std::vector<std::vector<int>> groupEnd(size_t(levels), std::vector<int>(size_t(n), n));
    for (int g = 0; g < levels; ++g)
      for (int r = n - 2; r >= 0; --r)
        groupEnd[size_t(g)][size_t(r)] =
            sameGroup(r, r + 1, g) ? groupEnd[size_t(g)][size_t(r + 1)] : r + 1;

    RowContext reportCx(*this, n ? 0 : -1, 0, n);
    startPage(reportCx, true);
    std::vector<int> groupBegin(size_t(levels), 0);
    for (int r = 0; r < n; ++r) {
      int changed = levels;
      if (r == 0)
        changed = 0;
      else
        for (int g = 0; g < levels; ++g)
          if (!sameGroup(r - 1, r, g)) {
            changed = g;
            break;
          }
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
  std::vector<std::vector<int>> rows_;
  QHash<QString, FormulaDef*> formulas_;
  std::optional<Node> override_;
  QString overrideName_;
  std::optional<Node> selection_;
  std::vector<std::pair<FontSpec, std::unique_ptr<Metrics>>> fonts_;
  Document doc_;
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
  e.bind();
  return e.rowsAsText(columns);
}

QString Document::dump() const {
  QString out;
  auto mm = [](double v) { return QString::number(v, 'f', 1); };
  for (size_t i = 0; i < pages.size(); ++i) {
    out += QStringLiteral("page %1\n").arg(i + 1);
    for (const PageItem& it : pages[i].items) {
      switch (it.kind) {
        case PageItem::Kind::Text:
          out += QStringLiteral("  text %1 %2 %3x%4 %5 \"%6\"\n")
                     .arg(mm(it.x), mm(it.y), mm(it.w), mm(it.h),
                          it.align == Align::Right    ? QStringLiteral("right")
                          : it.align == Align::Center ? QStringLiteral("center")
                                                      : QStringLiteral("left"),
                          it.text);
          break;
        case PageItem::Kind::Line:
          out += QStringLiteral("  line %1 %2 %3 %4\n")
                     .arg(mm(it.x), mm(it.y), mm(it.x + it.w), mm(it.y + it.h));
          break;
        case PageItem::Kind::Box:
          out += QStringLiteral("  box %1 %2 %3x%4\n").arg(mm(it.x), mm(it.y), mm(it.w), mm(it.h));
          break;
      }
    }
  }
  return out;
}

}  // namespace ralvo::report
