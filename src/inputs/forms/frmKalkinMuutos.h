// SPDX-License-Identifier: MIT
#pragma once
// "Kalkkilajien muutos": the lime products of the common database. The
// user adds products of their own and changes or deletes them; the products
// delivered with the program stay as they are. Nothing is written before
// "Hyväksy", and each write is whole or not at all.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "plandb/basTIEDOSTOT_kalkkilajit.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QGroupBox;

namespace ralvo {

namespace ui {
class BrowseEdit;
}

class frmKalkinMuutos : public QDialog {
  Q_OBJECT
 public:
  explicit frmKalkinMuutos(QWidget* omistaja = nullptr);

  // Shows the editor modally on KALKKILAJIT of the database; "Poista" only
  // when deleting is allowed. A list that cannot be read shows the
  // disk-error box and no window.
  void AvaaKalkkinimet(const QString& pTiedosto, bool pOnkoPoistaminenSallittu);

  static constexpr int kOhje = 9600;

  QListWidget* lstKalkki = nullptr;
  QLineEdit* txtNimi = nullptr;
  QLineEdit* txtKorjauskerroin = nullptr;
  QLabel* lblKorjauskerroin = nullptr;
  QGroupBox* fraTiedot = nullptr;
  QPushButton* cmdLisaa = nullptr;
  QPushButton* cmdMuuta = nullptr;
  QPushButton* cmdPoista = nullptr;
  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdHylkaa = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdOhje = nullptr;

  void cmdLisaa_Click();
  void cmdMuuta_Click();
  void cmdPoista_Click();
  void cmdHyvaksy_Click();
  void cmdHylkaa_Click();
  std::int32_t seuraavaAvain() const { return seuraavaAvain_; }

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  void luoOhjaimet();
  bool taytaLista();
  void valitseEnsimmainen();
  void lstKalkki_Click();
  // Off: browsing. On: the boxes unlocked (the caller has set the mode).
  void muokkaustila(bool paalla);
  QWidget* tarkistaKerroin();

  QString polku_;
  std::vector<tKalkkilaji> rivit_;  // as listed
  std::int32_t seuraavaAvain_ = 0;
  std::int32_t avain_ = 0;  // the product shown
  float kerroin_ = 1;       // the factor that "Hyväksy" stores
  ui::BrowseEdit* tilat_ = nullptr;
};

}  // namespace ralvo
