// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "DbFixture.h"
#include "platform/db/LockHooks.h"
#include "support/ChildProcess.h"
#include "support/LockHolder.h"
#include "support/OrdinaryUser.h"

using namespace ralvo;
using test::errorOf;

class OpenLock : public test::DbTest {
 protected:
  static pid_t startHolder(const QString& plan) { return test::holdPlanLockInChild(plan); }
  static void stop(pid_t pid) { test::killChild(pid); }
};

TEST_F(OpenLock, HeldByAnotherProcessUntilItDies) {
  const QString plan = samplePlan();
  EXPECT_EQ(errorOf([&] { db::checkPlanLock(plan); }), 0);
  const pid_t child = startHolder(plan);

  clearCurrentError();
  EXPECT_EQ(errorOf([&] { db::checkPlanLock(plan); }), db::kPlanLocked);
  EXPECT_EQ(currentError().number, db::kPlanLocked);
  db::PlanLock mine;
  EXPECT_EQ(errorOf([&] { mine.acquire(plan); }), db::kPlanLocked);
  EXPECT_FALSE(mine.held());
  // the plan file itself stays usable for reading
  db::Database db(plan);
  EXPECT_EQ(db.openTable(QStringLiteral("LOHKOT")).recordCount(), 4);

  stop(child);  // the kernel drops the lock with the process
  EXPECT_EQ(errorOf([&] { db::checkPlanLock(plan); }), 0);
  mine.acquire(plan);
  EXPECT_TRUE(mine.held());
}

TEST_F(OpenLock, OwnHoldBlocksOthersButNotThisProcess) {
  const QString plan = samplePlan();
  {
    db::PlanLock lock(plan);
    db::PlanLock again(plan);  // a second holder in this process shares the hold
    EXPECT_EQ(errorOf([&] { db::checkPlanLock(plan); }), 0);
    db::Database db(plan);
    db.execute(QStringLiteral("DELETE FROM LOHKOT WHERE keyLohko=1"));
    again.release();

    const int code = test::runInChild([&] {
      try {
        db::checkPlanLock(plan);
      } catch (const Error& e) {
        return e.number() == db::kPlanLocked ? 0 : 2;
      }
      return 1;
    });
    EXPECT_EQ(code, 0) << "the other process saw it free";
  }
  // released: no lock file is left beside the plan
  EXPECT_FALSE(QFile::exists(plan + QStringLiteral(".lock")));
  const pid_t child = startHolder(plan);
  stop(child);
}

// A plan in a folder the user may not write to: the lock names the folder's
// write protection, not the lock file.
TEST_F(OpenLock, AWriteProtectedFolderIsNamedAsSuch) {
  const QString plan = samplePlan();
  const QString folder = QFileInfo(plan).absolutePath();
  ASSERT_TRUE(QFile::setPermissions(
      folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
  // Root writes anywhere: the child runs as an ordinary user.
  const int code = test::runAsOrdinaryUser([&] {
    try {
      db::PlanLock lock(plan);
    } catch (const Error& e) {
      const bool named = e.description().contains(QStringLiteral("kirjoitussuojattu")) &&
                         e.description().contains(folder) && !e.description().contains(".lock");
      return e.number() == db::kCannotOpen && named ? 0 : 2;
    }
    return 1;
  });
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(code, 0);
}

namespace {

using db::testing::LockStep;

// Another copy of the program taking the lock as this process's own code
// would: its lock file made at the name and held (a lock of another open
// file, so this process's own hold is no help). The descriptor; -1 when it
// could not.
int anotherCopysLock(const QString& lock) {
  const int fd = ::open(QFile::encodeName(lock).constData(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the name still names the file open at `fd`.
bool names(const QString& lock, int fd) {
  struct stat a {
  }, b{};
  return fd >= 0 && ::fstat(fd, &a) == 0 && ::lstat(QFile::encodeName(lock).constData(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

// Two copies open one plan in the same moment. The first takes the lock
// between a step of the second's and the next: after the second's open met
// a link at the lock's name and before it removes the link; after it opened
// a stale lock file and before it locks it. The second never removes the
// first's lock nor holds a file the name no longer names: the plan is told
// held by another, and the first's lock stays at the name.
TEST_F(OpenLock, AnotherCopysLockTakenBetweenTwoStepsIsNeverRemovedOrShared) {
  const struct {
    const char* name;
    LockStep step;
    std::function<void(const QString& lock)> before;  // what stands at the name first
  } rows[] = {
      {"a link at the name, the first's lock made before it is removed", LockStep::LinkFound,
       [&](const QString& lock) {
         ASSERT_EQ(::symlink(QFile::encodeName(path("muualla")).constData(),
                             QFile::encodeName(lock).constData()),
                   0);
       }},
      {"a stale lock file, replaced by the first's before it is locked", LockStep::Opened,
       [](const QString& lock) { ASSERT_TRUE(QFile(lock).open(QIODevice::WriteOnly)); }},
  };
  int n = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const QString plan = samplePlan(QStringLiteral("plan%1.s90").arg(++n));
    const QString lock = plan + QStringLiteral(".lock");
    r.before(lock);
    int first = -1;
    db::testing::setLockStepHook([&](LockStep s) {
      if (s != r.step || first >= 0) return;
      ::unlink(QFile::encodeName(lock).constData());
      first = anotherCopysLock(lock);
    });
    db::PlanLock second;
    const int error = errorOf([&] { second.acquire(plan); });
    db::testing::setLockStepHook({});
    ASSERT_GE(first, 0) << "the first copy took the lock";
    EXPECT_EQ(error, db::kPlanLocked);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(names(lock, first)) << "the first's lock removed";
    EXPECT_FALSE(QFileInfo::exists(path("muualla"))) << "made where the link pointed";
    ::close(first);
  }
}

// A holder whose lock file another program removed, and another copy's
// lock put at the name since: the holder's release leaves that lock alone.
TEST_F(OpenLock, AHoldersReleaseRemovesOnlyItsOwnLock) {
  const QString plan = samplePlan();
  const QString lock = plan + QStringLiteral(".lock");
  db::PlanLock mine(plan);
  ASSERT_TRUE(mine.held());
  ASSERT_EQ(::unlink(QFile::encodeName(lock).constData()), 0);
  const int another = anotherCopysLock(lock);
  ASSERT_GE(another, 0);
  mine.release();
  EXPECT_TRUE(names(lock, another));
  ::close(another);
}

// A pipe put at the lock's name between the look at it and its open: the
// check and the hold answer at once and name it, never waiting on the pipe
// for a writer (a child given a deadline).
TEST_F(OpenLock, APipePutAtTheLockBetweenTheLookAndTheOpenIsNotWaitedOn) {
  const struct {
    const char* name;
    std::function<void(const QString& plan)> open;
  } ways[] = {
      {"the check", [](const QString& plan) { db::checkPlanLock(plan); }},
      {"the hold", [](const QString& plan) { db::PlanLock hold(plan); }},
  };
  int n = 0;
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    const QString plan = samplePlan(QStringLiteral("putki%1.s90").arg(++n));
    const QByteArray lock = QFile::encodeName(plan + QStringLiteral(".lock"));
    const int code = test::runInChild([&] {
      ::alarm(10);
      db::testing::setLockStepHook([&](LockStep s) {
        if (s == LockStep::Looked) ::mkfifo(lock.constData(), 0600);
      });
      try {
        w.open(plan);
      } catch (const Error& e) {
        return e.number() == db::kNotAFile && e.description().contains("nimetty putki") ? 0 : 2;
      }
      return 1;
    });
    EXPECT_EQ(code, 0) << "-1: waited on the pipe; 1: taken as a lock; 2: told otherwise";
  }
}
