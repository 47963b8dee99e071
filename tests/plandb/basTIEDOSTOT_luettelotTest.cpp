// SPDX-License-Identifier: MIT
// The fertilizer and manure catalogue tables.
#include <gtest/gtest.h>

#include "plandb/Levyvirhe.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

using test::kLevyvirhe;

// A catalogue the reads below must leave alone when they refuse.
std::vector<tLannoite> sentinel() {
  // Two rows with a name in row 1, so a refused read that resized, cleared or overwrote the vector
  // would show in the size or in that name.
  std::vector<tLannoite> v(2);
  v[1].nimi = QStringLiteral("Ennestään");
  return v;
}

// Replaces the whole table. The second argument is spliced in after VALUES, so it must hold
// complete tuples of key, name and NPK, with text already quoted for SQL.
void fertilizers(const QString& plan, const QString& keysAndNames) {
  test::rawSql(plan, QStringLiteral("DELETE FROM LANNOITTEET"));
  test::rawSql(plan, QStringLiteral("INSERT INTO LANNOITTEET (keyLannoitteet, nimi, NPK) VALUES ") +
                         keysAndNames);
}

}  // namespace

// The rows go in with keys 2, 0, 1, and each must land at the index equal to its key. Texts come
// back padded with blanks: "Yksi 7c" has 7 characters and gets 13 more to fill 20, while "20-3-8"
// gets 5 to fill 11.
TEST(FertilizerCatalogue, EachRowAtItsKeyWhateverTheStoredOrder) {
  test::TempPlan plan;
  fertilizers(plan.path(), "(2, 'Kaksi', '20-3-8'), (0, '', ''), (1, 'Yksi 7c', NULL)");
  std::vector<tLannoite> c;
  ASSERT_TRUE(LueLannoitteet(plan.path(), c));
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[1].nimi.str(), QStringLiteral("Yksi 7c") + QString(13, ' '));
  EXPECT_EQ(c[1].NPK.str(), QString(11, ' '));  // a missing analysis is blank
  EXPECT_EQ(c[2].nimi.trimmed(), QStringLiteral("Kaksi"));
  EXPECT_EQ(c[2].NPK.str(), QStringLiteral("20-3-8     "));
}

// Compares the vector with the table's own record count, so the test doesn't depend on how many
// fertilizers the template holds. Row 0 must have a blank name and row 1 a real one.
TEST(FertilizerCatalogue, TemplateCatalogueReadsWithItsPlaceholderRow) {
  test::TempPlan plan;
  std::vector<tLannoite> c;
  ASSERT_TRUE(LueLannoitteet(plan.path(), c));
  db::Database d(plan.path());
  EXPECT_EQ(int(c.size()), d.openTable(QStringLiteral("LANNOITTEET")).recordCount());
  EXPECT_LE(c.size(), 100u);
  EXPECT_EQ(c[0].nimi.trimmed(), QString());
  EXPECT_FALSE(c[1].nimi.trimmed().isEmpty());
}

// A catalogue of n rows must use each key from 0 to n-1 once. Keys 0, 1, 5 make three rows, so 5
// falls outside 0..2. Keys 0, 1, 1 stay in range but leave index 2 without a row. 40000 exceeds
// the signed 16-bit maximum of 32767.
TEST(FertilizerCatalogue, TablesTheMasksCannotIndexAreRefused) {
  struct Case {
    const char* what;
    QString rows;  // after the table is emptied; empty: leave it so
    QString text;  // the start of the box
  } cases[] = {
      {"empty table", "", kLevyvirhe},
      {"key beyond the rows", "(0, ''), (1, 'a'), (5, 'b')", kLevyvirhe + "\rVirhe nro.  9."},
      {"key given twice", "(0, ''), (1, 'a'), (1, 'b')", kLevyvirhe},
      {"negative key", "(0, ''), (-1, 'a')", kLevyvirhe + "\rVirhe nro.  9."},
      {"key beyond 16 bits", "(0, ''), (40000, 'a')", kLevyvirhe + "\rVirhe nro.  6."},
      {"missing name", "(0, ''), (1, NULL)", kLevyvirhe + "\rVirhe nro.  94."},
  };
  // Each case gets a fresh plan, script and sentinel, so nothing carries over from the case
  // before.
  for (const Case& c : cases) {
    test::TempPlan plan;
    test::rawSql(plan.path(), QStringLiteral("DELETE FROM LANNOITTEET"));
    if (!c.rows.isEmpty())
      test::rawSql(
          plan.path(),
          QStringLiteral("INSERT INTO LANNOITTEET (keyLannoitteet, nimi) VALUES ") + c.rows);
    test::MessageScript script;
    // The answer to the message box has to be queued before the read that raises it.
    script.then(ui::Ok);
    std::vector<tLannoite> catalogue = sentinel();
    EXPECT_FALSE(LueLannoitteet(plan.path(), catalogue)) << c.what;
    EXPECT_TRUE(script.lastText().startsWith(c.text))
        << c.what << ": " << script.lastText().toStdString();
    // The plain text is also the beginning of the texts with an error number, so the prefix check
    // alone would accept an unexpected number. These cases therefore need an exact match.
    if (c.text == kLevyvirhe) {
      EXPECT_EQ(script.lastText(), kLevyvirhe) << c.what;
    }
    ASSERT_EQ(catalogue.size(), 2u) << c.what;
    EXPECT_EQ(catalogue[1].nimi.trimmed(), QStringLiteral("Ennestään")) << c.what;
  }
}

// Pins the limit from both sides: 100 rows, keys 0 to 99, are read, and one more row is refused.
TEST(FertilizerCatalogue, HundredRowsReadAndHundredAndOneAreRefused) {
  test::TempPlan plan;
  // The recursive query counts from 0 up to rows - 1, so fill(100) stores keys 0 to 99 with names
  // L0 to L99.
  const auto fill = [&](int rows) {
    test::rawSql(plan.path(), QStringLiteral("DELETE FROM LANNOITTEET"));
    test::rawSql(plan.path(),
                 QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c "
                                "WHERE x < %1) INSERT INTO LANNOITTEET (keyLannoitteet, nimi) "
                                "SELECT x, 'L' || x FROM c")
                     .arg(rows - 1));
  };
  fill(100);
  std::vector<tLannoite> c;
  ASSERT_TRUE(LueLannoitteet(plan.path(), c));
  EXPECT_EQ(c.size(), 100u);
  EXPECT_EQ(c[99].nimi.trimmed(), QStringLiteral("L99"));

  fill(101);
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_FALSE(LueLannoitteet(plan.path(), c));
  EXPECT_EQ(script.lastText(), kLevyvirhe);
  // The vector still holds the 100 rows of the earlier successful read, because a refusal leaves
  // it alone.
  EXPECT_EQ(c.size(), 100u);
}

// The position in the vector becomes the stored key. Row 0 is never assigned here, yet it is
// written too, with a name of 20 blanks.
TEST(FertilizerCatalogue, WrittenUnderTheArrayIndexWithFixedTextsAtFullWidth) {
  test::TempPlan plan;
  std::vector<tLannoite> c(3);
  c[1].nimi = QStringLiteral("Y-lannos");
  c[1].NPK = QStringLiteral("27-2-4");
  c[1].hinta = 0.45f;
  c[1].n = 27;
  c[1].Zn = 0.02f;
  c[1].kaytto = 3;
  c[1].sallittuLohkolla = -1;
  c[1].bLuomuLannoite = true;
  c[2].nimi = QStringLiteral("Toinen");
  c[2].varasto = 1500.5f;
  ASSERT_TRUE(TallennaLannoitteet(plan.path(), c));
  {
    // The inner scope destroys the recordset and the database object before the catalogue is read
    // back.
    db::Database d(plan.path());
    db::Recordset rs = d.openQuery(QStringLiteral("SELECT keyLannoitteet, nimi FROM LANNOITTEET"));
    QStringList stored;
    for (; !rs.eof(); rs.moveNext())
      stored << rs.field(0).toText() + QLatin1Char('|') + rs.field(1).toText();
    EXPECT_EQ(stored, QStringList({"0|" + QString(20, ' '), "1|Y-lannos" + QString(12, ' '),
                                   "2|Toinen" + QString(14, ' ')}));
  }
  std::vector<tLannoite> back;
  ASSERT_TRUE(LueLannoitteet(plan.path(), back));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[1].NPK.str(), QStringLiteral("27-2-4     "));
  EXPECT_FLOAT_EQ(back[1].hinta, 0.45f);
  EXPECT_FLOAT_EQ(back[1].Zn, 0.02f);
  EXPECT_EQ(back[1].kaytto, 3);
  EXPECT_EQ(back[1].sallittuLohkolla, -1);
  EXPECT_TRUE(back[1].bLuomuLannoite);
  // Never set above, so it must come back false even though the other flag of the same row is
  // true.
  EXPECT_FALSE(back[1].bVedeLannoite);
  EXPECT_FLOAT_EQ(back[2].varasto, 1500.5f);
}

TEST(ManureTypes, HighestKeyFirstWithoutTheRowOfKeyZero) {
  test::TempPlan plan;
  test::rawSql(plan.path(), QStringLiteral("DELETE FROM LANTALAJIT WHERE keyLantalaji <> 0"));
  // No WHERE is needed, as the row of key 0 is the last one left. Its distinct name makes it
  // recognizable after the rewrite below.
  test::rawSql(plan.path(), QStringLiteral("UPDATE LANTALAJIT SET nimi = 'pohja', NPit = 9"));
  // Key 3 is inserted before key 7, so a read in stored order would fail the checks below. The -1
  // for pitOnKgPerTonni must read as true.
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO LANTALAJIT (keyLantalaji, nimi, NPit, pitOnKgPerTonni, "
                              "PnHyvaksikayttoPros, dTaulukkoN, dTaulukkoP, varastoM3) VALUES "
                              "(3, 'Kanan lietelanta', 4.5, 0, 85, 4.4, 1.6, 120), "
                              "(7, 'Sian kuivikelanta', 1.8, -1, 40, 1.7, 2.1, 0)"));
  // The list is a global shared by the tests in this group, so entries from an earlier test are
  // dropped first.
  gLantalajit.clear();
  ASSERT_TRUE(LueLantalajit(plan.path()));
  ASSERT_EQ(gLantalajit.size(), 2u);
  EXPECT_EQ(gLantalajit[0].keyLantalaji, 7);
  EXPECT_TRUE(gLantalajit[0].pitOnKgPerTonni);
  EXPECT_EQ(gLantalajit[0].PnHyvaksikayttoPros, 40);
  EXPECT_EQ(gLantalajit[1].keyLantalaji, 3);
  EXPECT_EQ(gLantalajit[1].varastoM3, 120);
  EXPECT_FLOAT_EQ(gLantalajit[1].NPit, 4.5f);

  // A rewrite keeps the row of key 0 and the table values of every type.
  gLantalajit[1].varastoM3 = 80;
  // The list runs from key 7 down to key 3, the reverse of the order expected in the table.
  ASSERT_TRUE(TallennaLantalajit(plan.path()));
  {
    db::Database d(plan.path());
    db::Recordset rs = d.openQuery(QStringLiteral(
        "SELECT keyLantalaji, nimi, dTaulukkoN, dTaulukkoP, varastoM3 FROM LANTALAJIT"));
    QStringList stored;
    for (; !rs.eof(); rs.moveNext()) {
      QStringList row;
      // Five fields, matching the columns of the query. Numbers turn into text with a decimal
      // comma, so 4.4 is expected as "4,4".
      for (int i = 0; i < 5; ++i) row << rs.field(i).toText();
      stored << row.join('|');
    }
    // Key 0 stays where it was; the others are added from the lowest key up.
    EXPECT_EQ(stored, QStringList({"0|pohja|0|0|0", "3|Kanan lietelanta|4,4|1,6|80",
                                   "7|Sian kuivikelanta|1,7|2,1|0"}));
  }
}

TEST(ManureTypes, TheShippedTypesAndTheirNextFreeKeyRow) {
  test::TempPlan plan;
  ASSERT_TRUE(LueLantalajit(plan.path()));
  ASSERT_FALSE(gLantalajit.empty());
  EXPECT_EQ(gLantalajit[0].nimi, QStringLiteral("-"));
  // With the highest key first and key 0 left out, the last entry is key 1.
  EXPECT_EQ(gLantalajit.back().keyLantalaji, 1);
  EXPECT_GT(gLantalajit.back().dTaulukkoN, 0);
}

TEST(ManureTypes, TableWithoutTypesIsRefused) {
  test::TempPlan plan;
  test::rawSql(plan.path(), QStringLiteral("DELETE FROM LANTALAJIT WHERE keyLantalaji <> 0"));
  test::MessageScript script;
  // Two answers, one for each of the two refused reads below.
  script.then(ui::Ok).then(ui::Ok);
  // Starts with one entry, so that an empty list afterwards proves the read cleared it.
  gLantalajit.assign(1, tLantalaji());
  // Only the row of key 0: the list is emptied and the read fails.
  EXPECT_FALSE(LueLantalajit(plan.path()));
  EXPECT_TRUE(gLantalajit.empty());
  // No rows at all: the list is left as it was.
  test::rawSql(plan.path(), QStringLiteral("DELETE FROM LANTALAJIT"));
  // Filled again because the first refused read emptied the list. The size check below needs an
  // entry that can survive.
  gLantalajit.assign(1, tLantalaji());
  EXPECT_FALSE(LueLantalajit(plan.path()));
  EXPECT_EQ(gLantalajit.size(), 1u);
  EXPECT_EQ(script.texts(), QStringList({kLevyvirhe, kLevyvirhe}));
}

// Without the two dTaulukko columns the read must give 0 for the value checked, and the write must
// succeed without them.
TEST(ManureTypes, FilesWithoutTableValuesAreReadAndWritten) {
  test::TempPlan plan;
  test::rawSql(plan.path(), QStringLiteral("ALTER TABLE LANTALAJIT DROP COLUMN dTaulukkoN"));
  test::rawSql(plan.path(), QStringLiteral("ALTER TABLE LANTALAJIT DROP COLUMN dTaulukkoP"));
  ASSERT_TRUE(LueLantalajit(plan.path()));
  // Kept from the first read, since the second read refills the same global list.
  const size_t types = gLantalajit.size();
  EXPECT_EQ(gLantalajit[0].dTaulukkoN, 0);
  ASSERT_TRUE(TallennaLantalajit(plan.path()));
  ASSERT_TRUE(LueLantalajit(plan.path()));
  EXPECT_EQ(gLantalajit.size(), types);
}
