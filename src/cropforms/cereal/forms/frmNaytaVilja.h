// SPDX-License-Identifier: MIT
#pragma once
// "Lannoitussuunnitelma": a stored cereal plan shown read-only. The plan
// window opens it with "Näytä" after reading the parcel's plan into
// gViljaSuunnitelma and its seed plan into gSiemenSuunnitelma.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace ralvo {

class ViljavuusKuvarivi;

class frmNaytaVilja : public QDialog {
  Q_OBJECT
 public:
  // Shows gViljaSuunnitelma modally; unloaded when OK closes it.
  static void NaytaViljaSuunnitelma(QWidget* omistaja = nullptr);

  QLabel *lblLohko = nullptr, *lblKasvi = nullptr, *lblEsikasvi = nullptr;
  QLabel *lblLanta = nullptr, *lblKorrenvahvistaja = nullptr, *lblLannoite1 = nullptr;
  QLabel *lblSyysOtsikko = nullptr, *lblLannoite2 = nullptr, *lblHivenet = nullptr;
  QLabel *lblSiemen0 = nullptr, *lblSiemen1 = nullptr, *lblSatotaso = nullptr;
  QLabel* txtMuistilappuOn = nullptr;
  std::array<QLabel*, 4> lblTarve{}, lblSaanti{};
  std::array<QLabel*, 3> lblEuTarve{}, lblEuSaanti{};
  std::array<QLabel*, 3> lblSeurVuodelle{};
  std::array<QLabel*, 2> lblSeurVuodelleEu{};
  ViljavuusKuvarivi* imgKuvakkeet = nullptr;
  QPushButton *cmdMuistilappu = nullptr, *cmdOk = nullptr;

 private:
  explicit frmNaytaVilja(QWidget* omistaja);
  void luoOhjaimet();
  void tayta();
};

}  // namespace ralvo
