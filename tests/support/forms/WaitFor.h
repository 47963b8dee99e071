// SPDX-License-Identifier: MIT
#pragma once
// Waits for what a test checks (a frame, a placement, a window), processing
// events meanwhile, never for a time: on a busy machine the window manager
// frames and places the windows later, not otherwise.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace ralvo::test {

// True once `holds` does; false only when it never did before the cap,
// which no test reaches unless something went wrong.
inline bool waitFor(const std::function<bool()>& holds, int capMs = 60000) {
  if (holds()) return true;
  const QDeadlineTimer cap(capMs);
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    // Also when the wait runs in a posted call's handler, whose loop leaves
    // the calls posted meanwhile.
    QCoreApplication::sendPostedEvents();
    if (holds() || cap.hasExpired()) loop.quit();
  });
  poll.start(5);
  loop.exec();
  return holds();
}

}  // namespace ralvo::test
