// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/forms/ScrolledFrame.h"

using namespace ralvo;

namespace {

TEST(ReservedFrame, TheEstimateStandsInUntilTheWindowManagerTellsTheFrame) {
  const QMargins estimate(4, 24, 4, 4);
  const QMargins told(1, 20, 1, 5);
  struct Case {
    const char* what;
    QMargins reported;
    bool platformFrames;
    Qt::WindowFlags flags;
    QMargins reserved;
  };
  const Case cases[] = {
      {"dialog just shown, no frame told yet", {}, true, Qt::Dialog, estimate},
      {"window just shown", {}, true, Qt::Window, estimate},
      {"tool window", {}, true, Qt::Tool, estimate},
      {"frame told", told, true, Qt::Dialog, told},
      {"platform without frames", {}, false, Qt::Dialog, {}},
      {"frameless dialog", {}, true, Qt::Dialog | Qt::FramelessWindowHint, {}},
      {"bypassing the window manager", {}, true, Qt::Window | Qt::X11BypassWindowManagerHint, {}},
      {"popup", {}, true, Qt::Popup, {}},
      {"tooltip", {}, true, Qt::ToolTip, {}},
      {"splash screen", {}, true, Qt::SplashScreen, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::reservedFrame(c.reported, estimate, c.platformFrames, c.flags), c.reserved)
        << c.what;
}

// On an X server a window manager frames a window a moment after it shows;
// without one (xvfb-run) the frame never comes, which is the moment before
// it. A window that grows to its content meanwhile leaves room for the
// frame, else its bottom row ends below the screen once framed.
TEST(WholeScrollArea, AWindowGrownBeforeItsFrameIsKnownLeavesRoomForIt) {
  if (QGuiApplication::platformName() != u"xcb") GTEST_SKIP() << "needs an X server";
  QWidget ikkuna;
  auto* sisalto = new QWidget;
  auto* korkea = new QWidget;
  korkea->setFixedSize(300, 3000);
  (new QVBoxLayout(sisalto))->addWidget(korkea);
  auto* paa = new QVBoxLayout(&ikkuna);
  paa->addWidget(new ui::WholeScrollArea(sisalto, &ikkuna));
  ikkuna.show();
  QApplication::processEvents();
  const QRect alue = ikkuna.screen()->availableGeometry();
  const int kehys = ikkuna.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
  EXPECT_GT(ikkuna.height(), alue.height() / 2);  // it grew
  EXPECT_LE(ikkuna.height() + kehys, alue.height());
}

}  // namespace
