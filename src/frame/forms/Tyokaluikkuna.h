// SPDX-License-Identifier: MIT
#pragma once
// Small tool windows beside the plan window (last year's note, the stock
// window): kept over the program window while their box says so.

#include <QString>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QPushButton;
class QWidget;

namespace ralvo {

struct Tyokaluikkuna {
  QWidget* alakehys = nullptr;
  QCheckBox* paalimmaisena = nullptr;
  QPushButton* sulje = nullptr;
};

// Makes ikkuna such a window: named and titled, deleted on close, its
// contents (widget, stretch) stacked above a strip with "Pidä ohjelmaikkunan
// päällä" and Sulje; the program's icon, 4500 x 3600 twips, centred, and over
// the program window with the box ticked.
Tyokaluikkuna LuoTyokaluikkuna(QWidget* ikkuna, const QString& nimi, const QString& otsikko,
                               std::initializer_list<std::pair<QWidget*, int>> sisalto);

// Shows the window in front, over the program window when its box is ticked.
void NaytaTyokaluikkuna(QWidget* ikkuna, const QCheckBox* paalimmaisena);

}  // namespace ralvo
