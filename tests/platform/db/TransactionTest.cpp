// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <limits>
#include <optional>

#include "DbFixture.h"

using namespace ralvo;
using db::Database;
using test::errorOf;

class Transactions : public test::DbTest {
 protected:
  // An operation of the plan-database kind: replaces the samples of a parcel.
  static void replaceSamples(const QString& plan, int parcel, int count) {
    Database db(plan);
    db::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM NAYTTEET WHERE fKeyLohko=?"), {parcel});
    db::Recordset rs = db.openTable(QStringLiteral("NAYTTEET"));
    for (int i = 0; i < count; ++i) {
      rs.addNew();
      rs.field("fKeyLohko") = parcel;
      rs.field("Maalaji") = QStringLiteral("HeS");
      rs.update();
    }
    tx.commit();
  }
};

TEST_F(Transactions, AFailurePartWayLeavesTheFileByteForByte) {
  const QString plan = samplePlan();
  replaceSamples(plan, 1, 3);
  db::closeIdleConnections();
  const QByteArray before = test::fileBytes(plan);

  for (int failAt : {1, 2, 4, 6}) {
    db::testing::failAtWrite(failAt);
    EXPECT_EQ(errorOf([&] { replaceSamples(plan, 1, 5); }), db::kDiskError) << failAt;
    EXPECT_EQ(currentError().number, db::kDiskError);
    db::closeIdleConnections();
    EXPECT_EQ(test::fileBytes(plan), before) << "failure at write " << failAt;
  }
  db::testing::failAtWrite(0);
  replaceSamples(plan, 1, 5);
  Database db(plan);
  EXPECT_EQ(db.openQuery(QStringLiteral("SELECT * FROM NAYTTEET")).recordCount(), 5);
}

// An injected failure in rows added in sets (of 64 here): counting rows it
// falls on the set that holds the row, counting statements a set is one
// write; the sets before it stay.
TEST_F(Transactions, InjectedFailureFallsOnTheSetOfItsRow) {
  const QString plan = samplePlan();
  const std::vector<std::vector<db::Value>> rows(150, {db::Value(7)});
  struct Case {
    bool byRow;
    int failAt;
    int stored;
  } const cases[] = {{true, 1, 0},     {true, 63, 0},    {true, 64, 0},    {true, 65, 64},
                     {true, 129, 128}, {true, 150, 128}, {true, 151, 150}, {false, 1, 0},
                     {false, 2, 64},   {false, 3, 128},  {false, 4, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.byRow ? "row " : "write ") << c.failAt);
    Database db(plan);
    db.execute(QStringLiteral("DELETE FROM NAYTTEET"));
    c.byRow ? db::testing::failAtRowWrite(c.failAt) : db::testing::failAtWrite(c.failAt);
    const int error = errorOf(
        [&] { db.insertRows(QStringLiteral("NAYTTEET"), {QStringLiteral("fKeyLohko")}, rows); });
    db::testing::failAtWrite(0);
    EXPECT_EQ(error, c.stored < 150 ? db::kDiskError : 0);
    EXPECT_EQ(db.openQuery(QStringLiteral("SELECT * FROM NAYTTEET")).recordCount(), c.stored);
  }
}

TEST_F(Transactions, NestedOperationsJoinTheOuterOne) {
  const QString plan = samplePlan();
  {
    Database db(plan);
    db::Transaction outer(db);
    db.execute(QStringLiteral("DELETE FROM LOHKOT WHERE keyLohko=3"));
    replaceSamples(plan, 2, 2);  // opens the file again and commits its own part
    {
      Database again(plan);
      db::Transaction inner(again);
      again.execute(QStringLiteral("DELETE FROM LOHKOT"));
      // ends without commit: only its own part is undone
    }
    EXPECT_EQ(db.openTable(QStringLiteral("LOHKOT")).recordCount(), 3);
    // the outer one ends without commit: all of it goes
  }
  Database db(plan);
  EXPECT_EQ(db.openTable(QStringLiteral("LOHKOT")).recordCount(), 4);
  EXPECT_EQ(db.openTable(QStringLiteral("NAYTTEET")).recordCount(), 0);
}

// Nested parts inside one session, as the plan window runs its readers and
// writers: each part, whether it wrote first, last or never, undoes exactly
// its own writes, and one that wrote nothing undoes nothing of the others.
TEST_F(Transactions, EachNestedPartUndoesOnlyItsOwnWrites) {
  const QString plan = samplePlan();
  const auto count = [&](const char* sql) {
    return Database(plan).openQuery(QString::fromLatin1(sql)).recordCount();
  };
  {
    Database db(plan);
    db::Transaction session(db, db::Transaction::Mode::Read);
    replaceSamples(plan, 1, 2);  // a part that writes and commits
    {
      Database reader(plan);
      db::Transaction tx(reader);
      EXPECT_EQ(reader.openTable(QStringLiteral("LOHKOT")).recordCount(), 4);
      // ends without commit, having written nothing
    }
    EXPECT_EQ(count("SELECT * FROM NAYTTEET WHERE fKeyLohko=1"), 2);
    {
      Database middle(plan);
      db::Transaction around(middle);  // writes nothing itself before its inner part
      {
        Database inner(plan);
        db::Transaction tx(inner);
        inner.execute(QStringLiteral("DELETE FROM LOHKOT WHERE keyLohko=1"));
        tx.commit();
      }
      {
        Database failing(plan);
        db::Transaction tx(failing);
        failing.execute(QStringLiteral("DELETE FROM LOHKOT WHERE keyLohko=2"));
        db::testing::failAtWrite(1);
        EXPECT_EQ(errorOf([&] { failing.execute(QStringLiteral("DELETE FROM LOHKOT")); }),
                  db::kDiskError);
        // ends without commit: its first delete goes back
      }
      EXPECT_EQ(count("SELECT * FROM LOHKOT"), 3);
      // ends without commit: the inner part it holds goes back with it
    }
    EXPECT_EQ(count("SELECT * FROM LOHKOT"), 4);
    {
      Database last(plan);
      db::Transaction tx(last);
      last.execute(QStringLiteral("DELETE FROM LOHKOT WHERE keyLohko=3"));
      tx.commit();
    }
    session.commit();
  }
  db::closeIdleConnections();
  EXPECT_EQ(count("SELECT * FROM LOHKOT"), 3);
  EXPECT_EQ(count("SELECT * FROM LOHKOT WHERE keyLohko=3"), 0);
  EXPECT_EQ(count("SELECT * FROM NAYTTEET WHERE fKeyLohko=1"), 2);
}

// SQLite ends a transaction by itself after an I/O error, a full disk or an
// interrupt; a commit after that must not report the lost writes as saved.
TEST_F(Transactions, CommitAfterSQLiteEndedTheTransactionRaisesTheDiskError) {
  const QString plan = samplePlan();
  for (int nested : {0, 1}) {
    SCOPED_TRACE(nested ? "inside an outer operation" : "alone");
    {
      Database db(plan);
      std::optional<db::Transaction> outer;
      if (nested) outer.emplace(db);
      db::Transaction tx(db);
      db.execute(QStringLiteral("INSERT INTO NAYTTEET (fKeyLohko, Maalaji) VALUES (7, 'HeS')"));
      db.execute(QStringLiteral("ROLLBACK"));  // behind the transaction's back
      EXPECT_EQ(errorOf([&] { tx.commit(); }), db::kDiskError);
      if (outer) {
        EXPECT_EQ(errorOf([&] { outer->commit(); }), db::kDiskError);
      }
    }
    db::closeIdleConnections();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(plan).constData(), &other), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM NAYTTEET WHERE fKeyLohko=7", -1, &s,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0);
    sqlite3_finalize(s);
    sqlite3_close(other);
    // The connection is whole again: the next operation writes and commits.
    replaceSamples(plan, 8, 1);
    EXPECT_EQ(Database(plan).openQuery(QStringLiteral("SELECT * FROM NAYTTEET")).recordCount(), 1);
    Database(plan).execute(QStringLiteral("DELETE FROM NAYTTEET"));
  }
}

TEST_F(Transactions, AReadTransactionLocksNothingForWritingAndOperationsJoinIt) {
  const QString plan = samplePlan();
  sqlite3* other = nullptr;  // another program's connection
  ASSERT_EQ(sqlite3_open(QFile::encodeName(plan).constData(), &other), SQLITE_OK);
  sqlite3_busy_timeout(other, 0);
  auto otherCanWrite = [&] {
    const bool ok = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
  };
  {
    Database db(plan);
    db::Transaction reading(db, db::Transaction::Mode::Read);
    EXPECT_EQ(db.openTable(QStringLiteral("LOHKOT")).recordCount(), 4);
    EXPECT_TRUE(otherCanWrite());
    replaceSamples(plan, 2, 2);  // joins: its commit is the session's to make
    EXPECT_FALSE(otherCanWrite());
    reading.commit();
  }
  EXPECT_TRUE(otherCanWrite());
  sqlite3_close(other);
  db::closeIdleConnections();
  Database db(plan);
  EXPECT_EQ(db.openQuery(QStringLiteral("SELECT * FROM NAYTTEET WHERE fKeyLohko=2")).recordCount(),
            2);
}

TEST_F(Transactions, ValuesThatAreNoNumbersAreRefusedAndTheWriteRollsBack) {
  // SQLite would store a NaN as Null, and every reader would then fail on it.
  const QString plan = samplePlan();
  db::closeIdleConnections();
  const QByteArray before = test::fileBytes(plan);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const db::Value& v : {db::Value(nan), db::Value(inf), db::Value(-inf), db::Value(float(nan)),
                             db::Value(float(inf))}) {
    for (const char* column : {"Pala", "JankonpH"}) {
      SCOPED_TRACE(column + (" " + std::to_string(v.toDouble())));
      EXPECT_EQ(errorOf([&] {
                  Database db(plan);
                  db::Transaction tx(db);
                  db.execute(QStringLiteral("DELETE FROM NAYTTEET"));
                  db::Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
                  rs.addNew();
                  rs.field("keyLohko") = 9;
                  rs.field(column) = v;
                  rs.update();
                  tx.commit();
                }),
                db::kNotANumber);
      EXPECT_EQ(errorOf([&] {
                  Database db(plan);
                  db.execute(QStringLiteral("UPDATE LOHKOT SET %1 = ?").arg(column), {v});
                }),
                db::kNotANumber);
      db::closeIdleConnections();
      EXPECT_EQ(test::fileBytes(plan), before);
    }
  }
}
