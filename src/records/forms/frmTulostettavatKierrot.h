// SPDX-License-Identifier: MIT
#pragma once
// "Valitse tulostettavat": the basic parcels and years a rotation or history
// print is limited to.

#include <QDialog>

#include "records/Tulostusvalinnat.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmTulostettavatKierrot : public QDialog {
 public:
  explicit frmTulostettavatKierrot(QWidget* omistaja = nullptr);

  // Offers the basic parcels and years with entries of the kind ("S"
  // planned, "T" realised) and answers the number of basic parcels chosen;
  // 0 when nothing could be offered or the user cancelled, the limits then
  // left as they were. The dialog is only hidden afterwards.
  int ValitseTulostettavatKierrot(const QString& vsSunnitelmaDB, const QString& vsTapahtumanTyyppi,
                                  tKiertorajaus& rajaus);

  QListWidget* lstLohkot = nullptr;
  QPushButton* cmdKaikki = nullptr;
  QComboBox* cmbAloitusVuodet = nullptr;
  QComboBox* cmbLopetusVuodet = nullptr;
  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdPeruuta = nullptr;

 private:
  int valitse(const QString& polku, const QString& tyyppi, tKiertorajaus& rajaus);
  void cmdHyvaksy_Click();
};

}  // namespace ralvo
