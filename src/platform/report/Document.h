#pragma once
// The page model of a run report: pages of placed texts, lines and boxes in
// millimetres from the paper's top left corner. One painter draws it for the
// preview, the printer and PDF.

#include <QString>
#include <vector>

#include "platform/report/Template.h"

namespace ralvo::report {

struct PageItem {
  enum class Kind { Text, Line, Box };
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

struct Document {
  QString title;
  PageSetup setup;
  std::vector<Page> pages;

  // A readable listing, one item a line, for tests and debugging:
  //   page 1
  //     text 20.0 15.0 100.0x4.2 left "Otsikko"
  //     line 20.0 25.0 +170.0+0.0 0.3
  QString dump() const;
};

}  // namespace ralvo::report
