// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include "DbFixture.h"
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
