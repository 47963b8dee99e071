// SPDX-License-Identifier: MIT
#pragma once
// "Lannoitussuunnitelma": the read-only view of a stored berry or vegetable
// plan (gMarjaSuunnitelma with gLohko, the catalogue and the seed plan read
// with it), filled when it is made and shown modally.

#include <QDialog>

namespace ralvo {

class frmNaytaMarja : public QDialog {
  Q_OBJECT
 public:
  explicit frmNaytaMarja(QWidget* omistaja = nullptr);
  // Makes the view, shows it modally and drops it.
  static void NaytaMarja(QWidget* omistaja = nullptr);
};

}  // namespace ralvo
