// SPDX-License-Identifier: MIT
#pragma once
// "Nurmet": the grassland planning window. It shows a tNurmiTila and
// forwards its controls' events there; code updates the widgets under
// QSignalBlocker. Made on first need (the program makes it hidden at
// start-up), only hidden between uses, dropped when the plan closes.
//
// Hooks stand for the dialogs other parts of the program build; an unset
// hook leaves its control without effect (the fertilizer choice of an
// application and the store on OK come with the window's store).

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "cropforms/frame/forms/CropWindowShell.h"
#include "cropforms/grassland/NurmiTila.h"

class QAction;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace ralvo {

class frmNurmet;
class KolmenKerranRuudukkoNakyma;

struct tNurmetKytkennat {
  // The occasion of a new manure entry: -1 autumn, 1..3, 0 cancelled.
  std::function<int(QWidget* omistaja, int korjuukerrat, bool perustaminen)> kysyLevityskerta;
  // The manure use dialog; yes when accepted and gLannat changed.
  std::function<bool(QWidget* omistaja, const tNurmenLantapyynto& pyynto)> avaaLantalomake;
  // The removal dialog; yes when an entry was removed.
  std::function<bool(QWidget* omistaja)> poistaLanta;
  std::function<void(QWidget* omistaja)> naytaLannat;
  std::function<void(const QString& perLohTunnus)> naytaSyyslanta;
  // "Mallit": the planning models of the window.
  std::function<void(frmNurmet& ikkuna)> mallit;
};

class frmNurmet : public CropWindowShell<frmNurmet, tNurmiTila, tNurmetKytkennat> {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3500;
  static constexpr int kPerustasonOhje = 3550;

  // ---- CropPlanningWindow
  QString nimi() const override { return QStringLiteral("frmNurmet"); }
  void nollaa() override;
  void tayta() override;
  void asetaTeksti(const QString& ohjain, const QString& teksti) override;
  void asetaTagi(const QString& ohjain, const QString& tagi) override {
    asetaEdVuodenKorjauksenTagi(t_, ohjain, tagi);
  }
  void TarkistaKaikkiVaroituslamput() override { laske(&ralvo::TarkistaKaikkiVaroituslamput); }

  QString& muistilappu() { return muistilappu_; }
  void paivita() override;

  // ---- public members of the window (planning models, shared fertilizer)
  int LaskeNurmenRavinnetarve() {
    laske(&ralvo::LaskeNurmenRavinnetarve);
    return 0;
  }
  int AsetaNakyvatTekstirivit(int& viNakyvanInd) {
    laske(&ralvo::AsetaNakyvatTekstirivit, viNakyvanInd);
    return 0;
  }
  void FRMLaskeTarveYhteensa(bool laskeEu) { laske(&ralvo::FRMLaskeTarveYhteensa, laskeEu); }
  QString FRMLaskeRavinteenVahennykset(int& mikaRavinne, bool vbKaytaPoikkeustaLannanP) {
    return ralvo::FRMLaskeRavinteenVahennykset(t_, mikaRavinne, vbKaytaPoikkeustaLannanP);
  }
  void FRMPilkoJono(QString& lahde, QString& tulos1, QString& tulos2, QString& tulos3) {
    ralvo::FRMPilkoJono(lahde, tulos1, tulos2, tulos3);
  }
  void FRMLaskeRavinnesaanti() { laske(&ralvo::FRMLaskeRavinnesaanti); }
  void LaskeNurmenSaantiJaSiirtyvat() { laske(&ralvo::LaskeNurmenSaantiJaSiirtyvat); }

  // ---- handlers, public so that tests play them as a user would
  void lstKasvi_Click(int indeksi);
  void cmdLisaaLanta_Click();
  void cmdPoistaLanta_Click();
  void cmdTarkennaN_Click();
  void cmdVanhaPerustamisvuosi_Click();
  void imgKysymysmerkki_Click(int i);
  // The fertilizer box of application k (1..3) clicked, and OK.
  void chkLannoite_Click(int k, bool ruksi);
  void chkTaydennyslannoite_Click(bool ruksi);
  void OK_Click();
  void cmdPerusteleLannoitus_Click();
  void chkSiemen_Click(bool ruksi);
  void chkHivenet_Click(bool ruksi);
  void cmdNaytteet_Click();
  void mnuNaytteet_Click();
  void cmdHistoria_Click();
  void cmdPTasehistoria_Click();

  // ---- controls by their names
  QListWidget* lstKasvi = nullptr;
  std::array<QRadioButton*, 3> optTuotantomuoto{}, optKorjuukerrat{};
  std::array<QRadioButton*, 2> optIka{};
  std::array<QCheckBox*, 2> chkPerustaminen{};
  QLineEdit* txtPerustamisvuosi = nullptr;
  QPushButton* cmdVanhaPerustamisvuosi = nullptr;
  KolmenKerranRuudukkoNakyma* ruudukko = nullptr;
  // The block of the limit, manure and supply lines under the grid.
  QGridLayout* sarakkeet = nullptr;
  QCheckBox* chkTaydennyslannoite = nullptr;
  QLabel* lblTaydennysKerta = nullptr;
  std::array<QLabel*, 3> lblTarveYht{}, lblLanta{}, lblSaantiYht{};
  std::array<QLabel*, 2> lblEuTarveYht{}, lblYmpLanta{}, lblEuSaantiYht{};
  std::array<QLineEdit*, 2> txtEdVuodenEuKorjaus{};
  std::array<QLineEdit*, 3> txtEdVuodenKorjaus{};
  QCheckBox* chkSiirtyvaKonNollaBox = nullptr;
  QLabel* lblLantaselite = nullptr;
  QLineEdit *txtSeurVuodenN = nullptr, *txtSeurVuodenP = nullptr, *txtSeurVuodenK = nullptr;
  QLabel *lblSeurVuodenEuN = nullptr, *lblSeurVuodenEuP = nullptr;
  QLabel *imgLamppuNSaanti = nullptr, *imgLamppuSeurVuodenP = nullptr;
  QLabel *imgLamppuPerustaso = nullptr, *lblPerustasonVaroitus = nullptr;
  QCheckBox *chkKasviOnMonivuotinen = nullptr, *chkSalli15kgLannanP = nullptr;
  std::array<QLabel*, 2> imgKysymysmerkki{};
  QLabel *lblTarkennuksenTyyppi = nullptr, *lblNtarkennus = nullptr, *lblEuNtarkennus = nullptr;
  QLabel *lblAnalyysi = nullptr, *lblNAnalyysinSelite = nullptr;
  QPushButton* cmdTarkennaN = nullptr;
  QPushButton *cmdPerusteleLannoitus = nullptr, *cmdMuistilappu = nullptr;
  QPushButton* cmdKasvinsuojelu = nullptr;
  QLabel *txtMuistilappuOn = nullptr, *lblKasvinsuojelu = nullptr;
  QCheckBox *chkSiemen = nullptr, *chkHivenet = nullptr;
  QLabel *lblSiemen = nullptr, *lblHivenet = nullptr;
  QPushButton *cmdMallit = nullptr, *cmdNaytteet = nullptr, *cmdHistoria = nullptr;
  QPushButton* cmdPTasehistoria = nullptr;
  QAction *mnuNPK = nullptr, *mnuNaytteet = nullptr, *mnuLaskin = nullptr, *mnuOhje = nullptr;
  std::array<QAction*, 3> mnuAlue{}, mnuMaalajiryhma{};

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  friend class CropWindowShell<frmNurmet, tNurmiTila, tNurmetKytkennat>;
  frmNurmet();
  void luoOhjaimet();
  void kytkeOhjaimet();
  void lueTarkennus();

  void valitseKerranLannoite(int k);
  // What the fertilizer choice fills: the grid's rows and the lines under
  // it, which it keeps off.
  std::vector<const QWidget*> valinnanLuvut() const;
  void luoSeuralaiset(QVBoxLayout* juuri, QMenuBar* valikot);
  void kytkeSeuralaiset();

  QString muistilappu_;
};

}  // namespace ralvo
