// SPDX-License-Identifier: MIT
#pragma once
// Multi-column list boxes: each row is one text whose columns are separated
// by tabs. The delegate draws every part at its tab stop (pixels from the
// text's left edge) and reports the horizontal scroll extent as the row width.

#include <QList>
#include <QStyledItemDelegate>

class QFontMetrics;
class QListWidget;

namespace ralvo::ui {

class TabStopDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit TabStopDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

  void setStops(QList<int> pixels) { stops_ = std::move(pixels); }
  const QList<int>& stops() const { return stops_; }
  // 0: rows are as wide as their text.
  void setExtent(int pixels) { extent_ = pixels; }
  int extent() const { return extent_; }

  // Left edge of every tab-separated part: each tab moves to the first stop
  // beyond the text drawn so far, past the last stop to the next multiple of
  // the default tab width (eight average characters).
  static QList<int> partPositions(const QString& text, const QFontMetrics& metrics,
                                  const QList<int>& stops);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QList<int> stops_;
  int extent_ = 0;
};

// The list's delegate, installed on first use.
TabStopDelegate* tabStopDelegate(QListWidget* list);

// Sets the stops and extent and lays the list out again.
void setTabStops(QListWidget* list, const QList<int>& stopPixels, int extentPixels);

}  // namespace ralvo::ui

namespace ralvo::ui {

// Makes the list at least as wide as its widest row, within half the
// screen, so that no row is cut at its edge; the window grows with it. A row
// longer than that wraps at its words.
void fitWidthToRows(QListWidget* list);

// The lists of a window, each fitted to its rows, as far as the window then
// fits the screen with its frame: beyond it the widest list gives way, its
// rows wrapping, and a window grown past the screen is made narrower again.
void fitWidthsToRowsOnScreen(QWidget* window, const QList<QListWidget*>& lists);

}  // namespace ralvo::ui
