// SPDX-License-Identifier: MIT
#pragma once
// A text input box: a prompt, a field and "Hyväksy" / "Peruuta".

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ralvo {

class frmInputBox : public QDialog {
  Q_OBJECT
 public:
  // The typed text when "Hyväksy" closed the box; otherwise (also when it was
  // closed from its title bar) an empty text. The caption is pOtsikko, or the
  // product name when none is given.
  static QString Vastaus(const QString& pKehote,
                         const std::optional<QString>& pOtsikko = std::nullopt);

 private:
  explicit frmInputBox(QWidget* omistaja);
  void luoOhjaimet();

  QLabel* lblKehote = nullptr;
  QLineEdit* txtVastaus = nullptr;
  QPushButton* cmdHyvaksy = nullptr;
  QPushButton* cmdPeruuta = nullptr;
  bool hyvaksytty_ = false;  // "Hyväksy" closed the box
};

}  // namespace ralvo
