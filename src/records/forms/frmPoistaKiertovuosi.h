// SPDX-License-Identifier: MIT
#pragma once
// "Poista vuosi": the year whose entries of every basic parcel are deleted.
// The dialog is only hidden between uses.

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace ralvo {

class frmPoistaKiertovuosi : public QDialog {
 public:
  // Lists the years, the first selected; the year confirmed, or "".
  static QString PoistaVuosi(const QStringList& rcolVuodet);
  // The loaded dialog, or null; dropping it.
  static frmPoistaKiertovuosi* ladattu();
  static void pura();

  QListWidget* lstVuodet = nullptr;
  QPushButton* cmdPoista = nullptr;
  QPushButton* cmdPeruuta = nullptr;

 private:
  frmPoistaKiertovuosi();
  void cmdPoista_Click();
};

}  // namespace ralvo
