// SPDX-License-Identifier: MIT
#include "support/forms/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/ui/Wait.h"

namespace ralvo::test {
namespace {

// Drives dialogs from timers, because the code under test may sit in a dialog's event loop and not
// return until the dialog closes. A test arms onNextModal or onNextWindow first and then triggers
// the opening; the action runs from within that loop. The other helpers are for use in the action:
// they find controls by object name, send them clicks or keys, and add a test failure when a
// control is missing.
constexpr int kPollMs = 10;

struct Pending {
  std::function<void(QWidget*)> action;
  // Turns null when that dialog is deleted, so a later dialog at the same address is not taken for
  // it.
  QPointer<QWidget> before;
  bool hadBefore = false;
  qint64 deadline = 0;
};

void poll(std::shared_ptr<Pending> p) {
  QWidget* modal = QApplication::activeModalWidget();
  const bool beforeGone = p->hadBefore && !p->before;
  if (modal && modal->isVisible() && (modal != p->before || beforeGone)) {
    // No new poll is scheduled after this, so the action runs once.
    p->action(modal);
    return;
  }
  if (ui::tickCount() > p->deadline) {
    ADD_FAILURE() << "no modal dialog appeared";
    return;
  }
  // Each poll schedules the next, and the lambda's copy of the shared pointer keeps the state
  // alive in between.
  QTimer::singleShot(kPollMs, [p] { poll(p); });
}

void sendKey(QWidget* w, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

}  // namespace

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs) {
  auto p = std::make_shared<Pending>();
  p->action = std::move(action);
  p->before = QApplication::activeModalWidget();
  p->hadBefore = !p->before.isNull();
  p->deadline = ui::tickCount() + timeoutMs;
  // Even the first look waits for the event loop, so the caller can go on and open the dialog.
  QTimer::singleShot(0, [p] { poll(p); });
}

void onNextWindow(const QString& objectName, std::function<void(QWidget*)> action, int timeoutMs) {
  auto* ajastin = new QTimer;
  const qint64 deadline = ui::tickCount() + timeoutMs;
  QObject::connect(ajastin, &QTimer::timeout, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != objectName || !w->isVisible()) continue;
      // Stopped before the action, which may run an event loop of its own and would otherwise be
      // started again by the next tick.
      ajastin->stop();
      ajastin->deleteLater();
      action(w);
      return;
    }
    if (ui::tickCount() > deadline) {
      ajastin->stop();
      ajastin->deleteLater();
      ADD_FAILURE() << "no window " << objectName.toStdString() << " opened";
    }
  });
  ajastin->start(5);
}

QWidget* findControl(QWidget* dialog, const QString& name) {
  QWidget* w = dialog ? dialog->findChild<QWidget*>(name) : nullptr;
  if (!w) ADD_FAILURE() << "no control " << name.toStdString() << " in the dialog";
  return w;
}

QString textOf(QWidget* dialog, const QString& name) {
  QWidget* w = findControl(dialog, name);
  return w ? w->property("text").toString() : QString();
}

void click(QWidget* dialog, const QString& name) {
  if (auto* b = control<QAbstractButton>(dialog, name)) b->click();
}

QString textInDialogOpenedBy(QWidget* window, const QString& button, const QString& name,
                             const QString& close) {
  QString text;
  // Armed before the click: with a dialog run by exec(), the click returns only after it has
  // closed, and by then `text` is filled.
  onNextModal([&](QWidget* d) {
    text = textOf(d, name);
    click(d, close);
  });
  click(window, button);
  return text;
}

void typeText(QWidget* dialog, const QString& name, const QString& text) {
  QWidget* w = findControl(dialog, name);
  if (!w) return;
  for (const QChar c : text) {
    // 'a' becomes 0x41, which is Qt::Key_A, while 'ä' becomes 0xC4 and goes as Key_unknown. The
    // event's text keeps the character as given, so case and letters outside ASCII still arrive.
    const char16_t u = c.toUpper().unicode();
    // Printable ASCII has the same codes as Qt's keys.
    const Qt::Key key = u >= 0x20 && u < 0x7f ? Qt::Key(u) : Qt::Key_unknown;
    sendKey(w, key, QString(c));
  }
}

void pressKey(QWidget* dialog, const QString& name, Qt::Key key, const QString& text) {
  QWidget* w = findControl(dialog, name);
  if (!w) return;
  // Backspace without a text gets character 8, for filters that look at the character and not the
  // key.
  sendKey(w, key, text.isEmpty() && key == Qt::Key_Backspace ? QString(QChar(8)) : text);
}

void accept(QWidget* dialog) {
  if (auto* d = qobject_cast<QDialog*>(dialog))
    d->accept();
  else
    ADD_FAILURE() << "not a dialog";
}

void reject(QWidget* dialog) {
  if (auto* d = qobject_cast<QDialog*>(dialog))
    d->reject();
  else
    ADD_FAILURE() << "not a dialog";
}

}  // namespace ralvo::test
