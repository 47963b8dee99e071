// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "DbFixture.h"

using namespace ralvo;
using db::Database;
using db::FieldDef;
using db::FieldType;
using test::errorOf;

// Creates and changes tables, columns and indexes through Database and checks the outcome from
// three sides: the calls that describe the schema, SQLite's own schema table, and rows written and
// sought through a Recordset. The tests open a sample plan that already holds LOHKOT and NAYTTEET,
// so new objects meet existing rows, indexes and counters. Refused changes are checked by their
// error number, and a failed table creation must leave no table behind.
class Schema : public test::DbTest {};

TEST_F(Schema, CreatesTableColumnsAndIndexesTheWayTheDataFilesAreWritten) {
  Database db(samplePlan());
  ASSERT_FALSE(db.tableExists(QStringLiteral("KIRJAUKSET")));
  db.createTable({QStringLiteral("KIRJAUKSET"),
                  {FieldDef::of("lFKeyLohko", FieldType::Long),
                   FieldDef::of("lKeyKirjaus", FieldType::Counter),
                   FieldDef::of("dNpitoisuus", FieldType::Double), FieldDef::text("sNimi", 35),
                   FieldDef::of("bAlkioOnLannoite", FieldType::Boolean),
                   FieldDef::of("iNHyvaksikaytto", FieldType::Integer),
                   FieldDef::of("fMaara", FieldType::Single)}});
  // The two flags are primary and then unique. The index made on LOHKOT below has neither.
  db.createIndex(QStringLiteral("KIRJAUKSET"), {"indKey", {"lKeyKirjaus"}, true, true});
  // the same index name on another table is its own index
  db.createIndex(QStringLiteral("LOHKOT"), {"indKey", {"keyLohko"}, false, false});

  // Tables and fields are found whatever the case of their names.
  EXPECT_TRUE(db.tableExists(QStringLiteral("kirjaukset")));
  EXPECT_TRUE(db.fieldExists(QStringLiteral("KIRJAUKSET"), QStringLiteral("snimi")));
  EXPECT_TRUE(db.indexExists(QStringLiteral("KIRJAUKSET"), QStringLiteral("indKey")));
  // Index names are shared by a whole SQLite database, so the stored name begins with the table:
  // indKey on LOHKOT becomes LOHKOT$indKey. A primary index also gets $P at its end, and callers
  // go on using plain indKey.
  db::Recordset schema = db.openQuery(QStringLiteral(
      "SELECT group_concat(name, ',') AS n FROM (SELECT name FROM sqlite_schema WHERE type='index' "
      "AND name LIKE '%indKey%' ORDER BY name)"));
  EXPECT_EQ(schema.field("n").toText(), "KIRJAUKSET$indKey$P,LOHKOT$indKey,NAYTTEET$indKey$P");
  const auto fields = db.fields(QStringLiteral("KIRJAUKSET"));
  ASSERT_EQ(fields.size(), 7u);
  // The fields come back in the order they were declared, with types that a plain SQLite column
  // type would not tell apart, such as Counter and Single.
  EXPECT_EQ(fields[1].type, FieldType::Counter);
  EXPECT_EQ(fields[3].type, FieldType::Text);
  EXPECT_EQ(fields[3].size, 35);
  EXPECT_EQ(fields[6].type, FieldType::Single);

  db::Recordset rs = db.openTable(QStringLiteral("KIRJAUKSET"));
  rs.addNew();
  // Exactly as long as the column is wide, the longest text it takes.
  rs.field("sNimi") = QString(35, QLatin1Char('n'));
  rs.field("bAlkioOnLannoite") = true;
  rs.update();
  rs.setIndex(QStringLiteral("indKey"));
  // The counter was never assigned; lastCounter gives the value the new row got, and the seek
  // finds the row by it through the new primary index.
  rs.seek({rs.lastCounter()});
  ASSERT_FALSE(rs.noMatch());
  EXPECT_TRUE(rs.field("bAlkioOnLannoite").toBool());
}

TEST_F(Schema, AddedColumnsTakeTheirDefaultsAndRefuseEmptyTextWhenAsked) {
  Database db(samplePlan());
  FieldDef memo = FieldDef::text("sMPano", 250);
  // An empty text is a default of its own and not the same as none: the existing rows read "" here
  // but Null in sKoodi, which has no default.
  memo.defaultValue = "";
  db.addField(QStringLiteral("LOHKOT"), memo);
  FieldDef code = FieldDef::text("sKoodi", 3);
  code.allowZeroLength = false;
  db.addField(QStringLiteral("LOHKOT"), code);
  FieldDef year = FieldDef::of("iVuosi", FieldType::Integer);
  year.defaultValue = 2024;
  db.addField(QStringLiteral("LOHKOT"), year);

  db::Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  EXPECT_EQ(rs.field("sMPano").toText(), "");
  EXPECT_EQ(rs.field("sMPano").size(), 250);
  // The row was stored before the column existed and still reads 2024.
  EXPECT_EQ(rs.field("iVuosi").toInt16(), 2024);
  EXPECT_TRUE(rs.field("sKoodi").isNull());
  rs.edit();
  // The empty text is accepted into the buffer and refused only by update, unlike a text that is
  // too long, which fails at the assignment.
  rs.field("sKoodi") = "";
  EXPECT_EQ(errorOf([&] { rs.update(); }), db::kZeroLength);
}

TEST_F(Schema, ExistingAndMissingObjectsFailWithTheEngineNumbers) {
  Database db(samplePlan());
  const struct {
    const char* what;
    // Held as a function so that the table can list the calls without running them. The loop at
    // the end runs them in turn on the same database, which works because each one is expected to
    // fail.
    std::function<void()> run;
    int error;
  } cases[] = {
      {"column again", [&] { db.addField("LOHKOT", FieldDef::text("lohko", 20)); },
       db::kFieldDefinedTwice},
      {"column twice in a new table",
       [&] {
         // The two names differ only in case and count as one field.
         db.createTable({"UUSI", {FieldDef::text("a", 5), FieldDef::text("A", 5)}});
       },
       db::kFieldDefinedTwice},
      {"table again",
       [&] {
         db.createTable({"lohkot", {FieldDef::text("a", 5)}});
       },
       db::kTableExists},
      {"table again by SQL", [&] { db.execute("CREATE TABLE LOHKOT (a INTEGER)"); },
       db::kTableExists},
      {"column of a missing table", [&] { db.addField("PUUTTUU", FieldDef::text("a", 5)); },
       db::kNoSuchTable},
      {"open a missing table", [&] { db.openTable("PUUTTUU"); }, db::kNoSuchTable},
      {"index again",
       [&] {
         db.createIndex("LOHKOT", {"lohkoind", {"Lohko"}});
       },
       db::kIndexExists},
      {"index on a missing column",
       [&] {
         db.createIndex("LOHKOT", {"x", {"Puuttuu"}});
       },
       db::kItemNotFound},
      {"second primary",
       [&] {
         // NAYTTEET has its primary index indKey already, and a table can have only one.
         db.createIndex("NAYTTEET", {"toinen", {"fKeyLohko"}, true, true});
       },
       db::kPrimaryExists},
      {"unique over duplicates",
       [&] {
         // LOHKOT has two rows with key 2, so the index cannot be unique. The error is the one an
         // update with a duplicate key gives.
         db.createIndex("LOHKOT", {"u", {"keyLohko"}, false, true});
       },
       db::kDuplicateKey},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.run), c.error) << c.what;
  // The creation that failed on its repeated field must not leave a table without it.
  EXPECT_FALSE(db.tableExists("UUSI"));
}

// A narrow text column widened: a longer text refused before and stored
// after, every row under its rowid with its values, the indexes seeking as
// before, a counter that never gives a deleted row's key again, and the
// NOT NULL and default kept; a column as wide or wider, or a memo, is left.
TEST_F(Schema, AWidenedTextColumnKeepsRowsIndexesAndCounter) {
  const QString p = samplePlan();
  // The two rows get counters 1 and 2, and the second is deleted. Only the counter's own record
  // now tells that 2 has been used, and widening has to carry that over.
  test::makeDatabase(p,
                     "INSERT INTO NAYTTEET (fKeyLohko, Maalaji) VALUES (7, 'HHk'), (8, 'Mr');"
                     "DELETE FROM NAYTTEET WHERE fKeyLohko = 8;");
  Database db(p);
  const QString pitka(12, QLatin1Char('x'));
  db::Recordset rs = db.openTable(QStringLiteral("NAYTTEET"));
  rs.addNew();
  EXPECT_EQ(errorOf([&] { rs.field("Maalaji") = pitka; }), db::kFieldTooSmall);
  rs.cancelUpdate();
  // The recordset opened with the old width is closed before the table is changed, and a new one
  // is opened afterwards.
  rs.close();

  db.widenText(QStringLiteral("NAYTTEET"), QStringLiteral("maalaji"), 12);
  db.widenText(QStringLiteral("LOHKOT"), QStringLiteral("Lohko"), 20);   // as wide already
  db.widenText(QStringLiteral("LOHKOT"), QStringLiteral("Lohko"), 10);   // wider already
  db.widenText(QStringLiteral("LOHKOT"), QStringLiteral("muistio"), 5);  // a memo
  EXPECT_EQ(errorOf([&] { db.widenText("LOHKOT", "Puuttuu", 5); }), db::kItemNotFound);

  // Maalaji is the third field and keeps its place with the new width. Lohko stays at 20 although
  // 10 was asked for, so widening never narrows.
  EXPECT_EQ(db.fields(QStringLiteral("NAYTTEET"))[2].size, 12);
  EXPECT_EQ(db.fields(QStringLiteral("LOHKOT"))[1].size, 20);
  db::Recordset uusi = db.openTable(QStringLiteral("NAYTTEET"));
  uusi.addNew();
  uusi.field("fKeyLohko") = 9;
  uusi.field("Maalaji") = pitka;
  uusi.update();
  // The deleted row's key 2 is not given again.
  EXPECT_EQ(uusi.lastCounter(), 3);
  uusi.addNew();
  uusi.field("fKeyLohko") = 10;
  // The column must still refuse Null after it has been widened.
  uusi.field("Maalaji") = db::Value();
  EXPECT_EQ(errorOf([&] { uusi.update(); }), db::kRequiredNull);
  uusi.cancelUpdate();
  // LohkoInd finds both the row added after the change, by 9, and the one stored before it, by 7,
  // so the index covers old and new rows alike.
  uusi.setIndex(QStringLiteral("LohkoInd"));
  uusi.seek({9});
  ASSERT_FALSE(uusi.noMatch());
  EXPECT_EQ(uusi.field("Maalaji").toText(), pitka);
  uusi.seek({7});
  ASSERT_FALSE(uusi.noMatch());
  EXPECT_EQ(uusi.field("Maalaji").toText(), QStringLiteral("HHk"));
  EXPECT_EQ(uusi.field("keyNayte").toInt32(), 1);
  EXPECT_TRUE(db.indexExists(QStringLiteral("NAYTTEET"), QStringLiteral("indKey")));
  db.close();
  // The first 15 bytes of the file are the text that every SQLite database begins with. They are
  // read after close, straight from the disk.
  EXPECT_EQ(QString::fromUtf8(test::fileBytes(p).mid(0, 15)), QStringLiteral("SQLite format 3"));
}
