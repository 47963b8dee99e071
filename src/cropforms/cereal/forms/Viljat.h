// SPDX-License-Identifier: MIT
#pragma once
// "Viljat": the cereal planning window. It shows a tViljaTila and forwards
// its controls' events there; code updates the widgets under QSignalBlocker
// and runs the next step itself. The window is made on first need, only
// hidden between uses, and dropped when the plan closes.
//
// Hooks (tViljatKytkennat) stand for the companion dialogs that other parts
// of the program build: an unset hook leaves its button disabled.

#include <QHash>
#include <QString>
#include <array>
#include <functional>

#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/frame/forms/CropWindowShell.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTabWidget;
class QWidget;

namespace ralvo {

class Viljat;

struct tViljatKytkennat {
  // The manure use dialog for the request; yes when it was accepted
  // (pubKumpiPainike -1) and gLannat changed.
  std::function<bool(QWidget* omistaja, const tLantapyynto& pyynto)> avaaLantalomake;
  // The removal dialog and the entry table of gLannat.
  std::function<void(QWidget* omistaja)> poistaLanta;
  std::function<void(QWidget* omistaja)> naytaLannat;
  // Last autumn's manure notes of a basic parcel.
  std::function<void(const QString& perLohTunnus)> naytaSyyslanta;
  // "Lannoite 1." and "Lannoite 2." ticked by the user (the fertilizer
  // choice and the hand setting); unset: the boxes stay disabled.
  std::function<void(Viljat& ikkuna)> lannoite1;
  std::function<void(Viljat& ikkuna)> lannoite2;
  // Copies the window into gViljaSuunnitelma on OK (with the justification
  // texts); fills the window from it. Unset: OK stays disabled, and a fill
  // is a reset.
  std::function<void(Viljat& ikkuna)> tallenna;
  std::function<void(Viljat& ikkuna)> tayta;
  // The other companions by control name (chkSiemen, chkHivenet,
  // chkLajikeN, cmdTarkennaN, cmdMallit, cmdNaytteet, cmdHistoria,
  // cmdPTasehistoria, cmdKasvinsuojelu, cmdMuistilappu, mnuNPK, mnuLaskin).
  QHash<QString, std::function<void(Viljat& ikkuna)>> komennot;
};

class Viljat : public CropWindowShell<Viljat, tViljaTila, tViljatKytkennat> {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3700;

  // ---- CropPlanningWindow
  QString nimi() const override { return QStringLiteral("Viljat"); }
  void nollaa() override;
  void tayta() override;
  void asetaTeksti(const QString& ohjain, const QString& teksti) override;
  void asetaTagi(const QString& ohjain, const QString& tagi) override;

  // Writes every control from the state and re-evaluates the lamps.
  void paivita() override;
  // Public for the planning models: the yield corrections, the supply and
  // next-year corrections, the lamps.
  void LaskeSatotasokorjaus() { laske(&ralvo::LaskeSatotasokorjaus); }
  void LaskeViljanSaantiJaSiirtyvat() { laske(&ralvo::LaskeViljanSaantiJaSiirtyvat); }
  void TarkistaKaikkiVaroituslamput() override { laske(&ralvo::TarkistaKaikkiVaroituslamput); }

  // ---- handlers, public so that tests play them as a user would
  void KasviList_Click(int indeksi);
  void Esikasvi_Click(int indeksi);
  void OK_Click();
  void cmdLisaaLanta_Click();
  void cmdPoistaLanta_Click();
  void lamppu_Click(int lamppu);
  void cmdPerustele_Click(int i);
  void cmdEiLannoitetta_Click(int i);
  void chkSyysviljaEiLannoitetta_Click(int i, bool ruksi);

  // ---- controls by their names
  QWidget* picOhjaintenKehys = nullptr;
  QScrollArea* kehysAlue = nullptr;
  QListWidget* KasviList = nullptr;
  QComboBox* Esikasvi = nullptr;
  QTabWidget* tabPohja = nullptr;
  QLineEdit* txtSatotaso = nullptr;
  QLabel* imgSatoMiinus = nullptr;
  QLabel* imgSatoPlus = nullptr;
  QLabel* shaSatotaso = nullptr;
  std::array<QLabel*, 4> lblSatotaso{};

  QCheckBox *chkMultavuus = nullptr, *chkKorrensaade = nullptr, *chkMyohainenKylvo = nullptr;
  QCheckBox *chkPoutivuus = nullptr, *chkSuojavilja = nullptr, *chkYmpN = nullptr;
  QCheckBox *chkYmpP = nullptr, *chkVaihdaYmp = nullptr, *chkSiirtyvaKonNollaBox = nullptr;
  QCheckBox *chkSalli15kgLannanP = nullptr, *chkLannoite = nullptr, *chk2Lannoite = nullptr;
  QCheckBox *chkHivenet = nullptr, *chkSiemen = nullptr, *chkLajikeN = nullptr;

  std::array<QLabel*, 4> KasvilajiKg{}, EsikasviKg{}, LantaKg{}, lblSaanti{};
  std::array<QLabel*, 4> lblMyohainenKylvo{};
  std::array<QLabel*, 3> lblEuKasvilaji{}, lblEuEsikasvi{}, lblEuLanta{}, lblEuSaanti{};
  std::array<QLabel*, 3> lblVoimaperaisyys{};
  std::array<QLabel*, 2> lblEuVoimaperaisyys{};
  std::array<QLabel*, 2> LabelSyysN{};
  QLabel *MultavuusKg = nullptr, *lblEuMultavuus = nullptr, *CCCKg = nullptr;
  QLabel *lblEuMyohainenKylvo = nullptr, *lblPoutivuus = nullptr, *lblEuPoutivuus = nullptr;
  QLabel *lblSuojaviljanN = nullptr, *lblNtarkennus = nullptr, *lblEuNtarkennus = nullptr;
  QLabel *lblEuN = nullptr, *lblEuP = nullptr, *lblEuSyysN = nullptr;
  QLabel *lblSeurVuodenEuN = nullptr, *lblSeurVuodenEuP = nullptr;
  QLabel *lblLanta = nullptr, *lblLannoite = nullptr, *lblLannoite2 = nullptr;
  QLineEdit *TotN = nullptr, *TotP = nullptr, *TotK = nullptr, *TotNsyys = nullptr;
  QLineEdit *txtEdVuodenN = nullptr, *txtEdVuodenP = nullptr, *txtEdVuodenK = nullptr;
  QLineEdit *txtEdVuodenEuN = nullptr, *txtEdVuodenEuP = nullptr;
  QLineEdit *txtSeurVuodenN = nullptr, *txtseurVuodenP = nullptr, *txtSeurVuodenK = nullptr;
  QScrollBar *scrollMuutaN = nullptr, *scrollMuutaSyysN = nullptr;
  // Lamps in the order of tLamppu.
  std::array<QLabel*, 5> imgLamppu{};

  QPushButton *cmdTarkennaN = nullptr, *cmdMallit = nullptr;
  QPushButton *cmdNaytteet = nullptr, *cmdHistoria = nullptr, *cmdPTasehistoria = nullptr;
  QPushButton *cmdKasvinsuojelu = nullptr, *cmdMuistilappu = nullptr;
  QPushButton* cmdPerusteleLannoitus = nullptr;
  std::array<QPushButton*, 2> cmdEiLannoitetta{}, cmdPerustele{};
  std::array<QCheckBox*, 2> chkSyysviljaEiLannoitetta{};
  QLabel *lblSiemen = nullptr, *lblHivenet = nullptr, *lblLajikeN = nullptr;
  QLabel *lblKasvinsuojelu = nullptr, *txtMuistilappuOn = nullptr;
  QLabel *lblTarkennuksenTyyppi = nullptr, *lblAnalyysi = nullptr, *lblNAnalyysinSelite = nullptr;
  std::array<QAction*, 3> mnuALue{}, mnuMaalajiryhma{};

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  friend class CropWindowShell<Viljat, tViljaTila, tViljatKytkennat>;
  Viljat();
  void luoOhjaimet();
  void kytkeOhjaimet();
  void naytaSarakkeet();
  void kytkeKomennot();
  // Leaving an amount or correction box: the range and the follow-up.
  bool poistuLaatikosta(QLineEdit* laatikko);
  bool tarkistaLukualue(QLineEdit* laatikko, int raja);

  int satotasoTullessa_ = 0;
};

// The cereal window's fertilizer boxes, fill and store, set as its hooks
// where the program is wired.
void valitseViljanLannoite1(Viljat& w);
void valitseViljanLannoite2(Viljat& w);
void tallennaViljat(Viljat& w);
void taytaViljat(Viljat& w);
// Its seed, trace elements, variety N, N refinement, memo and samples.
void viljanSiemen(Viljat& w);
void viljanHivenet(Viljat& w);
void viljanLajikeN(Viljat& w);
void viljanTarkennus(Viljat& w);
void viljanMuistilappu(Viljat& w);
void viljanNaytteet(Viljat& w);
void selaaViljanNaytteita(Viljat& w);

}  // namespace ralvo
