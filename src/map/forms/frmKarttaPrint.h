// SPDX-License-Identifier: MIT
#pragma once
// "Tulosta kartta": the print scale and title of the map; and the print
// service that the map's printer runs its pages through.

#include <QDialog>
#include <QString>

#include "platform/cad/MapPrinter.h"

class QLineEdit;
class QRadioButton;

namespace ralvo {

class frmKarttaPrint : public QDialog {
  Q_OBJECT
 public:
  // True when the user chose "Tulosta": the scale, unit factor 1000, the
  // whole drawing (0, 0, 0, 0), the title and no background.
  static bool NaytaPrint(double& rdScala, double& rdUndis, double& rdX1, double& rdY1, double& rdX2,
                         double& rdY2, QString& rsOtsikko, bool& rbTulostaTausta,
                         QWidget* omistaja = nullptr);

 private:
  explicit frmKarttaPrint(QWidget* omistaja);
  void rakenna();
  void optPrtScale_Click(int i);
  void cmdTulosta_Click();

  QRadioButton* optPrtScale[4] = {};
  QLineEdit* txtScale = nullptr;
  QLineEdit* txtOtsikko = nullptr;
};

// Pages through the print service: the default printer, else a PDF the user
// names; the printing notice stands over the job.
cad::MapPrinter::JobRunner karttatulostus(QWidget* omistaja);

}  // namespace ralvo
