// SPDX-License-Identifier: MIT
#pragma once
// Acts on modal dialogs in tests: schedule an action before the code under
// test opens its dialog; the action runs once the dialog is up and must
// close it (accept, reject or a button that does).

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>

#include <gtest/gtest.h>

namespace ralvo::test {

// Runs `action` on the next modal dialog that opens (one other than the
// modal dialog active now). A failure when none opens within the time.
void onNextModal(std::function<void(QWidget* dialog)> action, int timeoutMs = 5000);

// Runs `action` once a visible top-level window of this object name is up:
// for the windows that wait in an event loop of their own instead of exec().
void onNextWindow(const QString& objectName, std::function<void(QWidget* window)> action,
                  int timeoutMs = 5000);

// The child of `dialog` with this object name, or null and a test failure.
QWidget* findControl(QWidget* dialog, const QString& name);
template <class T>
T* control(QWidget* dialog, const QString& name) {
  QWidget* w = findControl(dialog, name);
  T* t = qobject_cast<T*>(w);
  if (w && !t) ADD_FAILURE() << name.toStdString() << " is a " << w->metaObject()->className();
  return t;
}

// The text property of the control (label, box, button); empty and a test
// failure when there is no such control.
QString textOf(QWidget* dialog, const QString& name);

// Clicks the button of that name.
void click(QWidget* dialog, const QString& name);
// Clicks `button` of `window` and gives the text of the control `name` in the
// dialog it opens; a click on `close` there closes it.
QString textInDialogOpenedBy(QWidget* window, const QString& button, const QString& name,
                             const QString& close);
// Types the text key by key into the control, so its key filters see every key.
void typeText(QWidget* dialog, const QString& name, const QString& text);
// Presses one key (e.g. Qt::Key_Backspace) in the control.
void pressKey(QWidget* dialog, const QString& name, Qt::Key key, const QString& text = {});
void accept(QWidget* dialog);
void reject(QWidget* dialog);

}  // namespace ralvo::test
