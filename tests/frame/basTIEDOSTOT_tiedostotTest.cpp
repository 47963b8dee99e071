// SPDX-License-Identifier: MIT
// File helpers: whether a file exists, and the byte copy that makes a plan
// from the template.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "frame/basTIEDOSTOT_tiedostot.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "support/CrashedFile.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// Checks TiedostoLoytyy and copyFileBytes against real files in a temporary folder that each test
// makes for itself. The first test pins down which paths bring a warning box, using a
// MessageScript to answer it. The copy tests compare source and target byte for byte, then look at
// what lies around the target: its permissions, a leftover journal, and the folder listing after a
// failure. Failures part-way are forced through failCopyAtWrite, a switch that is set before a
// copy and put back to 0 after it.
const QString kNotFound = QStringLiteral(
    "Haettavaa tiedostoa ei löydy levyltä. Tiedosto on poistettu tai kansio on väärä.");

// The i / 251 term is there to break the repetition: i * 7 alone gives the same byte every 256
// positions. With it, index 0 gives 0 but index 256 gives 1792 + 1, that is 1 after the mask.
// Blocks 65536 bytes apart differ too, so a chunk repeated or written at the wrong offset shows up
// in the comparison. The array starts uninitialized, which is fine because the loop sets each
// byte.
QByteArray pattern(int size) {
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) b[i] = char((i * 7 + i / 251) & 0xff);
  return b;
}

}  // namespace

TEST(TiedostoLoytyy, FileFolderAndMissingPath) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("tila.s90"));
  test::writeFile(file, "x");
  {
    test::MessageScript none;  // no box in these cases
    EXPECT_TRUE(TiedostoLoytyy(file, true));
    // An existing folder does not count as a file, but it brings no warning even when the second
    // argument is true.
    EXPECT_FALSE(TiedostoLoytyy(dir.path(), true));
    EXPECT_FALSE(TiedostoLoytyy(dir.filePath(QStringLiteral("puuttuu.s90")), false));
  }
  // One answer for each of the three missing paths below.
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
  // A missing file in an existing folder, a file in a missing folder and a null path all end in
  // the same warning.
  for (const QString& missing : {dir.filePath(QStringLiteral("puuttuu.s90")),
                                 dir.filePath(QStringLiteral("ei/kansiota/tila.s90")), QString()}) {
    EXPECT_FALSE(TiedostoLoytyy(missing, true)) << missing.toStdString();
    EXPECT_EQ(script.lastText(), kNotFound);
    EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning);
  }
}

TEST(CopyFileBytes, PlanFromTemplateIsByteForByteAndWritable) {
  QTemporaryDir dir;
  const QString templ = dir.filePath(QStringLiteral("suunR90.db"));
  // The template is copied first so that the permission change below does not touch the shared
  // data file.
  ASSERT_TRUE(QFile::copy(test::TempPlan::dataFile(QStringLiteral("suunR90.db")), templ));
  // Nobody may write to the template now. A copy that took over these permissions unchanged would
  // give a plan that cannot be saved.
  QFile::setPermissions(templ, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

  const QString plan = dir.filePath(QStringLiteral("uusi.s90"));
  ASSERT_TRUE(copyFileBytes(templ, plan));
  EXPECT_EQ(test::readFile(plan), test::readFile(templ));
  EXPECT_TRUE(QFile::permissions(plan) & QFile::WriteOwner);
  EXPECT_TRUE(QFile::permissions(plan) & QFile::ReadOther);

  // Several chunks, and over an existing target.
  const QString big = dir.filePath(QStringLiteral("iso.bin"));
  // The target still holds the plan copied above, so the comparison also fails if any of its old
  // bytes survive.
  test::writeFile(big, pattern(300000));
  ASSERT_TRUE(copyFileBytes(big, plan));
  EXPECT_EQ(test::readFile(plan), pattern(300000));
  // An empty file copies as an empty file.
  const QString empty = dir.filePath(QStringLiteral("tyhja"));
  test::writeFile(empty, QByteArray());
  ASSERT_TRUE(copyFileBytes(empty, dir.filePath(QStringLiteral("tyhja2"))));
  // QFileInfo::size() gives 0 for a missing file as well, so the size alone would not prove that
  // the copy was made.
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("tyhja2"))));
  EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("tyhja2"))).size(), 0);
}

TEST(CopyFileBytes, ANewPlanNeverTakesTheJournalOfTheFileItReplaces) {
  QTemporaryDir dir;
  const QString templ = test::TempPlan::dataFile(QStringLiteral("suunR90.db"));
  for (const auto kind : {test::Leftover::HotJournal, test::Leftover::JournalOfARemovedFile}) {
    // The kind's number goes into both file names, so the second round does not meet files from
    // the first.
    const QString plan = dir.filePath(QStringLiteral("uusi%1.s90").arg(int(kind)));
    test::leaveCrashedFile(dir.filePath(QStringLiteral("tyo%1.db").arg(int(kind))), plan, kind);
    ASSERT_TRUE(copyFileBytes(templ, plan));
    // SQLite looks for a journal by the database's name plus "-journal". One left beside the new
    // plan could be played back into it on opening, so the copy has to remove it.
    EXPECT_FALSE(QFileInfo::exists(plan + QStringLiteral("-journal")));
    EXPECT_EQ(test::readFile(plan), test::readFile(templ));
    // Opened only after the byte comparison, since opening is the moment when a leftover journal
    // would change the file. The template has no rows in LOHKOT, so a row here would come from the
    // old file.
    db::Database d(plan);
    EXPECT_EQ(d.openQuery(QStringLiteral("SELECT COUNT(*) FROM LOHKOT")).field(0).toInt32(), 0);
  }
  // Runs after both Database objects are gone and before dir is destroyed and takes the folder
  // with it.
  db::closeIdleConnections();
}

TEST(CopyFileBytes, FailedCopyLeavesNothingBehind) {
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("lahde.s90"));
  test::writeFile(source, pattern(200000));
  const QString existing = dir.filePath(QStringLiteral("vanha.s90"));
  test::writeFile(existing, "vanha sisältö");
  // Taken once both files exist, and with hidden entries included, so that a half-written or
  // temporary file under any name makes the later listing differ.
  const QStringList entriesBefore =
      QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  struct Case {
    const char* name;
    QString source;
    QString target;
    // Which write is to fail, 0 for none. With 2 the first write succeeds, so there is already
    // partial output to clear away.
    int failAtWrite;
    int number;
  } cases[] = {
      {"disk full part-way, new target", source, dir.filePath(QStringLiteral("uusi.s90")), 2, 61},
      {"disk full part-way, existing target", source, existing, 2, 61},
      {"missing source", dir.filePath(QStringLiteral("eiole.s90")),
       dir.filePath(QStringLiteral("uusi.s90")), 0, 53},
      {"source is a folder", dir.path(), dir.filePath(QStringLiteral("uusi.s90")), 0, 75},
      {"target is a folder", source, dir.path(), 0, 75},
      {"target folder missing", source, dir.filePath(QStringLiteral("ei/uusi.s90")), 0, 76},
  };
  for (const Case& c : cases) {
    test::MessageScript none;  // the copy itself shows nothing
    // Makes sure the number checked below was set by this round and not by an earlier case.
    clearCurrentError();
    ralvo::testing::failCopyAtWrite(c.failAtWrite);
    EXPECT_FALSE(copyFileBytes(c.source, c.target)) << c.name;
    // Switched off before the checks so that no later copy fails because of this case.
    ralvo::testing::failCopyAtWrite(0);
    EXPECT_EQ(currentError().number, c.number) << c.name;
    EXPECT_FALSE(currentError().description.isEmpty()) << c.name;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              entriesBefore)
        << c.name;
    // Checked in every round, but it matters most when this file is the target: a failure part-way
    // must leave the old contents whole.
    EXPECT_EQ(test::readFile(existing), QByteArray("vanha sisältö")) << c.name;
  }
}
