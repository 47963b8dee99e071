// SPDX-License-Identifier: MIT
#pragma once
// Making a version of a plan: a copy under the next free letter A to Z,
// registered under a new listed text.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ralvo {

class frmSuunnitelmanVersio : public QDialog {
  Q_OBJECT
 public:
  // Shows the dialog for the plan; when accepted, copies the plan to its
  // version file, registers it and refreshes the start window's list. A
  // failed copy throws ralvo::Error for the caller's error report.
  static void TeeVersio(const QString& vsVanhaTiedostonimi, const QString& vsVanhaListanimi);

  // "Ehdota": the old listed text up to "versio" (case ignored), trimmed,
  // then " Versio " and the first letter of the version file's name.
  static QString ehdotus(const QString& vanhaListanimi, const QString& uusiPolku);

 private:
  explicit frmSuunnitelmanVersio(QWidget* omistaja);
  void luoOhjaimet();
  void hyvaksy();

  QLabel* lblEntinenTiedostonimi = nullptr;
  QLabel* lblEntinenListanNimi = nullptr;
  QLabel* lblUusiTiedostonimi = nullptr;
  QLineEdit* txtUusiListanimi = nullptr;
  QPushButton* cmdEhdota = nullptr;
  QPushButton* cmdTanaan = nullptr;
  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
  bool hyvaksytty_ = false;
};

}  // namespace ralvo
