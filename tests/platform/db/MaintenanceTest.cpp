// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "DbFixture.h"
#include "support/LockHolder.h"

using namespace ralvo;
using test::errorOf;

class Maintenance : public test::DbTest {};

TEST_F(Maintenance, CompactShrinksTheFileAndKeepsEveryRow) {
  const QString plan = samplePlan();
  {
    db::Database db(plan);
    db::Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
    for (int i = 0; i < 300; ++i) {
      rs.addNew();
      rs.field("keyLohko") = 100 + i;
      rs.field("muistio") = QString(500, QLatin1Char('m'));
      rs.update();
    }
    db.execute(QStringLiteral("DELETE FROM LOHKOT WHERE keyLohko >= 100"));
  }
  const qint64 before = QFileInfo(plan).size();
  EXPECT_TRUE(db::repairDatabase(plan).isEmpty());
  db::compactDatabase(plan);
  EXPECT_LT(QFileInfo(plan).size(), before / 4);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.s90"});

  db::Database db(plan);
  db::Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  EXPECT_EQ(rs.recordCount(), 4);
  rs.setIndex(QStringLiteral("LohkoInd"));
  rs.seek({1});
  EXPECT_EQ(rs.field("Lohko").toText(), "Kotipelto");
}

// Another copy of the program that opens the plan between the compaction's
// or the repair's check of its lock and the replace finds the plan held; the
// plan is then the new file, whole.
TEST_F(Maintenance, AnotherCopyOpeningThePlanAtTheCheckFindsItHeld) {
  const struct {
    const char* what;
    std::function<void(const QString&)> rewrite;
  } ways[] = {{"compact", [](const QString& p) { db::compactDatabase(p); }},
              {"rebuild", [](const QString& p) { EXPECT_TRUE(db::rebuildDatabase(p).isEmpty()); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    const QString plan = samplePlan(QString(way.what) + ".s90");
    {
      test::OpensAtTheCheck otherCopy(plan);
      way.rewrite(plan);
      otherCopy.expectRefused();
    }
    EXPECT_TRUE(db::repairDatabase(plan).isEmpty());
    db::Database db(plan);
    EXPECT_EQ(db.openTable(QStringLiteral("LOHKOT")).recordCount(), 4);
  }
}

TEST_F(Maintenance, CompactIsRefusedWhileThePlanIsOpen) {
  const QString plan = samplePlan();
  const QByteArray bytes = test::fileBytes(plan);
  {
    db::Database open(plan);
    EXPECT_EQ(errorOf([&] { db::compactDatabase(plan); }), db::kFileInUse);
  }
  {
    db::PlanLock lock(plan);
    EXPECT_EQ(errorOf([&] { db::compactDatabase(plan); }), db::kFileInUse);
  }
  EXPECT_EQ(test::fileBytes(plan), bytes);
  db::testing::failAtWrite(1);
  EXPECT_EQ(errorOf([&] { db::compactDatabase(plan); }), db::kDiskError);
  EXPECT_EQ(test::fileBytes(plan), bytes);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.s90"});
}

TEST_F(Maintenance, RepairReportsADamagedFile) {
  const QString plan = samplePlan();
  {
    db::Database db(plan);
    for (int i = 0; i < 400; ++i)
      db.execute(QStringLiteral("INSERT INTO LOHKOT (keyLohko, muistio) VALUES (?, ?)"),
                 {i, QString(100, QLatin1Char('x'))});
  }
  db::closeIdleConnections();
  // Damage the head of the last page, leaving the file's header intact.
  QFile f(plan);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  const qint64 pageSize = 4096;
  ASSERT_GT(f.size(), 4 * pageSize);
  f.seek(f.size() - pageSize);
  f.write(QByteArray(16, '\x5a'));
  f.close();
  QStringList problems;
  const int err = errorOf([&] { problems = db::repairDatabase(plan); });
  EXPECT_TRUE(err == db::kCorrupt || !problems.isEmpty()) << err;
}

// A journal beside a plan is that plan's, to be applied when it is next
// opened; only one without its plan is a removed file's leftover.
TEST_F(Maintenance, RenameToAFreeNameKeepsATakenNamesJournal) {
  const struct {
    bool planThere;
    bool renamed;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("Koti.s90"));
    const QString journal = target + QStringLiteral("-journal");
    const QString fresh = folder.filePath(QStringLiteral(".uusi.s90"));
    test::makeDatabase(fresh, "CREATE TABLE T (a INTEGER)");
    if (c.planThere) test::makeDatabase(target, "CREATE TABLE KIRJOITUSSUOJA (x INTEGER)");
    const QByteArray plan = test::fileBytes(target);
    QFile hot(journal);
    ASSERT_TRUE(hot.open(QIODevice::WriteOnly));
    hot.write(QByteArray(512, '\x42'));
    hot.close();

    EXPECT_EQ(db::renameToFreeName(fresh, target), c.renamed) << c.planThere;
    EXPECT_EQ(QFileInfo::exists(journal), c.planThere);
    EXPECT_EQ(QFileInfo::exists(fresh), !c.renamed);
    if (c.planThere) {
      EXPECT_EQ(test::fileBytes(target), plan);
    }
  }
}

namespace {

// Overwrites bytes of a closed file in place.
bool damage(const QString& file, qint64 at, const QByteArray& bytes) {
  QFile f(file);
  return f.open(QIODevice::ReadWrite) && f.seek(at) && f.write(bytes) == bytes.size();
}

}  // namespace

// The check apart from the open finds damage in every table, the crop tables'
// included: a row changed in place under its index, which still holds the old.
TEST_F(Maintenance, TheCheckApartFindsDamageInEachCropTable) {
  const char* const tables[] = {"VILJA", "NURMI", "MUUT", "MARJA"};
  QByteArray sql;
  for (const QByteArray t : tables)
    sql += "CREATE TABLE " + t + " (key" + t + " INTEGER, nimi TEXT(20));" + "CREATE INDEX \"" + t +
           "$indNimi\" ON " + t + " (nimi);" + "INSERT INTO " + t + " VALUES (1, 'rivi" + t + "');";
  for (const QByteArray t : tables) {
    SCOPED_TRACE(t.constData());
    const QString plan = path(QString::fromLatin1(t) + QStringLiteral(".s90"));
    test::makeDatabase(plan, sql.constData());
    ASSERT_EQ(db::integrityProblemsApart(plan), QStringList());
    // Each table's page comes before its index's: the first copy is the row's.
    const qsizetype at = test::fileBytes(plan).indexOf("rivi" + t);
    ASSERT_GE(at, 0);
    ASSERT_TRUE(damage(plan, at, "R"));
    const std::optional<QStringList> problems = db::integrityProblemsApart(plan);
    EXPECT_TRUE(problems && !problems->isEmpty()) << "a check that tells nothing, or no problem";
  }
}

// Damage that stops the check itself is damage, never a check that tells
// nothing: a schema that cannot be read, a page size that cannot be.
TEST_F(Maintenance, DamageThatStopsTheCheckApartIsDamage) {
  const struct {
    const char* name;
    std::function<qint64(const QByteArray&)> at;
    QByteArray bytes;
  } rows[] = {
      {"the schema", [](const QByteArray& b) { return b.indexOf("CREATE TABLE LOHKOT") + 7; },
       "TABLX"},
      {"the page size", [](const QByteArray&) { return qint64(16); }, QByteArray("\x00\x03", 2)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString plan = samplePlan(QString::fromLatin1(row.name).replace(' ', '_'));
    ASSERT_EQ(db::integrityProblemsApart(plan), QStringList());
    ASSERT_TRUE(damage(plan, row.at(test::fileBytes(plan)), row.bytes));
    const std::optional<QStringList> problems = db::integrityProblemsApart(plan);
    EXPECT_TRUE(problems && !problems->isEmpty()) << "a check that tells nothing, or no problem";
  }
}

// The repair builds every index again from its table in a compacted copy and
// replaces the file only when the copy is sound: a row changed under its
// index is mended (a compaction alone copies the index as it is); a table
// page that cannot be read is told (failing as the read does, or among the
// problems left) and leaves the file as it was, nothing beside it.
TEST_F(Maintenance, TheRepairRebuildsTheIndexesAndReplacesOnlyASoundFile) {
  const struct {
    const char* name;
    std::function<qint64(const QString&)> at;
    QByteArray bytes;
    bool mended;
  } rows[] = {
      // The table's page comes before its indexes': the first copy is the row's.
      {"a row changed under its index",
       [](const QString& p) { return test::fileBytes(p).indexOf("Rantapelto"); }, "Sanka", true},
      // The first cell's offset on LOHKOT's page (a leaf, of one page).
      {"a cell beyond its page",
       [](const QString& p) {
         db::Database db(p);
         db::Recordset rs = db.openQuery(
             QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'LOHKOT'"));
         return (rs.field(0).toInt32() - 1) * qint64(4096) + 8;
       },
       QByteArray("\x10\x64", 2), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString plan = samplePlan(QString::fromLatin1(row.name).replace(' ', '_') + ".s90");
    const qint64 at = row.at(plan);
    db::closeIdleConnections();
    ASSERT_GE(at, 0);
    ASSERT_TRUE(damage(plan, at, row.bytes));
    ASSERT_FALSE(db::repairDatabase(plan).isEmpty()) << "the fixture is damaged";
    db::closeIdleConnections();
    const QByteArray damaged = test::fileBytes(plan);
    if (row.mended) {
      EXPECT_EQ(db::rebuildDatabase(plan), QStringList());
      EXPECT_EQ(db::repairDatabase(plan), QStringList());
      db::Database db(plan);
      db::Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
      EXPECT_EQ(rs.recordCount(), 4);
      rs.setIndex(QStringLiteral("indNimi"));
      rs.seek({QStringLiteral("Sankapelto")});
      EXPECT_FALSE(rs.noMatch());
    } else {
      QStringList left;
      const int error = errorOf([&] { left = db::rebuildDatabase(plan); });
      EXPECT_TRUE(error == db::kCorrupt || (error == 0 && !left.isEmpty())) << error;
      EXPECT_EQ(test::fileBytes(plan), damaged);
    }
    EXPECT_EQ(QDir(dir.path())
                  .entryList({"*" + QFileInfo(plan).fileName() + "*"}, QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(plan).fileName()});
  }
}

// A backup of its own lands at the first name nothing has: a file, a link to
// a document or to nothing, a folder at a name each stays as it was; with no
// name free nothing is made.
TEST_F(Maintenance, ABackupToAFreeNamePassesByWhateverStandsAtAName) {
  const QString plan = samplePlan();
  const QString other = path("muistio.txt");
  ASSERT_TRUE(damage(other, 0, "oma teksti\n"));
  const auto name = [&](int n) { return path(QStringLiteral("kopio %1.s90").arg(n)); };
  ASSERT_TRUE(damage(name(1), 0, "aiempi kopio"));
  ASSERT_TRUE(QFile::link(other, name(2)));
  ASSERT_TRUE(QFile::link(path("ei-ole"), name(3)));
  ASSERT_TRUE(QDir().mkpath(name(4)));
  EXPECT_EQ(db::backupDatabaseToFreeName(plan, name, 5), name(5));
  EXPECT_EQ(db::repairDatabase(name(5)), QStringList());
  EXPECT_EQ(test::fileBytes(name(1)), "aiempi kopio");
  EXPECT_EQ(test::fileBytes(other), "oma teksti\n");
  EXPECT_EQ(QFileInfo(name(2)).symLinkTarget(), other);
  EXPECT_TRUE(QFileInfo(name(3)).isSymLink());
  EXPECT_FALSE(QFileInfo::exists(path("ei-ole")));
  EXPECT_TRUE(QFileInfo(name(4)).isDir());
  db::closeIdleConnections();
  EXPECT_EQ(db::backupDatabaseToFreeName(plan, name, 5), QString());
  EXPECT_TRUE(QDir(dir.path()).entryList({".*ralvo-tmp"}, QDir::Files | QDir::Hidden).isEmpty());
}
