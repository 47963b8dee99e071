// SPDX-License-Identifier: MIT
#include "platform/ui/forms/frmTulostusKesken.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

using namespace ralvo;

// Sends a left press straight to the notice's window and expects the notice to hold no window
// afterwards.
TEST(PrintingNotice, ClickClosesIt) {
  ui::PrintingNotice notice;
  ASSERT_TRUE(notice.window());
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(notice.window(), &press);
  QApplication::processEvents();
  // processEvents() leaves deferred deletions pending when no event loop is running, so a window
  // closed through deleteLater() goes only here.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(notice.window());  // gone; the guard's end does nothing more
}
