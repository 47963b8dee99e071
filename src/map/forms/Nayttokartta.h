// SPDX-License-Identifier: MIT
#pragma once
// The plan window's pointing map: a pane shown in place of the parcel list
// with one of the plan's linked maps. A click on a parcel figure selects its
// row and runs the repeat action chosen in "Toista"; the pane can colour the
// planned parcels or the parcels of chosen crops. It works on the copy
// "temp_N" in the map root: the map files themselves are never written.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "map/basKartta_osoitus.h"
#include "platform/cad/CadCanvas.h"

class QAction;
class QComboBox;
class QMenu;

namespace ralvo {

namespace cad {
class CanvasWidget;
}

class frmLannoitus;

class Nayttokartta : public QWidget {
 public:
  // The pane of the plan window; made on first use when asked, else null.
  static Nayttokartta* paneeli(frmLannoitus& ikkuna, bool luo);

  explicit Nayttokartta(frmLannoitus& ikkuna, QWidget* vanhempi);
  ~Nayttokartta() override;

  // ---- commands
  void cmdOsoita_Click();
  // The map list's choice: shows that map.
  void cmbOsoituskartat_Click(int indeksi);
  // A click on the canvas: right pops up the menus, left points a parcel.
  void PointClicked(int nappi, double x, double y);
  void mnuToista_Click(int indeksi);
  void mnuNaytaTausta_Click();
  void mnuNaytaMita_Click(int indeksi);
  void cmdPiilotaKartta_Click();
  // Before the map window opens: the pane closes and so does its canvas.
  void suljeKartanAjaksi();

  // ---- routines the plan window uses
  bool OnkoSuunnitellutNakyvissa() const;
  bool PaivitaOsoitettuKuvio(int tapa, const QString& avain = {}, int alue = 1);
  int TaytaOsoituskarttalista();
  QString HaeValitunLohkonKartta() const;
  bool VaritaOsoituskartta(const QList<std::int32_t>& avaimet);
  void ToistaValittuToiminto(std::int32_t avain);

  cad::CadCanvas& ocxOsoituskartta() { return ocxOsoituskartta_; }
  cad::CanvasWidget* kangas() const { return kangas_; }
  QMenu* mnuMitaToistetaan = nullptr;
  QMenu* mnuNaytaKartalta = nullptr;

  QStringList mcolOsoituskartat;  // by the map list's index
  QString msOsoituskartanPolku;
  QString msOsoituskartanTyokopio;
  colKuvioidenTaytot mcolKuvioidenTaytot;
  QStringList mcolNayttosuodattimet;

 private:
  void luoValikot();
  bool karttaNakyvissa() const;
  void tyhjennaKangas();
  QString lohkojenTunnus();
  int listanRivi(std::int32_t avain) const;
  void suljeTyokopio();

  frmLannoitus& ikkuna_;
  cad::CadCanvas ocxOsoituskartta_;
  cad::CanvasWidget* kangas_ = nullptr;
  QComboBox* cmbOsoituskartat = nullptr;
  QList<QAction*> mnuToista_;
  QAction* mnuNaytaTausta_ = nullptr;
  QString lohkojenTunnus_;
  QString osoitettuKuvio_;
  int osoitettuAlue_ = 1;
  bool osoitettuMuistissa_ = false;
  bool kasitellaan_ = false;
};

}  // namespace ralvo
