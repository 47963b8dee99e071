// SPDX-License-Identifier: MIT
#pragma once
// "Lannoitteen valinta": up to seven fertilizers ranked for the need in
// gLannoitevalinta, with amount, supplies, euros and deviations, for the
// plan window's current parcel gLohko; for an autumn cereal also two spring
// nitrogen rows. The answer goes back into gLannoitevalinta and the accept
// flag gLomakeHyvaksytty. The window is kept between openings (hidden) and
// filled anew at each.

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "rules/LannoitteenValinta.h"
#include "rules/Varastomaarat.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ralvo {

class LannoitteenValinta : public QDialog {
  Q_OBJECT
 public:
  // Sets the limits (a negative number shows "?"), fills the dialog for
  // gLannoitevalinta and gLohko and shows it modally. For an autumn cereal
  // the autumn N limit comes first and the spring N limit third.
  // Given the figures of the owner that the choice fills, it stands off
  // them, beside them, rather than over its owner's middle.
  static void NaytaLannoitteenValinta(const tRaja& nRaja, const tRaja& pRaja,
                                      const tRaja& kevatNRaja, QWidget* omistaja = nullptr,
                                      const std::vector<const QWidget*>& tayttaa = {});
  // The loaded dialog, or null; the dialog dropped (the program ends).
  static LannoitteenValinta* ladattu();
  static void pura();

  // The windows of other parts the buttons open; unset, the button is off.
  // "Näytteet": the current parcel's samples. "P- tase": the P balance
  // history of a basic parcel.
  static std::function<void(QWidget* omistaja)>& naytteet();
  static std::function<void(QWidget* omistaja, const QString& perLohTunnus)>& tasetiedot();

  // The chosen alternative and, in the autumn-cereal layout, the chosen
  // spring row: their keys and the kg/ha the rows show.
  std::vector<tValittuAnnos> valitutAnnokset() const;

  static constexpr int kOhje = 3810;
  static constexpr int kRivit = kValintarivit + kKevatrivit;

  struct Rivi {
    QLabel* nimi = nullptr;  // property "Tag": the key as text, empty for none
    QLabel* kgHa = nullptr;
    QLabel* mkHa = nullptr;
    QLabel* mkLohko = nullptr;
    std::array<QLabel*, 3> saanti{}, eroKg{}, eroPros{};
    QFrame* viiva = nullptr;        // property "korostettu": dark red and thick
    QRadioButton* nappi = nullptr;  // btn_valinta(i), or btnKevaanN(i - 7)
  };
  std::array<Rivi, kRivit> rivit;

  QPushButton* OK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdMaaraa = nullptr;
  QPushButton* cmdOhje = nullptr;
  QPushButton* cmdVarastot = nullptr;
  QPushButton* cmdKaytetytLannoitteet = nullptr;
  QPushButton* cmdEntinenTase = nullptr;
  QPushButton* cmdNaytteet = nullptr;
  QPushButton* imgLaskin = nullptr;
  QGroupBox* fraLaskentaperuste = nullptr;
  std::array<QRadioButton*, 2> btnLaskentaperuste{};
  QCheckBox* chkVarasto = nullptr;
  QCheckBox* chkKevatVarasto = nullptr;
  QCheckBox* chkYmpHaku = nullptr;
  std::array<QLabel*, 4> lblTarve{};
  QLabel* lblEuN = nullptr;
  QLabel* lblEuP = nullptr;
  QLabel* lblEuNsyysvilja = nullptr;
  QWidget* fraRivit56 = nullptr;  // rows 5 and 6, under the spring block
  QGroupBox* fraSyysviljanKehys = nullptr;
  std::array<QLabel*, 3> lblSyysvilja{};

  // The handlers, public so tests play them as a user would.
  void btn_valinta_Click(int i);
  void btnKevaanN_Click(int i);
  void lbl_nimi_Click(int rivi);
  void btnLaskentaperuste_Click(int i);
  void chkVarasto_Click();
  void chkKevatVarasto_Click();
  void chkYmpHaku_Click();
  void OK_Click();
  void Peruuta_Click();
  void cmdMaaraa_Click();
  void cmdVarastot_Click();
  void cmdKaytetytLannoitteet_Click();
  void cmdNaytteet_Click();
  void cmdEntinenTase_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  explicit LannoitteenValinta(QWidget* omistaja);
  void luoOhjaimet();
  QWidget* luoRivit(int ensimmainen, int viimeinen, bool otsikot);

  void TaytaLannoitteenValinta();
  void TyhjennaValintarivit(int ensimmainen, int viimeinen);
  void AsetaSyysviljanValinta(bool paalla);
  // Ranks `rivit` rows (the row-count buttons of the original window).
  void sijoita(int rivimaara);
  // Ranks as the stock and support-limit searches do: the spring rows stay.
  void sijoitaIlmanKevatta(int rivimaara);
  void TyhjennaRivit(int ensimmainen, int viimeinen);
  void TaytaValintarivit(int viimeinen);
  void TaytaKevatrivit();
  void tyhjennaRivi(int i);
  void naytaRivi(int i, const tRivinTekstit& t, std::int16_t avain);
  void asetaViiva(int i, bool korostettu);
  void poistaValinta();          // the chosen alternative, if any
  void poistaKevatvalinnat();    // both spring rows
  int valittuRivi() const;       // 0..6, or -1
  int valittuKevatrivi() const;  // 7 or 8, or -1
  std::int16_t rivinAvain(int i) const;
  bool ravinneVirhe(bool virhe);
  void paivitaKoukut();

  std::array<std::int16_t, kValintarivit> miRivienLannoitteet{};
  std::array<std::int16_t, kKevatrivit> miKevatrivienLannoitteet{};
  int miValittuRivi = 0;
  int rivimaara_ = 0;  // the row count last ranked
};

}  // namespace ralvo
