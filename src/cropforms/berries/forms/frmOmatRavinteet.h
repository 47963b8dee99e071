// SPDX-License-Identifier: MIT
#pragma once
// "Oma N, P , K": the grower's own nutrient recommendations, kept in the
// variety database and written into the berry window's need grid.

#include <QDialog>
#include <array>

#include "cropforms/berries/OmatRavinteet.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmMarjat;

class frmOmatRavinteet : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 11150;

  // Lists the rows and shows the dialog modally for the window; 0 always.
  static int NaytaOmaNPK(frmMarjat& rfrmAitilomake);

  explicit frmOmatRavinteet(frmMarjat& aitilomake, QWidget* omistaja = nullptr);

  void lstNPKrivit_Click();
  void cmdUusi_Click();
  void cmdTallenna_Click();
  void cmdPoista_Click();
  void cmdSiirra_Click();

  QListWidget* lstNPKrivit = nullptr;
  QLineEdit* txtKuvaus = nullptr;
  std::array<QLineEdit*, 9> txtOmaArvo{};
  QPushButton *cmdUusi = nullptr, *cmdTallenna = nullptr, *cmdPoista = nullptr;
  QPushButton *cmdOhje = nullptr, *cmdSulje = nullptr, *cmdSiirra = nullptr;

 private:
  void taytaLista();
  void tyhjenna();
  std::array<int, 9> arvot() const;

  frmMarjat& aitilomake_;
  QString polku_;
  std::vector<tOmaSuositus> rivit_;
};

}  // namespace ralvo
