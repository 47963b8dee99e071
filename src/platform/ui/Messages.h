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
// A question box (yes/no unless told); the answer pressed.
int question(const QString& text, Buttons buttons = Buttons::YesNo);
// A yes/no question; true when Yes was pressed. defaultNo: No has the focus.
bool askYes(const QString& text, bool defaultNo = false);

}  // namespace ui

// The common error report: a system-modal warning box under the program's
// title with the form or operation name, the error's description and
// number, and an optional extra line, joined by line feeds.
void NaytaVirhe(const QString& nimi, const QString& kuvaus, int numero);
void NaytaVirhe(const QString& nimi, const QString& kuvaus, int numero, const QString& lisa);
void NaytaVirhe(const QString& nimi, const Error& virhe);

}  // namespace ralvo
