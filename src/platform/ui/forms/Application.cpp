// SPDX-License-Identifier: MIT
#include "platform/ui/forms/Application.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <cmath>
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

// Rows of the item views with room for the marks above a capital. A row is
// one line of its font tall, and the dots of "Ö" reach past the ascent of
// some fonts at small sizes (DejaVu Sans at the desktop's size): the row's
// clip cut them off, and "Ölkkylä" read "Olkkylä".
class MarksRoomStyle : public QProxyStyle {
 public:
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        type == CT_ItemViewItem && item)
      s.rheight() += room(item->font);
    return s;
  }

 private:
  // Above and below alike, so that the text stays centred; per font, as a
  // long list asks for every row.
  int room(const QFont& font) const {
    if (roomOf_ < 0 || font != font_ || font.resolveMask() != font_.resolveMask()) {
      const QFontMetricsF fm(font);
      const qreal past = -fm.tightBoundingRect(QStringLiteral("ÅÄÖÜÉ")).top() - fm.ascent();
      font_ = font;
      roomOf_ = past > 0 ? 2 * int(std::ceil(past)) : 0;
    }
    return roomOf_;
  }
  mutable QFont font_;
  mutable int roomOf_ = -1;
};

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setStyle(new MarksRoomStyle);
}

Application::EscapeHandler Application::setEscapeHandler(EscapeHandler handler) {
  return std::exchange(escapeHandler(), std::move(handler));
}

namespace {

void tellEscaped(QObject* receiver, QEvent* event, const QString& what, int number) {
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
}

}  // namespace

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
  tellEscaped(receiver, event, what, number);
  return false;
}

void Application::tellCaught(QObject* receiver, const std::exception& e) {
  if (const auto* error = dynamic_cast<const Error*>(&e))
    tellEscaped(receiver, nullptr, error->description(), error->number());
  else
    tellEscaped(receiver, nullptr, QString::fromLocal8Bit(e.what()), 0);
}

}  // namespace ralvo::ui
