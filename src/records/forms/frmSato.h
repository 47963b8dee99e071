// SPDX-License-Identifier: MIT
#pragma once
// The yield calculator ("Laske sato"): a count of units and a unit weight
// give the yield of the parcel and per hectare, written into the harvest's
// two boxes of the bookkeeping tab. The method and the unit weight of the
// last accepted use are offered again while the program runs.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

namespace ralvo {

class frmSato : public QDialog {
  Q_OBJECT
 public:
  // Yes when the figures were written into the two texts.
  static bool LaskeSato(double vdLohkonAla, QString& rtxtHaSato, QString& rtxtLohkonSato,
                        QWidget* omistaja = nullptr);

  QLineEdit* txtLkm = nullptr;
  QLineEdit* txtYksikkopaino = nullptr;
  QComboBox* cmbIlmoitustapa = nullptr;
  QLineEdit* txtLohkolta = nullptr;
  QLineEdit* txtHehtaarilta = nullptr;

 private:
  frmSato(double ala, QString& haSato, QString& lohkonSato, QWidget* omistaja);
  void cmdLaske_Click();
  void cmdSiirra_Click();

  QString& mtxtHaSato;
  QString& mtxtLohkonSato;
  double mdLohkonAla = 0;
  bool mbHyvaksytty = false;
};

}  // namespace ralvo
