// SPDX-License-Identifier: MIT
#pragma once
// One-call message boxes with the program's common texts, over showMessage().

#include <QString>

#include "platform/ui/MessageBox.h"

namespace ralvo {

class Error;

namespace ui {

// An OK box with the icon.
void information(const QString& text);
void warning(const QString& text);
void critical(const QString& text);
// The warning of a field that holds at most `maximum` characters.
void tooLong(int maximum);

// How a question box shows besides its text and buttons: its icon (the
// question mark unless told), then what differs from the usual, e.g.
//   ui::askYes(teksti, ui::Ask(ui::Icon::Warning).defaultNo().parent(this))
class Ask {
 public:
  Ask(Icon icon = Icon::Question) : icon_(icon) {}  // an icon alone converts
  // No (the second button) has the focus.
  Ask& defaultNo(bool no = true) {
    defaultNo_ = no;
    return *this;
  }
  // The owner window.
  Ask& parent(QWidget* owner) {
    parent_ = owner;
    return *this;
  }
  // An "Ohje" button opening this help page.
  Ask& help(int context) {
    helpContext_ = context;
    return *this;
  }
  // The title instead of the application's.
  Ask& title(const QString& text) {
    title_ = text;
    return *this;
  }
  Ask& systemModal() {
    systemModal_ = true;
    return *this;
  }
  // The box with this text and these buttons.
  Message message(const QString& text, Buttons buttons) const;

 private:
  Icon icon_;
  bool defaultNo_ = false;
  QWidget* parent_ = nullptr;
  int helpContext_ = 0;
  QString title_;
  bool systemModal_ = false;
};

// A question box (yes/no unless told); the answer pressed.
int question(const QString& text, Buttons buttons = Buttons::YesNo, const Ask& ask = {});
// A yes/no question; true when Yes was pressed.
bool askYes(const QString& text, const Ask& ask = {});

}  // namespace ui

// The common error report: a system-modal warning box under the program's
// title with the form or operation name, the error's description and
// number, and an optional extra line, joined by line feeds.
void NaytaVirhe(const QString& nimi, const QString& kuvaus, int numero);
void NaytaVirhe(const QString& nimi, const QString& kuvaus, int numero, const QString& lisa);
void NaytaVirhe(const QString& nimi, const Error& virhe);

}  // namespace ralvo
