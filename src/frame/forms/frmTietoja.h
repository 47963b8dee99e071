// SPDX-License-Identifier: MIT
#pragma once
// The about box: the program's name and version and the supplier's advice.

#include <QDialog>

class QLabel;
class QPushButton;

namespace ralvo {

class frmTietoja : public QDialog {
  Q_OBJECT
 public:
  explicit frmTietoja(QWidget* omistaja = nullptr);

 private:
  void luoOhjaimet();

  QLabel* lblOhjelma = nullptr;
  QLabel* lblVersionumero = nullptr;
  QLabel* lblVastuu = nullptr;
  QLabel* lblPuhelin = nullptr;
  QLabel* lblSahkoposti = nullptr;
  QLabel* lblKotisivu = nullptr;
  QLabel* Picture1 = nullptr;
  QPushButton* cmdSelain = nullptr;
  QPushButton* OK = nullptr;
};

}  // namespace ralvo
