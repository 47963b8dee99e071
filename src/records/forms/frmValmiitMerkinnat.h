// SPDX-License-Identifier: MIT
#pragma once
// One of the ready-made care operations and a date for a care line of the
// bookkeeping tab ("V"). The date given last is offered again while the
// program runs.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace ralvo {

class frmValmiitMerkinnat : public QDialog {
  Q_OBJECT
 public:
  // Yes when accepted: the operation's text and the date box (maybe empty).
  static bool ValmiitKasvinsuojelumerkinnat(QString& rsMerkinta, QString& rsPvm,
                                            QWidget* omistaja = nullptr);

  QListWidget* lstValmiit = nullptr;
  QLineEdit* txtPvm = nullptr;
  QComboBox* cmbPvm = nullptr;

 private:
  explicit frmValmiitMerkinnat(QWidget* omistaja);
  void cmdOK_Click();

  bool mbHyvaksytty = false;
};

}  // namespace ralvo
