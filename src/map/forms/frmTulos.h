// SPDX-License-Identifier: MIT
#pragma once
// The measurement result: one length, or an area with its perimeter, shown
// modeless on top and waited for by processing events; hidden, not closed,
// between uses so that the unit, precision and boxes carry over the run.

#include <QString>
#include <QWidget>
#include <optional>

#include "map/basKartta_kuviot.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmTulos : public QWidget {
 public:
  // The dialog of the run, made hidden on first use.
  static frmTulos* tulos();

  double mdJananPituusMetreina = 0;
  long long mlAlaNeliometreina = 0;
  bool mbHyvaksytty = false;

  void NaytaPituus(double vdPituusMetria, const QString& vsIkkunanOtsikko);
  void NaytaPintaAla(double vdAla, double vdKeha, std::optional<double> optdEsteidenAla = {},
                     const QString& sCaption = {}, bool bKaytaLaskinta = true);
  bool HyvaksyPintaAla(double vdAla, double vdKeha, std::optional<double> optdEsteidenAla = {},
                       const QString& sCaption = {}, bool bKaytaLaskinta = true);
  // The figure (map metres) the next showing reports on: the dialog then
  // opens off it on the map window's canvas instead of over the window.
  void pidaKuvionOhi(const cad::Ring& kuvio) { kuvio_ = kuvio; }

  // The texts shown, for the callers' tests.
  QString pituusteksti() const;
  QString alateksti(int rivi) const;  // 0 total, 1 obstacles, 2 net, 3 perimeter
  // The value "Lisää" (1) or "Vähennä" (-1) hands to the row calculator.
  QString laskimeenArvo(int suunta) const;
  void valitseYksikko(bool km);
  void asetaTarkkuus(const QString& t);

 private:
  explicit frmTulos(QWidget* parent = nullptr);
  void rakenna();
  void kirjoitaPituus();
  void naytaAla(double vdAla, double vdKeha, std::optional<double> este, const QString& otsikko,
                bool laskin);
  void odota();
  void laskuri(int suunta);

  QGroupBox* fraPituus = nullptr;
  QGroupBox* fraPala = nullptr;
  QGroupBox* fraLaskimeen = nullptr;
  QWidget* picSuljeKehys = nullptr;
  QWidget* picHyvaksyKehys = nullptr;
  QLabel* lblPituus = nullptr;
  QLabel* lblKokonaisala = nullptr;
  QLabel* lblEsteidenALa = nullptr;
  QLabel* lblAla = nullptr;
  QLabel* lblKeha = nullptr;
  QRadioButton* optLaatuluku[2] = {};
  QLineEdit* txtTarkkuus = nullptr;
  QCheckBox* chkLisaaMyosLaatu = nullptr;
  QCheckBox* chkSuljeLaskintaKaytettaessa = nullptr;
  QPushButton* cmdHyvaksy = nullptr;
  bool pituusNakyma_ = false;
  cad::Ring kuvio_;
};

// The polygon drawing's questions answered by the result dialog.
class TuloksenKysymykset : public KuvioidenKysymykset {
 public:
  bool HyvaksyPintaAla(double ala, double keha, std::optional<double> esteidenAla,
                       const QString& otsikko, bool kaytaLaskinta) override {
    frmTulos* t = frmTulos::tulos();
    t->pidaKuvionOhi(kuvio);
    return t->HyvaksyPintaAla(ala, keha, esteidenAla, otsikko, kaytaLaskinta);
  }
  void NaytaPituus(double pituus, const QString& otsikko) override {
    frmTulos* t = frmTulos::tulos();
    t->pidaKuvionOhi(kuvio);
    t->NaytaPituus(pituus, otsikko);
  }
  void NaytaPintaAla(double ala, double keha, std::optional<double> esteidenAla,
                     const QString& otsikko, bool kaytaLaskinta) override {
    frmTulos::tulos()->NaytaPintaAla(ala, keha, esteidenAla, otsikko, kaytaLaskinta);
  }
};

}  // namespace ralvo
