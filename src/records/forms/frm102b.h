// SPDX-License-Identifier: MIT
#pragma once
// "102b": the rows of the area-aid parcel form, kept in the plan file's
// tb102b. The shown row is a buffer of its own, stored when another row is
// shown and when the window closes.

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

#include "records/Lomake102b.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace ralvo {

class frm102b : public QDialog {
 public:
  static constexpr int kOhje = 11110;

  // Opens the window modally on the plan file.
  static void Tayta102b(QWidget* omistaja, const QString& vsTietokanta);

  QListWidget* lstRivit = nullptr;
  QLabel* lblRivinNro = nullptr;
  QPushButton* cmdUusi = nullptr;
  QPushButton* cmdPoista = nullptr;
  QPushButton* cmdNumeroi = nullptr;
  QPushButton* cmdTayta = nullptr;
  QCheckBox* chkVainSuunnitellut = nullptr;
  QPushButton* cmdValmis = nullptr;
  QPushButton* cmdOhje = nullptr;
  QTabWidget* SSTab1 = nullptr;

  QLineEdit* txtPeruslohkonTunnus = nullptr;
  QLineEdit* txtPeruslohkonNimi = nullptr;
  QLineEdit* txtKasvulohko = nullptr;
  QLineEdit* txtKasvulohkonAla = nullptr;
  QComboBox* cmbKasvilaji = nullptr;
  QComboBox* cmbKasvivalikoima = nullptr;
  QComboBox* cmbSTKT = nullptr;
  QLineEdit* txtLajike = nullptr;
  QComboBox* cmbErikoistuki = nullptr;
  QComboBox* cmbKylvosiemenenLaatu = nullptr;
  QComboBox* cmbKayttoTukijarjestelmassa = nullptr;
  QComboBox* cmbKesantolaji = nullptr;
  QLineEdit* txtErityistukisopimus = nullptr;
  QComboBox* cmbLuomu = nullptr;
  QComboBox* cmbSiemen = nullptr;
  QComboBox* cmbSopimus = nullptr;
  QComboBox* cmbOmistuksessa = nullptr;
  QLineEdit* txtVuokranantaja = nullptr;
  std::array<QLabel*, 2> lblVuokranantaja{};
  std::array<QPushButton*, 2> cmdVarastoi{};
  std::array<QPushButton*, 2> cmdPalauta{};
  QCheckBox* chkRehulohko = nullptr;
  QCheckBox* chkLaidun = nullptr;
  QLabel* lblApuRehulohko = nullptr;
  QLabel* lblApuLaidunlohko = nullptr;

  void done(int tulos) override;

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  frm102b(QWidget* omistaja, const QString& polku);
  void luoOhjaimet();
  QWidget* luoSivuOU();
  QWidget* luoSivuVA();
  QComboBox* uusiLista(const char* nimi, int pituus, bool muokattava = true);
  QLineEdit* uusiKentta(const char* nimi, int pituus);

  void PaivitaRivilista();
  // Stores the shown row, then shows the list's row at the index (none: the
  // fields are emptied). False when the shown row could not be stored.
  bool naytaRivi(int indeksi);
  void naytaKentat(const tRivi102b& rivi);
  tRivi102b kentista() const;
  // Stores the shown row when its fields differ from what was read.
  bool tallennaNaytetty();
  void asetaPalkkiot(const tRivi102b& rivi);
  // The fields take typing only while a row is shown: with none (an empty
  // form, a failed "Uusi") what was typed would be stored nowhere.
  void kentatKayttoon();

  void lstRivit_Click(int indeksi);
  void cmdTayta_Click();
  void cmdUusi_Click();
  void cmdPoista_Click();
  void cmdNumeroi_Click();
  void cmbKasvivalikoima_Click();
  void cmbSTKT_Click();
  void cmbErikoistuki_Click();

  QString polku_;
  std::optional<tRivi102b> rivi_;  // the shown row as read or last stored
  bool naytetaan_ = false;         // a row is being shown
};

}  // namespace ralvo
