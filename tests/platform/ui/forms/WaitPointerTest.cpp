// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "platform/ui/Pointer.h"
#include "platform/ui/Wait.h"

using namespace ralvo;

TEST(Wait, ProcessesEventsOnceEvenWhenTheTimeHasPassed) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  // The start lies a minute back and the wait is 100 ms, so the time is up before the call. The
  // zero timer runs only if events are processed before the clock is checked.
  ui::processEventsUntil(ui::tickCount() - 60'000, 100);
  EXPECT_TRUE(ran);
}

TEST(Wait, WaitsTheWholeTimeAndKeepsEventsFlowing) {
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  const qint64 start = ui::tickCount();
  ui::processEventsUntil(start, 200);
  EXPECT_GE(ui::tickCount() - start, 200);
  // About twenty ticks fit in the time; asking for just two lets a busy machine pass.
  EXPECT_GT(ticks, 1);
}

TEST(Pointer, GuardsNestAndPlainSwitchNeedsOneRestore) {
  ASSERT_FALSE(ui::hourglassShown());
  {
    ui::HourglassGuard outer;
    { ui::HourglassGuard inner; }
    // The inner guard has ended by now and must not have taken the outer one's hourglass away.
    EXPECT_TRUE(ui::hourglassShown());
  }
  EXPECT_FALSE(ui::hourglassShown());

  ui::setHourglass();
  // Plain switches are not counted as the guards are, so one restore undoes both.
  ui::setHourglass();
  EXPECT_TRUE(ui::hourglassShown());
  ui::restorePointer();
  EXPECT_FALSE(ui::hourglassShown());
  ui::restorePointer();  // a second restore is harmless
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
