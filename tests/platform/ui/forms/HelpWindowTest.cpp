// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/ui/forms/HelpWindow.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

TEST(HelpPage, OwnPageElseTheGeneralPageElseNone) {
  test::TempProgramFolder folder;
  const QString help = folder.file("help");
  EXPECT_EQ(QFileInfo(ui::helpPagePath(help, 3020)).fileName(), "3020.html");
  EXPECT_EQ(QFileInfo(ui::helpPagePath(help, 4940)).fileName(), "yleinen.html");
  EXPECT_EQ(QFileInfo(ui::helpPagePath(help, -1)).fileName(), "yleinen.html");

  QTemporaryDir empty;
  EXPECT_TRUE(ui::helpPagePath(empty.path(), 3020).isEmpty());
  EXPECT_TRUE(ui::helpPagePath(QString(), 3020).isEmpty());
}

TEST(HelpWindow, ShowsThePageInOneWindowAndClosesAtShutdown) {
  test::TempProgramFolder folder;
  ASSERT_TRUE(ui::showHelp(8000));
  ui::HelpWindow* w = ui::helpWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->context(), 8000);
  EXPECT_TRUE(w->toPlainText().contains("Laaditut suunnitelmat"));
  EXPECT_TRUE(w->windowTitle().contains("Aloitusikkuna"));

  ASSERT_TRUE(ui::showHelp(123456));
  EXPECT_EQ(ui::helpWindow(), w) << "a second request reuses the window";
  EXPECT_EQ(QFileInfo(w->pagePath()).fileName(), "yleinen.html");

  ui::closeHelp();
  EXPECT_EQ(ui::helpWindow(), nullptr);
}

TEST(HelpWindow, NothingOpensWithoutHelpPages) {
  QTemporaryDir empty;
  ui::installHelp(empty.path());
  EXPECT_FALSE(ui::showHelp(2000));
  EXPECT_EQ(ui::helpWindow(), nullptr);
  ui::installHelp({});
}

TEST(HelpWindow, OpenedFromAModalDialogIsUsableBesideIt) {
  test::TempProgramFolder folder;
  QDialog dialog;
  bool blocked = true;
  test::onNextModal([&](QWidget* d) {
    ui::showHelp(3700, d);
    // A window outside the modal dialog's family would get no input.
    blocked = ui::helpWindow()->parentWidget() != d;
    test::reject(d);
  });
  dialog.exec();
  EXPECT_FALSE(blocked);
}
