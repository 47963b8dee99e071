// SPDX-License-Identifier: MIT
#pragma once
// "Lannan levitys": one note of last autumn's manure spreading: the manure
// type, the amount, its unit and the date.

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ralvo {

class frmSyksynLanta : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOhje = 11030;

  // Shows the window modally. Yes when saved, with the note (or "" for no
  // spreading) in rsPaluuarvo; no when cancelled, the argument unchanged.
  static bool SyksynLanta(QString& rsPaluuarvo);

  explicit frmSyksynLanta(QWidget* omistaja = nullptr);

  QComboBox* cmbLanta = nullptr;
  QLineEdit* txtMaara = nullptr;
  QComboBox* cmbYksikko = nullptr;
  QLineEdit* txtPvm = nullptr;
  QPushButton* cmdTallenna = nullptr;
  QPushButton* cmdHylkaa = nullptr;
  QPushButton* cmdOhje = nullptr;

  bool tallennettu() const { return tallennettu_; }
  const QString& merkinta() const { return merkinta_; }

 private:
  void luoOhjaimet();
  // The row chosen from the manure list; -1 when the text is typed.
  int valittuLanta() const;
  void cmdTallenna_Click();
  void tallenna(const QString& merkinta);

  bool tallennettu_ = false;
  QString merkinta_;
};

}  // namespace ralvo
