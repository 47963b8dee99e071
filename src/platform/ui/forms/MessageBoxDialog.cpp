#include "platform/ui/forms/MessageBoxDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/BoxPlacement.h"

namespace ralvo::ui {
namespace {

struct ButtonSpec {
  const char* text;
  int answer;
  QMessageBox::ButtonRole role;
};

QList<ButtonSpec> buttonsFor(Buttons b) {
  switch (b) {
    case Buttons::Ok:
      return {{"OK", Ok, QMessageBox::AcceptRole}};
    case Buttons::OkCancel:
      return {{"OK", Ok, QMessageBox::AcceptRole}, {"Peruuta", Cancel, QMessageBox::RejectRole}};
    case Buttons::AbortRetryIgnore:
      return {{"Keskeytä", Abort, QMessageBox::RejectRole},
              {"Uudelleen", Retry, QMessageBox::AcceptRole},
              {"Ohita", Ignore, QMessageBox::AcceptRole}};
    case Buttons::YesNoCancel:
      return {{"Kyllä", Yes, QMessageBox::YesRole},
              {"Ei", No, QMessageBox::NoRole},
              {"Peruuta", Cancel, QMessageBox::RejectRole}};
    case Buttons::YesNo:
      return {{"Kyllä", Yes, QMessageBox::YesRole}, {"Ei", No, QMessageBox::NoRole}};
    case Buttons::RetryCancel:
      return {{"Uudelleen", Retry, QMessageBox::AcceptRole},
              {"Peruuta", Cancel, QMessageBox::RejectRole}};
  }
  return {{"OK", Ok, QMessageBox::AcceptRole}};
}

QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::None:
      return QMessageBox::NoIcon;
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

int showMessageDialog(const Message& message) {
  QMessageBox box(message.parent ? message.parent : QApplication::activeWindow());
  box.setIcon(qtIcon(message.icon));
  box.setWindowTitle(message.title.isEmpty() ? applicationTitle() : message.title);
  // File names and user text may hold markup; it shows as typed.
  box.setTextFormat(Qt::PlainText);
  box.setText(message.text);
  box.setWindowModality(message.systemModal ? Qt::ApplicationModal : Qt::WindowModal);

  const QList<ButtonSpec> specs = buttonsFor(message.buttons);
  QList<QPushButton*> pushed;
  for (const ButtonSpec& spec : specs)
    pushed.append(box.addButton(QString::fromUtf8(spec.text), spec.role));
  const int def = std::clamp(message.defaultButton, 0, int(pushed.size()) - 1);
  box.setDefaultButton(pushed.at(def));
  // Escape gives Cancel where there is one, else the only button.
  for (int i = 0; i < specs.size(); ++i)
    if (specs[i].answer == Cancel || specs.size() == 1) box.setEscapeButton(pushed[i]);

  QPushButton* help = nullptr;
  if (message.helpContext != 0) {
    help = box.addButton(QStringLiteral("Ohje"), QMessageBox::HelpRole);
    // The help button opens help and leaves the box up.
    help->disconnect();
    QObject::connect(help, &QPushButton::clicked, &box,
                     [&] { openHelp(message.helpContext, &box); });
  }

  // Placed once shown, when the box has its size.
  if (const BoxPlacer& place = boxPlacement())
    QTimer::singleShot(0, &box, [&box, place] { place(&box); });
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (int i = 0; i < pushed.size(); ++i)
    if (pushed[i] == clicked) return specs[i].answer;
  // Closed by the window manager: the escape answer.
  return escapeAnswer(message.buttons);
}

}  // namespace ralvo::ui
