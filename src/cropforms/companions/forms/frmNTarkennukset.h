// SPDX-License-Identifier: MIT
#pragma once
// "N- tarkennukset": the parcels of the open plan whose crop plan uses an N
// refinement, and the refinement of the parcel picked from the list.

#include <QDialog>
#include <QString>
#include <vector>

#include "plandb/clsNTarkennus.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmNTarkennukset : public QDialog {
  Q_OBJECT
 public:
  // Lists the refinements of the plan file by the rows of the plan window's
  // parcel list (item data: the parcel's key) and shows the window modally.
  static void NaytaNTarkennukset(const QString& vsSuunnitelmanNimi,
                                 const QListWidget* rlstLohkolista, QWidget* omistaja = nullptr);

  QListWidget* lstLohkot = nullptr;
  QLabel* lblTyyppi1 = nullptr;
  QLabel* lblAnalyysi1 = nullptr;
  QLabel* lblMaara1 = nullptr;
  QLabel* lblTyyppi2 = nullptr;
  QLabel* lblAnalyysi2 = nullptr;
  QLabel* lblMaara2 = nullptr;
  QPushButton* cmdSulje = nullptr;

 private:
  explicit frmNTarkennukset(QWidget* omistaja);
  void luoOhjaimet();
  void lstLohkot_Click();

  std::vector<clsNTarkennus> tarkennukset_;
};

}  // namespace ralvo
