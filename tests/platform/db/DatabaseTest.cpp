// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "DbFixture.h"
#include "platform/db/ChangeNotices.h"
#include "support/ChildProcess.h"

using namespace ralvo;
using db::Database;
using test::errorOf;

namespace {

// Runs SQL as another copy of the program would, in a process of its own;
// then, when given, puts the file's old times back. Whether all went well.
bool changeInAnotherProcess(const QString& file, const char* sql,
                            const struct timespec* putBack = nullptr) {
  const QByteArray native = QFile::encodeName(file);
  return test::runInChild([&] {
           sqlite3* h = nullptr;
           bool ok = sqlite3_open(native.constData(), &h) == SQLITE_OK &&
                     sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
           sqlite3_close(h);
           if (putBack) ok = ok && ::utimensat(AT_FDCWD, native.constData(), putBack, 0) == 0;
           return ok ? 0 : 1;
         }) == 0;
}

// Whether the file has the size and modification time it had: what a
// change that puts them back leaves.
::testing::AssertionResult keptSizeAndTime(const QByteArray& native, qint64 size,
                                           const struct timespec& mtime) {
  struct stat st {};
  if (::stat(native.constData(), &st) != 0) return ::testing::AssertionFailure() << "no stat";
  if (st.st_size != size || st.st_mtim.tv_sec != mtime.tv_sec ||
      st.st_mtim.tv_nsec != mtime.tv_nsec)
    return ::testing::AssertionFailure()
           << "size " << st.st_size << " (was " << size << "), time " << st.st_mtim.tv_sec << "."
           << st.st_mtim.tv_nsec << " (was " << mtime.tv_sec << "." << mtime.tv_nsec << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace

class DatabaseOpen : public test::DbTest {
 protected:
  void TearDown() override {
    db::testing::setChangeNotices(true);
    DbTest::TearDown();
  }
  void fileChangedDuringAReadIsSeenByTheNextOpen();
  void columnAddedByAnotherCopyDuringAnOperationIsSeenByTheNext();
  void changeThatKeepsSizeAndTimeIsSeen();
};

TEST_F(DatabaseOpen, RefusesWhatIsNoDatabaseAndCreatesNothing) {
  QFile text(path("muistio.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("Tämä ei ole tietokanta, vaikka se onkin aika pitkä teksti.\n");
  text.close();
  QFile empty(path("tyhja.s90"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  QDir(dir.path()).mkdir(QStringLiteral("kansio.s90"));

  const struct {
    QString file;
    int error;
  } cases[] = {
      {path("puuttuu.s90"), db::kFileNotFound}, {path("ei/ole/puuttuu.s90"), db::kFileNotFound},
      {QString(), db::kFileNotFound},           {path("kansio.s90"), db::kCannotOpen},
      {path("muistio.txt"), db::kNotADatabase}, {path("tyhja.s90"), db::kNotADatabase},
  };
  const QByteArray textBefore = test::fileBytes(path("muistio.txt"));
  for (const auto& c : cases) {
    clearCurrentError();
    EXPECT_EQ(errorOf([&] { Database db(c.file); }), c.error) << c.file.toStdString();
    EXPECT_EQ(currentError().number, c.error);
  }
  EXPECT_FALSE(QFileInfo::exists(path("puuttuu.s90")));
  EXPECT_EQ(QFileInfo(path("tyhja.s90")).size(), 0);
  EXPECT_EQ(test::fileBytes(path("muistio.txt")), textBefore);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  EXPECT_EQ(db::openConnectionCount(), 0);
}

TEST_F(DatabaseOpen, NestedOpensShareOneConnectionAndSeeEachOthersWrites) {
  const QString p = samplePlan();
  Database outer(p);
  {
    // the same file by another spelling of its path
    Database inner(dir.path() + QStringLiteral("/./plan.s90"));
    EXPECT_TRUE(inner.sameConnection(outer));
    EXPECT_EQ(db::openConnectionCount(), 1);
    inner.execute(QStringLiteral("UPDATE LOHKOT SET Lohko=? WHERE keyLohko=?"), {"Uusi", 3});
  }
  db::Recordset rs =
      outer.openQuery(QStringLiteral("SELECT Lohko FROM LOHKOT WHERE keyLohko=?"), {3});
  EXPECT_EQ(rs.field("lohko").toText(), "Uusi");
}

TEST_F(DatabaseOpen, IdleConnectionIsReusedOnlyWhileTheFileIsUnchanged) {
  const QString p = samplePlan();
  { Database db(p); }
  EXPECT_EQ(db::openConnectionCount(), 1);  // kept for the next operation
  { Database db(p); }
  EXPECT_EQ(db::openConnectionCount(), 1);

  // Another file copied over the plan: the next open must read the new file.
  const QString other = samplePlan(QStringLiteral("other.s90"));
  {
    Database db(other);
    db.execute(QStringLiteral("DELETE FROM LOHKOT"));
  }
  ASSERT_TRUE(QFile::remove(p));
  ASSERT_TRUE(QFile::copy(other, p));
  Database db(p);
  EXPECT_EQ(db.openTable(QStringLiteral("LOHKOT")).recordCount(), 0);

  db::setKeepIdleConnections(false);
  db.close();
  EXPECT_EQ(db::openConnectionCount(), 0);
}

// An operation that only read does not look at the file again when it
// ends; a file replaced or written meanwhile is still seen by the next open.
void DatabaseOpen::fileChangedDuringAReadIsSeenByTheNextOpen() {
  const QString p = samplePlan();
  const QString other = samplePlan(QStringLiteral("other.s90"));
  {
    Database db(other);
    db.execute(QStringLiteral("DELETE FROM LOHKOT"));
  }
  { Database db(p); }
  const int rows = Database(p).openTable(QStringLiteral("LOHKOT")).recordCount();
  ASSERT_GT(rows, 0);
  {
    Database db(p);
    EXPECT_EQ(db.openTable(QStringLiteral("LOHKOT")).recordCount(), rows);
    ASSERT_TRUE(QFile::remove(p));
    ASSERT_TRUE(QFile::copy(other, p));
  }
  EXPECT_EQ(Database(p).openTable(QStringLiteral("LOHKOT")).recordCount(), 0);
  {
    Database db(p);
    EXPECT_EQ(db.openTable(QStringLiteral("LOHKOT")).recordCount(), 0);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(p).constData(), &h), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(h, "INSERT INTO LOHKOT (keyLohko) VALUES (99)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(h);
  }
  EXPECT_EQ(Database(p).openTable(QStringLiteral("LOHKOT")).recordCount(), 1);
  // Written over in place by a file of another schema: the same file, whose
  // rows SQLite rereads by itself, but whose columns only a new look shows.
  test::makeDatabase(other, "ALTER TABLE LOHKOT ADD COLUMN Toinen INTEGER");
  const QByteArray otherBytes = test::fileBytes(other);
  {
    Database db(p);
    EXPECT_FALSE(db.openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Toinen")));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(otherBytes), otherBytes.size());
    ASSERT_TRUE(f.resize(otherBytes.size()));
  }
  EXPECT_TRUE(Database(p).openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Toinen")));
}

// Another copy adds a column while this process's first operation on the file
// is still open: the next operation must see the file's new schema.
void DatabaseOpen::columnAddedByAnotherCopyDuringAnOperationIsSeenByTheNext() {
  const QString p = samplePlan();
  // An old time on the file, so that the change below moves it even within
  // the file system's clock tick.
  const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), old, 0), 0);
  {
    Database db(p);
    EXPECT_FALSE(db.openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
    ASSERT_TRUE(changeInAnotherProcess(p, "ALTER TABLE LOHKOT ADD COLUMN Uusi INTEGER"));
  }
  Database db(p);
  db::Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  EXPECT_TRUE(rs.hasField(QStringLiteral("Uusi")));
  EXPECT_TRUE(db.fieldExists(QStringLiteral("LOHKOT"), QStringLiteral("Uusi")));
}

TEST_F(DatabaseOpen, FileChangedDuringAReadIsSeenByTheNextOpen) {
  fileChangedDuringAReadIsSeenByTheNextOpen();
}

TEST_F(DatabaseOpen, ColumnAddedByAnotherCopyDuringAnOperationIsSeenByTheNext) {
  columnAddedByAnotherCopyDuringAnOperationIsSeenByTheNext();
}

// Where the kernel reports no changes (a network or user-space file system,
// SIGIO taken, a forked child) the file's size and time must tell.
TEST_F(DatabaseOpen, FileChangedDuringAReadIsSeenWithoutChangeNotices) {
  db::testing::setChangeNotices(false);
  fileChangedDuringAReadIsSeenByTheNextOpen();
}

TEST_F(DatabaseOpen, ColumnAddedDuringAnOperationIsSeenWithoutChangeNotices) {
  db::testing::setChangeNotices(false);
  columnAddedByAnotherCopyDuringAnOperationIsSeenByTheNext();
}

// The kernel's count sees a change that leaves the file's size and time as
// they were; without it, the file's header does.
TEST_F(DatabaseOpen, ChangeThatKeepsSizeAndTimeIsSeenByItsCount) {
  changeThatKeepsSizeAndTimeIsSeen();
}

TEST_F(DatabaseOpen, ChangeThatKeepsSizeAndTimeIsSeenByItsHeaderWithoutNotices) {
  db::testing::setChangeNotices(false);
  changeThatKeepsSizeAndTimeIsSeen();
}

void DatabaseOpen::changeThatKeepsSizeAndTimeIsSeen() {
  const QString p = samplePlan();
  const QByteArray native = QFile::encodeName(p);
  const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), old, 0), 0);
  const qint64 size = QFileInfo(p).size();
  EXPECT_FALSE(Database(p).openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
  ASSERT_TRUE(changeInAnotherProcess(p, "ALTER TABLE LOHKOT ADD COLUMN Uusi INTEGER", old));
  ASSERT_TRUE(keptSizeAndTime(native, size, old[1]));
  EXPECT_TRUE(Database(p).openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
}

// A plan this process closed, then changed in place by another program
// that puts its size and time back: the change time, which no program can
// put back, tells the next open that the change is another's. Closed and
// opened again with no change, it is not.
TEST_F(DatabaseOpen, ChangeWhileClosedThatKeepsSizeAndTimeIsAnothers) {
  const QString p = samplePlan();
  const QByteArray native = QFile::encodeName(p);
  const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), old, 0), 0);
  const qint64 size = QFileInfo(p).size();
  const std::uint64_t before = db::changesByOthers(p);
  db::closeIdleConnections();
  EXPECT_EQ(db::changesByOthers(p), before);
  db::closeIdleConnections();
  // The file's times come from the kernel's coarse clock: a tick apart.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(changeInAnotherProcess(p, "UPDATE LOHKOT SET Lohko = upper(Lohko)", old));
  ASSERT_TRUE(keptSizeAndTime(native, size, old[1]));
  EXPECT_EQ(db::changesByOthers(p), before + 1);
}

// A new mode alone (the same one) moves the file's change time and leaves
// its bytes: no other program's change, whether this process kept the file
// open or closed it, with the kernel's notices or without.
TEST_F(DatabaseOpen, AModeSetAloneIsNoChangeByAnother) {
  for (const bool notices : {true, false})
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(std::string(notices ? "notices" : "no notices") + (closed ? ", closed" : ""));
      db::testing::setChangeNotices(notices);
      const QString p = samplePlan(QStringLiteral("plan%1%2.s90").arg(notices).arg(closed));
      const QByteArray native = QFile::encodeName(p);
      const std::uint64_t before = db::changesByOthers(p);
      if (closed) db::closeIdleConnections();
      struct stat st {};
      ASSERT_EQ(::stat(native.constData(), &st), 0);
      // The file's times come from the kernel's coarse clock: a tick apart.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_EQ(::chmod(native.constData(), st.st_mode & 07777), 0);
      EXPECT_EQ(db::changesByOthers(p), before);
      if (closed) db::closeIdleConnections();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_TRUE(changeInAnotherProcess(p, "UPDATE LOHKOT SET Lohko = upper(Lohko)"));
      EXPECT_EQ(db::changesByOthers(p), before + 1);
    }
}

// Another program that holds the plan open in write-ahead mode commits into
// the log beside it and leaves the plan's own bytes as they were: its commit
// is its change all the same, counted once, whether this process kept the
// plan open or closed it, with the kernel's notices or without. Its reads are
// none.
TEST_F(DatabaseOpen, ACommitIntoAnotherProgramsLogIsAnothersChange) {
  for (const bool notices : {true, false})
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(std::string(notices ? "notices" : "no notices") + (closed ? ", closed" : ""));
      db::testing::setChangeNotices(notices);
      const QString p = samplePlan(QStringLiteral("loki%1%2.s90").arg(notices).arg(closed));
      sqlite3* theirs = nullptr;
      ASSERT_EQ(sqlite3_open(QFile::encodeName(p).constData(), &theirs), SQLITE_OK);
      const auto run = [&](const char* sql) {
        return sqlite3_exec(theirs, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
      };
      ASSERT_TRUE(run("PRAGMA journal_mode=WAL; SELECT count(*) FROM LOHKOT"));
      const std::uint64_t before = db::changesByOthers(p);
      if (closed) db::closeIdleConnections();
      ASSERT_TRUE(run("SELECT * FROM LOHKOT"));
      EXPECT_EQ(db::changesByOthers(p), before);
      if (closed) db::closeIdleConnections();
      const QByteArray plan = test::fileBytes(p);
      ASSERT_TRUE(run("UPDATE LOHKOT SET Lohko = upper(Lohko)"));
      ASSERT_EQ(test::fileBytes(p), plan) << "the commit went into the log";
      EXPECT_EQ(db::changesByOthers(p), before + 1);
      EXPECT_EQ(Database(p).openTable(QStringLiteral("LOHKOT")).field("Lohko").toText(),
                "RANTAPELTO");
      // Counted once: closed and opened again, the plan is as this process saw it.
      db::closeIdleConnections();
      EXPECT_EQ(db::changesByOthers(p), before + 1);
      db::closeIdleConnections();
      sqlite3_close(theirs);
    }
}

// Another program that holds the plan open in write-ahead mode adds a column
// by a commit into its log, the plan's own bytes as they were, while this
// process keeps the plan's connection idle: the next operation reads the
// plan's new schema, with the kernel's notices or without.
TEST_F(DatabaseOpen, AnIdleConnectionIsNotReusedOverACommitInAnotherProgramsLog) {
  for (const bool notices : {true, false}) {
    SCOPED_TRACE(notices ? "notices" : "no notices");
    db::testing::setChangeNotices(notices);
    const QString p = samplePlan(QStringLiteral("lokiin%1.s90").arg(notices));
    sqlite3* theirs = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(p).constData(), &theirs), SQLITE_OK);
    const auto run = [&](const char* sql) {
      return sqlite3_exec(theirs, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    ASSERT_TRUE(run("PRAGMA journal_mode=WAL; SELECT count(*) FROM LOHKOT"));
    EXPECT_FALSE(Database(p).openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
    ASSERT_EQ(db::openConnectionCount(), 1) << "kept idle";
    const QByteArray plan = test::fileBytes(p);
    ASSERT_TRUE(run("ALTER TABLE LOHKOT ADD COLUMN Uusi INTEGER"));
    ASSERT_EQ(test::fileBytes(p), plan) << "the commit went into the log";
    EXPECT_TRUE(Database(p).openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
    db::closeIdleConnections();
    sqlite3_close(theirs);
  }
}

// Another program's commit seen while this process has the plan open is
// counted once: not again when the plan, closed, is next opened.
TEST_F(DatabaseOpen, AnotherProgramsCommitSeenWhileOpenIsCountedOnce) {
  for (const bool notices : {true, false}) {
    SCOPED_TRACE(notices ? "notices" : "no notices");
    db::testing::setChangeNotices(notices);
    const QString p = samplePlan(QStringLiteral("kerran%1.s90").arg(notices));
    const std::uint64_t before = db::changesByOthers(p);
    {
      Database open(p);
      // The file's times come from the kernel's coarse clock: a tick apart.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_TRUE(changeInAnotherProcess(p, "UPDATE LOHKOT SET Lohko = upper(Lohko)"));
      EXPECT_EQ(db::changesByOthers(p), before + 1);
    }
    db::closeIdleConnections();
    EXPECT_EQ(db::changesByOthers(p), before + 1);
  }
}

// A time moved, or the same bytes written over the file or renamed over it
// with their times, is no other program's change, whether this process kept
// the file open or closed it, with the kernel's notices or without. Other
// bytes are one, even under the same header: a copy that went apart from the
// file after as many commits as it had, put in its place with its times
// kept, is read anew.
TEST_F(DatabaseOpen, OnlyOtherBytesAreAnotherProgramsChange) {
  const auto timesOf = [](const QByteArray& native, struct timespec(&times)[2]) {
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) return false;
    times[0] = st.st_atim;
    times[1] = st.st_mtim;
    return true;
  };
  // Writes the bytes over the file in place and puts its times back.
  const auto writeOver = [&](const QString& p, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(p);
    struct timespec times[2];
    QFile f(p);
    return timesOf(native, times) && f.open(QIODevice::ReadWrite | QIODevice::Truncate) &&
           f.write(bytes) == bytes.size() && (f.close(), true) &&
           ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
  };
  // Puts a new file of the bytes at the path, with the times it had.
  const auto renameOver = [&](const QString& p, const QByteArray& bytes) {
    const QString temp = p + QStringLiteral(".uusi");
    struct timespec times[2];
    QFile f(temp);
    return timesOf(QFile::encodeName(p), times) && f.open(QIODevice::WriteOnly) &&
           f.write(bytes) == bytes.size() && (f.close(), true) &&
           ::utimensat(AT_FDCWD, QFile::encodeName(temp).constData(), times, 0) == 0 &&
           ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(p).constData()) == 0;
  };
  // The bytes of the copy that went apart, checked to keep the file's header.
  const auto apart = [](const QString& p) {
    const QByteArray copy = test::fileBytes(p + QStringLiteral(".toinen"));
    const QByteArray own = test::fileBytes(p);
    EXPECT_EQ(copy.left(100), own.left(100)) << "the same header";
    EXPECT_EQ(copy.size(), own.size());
    EXPECT_NE(copy, own);
    return copy;
  };
  const struct {
    const char* name;
    bool others;
    std::function<bool(const QString&)> change;
  } rows[] = {
      {"touched", false,
       [](const QString& p) {
         return ::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), nullptr, 0) == 0;
       }},
      {"its time set back", false,
       [&](const QString& p) {
         struct timespec times[2];
         const QByteArray native = QFile::encodeName(p);
         if (!timesOf(native, times)) return false;
         times[1].tv_sec -= 3600;
         return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
       }},
      {"the same bytes written over it", false,
       [&](const QString& p) { return writeOver(p, test::fileBytes(p)); }},
      {"a copy gone apart after as many commits", true,
       [&](const QString& p) { return writeOver(p, apart(p)); }},
      {"the same bytes renamed over it", false,
       [&](const QString& p) { return renameOver(p, test::fileBytes(p)); }},
      {"a copy gone apart renamed over it", true,
       [&](const QString& p) { return renameOver(p, apart(p)); }},
  };
  int n = 0;
  for (const bool notices : {true, false})
    for (const bool closed : {false, true})
      for (const auto& [name, others, change] : rows) {
        SCOPED_TRACE(std::string(name) + (notices ? ", notices" : ", no notices") +
                     (closed ? ", closed" : ", kept open"));
        db::testing::setChangeNotices(notices);
        const QString p = samplePlan(QStringLiteral("plan%1.s90").arg(++n));
        // The copy and the file each take one commit of their own from here.
        ASSERT_TRUE(QFile::copy(p, p + QStringLiteral(".toinen")));
        ASSERT_TRUE(changeInAnotherProcess(p + QStringLiteral(".toinen"),
                                           "UPDATE LOHKOT SET Lohko = upper(Lohko)"));
        Database(p).execute(QStringLiteral("UPDATE LOHKOT SET Lohko = lower(Lohko)"));
        const QString own = Database(p).openTable(QStringLiteral("LOHKOT")).field("Lohko").toText();
        const std::uint64_t before = db::changesByOthers(p);
        if (closed) db::closeIdleConnections();
        // The file's times come from the kernel's coarse clock: a tick apart.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(change(p));
        EXPECT_EQ(db::changesByOthers(p), before + (others ? 1 : 0));
        EXPECT_EQ(Database(p).openTable(QStringLiteral("LOHKOT")).field("Lohko").toText(),
                  others ? own.toUpper() : own);
      }
}

// After a write the file's stamp and count are taken as this operation's
// own; another copy's change made after the write is among them.
TEST_F(DatabaseOpen, ChangesDuringAWritingOperationAreSeenByTheNext) {
  for (const bool notices : {true, false}) {
    SCOPED_TRACE(notices ? "change notices" : "no change notices");
    db::testing::setChangeNotices(notices);
    const QString tag = notices ? QStringLiteral("1") : QStringLiteral("2");
    // A column added after our write, in the same operation.
    const QString p = samplePlan(QStringLiteral("plan%1.s90").arg(tag));
    {
      Database db(p);
      EXPECT_FALSE(db.openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
      db.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (9)"));
      ASSERT_TRUE(changeInAnotherProcess(p, "ALTER TABLE LOHKOT ADD COLUMN Uusi INTEGER"));
    }
    {
      Database db(p);
      EXPECT_TRUE(db.openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
      EXPECT_TRUE(db.fieldExists(QStringLiteral("LOHKOT"), QStringLiteral("Uusi")));
    }
    // The same, with a table not read before opened after the change: the
    // schema the operation's tables were read under is the one at its first.
    const QString late = samplePlan(QStringLiteral("late%1.s90").arg(tag));
    {
      Database db(late);
      EXPECT_FALSE(db.openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
      db.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (9)"));
      ASSERT_TRUE(changeInAnotherProcess(late, "ALTER TABLE LOHKOT ADD COLUMN Uusi INTEGER"));
      EXPECT_EQ(db.openTable(QStringLiteral("NAYTTEET")).recordCount(), 0);
    }
    EXPECT_TRUE(
        Database(late).openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
    // Another plan renamed over the path after our write: its rows, not ours.
    const QString other = samplePlan(QStringLiteral("other%1.s90").arg(tag));
    { Database(other).execute(QStringLiteral("DELETE FROM LOHKOT")); }
    {
      Database db(p);
      db.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (10)"));
      ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(p).constData()),
                0);
    }
    EXPECT_EQ(Database(p).openTable(QStringLiteral("LOHKOT")).recordCount(), 0);
  }
}

// Another library that takes SIGIO stops the kernel's count: the layer
// notices at its next operation, a write's or a read's, and looks at the
// file from then on.
TEST_F(DatabaseOpen, ChangesAreSeenAfterAnotherLibraryTakesSigio) {
  for (const bool writes : {true, false}) {
    SCOPED_TRACE(writes ? "a copy that writes" : "a copy that only reads");
    db::testing::setChangeNotices(true);  // SIGIO counted again
    const QString p = samplePlan(QStringLiteral("plan%1.s90").arg(int(writes)));
    EXPECT_FALSE(Database(p).openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
    struct TheirHandler {
      struct sigaction ours {};
      TheirHandler() {
        struct sigaction theirs {};
        theirs.sa_handler = [](int) {};
        sigemptyset(&theirs.sa_mask);
        ::sigaction(SIGIO, &theirs, &ours);
      }
      ~TheirHandler() { ::sigaction(SIGIO, &ours, nullptr); }
    } taken;
    // A change that also grows the file, so its size tells even within the
    // file system's clock tick.
    const char* const change = R"sql(
      ALTER TABLE LOHKOT ADD COLUMN Uusi INTEGER;
      CREATE TABLE ISO (b BLOB);
      INSERT INTO ISO VALUES (zeroblob(100000));
    )sql";
    if (writes) {
      Database(p).execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (9)"));
      ASSERT_TRUE(changeInAnotherProcess(p, change));
    } else {
      // Written over in place by another program (a forked SQLite would
      // share this process's idle connection's locks).
      const QString theirs = samplePlan(QStringLiteral("theirs.s90"));
      test::makeDatabase(theirs, change);
      const QByteArray bytes = test::fileBytes(theirs);
      QFile f(p);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_EQ(f.write(bytes), bytes.size());
      ASSERT_TRUE(f.resize(bytes.size()));
    }
    EXPECT_TRUE(Database(p).openTable(QStringLiteral("LOHKOT")).hasField(QStringLiteral("Uusi")));
  }
}

// Another program (a sync tool, a restore program) writes a page of the file
// in place, past SQLite, after this operation's commit and before its stamp
// is taken again: the next look counts it as another program's change and
// reads its bytes, never an old page kept for the file. With the kernel's
// count and without it (then by the file's times, a tick apart).
TEST_F(DatabaseOpen, AnInPlaceWriteBetweenOurCommitAndOurStampIsAnothersChange) {
  const QByteArray old("vanha-arvo-0123456789"), theirs("uusi--arvo-0123456789");
  for (const bool notices : {true, false}) {
    SCOPED_TRACE(notices ? "change notices" : "no change notices");
    db::testing::setChangeNotices(notices);
    // Our table's page lies apart from theirs, in another piece of the digest.
    const QString p = path(notices ? QStringLiteral("kaksi1.s90") : QStringLiteral("kaksi2.s90"));
    test::makeDatabase(p, R"sql(
      CREATE TABLE OMA (a INTEGER);
      INSERT INTO OMA VALUES (1);
      CREATE TABLE TAYTE (b BLOB);
      INSERT INTO TAYTE VALUES (zeroblob(40000));
      CREATE TABLE MUU (t TEXT);
      INSERT INTO MUU VALUES ('vanha-arvo-0123456789');
    )sql");
    const auto text = [&] {
      Database db(p);
      return db.openQuery(QStringLiteral("SELECT t FROM MUU")).field(0).toText();
    };
    EXPECT_EQ(text(), QString::fromLatin1(old));
    const std::uint64_t before = db::changesByOthers(p);
    bool wrote = false;
    db::testing::setBeforeStampHook([&](const QString& file) {
      if (file != p || wrote) return;
      if (!notices) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const qsizetype at = test::fileBytes(p).indexOf(old);
      QFile f(p);
      wrote =
          at > 0 && f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(theirs) == theirs.size();
    });
    Database(p).execute(QStringLiteral("UPDATE OMA SET a = 2"));
    db::testing::setBeforeStampHook({});
    ASSERT_TRUE(wrote);
    EXPECT_EQ(db::changesByOthers(p), before + 1);
    EXPECT_EQ(text(), QString::fromLatin1(theirs));
    EXPECT_EQ(db::changesByOthers(p), before + 1) << "counted once";
  }
}

TEST_F(DatabaseOpen, ForeignTriggersAndViewsDoNotRun) {
  const QString p = path("vieras.s90");
  test::makeDatabase(p, R"sql(
    CREATE TABLE T (a INTEGER);
    CREATE TABLE LOKI (n INTEGER);
    CREATE TRIGGER t_ins AFTER INSERT ON T BEGIN INSERT INTO LOKI VALUES (1); END;
    CREATE VIEW V AS SELECT * FROM T;
  )sql");
  Database db(p);
  db::Recordset t = db.openTable(QStringLiteral("T"));
  t.addNew();
  t.field("a") = 5;
  t.update();
  db.execute(QStringLiteral("INSERT INTO T VALUES (?)"), {6});
  EXPECT_EQ(db.openQuery(QStringLiteral("SELECT count(*) AS n FROM LOKI")).field("n").toInt32(), 0);
  EXPECT_EQ(errorOf([&] { db.openQuery(QStringLiteral("SELECT * FROM V")); }), db::kNoSuchTable);
  EXPECT_EQ(errorOf([&] { db.openTable(QStringLiteral("V")); }), db::kNoSuchTable);
}

TEST_F(DatabaseOpen, IndexCollationsFromAFileAreOnlySQLitesOwn) {
  // A file may name any collation in an index; the name goes into ORDER BY
  // and seek texts, so anything but SQLite's own would be SQL of the file's.
  const auto planWithCollation = [&](const QString& file, const char* collation) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
    // Made the way another program would: with a collation of its own registered.
    sqlite3_create_collation(h, collation, SQLITE_UTF8, nullptr,
                             [](void*, int n1, const void* a, int n2, const void* b) {
                               const int c = std::memcmp(a, b, size_t(std::min(n1, n2)));
                               return c ? c : n1 - n2;
                             });
    const QByteArray sql =
        "CREATE TABLE LOHKOT (keyLohko INTEGER, Lohko TEXT(20));"
        "INSERT INTO LOHKOT VALUES (2, 'b'), (1, 'A'), (3, 'c');"
        "CREATE INDEX \"LOHKOT$indNimi\" ON LOHKOT (Lohko COLLATE \"" +
        QByteArray(collation) + "\");";
    ASSERT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(h);
    sqlite3_close(h);
  };
  const struct {
    const char* collation;
    bool accepted;
  } cases[] = {
      {"nocase", true},
      {"RTRIM", true},
      {"Binary", true},
      {"NOCASE LIMIT 0 --", false},
      {"NOCASE, (SELECT 1 FROM LOHKOT) --", false},
      {"fi_FI", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.collation);
    const QString file = path(QStringLiteral("vieras%1.s90").arg(++n));
    planWithCollation(file, c.collation);
    Database db(file);
    clearCurrentError();
    const int error = errorOf([&] {
      db::Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
      rs.setIndex(QStringLiteral("indNimi"));
      QStringList names;
      for (; !rs.eof(); rs.moveNext()) names << rs.field("Lohko").toText();
      EXPECT_EQ(names.size(), 3);
      rs.seek({QStringLiteral("c")});
      EXPECT_FALSE(rs.noMatch());
    });
    if (c.accepted) {
      EXPECT_EQ(error, 0);
      continue;
    }
    EXPECT_EQ(error, db::kCorrupt);
    EXPECT_EQ(currentError().description,
              QStringLiteral("Taulun LOHKOT indeksi LOHKOT$indNimi käyttää lajittelujärjestystä "
                             "\"%1\", jota ohjelma ei tunne. Tiedosto on vioittunut tai tehty "
                             "toisella ohjelmalla.")
                  .arg(QString::fromUtf8(c.collation)));
    // Queries that name their columns still read the table.
    EXPECT_EQ(db.openQuery(QStringLiteral("SELECT Lohko FROM LOHKOT")).recordCount(), 3);
  }
}

TEST_F(DatabaseOpen, ExecuteAcceptsTheOldDeleteFormAndBindsValues) {
  Database db(samplePlan());
  EXPECT_EQ(db.execute(QStringLiteral("DELETE * FROM LOHKOT WHERE keyLohko=?"), {2}), 2);
  EXPECT_EQ(db.execute(QStringLiteral("delete  *  from lohkot")), 2);
  EXPECT_EQ(db.openTable(QStringLiteral("LOHKOT")).recordCount(), 0);
  // a value that looks like SQL stays a value
  db.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko) VALUES (?, ?)"),
             {9, "x'); DROP TABLE LOHKOT; --"});
  EXPECT_TRUE(db.tableExists(QStringLiteral("lohkot")));
  // only one statement is ever run
  EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("DELETE FROM LOHKOT; DROP TABLE NAYTTEET")); }),
            db::kSyntaxError);
  EXPECT_TRUE(db.tableExists(QStringLiteral("NAYTTEET")));
  EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("DELETE FROM PUUTTUU")); }), db::kNoSuchTable);
  EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("DELETE FROM PUUTTUU"), {}, false); }),
            db::kNoSuchTable);
}

TEST_F(DatabaseOpen, ExecuteWithoutFailOnErrorPassesOverRowFailures) {
  Database db(samplePlan());
  db.execute(QStringLiteral("INSERT INTO NAYTTEET (keyNayte, fKeyLohko) VALUES (1, 1)"));
  const QString dup = QStringLiteral("INSERT INTO NAYTTEET (keyNayte, fKeyLohko) VALUES (1, 2)");
  EXPECT_EQ(errorOf([&] { db.execute(dup); }), db::kDuplicateKey);
  EXPECT_EQ(errorOf([&] { db.execute(dup, {}, false); }), 0);
}
