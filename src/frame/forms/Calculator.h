// SPDX-License-Identifier: MIT
#pragma once
// The calculator window: the four-function calculator and the fertilizer
// calculator in one modal window, one shown at a time. The arithmetic is in
// frame/Calculator.h; the window mirrors it onto its controls.

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "frame/Calculator.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ralvo {

// The hand-setting dialog's controls that "Siirrä" fills, while that
// dialog is on screen.
struct tMaaraaLannoiteRuudulla {
  bool pubSyysvilja = false;
  QComboBox* lstKevatlannoite = nullptr;
  QComboBox* lstSyyslannoite = nullptr;
  QLineEdit* txtKevatmaara = nullptr;
  QLineEdit* txtSyysmaara = nullptr;
};

class Calculator : public QDialog {
  Q_OBJECT
 public:
  explicit Calculator(QWidget* omistaja = nullptr);

  // Loads the window, shows it modally and unloads it.
  static void nayta(QWidget* omistaja);

  // Set by the hand-setting dialog: its controls while it is on screen,
  // nothing otherwise. Unset: it is never on screen.
  static std::function<std::optional<tMaaraaLannoiteRuudulla>()>& maaraaLannoite();

  static constexpr int kOhje = 6050;

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;

 private:
  void luoOhjaimet();
  QWidget* luoNelilaskin();
  QWidget* luoLannoitelaskin();
  void naytaLaskin(Laskin laskin);
  void nelilaskinMuuttui();
  // Copies the fertilizer calculator's fields onto the controls, without
  // their change handlers.
  void paivitaLannoitelaskin();
  void cmdSiirra_Click();

  Nelilaskin neli_;
  Lannoitelaskin lannoite_;

  QWidget* fraNeli = nullptr;
  QWidget* fraLannoite = nullptr;
  QLabel* Readout = nullptr;
  std::array<QPushButton*, 10> Number{};
  std::array<QPushButton*, 5> Operator{};
  QPushButton* cmdLannoitelaskin = nullptr;

  QComboBox* lstLannoite = nullptr;
  std::array<QLabel*, 3> lblPros{};
  std::array<QLineEdit*, 3> txtTarve{};
  std::array<QLabel*, 3> lblSaanti{};
  QLineEdit* txtPala = nullptr;
  QLineEdit* txtHinta = nullptr;
  QLineEdit* txtMaara = nullptr;
  QLabel* lblKustannus = nullptr;
  QLineEdit* txtKgYht = nullptr;
  QLabel* lblYhtMk = nullptr;
  std::array<QLabel*, 3> lblRavinnemuisti{};
  QLabel* lblMaaranMuisti = nullptr;
  QLabel* lblKustMkHaMuisti = nullptr;
  QLabel* lblKustYhtMuisti = nullptr;
  QLabel* lblMaaraYhtMuisti = nullptr;
  QComboBox* cmbNimienMuisti = nullptr;
};

}  // namespace ralvo
