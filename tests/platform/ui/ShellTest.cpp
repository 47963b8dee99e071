// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/ui/Shell.h"
#include "support/IsolatedTrash.h"
#include "support/QtPrinters.h"
#include "support/RecordingBrowser.h"

using namespace ralvo;

// Checks openWebPage with a recording launcher and moveToTrash inside an isolated trash. Web
// addresses are judged by both the returned value and what reached the launcher, files by where
// they are afterwards.
TEST(WebOpener, OpensOnlyHttpAndHttpsAddresses) {
  const struct {
    const char* address;
    bool opens;
  } cases[] = {
      {"https://www.example.fi/ralvo", true},
      {"http://example.fi", true},
      {"HTTPS://EXAMPLE.FI/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.fi/", false},
      {"mailto:neuvonta@example.fi", false},
      {"http://", false},
      {"/usr/bin/xterm", false},
      {"", false},
  };
  test::RecordingBrowser launcher;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // The launcher serves all rows, so earlier addresses must go before the size is compared.
    launcher.opened.clear();
    EXPECT_EQ(ui::openWebPage(QUrl(QString::fromUtf8(c.address))), c.opens);
    EXPECT_EQ(launcher.opened.size(), c.opens ? 1 : 0);
  }
}

TEST(WebOpener, ReportsTheLaunchersFailure) {
  test::RecordingBrowser launcher;
  launcher.result = false;
  EXPECT_FALSE(ui::openWebPage(QUrl("https://example.fi/")));
}

TEST(Trash, MovesAFileIntoTheTrashAndFailsOnAMissingOne) {
  test::IsolatedTrash trash;
  const QString path = trash.makeFile("vanha.s90");
  EXPECT_TRUE(ui::moveToTrash(path));
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(QFileInfo::exists(trash.trashFiles() + "/vanha.s90"));

  EXPECT_FALSE(ui::moveToTrash(trash.home() + "/eiole.s90"));
}

// A new account has no data folder yet: the file still goes to the user's own
// trash, made for it, and nothing is put in the working folder (where the
// program was started, its own folder given by --kansio).
TEST(Trash, MakesTheUsersTrashWhereTheDataFolderIsMissing) {
  test::IsolatedTrash trash;
  // Two steps up from the trash's files folder is the data folder that holds the trash.
  const QString data = QFileInfo(trash.trashFiles() + QStringLiteral("/../..")).absoluteFilePath();
  ASSERT_TRUE(QDir(data).removeRecursively());
  const QString file = trash.makeFile(QStringLiteral("pelto.dbf"));
  QTemporaryDir program;
  const QString was = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(program.path()));
  const bool moved = ui::moveToTrash(file);
  // The working folder belongs to the whole process, so it is put back before the results are
  // checked and before the temporary folder is deleted.
  QDir::setCurrent(was);
  EXPECT_TRUE(moved);
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_TRUE(QFileInfo::exists(trash.trashFiles() + QStringLiteral("/pelto.dbf")));
  // Hidden entries are listed too, so a trash folder with a leading dot would be noticed.
  EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
}
