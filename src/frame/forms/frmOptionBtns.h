// SPDX-License-Identifier: MIT
#pragma once
// A chooser with one option button per caption.

#include <QDialog>
#include <QList>
#include <QStringList>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace ralvo {

class frmOptionBtns : public QDialog {
  Q_OBJECT
 public:
  // Yes when "OK" closed the chooser with an option chosen; pPaluuarvo is
  // then the position (from 0) of the chosen caption. No option chosen, or
  // "Peruuta": no, and pPaluuarvo is left as it was.
  // `ohi`: what the choice is about (a window's part), kept in sight beside it.
  static bool ValittuPainike(const QString& pLomakkeenOtsikko,
                             const QStringList& pPainikkeidenOtsikot, int& pPaluuarvo,
                             const QWidget* ohi = nullptr);

 private:
  explicit frmOptionBtns(QWidget* omistaja);
  void luoOhjaimet();
  void asettele(const QString& otsikko, const QStringList& tekstit);

  QGroupBox* fraKehys = nullptr;
  QList<QRadioButton*> optOptionBtn;
  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  bool hyvaksytty_ = false;
};

}  // namespace ralvo
