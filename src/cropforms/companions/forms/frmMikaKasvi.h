// SPDX-License-Identifier: MIT
#pragma once
// "Viljelykasvi": the crop-group chooser shown before a new plan of a
// parcel. Choosing an option accepts at once. The dialog is only hidden
// between uses, so the group chosen last stays selected for the next
// parcel; it is dropped when the plan closes.

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmMikaKasvi : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 4200;

  // The group codes of the options 0..3: "VILJA", "NURMI", "MUUT " (five
  // characters) and "MARJA".
  static QString ryhmanKoodi(int i);

  // The dialog of the open plan, made on first need; null when none.
  static frmMikaKasvi& lomake();
  static frmMikaKasvi* ladattu();
  static void pura();

  // Shows the dialog modally. Accept sets gLomakeHyvaksytty to -1 and
  // returns the code; Peruuta and the close box set 0 and return "". An
  // option whose group has no window (kaytossa says no) is disabled.
  QString NaytaMikaKasvi(QWidget* omistaja, const std::function<bool(const QString&)>& kaytossa);

  // The chosen code; empty after Peruuta.
  QString pubKasviryhma;

  std::array<QRadioButton*, 4> optRyhma{};
  QPushButton* OK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
  QPushButton* cmdKierto = nullptr;

  void OK_Click();
  void Peruuta_Click();
  void cmdKierto_Click();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  frmMikaKasvi();
  void luoOhjaimet();
  QButtonGroup* ryhma_ = nullptr;
};

}  // namespace ralvo
