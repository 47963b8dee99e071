// SPDX-License-Identifier: MIT
// Whole-file writes through a temporary file beside the target, the one name
// pattern of temporary files, and the sweep of what killed writers left.
#include "platform/DiskSteps.h"
#include "platform/FileCopy.h"
#include "platform/FileErrors.h"
#include "platform/TempFile.h"
#include "platform/TempSweep.h"
#include "platform/WholeWrite.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <functional>
#include <new>
#include <optional>
#include <set>

#include "platform/db/DbFixture.h"
#include "support/FailOneStep.h"
#include "support/FileSizeLimit.h"
#include "support/OrdinaryUser.h"
#include "support/TestFiles.h"

using namespace ralvo;
using files::testing::Step;

namespace {
std::atomic<int> gMaskChanges{0};
}  // namespace

// Every umask call of this program passes here: one that sets another mask
// than the one in force is counted.
extern "C" mode_t umask(mode_t mask) {
  using Real = mode_t (*)(mode_t);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "umask"));
  const mode_t old = real(mask);
  if (old != mask) ++gMaskChanges;
  return old;
}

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

  // The program's own names, and names of that form it never gives.
  const QString own = files::tempName(QStringLiteral("a.s90"), 0x0123abcd);
  const QString mark = own.section(u'.', -2, -2);
  const struct {
    QString name;
    bool temp;
  } names[] = {
      {own, true},
      {files::tempName(QStringLiteral("RALVO2.INI"), 0xffffffff), true},
      {own + QStringLiteral("-journal"), true},
      {own + QStringLiteral("-wal"), true},
      {own + QStringLiteral("-shm"), true},
      {QStringLiteral("a.s90"), false},
      {own.mid(1), false},                                            // not hidden
      {QStringLiteral(".a.s90.0123abcd.ralvo-tmp"), false},           // no mark
      {QStringLiteral(".a.s90.0123abcd.00000000.ralvo-tmp"), false},  // not its mark
      {QStringLiteral(".b.s90.0123abcd.") + mark + QStringLiteral(".ralvo-tmp"), false},
      {QStringLiteral(".a.s90.0123abce.") + mark + QStringLiteral(".ralvo-tmp"), false},
      {own.toUpper(), false},
      {own + QStringLiteral(".bak"), false},
      {QStringLiteral(".0123abcd.") + mark + QStringLiteral(".ralvo-tmp"), false},
  };
  for (const auto& n : names) EXPECT_EQ(files::isTempName(n.name), n.temp) << n.name.toStdString();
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
  // A failed sync of the folder comes after the rename: the new file is in
  // place and the write succeeded, the failure told apart (the file may not
  // be on the disk).
  for (const bool copy : {false, true}) {
    std::set<Step> failed;
    for (int failAt = 1;; ++failAt) {
      SCOPED_TRACE((copy ? "copy, step " : "write, step ") + std::to_string(failAt));
      test::writeFile(target, old);
      int steps = 0;
      Step failedStep{};
      files::testing::setStepHook([&](Step s) {
        if (s == Step::Renamed || ++steps != failAt) return 0;
        failedStep = s;
        return ENOSPC;
      });
      const int rc = copy ? files::copyWhole(source, target) : files::writeWhole(target, fresh);
      files::testing::setStepHook({});
      EXPECT_EQ(everyFile(dir.path()), QStringList({"RALVO2.INI", "lahde.bin"}));
      if (failAt > steps) {
        EXPECT_GT(failAt, 2);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(files::unsyncedError(), 0);
        EXPECT_EQ(test::readFile(target), fresh);
        break;
      }
      failed.insert(failedStep);
      EXPECT_EQ(rc, failedStep == Step::FolderSync ? 0 : ENOSPC);
      EXPECT_EQ(files::unsyncedError(), failedStep == Step::FolderSync ? ENOSPC : 0);
      EXPECT_EQ(test::readFile(target), failedStep == Step::FolderSync ? fresh : old);
      ASSERT_LT(failAt, 20);
    }
    EXPECT_EQ(failed, std::set<Step>({Step::Write, Step::Sync, Step::Rename, Step::FolderSync}));

    // The rename itself refused, no step failed by hand: a folder stands at
    // the target. Its error comes back; the folder stays, nothing beside it.
    const QString folder = dir.filePath(QStringLiteral("kansio.ini"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const int rc = copy ? files::copyWhole(source, folder) : files::writeWhole(folder, fresh);
    EXPECT_EQ(rc, EISDIR);
    EXPECT_EQ(files::unsyncedError(), 0);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(everyFile(dir.path()), QStringList({"RALVO2.INI", "lahde.bin"}));
    ASSERT_TRUE(QDir(folder).removeRecursively());
  }

  // A missing folder or source is an error, with no file made.
  EXPECT_EQ(files::writeWhole(dir.filePath(QStringLiteral("puuttuu/x")), old), ENOENT);
  EXPECT_EQ(files::copyWhole(dir.filePath(QStringLiteral("puuttuu")), target), ENOENT);
  EXPECT_EQ(files::copyWhole(dir.path(), target), EISDIR);
  EXPECT_EQ(test::readFile(target), fresh);
}

// A copy's source another program left as a pipe or a link to a device is
// no file: both copies refuse it at once, read nothing of it and make no
// file (the child's files may not grow past 1 MiB, should one be read on).
TEST(TempFiles, ACopyOfAPipeOrADeviceIsRefusedUnread) {
  QTemporaryDir dir;
  const QString putki = dir.filePath(QStringLiteral("putki"));
  const QString laite = dir.filePath(QStringLiteral("laite"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(putki).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), laite));
  const QString target = dir.filePath(QStringLiteral("kopio"));
  for (const QString& source : {putki, laite})
    for (const bool freeName : {false, true}) {
      SCOPED_TRACE(source.toStdString() + (freeName ? ", to a free name" : ", whole"));
      const int koodi = test::runWithFileSizeLimit(1 << 20, [&] {
        ::alarm(10);
        const qint64 before = test::bytesRead();
        const int rc = freeName ? files::copyToFreeName(source, target, false)
                                : files::copyWhole(source, target, false);
        if (rc == 0) return 1;
        return test::bytesRead() - before > (64 << 10) ? 2 : 0;
      });
      EXPECT_EQ(koodi, 0) << "-1: waited on the source; 1: copied; 2: read it";
      EXPECT_EQ(everyFile(dir.path()), QStringList({"laite", "putki"}));
    }
}

// The pair as one write, each step failed alone: a failure before the
// second's rename answers so and leaves the old pair byte for byte; at the
// second's own rename the first is renamed already (its reader finds it
// stale); a failed folder sync after both renames is a write that happened.
TEST(TempFiles, APairWriteFailedAtAnyOneStepLeavesTheOldSecond) {
  QTemporaryDir dir;
  const QString first = dir.filePath(QStringLiteral("pelto.ndx"));
  const QString second = dir.filePath(QStringLiteral("pelto.dbf"));
  const QByteArray oldFirst("vanha indeksi"), oldSecond("vanha taulu");
  const QByteArray newFirst("uusi indeksi"), newSecond(200000, 'd');
  const QStringList pair({"pelto.dbf", "pelto.ndx"});
  HookReset reset;
  std::multiset<Step> failed;
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE("step " + std::to_string(failAt));
    test::writeFile(first, oldFirst);
    test::writeFile(second, oldSecond);
    std::optional<Step> failedStep;
    int renamedBefore = 0;
    const int rc = [&] {
      const test::FailOneStep fail(failAt);
      const int answer = files::writeWholePair(
          first, [&] { return newFirst; }, second, newSecond);
      failedStep = fail.failed();
      renamedBefore = fail.renamedBefore();
      return answer;
    }();
    EXPECT_EQ(everyFile(dir.path()), pair);
    if (!failedStep) {
      EXPECT_EQ(rc, 0);
      EXPECT_EQ(files::unsyncedError(), 0);
      EXPECT_EQ(test::readFile(first), newFirst);
      EXPECT_EQ(test::readFile(second), newSecond);
      break;
    }
    failed.insert(*failedStep);
    if (failedStep == Step::FolderSync) {
      EXPECT_EQ(rc, 0);
      EXPECT_EQ(files::unsyncedError(), ENOSPC);
      EXPECT_EQ(test::readFile(first), newFirst);
      EXPECT_EQ(test::readFile(second), newSecond);
    } else {
      EXPECT_NE(rc, 0);
      EXPECT_EQ(test::readFile(second), oldSecond);
      EXPECT_EQ(test::readFile(first), renamedBefore == 0 ? oldFirst : newFirst);
    }
    ASSERT_LT(failAt, 30);
  }
  EXPECT_EQ(failed, std::multiset<Step>({Step::Write, Step::Write, Step::Sync, Step::Sync,
                                         Step::Rename, Step::Rename, Step::FolderSync}));

  // The first's bytes could not be made (their thread failed): that reaches
  // the caller, and nothing is renamed or left.
  test::writeFile(first, oldFirst);
  test::writeFile(second, oldSecond);
  EXPECT_THROW(files::writeWholePair(
                   first, []() -> QByteArray { throw std::bad_alloc(); }, second, newSecond),
               std::bad_alloc);
  EXPECT_EQ(test::readFile(first), oldFirst);
  EXPECT_EQ(test::readFile(second), oldSecond);
  EXPECT_EQ(everyFile(dir.path()), pair);
}

TEST(TempFiles, SweepRemovesOnlyStaleUnlockedTemporaries) {
  QTemporaryDir dir;
  const auto plant = [&](const QString& name, bool old) {
    const QString path = dir.filePath(name);
    test::writeFile(path, "x");
    if (old) makeOld(path);
    return path;
  };
  const QString a = files::tempName(QStringLiteral("a.s90"), 0xa);
  const QString ralvo2 = files::tempName(QStringLiteral("RALVO2.INI"), 0xb);
  const QString b = files::tempName(QStringLiteral("b.s90"), 0xc);
  const QString c = files::tempName(QStringLiteral("c.s90"), 0xe);
  // Left by killed writers before this program started: removed.
  plant(a, true);
  plant(a + QStringLiteral("-journal"), true);
  plant(ralvo2, true);
  plant(b + QStringLiteral("-journal"), true);  // its file is gone already
  // Kept: the user's files, lookalikes (one of the form with no mark of
  // ours), a file made after the start (another copy of the program may be
  // about to lock it), and its journal.
  plant(QStringLiteral("a.s90"), true);
  plant(QStringLiteral(".a.s90.tmp"), true);
  plant(a.mid(1), true);
  plant(QStringLiteral(".muistio.12345678.ralvo-tmp"), true);
  plant(c, false);
  plant(c + QStringLiteral("-journal"), true);
  // Kept: one that a writer still holds, however old, and its journal.
  files::TempFile held(dir.filePath(QStringLiteral("d.s90")));
  ASSERT_EQ(held.error(), 0);
  makeOld(held.path());
  plant(QFileInfo(held.path()).fileName() + QStringLiteral("-journal"), true);
  // Kept: a link and a folder of the pattern's name.
  const QString e = files::tempName(QStringLiteral("e.s90"), 0xf);
  const QString f = files::tempName(QStringLiteral("f.s90"), 0x10);
  ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a.s90")), dir.filePath(e)));
  ASSERT_TRUE(QDir(dir.path()).mkdir(f));

  const QStringList before = everyFile(dir.path());
  EXPECT_EQ(files::sweepTempFiles(dir.path()), 4);
  QStringList expected = before;
  for (const QString& gone :
       {a, a + QStringLiteral("-journal"), ralvo2, b + QStringLiteral("-journal")})
    expected.removeOne(gone);
  EXPECT_EQ(everyFile(dir.path()), expected);
  EXPECT_TRUE(QFileInfo(dir.filePath(f)).isDir());

  // Swept as a later program would see them: the new one goes, the held one stays.
  EXPECT_EQ(files::sweepTempFiles(dir.path(), files::programStartNs() + 3600'000'000'000), 2);
  EXPECT_TRUE(QFileInfo::exists(held.path()));
  EXPECT_EQ(files::sweepTempFiles(QString()), 0);
  EXPECT_EQ(files::sweepTempFiles(dir.filePath(QStringLiteral("puuttuu"))), 0);
}

// The sweeps take the program's own leftovers and nothing of the user's
// named in their form: in the program folder, a farm folder under it, and
// the folder outside it where a plan's link ends. A folder a link under the
// program folder leads to is not the program's to sweep: its own leftover
// there stays too.
TEST(TempFiles, TheSweepsTakeOnlyTheProgramsOwnAndNeverGoThroughAFolderLink) {
  QTemporaryDir ohjelma, muualla, linkin;
  const QString tila = ohjelma.filePath(QStringLiteral("r_kartat/tila1"));
  ASSERT_TRUE(QDir().mkpath(tila));
  ASSERT_TRUE(QFile::link(linkin.path(), ohjelma.filePath(QStringLiteral("r_kartat/tila2"))));
  const QString suunnitelma = muualla.filePath(QStringLiteral("Koti.s90"));
  test::writeFile(suunnitelma, "x");
  ASSERT_TRUE(QFile::link(suunnitelma, ohjelma.filePath(QStringLiteral("Koti.s90"))));
  const QString kayttajan = QStringLiteral(".muistio.12345678.ralvo-tmp");
  const QString oma = files::tempName(QStringLiteral("Koti.s90"), 0x12345678);
  const struct {
    const char* paikka;
    QString kansio;
    bool omaLahtee;
  } paikat[] = {
      {"the program folder", ohjelma.path(), true},
      {"a farm folder", tila, true},
      {"where a plan's link ends", muualla.path(), true},
      {"a folder a link under the program folder leads to", linkin.path(), false},
  };
  for (const auto& p : paikat)
    for (const QString& n : {kayttajan, oma, oma + QStringLiteral("-journal")}) {
      test::writeFile(QDir(p.kansio).filePath(n), "x");
      makeOld(QDir(p.kansio).filePath(n));
    }
  files::sweepTempFilesUnder(ohjelma.path());
  files::sweepTempFilesBeside(ohjelma.filePath(QStringLiteral("Koti.s90")));
  for (const auto& p : paikat) {
    SCOPED_TRACE(p.paikka);
    const QDir k(p.kansio);
    EXPECT_TRUE(QFileInfo::exists(k.filePath(kayttajan)));
    EXPECT_NE(QFileInfo::exists(k.filePath(oma)), p.omaLahtee);
    EXPECT_NE(QFileInfo::exists(k.filePath(oma + QStringLiteral("-journal"))), p.omaLahtee);
  }
  EXPECT_EQ(test::readFile(suunnitelma), QByteArray("x"));
}

namespace {

// A symbolic link; a test failure when it cannot be made.
void makeLink(const QString& target, const QString& link) {
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
            0)
      << link.toStdString();
}

QString linkText(const QString& link) {
  char buffer[4096];
  const ssize_t n = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
  return n < 0 ? QString() : QFile::decodeName(QByteArray(buffer, n));
}

int rowsOf(const QString& plan) {
  db::Database d(plan);
  return d.openQuery(QStringLiteral("SELECT COUNT(*) FROM T")).field(0).toInt32();
}

}  // namespace

// A settings file, variety file or plan kept as a link to a shared folder
// stays a link: the shared file is the one that changes.
TEST(TempFiles, WritesGoThroughLinksToTheFileTheyEndAt) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("oma"));
  QDir(dir.path()).mkpath(QStringLiteral("jaettu"));
  const QString own = dir.filePath(QStringLiteral("oma"));
  const QString shared = dir.filePath(QStringLiteral("jaettu"));
  const QString real = shared + QStringLiteral("/tiedosto");
  const QString source = dir.filePath(QStringLiteral("lahde"));
  // Two links: a relative one in the own folder to an absolute one in the shared.
  const QString link = own + QStringLiteral("/linkki");
  makeLink(QStringLiteral("../jaettu/valilinkki"), link);
  makeLink(real, shared + QStringLiteral("/valilinkki"));
  const QString plan = [&] {
    const QString p = dir.filePath(QStringLiteral("plan.s90"));
    test::makeDatabase(p, "CREATE TABLE T (a); INSERT INTO T VALUES (1), (2), (3);");
    return p;
  }();

  const struct {
    const char* what;
    bool database;
    std::function<void()> write;
    std::function<void()> check;
  } writers[] = {
      {"writeWhole", false, [&] { EXPECT_EQ(files::writeWhole(link, "uusi"), 0); },
       [&] { EXPECT_EQ(test::readFile(real), "uusi"); }},
      {"copyWhole", false,
       [&] {
         test::writeFile(source, "kopio");
         EXPECT_EQ(files::copyWhole(source, link), 0);
       },
       [&] { EXPECT_EQ(test::readFile(real), "kopio"); }},
      {"renameOver", false,
       [&] {
         test::writeFile(shared + QStringLiteral("/valmis"), "valmis");
         EXPECT_EQ(files::renameOver(shared + QStringLiteral("/valmis"), link), 0);
       },
       [&] { EXPECT_EQ(test::readFile(real), "valmis"); }},
      {"compactDatabase", true, [&] { db::compactDatabase(link); },
       [&] { EXPECT_EQ(rowsOf(real), 1); }},
      {"backupDatabase (a restore)", true,
       [&] { db::backupDatabase(plan, link, files::Links::Follow); },
       [&] { EXPECT_EQ(rowsOf(real), 3); }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.what);
    QFile::remove(real);
    if (w.database)
      test::makeDatabase(real, "CREATE TABLE T (a); INSERT INTO T VALUES (1);");
    else
      test::writeFile(real, "vanha");
    w.write();
    db::closeIdleConnections();
    w.check();
    db::closeIdleConnections();
    EXPECT_EQ(linkText(link), QStringLiteral("../jaettu/valilinkki"));
    EXPECT_EQ(linkText(shared + QStringLiteral("/valilinkki")), real);
    EXPECT_EQ(everyFile(own), QStringList{"linkki"});
    EXPECT_EQ(everyFile(shared), QStringList({"tiedosto", "valilinkki"}));
  }

  // A link to a file not there yet makes the file; links in a loop are refused.
  QFile::remove(real);
  EXPECT_EQ(files::writeWhole(link, "uusi"), 0);
  EXPECT_EQ(test::readFile(real), "uusi");
  makeLink(QStringLiteral("kehä"), own + QStringLiteral("/kehä"));
  EXPECT_EQ(files::writeWhole(own + QStringLiteral("/kehä"), "x"), ELOOP);
  EXPECT_EQ(linkText(own + QStringLiteral("/kehä")), QStringLiteral("kehä"));
  EXPECT_EQ(everyFile(own), QStringList({"kehä", "linkki"}));
}

// The links are followed once, when the temporary file is made: a link put
// at the file they ended at before the rename is replaced, not followed into
// a folder the write does not sync. A link, even one to nothing, has a name
// that must be free.
TEST(TempFiles, LinksAreFollowedOnceAndALinkToNothingHasItsName) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("muu"));
  const QString target = dir.filePath(QStringLiteral("pelto.dbf"));
  const QString first = dir.filePath(QStringLiteral("pelto.ndx"));
  const QString elsewhere = dir.filePath(QStringLiteral("muu/pelto.dbf"));
  HookReset reset;
  const struct {
    const char* what;
    std::function<int()> write;
  } writers[] = {
      {"writeWhole", [&] { return files::writeWhole(target, "uusi"); }},
      {"writeWholePair",
       [&] {
         return files::writeWholePair(
             first, [] { return QByteArray("i"); }, target, "uusi");
       }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.what);
    QFile::remove(target);
    test::writeFile(target, "vanha");
    test::writeFile(elsewhere, "muu");
    // Another program makes the target a link just before the rename.
    files::testing::setStepHook([&](Step s) {
      if (s == Step::Rename && QFileInfo(target).isFile() && !QFileInfo(target).isSymLink()) {
        QFile::remove(target);
        makeLink(elsewhere, target);
      }
      return 0;
    });
    EXPECT_EQ(w.write(), 0);
    files::testing::setStepHook({});
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(test::readFile(target), "uusi");
    EXPECT_EQ(test::readFile(elsewhere), "muu");
    EXPECT_EQ(everyFile(dir.filePath(QStringLiteral("muu"))), QStringList{"pelto.dbf"});
  }

  const QString dangling = dir.filePath(QStringLiteral("linkki"));
  const QString nothing = dir.filePath(QStringLiteral("ei-ole"));
  makeLink(QStringLiteral("ei-ole"), dangling);
  EXPECT_EQ(files::copyToFreeName(target, dangling), EEXIST);
  {
    files::TempFile t(dangling);
    ASSERT_EQ(t.error(), 0);
    EXPECT_EQ(t.renameToFreeTarget(), EEXIST);
  }
  EXPECT_FALSE(QFileInfo::exists(nothing));
  EXPECT_EQ(linkText(dangling), QStringLiteral("ei-ole"));
  EXPECT_EQ(everyFile(dir.path()), QStringList({"linkki", "pelto.dbf", "pelto.ndx"}));
}

// A name that something has by the time of the rename is never replaced,
// whether the file system renames without replacing, only links, or has
// neither and is checked just before a plain rename.
TEST(TempFiles, RenameToAFreeNameLeavesATakenNameAsItWas) {
  HookReset reset;
  using files::testing::FreeRename;
  for (const FreeRename how :
       {FreeRename::NoReplace, FreeRename::HardLink, FreeRename::CheckThenRename}) {
    SCOPED_TRACE(how == FreeRename::NoReplace  ? "no-replace rename"
                 : how == FreeRename::HardLink ? "hard link"
                                               : "check, then a plain rename");
    files::testing::setFreeRename(how);
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("uusi.tmp"));
    const QString free = dir.filePath(QStringLiteral("vapaa"));
    const QString taken = dir.filePath(QStringLiteral("varattu"));
    const QString dangling = dir.filePath(QStringLiteral("linkki"));
    test::writeFile(taken, "toisen");
    makeLink(QStringLiteral("ei-ole"), dangling);
    test::writeFile(fresh, "uusi");
    EXPECT_EQ(files::renameToFreeName(fresh, taken), EEXIST);
    EXPECT_EQ(files::renameToFreeName(fresh, dangling), EEXIST);
    EXPECT_EQ(test::readFile(taken), "toisen");
    EXPECT_EQ(linkText(dangling), QStringLiteral("ei-ole"));
    EXPECT_EQ(files::renameToFreeName(fresh, free), 0);
    EXPECT_EQ(test::readFile(free), "uusi");
    EXPECT_EQ(everyFile(dir.path()), QStringList({"linkki", "vapaa", "varattu"}));

    // Made by someone else just before the rename of a copy.
    const QString target = dir.filePath(QStringLiteral("kohde"));
    files::testing::setStepHook([&](Step s) {
      if (s == Step::Rename) test::writeFile(target, "toisen");
      return 0;
    });
    EXPECT_EQ(files::copyToFreeName(free, target), EEXIST);
    files::testing::setStepHook({});
    EXPECT_EQ(test::readFile(target), "toisen");
    EXPECT_EQ(files::copyToFreeName(free, dir.filePath(QStringLiteral("kopio"))), 0);
    EXPECT_EQ(everyFile(dir.path()), QStringList({"kohde", "kopio", "linkki", "vapaa", "varattu"}));
  }
  files::testing::setFreeRename(FreeRename::NoReplace);
}

// The mask is read, never set: a file another thread makes while it is set
// to 0 to be read would be open to everyone.
TEST(TempFiles, ANewFileTakesTheMaskWhichIsNeverChanged) {
  QTemporaryDir dir;
  for (const mode_t mask : {mode_t(027), mode_t(077), mode_t(002)}) {
    const mode_t before = ::umask(mask);
    const int changes = gMaskChanges;
    const QString target = dir.filePath(QStringLiteral("uusi%1").arg(mask, 0, 8));
    EXPECT_EQ(files::writeWhole(target, "x"), 0);
    EXPECT_EQ(gMaskChanges - changes, 0);
    ::umask(before);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
  }
}

// A read-only file of the user's own in a folder the user may write: the
// whole-file writers leave it as it is and say so; a plain rename (as a
// plan's compaction makes) still replaces it.
TEST(TempFiles, AReadOnlyTargetIsNotReplaced) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("RALVO2.INI"));
  const QString other = dir.filePath(QStringLiteral("pari.ndx"));
  const QString source = dir.filePath(QStringLiteral("lahde"));
  test::writeFile(source, "lahde");
  test::giveToOrdinaryUser(dir.path());
  const struct {
    const char* what;
    std::function<int()> write;
  } writers[] = {
      {"writeWhole", [&] { return files::writeWhole(target, "uusi"); }},
      {"copyWhole", [&] { return files::copyWhole(source, target); }},
      {"writeWholePair, first",
       [&] {
         return files::writeWholePair(
             target, [] { return QByteArray("i"); }, other, "t");
       }},
      {"writeWholePair, second",
       [&] {
         return files::writeWholePair(
             other, [] { return QByteArray("i"); }, target, "t");
       }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.what);
    test::writeFile(other, "pari");
    test::writeFile(target, "vanha");
    test::giveToOrdinaryUser(target);
    ASSERT_TRUE(
        QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const int answer = test::runAsOrdinaryUser([&] {
      const int rc = w.write();
      if (rc != EACCES) return 1;
      return files::causeText(rc, target) ==
                     QStringLiteral("RALVO2.INI: tiedosto on kirjoitussuojattu.")
                 ? 0
                 : 2;
    });
    EXPECT_EQ(answer, 0) << "1: not refused, 2: another cause";
    EXPECT_EQ(test::readFile(target), "vanha");
    EXPECT_EQ(test::readFile(other), "pari");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(everyFile(dir.path()), QStringList({"RALVO2.INI", "lahde", "pari.ndx"}));
  }
  // The folder's own protection keeps its cause.
  EXPECT_EQ(files::causeText(EACCES, other),
            QStringLiteral("Levy tai kansio on kirjoitussuojattu."));
  test::writeFile(source, "valmis");
  EXPECT_EQ(files::renameOver(source, target), 0);
  EXPECT_EQ(test::readFile(target), "valmis");
}

// Where the mask cannot be read, a new file is made as private as the
// strictest mask would make it, never open to all.
TEST(TempFiles, ANewFileIsPrivateWhenTheMaskCannotBeRead) {
  QTemporaryDir dir;
  const QString noMask = dir.filePath(QStringLiteral("ei-maskia"));
  test::writeFile(noMask, "Name:\tralvo\nUid:\t1000\t1000\t1000\t1000\n");
  const QString badMask = dir.filePath(QStringLiteral("huono-maski"));
  test::writeFile(badMask, "Umask:\t0x22\n");
  const QString mask022 = dir.filePath(QStringLiteral("maski-022"));
  test::writeFile(mask022, "Name:\tralvo\nUmask:\t0022\n");
  const struct {
    QString status;
    mode_t mode;
  } cases[] = {
      {dir.filePath(QStringLiteral("puuttuu")), 0600},
      {noMask, 0600},
      {badMask, 0600},
      {mask022, 0644},
  };
  struct Restore {
    mode_t mask = ::umask(002);
    ~Restore() {
      files::testing::setStatusFile(QString());
      ::umask(mask);
    }
  } restore;
  int n = 0;
  for (const auto& c : cases) {
    files::testing::setStatusFile(c.status);
    const QString target = dir.filePath(QStringLiteral("uusi%1").arg(++n));
    EXPECT_EQ(files::writeWhole(target, "x"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.mode) << c.status.toStdString();
  }
}
