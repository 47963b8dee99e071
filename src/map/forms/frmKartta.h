// SPDX-License-Identifier: MIT
#pragma once
// The map window: one farm map at a time over its calibrated background,
// a side panel of four tabs, a hint strip, a menu bar and the right-click
// menus. Commands that wait for clicks run under the busy state, during
// which the window refuses closing, tab changes and its pop-up menus.

#include <QCheckBox>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "map/KartanSuunnitelmat.h"
#include "map/basKartta.h"
#include "map/basKartta_mittaus.h"
#include "map/basKartta_tausta.h"
#include "platform/cad/CadCanvas.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QLineEdit;
class QComboBox;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace ralvo {

namespace cad {
class CanvasWidget;
}

class frmKartta : public QWidget {
 public:
  // The window of this run, made in the area on first use.
  static frmKartta* nayta(QMdiArea* alue);
  static frmKartta* nykyinen();
  // The file choice for backgrounds and the farm dialog (tests replace it).
  static Tiedostovalinta& tiedostovalinta();

  explicit frmKartta(QWidget* parent = nullptr);
  ~frmKartta() override;

  // ---- public members of the map dialogs
  QString msDBFTiedosto;
  QString msTaustakartta;
  bool mbOnkoMittakaavaAnnettu = false;
  bool mbToimintoKesken = false;

  void AvaaMaarattyKartta(const QString& vsKartanPolkunimi);
  void MuodostaTiedostovalikko(const QStringList& rcolKartat);
  bool TarkastaKartasta(bool vbSaakoAloittaa, bool vbOnkoDB, bool vbOnkoTausta,
                        bool vbOnkoMittakaava, bool vbIlmoita);
  // "suuri" full view, anything else part view; none toggles.
  void MuutaNaytonKoko(const QString& rvntKoko = {});

  // The side panel whole beside some canvas: what the main window grows to
  // hold when the window opens.
  QSize sizeHint() const override;

  cad::CadCanvas& ocxKartta() { return ocxKartta_; }
  // The plans the open map answers to.
  KartanSuunnitelmat& suunnitelmat() { return suunnitelmat_; }
  cad::CanvasWidget* kangas() const { return kangas_; }
  QLabel* lblOpaste = nullptr;

  // ---- commands
  void cmdVaihdaKartta_Click();
  void cmdNykyinenKartta_Click();
  void cmdHaeTausta_Click();
  void cmdKasitteleKarttoja_Click();
  void cmdLopeta_Click();
  void cmdPiilotaTekstit_Click();
  void chkPiilotaTausta_Click();
  void avaaViimeisin(int n);
  void naytaYleisnakyma();
  // "Piirrä" (0), "Korjaa" (1); "Muotoile" (0), "Poista" (1), "Tiedot" (2)
  // of the figure changes; "Tyhjennä"; "Mittakaava"; "Muotoilut".
  void cmdKuvio_Click(int index);
  void cmdEditoi_Click(int index);
  void cmdPoistaKerrokset_Click();
  void cmdAsetaMitat_Click();
  void cmdAsetaMuotoilut_Click();
  // "Liitä / Ralvo": the link dialog (frmLiita.cpp).
  void cmdLiitaLohkoihin_Click();
  // "Jaa" and "Yhdistä" of the figure changes.
  void cmdJaa_Click();
  void cmdYhdista_Click();
  // The smallest parcel or obstacle figure under a pointed spot (the last
  // found of equal areas); false when the user cancelled.
  bool OsoitaPieninPolygon(const QString& vsKeyLohkoKrs, const QString& vsKeyEsteKrs,
                           QString& rsAvain, QString& rsLayerID, const QString& vsOhje);
  // The IDs of VIIVAT, LOHKOT and ESTEET, looked up once per window.
  bool HaeKuviokerrostenTunnukset();
  // False, with the refusal shown, while a command runs.
  bool suljettavissa();

  // The busy state with the controls disabled but for those kept.
  void EstaOhjaimet(const QList<QWidget*>& pidettavat = {});
  void SalliOhjaimet();
  // After a command: when a revert dropped changes the map held unwritten,
  // the map is drawn again at the size its files hold.
  void piirraPudotetutPois();
  void ValitseValilehti(const QString& otsikko);
  QString valilehti() const { return msValilehti; }
  QMenu* ponnahdusvalikko(const QString& valilehti) const;

  // ---- texts, measuring, printing
  void cmdLisaaTeksti_Click();
  // "Muuta teksti", "Väri, koko", "Siirrä", "Kierrä", "Poista" (1 .. 5).
  void cmdEditoiTekstia_Click(int index);
  void hsbKierra_Change(int arvo);
  // "P-ala, kehä", "Matka", "Etäisyys", "Tiedot" (0 .. 3).
  void cmdArvioi_Click(int index);
  void cmdPoistaTilapaiset_Click();
  void cmdTulosta_Click();
  Mittaustila mittaus;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void rakenna();
  QMenuBar* rakennaValikot();
  void LataaKartta();
  // The canvas draws nothing: its map is gone, or not yet shown.
  void tyhjennaPiirros();
  // Opens a map by its table path (without ".dbf") as the current one.
  void avaaKartta(const QString& taulu);
  void paivitaTiedostovalikko();
  void PaivitaKerrokset();
  void VarmistaNakyvatKerrokset();
  void kerrosvalinta();
  void tekstivalinta(int i);
  void tabToiminnot_Click(int i);
  void pisteNapsautettu(int nappi);
  // Shows the layer of the figure kind (0 parcels, 1 obstacles, 2 lines).
  void NaytaKasiteltavaKerros(int laji);
  void rakennaPiirraValikko(QMenu* menu);
  bool jaaKuvio(const QString& avain, const QString& kerros, double sade, bool& piirretty);
  int yhdistaKuviot(bool& piirretty);
  bool vahvistaKuviomuutos(cad::Transaction& muutos, const QStringList& poistetut);
  // The words naming the open plan's parcels whose links to these figures of
  // the map a change takes; "" when it takes none.
  QString purettavatLiitokset(const QStringList& avaimet) const;
  // Places a question's box off what the canvas drew from this entry of its
  // display list on (the figures the question is about), beside them, and
  // off the map's other figures where it can.
  std::function<void(QWidget*)> piirrettyjenOhi(size_t alkaen) const;
  QPushButton* komento(QWidget* parent, const QString& nimi, const QString& teksti,
                       std::function<void()> toiminto = {});

  cad::CadCanvas ocxKartta_;
  KartanSuunnitelmat suunnitelmat_;
  quint64 pudotetut_ = 0;  // ocxKartta_.heldDropped() as last drawn
  cad::CanvasWidget* kangas_ = nullptr;
  QWidget* picKehys = nullptr;  // the side panel, scrolled when the window is low
  QWidget* picKehysSisus_ = nullptr;
  QTabWidget* tabToiminnot = nullptr;
  QMenuBar* valikot_ = nullptr;
  QMenu* mnuNakyma_ = nullptr;
  QList<QAction*> mnuTiedostonimet_;
  QList<QCheckBox*> chkNaytaKerrokset;
  QList<QCheckBox*> chkNaytaTeksti;
  QCheckBox* chkVainYksiAihe = nullptr;
  QCheckBox* chkPiilotaTausta = nullptr;
  QCheckBox* chkTilapaisetPaalla = nullptr;
  QList<QMenu*> ponnahdukset_;
  QRadioButton* optPiirra[3] = {};
  QCheckBox* chkEsitaPiirrettaessa = nullptr;
  QCheckBox* chkNaytaVainYksi = nullptr;
  QCheckBox* chkToistaLohkot = nullptr;
  QList<QCheckBox*> chkPoista;
  QLabel* lblMitta2 = nullptr;
  QLabel* lblMitta3 = nullptr;
  QString msViivojenTunnus, msEsteidenTunnus, msLohkojenTunnus;
  // What SalliOhjaimet enables: the controls whose commands are built.
  QList<QWidget*> kytketyt_;
  QList<QAction*> kytketytToiminnot_;
  QString msValilehti;
  int edellinenValilehti_ = 0;
  bool mbEstaKerrosvalinnat = false;
  bool mbEstaTekstivalinnat = false;
  bool mbTilaVahvistettu = false;
  QPointer<QWidget> yleisnakyma_;

  // ---- texts, measuring, printing (frmKartta_tekstit.cpp, _mittaus.cpp)
  QWidget* rakennaTekstisivu();
  QWidget* rakennaMittaussivu();
  void taytaTekstivalikko(QMenu* menu);
  void taytaMittausvalikko(QMenu* menu);
  QStringList valitutTekstiaiheet() const;
  void txtAstetta_Valmis();
  QComboBox* cmbLisattavanAihe = nullptr;
  QLineEdit* txtLisattava = nullptr;
  QCheckBox* chkToistaTeksti = nullptr;
  QScrollBar* hsbKierra = nullptr;
  QString hsbKierraTag;
  QLineEdit* txtAstetta = nullptr;
  QLabel* lblAste = nullptr;
  QCheckBox* chkEsitaMitat = nullptr;
  QCheckBox* chkToistaMittaus = nullptr;
  QCheckBox* chkTallennaTilapaiset = nullptr;
  QLabel* lblMitta0 = nullptr;
  QLabel* lblMitta1 = nullptr;
  QWidget* picMalli = nullptr;
};

// The map window busy while it lives (mbToimintoKesken), with its controls
// disabled but for those kept when asked; both given back when it goes or
// at lopeta(), also when an exception passes on to the event loop, so that
// the window takes its next command.
class KartanToiminto {
 public:
  explicit KartanToiminto(frmKartta& ikkuna) : ikkuna_(ikkuna) {
    // What this command cannot store is told, even when an earlier one was.
    cad::CadCanvas::tellFailuresAgain();
    ikkuna_.mbToimintoKesken = true;
  }
  KartanToiminto(frmKartta& ikkuna, const QList<QWidget*>& pidettavat) : ikkuna_(ikkuna) {
    cad::CadCanvas::tellFailuresAgain();
    ikkuna_.EstaOhjaimet(pidettavat);
    estetty_ = true;
    ikkuna_.mbToimintoKesken = true;
  }
  ~KartanToiminto() { lopeta(); }
  KartanToiminto(const KartanToiminto&) = delete;
  KartanToiminto& operator=(const KartanToiminto&) = delete;
  // Ends the busy state before the scope does.
  void lopeta() {
    if (!kaynnissa_) return;
    kaynnissa_ = false;
    ikkuna_.mbToimintoKesken = false;
    if (estetty_) ikkuna_.SalliOhjaimet();
    ikkuna_.piirraPudotetutPois();
  }

 private:
  KarttavirheKerrotaanKerran kerran_;
  frmKartta& ikkuna_;
  bool estetty_ = false;
  bool kaynnissa_ = true;
};

// Opens the map help at a context, owned by the map window.
void NaytaKartanOhje(int konteksti);

}  // namespace ralvo
