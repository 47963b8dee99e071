// SPDX-License-Identifier: MIT
// A report run: the bands laid out into pages over the rows the template
// selects, with the page count settled.
#include "platform/report/Engine.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "platform/report/Painter.h"
#include "platform/report/Rows.h"

namespace ralvo::report {

namespace {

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

// Lays the bands out into pages over the rows, as the template places them.
class Layout {
 public:
  explicit Layout(const Rows& rows) : rows_(rows), t_(rows.tmpl()) {}

  Document layout() {
    bool needTotal = false;
    for (const Band& b : t_.bands)
      for (const Item& it : b.items)
        needTotal = needTotal ||
                    (it.kind == Item::Kind::Field && usesFunction(it.expr, Fn::TotalPageCount));
    for (const FormulaDef& f : t_.formulas)
      needTotal = needTotal || (f.value && usesFunction(*f.value, Fn::TotalPageCount));
    pages_.total = 0;
    // Where the page count cannot move anything (only fields of fixed height
    // show it), the second pass would repeat the first but for those fields:
    // they are noted in the first and evaluated again with the count.
    deferring_ = needTotal && countMovesNothing();
    deferred_.clear();
    Document doc = layoutOnce();
    if (deferring_) {
      deferring_ = false;
      pages_.total = int(doc.pages.size());
      refillDeferred(doc);
      return doc;
    }
    // The page count can change what the bands hold; settle it in a few passes.
    for (int pass = 0; needTotal && pass < 3 && pages_.total != int(doc.pages.size()); ++pass) {
      pages_.total = int(doc.pages.size());
      doc = layoutOnce();
    }
    return doc;
  }

 private:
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
      all.insert(f.name.toLower(), rows_.formulaNode(f.name, &known));
    }
    if (const QString& own = rows_.formula0Name(); !own.isEmpty()) {
      bool known = false;
      all.insert(own, rows_.formulaNode(own, &known));
    }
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
      pages_.page = d.pageNo;
      RowContext cx(rows_, pages_, d.row, d.begin, d.end);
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
        out.push_back(StoredItem{float(it.y), 0, 0, styleOf(it, 0)});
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
          deferred_.push_back({&it, doc_.pages.size() - 1, first, lines, cx.row(), cx.begin(),
                               cx.end(), pages_.page});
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
    ++pages_.page;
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
    pages_.page = 0;
    footerHeight_ = 0;
    for (const Band* b : bandsOf(BandKind::PageFooter)) footerHeight_ += b->height;
    bodyBottom_ = t_.page.height - t_.page.bottom - footerHeight_;
    const int n = rows_.size();
    const int levels = int(t_.groups.size());
    // Where each row's groups change, and where each row's group ends (for
    // Sum and Count in group bands).
    const Groups groups = rows_.groups(pages_);
    const std::vector<int>& changedAt = groups.changedAt;
    const std::vector<std::vector<int>>& groupEnd = groups.end;

    RowContext reportCx(rows_, pages_, n ? 0 : -1, 0, n);
    startPage(reportCx, true);
    std::vector<int> groupBegin(size_t(levels), 0);
    for (int r = 0; r < n; ++r) {
      const int changed = changedAt[size_t(r)];
      if (r > 0)
        for (int g = levels - 1; g >= changed; --g) closeGroup(g, groupBegin[size_t(g)], r);
      for (int g = changed; g < levels; ++g) {
        groupBegin[size_t(g)] = r;
        RowContext cx(rows_, pages_, r, r, groupEnd[size_t(g)][size_t(r)]);
        for (const Band* b : bandsOf(BandKind::GroupHeader, t_.groups[size_t(g)].name))
          place(*b, cx);
      }
      const int scopeBegin = levels ? groupBegin[size_t(levels - 1)] : 0;
      const int scopeEnd = levels ? groupEnd[size_t(levels - 1)][size_t(r)] : n;
      RowContext cx(rows_, pages_, r, scopeBegin, scopeEnd);
      for (const Band* b : bandsOf(BandKind::Detail)) place(*b, cx);
    }
    if (n > 0)
      for (int g = levels - 1; g >= 0; --g) closeGroup(g, groupBegin[size_t(g)], n);
    RowContext endCx(rows_, pages_, n - 1, 0, n);
    for (const Band* b : bandsOf(BandKind::ReportFooter)) place(*b, endCx);
    finishPage(endCx);
    return std::move(doc_);
  }

  void closeGroup(int g, int begin, int end) {
    RowContext cx(rows_, pages_, end - 1, begin, end);
    for (const Band* b : bandsOf(BandKind::GroupFooter, t_.groups[size_t(g)].name)) place(*b, cx);
  }

  const Rows& rows_;
  const Template& t_;
  std::vector<std::pair<FontSpec, std::unique_ptr<Metrics>>> fonts_;
  bool deferring_ = false;
  QSet<const Item*> countItems_;  // the fields noted while deferring_
  std::vector<Deferred> deferred_;
  Document doc_;
  QHash<const Item*, std::uint32_t> styles_;
  QHash<std::pair<const Item*, int>, std::pair<std::uint32_t, std::uint32_t>> lastTexts_;
  PageNumbers pages_;
  double y_ = 0, bodyTop_ = 0, bodyBottom_ = 0, footerHeight_ = 0;
};

}  // namespace

Document render(const Template& tmpl, const RunInput& input) {
  Rows rows(tmpl, input);
  rows.bind();
  return Layout(rows).layout();
}

QStringList boundRows(const Template& tmpl, const RunInput& input, const QStringList& columns) {
  Rows rows(tmpl, input);
  rows.bind(columns);
  return rows.rowsAsText(columns);
}

}  // namespace ralvo::report
