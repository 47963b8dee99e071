// SPDX-License-Identifier: MIT
#pragma once
// The splash window shown while the program starts: the program's picture
// and name, and whom to ask for advice.

#include <QDialog>

class QFrame;
class QLabel;

namespace ralvo {

class frmAvausikkuna : public QDialog {
  Q_OBJECT
 public:
  explicit frmAvausikkuna(QWidget* omistaja = nullptr);

 private:
  void luoOhjaimet();

  QFrame* picKehys = nullptr;
  QLabel* imgKuva = nullptr;
  QLabel* lblOhjelmaNimi = nullptr;
  QLabel* lblMyyjanOtsikko = nullptr;
  QLabel* lblMyyja = nullptr;
  QLabel* lblMyyjanSahkoposti = nullptr;
};

}  // namespace ralvo
