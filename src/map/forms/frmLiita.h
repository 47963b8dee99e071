// SPDX-License-Identifier: MIT
#pragma once
// "Liitä lohko Ralvoun": links the open plan's parcels to the figures of the
// map open in the map window. Modeless in front of the main window; its
// caller waits until it is closed, with "Sulje" or the close box, both of
// which store the links once the map they point into is on the disk.

#include <QDialog>
#include <QPointer>
#include <cstdint>

#include "map/KartanLiitokset.h"
#include "map/forms/Suunnitelmaikkuna.h"
#include "plandb/clsKartanAvaimet.h"

class QListWidget;
class QPushButton;

namespace ralvo {

class frmKartta;
class frmLannoitus;

class frmLiita : public QDialog {
 public:
  // Shows the dialog for the map window's map and returns once it is closed.
  static void NaytaLiitoslomake(frmKartta& kartta, frmLannoitus& suunnitelma);
  // The dialog while it is shown, or null.
  static frmLiita* nykyinen();

  frmLiita(frmKartta& kartta, frmLannoitus& suunnitelma, QWidget* omistaja);
  ~frmLiita() override;

  // Fills the three lists from the plan's links.
  void tayta();

  void cmdLiita_Click();
  void cmdPura_Click();
  void cmdPuraKaikki_Click();
  void cmdPuraLiitosKaikista_Click();
  void cmdVapaanTiedot_Click();
  void cmdVilkutaLohkoa_Click();
  void cmdNaytaNimi_Click();
  void cmdSulje_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  QString kartta() const;
  QString lohkonNimi(std::int32_t avain) const;
  bool ValitseLohkoAvaimella(std::int32_t avain);
  void naytaLohkonTiedot();
  void TaytaLiitetytKartat();
  QString osoitaKuvio();
  void siirra(QListWidget* mista, int rivi, QListWidget* minne, bool valitse);

  frmKartta& kartta_;
  frmLannoitus& suunnitelma_;
  QListWidget* lstVapaat = nullptr;
  QListWidget* lstLiitetyt = nullptr;
  QListWidget* lstKaikkiKartat = nullptr;
  QPushButton* cmdSulje = nullptr;
  // The links as they were when the dialog opened.
  const colKartanAvaimet alussa_;
  bool osoitetaan_ = false;
  bool suljettu_ = false;
};

}  // namespace ralvo
