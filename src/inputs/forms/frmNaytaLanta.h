// SPDX-License-Identifier: MIT
#pragma once
// "Lannan levityskerrat": the manure entries of the parcel being planned as
// a table with the nutrient totals.

#include <QDialog>

namespace ralvo {

class frmNaytaLanta : public QDialog {
  Q_OBJECT
 public:
  // Fills the table from gLannat and shows it modally; "Sulje" ends it.
  static void NaytaLannat(QWidget* omistaja = nullptr);

 private:
  explicit frmNaytaLanta(QWidget* omistaja);
  void taytaTaulukko();
};

}  // namespace ralvo
