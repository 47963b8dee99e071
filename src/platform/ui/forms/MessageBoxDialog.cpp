// SPDX-License-Identifier: MIT
#include "platform/ui/forms/MessageBoxDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/ui/BoxPlacement.h"
#include "platform/ui/forms/GuardedDialog.h"
#include "platform/ui/forms/PlaceAside.h"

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

// A text of more lines than this is shown in a scrolling view in the
// label's place (a balance of thousands of parcels): a label lays out and
// paints every line at once, and its box would reach past the screen, its
// buttons with it.
constexpr int kLabelLines = 40;

// The view over a long text in the box's label cell; false (the label
// kept) when the box is not laid out as expected.
bool showInScrollingView(QMessageBox& box, const QString& text) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  const int at = label && grid ? grid->indexOf(label) : -1;
  if (at < 0) return false;
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(at, &row, &column, &rows, &columns);
  auto* view = new QPlainTextEdit(&box);
  view->setObjectName(QStringLiteral("pitkaTeksti"));
  view->setReadOnly(true);
  view->setLineWrapMode(QPlainTextEdit::NoWrap);
  view->setPlainText(text);
  // As wide as the longest of the first lines, as high as 25 lines; within
  // the screen.
  const QFontMetrics fm(view->font());
  int widest = 0;
  // Only those lines are cut out of the text, not all its thousands.
  qsizetype alku = 0;
  for (int i = 0; i < 200 && alku <= text.size(); ++i) {
    qsizetype loppu = text.indexOf(u'\n', alku);
    if (loppu < 0) loppu = text.size();
    widest = std::max(widest, fm.horizontalAdvance(text.mid(alku, loppu - alku)));
    alku = loppu + 1;
  }
  QSize size(widest + fm.averageCharWidth() * 4, fm.lineSpacing() * 25);
  if (const QScreen* screen = box.screen()) size = size.boundedTo(screen->availableSize() * 3 / 4);
  view->setMinimumSize(size);
  label->hide();
  grid->addWidget(view, row, column, rows, columns);
  return true;
}

// The windows the user worked in, the last one last; a window's owners
// stand before it.
QList<QPointer<QWidget>>& activeWindows() {
  static QList<QPointer<QWidget>> windows;
  return windows;
}

void noteActive(QWidget* window) {
  if (!window) return;
  noteActive(window->parentWidget() ? window->parentWidget()->window() : nullptr);
  QList<QPointer<QWidget>>& windows = activeWindows();
  windows.removeIf([window](const QPointer<QWidget>& w) { return !w || w == window; });
  windows.append(window);
  if (windows.size() > 16) windows.removeFirst();
}

// The window the user worked in last that still shows: a dialog closed
// just now hands over to the window it stood over. Else the main window.
QWidget* lastActiveWindow() {
  const QList<QPointer<QWidget>>& windows = activeWindows();
  for (auto w = windows.crbegin(); w != windows.crend(); ++w)
    if (*w && (*w)->isVisible()) return *w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
  return nullptr;
}

}  // namespace

void followActiveWindows() {
  const auto note = [] { noteActive(QApplication::activeWindow()); };
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, note);
  QObject::connect(qApp, &QApplication::focusChanged, qApp, note);
}

int showMessageDialog(const Message& message) {
  // Over the window that waits for the answer: a modal one before the
  // active one, which may be a window under it. Just after a dialog closed
  // no window is active yet: the box then goes over the window the user
  // worked in, in front of it, not left to stand behind it.
  QWidget* owner = message.parent;
  if (!owner) owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  if (!owner) owner = lastActiveWindow();
  // The owner may delete itself as it closes while the box is up: the box
  // goes with it, once.
  GuardedDialog<QMessageBox> box(new QMessageBox(owner));
  box->setIcon(qtIcon(message.icon));
  box->setWindowTitle(message.title.isEmpty() ? applicationTitle() : message.title);
  // File names and user text may hold markup; it shows as typed.
  box->setTextFormat(Qt::PlainText);
  if (message.text.count(u'\n') < kLabelLines || !showInScrollingView(*box.get(), message.text))
    box->setText(message.text);
  // Every window of the program waits for the answer: a command that
  // showed the box finds its window as it left it. The box's help window is
  // its own child, so it stays usable.
  box->setWindowModality(Qt::ApplicationModal);

  const QList<ButtonSpec> specs = buttonsFor(message.buttons);
  QList<QPushButton*> pushed;
  for (const ButtonSpec& spec : specs)
    pushed.append(box->addButton(QString::fromUtf8(spec.text), spec.role));
  const int def = std::clamp(message.defaultButton, 0, int(pushed.size()) - 1);
  box->setDefaultButton(pushed.at(def));
  // Escape gives Cancel where there is one, else the only button.
  for (int i = 0; i < specs.size(); ++i)
    if (specs[i].answer == Cancel || specs.size() == 1) box->setEscapeButton(pushed[i]);

  QPushButton* help = nullptr;
  if (message.helpContext != 0) {
    help = box->addButton(QStringLiteral("Ohje"), QMessageBox::HelpRole);
    // The help button opens help and leaves the box up.
    help->disconnect();
    QObject::connect(help, &QPushButton::clicked, box.get(),
                     [&message, b = box.get()] { openHelp(message.helpContext, b); });
  }

  // Placed once shown, when the box has its size: by the placement in
  // force, else off its owner's figures and fields.
  if (const BoxPlacer& place = boxPlacement())
    QTimer::singleShot(0, box.get(), [b = box.get(), place] { place(b); });
  else if (owner)
    QTimer::singleShot(0, box.get(), [b = box.get(), owner = QPointer<QWidget>(owner)] {
      if (owner) placeOffFields(b, owner);
    });
  box.exec();
  // Gone with its owner: as if closed by the window manager.
  if (!box) return escapeAnswer(message.buttons);
  QAbstractButton* clicked = box->clickedButton();
  for (int i = 0; i < pushed.size(); ++i)
    if (pushed[i] == clicked) return specs[i].answer;
  // Closed by the window manager: the escape answer.
  return escapeAnswer(message.buttons);
}

}  // namespace ralvo::ui
