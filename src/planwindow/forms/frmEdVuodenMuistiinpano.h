// SPDX-License-Identifier: MIT
#pragma once
// The last-year note window "Edellisvuoden muistiinpano": the parcel's
// autumn-manure note over last year's memo, open beside the plan window
// until closed or until the plan closes. One at a time.

#include <QString>
#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace ralvo {

class frmEdVuodenMuistiinpano : public QWidget {
  Q_OBJECT
 public:
  // The window, made when luo is set and there is none; else null when none.
  static frmEdVuodenMuistiinpano* ikkuna(bool luo);
  // Unloads the window when there is one.
  static void pura();

  // Fills the window and, with nayta, shows it in front of the main window.
  void AsetaIkkuna(const QString& syyslanta, const QString& muistiinpano, bool nayta);
  void PaivitaMuistiinpano(const QString& muistiinpano);

 private:
  frmEdVuodenMuistiinpano();
  ~frmEdVuodenMuistiinpano() override;

  QPlainTextEdit* txtSyyslanta = nullptr;
  QPlainTextEdit* txtMuistiinpano = nullptr;
  QWidget* picAlakehys = nullptr;
  QPushButton* cmdSulje = nullptr;
  QCheckBox* chkPaalimmaisena = nullptr;
};

}  // namespace ralvo
