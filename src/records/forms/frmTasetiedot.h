// SPDX-License-Identifier: MIT
#pragma once
// "Peruslohkon tase": the area-weighted N, P or K balance of one year's
// realised entries of a basic parcel, opened from the rotation window.

#include <QDialog>
#include <QString>
#include <array>

#include "plandb/clsKiertoAlkio.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmTasetiedot : public QDialog {
 public:
  // Keeps the entries, shows the P balance and the window modally.
  static void NaytaTase(const colKiertoAlkiot& rcolTasejoukko, const QString& vsVuosi,
                        QWidget* omistaja = nullptr);

  explicit frmTasetiedot(QWidget* omistaja);
  // The balance of the ticked nutrient into the list and the labels.
  void LaskePeruslohkonTase();

  std::array<QRadioButton*, 3> optTaseperuste{};
  QListWidget* lstTiedot = nullptr;
  QLabel* lblPeruslohkonAla = nullptr;
  QLabel* lblPeruslohkonTase = nullptr;
  QPushButton* cmsSulje = nullptr;

 private:
  colKiertoAlkiot joukko_;
};

}  // namespace ralvo
