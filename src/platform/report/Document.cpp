// SPDX-License-Identifier: MIT
// The page model of a run report, stored compactly and spelled out a page at
// a time.
#include "platform/report/Document.h"

#include <algorithm>

namespace ralvo::report {

// Stores a report's pages as small items that refer to shared styles, fonts and text blocks, and
// builds a full Page only when one is asked for. addFont, addStyle and addText return the numbers
// by which styles and items refer to them, and item puts the parts together again. Built pages are
// cached in spelled_, which a copy leaves behind and fills for itself.
PageList::PageList(const PageList& other)
    : pages_(other.pages_), styles_(other.styles_), fonts_(other.fonts_), blocks_(other.blocks_) {}

PageList& PageList::operator=(const PageList& other) {
  if (this != &other) {
    pages_ = other.pages_;
    styles_ = other.styles_;
    fonts_ = other.fonts_;
    blocks_ = other.blocks_;
    // The cached pages spell out the old contents; references obtained from operator[] end here.
    spelled_.clear();
  }
  return *this;
}

const Page& PageList::operator[](size_t page) const {
  // Growing the list moves only the pointers, so references to pages already built stay good. The
  // page number itself is not checked.
  if (spelled_.size() < pages_.size()) spelled_.resize(pages_.size());
  std::unique_ptr<Page>& p = spelled_[page];
  if (!p) {
    p = std::make_unique<Page>();
    p->items.reserve(pages_[page].size());
    for (const StoredItem& s : pages_[page]) p->items.push_back(item(s));
  }
  return *p;
}

// Only the height on the page and the text belong to the item; the rest comes from its style, so a
// column's cells in row after row can share one.
PageItem PageList::item(const StoredItem& s) const {
  const ItemStyle& st = styles_[s.style];
  PageItem p;
  p.kind = st.kind;
  p.x = st.x;
  p.y = s.y;
  p.w = st.w;
  p.h = st.h;
  p.lineWidth = st.lineWidth;
  p.align = st.align;
  // Lines and boxes never look up their font number.
  if (st.kind == PageItem::Kind::Text) {
    p.font = fonts_[st.font];
    if (s.length) p.text = QString(chars(s), qsizetype(s.length));
  }
  return p;
}

void PageList::resize(size_t n) {
  pages_.resize(n);
  // Cached pages past the cut go with their stored ones; growth is left to operator[].
  if (spelled_.size() > n) spelled_.resize(n);
}

size_t PageList::addPage(size_t items) {
  pages_.emplace_back().reserve(items);
  return pages_.size() - 1;
}

std::uint32_t PageList::addFont(const FontSpec& font) {
  // Entries are only appended, so a number once given out keeps its meaning.
  const auto it = std::find(fonts_.begin(), fonts_.end(), font);
  if (it != fonts_.end()) return std::uint32_t(it - fonts_.begin());
  fonts_.push_back(font);
  return std::uint32_t(fonts_.size() - 1);
}

std::uint32_t PageList::addStyle(const ItemStyle& style) {
  // Measures are compared exactly: widths of 10 and 10.001 make two styles.
  const auto it = std::find_if(styles_.begin(), styles_.end(), [&](const ItemStyle& s) {
    return s.kind == style.kind && s.align == style.align && s.font == style.font &&
           s.x == style.x && s.w == style.w && s.h == style.h && s.lineWidth == style.lineWidth;
  });
  if (it != styles_.end()) return std::uint32_t(it - styles_.begin());
  styles_.push_back(style);
  return std::uint32_t(styles_.size() - 1);
}

std::pair<std::uint32_t, std::uint32_t> PageList::addText(const QString& text) {
  const auto n = size_t(text.size());
  // A text starts in the last block while it has room; a longer one than a
  // block gets a block of its own.
  if (blocks_.empty() || blocks_.back().size() >= kBlock ||
      blocks_.back().size() + n > blocks_.back().capacity())
    blocks_.emplace_back().reserve(std::max<size_t>(kBlock, n));
  std::vector<QChar>& b = blocks_.back();
  // One number holds both block and offset. A text starts below kBlock in its block, even one that
  // runs past it, so division gives the block and the remainder the offset: with blocks of 1000,
  // offset 40 in the third is 2040.
  const auto at = std::uint32_t((blocks_.size() - 1) * kBlock + b.size());
  b.insert(b.end(), text.cbegin(), text.cend());
  return {at, std::uint32_t(n)};
}

// Reads the stored items directly, so dumping a long report does not fill the page cache.
QString Document::dump() const {
  QString out;
  auto mm = [](double v) { return QString::number(v, 'f', 1); };
  for (size_t i = 0; i < pages.size(); ++i) {
    out += QStringLiteral("page %1\n").arg(i + 1);
    for (const StoredItem& s : pages.stored(i)) {
      const PageItem it = pages.item(s);
      switch (it.kind) {
        case PageItem::Kind::Text:
          // All the texts go into one arg call, so a "%1" inside a report's text is printed as it
          // is and not filled in.
          out += QStringLiteral("  text %1 %2 %3x%4 %5 \"%6\"\n")
                     .arg(mm(it.x), mm(it.y), mm(it.w), mm(it.h),
                          it.align == Align::Right    ? QStringLiteral("right")
                          : it.align == Align::Center ? QStringLiteral("center")
                                                      : QStringLiteral("left"),
                          it.text);
          break;
        case PageItem::Kind::Line:
          // A line is stored as a start and an extent but printed with its end point: x 10 and
          // width 50 end at 60.0.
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
