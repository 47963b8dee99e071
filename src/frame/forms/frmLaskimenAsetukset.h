// SPDX-License-Identifier: MIT
#pragma once
// "Pinta-ala laskimeen": the choices of moving parcel areas into the row
// calculator (gLaskimenSiirtotapa, frame/RowCalculator.h).

#include <QDialog>

class QCheckBox;

namespace ralvo {

class frmLaskimenAsetukset : public QDialog {
  Q_OBJECT
 public:
  // Shows the choices modally; yes when the user accepted them.
  static bool KysySiirtotapa();

 private:
  frmLaskimenAsetukset();
  void luoOhjaimet();
  void OK_Click();

  QCheckBox* chkSiirraNimi = nullptr;
  QCheckBox* chkSiirraKasvilaji = nullptr;
  QCheckBox* chkAlaKysySeuraavallaKerralla = nullptr;
  bool hyvaksytty_ = false;
};

}  // namespace ralvo
