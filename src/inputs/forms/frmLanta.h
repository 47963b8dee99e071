// SPDX-License-Identifier: MIT
#pragma once
// "Lannan käyttö": one manure spreading of the parcel being planned. The
// crop planning windows open it with the parcel's remaining needs; on
// "Hyväksy" one entry is appended to gLannat. The dialog is only hidden
// between uses, so its choices stay; it is dropped when a plan closes and
// after the plan's manure types were edited.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "inputs/ManureUse.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ralvo {

struct tLantalaji;

class frmLanta : public QDialog {
  Q_OBJECT
 public:
  // The dialog, loaded on first use.
  static frmLanta& lomake(QWidget* omistaja = nullptr);
  static frmLanta* ladattu();
  static void pura();

  static constexpr int kOhje = 4100;

  // Shows the dialog modally with the five needs (kg/ha) and, when not 0, the
  // occasion the entry must have (-1 autumn, 1..3). ikkuna: the crop planning
  // window that opens it. Afterwards pubKumpiPainike is -1 when accepted, and
  // the new entry is the last of gLannat.
  void AvaaLantalomake(Suunnitteluikkuna ikkuna, double lblN, double lblP, double lblK,
                       double lblEuN, double lblEuP, std::int16_t pPakotettuLevityskerta = 0);
  std::int16_t pubKumpiPainike = 0;

  QListWidget* lstLantalaji = nullptr;
  QListWidget* lstLevitystapa = nullptr;
  QLabel* lblLantalaji = nullptr;
  QLabel* lblKgM3 = nullptr;
  std::array<QRadioButton*, 2> optMaaranIlmoitustapa{};
  QLineEdit* txtMaara = nullptr;
  QLabel* lblMaara = nullptr;
  std::array<QLineEdit*, 3> Pitoisuus{};
  QLabel* lblRavinnepitoisuus = nullptr;
  std::array<QLabel*, 2> lblEuHyvaksikaytto{};
  std::array<QLabel*, 3> lblHyvaksikaytto{};  // (1) and (2); (0) unused
  QLineEdit* txtHyvaksikaytto = nullptr;      // (0), not shown
  std::array<QLabel*, 2> lblEuSaanti{};
  QLabel* lblSaanti = nullptr;  // (2)
  std::array<QLabel*, 2> lblEuTarve{};
  QLabel* lblTarve = nullptr;  // (2)
  std::array<QLabel*, 2> lblEuErotus{};
  QLabel* lblErotus = nullptr;  // (2)
  std::array<QLabel*, 2> lblEuYlitys{};
  QLabel* lblYlitys = nullptr;  // (2)
  // The table's rows of utilisation, supply, need and excess, captions and
  // figures: what the checks on "Hyväksy" ask about.
  std::vector<const QWidget*> taulukonRivit_;
  QLineEdit* txtSeurVuodenEuN = nullptr;
  QLineEdit* txtSeurVuodenN = nullptr;  // not shown
  QCheckBox* chkHuomioiJalkivaikutus = nullptr;
  QLabel* lblKokonaisN = nullptr;
  QLabel* lblAloitusvarasto = nullptr;
  QLabel* lblvarastoaJaljella = nullptr;
  std::array<QPushButton*, 3> cmdMaara{};
  QCheckBox* chkKaytaOletuksena = nullptr;
  QPushButton* cmdSyyslanta = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
  QPushButton* cmdLaskin = nullptr;

  // The handlers, public so tests play them as a user would.
  void lstLantalaji_Click(int indeksi);
  void lstLevitystapa_Click(int indeksi);
  // Leaving the box or list for uusi (never run when uusi is "Hylkää").
  void lstLevitystapa_LostFocus(QWidget* uusi);
  void txtMaara_LostFocus(QWidget* uusi);
  void optMaaranIlmoitustapa_Click(int indeksi);
  void cmdMaara_Click(int i);
  void cmdOK_Click();
  void Peruuta_Click();
  void cmdSyyslanta_Click();
  // The nutrient effect and the remaining stock from the boxes as shown.
  void laskeVaikutus();
  void paivitaVarasto();
  // An amount set, typed or by a button: every figure that follows it.
  void maaraMuuttui();

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  explicit frmLanta(QWidget* omistaja);
  void luoOhjaimet();
  void kohdistuksenMuutos(QWidget* vanha, QWidget* uusi);
  void asetaMaara(const QString& teksti);
  void asetaYksikko(bool tonneina);
  void paivitaErotukset();
  void kohdista(QWidget* w);
  int lajiIndeksi() const;
  const tLantalaji& valittuLaji() const;
  int levitystapa() const;
  bool tonneina() const;
  double maara() const;
  double pitoisuus(int i) const;
  double tilavuuspaino() const;

  Suunnitteluikkuna ikkuna_ = Suunnitteluikkuna::Muu;
  std::int16_t tarveK_ = 0, tarveEuN_ = 0, tarveEuP_ = 0;
  std::int16_t pakotettu_ = 0;
  tLannanVaikutus vaikutus_;
  bool tarkistetaan_ = false;  // a focus check is asking: its own boxes move the focus
  bool okKaytetty_ = false;    // leaving the amount for "Hyväksy" already ran it
};

}  // namespace ralvo
