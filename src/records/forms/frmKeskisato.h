// SPDX-License-Identifier: MIT
#pragma once
// The total and average yields, harvest by harvest, of the parcels selected
// in the plan window's parcel list ("Keskisato").

#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

#include "plandb/tLohkonSadot.h"

class QComboBox;
class QLabel;

namespace ralvo {

class frmKeskisato : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 11010;

  // viValittujenLkm: the selected rows of the plan window's list, counted by
  // the caller. Nothing without a selection or without any yield recorded.
  static void NaytaKeskisadot(std::int16_t viValittujenLkm, QWidget* omistaja = nullptr);

  std::array<QLabel*, 4> lblKokonaissato{}, lblKeskisato{}, lblLohkojaKpl{};
  std::array<QComboBox*, 4> cmbKeskisadot{};
  QLabel* lblSummaKokonaissato = nullptr;
  QLabel* lblKeskisatoKorjuukerralle = nullptr;
  QLabel* lblKeskisatoVuoden = nullptr;

 private:
  explicit frmKeskisato(QWidget* omistaja);
  void tayta(const std::vector<tLohkonSadot>& lohkot, int valittuja);
  void cmdSumma_Click();

  double mdAlaYhteensa = 0;
  // The figures the harvest labels show, summed as numbers.
  std::array<std::int64_t, 4> kokonaissadot_{}, keskisadot_{};
};

}  // namespace ralvo
