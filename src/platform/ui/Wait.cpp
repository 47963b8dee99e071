// SPDX-License-Identifier: MIT
#include "platform/ui/Wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace ralvo::ui {

qint64 tickCount() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void processEventsUntil(qint64 startTick, qint64 milliseconds) {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Sleep in an event loop instead of spinning; a timer may fire a little
  // early, so check the clock again.
  for (qint64 left = startTick + milliseconds - tickCount(); left > 0;
       left = startTick + milliseconds - tickCount()) {
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

}  // namespace ralvo::ui
