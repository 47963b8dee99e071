// SPDX-License-Identifier: MIT
#pragma once
// "Arvioi lantamäärä": how many m3 of one kind of manure the farm's animals
// give in the indoor feeding season. "Siirrä" hides it with the result (its
// opener keeps it, so the counts stay for the next time); "Peruuta" ends it.

#include <QDialog>
#include <array>
#include <cstdint>

#include "inputs/ManureProduction.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace ralvo {

class frmLantamaara : public QDialog {
  Q_OBJECT
 public:
  explicit frmLantamaara(QWidget* omistaja = nullptr);

  static constexpr int kOhje = 4715;

  std::int16_t pubKumpiPainike = 0;  // -1 after "Siirrä"
  std::int32_t pubLannanMaara = 0;   // m3

  std::array<QRadioButton*, kLantalajeja> optLantalaji{};
  std::array<QLineEdit*, kElainryhmia> txtElainmaara{};
  std::array<QLabel*, kElainryhmia> lblYhteensa{};
  QLineEdit* txtSumma = nullptr;
  QLineEdit* txtSisaruokintakausi = nullptr;
  QLabel* lblSelite = nullptr;
  QPushButton* cmdLaske = nullptr;
  QPushButton* cmdSiirra = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;

  void laske();
  // Leaving an animal count: the season check, a beep when the group gives
  // none of the chosen kind, the row and the total.
  void elainmaaraPoistui(int rivi);
  void kausiPoistui();
  void valitseLaji(int laji);
  int valittuLaji() const { return laji_; }
  // The column borders of the chosen kind drawn red.
  bool onkoSarakeKorostettu(int laji) const { return laji == laji_; }

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  void luoOhjaimet();
  void paivitaSelite();
  // The season in months, or none after its message.
  std::optional<double> kausi();
  void laskeRivi(int rivi, double kuukausia);
  void laskeSumma();

  int laji_ = 0;
  QList<QWidget*> sarakkeet_;
};

}  // namespace ralvo
