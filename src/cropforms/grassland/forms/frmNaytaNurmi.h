// SPDX-License-Identifier: MIT
#pragma once
// "Lannoitussuunnitelma": the read-only view of a stored grassland plan
// (gNurmiSuunnitelma with gLohko, the catalogue and the seed plan read with
// it), filled when it is made and shown modally.

#include <QDialog>

namespace ralvo {

class frmNaytaNurmi : public QDialog {
  Q_OBJECT
 public:
  explicit frmNaytaNurmi(QWidget* omistaja = nullptr);
  // Makes the view, shows it modally and drops it.
  static void NaytaNurmi(QWidget* omistaja = nullptr);
};

}  // namespace ralvo
