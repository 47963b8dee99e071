// SPDX-License-Identifier: MIT
// The lookup indexes: a parcel's rows are found through an index, so reading
// a plan parcel by parcel does not read whole tables again for every parcel;
// a plan made before the indexes gains them on opening and reads the same.
#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "plandb/Kierto_tapahtumat.h"
#include "plandb/LookupIndexes.h"
#include "plandb/basTIEDOSTOT_kirjanpito.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/OldPlans.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// A plan of `parcels` parcels, each with two samples, a cereal plan with two
// manure rows, a map link and two recorded applications.
void fillPlan(const QString& path, int parcels) {
  test::rawSql(path, QStringLiteral(R"(
BEGIN;
CREATE TEMP TABLE n(i INTEGER PRIMARY KEY);
WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1)
  INSERT INTO n SELECT i FROM c;
INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, tauluTamaVuosi, fKeyTamaVuosi, fKeyVilja)
  SELECT i, 'Lohko ' || i, i, 'VILJA', i, i FROM n;
INSERT INTO KIRJANPITO (fKeyLohko) SELECT i FROM n;
INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Numero)
  SELECT i, 1, -1, 'A' || i FROM n UNION ALL SELECT i, 2, 0, 'B' || i FROM n;
INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, lannanKaytto) SELECT i, i, 'UUSI ', 2 FROM n;
INSERT INTO LANTA (keyLanta, fKeyLohko, fKeySuunnitelma, milleLevityskerralle, maara)
  SELECT 2 * i - 1, i, i, 1, i FROM n UNION ALL SELECT 2 * i, i, i, 2, i + 1 FROM n;
INSERT INTO KARTANAVAIMET (fKeyLohko, fKeyPolygon) SELECT i, 'P' || i FROM n;
INSERT INTO KIRJAUKSET (lFKeyLohko, sNimi) SELECT i, 'Y ' || i FROM n
  UNION ALL SELECT i, 'Z ' || i FROM n;
COMMIT;)")
                         .arg(parcels));
}

// What reading one parcel gives: its samples, manure rows and recorded
// applications, and the rows stepped through in full-table scans meanwhile.
struct ParcelRead {
  QStringList rows;
  std::int64_t scanned = 0;
};

ParcelRead readParcel(const QString& path, std::int32_t key) {
  ParcelRead r;
  db::closeIdleConnections();  // each read loads the schema alike
  const std::int64_t before = db::testing::fullScanSteps();
  EXPECT_TRUE(LueLohko(path, key));
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  EXPECT_TRUE(LueLohkonNaytteet(path, key));
  EXPECT_TRUE(readCropPlan(path, gLohko.tauluTamaVuosi, gLohko.fKeyTamaVuosi));
  std::optional<colKirjaukset> kirjaukset;
  EXPECT_TRUE(LueKirjaukset(path, key, kirjaukset));
  r.scanned = db::testing::fullScanSteps() - before;

  for (std::int16_t i = 1; i <= gLohkonNaytteet.naytteidenLkm(); ++i)
    r.rows << QStringLiteral("nayte ") + gLohkonNaytteet.LueNayteIndeksilla(i)->naytNumero;
  for (std::int16_t i = 1; i <= gLannat.LevityskertojenLkm(); ++i)
    r.rows << QStringLiteral("lanta %1").arg(gLannat.HaeLanta(i)->keyLanta);
  for (const clsKirjausAlkio& a : kirjaukset.value_or(colKirjaukset{}))
    r.rows << QStringLiteral("kirjaus ") + a.sNimi;
  return r;
}

const QStringList kParcel7 = {"nayte A7", "nayte B7",    "lanta 13",
                              "lanta 14", "kirjaus Y 7", "kirjaus Z 7"};

TEST(LookupIndexes, ReadingAParcelScansNoTableWhateverThePlansSize) {
  std::int64_t scanned[2] = {};
  const int sizes[2] = {10, 400};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(sizes[i]);
    test::TempPlan plan;
    fillPlan(plan.path(), sizes[i]);
    const ParcelRead r = readParcel(plan.path(), 7);
    EXPECT_EQ(r.rows, kParcel7);
    scanned[i] = r.scanned;
  }
  EXPECT_EQ(scanned[1], scanned[0]);
}

// A crop row's store finds the next manure row's key down an index: the
// store of one parcel costs the same in a plan of 10 parcels and of 400.
TEST(LookupIndexes, StoringACropRowScansNoTableWhateverThePlansSize) {
  std::int64_t scanned[2] = {};
  const int sizes[2] = {10, 400};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(sizes[i]);
    test::TempPlan plan;
    fillPlan(plan.path(), sizes[i]);
    ASSERT_TRUE(LueLohko(plan.path(), 7));
    ASSERT_TRUE(readCropPlan(plan.path(), gLohko.tauluTamaVuosi, gLohko.fKeyTamaVuosi));
    clsColLanta lannat;
    for (std::int16_t kerta : {1, 2}) {
      clsLanta l;
      l.milleLevityskerralle = kerta;
      l.maara = 20;
      lannat.LisaaLanta(l);
    }
    db::closeIdleConnections();
    const std::int64_t before = db::testing::fullScanSteps();
    ASSERT_TRUE(saveCropPlan(kUusi, plan.path(), kVilja, 7, *cropGroup(kVilja)->record(), lannat,
                             tSiemenSuunnitelma{}));
    scanned[i] = db::testing::fullScanSteps() - before;
    // The new rows follow the highest key of the table.
    ASSERT_TRUE(LueLohkonLannat(plan.path(), 7));
    ASSERT_EQ(gLannat.LevityskertojenLkm(), 2);
    EXPECT_EQ(gLannat.HaeLanta(1)->keyLanta, 2 * sizes[i] + 1);
  }
  EXPECT_EQ(scanned[1], scanned[0]);
}

TEST(LookupIndexes, ReadingABasicParcelsHistoryScansNoTableWhateverItsLength) {
  std::int64_t scanned[2] = {};
  const int sizes[2] = {10, 400};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(sizes[i]);
    test::TempPlan plan;
    test::rawSql(plan.path(), QStringLiteral(R"(
WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1)
  INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus) SELECT i, 'P' || i FROM c;
INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi)
  SELECT lAvain, 'T', '2015' FROM KIERTOLOHKOT UNION ALL
  SELECT lAvain, 'T', '2016' FROM KIERTOLOHKOT;)")
                                  .arg(sizes[i]));
    db::closeIdleConnections();
    const std::int64_t before = db::testing::fullScanSteps();
    colKiertoAlkiot t;
    ASSERT_TRUE(LuePeruslohkonKierrotDBsta(plan.path(), t, 7));
    scanned[i] = db::testing::fullScanSteps() - before;
    QStringList vuodet;
    for (const auto& a : t) vuodet << QString::number(a->lPeruslohkonFKey) + ":" + a->sVuosi;
    EXPECT_EQ(vuodet, QStringList({"7:2015", "7:2016"}));
  }
  EXPECT_EQ(scanned[1], scanned[0]);
}

// A plan of the present format made before the indexes.
void dropIndexes(const test::TempPlan& plan) {
  test::rawSql(plan.path(), test::removalSql(test::lacks::LookupIndexes));
}

TEST(LookupIndexes, PlanMadeBeforeThemGainsThemOnOpeningAndReadsTheSame) {
  test::TempPlan made;
  fillPlan(made.path(), 400);
  const ParcelRead withIndexes = readParcel(made.path(), 7);
  test::TempPlan plan;
  fillPlan(plan.path(), 400);
  dropIndexes(plan);
  const auto present = [&] {
    QStringList names;
    db::Database d(plan.path());
    for (const LookupIndex& ix : lookupIndexes())
      if (d.indexExists(QString::fromLatin1(ix.table), QString::fromLatin1(ix.name)))
        names << QString::fromLatin1(ix.table);
    return names;
  };
  ASSERT_EQ(present(), QStringList());
  const ParcelRead before = readParcel(plan.path(), 7);
  EXPECT_GT(before.scanned, 400) << "the fixture lacks the indexes";

  test::MessageScript none;
  EXPECT_TRUE(addLookupIndexes(plan.path()));
  EXPECT_EQ(present(), QStringList({"NAYTTEET", "LANTA", "KARTANAVAIMET", "KIRJAUKSET", "KIERROT",
                                    "LANTA", "KALKKI"}));
  const ParcelRead after = readParcel(plan.path(), 7);
  EXPECT_EQ(after.rows, before.rows);
  EXPECT_EQ(after.rows, kParcel7);
  EXPECT_LE(after.scanned, withIndexes.scanned);  // the schema read may differ a little

  // Opening it again changes nothing.
  db::closeIdleConnections();
  const QByteArray indexed = test::readFile(plan.path());
  EXPECT_TRUE(addLookupIndexes(plan.path()));
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(plan.path()), indexed);
  EXPECT_EQ(none.count(), 0);
}

TEST(LookupIndexes, OlderVersionGainsThoseOfTheTablesItHas) {
  test::OldPlan plan = test::OldPlan::version80();  // without KIRJAUKSET
  test::MessageScript none;
  EXPECT_TRUE(addLookupIndexes(plan.path()));
  db::Database d(plan.path());
  for (const char* table : {"NAYTTEET", "LANTA", "KARTANAVAIMET"})
    EXPECT_TRUE(d.indexExists(QString::fromLatin1(table), QStringLiteral("fKeyLohkoInd"))) << table;
  EXPECT_FALSE(d.tableExists(QStringLiteral("KIRJAUKSET")));
  EXPECT_EQ(none.count(), 0);
}

TEST(LookupIndexes, PlanThatCannotTakeThemOpensAsItWas) {
  test::TempPlan plan;
  fillPlan(plan.path(), 20);
  dropIndexes(plan);
  db::closeIdleConnections();
  const QByteArray old = test::readFile(plan.path());
  test::MessageScript none;
  db::testing::failAtWrite(2);  // the second index fails: the first goes too
  EXPECT_FALSE(addLookupIndexes(plan.path()));
  db::testing::failAtWrite(0);
  EXPECT_EQ(none.count(), 0);
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(plan.path()), old);
  EXPECT_EQ(readParcel(plan.path(), 7).rows, kParcel7);
}

// The manure rows come through the index as a read of the whole table would
// meet them: a key rounds to the parcel's, and a key that cannot be converted
// fails the read whichever parcel is read.
TEST(LookupIndexes, ManureKeysReadAsAWholeTableReadWould) {
  struct Case {
    const char* key;
    bool ok;
    int rows;  // of parcel 5, besides its own row
  } cases[] = {
      {"5.4", true, 1},  {"4.6", true, 1},    {"4.5", true, 0},  // halves to even
      {"5.5", true, 0},  {"6.7", true, 0},    {"3000000000", true, 0},  {"NULL", false, 0},
      {"'x'", false, 0}, {"x'01'", false, 0}, {"1e12 + 0.5", false, 0}, {"-1e12 - 0.5", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    test::TempPlan plan;
    test::rawSql(plan.path(),
                 QStringLiteral("INSERT INTO LANTA (keyLanta, fKeyLohko) VALUES (1, 5), (2, 9), "
                                "(3, %1)")
                     .arg(QLatin1String(c.key)));
    test::MessageScript none;
    EXPECT_EQ(LueLohkonLannat(plan.path(), 5), c.ok);
    if (c.ok) {
      EXPECT_EQ(gLannat.LevityskertojenLkm(), 1 + c.rows);
    }
  }
}

}  // namespace
