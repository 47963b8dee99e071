// SPDX-License-Identifier: MIT
#include "platform/ui/forms/Application.h"

#include <QEvent>
#include <QWidget>
#include <exception>
#include <utility>

#include "platform/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Pointer.h"

namespace ralvo::ui {

namespace {

Application::EscapeHandler& escapeHandler() {
  static Application::EscapeHandler handler;
  return handler;
}

// The name the common error report gives: the receiver's window's title,
// else its object name.
QString windowName(QObject* receiver) {
  auto* w = qobject_cast<QWidget*>(receiver);
  for (QObject* o = receiver; !w && o; o = o->parent()) w = qobject_cast<QWidget*>(o);
  if (!w) return receiver ? receiver->objectName() : QString();
  QWidget* top = w->window();
  return top->windowTitle().isEmpty() ? top->objectName() : top->windowTitle();
}

QString describe(QObject* receiver, QEvent* event) {
  QString where =
      receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("?");
  if (receiver && !receiver->objectName().isEmpty())
    where += QStringLiteral(" '%1'").arg(receiver->objectName());
  if (event) where += QStringLiteral(", event %1").arg(int(event->type()));
  return where;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::EscapeHandler Application::setEscapeHandler(EscapeHandler handler) {
  return std::exchange(escapeHandler(), std::move(handler));
}

bool Application::notify(QObject* receiver, QEvent* event) {
  QString what;
  int number = 0;
  try {
    return QApplication::notify(receiver, event);
  } catch (const Error& e) {
    what = e.description();
    number = e.number();
  } catch (const std::exception& e) {
    what = QString::fromLocal8Bit(e.what());
  } catch (...) {
    what = QStringLiteral("Tuntematon virhe");
  }
  const QString window = windowName(receiver);
  const QString where = describe(receiver, event);
  qWarning("An exception reached the event loop from %s in window '%s': %s (%d)", qPrintable(where),
           qPrintable(window), qPrintable(what), number);
  // What the handler set and could not reset: the pointer is the user's again.
  restorePointer();
  if (escapeHandler())
    escapeHandler()(window, where, what, number);
  else
    NaytaVirhe(window, what, number, QStringLiteral("Toiminto jäi kesken."));
  return false;
}

}  // namespace ralvo::ui
