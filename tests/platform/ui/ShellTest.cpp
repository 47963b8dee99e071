// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/ui/Shell.h"
#include "support/IsolatedTrash.h"
#include "support/QtPrinters.h"
#include "support/RecordingBrowser.h"

using namespace ralvo;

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
