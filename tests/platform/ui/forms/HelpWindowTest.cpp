// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>

#include "platform/ui/forms/HelpWindow.h"
#include "support/ChildProcess.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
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

// What another program puts among the help pages is read as the guarded
// read reads: a pipe at a picture a page shows is not waited on, and a page
// grown far past any help page is not read whole (each in a child with a
// deadline; the kernel's read count tells what was read).
TEST(HelpWindow, APipeOrAHugeFileAmongThePagesIsNotWaitedOnOrReadWhole) {
  if (test::bytesRead() < 0) GTEST_SKIP() << "no read count in /proc";
  QTemporaryDir help;
  test::writeFile(help.filePath("yleinen.html"), "<p>Yleinen ohje</p>");
  test::writeFile(help.filePath("3020.html"), "<p>Kuvan ohje</p><img src=\"kuva.png\">");
  ASSERT_EQ(::mkfifo(QFile::encodeName(help.filePath("kuva.png")).constData(), 0600), 0);
  test::writeFile(help.filePath("3040.html"), "<p>");
  ASSERT_TRUE(QFile::resize(help.filePath("3040.html"), qint64(1) << 30));
  const struct {
    int context;
    const char* shows;  // some of the page's text
  } cases[] = {{3020, "Kuvan ohje"}, {3040, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.context);
    const int koodi = test::runInChild([&] {
      ::alarm(20);
      const qint64 before = test::bytesRead();
      ui::HelpWindow w;
      if (!w.showContext(help.path(), c.context)) return 1;
      w.show();
      // Laid out, so that the page's picture is asked for.
      w.findChild<QTextBrowser*>()->document()->size();
      QApplication::processEvents();
      if (test::bytesRead() - before > (qint64(64) << 20)) return 2;
      return w.toPlainText().contains(QLatin1String(c.shows)) ? 0 : 3;
    });
    EXPECT_EQ(koodi, 0) << "-1: waited on the pipe; 1: no page; 2: read past its bound; "
                           "3: not the page's text";
  }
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
