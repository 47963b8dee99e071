// Whole-file writes through a temporary file beside the target, the one name
// pattern of temporary files, and the sweep of what killed writers left.
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "support/TestFiles.h"

using namespace ralvo;
using files::testing::Step;

namespace {

QStringList everyFile(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Backdates a file to an hour before this program started.
void makeOld(const QString& path) {
  const time_t then = time_t(files::programStartNs() / 1000000000) - 3600;
  const struct utimbuf t { then, then };
  ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &t), 0) << path.toStdString();
}

struct HookReset {
  ~HookReset() { files::testing::setStepHook({}); }
};

}  // namespace

TEST(TempFiles, OneNamePatternBesideTheTargetAndGoneUnlessRenamed) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("Koti tila.s90"));
  QString path;
  {
    files::TempFile t(target);
    ASSERT_EQ(t.error(), 0);
    path = t.path();
    EXPECT_EQ(QFileInfo(path).absolutePath(), dir.path());
    EXPECT_TRUE(path.contains(QStringLiteral("/.Koti tila.s90.")));
    EXPECT_TRUE(files::isTempName(QFileInfo(path).fileName()));
    EXPECT_TRUE(QFileInfo::exists(path));
  }
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(everyFile(dir.path()).isEmpty());

  const struct {
    const char* name;
    bool temp;
  } names[] = {
      {".a.s90.0123abcd.ralvo-tmp", true},
      {".RALVO2.INI.ffffffff.ralvo-tmp", true},
      {".a.s90.0123abcd.ralvo-tmp-journal", true},
      {".a.s90.0123abcd.ralvo-tmp-wal", true},
      {".a.s90.0123abcd.ralvo-tmp-shm", true},
      {"a.s90", false},
      {"a.s90.0123abcd.ralvo-tmp", false},   // not hidden
      {".a.s90.0123abc.ralvo-tmp", false},   // seven digits
      {".a.s90.0123ABCD.ralvo-tmp", false},  // capitals
      {".a.s90.copy-0123abcd", false},
      {".a.s90.0123abcd.ralvo-tmp.bak", false},
      {".0123abcd.ralvo-tmp", false},
  };
  for (const auto& n : names)
    EXPECT_EQ(files::isTempName(QString::fromUtf8(n.name)), n.temp) << n.name;
}

TEST(TempFiles, WholeWriteAndCopyReplaceTheTargetOrLeaveItAsItWas) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("RALVO2.INI"));
  const QString source = dir.filePath(QStringLiteral("lahde.bin"));
  const QByteArray old("vanha sisalto\r\n");
  const QByteArray fresh(200000, 'x');  // more than one chunk of a copy
  test::writeFile(source, fresh);
  HookReset reset;

  // Every step failed in turn: the target stays the old file and nothing is
  // left beside it; then the step after the last one lets the write through.
  for (const bool copy : {false, true}) {
    for (int failAt = 1;; ++failAt) {
      SCOPED_TRACE((copy ? "copy, step " : "write, step ") + std::to_string(failAt));
      test::writeFile(target, old);
      int steps = 0;
      files::testing::setStepHook([&](Step s) {
        if (s == Step::Renamed) return 0;
        return ++steps == failAt ? ENOSPC : 0;
      });
      const int rc = copy ? files::copyWhole(source, target) : files::writeWhole(target, fresh);
      files::testing::setStepHook({});
      EXPECT_EQ(everyFile(dir.path()), QStringList({"RALVO2.INI", "lahde.bin"}));
      if (rc == 0) {
        EXPECT_GT(failAt, 2);
        EXPECT_EQ(test::readFile(target), fresh);
        break;
      }
      EXPECT_EQ(rc, ENOSPC);
      EXPECT_EQ(test::readFile(target), old);
      ASSERT_LT(failAt, 20);
    }
  }

  // A missing folder or source is an error, with no file made.
  EXPECT_EQ(files::writeWhole(dir.filePath(QStringLiteral("puuttuu/x")), old), ENOENT);
  EXPECT_EQ(files::copyWhole(dir.filePath(QStringLiteral("puuttuu")), target), ENOENT);
  EXPECT_EQ(files::copyWhole(dir.path(), target), EISDIR);
  EXPECT_EQ(test::readFile(target), fresh);
}

TEST(TempFiles, SweepRemovesOnlyStaleUnlockedTemporaries) {
  QTemporaryDir dir;
  const auto plant = [&](const QString& name, bool old) {
    const QString path = dir.filePath(name);
    test::writeFile(path, "x");
    if (old) makeOld(path);
    return path;
  };
  // Left by killed writers before this program started: removed.
  plant(QStringLiteral(".a.s90.0000000a.ralvo-tmp"), true);
  plant(QStringLiteral(".a.s90.0000000a.ralvo-tmp-journal"), true);
  plant(QStringLiteral(".RALVO2.INI.0000000b.ralvo-tmp"), true);
  plant(QStringLiteral(".b.s90.0000000c.ralvo-tmp-journal"), true);  // its file is gone already
  // Kept: the user's files, lookalikes, a file made after the start (another
  // copy of the program may be about to lock it), and its journal.
  plant(QStringLiteral("a.s90"), true);
  plant(QStringLiteral(".a.s90.tmp"), true);
  plant(QStringLiteral("a.s90.0000000d.ralvo-tmp"), true);
  plant(QStringLiteral(".c.s90.0000000e.ralvo-tmp"), false);
  plant(QStringLiteral(".c.s90.0000000e.ralvo-tmp-journal"), true);
  // Kept: one that a writer still holds, however old, and its journal.
  files::TempFile held(dir.filePath(QStringLiteral("d.s90")));
  ASSERT_EQ(held.error(), 0);
  makeOld(held.path());
  plant(QFileInfo(held.path()).fileName() + QStringLiteral("-journal"), true);
  // Kept: a link and a folder of the pattern's name.
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a.s90")),
                          dir.filePath(QStringLiteral(".e.s90.0000000f.ralvo-tmp"))));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".f.s90.00000010.ralvo-tmp")));

  const QStringList before = everyFile(dir.path());
  EXPECT_EQ(files::sweepTempFiles(dir.path()), 4);
  QStringList expected = before;
  for (const char* gone : {".a.s90.0000000a.ralvo-tmp", ".a.s90.0000000a.ralvo-tmp-journal",
                           ".RALVO2.INI.0000000b.ralvo-tmp", ".b.s90.0000000c.ralvo-tmp-journal"})
    expected.removeOne(QLatin1String(gone));
  EXPECT_EQ(everyFile(dir.path()), expected);
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral(".f.s90.00000010.ralvo-tmp"))).isDir());

  // Swept as a later program would see them: the new one goes, the held one stays.
  EXPECT_EQ(files::sweepTempFiles(dir.path(), files::programStartNs() + 3600'000'000'000), 2);
  EXPECT_TRUE(QFileInfo::exists(held.path()));
  EXPECT_EQ(files::sweepTempFiles(QString()), 0);
  EXPECT_EQ(files::sweepTempFiles(dir.filePath(QStringLiteral("puuttuu"))), 0);
}
