// SPDX-License-Identifier: MIT
#pragma once
// The first paint of a widget, for window benchmarks whose clock stops when
// the user sees the window: events are processed until the widget has been
// painted once (a paint is handled inside the processing that meets it).
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

class PaintSeen : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// Returns once every widget of `ws` has painted; a widget that never paints
// ends the run.
inline void waitForFirstPaints(const std::vector<QWidget*>& ws) {
  std::vector<PaintSeen> seen(ws.size());
  for (size_t i = 0; i < ws.size(); ++i) ws[i]->installEventFilter(&seen[i]);
  QElapsedTimer limit;
  limit.start();
  while (!std::all_of(seen.begin(), seen.end(), [](const PaintSeen& s) { return s.painted; })) {
    QApplication::processEvents(QEventLoop::AllEvents);
    if (limit.elapsed() > 10000) {
      std::fprintf(stderr, "no paint in 10 s\n");
      std::abort();
    }
  }
  for (size_t i = 0; i < ws.size(); ++i) ws[i]->removeEventFilter(&seen[i]);
}

// Returns once `w` has painted; a window that never paints ends the run.
inline void waitForFirstPaint(QWidget* w) {
  waitForFirstPaints({w});
}

// Acts on the next modal window as soon as the event loop runs with it up.
inline void onModal(std::function<void(QWidget*)> action) {
  QTimer::singleShot(0, [action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) return action(modal);
    onModal(action);
  });
}

}  // namespace bench
