// SPDX-License-Identifier: MIT
#pragma once
// The note dialog "Muistilappu": a parcel's note of at most 250 characters,
// edited or shown read-only.

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace ralvo {

class frmMuistio : public QDialog {
  Q_OBJECT
 public:
  // The edited note when the user accepts, else the old note.
  static QString MuokkaaMuistilappua(const QString& vanha);
  // Shows the note read-only.
  static void NaytaMuistilappu(const QString& muistilappu);

  static constexpr int kEnintaan = 250;

 private:
  explicit frmMuistio(QWidget* omistaja);
  void luoOhjaimet();

  QPlainTextEdit* txtText = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  bool hyvaksytty_ = false;
};

}  // namespace ralvo
