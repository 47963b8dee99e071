// SPDX-License-Identifier: MIT
#pragma once
// The fertilizer card: edits the master catalogue of the basic-data
// database ("PERUS") or collects fertilizers to add to the open plan's
// catalogue ("PÄIVITYS"). The card works on a copy; the catalogue in memory
// changes only when the card saves.

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "plandb/tLannoite.h"
#include "rules/FertilizerCard.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ralvo {

class Lannoitekortti : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 9410;

  // Fills and shows the card modally: toiminnonTyyppi "PERUS" or
  // "PÄIVITYS", paivityksenTyyppi "KÄSIN" (start empty) or another (read
  // luettavaTiedosto). Writes into tallennustiedosto.
  static void NaytaKortti(const QString& toiminnonTyyppi, const QString& paivityksenTyyppi,
                          const QString& luettavaTiedosto, QString& tallennustiedosto);

  // The calculator behind the card's calculator button; unset: disabled.
  static std::function<void(QWidget* omistaja)>& laskin();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* kohde, QEvent* e) override;

 public:
  // Esc: as the close box.
  void reject() override;

 private:
  Lannoitekortti(KortinToiminto toiminto, const QString& tallennustiedosto);
  ~Lannoitekortti() override;
  void luoOhjaimet();
  bool lue(const QString& paivityksenTyyppi, const QString& luettavaTiedosto);
  void taytaLista();

  // The card of a list row shown while browsing.
  void naytaRivi(int rivi);
  void valitseJaNayta(int rivi);
  void lstLannoitteet_Click();
  void lstLannoitteet_DblClick();
  void aloitaMuokkaus();
  void lopetaMuokkaus();
  KortinKentat kentat() const;
  void paivitaVarit();

  void cmdUusi_Click();
  void cmdPoista_Click();
  void cmdHyvaksy_Click();
  void cmdHylkaa_Click();
  void cmdOK_Click();
  void cmdPeruuta_Click();
  bool yli99(bool maaranKanssa);
  bool tallenna();

  KortinToiminto toiminto_;
  KortinTallennus tallennus_;
  std::vector<tLannoite> tyolista_;
  int rivi_ = 0;        // the list row of the card shown
  bool lataa_ = false;  // the card fills its own fields
  bool muokataan_ = false;
  bool hintaMuuttunut_ = false;
  bool suljetaan_ = false;  // closed by its own buttons

  QLabel* lblListanOtsikko = nullptr;
  QListWidget* lstLannoitteet = nullptr;
  QPushButton* cmdUusi = nullptr;
  QPushButton* cmdPoista = nullptr;
  QPushButton* cmdLaskin = nullptr;
  QGroupBox* fraKokoLannoitevalikoima = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
  QLineEdit* txtNimi = nullptr;
  QLineEdit* txtLyhenne = nullptr;
  QLineEdit* txtNPK = nullptr;
  QLineEdit* txtHinta = nullptr;
  QLabel* lblPvm = nullptr;
  // Tells a key typed past the name's, abbreviation's or analysis's length.
  QLabel* lblPituus = nullptr;
  std::array<QLineEdit*, 8> txtRavinne{};
  std::array<QRadioButton*, 4> btnKaytto{};
  QCheckBox* chkSallittu = nullptr;
  QCheckBox* chkZavoRuvo = nullptr;
  QCheckBox* chkZazazuvnLannoite = nullptr;
  QCheckBox* chkLuomu = nullptr;
  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdHylkaa = nullptr;
  QLabel* lblPaivitysteksti = nullptr;
};

}  // namespace ralvo
