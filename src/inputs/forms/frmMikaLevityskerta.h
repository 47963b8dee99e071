// SPDX-License-Identifier: MIT
#pragma once
// "Mille levityskerralle?": the occasion of a new manure entry, asked before
// the manure use dialog opens with that occasion forced.

#include <QDialog>
#include <array>
#include <cstdint>

#include "inputs/ManureUse.h"

class QRadioButton;

namespace ralvo {

class frmMikaLevityskerta : public QDialog {
  Q_OBJECT
 public:
  // -1 autumn, 1..3 the application, 0 cancelled. suurinMahdollinen: the
  // highest occasion the window offers; lisaaPerustaminen offers one more
  // for establishing the crop.
  static std::int16_t MilleLannanlevityskerralle(std::int16_t suurinMahdollinen,
                                                 Suunnitteluikkuna ikkuna,
                                                 bool vbLisaaPerustamisenLevityskerta,
                                                 QWidget* omistaja = nullptr);

  void cmdOK_Click();

 private:
  frmMikaLevityskerta(QWidget* omistaja, const std::array<tLevityskerta, 4>& kerrat);
  std::array<QRadioButton*, 4> optLevityskerta_{};
  std::int16_t tulos_ = 0;
};

}  // namespace ralvo
