#include "platform/ui/forms/ScrolledFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

namespace ralvo::ui {

WholeScrollArea::WholeScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setWidget(content);
}

QSize WholeScrollArea::sizeHint() const {
  if (!widget()) return QScrollArea::sizeHint();
  // Room for the vertical bar, which shows when the screen caps the height.
  const int bar = verticalScrollBar()->sizeHint().width();
  return widget()->sizeHint() + QSize(2 * frameWidth() + bar, 2 * frameWidth());
}

void fitToScreen(QWidget* window) {
  if (!window) return;
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QMargins frame;
  if (window->isVisible() && window->windowHandle()) {
    frame = window->windowHandle()->frameMargins();
  } else {
    const int edge = 4;
    frame =
        QMargins(edge, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + edge, edge, edge);
  }
  const QSize room = screen->availableGeometry().size().shrunkBy(frame);
  window->resize(
      window->sizeHint().boundedTo(room).expandedTo(window->minimumSizeHint().boundedTo(room)));
}

}  // namespace ralvo::ui
