// SPDX-License-Identifier: MIT
#pragma once
// "Lantalajien muutos": edits the manure types of one database, the master
// list of the basic-data database (deletion allowed) or a plan's own list.
// Edits stay in the dialog until "Hyväksy" writes them.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "plandb/tLantalaji.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ralvo {

namespace ui {
class BrowseEdit;
}

class frmMuutaLanta : public QDialog {
  Q_OBJECT
 public:
  explicit frmMuutaLanta(QWidget* omistaja = nullptr);

  // Shows the dialog modally on the database's manure types. A list that
  // cannot be read shows the disk-error box, sets the path to " " and
  // answers no without showing the dialog.
  bool AvaaLantanimet(QString& polkunimi, bool onkoPoistaminenSallittu);

  static constexpr int kOhje = 9310;
  static constexpr int kTaulukkoarvot = 9360;

  QListWidget* lstLanta = nullptr;
  QLineEdit* txtNimi = nullptr;
  std::array<QLineEdit*, 4> txtPitoisuus{};
  QLineEdit* txtTilPaino = nullptr;
  QLineEdit* txtKaPros = nullptr;
  QLineEdit* txtPnHyvaksikaytto = nullptr;
  QRadioButton* optPitoisuusKgM3 = nullptr;
  QRadioButton* optPitoisuusKgTn = nullptr;
  QLabel* lblEsitaTaulukkoN = nullptr;
  QLabel* lblEsitaTaulukkoP = nullptr;
  QPushButton* cmdLisaa = nullptr;
  QPushButton* cmdMuuta = nullptr;
  QPushButton* cmdPoista = nullptr;
  QPushButton* cmdSulje = nullptr;
  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdNayta = nullptr;
  QPushButton* cmdOhje = nullptr;
  QPushButton* cmdLaskin = nullptr;

  void lisaa();
  void muuta();
  void hyvaksy();
  void peruuta();
  void poista();

 private:
  void luoOhjaimet();
  bool taytaLista();
  void valitseEnsimmainen();
  void riviValittu();
  void nayta(const tLantalaji& l);
  void selaa();
  void muokkaa(bool komennosta);
  QWidget* tarkistaTilavuuspainoKentta();
  QWidget* tarkistaKuivaAineKentta();
  QWidget* tarkistaPitoisuusKentta(int i);
  std::array<QString, 4> pitoisuudet() const;

  QString polku_;
  std::int32_t seuraavaAvain_ = 0;
  tLantalaji rivi_;  // the row shown, or the new row while adding
  ui::BrowseEdit* tilat_ = nullptr;
};

}  // namespace ralvo
