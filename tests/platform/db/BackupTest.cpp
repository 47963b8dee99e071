// SPDX-License-Identifier: MIT
// The consistent copy of a database file that may be open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <string>

#include "DbFixture.h"
#include "support/CrashedFile.h"
#include "support/LockHolder.h"

using namespace ralvo;
using test::errorOf;

// Exercises the backup of one database file onto another and checks the outcome by opening the
// files again: row counts for the contents, a listing of the folder for stray files, and error
// codes for refusals. Sample plans begin with four LOHKOT rows and no NAYTTEET rows, so a changed
// count shows which state a file holds. The tests vary who holds the source or target at the time:
// an open transaction, a plan lock here or in a child process, or a bare SQLite handle. A refused
// backup must leave the target and the folder as they were.
class Backup : public test::DbTest {
 protected:
  int rows(const QString& file, const QString& table = QStringLiteral("LOHKOT")) {
    db::Database db(file);
    return db.openTable(table).recordCount();
  }
  // The files of the folder but the lock files a holder leaves.
  QStringList files() const {
    // Hidden files are listed too, so a leftover whose name starts with a dot would also show;
    // sorting by name lets the tests compare with a fixed list.
    QStringList f = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    f.removeIf([](const QString& n) { return n.endsWith(QLatin1String(".lock")); });
    return f;
  }
};

TEST_F(Backup, CopiesTheCommittedStateOfAPlanBeingWritten) {
  const QString plan = samplePlan();
  const QString copy = path(QStringLiteral("copy.s90"));
  {
    db::Database db(plan);
    db::Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (9)"));
    db::backupDatabase(plan, copy);  // the uncommitted row is not in the copy
    tx.commit();
  }
  EXPECT_EQ(rows(copy), 4);
  EXPECT_EQ(rows(plan), 5);
  // Over an existing file, which is replaced whole.
  db::backupDatabase(plan, copy);
  EXPECT_EQ(rows(copy), 5);
  EXPECT_TRUE(db::repairDatabase(copy).isEmpty());
  EXPECT_EQ(files(), (QStringList{"copy.s90", "plan.s90"}));
}

TEST_F(Backup, SourceHeldOpenByAnotherProcessIsCopied) {
  const QString plan = samplePlan();
  const pid_t child = test::holdPlanLockInChild(plan);
  const QString copy = path(QStringLiteral("copy.s90"));
  // A code of 0 means no error: a plan lock in another process stops a file from being a target,
  // as the next test shows, but not from being a source.
  EXPECT_EQ(errorOf([&] { db::backupDatabase(plan, copy); }), 0);
  test::killChild(child);
  EXPECT_EQ(rows(copy, QStringLiteral("NAYTTEET")), 0);
  EXPECT_EQ(rows(copy), 4);
}

TEST_F(Backup, AnOpenTargetIsNeverReplaced) {
  const QString plan = samplePlan();
  const QString other = samplePlan(QStringLiteral("other.s90"));
  {
    db::Database db(other);
    // Emptied so that it differs from the source: a wrongful replacement would bring back four
    // rows and change the bytes compared below.
    db.execute(QStringLiteral("DELETE FROM LOHKOT"));
  }
  db::closeIdleConnections();
  const QByteArray before = test::fileBytes(other);
  {
    db::PlanLock lock(other);  // the plan window has it open
    EXPECT_EQ(errorOf([&] { db::backupDatabase(plan, other); }), db::kFileInUse);
  }
  const pid_t child = test::holdPlanLockInChild(other);
  // The same refusal has another code when the lock's holder is another process: kPlanLocked here,
  // kFileInUse for a lock within this one.
  EXPECT_EQ(errorOf([&] { db::backupDatabase(plan, other); }), db::kPlanLocked);
  test::killChild(child);
  EXPECT_EQ(errorOf([&] { db::backupDatabase(plan, plan); }), db::kFileInUse);
  EXPECT_EQ(test::fileBytes(other), before);
  EXPECT_EQ(files(), (QStringList{"other.s90", "plan.s90"}));
}

TEST_F(Backup, FailuresLeaveNothingBehind) {
  const QString plan = samplePlan();
  const QString text = path(QStringLiteral("teksti.s90"));
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("ei tietokanta");
  f.close();
  const struct {
    QString source, target;
    int error;
  } cases[] = {
      {text, path(QStringLiteral("a.s90")), db::kNotADatabase},
      {path(QStringLiteral("puuttuu.s90")), path(QStringLiteral("b.s90")), db::kFileNotFound},
      {plan, path(QStringLiteral("ei/kansiota/c.s90")), db::kCannotOpen},
      {plan, dir.path(), db::kCannotOpen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    EXPECT_EQ(errorOf([&] { db::backupDatabase(c.source, c.target); }), c.error);
  }
  EXPECT_EQ(files(), (QStringList{"plan.s90", "teksti.s90"}));
}

TEST_F(Backup, TheReplacedFilesJournalIsNeverAppliedToTheCopy) {
  const QString fresh = samplePlan(QStringLiteral("uusi.s90"));
  using test::Leftover;
  const struct {
    Leftover kind;
    const char* suffix;
  } cases[] = {
      {Leftover::HotJournal, "-journal"},
      {Leftover::WriteAheadLog, "-wal"},
      {Leftover::JournalOfARemovedFile, "-journal"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suffix + std::to_string(n));
    // The number rises after the trace text is made, so the trace "-journal0" belongs to
    // kaatunut1.s90.
    const QString target = path(QStringLiteral("kaatunut%1.s90").arg(++n));
    test::leaveCrashedFile(path(QStringLiteral("tyo%1.s90").arg(n)), target, c.kind);
    // Without the leftover in place the checks below would pass and prove nothing.
    ASSERT_TRUE(QFileInfo::exists(target + c.suffix));
    db::backupDatabase(fresh, target);
    // SQLite finds these files by the database's name, so one left from the old target would be
    // taken as belonging to the copy.
    for (const char* s : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(QFileInfo::exists(target + s));
    EXPECT_TRUE(db::repairDatabase(target).isEmpty());
    EXPECT_EQ(rows(target), 4);
    EXPECT_EQ(rows(target, QStringLiteral("NAYTTEET")), 0);
  }
}

TEST_F(Backup, ATargetBeingWrittenIsNotReplaced) {
  const QString plan = samplePlan();
  const QString other = samplePlan(QStringLiteral("other.s90"));
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(other).constData(), &h), SQLITE_OK);
  // IMMEDIATE takes SQLite's write lock at once. The bare handle takes no plan lock, so the
  // refusal comes from the database's own lock, with kTableLocked.
  ASSERT_EQ(sqlite3_exec(h, "BEGIN IMMEDIATE; DELETE FROM LOHKOT", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(errorOf([&] { db::backupDatabase(plan, other); }), db::kTableLocked);
  ASSERT_EQ(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(h);
  // Zero rows is the other writer's committed delete; a replaced file would have four.
  EXPECT_EQ(rows(other), 0);
  EXPECT_EQ(files(), (QStringList{"other.s90", "plan.s90"}));
}
