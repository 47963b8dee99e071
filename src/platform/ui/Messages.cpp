// SPDX-License-Identifier: MIT
#include "platform/ui/Messages.h"

#include "platform/Error.h"
#include "platform/text/Number.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/LengthWarning.h"

namespace ralvo {

namespace ui {

// Builds the messages of the common cases and passes them to showMessage(), directly or through
// messageBox(). A length refusal is decided here between a warning box and a beep, and error
// reports are put together from a name, a description and a number.
void information(const QString& text) {
  messageBox(text, Buttons::Ok, Icon::Information);
}

void warning(const QString& text) {
  messageBox(text, Buttons::Ok, Icon::Warning);
}

void critical(const QString& text) {
  messageBox(text, Buttons::Ok, Icon::Critical);
}

QString tooLongText(int maximum) {
  // str() brings its own blank before a non-negative number, so 30 stands after two blanks.
  return QStringLiteral("Kentässä sallitaan enintään ") + text::str(maximum) +
         QStringLiteral(" merkkiä");
}

void tooLong(int maximum) {
  warning(tooLongText(maximum));
}

int refuseLength(const FieldState& field, int maximum) {
  if (field.paste || !field.lengthTold) {
    tooLong(maximum);
    // The flag is mutable, so it reaches the caller through the const reference; nothing here
    // clears it.
    field.toldNow = true;
  } else {
    beep();
  }
  return 0;
}

Message Ask::message(const QString& text, Buttons buttons) const {
  Message m;
  m.text = text;
  m.buttons = buttons;
  m.icon = icon_;
  m.title = title_;
  m.helpContext = helpContext_;
  // Buttons count from 0, so 1 is No in a YesNo box but Cancel in an OkCancel one.
  m.defaultButton = defaultNo_ ? 1 : 0;
  m.systemModal = systemModal_;
  m.parent = parent_;
  return m;
}

int question(const QString& text, Buttons buttons, const Ask& ask) {
  return showMessage(ask.message(text, buttons));
}

bool askYes(const QString& text, const Ask& ask) {
  // A box closed without a button answers No, so it counts as a refusal.
  return question(text, Buttons::YesNo, ask) == Yes;
}

}  // namespace ui

using text::str;

namespace {

void showError(const QString& nimi, const QString& kuvaus, int numero, const QString* lisa) {
  ui::Message m;
  m.text = QStringLiteral("Virhe ohjelman toiminnassa lomakkeella '") + nimi +
           QStringLiteral("'. ") + u'\n' + QStringLiteral("Kuvaus: ") + kuvaus + u'\n' +
           QStringLiteral("Virheen numero: ") + str(numero);
  // Null means no extra line; an empty text still adds its line feed.
  if (lisa) m.text += u'\n' + *lisa;
  m.icon = ui::Icon::Warning;
  m.systemModal = true;
  ui::showMessage(m);
}

}  // namespace

void NaytaVirhe(const QString& nimi, const QString& kuvaus, int numero) {
  showError(nimi, kuvaus, numero, nullptr);
}

void NaytaVirhe(const QString& nimi, const QString& kuvaus, int numero, const QString& lisa) {
  showError(nimi, kuvaus, numero, &lisa);
}

void NaytaVirhe(const QString& nimi, const Error& virhe) {
  NaytaVirhe(nimi, virhe.description(), virhe.number());
}

}  // namespace ralvo
