// SPDX-License-Identifier: MIT
#pragma once
// The option dialog of two questions, one frame shown per use: which year's
// balance is printed, and what is done with the map links of a plan that is
// rolled over. Each use starts with no answer: the close box cancels.

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmMistaLannoiteLuetaan : public QDialog {
  Q_OBJECT
 public:
  // 1 the balance of the current plan, 0 of the previous year, 2 cancelled.
  static std::int16_t MinkaVuodenTase();
  // 1 move the links to the new plan, 2 leave them, 0 cancelled.
  static std::int16_t SiirretaankoKartanLiitokset();

 private:
  explicit frmMistaLannoiteLuetaan(QWidget* omistaja);
  void luoOhjaimet();
  void nayta(QGroupBox* kehys, const QString& otsikko, int ohje);
  void hyvaksy();

  std::int16_t tase_ = 2;
  std::int16_t liitokset_ = 0;
  int ohje_ = 0;

  QGroupBox* fraTase = nullptr;
  QRadioButton* optTase[2] = {};
  QGroupBox* fraKartanLiitokset = nullptr;
  QRadioButton* optLiitosSiirretaan = nullptr;
  QRadioButton* optLiitostaEiSiirreta = nullptr;
  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
};

}  // namespace ralvo
