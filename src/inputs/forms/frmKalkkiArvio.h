// SPDX-License-Identifier: MIT
#pragma once
// "Arvio kalkitustarpeesta": whether the current parcel needs lime for each
// of the three crop groups that set the pH target, and whether it lacks
// calcium or magnesium, from the classes of its main sample or another of
// its samples. "Suunnittele" leads on to the lime plan.

#include <QDialog>
#include <array>
#include <functional>

#include "inputs/Liming.h"

class QLabel;
class QPushButton;

namespace ralvo {

class frmKalkkiArvio : public QDialog {
  Q_OBJECT
 public:
  explicit frmKalkkiArvio(QWidget* omistaja = nullptr);

  // Fills the window from gLohko and shows it modally unless filling fails.
  static void NaytaKalkkiArvio(QWidget* omistaja = nullptr);
  // The plan window's liming "Suunnittele"; unset, the button is disabled.
  static std::function<void()>& suunnittele();

  std::array<QLabel*, 3> Image1{};
  std::array<QLabel*, 3> lblOnkoTarvetta{};
  QLabel* lblNayteNro = nullptr;
  QLabel* lblpHArvo = nullptr;
  QLabel* imgPHLeima = nullptr;
  QLabel* imgCaLeima = nullptr;
  QLabel* lblCa = nullptr;
  QLabel* imgMgLeima = nullptr;
  QLabel* lblMg = nullptr;
  QLabel* lblCaPerMg = nullptr;
  QPushButton* cmdVaihdaNayte = nullptr;
  QPushButton* cmdSuunnittele = nullptr;
  QPushButton* cmdSulje = nullptr;

  bool tayta();
  void cmdVaihdaNayte_Click();
  void cmdSuunnittele_Click();

 private:
  void luoOhjaimet();

  tKalkinNaytetiedot d_;
};

}  // namespace ralvo
