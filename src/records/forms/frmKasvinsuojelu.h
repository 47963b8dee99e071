// SPDX-License-Identifier: MIT
#pragma once
// The planned plant protection of a parcel: a text of at most 60 characters
// with a pick list of the texts the plan's crop plans already use. The crop
// planning windows open it from their "Kasvinsuojelu" button.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;

namespace ralvo {

class frmKasvinsuojelu : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 3407;

  // Yes when accepted; the text then holds the edited text cut to 60.
  static bool TeeKasvinsuojelumerkinta(QString& teksti, QWidget* omistaja = nullptr);

  QLineEdit* txtTeksti = nullptr;
  QComboBox* cmbEdelliset = nullptr;

 private:
  explicit frmKasvinsuojelu(QWidget* omistaja);
  void cmdEdellinen_Click();

  bool hyvaksytty_ = false;
};

}  // namespace ralvo
