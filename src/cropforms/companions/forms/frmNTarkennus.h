// SPDX-License-Identifier: MIT
#pragma once
// "Typpilannoituksen tarkentaminen": the N refinement of a crop plan by a
// soil N analysis, and the free function that writes a refinement into a
// planning window's five labels. The planning windows call the entry
// functions with their current refinement.

#include <QDialog>
#include <array>
#include <cstdint>

#include "cropforms/companions/NTarkennus.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmNTarkennus : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3435;

  // Shows the dialog for the refinement given; on acceptance of a different
  // one the arguments get it and the answer is -1, else 0 and the arguments
  // stay. The berry and vegetable window's variant offers types 0 and 1 only.
  static std::int16_t HaeTarkennus(std::int16_t& riTarkennuksenTyyppi, std::int16_t& riTarkennus,
                                   double& rdAnalyysi, QWidget* omistaja = nullptr);
  static std::int16_t HaeTarkennusPuutarhakasveille(std::int16_t& riTarkennuksenTyyppi,
                                                    std::int16_t& riTarkennus, double& rdAnalyysi,
                                                    QWidget* omistaja = nullptr);

  std::array<QRadioButton*, 4> optTarkennus{};
  QLineEdit* txtAnalyysi = nullptr;
  QLineEdit* txtNvahennys = nullptr;
  QPushButton* cmdLaske = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;

 private:
  explicit frmNTarkennus(QWidget* omistaja);
  static std::int16_t hae(bool kaikki, std::int16_t& tyyppi, std::int16_t& kg, double& analyysi,
                          QWidget* omistaja);
  void luoOhjaimet();
  // The first set option, -1 none.
  int valittu() const;
  void cmdLaske_Click();
  void OK_Click();

  bool hyvaksytty_ = false;
};

// Writes the refinement into a planning window's labels without the dialog.
void AsetaTarkennuskentat(int riTarkennuksenTyyppi, int vdTarkennusKg, double vdAnalyysiKg,
                          QLabel* rlblTarkennuksenTyyppi, QLabel* rlblTarkennusKg_EU,
                          QLabel* rlblTarkennusKg, QLabel* rlblAnalyysi, QLabel* rlblSelite);

}  // namespace ralvo
