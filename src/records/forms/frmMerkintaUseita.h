// SPDX-License-Identifier: MIT
#pragma once
// One common care or harvest entry for the parcels chosen from a copy of the
// plan window's parcel list: "Tee hoitomerkintä" writes a care slot (1..6),
// "Tee satomerkintä" a harvest slot (1..4) and can then compute each chosen
// parcel's total yield on the bookkeeping tab. The dialog stays open for more
// entries until "Sulje".

#include <QDialog>
#include <cstdint>
#include <vector>

#include "records/Satomerkinnat.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmMerkintaUseita : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhjeHoito = 3110;
  static constexpr int kOhjeSato = 3155;

  QListWidget* lstLohkot = nullptr;
  QComboBox* cmbKuvaus = nullptr;
  QLineEdit* txtPvm = nullptr;
  QComboBox* cmbPvm = nullptr;
  QComboBox* cmbKorjuukerta = nullptr;
  QLineEdit* txtSato = nullptr;  // harvest only
  QPushButton* cmdMerkitse = nullptr;

 protected:
  frmMerkintaUseita(Merkintalaji laji, QWidget* omistaja);
  // Copies the list's rows and keys, fills the slot numbers, shows modally.
  void nayta(const QListWidget* lstLohkolista);

 private:
  void luoOhjaimet();
  void cmdMerkitse_Click();
  void cmdValitse_Click();
  void lstLohkot_Click(int rivi);
  void cmbPvm_Click(int rivi);
  void kohdista(const QString& kohde);
  // The keys and plan-list positions of the selected rows, in list order.
  void valitut(std::vector<std::int32_t>& avaimet, std::vector<int>& rivit) const;

  Merkintalaji laji_;
};

class frmHoitomerkintaUseita : public frmMerkintaUseita {
 public:
  explicit frmHoitomerkintaUseita(QWidget* omistaja = nullptr)
      : frmMerkintaUseita(Merkintalaji::Hoito, omistaja) {}
  void TeeHoitomerkinnat(const QListWidget* lstLohkolista) { nayta(lstLohkolista); }
};

class frmSatomerkintaUseita : public frmMerkintaUseita {
 public:
  explicit frmSatomerkintaUseita(QWidget* omistaja = nullptr)
      : frmMerkintaUseita(Merkintalaji::Sato, omistaja) {}
  void TeeSatomerkinnat(const QListWidget* lstLohkolista) { nayta(lstLohkolista); }
};

}  // namespace ralvo
