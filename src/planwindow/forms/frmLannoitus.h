// SPDX-License-Identifier: MIT
#pragma once
// The plan window: the child window of the main window in which one plan is
// open. The parcel list on the left, the parcel's header, buttons and
// bookkeeping tab on the right; its menu bar replaces the main window's
// while it is open. One plan is open exactly while this window exists.
//
// The files of the window: frmLannoitus.cpp (building and layout),
// frmLannoitus_avaus.cpp (opening and closing), frmLannoitus_lista.cpp
// (the parcel list), frmLannoitus_tila.cpp (farm data),
// frmLannoitus_valikot.cpp (menus and buttons), frmLannoitus_laskin.cpp
// (areas into the row calculator); in commands/forms, beside the commands
// they run across the subsystems, frmLannoitus_komennot.cpp (planning a
// parcel) and frmLannoitus_lohkot.cpp (deleting, splitting and merging
// parcels, balance and rotation).

#include <QBrush>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "plandb/clsKartanAvaimet.h"
#include "planwindow/PlanFileIdentity.h"
#include "planwindow/PlanWindowHooks.h"
#include "planwindow/dtaKirjanpito.h"
#include "platform/Error.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolButton;

namespace ralvo {

class CropPlanListReader;
class CropPlanningWindow;
class Ohjelma;
class ParcelListRows;
class VapaatLista;

class frmLannoitus : public QWidget {
  Q_OBJECT
 public:
  // The hooks the window uses; main.cpp sets them.
  static tSuunnitelmaikkunanKytkennat& kytkennat();
  // The window of the open plan, or null.
  static frmLannoitus* nykyinen();

  // Opens an existing plan (the file dialog first without a name). Yes when
  // the plan is open afterwards.
  static bool VanhaLannoituslomake(const std::optional<QString>& tiedosto = std::nullopt);
  // Asks for a new plan file, makes it and opens it empty.
  static void UusiLannoituslomake();

  static constexpr int kOhje = 3020;

  // ---- parcel list
  // The parcel's new row.
  QListWidgetItem* LisaaVapaatListaan(const QString& numero, const QString& nimi,
                                      const QString& tunnus, float ala, std::int32_t avain,
                                      std::int16_t paivitaPainikkeet, std::int16_t kalkitus);
  // listanRivi: the parcel's row when the caller knows it is its only row
  // (the list is not searched for it then).
  void PaivitaLohkonYhteenveto(const QString& koodi, std::int32_t avain, std::int16_t& yhteensa,
                               QListWidgetItem* listanRivi = nullptr);
  void KlikkaaVapaatListaa();
  // Before another parcel than the one the bookkeeping is bound to is read:
  // stores what was typed into it. No when that failed: the disk box was
  // shown and the list selects the bound parcel again.
  bool JataKirjanpito();
  bool ValitseLohkoIndeksilla(int rivi);
  // Makes the parcel's row (the first row when it is not listed) the only
  // selected and the current row and reads the parcel.
  void ValitseListanLohko(std::int32_t avain);
  // Removes the parcel's row and its area; the row at its place (or the
  // last) becomes current without reading the parcel.
  void PoistaVapaatListasta(std::int32_t avain);
  // Rebuilds the parcel's row text, keeping its crop tag; no when not listed.
  bool PaivitaVapaatListanRivi(std::int32_t avain, const QString& numero, const QString& nimi,
                               const QString& tunnus, float ala);
  bool TarkistaYksiLohkoValittuna(QListWidget* lista);
  std::int16_t FRMMontakoValittuna(const QListWidget* lista) const;
  bool ErotteleVapaatlistanRivi(int rivi, QString& nimi, QString& ala, QString& kasvi);
  void AsetaLomakkeenPainikkeet();
  // The selected parcels' areas into the row calculator ("+"); always no.
  bool VieListastaLaskimeen();
  QString KalkitusalatYhteensa() const;
  QString LohkolistanAlaYhteensa() const;
  // The areas after a change of the list or the plans.
  void paivitaAlat();

  // ---- farm data
  bool LueTilatiedot();

  // ---- planning (frmLannoitus_komennot.cpp)
  void cmdLannoitusSuunnittele_Click();
  void cmdLannoitusMuuta_Click();
  void cmdLannoitusNayta_click();
  void cmdLannoitusPoista_Click();
  // Shows the crop window modally; its OK stores the plan of gLohko in the
  // group `koodi` and closes it only when the store succeeds.
  void naytaTallentaen(CropPlanningWindow& w, const QString& koodi);
  // After an accepted (and stored) plan: refreshes the parcel's summary.
  bool FRMKasitteleValmistunutSuunnitelma(const QString& koodi);

  // ---- parcels (frmLannoitus_lohkot.cpp)
  void cmdPoista_Click();
  void cmdJaa_Click();
  void cmdYhdista_Click();
  void cmdTase_Click();
  void cmdKierto_Click();
  // Stores the parcel the card put into gLohko as a new one and lists it.
  bool LisaaUusiLohko();
  // The identifier list refilled after parcels were added, changed, split,
  // merged or deleted.
  void PaivitaPeruslohkolista();

  // Whether a hooked command can run: its hook is set and its windows are there.
  static bool komentoKaytossa(const QString& nimi);

  // ---- commands
  void cmdSulje_Click();
  void cmdLopeta_Click();
  void NaytaLohkonOtsikko();

  // The controls other parts work on.
  QListWidget* lista() const;
  QTabWidget* tabKirjanpito_() const { return tabKirjanpito; }
  dtaKirjanpito dtaKirjanpito_;
  // The plan's map links.
  colKartanAvaimet mcolKarttojenLiitokset;
  bool mbOsoituskarttaAvattu = false;
  bool mbOsoituskarttaRuudulla = false;
  // Set while the map window opens: the layout waits.
  bool mbKarttaAvataan = false;
  // Lays the window out again (the pointing map's pane shown or hidden).
  void KorjaaKoko() { sijoitaPaneelit(); }
  // The open plan was created empty in this run; closing registers it.
  bool mbUusiSuunnitelma = false;

  QAction* valikko(const QString& nimi) const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  explicit frmLannoitus(Ohjelma* ohjelma);
  ~frmLannoitus() override;
  static frmLannoitus*& nykyinenSlot_();

  // Building (frmLannoitus.cpp).
  void Form_Load();
  void luoOhjaimet();
  QWidget* luoListakehys();
  QWidget* luoTabLehtienKehys();
  void luoValikot();
  void sijoitaLadattaessa();
  // Shows the window over the main window's whole area, its menus in place.
  void nayta();
  void sijoitaPaneelit();
  void vieritetty(int arvo);
  // Runs a hooked command; unset: nothing.
  void komento(const QString& nimi);
  QPushButton* komentopainike(QWidget* vanhempi, const char* nimi, const QString& teksti);
  void paivitaKomennot();

  // Opening and closing (frmLannoitus_avaus.cpp). The readers may have begun
  // their reads ahead. A failed open is told by epaonnistui, given the
  // damage the reads held back (number 0 when none).
  bool avaa(ParcelListRows& lohkot, CropPlanListReader& suunnitelmat);
  void epaonnistui(const CurrentError& vahinko);
  void Form_Unload();
  void otaValikot();
  void palautaValikot();
  void RekisteroiUusiSuunnitelma();
  void asetaOtsikko(const QString& polku);
  // Yes when the plan file is still the one the open read. Else it is told,
  // and the window closes without storing anything into the other file and
  // opens that file afresh (when there is one): the list and the shown
  // parcel come from one file, and nothing goes to a parcel not chosen.
  bool tiedostoEnnallaan();

  // Menus and buttons (frmLannoitus_valikot.cpp).
  void muistilappu();
  void kasvipeite();
  void jarjestaLista();
  void karjanlanta();
  void lisaaLannoite();
  void lstVapaat_DblClick();
  void lstVapaat_KeyDown(int key);

  // Commands (frmLannoitus_komennot.cpp, frmLannoitus_lohkot.cpp).
  void YhdistaValitutLohkot();
  bool ValitseTaseenVuosi(std::int16_t& tapa);
  void suunnitteleRyhma(const QString& koodi, const QString& vuosi);
  void lueSyyslantarivit(QString& vuosi);
  // The highlight shows when the current parcel's basic parcel had autumn
  // manure noted in the year before `vuosi`.
  void asetaSyyslannanKorostus(CropPlanningWindow& w, const QString& vuosi);

  // Farm data (frmLannoitus_tila.cpp).
  void mnuTilatiedot_Click();
  void mnuSuunnitteluvuosi_Click();
  bool tilatiedotLuettu() const;

  Ohjelma* ohjelma_;
  QMdiSubWindow* ikkuna_ = nullptr;
  bool purettu_ = false;
  bool avattu_ = false;              // the open completed
  PlanFileIdentity luettuTiedosto_;  // the plan file the open read
  bool muistiotLuettu_ = false;      // the farm memos were read at open
  // What the close would store as the open left it: the farm memos read
  // and the allowed-fertilizer mask made from the flags read. The close
  // stores only what differs, so that a plan closed unchanged keeps its bytes.
  QString luettuTamaMuistio_, luettuEdMuistio_;
  std::optional<QString> avattuMaski_;
  QBrush tausta_;
  QList<QAction*> omatValikot_;        // this window's menu bar
  QList<QAction*> paaikkunanValikot_;  // the main window's, while replaced
  QList<QMenu*> valikot_;

  // Left: the parcel pane, at least as wide as at load.
  QWidget* picListakehys = nullptr;
  int listanLeveys_ = 0;
  QWidget* picSisakehysVasen = nullptr;
  QWidget* picPainikekehys = nullptr;
  VapaatLista* lstVapaat = nullptr;
  QLabel* lblVapaatAla = nullptr;
  QLabel* lblvalmiitAla = nullptr;
  QLabel* lblKalSuYht = nullptr;
  // Right: the parcel's pane.
  QWidget* picTabLehtienKehys = nullptr;
  QWidget* picSisakehysOikea = nullptr;
  QScrollBar* scrlPystyvieritys = nullptr;
  QScrollBar* scrlVaakavieritys = nullptr;
  QLabel* lblLohkonOtsikko = nullptr;
  QLabel* txtMuistilappuOn = nullptr;
  QTabWidget* tabKirjanpito = nullptr;
  QLabel* imgPH = nullptr;
  QLabel* imgCa = nullptr;
  QLabel* imgMg = nullptr;
  QLabel* lblpH = nullptr;
  QLabel* lblKalSuTehty = nullptr;
  QPlainTextEdit* txtTilanTamanVuodenMemo = nullptr;
  QPlainTextEdit* txtTilanEdVuodenMemo = nullptr;
  QComboBox* cmbMuokkaus50[2] = {};
  QWidget* picKarttakehys = nullptr;
  QMenu* mnuVarasto = nullptr;
};

}  // namespace ralvo
