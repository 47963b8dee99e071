// SPDX-License-Identifier: MIT
#pragma once
// The fertilizer-use window "Lannoitteiden käyttö ": for every fertilizer of
// the stored plan its total kg split by application, and the parcels that
// use it. A click on a fertilizer selects its parcels in the plan window's
// list, a click on a parcel that parcel alone.

#include <QWidget>
#include <cstdint>
#include <vector>

#include "plandb/clsLannoitteenKaytto.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmLannoitteenKaytto : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3040;

  // The window, made when luo is set and there is none; else null when none.
  static frmLannoitteenKaytto* ikkuna(bool luo);
  static void pura();

  // Reads, fills and shows the window modeless.
  void NaytaKaytto();
  // Reads and fills again.
  void PaivitaKaytto();
  // The row's click: a heading selects its parcels, a parcel row that one.
  void lstLista_Click(int rivi);

  // -1 while shown by NaytaKaytto, 0 after unloading.
  std::int16_t mbOnRuudulla = 0;

  QListWidget* lstLista = nullptr;
  QWidget* picAlakehys = nullptr;
  QWidget* picSisakehys = nullptr;
  QPushButton* cmdPaivita = nullptr;
  QPushButton* cmdSulje = nullptr;
  QPushButton* cmdOhje = nullptr;
  QCheckBox* chkPaalimmaisena = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  frmLannoitteenKaytto();
  ~frmLannoitteenKaytto() override;
  void luoOhjaimet();
  void paalimmaisena(bool kylla);

  std::vector<clsLannoitteenKaytto> kaytot_;
};

}  // namespace ralvo
