// SPDX-License-Identifier: MIT
#pragma once
// A notice of one or more lines with a box by which the user declines the
// same notice next time.

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace ralvo {

class frmIlmoita : public QDialog {
  Q_OBJECT
 public:
  // Shows the lines; yes when "Hyväsy" closed the notice, and then
  // rbIlmoitaUudestaan is whether " Älä ilmoita seuraavalla kerralla" was
  // ticked (left as it was when the notice was cancelled). "Hylkää" is shown
  // only with vbNaytaPeruuta.
  static bool Ilmoita(bool vbNaytaPeruuta, bool& rbIlmoitaUudestaan, const QStringList& vntTekstit);

 private:
  explicit frmIlmoita(QWidget* omistaja);
  void luoOhjaimet();
  void asettele(bool naytaPeruuta, const QStringList& tekstit);

  QFrame* fraTekstikehys = nullptr;
  QList<QLabel*> lblTeksti;
  QCheckBox* chkAlaVaroita = nullptr;
  QWidget* picAlareuna = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  bool hyvaksytty_ = false;
};

}  // namespace ralvo
