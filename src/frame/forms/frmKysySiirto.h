// SPDX-License-Identifier: MIT
#pragma once
// The history-choice dialog: which bookkeeping details of the year just
// ended go into the memos of the cultivation history.

#include <QDialog>

#include "frame/RollOverQuestions.h"

class QCheckBox;
class QPushButton;

namespace ralvo {

class frmKysySiirto : public QDialog {
  Q_OBJECT
 public:
  // The ticked boxes after "Jatka"; nothing chosen when the dialog was
  // closed any other way.
  static tHistoriavalinnat KysyHistoriasiirrot();

 private:
  explicit frmKysySiirto(QWidget* omistaja);
  void luoOhjaimet();
  void valitseKaikki(bool kylla);

  bool hyvaksytty_ = false;
  QCheckBox* chkValinta[5] = {};
  QPushButton* cmdKaikki = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdSiirra = nullptr;
  QPushButton* cmdOhje = nullptr;
};

}  // namespace ralvo
