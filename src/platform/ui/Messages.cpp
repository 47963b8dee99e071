#include "platform/ui/Messages.h"

#include "platform/Error.h"
#include "platform/text/Number.h"

namespace ralvo {

namespace ui {

void information(const QString& text) {
  messageBox(text, Buttons::Ok, Icon::Information);
}

void warning(const QString& text) {
  messageBox(text, Buttons::Ok, Icon::Warning);
}

void critical(const QString& text) {
  messageBox(text, Buttons::Ok, Icon::Critical);
}

int question(const QString& text, Buttons buttons) {
  return messageBox(text, buttons, Icon::Question);
}

bool askYes(const QString& text, bool defaultNo) {
  Message m;
  m.text = text;
  m.buttons = Buttons::YesNo;
  m.icon = Icon::Question;
  m.defaultButton = defaultNo ? 1 : 0;
  return showMessage(m) == Yes;
}

}  // namespace ui

using text::str;

namespace {

void showError(const QString& nimi, const QString& kuvaus, int numero, const QString* lisa) {
  ui::Message m;
  m.text = QStringLiteral("Virhe ohjelman toiminnassa lomakkeella '") + nimi +
           QStringLiteral("'. ") + u'\n' + QStringLiteral("Kuvaus: ") + kuvaus + u'\n' +
           QStringLiteral("Virheen numero: ") + str(numero);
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
