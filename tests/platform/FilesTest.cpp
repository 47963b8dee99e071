// Whole-file writes through a temporary file beside the target, the one name
// pattern of temporary files, and the sweep of what killed writers left.
#include "platform/Files.h"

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
#include <set>

#include "platform/db/DbFixture.h"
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
  // A failed sync of the folder comes after the rename: the new file is in
  // place, and the failure is told (it may not be on the disk).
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
      if (rc == 0) {
        EXPECT_GT(failAt, 2);
        EXPECT_EQ(test::readFile(target), fresh);
        break;
      }
      failed.insert(failedStep);
      EXPECT_EQ(rc, ENOSPC);
      EXPECT_EQ(test::readFile(target), failedStep == Step::FolderSync ? fresh : old);
      ASSERT_LT(failAt, 20);
    }
    EXPECT_EQ(failed, std::set<Step>({Step::Write, Step::Sync, Step::Rename, Step::FolderSync}));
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
      {"backupDatabase (a restore)", true, [&] { db::backupDatabase(plan, link); },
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

// A name that something has by the time of the rename is never replaced,
// whether the file system renames without replacing or only links.
TEST(TempFiles, RenameToAFreeNameLeavesATakenNameAsItWas) {
  HookReset reset;
  for (const bool linkOnly : {false, true}) {
    SCOPED_TRACE(linkOnly ? "hard link" : "no-replace rename");
    files::testing::setLinkRenameOnly(linkOnly);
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
  files::testing::setLinkRenameOnly(false);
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
