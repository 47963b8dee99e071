// SPDX-License-Identifier: MIT
#pragma once
// "Marjat ja vihanneskasvit": the berry and vegetable planning window. It
// shows a tMarjaTila and forwards its controls' events there; code updates
// the widgets under QSignalBlocker. Made on first need (the program makes
// it hidden at start-up), only hidden between uses, dropped when the plan
// closes.
//
// Hooks stand for the dialogs other parts of the program build; an unset
// hook leaves its control without effect.

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "cropforms/berries/MarjaTila.h"
#include "cropforms/frame/forms/CropWindowShell.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace ralvo {

class KolmenKerranRuudukkoNakyma;

struct tMarjatKytkennat {
  // The occasion of a new manure entry: -1 autumn, 1..3, 0 cancelled.
  std::function<int(QWidget* omistaja)> kysyLevityskerta;
  // The manure use dialog; yes when accepted and gLannat changed.
  std::function<bool(QWidget* omistaja, const tKerranLantapyynto& pyynto)> avaaLantalomake;
  // The removal dialog; yes when an entry was removed.
  std::function<bool(QWidget* omistaja)> poistaLanta;
  std::function<void(QWidget* omistaja)> naytaLannat;
  std::function<void(const QString& perLohTunnus)> naytaSyyslanta;
  // "Oma N-P-K": the own-recommendation dialog for the window.
  std::function<void(QWidget* omistaja)> omaNPK;
};

class frmMarjat : public CropWindowShell<frmMarjat, tMarjaTila, tMarjatKytkennat> {
  Q_OBJECT
 public:
  static constexpr int kOhje = 11120;

  // ---- CropPlanningWindow
  QString nimi() const override { return QStringLiteral("frmMarjat"); }
  void nollaa() override;
  void tayta() override;
  void asetaTeksti(const QString& ohjain, const QString& teksti) override;
  void asetaTagi(const QString& ohjain, const QString& tagi) override {
    asetaEdVuodenKorjauksenTagi(t_, ohjain, tagi);
  }

  QString& muistilappu() { return muistilappu_; }
  void paivita() override;

  // ---- public members (the own-recommendation dialog uses them)
  void FRMLaskeTarveYhteensa() { laske(&ralvo::FRMLaskeTarveYhteensa); }
  void FRMLaskeRavinnesaanti() { laske(&ralvo::FRMLaskeRavinnesaanti); }
  QString FRMLaskeRavinteenVahennykset(int mikaRavinne);
  void FRMPeruutaLannoitus(int& mika) { laske(&ralvo::FRMPeruutaLannoitus, mika); }
  void LaskeMarjanSaantiJaSiirtyvat() { laske(&ralvo::FRMLaskeRavinnesaanti); }
  void AsetaKayttajanNPKtarve(int vbAsetaMiten) {
    ralvo::AsetaKayttajanNPKtarve(t_, vbAsetaMiten != 0);
  }
  // An application's fertilizer box ticked and shown (k 0..2).
  bool lannoiteValittu(int k) const;
  // The own needs into the grid (box order N1, P1, K1, N2 …; -1 keeps a
  // cell), with the reductions and limits after them.
  void asetaOmatTarpeet(const std::array<int, 9>& arvot);

  // ---- handlers, public so that tests play them as a user would
  void cmbKasvit_Click(int indeksi);
  void chkLannoite_Click(int k, bool ruksi);
  void chkTaydennyslannoite_Click(bool ruksi);
  void OK_Click();
  void cmdPerusteleLannoitus_Click();
  void cmdTarkennaN_Click(int i);
  void cmdLisaaLanta_Click();
  void cmdPoistaLanta_Click();
  void imgKysymysmerkki_Click(int i);
  void chkHivenet_Click(bool ruksi);
  void chkSiemen_Click(bool ruksi);

  // ---- controls by their names
  QComboBox* cmbKasvit = nullptr;
  QCheckBox* chkMarjanPerustaminen = nullptr;
  std::array<QCheckBox*, 2> chkErikoislannoite{};  // 0 " käytä perunan", 1 puutarhakasvien
  QLineEdit* txtLajike = nullptr;
  KolmenKerranRuudukkoNakyma* ruudukko = nullptr;
  // The block of the limit, manure and supply lines under the grid.
  QGridLayout* sarakkeet = nullptr;
  QCheckBox* chkTaydennyslannoite = nullptr;
  QLabel* lblTaydennysKerta = nullptr;
  std::array<QLabel*, 3> lblTarveYht{}, lblSaantiYht{}, lblLanta{};
  std::array<QLabel*, 2> lblYmpLanta{};
  std::array<QLineEdit*, 2> txtEdVuodenEuKorjaus{};
  std::array<QLineEdit*, 3> txtEdVuodenKorjaus{};
  QCheckBox *chkSiirtyvaKonNollaBox = nullptr, *chkSiirraKesaan = nullptr;
  QLabel* lblLantaselite = nullptr;
  QLabel *lblSeurVuodenN = nullptr, *lblSeurVuodenP = nullptr;
  QLineEdit* txtSeurVuodenK = nullptr;
  std::array<QLabel*, 2> lblTarkennuksenTyyppi{}, lblNtarkennus{}, lblEuNtarkennus{}, lblAnalyysi{},
      lblNAnalyysinSelite{};
  std::array<QPushButton*, 2> cmdTarkennaN{};
  std::array<QLabel*, 2> imgKysymysmerkki{};
  QCheckBox *chkHivenet = nullptr, *chkSiemen = nullptr;
  QLabel *lblHivenet = nullptr, *lblSiemen = nullptr;
  QPushButton *cmdPerusteleLannoitus = nullptr, *cmdMuistilappu = nullptr;
  QPushButton *cmdKasvinsuojelu = nullptr, *cmdNaytteet = nullptr, *cmdHistoria = nullptr;
  QPushButton *cmdPtaseet = nullptr, *cmdOmaNPK = nullptr, *cmdMallit = nullptr;
  QLabel *txtMuistilappuOn = nullptr, *lblKasvinsuojelu = nullptr;
  QSlider* vScrlSatotaso = nullptr;
  QLabel *lblPerussatotaso = nullptr, *lblSatotaso = nullptr, *lblSatotasoProsenttia = nullptr;
  // The base yield the hidden label names; nothing sets one, so the slider
  // shows "-".
  double perussatotaso_ = 0;
  QLabel *imgLamppuPerustaso = nullptr, *lblPerustasonVaroitus = nullptr;
  std::array<QAction*, 3> mnuAlue{}, mnuMaalajiryhma{};

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  friend class CropWindowShell<frmMarjat, tMarjaTila, tMarjatKytkennat>;
  frmMarjat();
  void luoOhjaimet();
  void luoAlaosa(QVBoxLayout* juuri);
  void kytkeOhjaimet();
  void kytkeSeuralaiset();
  void valitseKerranLannoite(int k);
  // What the fertilizer choice fills: the grid's rows and the lines under
  // it, which it keeps off.
  std::vector<const QWidget*> valinnanLuvut() const;
  void satotasoMuuttui(int arvo);

  QString muistilappu_;
  bool hivenet_ = false;
  QString hivenTeksti_ = QStringLiteral("-"), siemenTeksti_, kasvinsuojelu_;
};

}  // namespace ralvo
