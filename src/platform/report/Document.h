// SPDX-License-Identifier: MIT
#pragma once
// The page model of a run report: pages of placed texts, lines and boxes in
// millimetres from the paper's top left corner. One painter draws it for the
// preview, the printer and PDF.
//
// A long report has hundreds of thousands of items, nearly all alike but for
// their place and text: the pages are stored compactly (an item is its y, its
// text in one buffer and the index of what it shares with the other items of
// its template item), and a page is spelled out as PageItems only when asked.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/report/Template.h"

namespace ralvo::report {

struct PageItem {
  enum class Kind : std::uint8_t { Text, Line, Box };
  Kind kind = Kind::Text;
  double x = 0, y = 0, w = 0, h = 0;  // a line: from (x, y) to (x + w, y + h)
  QString text;                       // one line of text
  FontSpec font;
  Align align = Align::Left;
  double lineWidth = 0;
};

struct Page {
  std::vector<PageItem> items;
};

// What the items of one template item share: all of a PageItem but y and text.
struct ItemStyle {
  PageItem::Kind kind = PageItem::Kind::Text;
  Align align = Align::Left;
  std::uint32_t font = 0;  // index into PageList::fonts()
  double x = 0, w = 0, h = 0;
  double lineWidth = 0;
};

// An item as stored: its y, its text in the list's text buffer, its style.
// A long report holds millions: y in millimetres as a float (within a
// ten-thousandth of a millimetre on any page) makes one 16 bytes, not 24.
struct StoredItem {
  float y = 0;
  std::uint32_t text = 0;  // first character in the buffer
  std::uint32_t length = 0;
  std::uint32_t style = 0;
};
static_assert(sizeof(StoredItem) == 16);

// The pages of a document.
class PageList {
 public:
  PageList() = default;
  PageList(const PageList& other);
  PageList& operator=(const PageList& other);
  PageList(PageList&&) noexcept = default;
  PageList& operator=(PageList&&) noexcept = default;

  size_t size() const { return pages_.size(); }
  bool empty() const { return pages_.empty(); }

  // A page spelled out as items, for tests and debugging; made when first
  // asked and kept as long as the list (so its items can be pointed at).
  const Page& operator[](size_t page) const;
  const Page& front() const { return (*this)[0]; }
  const Page& back() const { return (*this)[size() - 1]; }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Page;
    using difference_type = std::ptrdiff_t;
    using pointer = const Page*;
    using reference = const Page&;
    const_iterator(const PageList* list, size_t at) : list_(list), at_(at) {}
    const Page& operator*() const { return (*list_)[at_]; }
    const Page* operator->() const { return &(*list_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return at_ == o.at_; }
    bool operator!=(const const_iterator& o) const { return at_ != o.at_; }

   private:
    const PageList* list_;
    size_t at_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // ---- the stored form: for the engine that fills it and the painter
  const std::vector<StoredItem>& stored(size_t page) const { return pages_[page]; }
  std::vector<StoredItem>& stored(size_t page) { return pages_[page]; }
  // `n` pages: the first ones kept, any added empty.
  void resize(size_t n);
  // A new page with room for `items` items; its index.
  size_t addPage(size_t items);
  // The style's index; equal styles share one.
  std::uint32_t addStyle(const ItemStyle& style);
  std::uint32_t addFont(const FontSpec& font);
  // The text appended to the buffer, as StoredItem's text and length.
  std::pair<std::uint32_t, std::uint32_t> addText(const QString& text);

  const ItemStyle& style(std::uint32_t i) const { return styles_[i]; }
  const std::vector<FontSpec>& fonts() const { return fonts_; }
  // The item's text without a copy: valid while the list is unchanged.
  QString text(const StoredItem& item) const {
    return item.length ? QString::fromRawData(chars(item), qsizetype(item.length)) : QString();
  }
  PageItem item(const StoredItem& item) const;

 private:
  std::vector<std::vector<StoredItem>> pages_;
  std::vector<ItemStyle> styles_;
  std::vector<FontSpec> fonts_;
  // The texts in blocks that never move, a text's place its block times
  // kBlock plus where it starts in it: one buffer grown by doubling copied
  // a long report's texts over and over, each time into fresh memory.
  static constexpr std::uint32_t kBlock = 1u << 15;
  const QChar* chars(const StoredItem& item) const {
    return blocks_[item.text / kBlock].data() + item.text % kBlock;
  }
  std::vector<std::vector<QChar>> blocks_;
  mutable std::vector<std::unique_ptr<Page>> spelled_;
};

struct Document {
  QString title;
  PageSetup setup;
  PageList pages;

  // A readable listing, one item a line, for tests and debugging:
  //   page 1
  //     text 20.0 15.0 100.0x4.2 left "Otsikko"
  //     line 20.0 25.0 +170.0+0.0 0.3
  QString dump() const;
};

}  // namespace ralvo::report
