// SPDX-License-Identifier: MIT
#pragma once
// "frmMuut": the planning window of other field crops (potatoes, sugar
// beet, legumes, seed grasses, caraway, fallows ...). It shows a tMuutTila
// and forwards its controls' events there; code updates the widgets under
// QSignalBlocker and runs the next step itself. Made hidden on first need,
// only hidden between uses, dropped when the plan closes.
//
// Companions whose dialogs other parts build are hooks by control name: an
// unset hook leaves its control disabled.

#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "cropforms/frame/forms/CropWindowShell.h"
#include "cropforms/othercrops/MuutTila.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;
class QGridLayout;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace ralvo {

class frmMuut;
struct tEdellinenSiemen;

struct tMuutKytkennat {
  // Last autumn's manure notes of a basic parcel.
  std::function<void(const QString& perLohTunnus)> naytaSyyslanta;
  // The other companions by control name (chkSiemen, chkHivenet,
  // cmdTarkennaN, cmdMallit, cmdNaytteet, cmdHistoria, cmdPTasehistoria,
  // cmdKasvinsuojelu, cmdMuistilappu, mnuNPK, mnuLaskin ...).
  QHash<QString, std::function<void(frmMuut& ikkuna)>> komennot;
};

class frmMuut : public CropWindowShell<frmMuut, tMuutTila, tMuutKytkennat> {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3600;

  // ---- CropPlanningWindow
  QString nimi() const override { return QStringLiteral("frmMuut"); }
  void nollaa() override;
  void tayta() override;
  void asetaTeksti(const QString& ohjain, const QString& teksti) override;
  void asetaTagi(const QString& ohjain, const QString& tagi) override;
  void TarkistaKaikkiVaroituslamput() override { laske(&ralvo::TarkistaKaikkiVaroituslamput); }

  QString& muistilappu() { return muistilappu_; }
  void paivita() override;
  // Public for the planning models.
  void LaskeMuutSaantiJaSiirtyvat() { laske(&ralvo::LaskeMuutSaantiJaSiirtyvat); }

  // ---- handlers, public so that tests play them as a user would
  void lstKasvi_Click(int indeksi);
  void lstEsikasvi_Click(int indeksi);
  void chkLannoite_Click(bool ruksi);
  void chk2Lannoite_Click(bool ruksi);
  void cmdEiLannoitetta_Click(int i);
  void chkErikoislannoite_Click(int i, bool ruksi);
  void OK_Click();
  void cmdLisaaLanta_Click();
  void cmdPoistaLanta_Click();
  void cmdPerusteleLannoitus_Click();
  void lamppu_Click(int lamppu);
  // Companions with their dialogs.
  void cmdTarkennaN_Click();
  void chkHivenet_Click(bool ruksi);
  void chkSiemen_Click(bool ruksi);
  void cmdNaytteet_Click();
  void mnuNaytteet_Click();
  void cmdHistoria_Click();

  // ---- controls by their names
  QTabWidget* SSTab1 = nullptr;
  QListWidget* lstKasvi = nullptr;
  QComboBox* lstEsikasvi = nullptr;
  QLineEdit* txtKasvilaji = nullptr;
  QLineEdit* txtSatotaso = nullptr;
  std::array<QRadioButton*, 2> optPerunanSatotaso{};
  std::array<QLineEdit*, 3> txtVapaa{}, txtSumma{}, txtEdVuodenKorjaus{};
  std::array<QLineEdit*, 2> txtEuVapaa{}, txtEdVuodenEuKorjaus{};
  QLineEdit *txtSeurVuodenN = nullptr, *txtSeurVuodenP = nullptr, *txtSeurVuodenK = nullptr;
  QScrollBar* scrollMuutaN = nullptr;
  std::array<QCheckBox*, 4> chkErikoislannoite{};
  QCheckBox *chkYmpP = nullptr, *chkVaihdaYmp = nullptr, *chkSiirtyvaKonNollaBox = nullptr;
  QCheckBox *chkSalli15kgLannanP = nullptr, *chkLannoite = nullptr, *chk2Lannoite = nullptr;
  QCheckBox *chkHivenet = nullptr, *chkSiemen = nullptr;
  std::array<QLabel*, 3> imgLamppu{};
  std::array<QPushButton*, 2> cmdEiLannoitetta{};
  std::array<QLabel*, 2> imgKysymysmerkki{};
  std::array<QAction*, 3> mnuAlue{}, mnuMaalajiryhma{};

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;
  void otaAsetukset() override;

 private:
  friend class CropWindowShell<frmMuut, tMuutTila, tMuutKytkennat>;
  frmMuut();
  ~frmMuut() override;
  void luoOhjaimet();
  void kytkeOhjaimet();
  void kytkeKomennot();
  void kytkeSeuralaiset();
  void naytaArvo(const char* nimi, const QString& teksti);
  bool poistuLaatikosta(QLineEdit* e);
  void valitseLannoite1();

  QString muistilappu_;
  // The seed plan accepted last and its crop name, kept while loaded.
  std::unique_ptr<tEdellinenSiemen> edellinenSiemen_;
  QHash<QString, QLabel*> arvot_;
  // The figures of the first tab and the supply block of the second: what
  // the fertilizer choice changes, which it keeps off.
  QGridLayout* luvut_ = nullptr;
  QGridLayout* tulos_ = nullptr;
  bool vieritetaan_ = false;
};

}  // namespace ralvo
