// SPDX-License-Identifier: MIT
#pragma once
// The reminder to check the manure nutrient contents, shown after the
// manure types of an earlier plan were carried into a new one.

#include <QDialog>

namespace ralvo {

class frmLantaVaroitus : public QDialog {
  Q_OBJECT
 public:
  // Shows the reminder modally; "Sulje" closes it.
  static void NaytaVaroitus();

 private:
  explicit frmLantaVaroitus(QWidget* omistaja);
};

}  // namespace ralvo
