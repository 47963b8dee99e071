// SPDX-License-Identifier: MIT
// The names the program gives itself and those of its menu entry.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "RalvoVersion.h"
#include "TestSourceDir.h"
#include "app/ProgramNames.h"
#include "support/TestFiles.h"

using namespace ralvo;

// A panel ties the program's windows to its menu entry by the desktop file
// name (Wayland) and by the window class the entry's StartupWMClass names
// (X11): both come from the entry's id, which names the packaged files.
TEST(ProgramNames, TheWindowsBelongToTheMenuEntry) {
  const QString name = QGuiApplication::applicationName();
  const QString shown = QGuiApplication::applicationDisplayName();
  const QString desktop = QGuiApplication::desktopFileName();
  setProgramNames();
  const QString id = QStringLiteral(RALVO_APP_ID);
  const QString packaging = QStringLiteral(RALVO_TEST_SOURCE_DIR "/packaging/");
  const QString entry = QString::fromUtf8(test::readFile(packaging + id + ".desktop"));
  const QString metainfo = QString::fromUtf8(test::readFile(packaging + id + ".metainfo.xml"));
  EXPECT_EQ(QGuiApplication::desktopFileName(), id);
  // Qt's X11 windows have the application's name as their class.
  EXPECT_TRUE(entry.contains("\nStartupWMClass=" + QGuiApplication::applicationName() + "\n"))
      << entry.toStdString();
  EXPECT_TRUE(metainfo.contains("<id>" + id + "</id>"));
  EXPECT_TRUE(metainfo.contains("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"));
  EXPECT_EQ(QGuiApplication::applicationVersion(), RALVO_VERSION);
  QGuiApplication::setApplicationName(name);
  QGuiApplication::setApplicationDisplayName(shown);
  QGuiApplication::setDesktopFileName(desktop);
}
