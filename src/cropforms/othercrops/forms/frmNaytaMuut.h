// SPDX-License-Identifier: MIT
#pragma once
// "Lannoitussuunnitelma": the read-only view of a stored other-crops plan
// (gMuutSuunnitelma with gLohko, the catalogue and the seed plan read with
// it), filled when it is made and shown modally.

#include <QDialog>

namespace ralvo {

class frmNaytaMuut : public QDialog {
  Q_OBJECT
 public:
  explicit frmNaytaMuut(QWidget* omistaja = nullptr);
  // Makes the view, shows it modally and drops it.
  static void NaytaMuut(QWidget* omistaja = nullptr);
};

}  // namespace ralvo
