// SPDX-License-Identifier: MIT
// Plan versions: the next free version name and the version dialog.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "frame/PERUS_versiot.h"
#include "frame/PlanFilesFixture.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TestFiles.h"

using namespace ralvo;

// The search starts at A whatever letter the plan has, so C_TILA with only C taken gives A_TILA.
// One letter and an underscore count as an old prefix and are replaced, also in lower case, but
// "AB" is not a prefix. The base name is cut to 28 characters; a long one without a prefix keeps
// its end.
TEST(UusiVersionNimi, NextFreeLetterBeforeTheBaseName) {
  const QString n40 = "Ylä-Rautiaisen perhetila ja vuokramaat 5";  // 40 characters
  ASSERT_EQ(n40.size(), 40);
  const QString n35 = QString(35, 'k');
  const struct {
    QString suunnitelma;
    QStringList olemassa;
    QString odotettu;  // empty: none free
  } cases[] = {
      {"TILA.s90", {}, "A_TILA.s90"},
      // An existing version is found whatever the case of its extension.
      {"TILA.s90", {"A_TILA.S90", "B_TILA.s90"}, "C_TILA.s90"},
      {"C_TILA.s90", {"C_TILA.s90"}, "A_TILA.s90"},
      {"C_TILA.s90", {"A_TILA.s90", "B_TILA.s90", "C_TILA.s90"}, "D_TILA.s90"},
      {"AB.s90", {}, "A_AB.s90"},
      {"b_koe.S90", {}, "A_koe.s90"},
      {n40 + ".s90", {}, "A_" + n40.right(28) + ".s90"},
      {QString(27, 'x') + ".s90", {}, "A_" + QString(27, 'x') + ".s90"},
      {"B_" + n35 + ".s90", {}, "A_" + n35.left(28) + ".s90"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suunnitelma.toStdString());
    QTemporaryDir dir;
    for (const QString& o : c.olemassa) test::writeFile(dir.filePath(o), "x");
    QString uusi;
    test::MessageScript none;
    EXPECT_TRUE(UusiVersionNimi(dir.filePath(c.suunnitelma), uusi));
    EXPECT_EQ(uusi, dir.filePath(c.odotettu));
  }
}

TEST(UusiVersionNimi, AllTwentySixTaken) {
  QTemporaryDir dir;
  // Odd character codes get "s90" and even ones "S90": A is 65, B is 66. Both spellings must count
  // as taken for the search to fail.
  for (char c = 'A'; c <= 'Z'; ++c)
    test::writeFile(dir.filePath(QString("%1_TILA.%2").arg(c).arg(c % 2 ? "s90" : "S90")), "x");
  QString uusi = "ennallaan";
  test::MessageScript none;
  EXPECT_FALSE(UusiVersionNimi(dir.filePath("TILA.s90"), uusi));
  // On failure the caller's text must stay as it was.
  EXPECT_EQ(uusi, "ennallaan");
}
