// SPDX-License-Identifier: MIT
#pragma once
// The basic-data dialog "Muuta tietoja" of a planned parcel: its name, area
// and the two identifiers. Hidden after use; it keeps its last texts.

#include <QDialog>
#include <QString>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace ralvo {

class frmMuutaLohko : public QDialog {
  Q_OBJECT
 public:
  explicit frmMuutaLohko(QWidget* omistaja = nullptr);

  // -1 when the user accepted a change (the four values then hold the new
  // ones), else 0 and the values untouched.
  std::int16_t PerustietojenMuutos(QString& nimi, QString& perTunnus, QString& kasvuTunnus,
                                   float& ala);

 private:
  void luoOhjaimet();
  void hyvaksy();

  QLineEdit* txtLohkonNimi = nullptr;
  QLineEdit* txtPala = nullptr;
  QLineEdit* txtPerLohkonTunnus = nullptr;
  QLineEdit* txtKasLohkonTunnus = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* Peruuta = nullptr;
  QPushButton* cmdOhje = nullptr;
  std::int16_t vastaus_ = 0;
};

}  // namespace ralvo
