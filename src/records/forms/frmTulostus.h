// SPDX-License-Identifier: MIT
#pragma once
// "Tulostus": the plan's reports, one chosen with its variant switches, run
// to the preview window or straight to the printer.

#include <QDialog>
#include <QList>
#include <array>

#include "records/Tulostusvalinnat.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ralvo {

class frmTulostettavatKierrot;

class frmTulostus : public QDialog {
 public:
  static constexpr int kOhje = 4800;
  static constexpr int kEsikatselu = 0;
  static constexpr int kTulostin = 1;

  // The plan window's print command: the window on the open plan, modal.
  static void TulostaLannoitussuunnitelma(const QString& mikaSuunnitelma,
                                          QWidget* omistaja = nullptr);

  frmTulostus(const QString& mikaSuunnitelma, QWidget* omistaja = nullptr);

  // Disables the crop plans without planned parcels and the farm summary
  // without any, and chooses "Ei pyöristetä".
  void alusta();
  // Chooses the report as a click on its option does.
  void valitseOptio(int optio);
  // The switches as the report run reads them.
  tTulostusvalinnat valinnat() const;
  // "Esikatsele" (kEsikatselu) or "Tulosta" (kTulostin).
  void tulosta(int kohde);
  // One run of the chosen report; yes when it went to its destination.
  bool TulostaRaportti(int kohde);

  QTabWidget* tabTulosteet = nullptr;
  std::array<QRadioButton*, kTulosteita> optTulostettavatLohkot{};
  QCheckBox* chkLyhytRpt = nullptr;
  QCheckBox* chkLannoitusmuistiinpano = nullptr;
  QCheckBox* chkVainKerralta = nullptr;
  QComboBox* cmbMiltaKerralta = nullptr;
  QCheckBox* chkMuistilappu = nullptr;
  QComboBox* cmdTyhjiaRiveja = nullptr;
  std::array<QRadioButton*, 3> optPyoristys{};
  std::array<QRadioButton*, 4> optMistaTase{};
  QRadioButton* optTasePlus = nullptr;
  QRadioButton* optTaseNolla = nullptr;
  QCheckBox* chkTyhjaKirjanpito = nullptr;
  QCheckBox* chkMyosPTase = nullptr;
  QCheckBox* chkVainKaytetyt = nullptr;
  QCheckBox* chkVainValitut = nullptr;
  QPushButton* cmdValitse = nullptr;
  QPushButton* cmdTayta102b = nullptr;
  QPushButton* cmdAvaaSelain = nullptr;
  QLabel* lblKotisivu = nullptr;
  std::array<QPushButton*, 2> cmdTulosta{};
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;

 protected:
  bool event(QEvent* e) override;

 private:
  void luoOhjaimet();
  QWidget* luoSuunnitelmienSivu();
  QWidget* luoMuidenSivu();
  QRadioButton* luoOptio(QWidget* vanhempi, int optio);
  void optTulostettavatLohkot_Click(int optio);
  void muunnelmaValittu(QCheckBox* valittu);
  void cmdValitse_Click();
  void cmdTayta102b_Click();
  void cmdAvaaSelain_Click();
  bool tallennaLuettelot();
  bool valmisteleTase(bool kaikki);
  int valittuPyoristys() const;
  int valittuPeruste() const;
  QList<qint64> listanValitutLohkot() const;
  bool kiertorajaus(tKiertorajaus& rajaus);

  QString mikaSuunnitelma_;
  QString kotisivu_;
  bool ensimmainenAktivointi_ = true;
  bool luettelotKirjoitettu_ = false;
  QButtonGroup* optiot_ = nullptr;
  QButtonGroup* pyoristykset_ = nullptr;
  QButtonGroup* perusteet_ = nullptr;
  frmTulostettavatKierrot* kierrot_ = nullptr;
};

}  // namespace ralvo
