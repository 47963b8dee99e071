// SPDX-License-Identifier: MIT
#include "platform/ui/forms/TabStops.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>

namespace ralvo::ui {
namespace {
// Draws list rows with tabs in their text as columns and fits the lists' widths to them. Painting
// and size hints both take their column starts from partPositions, so the measured width matches
// what is drawn. fitWidthToRows reads the row widths through the list's delegate, so tab stops
// have to be set before it runs. fitWidthsToRowsOnScreen fits several lists that way, then narrows
// the widest ones until the window's layout fits the screen.
constexpr int kTextMargin = 3;
}

QList<int> TabStopDelegate::partPositions(const QString& text, const QFontMetrics& metrics,
                                          const QList<int>& stops) {
  // At least 1, since the step past the last stop divides by it.
  const int defaultTab = std::max(1, 8 * metrics.averageCharWidth());
  const QStringList parts = text.split(u'\t');
  QList<int> out;
  int x = 0;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) {
      int next = -1;
      // Takes the first stop beyond x, so the stops must be in ascending order.
      for (int stop : stops)
        if (stop > x) {
          next = stop;
          break;
        }
      // With one stop at 100 and a default of 56, a first part 40 wide puts the second at 100. If
      // that is 60 wide it ends at 160, no stop is left, and the third starts at 168.
      x = next >= 0 ? next : (x / defaultTab + 1) * defaultTab;
    }
    out.append(x);
    x += metrics.horizontalAdvance(parts[i]);
  }
  return out;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const QString text = opt.text;
  // Without text the style draws only the rest of the item, such as its background and selection;
  // the parts are drawn below at their own positions.
  opt.text.clear();
  QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

  painter->save();
  painter->setFont(opt.font);
  const bool selected = opt.state & QStyle::State_Selected;
  painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  const QRect area = opt.rect.adjusted(kTextMargin, 0, 0, 0);
  const QStringList parts = text.split(u'\t');
  const QList<int> xs = partPositions(text, opt.fontMetrics, stops_);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    QRect r = area.adjusted(xs[i], 0, 0, 0);
    // A part that starts near or past the row's right edge still gets a rectangle wide enough for
    // its text.
    r.setWidth(std::max(r.width(), opt.fontMetrics.horizontalAdvance(parts[i])));
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
  }
  painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // A positive extent replaces the measured width for every row.
  if (extent_ > 0) {
    size.setWidth(extent_);
  } else {
    const QString text = index.data(Qt::DisplayRole).toString();
    const QList<int> xs = partPositions(text, option.fontMetrics, stops_);
    const QString last = text.section(u'\t', -1);
    // Splitting gives at least one part even for an empty text, so there is a last position to
    // read.
    size.setWidth(xs.back() + option.fontMetrics.horizontalAdvance(last) + 2 * kTextMargin);
  }
  return size;
}

TabStopDelegate* tabStopDelegate(QListWidget* list) {
  // The cast gives null for a delegate of another type, which is then replaced.
  auto* delegate = qobject_cast<TabStopDelegate*>(list->itemDelegate());
  if (!delegate) {
    delegate = new TabStopDelegate(list);
    list->setItemDelegate(delegate);
  }
  return delegate;
}

void setTabStops(QListWidget* list, const QList<int>& stopPixels, int extentPixels) {
  TabStopDelegate* delegate = tabStopDelegate(list);
  delegate->setStops(stopPixels);
  delegate->setExtent(extentPixels);
  // Row sizes depend on the stops and the extent, so the items are laid out anew before the
  // repaint.
  list->doItemsLayout();
  list->viewport()->update();
}

void fitWidthToRows(QListWidget* list) {
  // Wrapped rather than cut where the room ends.
  list->setWordWrap(true);
  list->setTextElideMode(Qt::ElideNone);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setResizeMode(QListView::Adjust);
  const int rows = list->count() > 0 ? list->sizeHintForColumn(0) : 0;
  const int chrome = 2 * list->frameWidth() +
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 4;
  const QScreen* screen = list->screen();
  const int cap = screen ? screen->availableGeometry().width() / 2 : 600;
  // Never narrower than the list's own wish, so that an empty list keeps it.
  const int wanted = std::max(rows + chrome, list->QAbstractScrollArea::minimumSizeHint().width());
  list->setMinimumWidth(std::min(wanted, cap));
}

void fitWidthsToRowsOnScreen(QWidget* window, const QList<QListWidget*>& lists) {
  for (QListWidget* l : lists) fitWidthToRows(l);
  const QScreen* screen = window->screen();
  QLayout* layout = window->layout();
  if (!screen || !layout) return;
  // The frame a window manager adds, known once the window is shown.
  const QWindow* handle = window->windowHandle();
  const int frame = handle && window->isVisible()
                        ? handle->frameMargins().left() + handle->frameMargins().right()
                        : 2 * window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) + 8;
  const int room = screen->availableGeometry().width() - frame;
  // A list keeps room for a few words a line.
  const int floor = 12 * window->fontMetrics().averageCharWidth();
  // Each pass narrows one list that is still above the floor, so the loop ends when the layout
  // fits or no list can give more. With 120 too much and lists of 400 and 300, the first drops to
  // 280 and the layout is measured again.
  for (;;) {
    layout->invalidate();
    const int excess = layout->totalMinimumSize().width() - room;
    if (excess <= 0) break;
    QListWidget* widest = nullptr;
    for (QListWidget* l : lists)
      if (l->minimumWidth() > floor && (!widest || l->minimumWidth() > widest->minimumWidth()))
        widest = l;
    if (!widest) break;
    widest->setMinimumWidth(std::max(floor, widest->minimumWidth() - excess));
  }
  layout->activate();
  // Where the lists at their floor still need more than the room, the layout's minimum decides the
  // width.
  if (window->width() > room)
    window->resize(std::max(room, layout->totalMinimumSize().width()), window->height());
}

}  // namespace ralvo::ui
