// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "frame/ProgramFolder.h"
#include "frame/forms/PERUS_ohje.h"
#include "platform/ui/Shell.h"
#include "platform/ui/Wait.h"
#include "platform/ui/forms/HelpWindow.h"
#include "support/IsolatedTrash.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/RecordingBrowser.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

using namespace ralvo;

TEST(NaytaOhje, ContextFollowsTheWindowsName) {
  test::TempProgramFolder folder;
  // The window's objectName alone picks the context here. frmLaskin and the empty name both get
  // 2000, the same number as Ohjelma, so 2000 doubles as the fallback.
  const struct {
    const char* name;
    int context;
  } cases[] = {
      {"Ohjelma", 2000},          {"frmLannoitus", 3020},
      {"Viljat", 3700},           {"frmNurmet", 3500},
      {"frmMuut", 3600},          {"frmAloitus", 8000},
      {"frmTilaJaVyohyke", 9500}, {"frmMarjat", 11120},
      {"frmLaskin", 2000},        {"", 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDialog form;
    form.setObjectName(c.name);
    NaytaOhje(&form);
    // Fatal on null, because the checks below dereference the window.
    ASSERT_NE(ui::helpWindow(), nullptr);
    EXPECT_EQ(ui::helpWindow()->context(), c.context);
    // The page is named after its context, so 3020 gives 3020.html; only the file name is
    // compared, not its folder.
    EXPECT_EQ(QFileInfo(ui::helpWindow()->pagePath()).fileName(),
              QString::number(c.context) + ".html");
  }
  NaytaOhje(nullptr);
  EXPECT_EQ(ui::helpWindow()->context(), 2000);
}

TEST(NaytaOhje, DialogsOwnContextWinsAndAnUnknownOneShowsTheGeneralPage) {
  test::TempProgramFolder folder;
  QDialog form;
  form.setObjectName("frmLannoitus");
  // By its name this form would get 3020; the explicit number overrides that.
  NaytaOhje(&form, 9500);
  EXPECT_EQ(ui::helpWindow()->context(), 9500);

  // The window keeps the number asked for, 4940, even though the page shown is the general one, so
  // context() doesn't tell which page was loaded.
  NaytaOhje(&form, 4940);
  EXPECT_EQ(ui::helpWindow()->context(), 4940);
  EXPECT_EQ(QFileInfo(ui::helpWindow()->pagePath()).fileName(), "yleinen.html");
  EXPECT_TRUE(ui::helpWindow()->toPlainText().contains("Ralvon ohje"));
  // Null means Qt's stack of override cursors is empty: each one set was also restored, on the
  // fallback path too.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is restored";
}

// ---------------------------------------------------------------- home page

TEST(SiirraHiiri, MovesThePointerToTheTwipPoint) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // A twip is 1/1440 inch, so at 96 dpi this is pixel (96, 48); each axis uses its own dpi.
  SiirraHiiri(1440, 720);  // one inch across, half an inch down
  EXPECT_EQ(QCursor::pos(), QPoint(qRound(screen->logicalDotsPerInchX()),
                                   qRound(screen->logicalDotsPerInchY() / 2)));
}
