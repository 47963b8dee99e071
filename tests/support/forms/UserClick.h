// SPDX-License-Identifier: MIT
#pragma once
// A click as the user's mouse gives it: through the window system, so that
// a window a modal box or dialog blocks gets none. A click sent to the
// widget itself passes every box.

#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <QWindow>

QT_BEGIN_NAMESPACE
// Qt's own entry for test input, the one its test library uses.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace ralvo::test {

// Presses and releases the left button over the point of the widget (its
// middle when none is given).
inline void clickAsUser(QWidget* widget, QPoint point = QPoint(-1, -1)) {
  // Clicks far apart in time: never read as a double click.
  static int time = 0;
  QWidget* top = widget->window();
  QWindow* window = top->windowHandle();
  if (!window) return;
  if (point == QPoint(-1, -1)) point = widget->rect().center();
  const QPointF at = widget->mapTo(top, point);
  const QPointF global = window->mapToGlobal(at.toPoint());
  qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                      Qt::NoModifier, time += 1000);
  qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                      Qt::NoModifier, time += 1000);
}

}  // namespace ralvo::test
