#pragma once
// The first paint of a widget, for window benchmarks whose clock stops when
// the user sees the window: events are processed until the widget has been
// painted once (a paint is handled inside the processing that meets it).
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace bench {

class PaintSeen : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// Returns once `w` has painted; a window that never paints ends the run.
inline void waitForFirstPaint(QWidget* w) {
  PaintSeen seen;
  w->installEventFilter(&seen);
  QElapsedTimer limit;
  limit.start();
  while (!seen.painted) {
    QApplication::processEvents(QEventLoop::AllEvents);
    if (limit.elapsed() > 10000) {
      std::fprintf(stderr, "no paint in 10 s\n");
      std::abort();
    }
  }
  w->removeEventFilter(&seen);
}

}  // namespace bench
