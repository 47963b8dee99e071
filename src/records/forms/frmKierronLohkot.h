// SPDX-License-Identifier: MIT
#pragma once
// "Peruslohkot": the identifier and name of a basic parcel for the rotation
// store, typed or taken from the plan's parcels.

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ralvo {

class frmKierronLohkot : public QDialog {
 public:
  // Shows the dialog with the texts; when accepted they come back (the
  // identifier without blanks, the name trimmed). A failure reading the
  // plan's parcels: the error report "Lue peruslohkot" and no.
  static bool AnnaPeruslohkonNimi(const QString& vsTietokanta, QString& rsPeruslohkonNimi,
                                  QString& rsPeruslohkonTunnus, QWidget* omistaja = nullptr);

  explicit frmKierronLohkot(QWidget* omistaja);

  QListWidget* lstValmiitLohkot = nullptr;
  QLineEdit* txtPeruslohkonTunnus = nullptr;
  QLineEdit* txtPeruslohkonNimi = nullptr;
  QPushButton* cmdLisaaLohko = nullptr;
  QPushButton* cmdPeruuta = nullptr;

 private:
  bool lueLohkot(const QString& polku);
  void cmdLisaaLohko_Click();
  void lstValmiitLohkot_Click();
};

}  // namespace ralvo
