// SPDX-License-Identifier: MIT
#pragma once
// The new-plan dialog: an empty plan, or next year's plan rolled over from a
// plan of this version or of one of the two previous ones.

#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmUusiSuunnitelma : public QDialog {
  Q_OBJECT
 public:
  // The whole road of a new plan: the dialog, then the plan registered and
  // opened. Always 0; whether a plan opened shows in the plan window.
  static std::int16_t TeeUusiSuunnitelma();

  static constexpr int kOhje = 4940;

  // What the last use of the dialog gave.
  static std::int16_t pubKumpiPainike;        // -1 ready, 0 cancelled or failed
  static std::int16_t pubTeeUusiSuunnitelma;  // -1 empty plan, 0 from an earlier plan
  static QString pubUudenSuunitelmanNimi;
  static QString pubTilanNimi;
  static QString pubSuunnitteluvuosi;

 private:
  explicit frmUusiSuunnitelma(QWidget* omistaja);
  void luoOhjaimet();
  void optValinta_Click(int indeksi);
  void cmdJatka_Click();
  // Steps after the dialog hid itself; yes when a plan is ready.
  bool jatka(int valinta);
  int valinta() const;

  QRadioButton* optValinta[5] = {};
  QLabel* lblSelite[5] = {};
  QCheckBox* chKLannanTiedot = nullptr;
  QPushButton* cmdJatka = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
};

}  // namespace ralvo
