// SPDX-License-Identifier: MIT
#include "platform/ui/forms/ScrolledFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace ralvo::ui {

namespace {

// Sizes windows to their content within the screen's available area less the window frame.
// fitToScreen sets the size once from the hint; WholeScrollArea then enlarges its window when the
// content's wish grows. A layout request from the content queues one growWindow call, while
// showing the area calls it directly. Both ways of sizing take the frame from frameMargins, where
// reservedFrame chooses between what the window reports and an estimate.
QRect workArea(const QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

WholeScrollArea::WholeScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setWidget(content);
  // Layout requests go to the content and not to this area, so without the filter a changed row
  // would never reach growWindow.
  content->installEventFilter(this);
}

QSize WholeScrollArea::sizeHint() const {
  if (!widget()) return QScrollArea::sizeHint();
  // Room for the vertical bar, which shows when the screen caps the height.
  const int bar = verticalScrollBar()->sizeHint().width();
  return widget()->sizeHint() + QSize(2 * frameWidth() + bar, 2 * frameWidth());
}

bool WholeScrollArea::eventFilter(QObject* watched, QEvent* event) {
  // The flag folds a burst of requests into one growth; it is cleared before growWindow runs, so a
  // request that call causes can queue another.
  if (watched == widget() && event->type() == QEvent::LayoutRequest && !growPending_) {
    // After the content's layout has taken the change.
    growPending_ = true;
    QTimer::singleShot(0, this, [this] {
      growPending_ = false;
      growWindow();
    });
  }
  return QScrollArea::eventFilter(watched, event);
}

void WholeScrollArea::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  // Activated first so that the size hint growWindow reads is up to date.
  if (widget() && widget()->layout()) widget()->layout()->activate();
  growWindow();
}

void WholeScrollArea::growWindow() {
  QWidget* w = window();
  if (!w || w == this || !w->isVisible() || w->isMaximized() || w->isFullScreen()) return;
  // A negative difference counts as zero, so nothing shrinks: a hint of 500x700 in an area of
  // 520x600 asks for 0x100 more.
  const QSize more = (sizeHint() - size()).expandedTo(QSize(0, 0));
  if (more.isNull()) return;
  const QRect area = workArea(w);
  const QMargins frame = frameMargins(w);
  const QSize room = area.size().shrunkBy(frame);
  // With a height of 500, 400 more wanted and room for 800, the window gets 800. One already 850
  // high keeps its 850, because the last step undoes the cap.
  const QSize size = (w->size() + more).boundedTo(room).expandedTo(w->size());
  if (size == w->size()) return;
  w->resize(size);
  // Kept inside the work area: a window grown past its edge moves back.
  const QRect frameRect = w->frameGeometry();
  // With an area from 0 to 999 and a frame 400 wide at 700, the frame moves to 600. The maximum
  // comes last, so a frame wider than the area keeps its left edge in sight.
  const int x =
      std::max(area.left(), std::min(frameRect.left(), area.right() + 1 - frameRect.width()));
  const int y =
      std::max(area.top(), std::min(frameRect.top(), area.bottom() + 1 - frameRect.height()));
  if (x != frameRect.left() || y != frameRect.top()) w->move(x, y);
}

QMargins reservedFrame(const QMargins& reported, const QMargins& estimate, bool platformFrames,
                       Qt::WindowFlags flags) {
  if (!reported.isNull() || !platformFrames) return reported;
  const Qt::WindowType type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
  if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
      flags & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint))
    return reported;
  return estimate;
}

namespace {

QMargins estimatedFrame(const QWidget* window) {
  const int edge = 4;
  return {edge, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + edge, edge, edge};
}

bool platformFrames() {
  const QString platform = QGuiApplication::platformName();
  return platform != u"offscreen" && platform != u"minimal" && platform != u"eglfs" &&
         platform != u"linuxfb" && platform != u"vnc";
}

}  // namespace

QMargins frameMargins(const QWidget* window) {
  const QMargins estimate = estimatedFrame(window);
  if (!window->isVisible() || !window->windowHandle()) return estimate;
  // A window just shown has no frame yet on X11: the window manager tells it
  // a moment later, and a window sized meanwhile to the whole screen would
  // have its bottom row below the screen's edge once framed.
  return reservedFrame(window->windowHandle()->frameMargins(), estimate, platformFrames(),
                       window->windowFlags());
}

bool frameKnown(const QWidget* window) {
  if (!window || !window->isVisible() || !window->windowHandle()) return false;
  const QMargins told = window->windowHandle()->frameMargins();
  // Empty margins count as known only where reservedFrame expects none either.
  return !told.isNull() ||
         reservedFrame(told, estimatedFrame(window), platformFrames(), window->windowFlags())
             .isNull();
}

void fitToScreen(QWidget* window) {
  if (!window) return;
  const QSize room = workArea(window).size().shrunkBy(frameMargins(window));
  // Also ends here without a screen, whose empty area less the frame is no valid size.
  if (room.isEmpty()) return;
  window->resize(
      window->sizeHint().boundedTo(room).expandedTo(window->minimumSizeHint().boundedTo(room)));
}

}  // namespace ralvo::ui
