// SPDX-License-Identifier: MIT
#pragma once
// "Yhteinen lannoite useammalle lohkolle": one common fertilizer for a group
// of parcels of the same crop, planned from the mean need of their samples
// and printed through pika_r90.rpt. Nothing is stored in the plan but the
// report lines at printing.

#include <QDialog>
#include <vector>

#include "rules/YhteinenLannoite.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace ralvo {

class frmYhteinenLannoite : public QDialog {
 public:
  explicit frmYhteinenLannoite(QWidget* omistaja = nullptr);

  // Opens the window modally; the catalogue's allowed flags come back as
  // they were when it closes.
  static void NaytaSuunnittelu(QWidget* omistaja = nullptr);

  void LueLista();
  void Lisaa();
  void Poista();
  void Hae();
  void SiirraValmiisiin(bool tyhjenna);
  void PoistaSuunnitelluista();
  void Tulosta();
  // "Kierto": the rotation window of the plan window's selected parcel.
  void Kierto();

  QListWidget* lstKaikkiLohkot = nullptr;
  QCheckBox* chkVainSuunnittelemattomat = nullptr;
  QListWidget* lstSuunniteltavatLohkot = nullptr;
  QComboBox* cmbKasvilaji = nullptr;
  QLineEdit* txtKasvi = nullptr;
  QLineEdit* txtNTarve = nullptr;
  QScrollBar* scrollMuutaN = nullptr;
  QLabel* lblLannoite = nullptr;
  QListWidget* lstSuunnitellutLohkot = nullptr;
  QLabel* lblLannoitus = nullptr;
  QListWidget* lstLannoitteet = nullptr;

  const YhteisetSuunnitelmat& suunnitelmat() const { return m_suunnitelmat; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  void klikkaaKaikkia();
  // The lists' widths, taken once before the user clicks: from every row
  // they can come to hold, so that no later row moves a button.
  void otaLeveys();
  // Where a parcel taken back goes in lstKaikkiLohkot: its place in the
  // order the list was read in.
  int paluurivi(int avain) const;
  void muistaJarjestys();
  void paivitaSuunnitellut();
  bool saakoSulkea();

  YhteisetSuunnitelmat m_suunnitelmat;
  bool m_leveysOtettu = false;
  std::vector<int> m_jarjestys;  // parcel keys in the order first read
  // The chosen fertilizer: key, kg/ha and name.
  std::int32_t m_lannoitteenIndeksi = 0;
  std::int32_t m_kgHa = 0;
  QString m_lannoitenimi;
};

}  // namespace ralvo
