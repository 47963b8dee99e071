// SPDX-License-Identifier: MIT
#pragma once
// The planning-year dialog: one year field and "Hyväksy". A year before this
// year or after the next is confirmed first. The dialog has no cancel: its
// close box and Esc act as "Hyväksy".

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;

namespace ralvo {

class frmSuunnitteluvuosi : public QDialog {
  Q_OBJECT
 public:
  // Shows the dialog with the year (this calendar year when none) and gives
  // the year as typed.
  static QString KysyVuosi(const std::optional<QString>& vuosi = std::nullopt);

  // Esc and the close box (QDialog's close runs reject): as "Hyväksy".
  void reject() override;

 private:
  explicit frmSuunnitteluvuosi(QWidget* omistaja);
  void luoOhjaimet();
  // "Hyväksy": yes when the dialog may close.
  bool hyvaksy();

  QLineEdit* txtVuosi = nullptr;
  QPushButton* cmdOK = nullptr;
};

}  // namespace ralvo
