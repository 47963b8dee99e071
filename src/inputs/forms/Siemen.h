// SPDX-License-Identifier: MIT
#pragma once
// "Siemenen käyttö": the seed of the crop plan a crop planning window is
// editing, on gSiemenSuunnitelma. Loaded by TaytaSiemenlomake, shown by
// NaytaSiemenlomake, unloaded by "OK", "Peruuta" or its close box; the
// answer stays in miKumpiPainike. One at a time.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "inputs/Siemen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ralvo {

class Siemen : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3900;

  // The window, loaded when luo is set and there is none; else null when none.
  static Siemen* ikkuna(bool luo);
  // Unloads the window when there is one.
  static void pura();

  // -1 after "OK", 0 otherwise; kept after the window is unloaded.
  static inline std::int16_t miKumpiPainike = 0;

  // The calculator window, and the variety register (-1 when it changed the
  // varieties). Unset: their buttons stay disabled.
  static std::function<void(QWidget* omistaja)>& laskin();
  static std::function<std::int16_t()>& lajikerekisteri();

  // Both totals again, row 0 then row 1, as a change of each rate box does.
  void LaskeKokonaismaarat();

  std::array<QComboBox*, 2> lstLajike{};
  std::array<QPushButton*, 2> cmdPaivitaListat{};
  std::array<QLabel*, 2> lblSiemenenVuosi{};
  QLineEdit* txtKylvotiheys = nullptr;
  QLineEdit* txtTsp = nullptr;
  QLineEdit* txtItavyys = nullptr;
  std::array<QLineEdit*, 2> txtKgHa{};
  std::array<QLineEdit*, 2> txtYhteensa{};
  QLabel* lblPala = nullptr;
  float pala_ = 0;  // the parcel's area lblPala shows
  std::array<QPushButton*, 4> cmdHelp{};
  QPushButton* OK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
  QPushButton* cmdLaskin = nullptr;

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  friend void TaytaSiemenlomake(const QString&, float, const QString&, tSiemenSuunnitelma&);
  friend bool AsetaEdellinenSiemensuunnitelma(const tEdellinenSiemen&, bool);

  Siemen();
  ~Siemen() override;
  void luoOhjaimet();
  void taytaLista(int rivi);
  // The click of a variety list; code calls it where it chooses a row.
  void lajikeValittu(int rivi);
  void valitseLajike(int rivi, int indeksi);
  // Changes of density, thousand-seed weight or germination, and of a rate box.
  void tiheysMuuttui();
  void kylvomaaraMuuttui(int rivi);
  void asetaTeksti(QLineEdit* kentta, const QString& teksti);
  bool palautaRivi(int rivi, const QString& nimi);
  SiemenlomakkeenTekstit tekstit() const;
  void OK_Click();
  void paivitaLista(int rivi);

  // While set ("EI LASKETA") no change recomputes the rate, and a rate
  // change empties its total.
  bool eiLasketa_ = false;
};

// Prepares the window for a parcel and leaves it hidden: both lists on "-"
// and every box empty, whatever the plan holds.
void TaytaSiemenlomake(const QString& lohko, float ala, const QString& kasvi,
                       tSiemenSuunnitelma& siemen);
// Puts the remembered plan into the prepared window (the second seed with
// the flag); no when the window is not there.
bool AsetaEdellinenSiemensuunnitelma(const tEdellinenSiemen& edellinen, bool toinenSiemen);
// Shows the prepared window modally; then read miKumpiPainike and, when it
// is -1, gSiemenSuunnitelma.
void NaytaSiemenlomake();

}  // namespace ralvo
