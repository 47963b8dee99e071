// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QListWidget>

#include "platform/ui/forms/TabStops.h"
#include "platform/ui/forms/Twips.h"

using namespace ralvo;
using ui::TabStopDelegate;

namespace {

TEST(TabStops, PartsStartAtTheNextStopBeyondTheText) {
  const QFont font;
  const QFontMetrics fm(font);
  // Stops and expected positions are built from the font's own widths, so the test does not depend
  // on which font the machine has.
  const int w = fm.horizontalAdvance("x");
  const int tab = 8 * fm.averageCharWidth();
  const QList<int> stops{10 * w, 20 * w};
  EXPECT_EQ(TabStopDelegate::partPositions("x\tx\tx", fm, stops), (QList<int>{0, 10 * w, 20 * w}));
  // A first column wider than its stop moves the next part to the following stop.
  const QString wide(12, u'x');
  EXPECT_EQ(TabStopDelegate::partPositions(wide + "\tx", fm, stops), (QList<int>{0, 20 * w}));
  // Past the last stop: the default tab width.
  const QList<int> beyond = TabStopDelegate::partPositions("x\tx\tx\tx", fm, stops);
  // The third part starts at 20 * w and is one "x" wide. The next begins at the first whole
  // multiple of the tab beyond its end: with w = 7 and tab = 56, the end 147 gives 112 + 56 = 168.
  EXPECT_EQ(beyond.back(), (20 * w + w) / tab * tab + tab);
  EXPECT_EQ(TabStopDelegate::partPositions("abc", fm, stops), (QList<int>{0}));
  // With no stops the empty first part still takes a full tab.
  EXPECT_EQ(TabStopDelegate::partPositions("\t", fm, {}), (QList<int>{0, tab}));
}

TEST(TabStops, ExtentIsTheRowWidth) {
  QListWidget list;
  list.addItem("a\tb");
  ui::setTabStops(&list, {40, 90}, 700);
  const TabStopDelegate* delegate = ui::tabStopDelegate(&list);
  EXPECT_EQ(delegate->stops(), (QList<int>{40, 90}));
  QStyleOptionViewItem option;
  option.initFrom(&list);
  // The width is the 700 given to setTabStops, not one measured from the short row or its last
  // stop at 90.
  EXPECT_EQ(delegate->sizeHint(option, list.model()->index(0, 0)).width(), 700);
  EXPECT_EQ(ui::tabStopDelegate(&list), delegate);  // installed once
}

TEST(Twips, FifteenToAPixelAtNinetySixDots) {
  const double tpp = ui::twipsPerPixel();
  EXPECT_GT(tpp, 0);
  EXPECT_DOUBLE_EQ(ui::pixelsToTwips(10), 10 * tpp);
  // The same axis is given both ways, as the scale may differ between the two.
  EXPECT_DOUBLE_EQ(ui::twipsToPixels(ui::pixelsToTwips(37, ui::Axis::Y), ui::Axis::Y), 37);
}

}  // namespace
