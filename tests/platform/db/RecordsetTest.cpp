// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "DbFixture.h"

using namespace ralvo;
using db::Database;
using db::Recordset;
using test::errorOf;

// Runs recordsets against small SQLite databases and checks both the rows they give and the error
// number of a refused call. The fixture keeps the path of a sample plan, and a test opens a
// Database on it and takes a Recordset from openTable or openQuery. Reading tests compare two ways
// to the same rows, such as columnValues against a walk with moveNext, or seekFields against seek.
// Writing tests follow one path: addNew or edit opens a buffer, field assignments fill it, update
// stores it, and a separate query then shows what reached the table. An index must be set before
// seek, and a buffer must be open before a field is assigned.
class Recordsets : public test::DbTest {
 protected:
  // GoogleTest builds a new fixture object and calls this before each test, so plan is set anew
  // and no test depends on rows another one changed.
  void SetUp() override {
    DbTest::SetUp();
    plan = samplePlan();
  }
  // Walks the recordset from its first row in its present order and collects keyLohko. An empty
  // recordset has bof and eof both true and is not moved, because moveFirst on it raises
  // kNoCurrentRecord. The walk changes the position: the recordset stands at eof when this
  // returns.
  static QList<int> keys(Recordset& rs) {
    QList<int> out;
    if (!(rs.bof() && rs.eof())) rs.moveFirst();
    while (!rs.eof()) {
      out << rs.field("keyLohko").toInt32();
      rs.moveNext();
    }
    return out;
  }
  // Path of the sample plan. Tests that need other tables, or two files to compare, make their own
  // instead.
  QString plan;
};

TEST_F(Recordsets, StoredOrderAndIndexOrder) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  EXPECT_EQ(rs.recordCount(), 4);
  EXPECT_FALSE(rs.bof());
  EXPECT_EQ(rs.field("Lohko").toText(), "Rantapelto");  // first stored row without a move
  // With no index set, rows come as stored: 3 Rantapelto, 1 Kotipelto, 2 aittapelto, 2 Mäki. Key 2
  // is there twice, which the tests of seeking, distinct values and deleting depend on.
  EXPECT_EQ(keys(rs), (QList<int>{3, 1, 2, 2}));
  rs.setIndex(QStringLiteral("LohkoInd"));
  EXPECT_EQ(keys(rs), (QList<int>{1, 2, 2, 3}));
  rs.setIndex(QStringLiteral("indnimi"));         // index names without regard to case
  EXPECT_EQ(keys(rs), (QList<int>{2, 1, 2, 3}));  // aittapelto, Kotipelto, Mäki, Rantapelto
  // backwards from the end
  rs.moveLast();
  QList<int> back;
  // Stepping back from the last row goes past the first one to bof, which ends the loop. The list
  // is therefore the name order 2, 1, 2, 3 reversed.
  while (!rs.bof()) {
    back << rs.field("keyLohko").toInt32();
    rs.movePrevious();
  }
  EXPECT_EQ(back, (QList<int>{3, 2, 1, 2}));
  // At bof there is nothing further back, so another step is an error and not a silent stop.
  EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), db::kNoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.setIndex(QStringLiteral("Puuttuva")); }), db::kNotAnIndex);
}

// One column's values in one pass meet the rows in the order iteration does,
// for every order, and leave the position where it was.
TEST_F(Recordsets, ColumnValuesFollowTheIterationOrder) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  // The empty name stands for no index: setIndex is skipped and the first pass checks stored
  // order.
  for (const QString& index : {QString(), QStringLiteral("LohkoInd"), QStringLiteral("indNimi")}) {
    SCOPED_TRACE(index.toStdString());
    if (!index.isEmpty()) rs.setIndex(index);
    QList<int> kerralla;
    for (const db::Value& v : rs.columnValues(QStringLiteral("keylohko"))) kerralla << v.toInt32();
    // columnValues is read before keys is called, since keys moves the recordset to its end.
    EXPECT_EQ(kerralla, keys(rs));
  }
  // Stands on the second row by name, Kotipelto, so that a read which went back to the first row
  // or ran on to the end would show in the comparison below. The index indNimi is still set from
  // the last pass of the loop.
  rs.moveFirst();
  rs.moveNext();
  const QString paikalla = rs.field("Lohko").toText();
  const std::vector<db::Value> alat = rs.columnValues(QStringLiteral("Pala"));
  ASSERT_EQ(alat.size(), 4u);
  EXPECT_EQ(alat[0].toDouble(), 4);  // aittapelto first by name
  EXPECT_EQ(rs.field("Lohko").toText(), paikalla);
  EXPECT_TRUE(rs.columnValues(QStringLiteral("JankonpH"))[0].isNull());
  EXPECT_EQ(errorOf([&] { rs.columnValues(QStringLiteral("Puuttuu")); }), db::kItemNotFound);

  // A query has no index to follow, so its own ORDER BY gives the order of the values.
  Recordset q = db.openQuery(QStringLiteral("SELECT keyLohko FROM LOHKOT ORDER BY keyLohko DESC"));
  QList<int> kysely;
  for (const db::Value& v : q.columnValues(QStringLiteral("keyLohko"))) kysely << v.toInt32();
  EXPECT_EQ(kysely, (QList<int>{3, 2, 2, 1}));

  // Several fields a row at a time, in the order named.
  QStringList rivit;
  // The names are asked in another case and not in the table's column order. v[0] is Pala and v[1]
  // is keyLohko, and the text puts the key first: the aittapelto row, key 2 and Pala 4, gives
  // "2:4". toText writes a decimal comma, hence "1:1,25".
  rs.forEachRow({"Pala", "KEYLOHKO"}, [&](const std::vector<db::Value>& v) {
    ASSERT_EQ(v.size(), 2u);
    rivit << v[1].toText() + ':' + v[0].toText();
  });
  EXPECT_EQ(rivit, QStringList({"2:4", "1:1,25", "2:0,5", "3:2,5"}));
  EXPECT_EQ(rs.field("Lohko").toText(), paikalla);
  int tyhjia = 0;
  // With no fields named the callback still runs once a row, with an empty vector, so the four
  // rows count to 4.
  rs.forEachRow({}, [&](const std::vector<db::Value>& v) { tyhjia += v.empty() ? 1 : 0; });
  EXPECT_EQ(tyhjia, 4);
  // One unknown name among known ones refuses the whole read. seekFields differs here: it leaves
  // such a name out.
  EXPECT_EQ(errorOf([&] {
              rs.forEachRow({"Pala", "Puuttuu"}, [](const auto&) {});
            }),
            db::kItemNotFound);
  rivit.clear();
  q.forEachRow({"keyLohko"}, [&](const std::vector<db::Value>& v) { rivit << v[0].toText(); });
  EXPECT_EQ(rivit, QStringList({"3", "2", "2", "1"}));
}

TEST_F(Recordsets, SeekFindsTheFirstMatchInIndexOrder) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  // seek compares its key with the columns of the current index, so without one it is refused,
  // even though the table has rows.
  EXPECT_EQ(errorOf([&] { rs.seek({1}); }), db::kNoCurrentIndex);
  rs.setIndex(QStringLiteral("LohkoInd"));
  // Two rows have key 2. The seek stands on the first of them, and moveNext goes on in index order
  // through the second to key 3.
  rs.seek({2});
  ASSERT_FALSE(rs.noMatch());
  EXPECT_EQ(rs.field("Lohko").toText(), "aittapelto");  // stored before "Mäki"
  rs.moveNext();
  EXPECT_EQ(rs.field("Lohko").toText(), "Mäki");
  rs.moveNext();
  EXPECT_EQ(rs.field("keyLohko").toInt32(), 3);

  // A failed seek is no error in itself. It sets noMatch and leaves no current row, so it is
  // reading a value afterwards that raises kNoCurrentRecord.
  rs.seek({7});
  EXPECT_TRUE(rs.noMatch());
  EXPECT_EQ(errorOf([&] { rs.field("Lohko").value(); }), db::kNoCurrentRecord);
  // The text "1" finds the row whose key is the number 1.
  rs.seek({"1"});  // a key of another type is converted to the column's
  EXPECT_FALSE(rs.noMatch());
  EXPECT_EQ(rs.field("Lohko").toText(), "Kotipelto");

  rs.setIndex(QStringLiteral("indNimi"));
  rs.seek({"KOTIPELTO"});  // this index ignores case
  EXPECT_FALSE(rs.noMatch());
  EXPECT_EQ(rs.field("keyLohko").toInt32(), 1);
  // A key longer than the 20 characters of the column is neither refused nor cut to fit: it just
  // matches nothing, although it begins with a name that is there.
  rs.seek({"Kotipelto, mutta pidempi kuin kenttä"});
  EXPECT_TRUE(rs.noMatch());
}

// The first row after a seek is the index's first, not the row sought, on a
// recordset that has not moved yet and again after its index changes.
TEST_F(Recordsets, MoveFirstAfterASeekStandsOnTheIndexsFirstRow) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  rs.setIndex(QStringLiteral("LohkoInd"));
  rs.seek({2});
  ASSERT_FALSE(rs.noMatch());
  // Key 2 was sought, but the first row of LohkoInd is key 1, Kotipelto. Staying on the sought row
  // would give aittapelto.
  rs.moveFirst();
  EXPECT_EQ(rs.field("Lohko").toText(), "Kotipelto");
  rs.setIndex(QStringLiteral("indNimi"));
  rs.seek({"Mäki"});
  ASSERT_FALSE(rs.noMatch());
  rs.moveFirst();
  EXPECT_EQ(rs.field("Lohko").toText(), "aittapelto");
  // The step after moveFirst must follow the new index as well: after aittapelto comes Kotipelto
  // by name, where stored order would give Mäki.
  rs.moveNext();
  EXPECT_EQ(rs.field("Lohko").toText(), "Kotipelto");
}

TEST_F(Recordsets, FieldsByNameWithNullsAndTypes) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  EXPECT_EQ(rs.field("pala").value().type(), db::Type::Single);
  EXPECT_EQ(rs.field("MKERPAKS").value().type(), db::Type::Integer);
  EXPECT_EQ(rs.field("onPaa").value(), db::Value(false));
  EXPECT_TRUE(rs.field("JankonpH").isNull());
  // isNull can be asked of a Null field, but turning it into a number is an error and does not
  // give 0.
  EXPECT_EQ(errorOf([&] { rs.field("JankonpH").toDouble(); }), db::kInvalidUseOfNull);
  EXPECT_EQ(errorOf([&] { rs.field("Puuttuu"); }), db::kItemNotFound);
  // size is the declared width of a text column, not the length of the value in it. The memo
  // column has no width and gives 0.
  EXPECT_EQ(rs.field("Lohko").size(), 20);
  EXPECT_EQ(rs.field("muistio").size(), 0);
  // An assignment needs a buffer opened by edit or addNew. Without one it fails at once, before
  // any update.
  EXPECT_EQ(errorOf([&] { rs.field("Lohko") = "x"; }), db::kUpdateWithoutEdit);
}

// Fields are found by name whatever order they are asked in, the order
// changing from row to row, and whatever the case; names beyond ASCII too.
TEST_F(Recordsets, FieldsByNameInAnyOrder) {
  // T and U hold the same numbers under the same column positions. T has names beyond ASCII and U
  // has only ASCII ones, so both kinds of name are looked up in the same orders.
  test::makeDatabase(path("nimet.s90"), R"sql(
    CREATE TABLE T (a INTEGER, bb INTEGER, cc INTEGER, "Määrä" INTEGER, dd INTEGER, "Ä" INTEGER);
    INSERT INTO T VALUES (1, 2, 3, 4, 5, 6), (10, 20, 30, 40, 50, 60);
    CREATE TABLE U (a INTEGER, bb INTEGER, cc INTEGER, maara INTEGER, dd INTEGER, e INTEGER);
    INSERT INTO U SELECT * FROM T;
  )sql");
  Database db(path("nimet.s90"));
  const struct {
    QString taulu;
    QStringList nimet;
    // The orders differ in where they start, and the third asks for cc twice running, so a lookup
    // that expects the next column to follow the last one is put to the test.
    QList<QStringList> jarjestykset;  // each asked in turn, row after row
  } cases[] = {
      {"T",
       {"a", "bb", "cc", "Määrä", "dd", "Ä"},
       {{"a", "BB", "cc", "MÄÄRÄ", "dd", "ä"},
        {"dd", "a", "määrä", "CC", "bb", "Ä"},
        {"cc", "cc", "A", "Dd", "ä", "bB", "Määrä"}}},
      {"U",
       {"a", "bb", "cc", "maara", "dd", "e"},
       {{"a", "BB", "cc", "MAARA", "dd", "e"},
        {"dd", "a", "maara", "CC", "bb", "E"},
        {"cc", "cc", "A", "Dd", "e", "bB", "Maara"}}},
  };
  for (const auto& c : cases) {
    // The names are quoted for SQL, giving "a", "bb", "cc" and so on. The same columns are then
    // read both through * and through an explicit list.
    const QString sarakkeet = u'"' + c.nimet.join(QStringLiteral("\", \"")) + u'"';
    for (const QString& sql :
         {"SELECT * FROM " + c.taulu, "SELECT " + sarakkeet + " FROM " + c.taulu}) {
      Recordset rs = db.openQuery(sql);
      for (int rivi = 0; rivi < 2; ++rivi) {
        for (const QStringList& j : c.jarjestykset) {
          for (const QString& nimi : j) {
            // Finds the expected column without the recordset's help. For "määrä" it stops at
            // position 3, so the value must be 4 in the first row and 40 in the second.
            int sarake = 0;
            while (sarake < c.nimet.size() &&
                   c.nimet[sarake].compare(nimi, Qt::CaseInsensitive) != 0)
              ++sarake;
            SCOPED_TRACE((sql + ' ' + nimi).toStdString());
            ASSERT_LT(sarake, c.nimet.size());
            // name gives the column as the table spells it, not as the caller asked for it.
            EXPECT_EQ(rs.field(nimi).name(), c.nimet[sarake]);
            EXPECT_EQ(rs.field(nimi).toInt32(), (sarake + 1) * (rivi ? 10 : 1));
          }
          // "b" is only the beginning of "bb" and must not be taken for it. Asking between the
          // orders also shows that a failed lookup does not upset the next ones.
          EXPECT_EQ(errorOf([&] { rs.field("b"); }), db::kItemNotFound);
        }
        rs.moveNext();
      }
    }
    Recordset t = db.openTable(c.taulu);
    for (const QStringList& j : c.jarjestykset)
      for (const QString& nimi : j) EXPECT_TRUE(t.hasField(nimi)) << nimi.toStdString();
    // Neither table has "ee", though U has "e": a name has to match in its whole length.
    EXPECT_FALSE(t.hasField(QStringLiteral("ee")));
  }
}

// Seeking only some fields finds the row seek finds, holds just those of
// them the table has, and leaves the table's recordset where it was.
TEST_F(Recordsets, SeekFieldsFindsTheRowSeekFinds) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  const struct {
    QString index;
    db::Params key;
  } cases[] = {
      {"LohkoInd", {2}},     {"LohkoInd", {3}},           {"LohkoInd", {9}},
      {"indNimi", {"MÄKI"}}, {"indNimi", {"aittapelto"}}, {"indNimi", {db::Value()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.index + ' ' + (c.key[0].isNull() ? "Null" : c.key[0].toText())).toStdString());
    rs.setIndex(c.index);
    // Notes a known row before seekFields, so that the check after it can tell whether the
    // recordset moved.
    rs.moveFirst();
    const int paikka = rs.field("keyLohko").toInt32();
    // Four names give two fields: "Puuttuu" is not in the table and is left out, and "PALA" is
    // "Pala" again in another case.
    Recordset osa = rs.seekFields(c.key, {"Pala", "lohko", "Puuttuu", "PALA"});
    EXPECT_EQ(rs.field("keyLohko").toInt32(), paikka);
    // This seek does move the recordset, so it comes after the position has been checked. From
    // here rs stands on the row that osa should describe.
    rs.seek(c.key);
    ASSERT_EQ(osa.noMatch(), rs.noMatch());
    if (rs.noMatch()) continue;
    EXPECT_EQ(osa.fieldCount(), 2);
    EXPECT_EQ(osa.field("Lohko").value(), rs.field("Lohko").value());
    EXPECT_EQ(osa.field("pala").value(), rs.field("Pala").value());
    EXPECT_EQ(errorOf([&] { osa.field("Puuttuu"); }), db::kItemNotFound);
    // keyLohko is a column of the table but was not among the names, so the result does not have
    // it.
    EXPECT_EQ(errorOf([&] { osa.field("keyLohko"); }), db::kItemNotFound);
    EXPECT_EQ(errorOf([&] { osa.edit(); }), db::kReadOnly);
  }
  // An empty key is refused, not taken as a match for every row.
  EXPECT_EQ(errorOf([&] { rs.seekFields({}, {"Pala"}); }), db::kReservedError);
  // Seeking needs a recordset opened on a table; one from a query refuses it, even when it selects
  // the whole table.
  Recordset q = db.openQuery(QStringLiteral("SELECT * FROM LOHKOT"));
  EXPECT_EQ(errorOf([&] { q.seekFields({1}, {"Pala"}); }), db::kNotSupported);
}

// The same names asked for again find the table as it is now: a field
// added since, here or by another program, is read; the others still are.
TEST_F(Recordsets, SeekFieldsFollowsTheTableAsItChanges) {
  // "Lisatty" stands between two existing names, so once the column is there, a result that kept
  // its earlier layout would miss it or mix up the fields.
  const QStringList names = {"Lohko", "Lisatty", "Pala"};
  for (const bool elsewhere : {false, true}) {
    SCOPED_TRACE(elsewhere ? "added by another program" : "added here");
    const QString p = samplePlan(elsewhere ? "muualla.s90" : "taalla.s90");
    {
      Database db(p);
      Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
      rs.setIndex(QStringLiteral("LohkoInd"));
      // This first call, with the column not yet there, is what makes the later one a repeat of
      // the same names.
      Recordset before = rs.seekFields({3}, names);
      EXPECT_EQ(before.fieldCount(), 2);
      EXPECT_FALSE(before.hasField(QStringLiteral("Lisatty")));
      db::FieldDef lisatty = db::FieldDef::text(QStringLiteral("Lisatty"), 10);
      lisatty.defaultValue = QStringLiteral("uusi");
      // Added while the recordset is open, through the same Database. In the other pass the column
      // comes after this block, by SQL run on the file.
      if (!elsewhere) db.addField(QStringLiteral("LOHKOT"), lisatty);
    }
    if (elsewhere)
      test::makeDatabase(p, "ALTER TABLE LOHKOT ADD COLUMN Lisatty TEXT(10) DEFAULT 'uusi'");
    Database db(p);
    Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
    rs.setIndex(QStringLiteral("LohkoInd"));
    Recordset after = rs.seekFields({3}, names);
    // All three names are found now. The row was stored before the column was added, so its value
    // for it is the default "uusi".
    ASSERT_EQ(after.fieldCount(), 3);
    EXPECT_EQ(after.field("Lisatty").toText(), "uusi");
    EXPECT_EQ(after.field("Lohko").toText(), "Rantapelto");
    EXPECT_EQ(after.field("Pala").toDouble(), 2.5);
  }
}

// A name held as Latin-1 text finds the same field, case aside.
TEST_F(Recordsets, LatinOneNamesFindTheSameFields) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  for (const char* nimi : {"Lohko", "LOHKO", "pala", "keyLohko"}) {
    SCOPED_TRACE(nimi);
    EXPECT_TRUE(rs.hasField(QLatin1String(nimi)));
    EXPECT_EQ(rs.field(QLatin1String(nimi)).toText(), rs.field(QString::fromLatin1(nimi)).toText());
  }
  // One letter too few here and one too many below: neither is accepted as "Lohko".
  EXPECT_FALSE(rs.hasField(QLatin1String("Lohk")));
  EXPECT_EQ(errorOf([&] { rs.field(QLatin1String("Lohkot")); }), db::kItemNotFound);
}

TEST_F(Recordsets, WritesAreStoredAsTheOldEngineStoredThem) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  rs.addNew();
  rs.field("keyLohko") = 10;
  // The width is checked at the assignment, not at update: 21 characters are refused and 20 fit. A
  // refused assignment leaves the buffer open, so the row can still be filled in and stored.
  EXPECT_EQ(errorOf([&] { rs.field("Lohko") = QString(21, QLatin1Char('x')); }),
            db::kFieldTooSmall);
  rs.field("Lohko") = QString(20, QLatin1Char('x'));
  rs.field("Pala") = 0.1;
  rs.field("onPaa") = true;
  EXPECT_EQ(errorOf([&] { rs.field("MKerPaks") = 40000; }), db::kOverflow);
  EXPECT_EQ(errorOf([&] { rs.field("MKerPaks") = "paksu"; }), db::kTypeMismatch);
  // The value is rounded to a whole number before it is stored, and 2.5 becomes 2, not 3. Text
  // that is not a number and values outside the column's range are refused instead.
  rs.field("MKerPaks") = 2.5;  // halves to even
  EXPECT_EQ(errorOf([&] { rs.field("tavu") = 256; }), db::kOverflow);
  rs.field("pvm") = QDateTime(QDate(2024, 5, 17), QTime(8, 30));
  rs.update();

  // The expressions make SQLite itself report what is in the file, past the conversions a table's
  // recordset does. Joining '' to pvm, for instance, gives the stored text and not a date.
  Recordset raw =
      db.openQuery(QStringLiteral("SELECT typeof(Pala) AS t, Pala = CAST(0.1 AS REAL) AS plain, "
                                  "onPaa, MKerPaks, pvm || '' AS pvm "
                                  "FROM LOHKOT WHERE keyLohko=10"));
  EXPECT_EQ(raw.field("t").toText(), "real");
  EXPECT_EQ(raw.field("plain").toInt32(), 0);  // rounded to single precision
  // True is stored as -1, so SQL that compares such a column with 1 finds nothing.
  EXPECT_EQ(raw.field("onPaa").toInt32(), -1);
  EXPECT_EQ(raw.field("MKerPaks").toInt32(), 2);
  EXPECT_EQ(raw.field("pvm").toText(), "2024-05-17 08:30:00");
  // the defaults of the columns not written
  rs.setIndex(QStringLiteral("LohkoInd"));
  rs.seek({10});
  // The stored number is 0.1 rounded to single precision and not equal to the double 0.1, yet as a
  // Single it is written "0,1" again.
  EXPECT_EQ(rs.field("Pala").toText(), "0,1");
  EXPECT_TRUE(rs.field("JankonpH").isNull());
  EXPECT_EQ(rs.field("pvm").value().toDateTime(), QDateTime(QDate(2024, 5, 17), QTime(8, 30)));
}

TEST_F(Recordsets, EditCancelAndDeleteOfTheCurrentRow) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  rs.setIndex(QStringLiteral("LohkoInd"));
  rs.seek({3});
  rs.edit();
  rs.field("Lohko") = "Muutettu";
  EXPECT_EQ(rs.field("Lohko").toText(), "Muutettu");  // the edit buffer
  rs.cancelUpdate();
  EXPECT_EQ(rs.field("Lohko").toText(), "Rantapelto");
  // cancelUpdate closes the buffer, so update has nothing to store and fails in the same way as
  // without any edit.
  EXPECT_EQ(errorOf([&] { rs.update(); }), db::kUpdateWithoutEdit);
  rs.edit();
  // Changes the very column the current index is sorted by: the row with key 3 becomes 0 and goes
  // from last to first.
  rs.field("keyLohko") = 0;  // moves to the front of the index
  rs.update();
  EXPECT_EQ(keys(rs), (QList<int>{0, 1, 2, 2}));

  // delete every row of key 2 while going through in index order
  rs.moveFirst();
  while (!rs.eof()) {
    // After deleteRow the deleted row still serves as the place to move from, so the same moveNext
    // works for kept and deleted rows. With two neighbouring rows of key 2, a delete that stepped
    // forward by itself would skip the second one.
    if (rs.field("keyLohko").toInt32() == 2) rs.deleteRow();
    rs.moveNext();
  }
  // The loop ended at eof, where there is no current row to delete.
  EXPECT_EQ(errorOf([&] { rs.deleteRow(); }), db::kNoCurrentRecord);
  EXPECT_EQ(keys(rs), (QList<int>{0, 1}));
  EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(Recordsets, CountersAreNeverReused) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("NAYTTEET"));
  EXPECT_TRUE(rs.bof() && rs.eof());
  QList<qint64> got;
  for (int i = 0; i < 3; ++i) {
    rs.addNew();
    // The engine gives the counter its value, so assigning it is refused. The new row stays open
    // and is stored just below.
    EXPECT_EQ(errorOf([&] { rs.field("keyNayte") = 99; }), db::kFieldNotUpdatable);
    rs.field("fKeyLohko") = 1;
    rs.update();
    got << rs.lastCounter();
  }
  EXPECT_EQ(got, (QList<qint64>{1, 2, 3}));
  // The table is emptied by SQL, not through the recordset, and the next key is still 4. Taking
  // the largest key left plus one would start from 1 again.
  db.execute(QStringLiteral("DELETE FROM NAYTTEET"));
  rs.addNew();
  rs.update();
  EXPECT_EQ(rs.lastCounter(), 4);
  // lastModified is the bookmark of the row just stored; setting it makes that row the current
  // one.
  rs.setBookmark(rs.lastModified());
  EXPECT_EQ(rs.field("keyNayte").toInt32(), 4);
  EXPECT_EQ(rs.field("Maalaji").toText(), "");  // default of a required column
  // Bookmark 1 is refused now that the rows with counters 1 to 3 are gone.
  EXPECT_EQ(errorOf([&] { rs.setBookmark(1); }), db::kNotABookmark);
}

TEST_F(Recordsets, UniqueAndRequiredAreEnforced) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("NAYTTEET"));
  // Made by SQL while the recordset is already open, and the rule holds for its very next updates.
  db.execute(QStringLiteral("CREATE UNIQUE INDEX \"NAYTTEET$uniq\" ON NAYTTEET (fKeyLohko)"));
  rs.addNew();
  rs.field("fKeyLohko") = 4;
  rs.update();
  rs.addNew();
  rs.field("fKeyLohko") = 4;
  // The assignment of 4 is accepted and the duplicate is found only when update writes the row.
  EXPECT_EQ(errorOf([&] { rs.update(); }), db::kDuplicateKey);
  EXPECT_EQ(rs.editMode(), db::EditMode::AddNew);  // still there to be corrected
  // The failed row is still in the buffer and has to be dropped before the next one is begun.
  rs.cancelUpdate();
  rs.addNew();
  rs.field("fKeyLohko") = 5;
  // Null is assigned on purpose. A row that leaves Maalaji alone gets its default, the empty text,
  // and is stored without error.
  rs.field("Maalaji") = db::Value();
  EXPECT_EQ(errorOf([&] { rs.update(); }), db::kRequiredNull);
  // The error stays readable after it has been caught, and its description names the column that
  // was Null.
  EXPECT_EQ(currentError().number, db::kRequiredNull);
  EXPECT_TRUE(currentError().description.contains("Maalaji"));
}

TEST_F(Recordsets, QueriesWithWhereOrderAndDistinct) {
  Database db(plan);
  Recordset q = db.openQuery(
      QStringLiteral("SELECT DISTINCT keyLohko FROM LOHKOT WHERE Pala >= ? ORDER BY keyLohko DESC"),
      {0.5});
  // All four rows have a Pala of at least 0.5, Mäki exactly that much. DISTINCT joins the two rows
  // of key 2, which leaves 3, 2 and 1. Such a row stands for no single stored row, and edit is
  // refused.
  EXPECT_EQ(q.recordCount(), 3);
  EXPECT_EQ(keys(q), (QList<int>{3, 2, 1}));
  EXPECT_EQ(errorOf([&] { q.edit(); }), db::kReadOnly);
  EXPECT_EQ(errorOf([&] { db.openQuery(QStringLiteral("SELECT * FROM PUUTTUU")); }),
            db::kNoSuchTable);

  // "SELECT * FROM t WHERE ..." can be changed through
  Recordset rs = db.openQuery(QStringLiteral("SELECT * FROM LOHKOT WHERE keyLohko = ?"), {2});
  EXPECT_EQ(rs.recordCount(), 2);
  EXPECT_EQ(rs.field("pala").value().type(), db::Type::Single);
  rs.edit();
  rs.field("Lohko") = "Aittapelto";
  rs.update();
  rs.moveNext();
  rs.deleteRow();
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  Recordset check = db.openQuery(QStringLiteral("SELECT Lohko FROM LOHKOT WHERE keyLohko = 2"));
  EXPECT_EQ(check.recordCount(), 1);
  EXPECT_EQ(check.field("Lohko").toText(), "Aittapelto");

  // An empty result opens without error, with bof and eof both true. Moving to the first row or
  // reading a field is what fails.
  Recordset none = db.openQuery(QStringLiteral("SELECT * FROM LOHKOT WHERE keyLohko = 99"));
  EXPECT_TRUE(none.bof() && none.eof());
  EXPECT_EQ(errorOf([&] { none.moveFirst(); }), db::kNoCurrentRecord);
  EXPECT_EQ(errorOf([&] { none.field("Lohko").toText(); }), db::kNoCurrentRecord);
}

// Rows added in sets are stored as an update through a recordset stores
// them, a set that fails leaves nothing of itself, and the counters run on.
TEST_F(Recordsets, RowsAddedInSetsAreStoredAsUpdateStoresThem) {
  Database db(plan);
  const QStringList columns{QStringLiteral("keyLohko"), QStringLiteral("Lohko"),
                            QStringLiteral("Pala"), QStringLiteral("MKerPaks"),
                            QStringLiteral("onPaa")};
  std::vector<std::vector<db::Value>> rows;
  for (int i = 0; i < 150; ++i)  // more than one set
    rows.push_back({100 + i, QStringLiteral("Sarja %1").arg(i), 0.1, 2.5, true});
  db.insertRows(QStringLiteral("LOHKOT"), columns, rows);
  // One row of sums checks all 150 at once. A comparison is 1 or 0 in SQLite, so SUM over it
  // counts the rows where it holds: plain would be 150 if 0.1 were stored in double precision.
  Recordset raw = db.openQuery(QStringLiteral(
      "SELECT COUNT(*) AS n, MIN(keyLohko) AS a, MAX(keyLohko) AS b, "
      "SUM(Pala = CAST(0.1 AS REAL)) AS plain, SUM(MKerPaks) AS m, SUM(onPaa) AS paa, "
      "SUM(JankonpH IS NULL) AS oletus FROM LOHKOT WHERE keyLohko >= 100"));
  EXPECT_EQ(raw.field("n").toInt32(), 150);
  EXPECT_EQ(raw.field("a").toInt32(), 100);
  EXPECT_EQ(raw.field("b").toInt32(), 249);
  EXPECT_EQ(raw.field("plain").toInt32(), 0);  // single precision, as a field stores it
  EXPECT_EQ(raw.field("m").toInt32(), 300);    // 2.5 halved to even, 2 each
  EXPECT_EQ(raw.field("paa").toInt32(), -150);
  EXPECT_EQ(raw.field("oletus").toInt32(), 150);  // columns not named keep their defaults
  // Key 170 belongs to i = 70, so its name shows that keys and names stayed paired from row to
  // row.
  Recordset order = db.openQuery(QStringLiteral("SELECT Lohko FROM LOHKOT WHERE keyLohko = 170"));
  EXPECT_EQ(order.field("Lohko").toText(), "Sarja 70");

  // A value its column cannot hold fails its whole set, as a field refuses it.
  const std::vector<std::vector<db::Value>> bad{{300, QStringLiteral("ok"), 1.0, 1, false},
                                                {301, QString(21, u'x'), 1.0, 1, false}};
  EXPECT_EQ(errorOf([&] { db.insertRows(QStringLiteral("LOHKOT"), columns, bad); }),
            db::kFieldTooSmall);
  EXPECT_EQ(db.openQuery(QStringLiteral("SELECT COUNT(*) AS n FROM LOHKOT WHERE keyLohko >= 300"))
                .field("n")
                .toInt32(),
            0);
  EXPECT_EQ(
      errorOf([&] { db.insertRows(QStringLiteral("LOHKOT"), {QStringLiteral("eiOle")}, {{1}}); }),
      db::kItemNotFound);
  EXPECT_EQ(errorOf([&] {
              db.insertRows(QStringLiteral("NAYTTEET"), {QStringLiteral("keyNayte")}, {{1}});
            }),
            db::kFieldNotUpdatable);

  // Counters in the rows' order, the last one returned.
  Recordset naytteet = db.openTable(QStringLiteral("NAYTTEET"));
  // A row of defaults only, stored to learn the latest counter. The three rows added next must
  // take the three numbers after it.
  naytteet.addNew();
  naytteet.update();
  const std::int64_t ennen = naytteet.lastCounter();
  EXPECT_EQ(
      db.insertRows(QStringLiteral("NAYTTEET"), {QStringLiteral("fKeyLohko")}, {{7}, {8}, {9}}),
      ennen + 3);
  // Subtracting the earlier counter makes the text independent of where the counting stood: the
  // first row added gives "1:7". The single arg call fills in both places of %1.
  Recordset avaimet = db.openQuery(
      QStringLiteral("SELECT group_concat((keyNayte - %1) || ':' || fKeyLohko) AS k FROM "
                     "(SELECT * FROM NAYTTEET WHERE keyNayte > %1 ORDER BY keyNayte)")
          .arg(ennen));
  EXPECT_EQ(avaimet.field("k").toText(), "1:7,2:8,3:9");
}

// An added row taken instead of written: the fields assigned, in the table's
// order, with the values an update would store; nothing is written, and the
// recordset is out of AddNew.
TEST_F(Recordsets, AnAddedRowTakenGivesItsAssignedFieldsAsStored) {
  Database db(plan);
  Recordset rs = db.openTable(QStringLiteral("LOHKOT"));
  const int ennen = rs.recordCount();
  rs.addNew();
  // Assigned in another order than the table's columns, so that the list of names below shows
  // which of the two orders is used.
  rs.field("Pala") = 0.1;
  rs.field("keyLohko") = 41;
  rs.field("MKerPaks") = 2.5;
  QStringList kentat;
  std::vector<db::Value> arvot;
  rs.takeNewRow(kentat, arvot);
  EXPECT_EQ(kentat, QStringList({"keyLohko", "Pala", "MKerPaks"}));
  ASSERT_EQ(arvot.size(), 3u);
  EXPECT_EQ(arvot[0].toInt32(), 41);
  EXPECT_EQ(arvot[1].toDouble(), double(0.1f));  // single precision, as stored
  EXPECT_EQ(arvot[2].toInt32(), 2);              // halved to even
  EXPECT_EQ(rs.editMode(), db::EditMode::None);
  // Counted through a newly opened recordset, so the number comes from the table and not from rs.
  EXPECT_EQ(db.openTable(QStringLiteral("LOHKOT")).recordCount(), ennen);
  // Taking the row has closed the buffer, and a second take is refused just like an update without
  // addNew.
  EXPECT_EQ(errorOf([&] { rs.takeNewRow(kentat, arvot); }), db::kUpdateWithoutEdit);
}

// Rows written a statement a row leave the file byte for byte as the same
// rows added and edited through a recordset, values stored as a field
// stores them; the counters' page too, which a set statement lays out
// otherwise.
TEST_F(Recordsets, ARowWriterLeavesTheFileAsRecordsetWritesDo) {
  const QString viaRecordset = samplePlan(QStringLiteral("a.s90"));
  const QString viaWriter = samplePlan(QStringLiteral("b.s90"));
  // The comparison at the end means something only if the two files are equal before anything is
  // written.
  ASSERT_EQ(test::fileBytes(viaRecordset), test::fileBytes(viaWriter));
  const QStringList lohko{QStringLiteral("keyLohko"), QStringLiteral("Lohko"),
                          QStringLiteral("Pala"), QStringLiteral("MKerPaks")};
  const QStringList muutos{QStringLiteral("Lohko"), QStringLiteral("onPaa")};
  const QStringList nayte{QStringLiteral("fKeyLohko"), QStringLiteral("Maalaji")};
  const struct {
    const char* taulu;
    // A reference, so an entry can be recognised by which list it points at; the writer's loop
    // below compares addresses to find the parcel's insert.
    const QStringList& kentat;
    std::vector<db::Value> arvot;
    bool muokkaus;  // the parcel added, edited
  } kirjoitukset[] = {
      {"NAYTTEET", nayte, {5, QStringLiteral("HtS")}, false},
      {"LOHKOT", lohko, {7, QStringLiteral("Uusi"), 0.1, 2.5}, false},
      {"NAYTTEET", nayte, {7, QString()}, false},
      {"NAYTTEET", nayte, {7, QStringLiteral("Mr")}, false},
      {"LOHKOT", muutos, {QStringLiteral("Uusi ja pidempi nimi"), true}, true},
  };
  {
    Database db(viaRecordset);
    // All the writes are one transaction here and one in the writer's block, so the two files are
    // committed in the same steps.
    db::Transaction tx(db);
    for (const auto& k : kirjoitukset) {
      Recordset rs = k.muokkaus
                         ? db.openQuery(QStringLiteral("SELECT * FROM LOHKOT WHERE keyLohko = 7"))
                         : db.openTable(QLatin1String(k.taulu));
      k.muokkaus ? rs.edit() : rs.addNew();
      for (qsizetype i = 0; i < k.kentat.size(); ++i) rs.field(k.kentat[i]) = k.arvot[size_t(i)];
      rs.update();
    }
    tx.commit();
  }
  {
    Database db(viaWriter);
    db::Transaction tx(db);
    std::int64_t lohkonRivi = 0;
    for (const auto& k : kirjoitukset) {
      db::RowWriter w(db, QLatin1String(k.taulu), k.kentat);
      if (k.muokkaus)
        w.update(lohkonRivi, k.arvot);
      else if (const std::int64_t rivi = w.insert(k.arvot); &k.kentat == &lohko)
        lohkonRivi = rivi;
    }
    tx.commit();
  }
  // The comparison reads the files themselves and not through a connection, so connections still
  // kept idle are closed first.
  db::closeIdleConnections();
  EXPECT_EQ(test::fileBytes(viaRecordset), test::fileBytes(viaWriter));

  Database db(viaWriter);
  // The table and field names are checked when the writer is made, before any row is given to it.
  EXPECT_EQ(errorOf([&] { db::RowWriter(db, QStringLiteral("EIOLE"), {}); }), db::kNoSuchTable);
  EXPECT_EQ(
      errorOf([&] { db::RowWriter(db, QStringLiteral("LOHKOT"), {QStringLiteral("eiOle")}); }),
      db::kItemNotFound);
  EXPECT_EQ(
      errorOf([&] { db::RowWriter(db, QStringLiteral("NAYTTEET"), {QStringLiteral("keyNayte")}); }),
      db::kFieldNotUpdatable);
  db::RowWriter w(db, QStringLiteral("LOHKOT"), muutos);
  // The writer goes straight to a rowid, so a row that is not there shows only at this call, as
  // kRecordDeleted.
  EXPECT_EQ(errorOf([&] { w.update(9999, {QStringLiteral("x"), false}); }), db::kRecordDeleted);
  EXPECT_EQ(errorOf([&] { w.update(1, {QString(21, u'x'), false}); }), db::kFieldTooSmall);
}

// A one-pass read hands each row's values as a row-by-row read gives them,
// also where texts repeat, nearly repeat or change type down a column, and
// when the reader takes the values out of the row it was handed.
TEST_F(Recordsets, ForEachRowGivesEachRowsOwnValues) {
  const QString polku = path("tekstit.db");
  // SQLite lets one column hold values of several types, so numbers, blobs, Nulls and empty texts
  // can stand among the texts and dates. 'Ohra', 'Ohr' and 'Ohra ' differ by one character at the
  // end, which a comparison of the beginning or without trailing spaces would miss.
  test::makeDatabase(
      polku,
      "CREATE TABLE T (n INTEGER, t TEXT(20), p DATETIME);"
      "INSERT INTO T VALUES (1, 'Ohra', '2024-05-17'), (2, 'Ohra', '2024-05-17'),"
      " (3, 'Ohr', 'x'), (4, 'Ohra ', 'x'), (5, 'Kaura', NULL), (6, '', ''),"
      " (7, NULL, ''), (8, 12, '2024-05-18 08:30:00'), (9, 'Öljy', 12),"
      " (10, 'Öljy', X'4F6C'), (11, X'4F6C', '2024-05-18 08:30:00'), (12, 'Ol', NULL);"
      // A run of names, each new, then repeats again.
      "WITH RECURSIVE c(x) AS (SELECT 13 UNION ALL SELECT x + 1 FROM c WHERE x < 40)"
      " INSERT INTO T SELECT x, CASE WHEN x < 35 THEN 'Lohko ' || x ELSE 'Ohra' END,"
      " NULL FROM c");
  Database db(polku);
  Recordset rs = db.openTable(QStringLiteral("T"));
  // The reference, read a field at a time through the current row. It is complete before
  // forEachRow starts.
  std::vector<std::vector<db::Value>> yksitellen;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    yksitellen.push_back({rs.field("t").value(), rs.field("p").value()});
  std::vector<std::vector<db::Value>> kerralla;
  // The callback takes the vector by a reference it may change and moves the values out, leaving
  // them emptied. The next row must come out right all the same, even where its text repeats the
  // one just taken.
  rs.forEachRow({"t", "p"}, [&](std::vector<db::Value>& v) {
    kerralla.emplace_back(std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
  });
  ASSERT_EQ(kerralla.size(), yksitellen.size());
  for (std::size_t r = 0; r < kerralla.size(); ++r)
    for (std::size_t c = 0; c < 2; ++c) {
      EXPECT_TRUE(kerralla[r][c] == yksitellen[r][c]) << "row " << r + 1 << " column " << c;
      // Checked besides ==, so that the two values must also agree in the form they have outside
      // the database classes.
      EXPECT_EQ(kerralla[r][c].toVariant(), yksitellen[r][c].toVariant());
    }
  // Fixed expectations as well, because the comparison above would pass if both ways of reading
  // were wrong alike.
  EXPECT_EQ(kerralla[0][0].toText(), QStringLiteral("Ohra"));
  EXPECT_EQ(kerralla[3][0].toText(), QStringLiteral("Ohra "));
  EXPECT_EQ(kerralla[9][0].toText(), QStringLiteral("Öljy"));
  EXPECT_EQ(kerralla[0][1].type(), db::Type::Date);
}
