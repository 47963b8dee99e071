// SPDX-License-Identifier: MIT
#pragma once
// "Täytä keskisato": a farm's total yield of one crop and harvest spread over
// the parcels of that crop as an average per hectare, written into their
// bookkeeping rows.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;

namespace ralvo {

class frmTilanKeskisato : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 11130;

  static void AsetaKeskisato(QWidget* omistaja = nullptr);

  QListWidget* lstKasvilajit = nullptr;
  QLineEdit* txtMalli = nullptr;
  QScrollBar* vScrlKasvinsuojelumalli = nullptr;
  QLineEdit* txtKokoSato = nullptr;
  QLabel* lblAla = nullptr;
  QLineEdit* txtKeskisato = nullptr;
  QLineEdit* txtSelite = nullptr;
  QCheckBox* chkLaskVainTyhjat = nullptr;

 private:
  explicit frmTilanKeskisato(QWidget* omistaja);
  void cmdLaskeKeskisato_Click();
  void cmdTayta_Click();
  void mallinRaja();
  void mallinVieritys(int arvo);
  // The chosen crop; empty after its messages.
  QString valittuKasvi() const;
  // The keys of the plan list's parcels of that crop.
  std::vector<std::int32_t> kasvinLohkot(const QString& kasvi) const;
  int korjuukerta() const;
};

}  // namespace ralvo
