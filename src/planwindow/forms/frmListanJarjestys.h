// SPDX-License-Identifier: MIT
#pragma once
// The ordering dialog "Listausjärjestys": gives the parcels their numbers in
// the plan window's list. The numbered parcels on the right, the others on
// the left; "Tallenna" stores the numbers changed.

#include <QDialog>
#include <QString>
#include <vector>

#include "planwindow/ListOrdering.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmListanJarjestys : public QDialog {
  Q_OBJECT
 public:
  explicit frmListanJarjestys(QWidget* omistaja = nullptr);

  // Reads the plan's parcels, shows the dialog and stores the changed
  // numbers on "Tallenna". Yes when they were stored.
  bool AsetaJarjestys(const QString& dbPolku);

  static constexpr int kOhje = 11020;

 private:
  void luoOhjaimet();
  void taytaListat();
  tJarjestettavaLohko* tietue(int avain);
  // The row a button works on: the last selected, or the only row; -1 with
  // the message when none.
  int kasiteltavaRivi(QListWidget* lista);
  void valmiisiin();
  void vapaisiin();
  void muuta();
  void numeroi();
  void plus();
  // Runs a list button; an error gives the common error report.
  void suojattu(void (frmListanJarjestys::*toiminto)());

  std::vector<tJarjestettavaLohko> lohkot_;
  int vastaus_ = 0;

  QListWidget* lstVapaat = nullptr;
  QListWidget* lstValmiit = nullptr;
  QLineEdit* txtNumero = nullptr;
  QCheckBox* chkPlus = nullptr;
  QPushButton* cmdValmiisiin = nullptr;
  QPushButton* cmdVapaisiin = nullptr;
  QPushButton* cmdMuuta = nullptr;
  QPushButton* cmdNumeroi = nullptr;
  QPushButton* cmdPlus = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;
};

}  // namespace ralvo
