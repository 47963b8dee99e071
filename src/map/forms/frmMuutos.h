// SPDX-License-Identifier: MIT
#pragma once
// The map's format and size dialog: one window, two jobs. In its formatting
// modes (frmMuutos.cpp) the user picks the colour, line style and fill of
// lines, parcels and obstacles and the colour, font, size and emphasis of
// texts; the caller puts the current formats into the public members first
// and reads the chosen ones after a yes. In its size mode
// (frmMuutos_mitat.cpp) the user sets the map's width and height in metres:
// typed, from the source map's scale, or from a pointed segment of known
// length; that mode is modeless, on top, and waited for by polling.
//
// Samples and buttons are painted with the map canvas's own pens and
// brushes, so what the dialog shows is what the map draws.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "map/forms/frmTulos.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QRect;
class QVBoxLayout;

namespace ralvo {

namespace cad {
class CadCanvas;
}

class MuutoksenMalliruutu;

class frmMuutos : public QDialog {
 public:
  explicit frmMuutos(QWidget* parent = nullptr);
  ~frmMuutos() override;

  // ---- set by the caller before, read after
  QString msDBFTiedosto;
  cad::CadCanvas* mocxKartta = nullptr;
  // the size
  QLabel* mlblOpaste = nullptr;
  double mdKartanW = 0, mdKartanH = 0;
  bool mbOletusmittakaavaKaytossa = false;
  double mdMitattuW = 0, mdMitattuH = 0;
  // the formats
  int mlViivanVari = 1, miViivanMuoto = 1;
  int mlLohkonVari = 1, miLohkonMuoto = 1, miLohkonTaytto = 7;
  int mlEsteenVari = 1, miEsteenMuoto = 1, miEsteenTaytto = 7;
  QString msFontinNimi;
  int mlFontinVari = 8;
  double mdFontinKokoPoints = 12, mdFontinKokoM = 0;
  bool mbFontBold = false, mbFontItalic = false, mbFontUnderlined = false, mbFontStikeout = false;

  // 0 all formats; 2 parcels, 3 obstacles, 4 lines (one figure); 5 one
  // text's colour and size; 1 the map size (width and height in mdKartanW
  // and mdKartanH, both 0 after a cancel). True when accepted.
  bool NaytaMuutoslomake(int viMikaToiminto);

  // The examples of a fill style and a line style in a colour, as the map
  // paints them.
  static void PiirraTayttokuvio(QPainter& p, const QRect& alue, int piTayttokuvio, int plVari);
  static void PiirraEsimerkkiviiva(QPainter& p, const QRect& alue, int piViivanTyyppi, int plVari);
  // The offered fonts that exist (a metric-compatible one counts).
  static QStringList kartanFontit();
  // The listed size equal to the whole part of koko, else the largest below
  // it, else the first.
  static int LahinListattuKoko(double koko, const QStringList& koot);
  // The map text sizes offered.
  static QStringList fonttikoot();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  struct Valinta {
    int vari = 1, muoto = 1, taytto = 7;
    QString fontti;
    double koko = 12;
    bool lihavoitu = false, kursivoitu = false, alleviivattu = false, yliviivattu = false;
  };

  void rakenna();
  void cmdHyvaksy_Click();
  void cmdPeruuta_Click();
  // The source map's picture, as the map's settings name it.
  QString taustakartta() const;

  // ---- the formats
  void optKohde_Click(int kohde);
  void optAihe_Click(int aihe);
  void picPainike_Click(int i, bool kayttaja);
  void paivitaMalli();
  void piirraPainike(QPainter& p, const QRect& alue, int i) const;
  void piirraMalli(QPainter& p, const QRect& alue) const;
  bool cmdKayta_Click();
  void fonttiMuuttui();

  // ---- the size
  void rakennaMitat(QVBoxLayout* paa);
  bool naytaMitat();
  // Whether the typed size may be taken; says why not.
  bool mitatKelpaavat();
  void cmdLaskeMittakaavasta_Click();
  void cmdOsoitaKartalta_Click();
  void cmdLaske_Click();
  void cmdPalauta_Click();

  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  int viMikaToiminto_ = 0;
  bool hyvaksytty_ = false;
  int ohje_ = 826;

  // the formats
  QGroupBox* fraMuotoilut = nullptr;
  QGroupBox* fraAihe = nullptr;
  QRadioButton* optKohde[4] = {};
  QRadioButton* optAihe[3] = {};
  QList<MuutoksenMalliruutu*> picPainike;
  MuutoksenMalliruutu* picMalli = nullptr;
  QComboBox* cmbFontti = nullptr;
  QComboBox* cmbFontinKoko = nullptr;
  QCheckBox* chkLihavoitu = nullptr;
  QCheckBox* chkKursivoitu = nullptr;
  QCheckBox* chkAlleviivattu = nullptr;
  QCheckBox* chkYliviivattu = nullptr;
  QPushButton* cmdKayta = nullptr;
  int kohde_ = -1;
  int aihe_ = 0;
  int valittuPainike_ = -1;
  Valinta valinta_;
  bool tayttoIlmoitettu_ = false;
  bool kokoIlmoitettu_ = false;
  bool kokoValittu_ = false;
  bool ladataan_ = false;

  // the size
  QList<QGroupBox*> mittakehykset_;
  QLineEdit* txtMitat[2] = {};
  QLineEdit* txtVaaka = nullptr;
  QLineEdit* txtMittakaava = nullptr;
  QLineEdit* txtPienennos = nullptr;
  QPushButton* cmdOsoitaKartalta = nullptr;
  QPushButton* cmdLaske = nullptr;
  bool janaOsoitettu_ = false;
};

// The map window's questions: the result dialog's, and the format dialog on
// one figure.
class KartanKysymykset : public TuloksenKysymykset {
 public:
  bool KysyKuvionMuotoilu(int tila, int& vari, int& muoto, int& taytto) override;
};

}  // namespace ralvo
