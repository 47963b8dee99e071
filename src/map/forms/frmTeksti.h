// SPDX-License-Identifier: MIT
#pragma once
// The wording of a map text: a new one or the new wording of an old one.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace ralvo {

class frmTeksti : public QDialog {
  Q_OBJECT
 public:
  // True when a non-empty text was accepted: rsUusiTeksti is then its first
  // viMaxLen characters, trimmed. Caption: rvntOtsikko, else the program's.
  static bool PyydaTeksti(QString& rsUusiTeksti, int viMaxLen, const QString& rvntOpaste = {},
                          const QString& rvntVanhaTeksti = {}, const QString& rvntOtsikko = {},
                          QWidget* omistaja = nullptr);

 private:
  frmTeksti(QWidget* omistaja, int maxPituus);
  void cmdHyvaksy_Click();

  QLineEdit* txtTeksti = nullptr;
  QLabel* lblOpaste = nullptr;
};

// The key filter of map text boxes: at most maxPituus characters and only
// those the map's code page holds; a refused key beeps.
void rajaaKarttateksti(QLineEdit* kentta, int maxPituus);

}  // namespace ralvo
