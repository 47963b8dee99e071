// SPDX-License-Identifier: MIT
#pragma once
// The row calculator "Rivilaskin": a modeless adding list of signed numbers
// with explanations, their sum and row count, and a print of them. One
// window a run; hiding keeps its rows, closing drops them. The rows' text,
// sum and printed layout are in frame/RowCalculator.h.

#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmRivilaskin : public QWidget {
  Q_OBJECT
 public:
  // The window, loaded (hidden) when it is not.
  static frmRivilaskin* laskin();
  // The loaded window, or null.
  static frmRivilaskin* ladattu();

  // Shows the window modeless, at the top-left given in twips when both are.
  static void NaytaLaskin(std::optional<int> lTop = std::nullopt,
                          std::optional<int> lLeft = std::nullopt);
  // Shows the window modally over a modal dialog and returns when it is
  // hidden or closed; it is modeless again afterwards.
  static void NaytaModaalisesti();
  // Adds a row at the position (the end when not given), or refuses a text
  // that is no number when told to check it. Yes when the row was added.
  bool LisaaLukuLaskimeen(const QString& vsLuku, bool vbTutkiLuku, const QString& vsTeksti,
                          std::optional<int> vvntMihinPaikkaan = std::nullopt);

  static constexpr int kOhje = 6055;
  ~frmRivilaskin() override;

 protected:
  bool eventFilter(QObject* kohde, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  frmRivilaskin();
  void luoOhjaimet();
  double tekstinLeveys(const QString& teksti) const;
  void lstAlat_Click();
  void paivitaRivimaara();
  void cmdLisaa_Click(int i);
  void cmdMuuta_Click();
  void cmdPoista_Click();
  void cmdTyhjenna_Click();
  void cmdTulosta_Click();
  void chkPaalimmaisena_Click();

  QListWidget* lstAlat = nullptr;
  QLabel* lblSumma = nullptr;
  QLabel* lblLaskimessaRiveja = nullptr;
  QLineEdit* txtLisattavaAla = nullptr;
  QLineEdit* txtLisattavaTeksti = nullptr;
  QCheckBox* chkPaalimmaisena = nullptr;
  double rivinLeveys_ = 0;
  bool kokoKirjattu_ = false;
};

}  // namespace ralvo
