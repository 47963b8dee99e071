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
// which no test reaches unless something went wrong. Its own loop of
// events, not a QEventLoop: one started while a dialog's loop is ending
// returns at once.
inline bool waitFor(const std::function<bool()>& holds, int capMs = 60000) {
  const QDeadlineTimer cap(capMs);
  // Wakes the wait when no event comes.
  QTimer tick;
  tick.start(5);
  while (!holds()) {
    if (cap.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Also when the wait runs in a posted call's handler, whose loop leaves
    // the calls posted meanwhile.
    QCoreApplication::sendPostedEvents();
  }
  return true;
}

}  // namespace ralvo::test
