// SPDX-License-Identifier: MIT
#pragma once
// "Valitse lannoite": one realized application, a fertilizer of the
// catalogue or a manure type with its spreading method, its date and the
// amount per hectare. Loaded once and afterwards only hidden, so its date,
// amount and the tonnes notice choice carry over to the next use.

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmKaytettyLannoite : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3307;

  // The dialog of the run, made at its first use.
  static frmKaytettyLannoite& lomake();
  static frmKaytettyLannoite* ladattu();
  static void pura();

  // What the user accepted: a fertilizer (its catalogue index) or a manure
  // type (its index in gLantalajit) with the method's text and N utilisation.
  struct tVastaus {
    bool onLannoite = false;
    int indeksi = 0;
    QString levitystapa;
    QString pvm;
    double maara = 0;
    std::int16_t nHyvaksikaytto = 0;
  };
  // Yes when the user accepted with a row chosen; the answer is then filled
  // (for a fertilizer nHyvaksikaytto is left as it was).
  bool ValitseLannoite(double vdLohkonAla, bool vbOnkoSyysvilja, tVastaus& vastaus);
  // The same, prefilled with the entry being changed.
  bool MuutaLannoite(double vdLohkonAla, const QString& vsNimi, const QString& vsPaivamaara,
                     const QString& vsKayttomaara, bool vbOnkoLannoite, bool vbOnkoSyysvilja,
                     tVastaus& vastaus);

  // The list clicks; kayttaja: made by the user (code only resets the
  // utilisation of the method list).
  void lstLannoitteet_Click();
  void lstKarjanlanta_Click();
  void lstLannanLevitystapa_Click(bool kayttaja);
  void cmdHyvaksy_Click();
  void cmdLaskePerHa_Click();

  bool mbAlaIlmoitaLannasta = false;

 private:
  frmKaytettyLannoite();
  void luoOhjaimet();
  void TaytaListat();
  QString ValittuPaivamaara() const;
  QString lannanValinta() const;

  double mdLohkonAla = 0;
  bool mbSyysvilja = false;
  std::int16_t miValinta = 0;
  std::int16_t miNHyvaksikaytto = 0;
  bool mbHyvaksytty = false;

  QListWidget* lstLannoitteet = nullptr;
  QListWidget* lstKarjanlanta = nullptr;
  QListWidget* lstLannanLevitystapa = nullptr;
  QComboBox* cmbPaiva = nullptr;
  QComboBox* cmbKuukausi = nullptr;
  QLineEdit* txtVuosi = nullptr;
  QLineEdit* txtMaara = nullptr;
  QLabel* lblMaaranIlmoitustapa = nullptr;
  QLabel* lblValittuLannoite = nullptr;
  QLineEdit* txtLohkolle = nullptr;
  QLabel* lblOtsikkoA = nullptr;
  QPushButton* cmdLaskePerHa = nullptr;
};

}  // namespace ralvo
