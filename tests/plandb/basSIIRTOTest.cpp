// SPDX-License-Identifier: MIT
// Older plan files: the fixtures of the earlier versions, and the upgrade
// operations that append what those versions lacked.
#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <set>

#include "plandb/basSIIRTO.h"
#include "plandb/basTIEDOSTOT.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/OldPlans.h"
#include "support/QtPrinters.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// Each table's columns (name without regard to case, kind, width, default)
// and its index names: what an upgrade has to make equal to the template.
using Schema = std::map<QString, std::set<QString>>;

// Turns a plan file into sets of texts that can be compared with ==. Table names are upper-cased
// and column names lower-cased, so case does not count there, while kind, width and default do.
// The order of columns is lost in the set. A null default is written "-", which keeps it apart
// from a default of empty text.
Schema schemaOf(const QString& path) {
  Schema s;
  db::Database d(path);
  for (const QString& table : d.tableNames()) {
    std::set<QString>& cols = s[table.toUpper()];
    for (const db::FieldInfo& f : d.fields(table))
      cols.insert(
          QStringLiteral("%1 %2(%3) default %4")
              .arg(f.name.toLower())
              .arg(int(f.type))
              .arg(f.size)
              .arg(f.defaultValue.isNull() ? QStringLiteral("-") : f.defaultValue.toText()));
  }
  // SQLite keeps no SQL text for the indexes it makes itself for UNIQUE and PRIMARY KEY
  // constraints, so the condition leaves only those created by a statement.
  db::Recordset ix = d.openQuery(QStringLiteral(
      "SELECT tbl_name, name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL"));
  for (; !ix.eof(); ix.moveNext())
    s[ix.field(0).toText().toUpper()].insert(QStringLiteral("index ") + ix.field(1).toText());
  // Callers go on to compare the file's bytes or to run an upgrade on it, so no connection is left
  // waiting on it.
  d.close();
  db::closeIdleConnections();
  return s;
}

// The template is read on the first call and kept for the whole run. Callers that want to strike
// entries out take a copy.
const Schema& templateSchema() {
  static const Schema s = schemaOf(test::TempPlan::dataFile(QStringLiteral("suunR90.db")));
  return s;
}

// What one upgrade operation is expected to do: the tests make a plan without the parts in lack,
// call run on it, and check the result and the message against the other fields.
struct Creator {
  const char* name;
  bool (*run)(const QString&);
  unsigned lack;
  const char* report;  // the common error report's operation; nullptr: no message
  int again;           // the error number of a second run
  // The result expected when the operation fails, on a second run or a missing file: true for an
  // operation that answers yes even then.
  bool alwaysYes;
};

// Silence and success are separate things here: LuoSuunnittelutapakentat shows no message and
// still answers true, LuoNaytteetTaulu shows none but answers false.
const Creator kCreators[] = {
    {"LuoMuistiinpanokentat", LuoMuistiinpanokentat, test::lacks::Notes, "Luo muistiinpanokentät",
     3191, false},
    {"LuoTarkennetutTaulu", LuoTarkennetutTaulu, test::lacks::RefinedTable,
     "Luo tarkennetun suunnittelun taulu", 3010, false},
    {"LuoSuunnittelutapakentat", LuoSuunnittelutapakentat, test::lacks::FarmPlanningMode, nullptr,
     3191, true},
    {"LuoKirjanpitokentat", LuoKirjanpitokentat, test::lacks::BookkeepingMode,
     "Luo kirjanpitokentät", 3191, false},
    {"LuoKasvinsuojelukentat", LuoKasvinsuojelukentat, test::lacks::PlantProtection,
     "Luo kasvinsuojelukentät", 3191, false},
    {"LuoNaytteetTaulu", LuoNaytteetTaulu, test::lacks::SamplesTable, nullptr, 3010, false},
    {"LuoKartanavaimetTaulu", LuoKartanavaimetTaulu, test::lacks::MapLinksTable, "Uusi suunnitelma",
     3010, false},
};

// The common error report of the operation for an error number.
void expectReport(const test::MessageScript& script, const Creator& c, int number) {
  // An operation without a report must stay silent; the error number is then not compared.
  if (!c.report) {
    EXPECT_EQ(script.count(), 0);
    return;
  }
  // A fatal check, as the text below exists only if a message was shown. It leaves this helper,
  // not the calling test.
  ASSERT_EQ(script.count(), 1);
  const QString text = script.lastText();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Virhe ohjelman toiminnassa lomakkeella '") +
                              QString::fromUtf8(c.report) + QStringLiteral("'. ")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\nVirheen numero:  ") + QString::number(number)))
      << text.toStdString();
  if (c.run == LuoKartanavaimetTaulu) {
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nTiedoston muuntaminen 3.1-4.0")));
  }
}

// ---------------------------------------------------------------- the fixtures

TEST(OldPlanFixture, EachLackRemovesItsTablesAndColumnsOnly) {
  // Shifting visits one bit at a time, 1, 2, 4 and so on up to LookupIndexes. A bit added above
  // that one is not visited until the bound is moved.
  for (unsigned lack = 1; lack <= test::lacks::LookupIndexes; lack <<= 1) {
    SCOPED_TRACE(lack);
    test::OldPlan plan(lack, QStringLiteral("8.0"), QStringLiteral("vanha.s80"));
    Schema expected = templateSchema();
    // A record takes one of three forms: with indexes, only those go; with neither indexes nor
    // columns, the whole table goes; otherwise the listed columns go. Each erase must hit exactly
    // one entry, so a misspelt name in the records fails here.
    for (const test::Removed& r : test::removedBy(lack)) {
      for (const QString& ix : r.indexes)
        ASSERT_EQ(expected[r.table.toUpper()].erase(QStringLiteral("index ") + r.table +
                                                    QLatin1Char('$') + ix),
                  1u)
            << ix.toStdString();
      // Without this, a record naming only indexes would fall through to the empty column list and
      // strike out the whole table.
      if (!r.indexes.isEmpty()) continue;
      if (r.columns.isEmpty()) {
        ASSERT_EQ(expected.erase(r.table.toUpper()), 1u) << r.table.toStdString();
        continue;
      }
      for (const QString& c : r.columns) {
        auto& cols = expected[r.table.toUpper()];
        const auto before = cols.size();
        // The column texts begin with the name and a space. The space matters: "sarake1 " does not
        // match a column "sarake10", which a bare "sarake1" would.
        std::erase_if(
            cols, [&](const QString& d) { return d.startsWith(c.toLower() + QLatin1Char(' ')); });
        ASSERT_EQ(cols.size(), before - 1) << c.toStdString();
      }
    }
    EXPECT_EQ(schemaOf(plan.path()), expected);
  }
}

TEST(OldPlanFixture, VersionsOpenThroughThePlanReaders) {
  struct Case {
    test::OldPlan plan;
    const char* version;
    const char* suffix;
  } cases[] = {{test::OldPlan::version70(), "7.0", ".s70"},
               {test::OldPlan::version80(), "8.0", ".s80"}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Set up before the first reader runs and counted at the end, so a message from any step in
    // between fails the case.
    test::MessageScript none;
    EXPECT_TRUE(c.plan.path().endsWith(QLatin1String(c.suffix)));
    EXPECT_EQ(LueVersionumero(c.plan.path()), QLatin1String(c.version));
    EXPECT_FALSE(OnkoSuunnitelmaLukittu(c.plan.path(), true));

    // Every table and every row reads through the database layer.
    db::Database d(c.plan.path());
    for (const QString& table : d.tableNames()) {
      db::Recordset rs = d.openTable(table);
      // The values are dropped; what is tested is that each one can be read.
      for (; !rs.eof(); rs.moveNext())
        for (int i = 0; i < rs.fieldCount(); ++i) rs.field(i).value();
    }
    db::Recordset tila = d.openTable(QStringLiteral("TILA"));
    ASSERT_TRUE(EnsimmainenRivi(tila));
    EXPECT_EQ(tila.field(QStringLiteral("nimi")).toText(), QStringLiteral("Vanha tila"));
    // This column and the table KIRJAUKSET are lacking in both versions, while NAYTTEET is there
    // with its row.
    EXPECT_FALSE(tila.hasField(QStringLiteral("fdtxtTiltu")));
    EXPECT_EQ(d.openTable(QStringLiteral("LOHKOT")).recordCount(), 2);
    EXPECT_EQ(d.openTable(QStringLiteral("KIRJANPITO")).recordCount(), 2);
    EXPECT_EQ(d.openTable(QStringLiteral("NAYTTEET")).recordCount(), 1);
    EXPECT_FALSE(d.tableExists(QStringLiteral("KIRJAUKSET")));
    EXPECT_EQ(none.count(), 0);
  }
}

// ---------------------------------------------------------------- the upgrade

TEST(PlanUpgrade, EachCreatorAddsExactlyWhatWasLackingAndRefusesToAddItTwice) {
  // Each operation runs three times: on a plan lacking its part, on the same plan again, and on a
  // path with no file. The last two must give the same answer and differ only in the error number
  // reported.
  for (const Creator& c : kCreators) {
    SCOPED_TRACE(c.name);
    test::OldPlan plan(c.lack, QStringLiteral("8.0"), QStringLiteral("vanha.s80"));
    // If the fixture already equalled the template, the comparison after the upgrade would prove
    // nothing.
    ASSERT_NE(schemaOf(plan.path()), templateSchema());
    {
      test::MessageScript none;
      EXPECT_TRUE(c.run(plan.path()));
      EXPECT_EQ(none.count(), 0);
    }
    EXPECT_EQ(schemaOf(plan.path()), templateSchema());

    // schemaOf has just closed the idle connections, so these bytes are the state to hold the
    // second run against.
    const QByteArray upgraded = test::readFile(plan.path());
    {
      test::MessageScript script;
      // The answer to the message box is queued before the run that shows it, and only for
      // operations that report.
      if (c.report) script.then(ui::Ok);
      EXPECT_EQ(c.run(plan.path()), c.alwaysYes);
      expectReport(script, c, c.again);
    }
    db::closeIdleConnections();
    // Comparing bytes is stricter than comparing schemas: a refused run may not change rows
    // either.
    EXPECT_EQ(test::readFile(plan.path()), upgraded);

    // A file that is not there.
    test::MessageScript script;
    if (c.report) script.then(ui::Ok);
    EXPECT_EQ(c.run(plan.folder() + QStringLiteral("/puuttuu.s80")), c.alwaysYes);
    expectReport(script, c, db::kFileNotFound);
  }
}

TEST(PlanUpgrade, RowsAlreadyThereReadTheNewColumnsAsEmpty) {
  test::OldPlan plan = test::OldPlan::version70();
  ASSERT_TRUE(LuoMuistiinpanokentat(plan.path()));
  ASSERT_TRUE(LuoKasvinsuojelukentat(plan.path()));
  db::Database d(plan.path());
  db::Recordset kp = d.openTable(QStringLiteral("KIRJANPITO"));
  EXPECT_EQ(kp.field(QStringLiteral("kasvilaji")).toText(), QStringLiteral("Ohra"));
  // In Qt a null QString equals an empty one, so this holds whether the column gives null or empty
  // text.
  EXPECT_EQ(kp.field(QStringLiteral("sMPanoTamaVuosi")).toText(), QString());
  EXPECT_EQ(kp.field(QStringLiteral("sMPanoEdVuosi")).toText(), QString());
  db::Recordset tila = d.openTable(QStringLiteral("TILA"));
  EXPECT_EQ(tila.field(QStringLiteral("fdtxtEdVuodenMemo")).toText(), QString());
  db::Recordset vilja = d.openTable(QStringLiteral("VILJA"));
  EXPECT_FALSE(vilja.field(QStringLiteral("bLannan15kgP")).toBool());
  EXPECT_EQ(vilja.field(QStringLiteral("sLajikkeenAlue")).toText(), QString());
  // A new text column keeps its width.
  vilja.edit();
  vilja.field(QStringLiteral("sKasvinsuojelu")) = QString(60, u'k');
  vilja.update();
  vilja.edit();
  // The assignment itself throws, before any update: 60 characters were stored above, 61 are one
  // too many.
  EXPECT_THROW(vilja.field(QStringLiteral("sKasvinsuojelu")) = QString(61, u'k'), Error);
  // The edit begun above is still open after the throw and is given up here.
  vilja.cancelUpdate();
}

TEST(PlanUpgrade, NewTablesNumberTheirRowsAndSeekByTheirIndex) {
  test::OldPlan plan(test::lacks::SamplesTable | test::lacks::MapLinksTable, QStringLiteral("4.0"),
                     QStringLiteral("vanha.s90"));
  ASSERT_TRUE(LuoNaytteetTaulu(plan.path()));
  ASSERT_TRUE(LuoKartanavaimetTaulu(plan.path()));
  db::Database d(plan.path());
  // Each entry names the table, its key column and the index to seek by.
  for (const auto& [table, key, index] :
       {std::tuple{"NAYTTEET", "keyNayte", "indKey"},
        std::tuple{"KARTANAVAIMET", "keyKartanAvaimet", "Primary"}}) {
    SCOPED_TRACE(table);
    db::Recordset rs = d.openTable(QString::fromLatin1(table));
    // Both rows get the same fKeyLohko and no key, so the keys 1 and 2 can come only from the
    // table's own numbering.
    for (int i = 0; i < 2; ++i) {
      rs.addNew();
      rs.field(QStringLiteral("fKeyLohko")) = 7;
      rs.update();
    }
    EXPECT_EQ(rs.lastCounter(), 2);
    // The seek goes by the index set here, so it has to be chosen first. Key 2 is the second row
    // added above.
    rs.setIndex(QString::fromLatin1(index));
    rs.seek({2});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.field(QString::fromLatin1(key)).toInt32(), 2);
  }
  db::Recordset vilja = d.openTable(QStringLiteral("VILJA"));
  EXPECT_EQ(vilja.field(QStringLiteral("Lan2Ruutu")).toInt16(), 0);
}

TEST(PlanUpgrade, NotesFailingAtTheLastColumnAddNone) {
  test::OldPlan plan(test::lacks::Notes, QStringLiteral("7.0"), QStringLiteral("vanha.s70"));
  // With sarake5 already present, adding it again fails, and the columns added before it have to
  // be undone too.
  test::rawSql(plan.path(),
               QStringLiteral("ALTER TABLE YHTEENVETO ADD COLUMN sarake5 TEXT(25) DEFAULT ''"));
  // Taken after sarake5 was added, so that column belongs to the state that must come back.
  const QByteArray before = test::readFile(plan.path());
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_FALSE(LuoMuistiinpanokentat(plan.path()));
  EXPECT_TRUE(script.lastText().contains(QStringLiteral("'sarake5'")));
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(plan.path()), before);
}

TEST(PlanUpgrade, PlanningModeColumnsArePassedOverOneByOne) {
  test::TempPlan plan;
  // Only one of the columns is taken away. The operation has to step over those still present and
  // add this one, where LuoMuistiinpanokentat gives up at a column it finds.
  test::rawSql(plan.path(), QStringLiteral("ALTER TABLE TILA DROP COLUMN bKotElTilanP"));
  test::MessageScript none;
  EXPECT_TRUE(LuoSuunnittelutapakentat(plan.path()));
  EXPECT_EQ(schemaOf(plan.path()), templateSchema());
  EXPECT_EQ(none.count(), 0);
}

TEST(PlanUpgrade, OlderPlanUpgradedStepByStepMatchesAPlanThatLackedLess) {
  test::OldPlan plan = test::OldPlan::version70();
  test::MessageScript none;
  // Fatal at the first step that fails, since the comparison below needs all four done.
  for (auto* step :
       {LuoMuistiinpanokentat, LuoTarkennetutTaulu, LuoKirjanpitokentat, LuoKasvinsuojelukentat})
    ASSERT_TRUE(step(plan.path()));
  // What version 7.0 lacks, with the bits of the four steps cleared: the parts that should still
  // be lacking after them.
  const unsigned rest =
      test::kLacks70 & ~(test::lacks::Notes | test::lacks::RefinedTable |
                         test::lacks::BookkeepingMode | test::lacks::PlantProtection);
  test::OldPlan lessOld(rest, QStringLiteral("8.0"), QStringLiteral("vanha.s80"));
  EXPECT_EQ(schemaOf(plan.path()), schemaOf(lessOld.path()));
  // The steps change the structure only; the plan keeps its version number although it now matches
  // the schema of the 8.0 plan.
  EXPECT_EQ(LueVersionumero(plan.path()), QStringLiteral("7.0"));
}

}  // namespace
