// SPDX-License-Identifier: MIT
#pragma once
// The parcel list of the plan window. Its click, double click and keys are
// passed on as explicit calls, only when they come from the user: code that
// fills or selects rows never runs the click handling by accident.

#include <QFont>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <array>
#include <functional>

namespace ralvo {

// Measures a row from the advances of its characters, cached per font,
// instead of shaping every row's text: the list lays out all its rows to
// learn their widths, and thousands of shapings made a large farm's window
// slow to open. Rows the cache cannot answer (tabs, line breaks, characters
// from U+0300 on, icons, check boxes) are measured as Qt does.
class RivinLeveys : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // The cache of one font: its characters' advances, and the row's height
  // and margins as Qt measures them.
  struct Mitat {
    QFont fontti;
    // Below U+0300; negative until measured.
    std::array<qreal, 0x300> merkit;
    int korkeus = -1;
    int reunat = 0;
  };
  bool arvioi(const QStyleOptionViewItem& option, const QString& teksti, QSize& koko) const;
  mutable Mitat mitat_;
};

class VapaatLista : public QListWidget {
 public:
  explicit VapaatLista(QWidget* vanhempi);

  std::function<void()> klikattu;
  std::function<void()> tuplaklikattu;
  std::function<void(int key)> nappain;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace ralvo
