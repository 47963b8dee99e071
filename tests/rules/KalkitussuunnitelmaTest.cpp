// A parcel's lime plan in the plan file: stored, read, shown and deleted,
// keys numbered on from the highest, and a store that cannot point a
// parcel to its row leaves no row behind.
#include <gtest/gtest.h>

#include "plandb/tLohko.h"
#include "platform/db/Database.h"
#include "rules/basKALKKI.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

// Stores, reads, shows and deletes lime plans in a temporary plan file and checks both sides of
// the link: the KALKKI row names its parcel, and the parcel's fKeyKalSu points back to the row.
// Values pass through the global gKalkitussuunnitelma, which a store writes from and a read fills.
// The helpers query the file directly, so the results do not rest on the functions under test. The
// last tests make a store fail and check that neither side of the link is left half changed.
const QString kLevyvirhe =
    QStringLiteral("Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.");

// Each test gets its own plan file with parcels 1 and 2. The global plan is cleared before and
// after, so that no values leak between tests.
class Kalkitussuunnitelma : public ::testing::Test {
 protected:
  void SetUp() override {
    test::rawSql(plan.path(), QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko) VALUES "
                                             "(1, 'Kotipelto'), (2, 'Rantapelto')"));
    gKalkitussuunnitelma = tKalkitussuunnitelma();
  }
  void TearDown() override { gKalkitussuunnitelma = tKalkitussuunnitelma(); }

  // keyKalkki:fKeyLohko of every row, in key order.
  QStringList rivit() {
    db::Database d(plan.path());
    db::Recordset rs =
        d.openQuery(QStringLiteral("SELECT keyKalkki, fKeyLohko FROM KALKKI ORDER BY keyKalkki"));
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
      r << QStringLiteral("%1:%2").arg(rs.field(0).toInt32()).arg(rs.field(1).toInt32());
    return r;
  }
  // Returns the parcel's pointer to its plan, 0 when it has none. The parcel must exist, because
  // the first row is read without a test for the end.
  std::int32_t osoitin(std::int32_t lohko) {
    db::Database d(plan.path());
    db::Recordset rs =
        d.openQuery(QStringLiteral("SELECT fKeyKalSu FROM LOHKOT WHERE keyLohko=?"), {lohko});
    return rs.field(0).toInt32();
  }
  // Both texts are longer than what is kept: the crop is cut to 20 characters and the lime type to
  // 30, as the read-back shows.
  static void taytaSuunnitelma() {
    tKalkitussuunnitelma& k = gKalkitussuunnitelma;
    k.kasvi = 1;
    k.txtKasvi = QStringLiteral("Ruokaperuna, ja pitkä selitys perään");
    k.tavoitePh = 6.5f;
    k.txtKalkkilaji = QStringLiteral("Kalkkikivijauhe, hienojakoinen ja rakeistettu");
    k.tHa = 4;
    k.yhteensa = 9.24f;
  }

  test::TempPlan plan;
};

}  // namespace

TEST_F(Kalkitussuunnitelma, StoredReadShownAndDeleted) {
  test::MessageScript script;
  taytaSuunnitelma();
  // Starts at a value no store gives, so the key seen afterwards must come from the call.
  std::int32_t avain = -1;
  ASSERT_TRUE(TallennaKalkitus(plan.path(), 2, avain));
  EXPECT_EQ(avain, 1);
  EXPECT_EQ(rivit(), QStringList{"1:2"});
  EXPECT_EQ(osoitin(2), 1);
  EXPECT_EQ(osoitin(1), 0);

  // Clears the global so that the values checked below can only come from the file.
  NollaaKalkitus();
  EXPECT_EQ(gKalkitussuunnitelma.kasvi, -1);
  EXPECT_TRUE(gKalkitussuunnitelma.txtKalkkilaji.isEmpty());
  EXPECT_FALSE(HaeKalkitus(plan.path(), 1));  // another parcel's plan is not this one's
  ASSERT_TRUE(HaeKalkitus(plan.path(), 2));
  // A reference to the global itself, so it shows whatever the latest read put there.
  const tKalkitussuunnitelma& k = gKalkitussuunnitelma;
  EXPECT_EQ(k.keyKalkki, 1);
  EXPECT_EQ(k.fKeyLohko, 2);
  EXPECT_EQ(k.kasvi, 1);
  EXPECT_EQ(k.txtKasvi, QStringLiteral("Ruokaperuna, ja pitk"));
  EXPECT_EQ(k.txtKalkkilaji, QStringLiteral("Kalkkikivijauhe, hienojakoinen"));
  EXPECT_EQ(k.tavoitePh, 6.5f);
  EXPECT_EQ(k.tHa, 4.0f);
  EXPECT_EQ(k.yhteensa, 9.24f);
  EXPECT_EQ(script.count(), 0);

  // Amounts are shown with one decimal and a comma, so 9.24 reads 9,2.
  const QString kuvaus = QStringLiteral(
      "Suunnittelun peruste: Ruokaperuna, ja pitk\n"
      "Tavoitteena oleva pH: 6,5\n"
      "Kalkkilaji: Kalkkikivijauhe, hienojakoinen\n"
      "Määrä hehtaarille: 4,0 t\n"
      "Määrä lohkolle: 9,2 t\n");
  script.then(ui::Ok).then(ui::Ok);
  // The last argument chooses the lead-in: false shows the plan alone, true puts a note before it
  // that the parcel already has a plan.
  NaytaKalkitus(plan.path(), QStringLiteral("2"), false);
  NaytaKalkitus(plan.path(), QStringLiteral("2"), true);
  ASSERT_EQ(script.count(), 2);
  EXPECT_EQ(script.shown()[0].text, kuvaus);
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
  EXPECT_EQ(script.shown()[1].text,
            QStringLiteral("Lohkolla on jo ennestään kalkitussuunnitelma. Jos haluat suunnitella "
                           "lohkon uudelleen, poista ensin entinen suunnitelma.\n\n") +
                kuvaus);

  // Only the key is filled in, which is enough to find the plan's row and the parcel's pointer.
  tLohko lohko;
  lohko.keyLohko = 2;
  ASSERT_TRUE(PoistaKalkitus(plan.path(), lohko));
  EXPECT_TRUE(rivit().isEmpty());
  EXPECT_EQ(osoitin(2), 0);
  EXPECT_FALSE(HaeKalkitus(plan.path(), 2));
  NaytaKalkitus(plan.path(), QStringLiteral("2"), true);  // no plan: nothing shown
  EXPECT_EQ(script.count(), 2);
}

TEST_F(Kalkitussuunnitelma, NewKeyIsOneAboveTheHighestAndOneInAnEmptyTable) {
  // The keys have a gap, so counting the rows would give 3, which is taken; the highest key plus
  // one gives 4.
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO KALKKI (keyKalkki, fKeyLohko) VALUES "
                                           "(3, 1), (1, 1)"));
  taytaSuunnitelma();
  std::int32_t avain = 0;
  ASSERT_TRUE(TallennaKalkitus(plan.path(), 2, avain));
  EXPECT_EQ(avain, 4);
  EXPECT_EQ(osoitin(2), 4);
  // Empties the table without touching the parcels, so numbering starts again from 1.
  test::rawSql(plan.path(), QStringLiteral("DELETE FROM KALKKI"));
  ASSERT_TRUE(TallennaKalkitus(plan.path(), 1, avain));
  EXPECT_EQ(avain, 1);
  EXPECT_EQ(rivit(), QStringList{"1:1"});
}

TEST_F(Kalkitussuunnitelma, DeleteWithoutAPlanLeavesTheTableAndClearsThePointer) {
  // Parcel 1 points to key 7, which has no row, and the only row belongs to parcel 2. The delete
  // must clear the pointer, spare that row and still report success.
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO KALKKI (keyKalkki, fKeyLohko) VALUES (5, 2);"
                              "UPDATE LOHKOT SET fKeyKalSu=7 WHERE keyLohko=1"));
  tLohko lohko;
  lohko.keyLohko = 1;
  EXPECT_TRUE(PoistaKalkitus(plan.path(), lohko));
  EXPECT_EQ(rivit(), QStringList{"5:2"});
  EXPECT_EQ(osoitin(1), 0);
  lohko.keyLohko = 42;  // no such parcel either
  EXPECT_TRUE(PoistaKalkitus(plan.path(), lohko));
  EXPECT_EQ(rivit(), QStringList{"5:2"});
}

TEST_F(Kalkitussuunnitelma, StoreForAMissingParcelLeavesNoRow) {
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO KALKKI (keyKalkki, fKeyLohko) VALUES (1, 2)"));
  taytaSuunnitelma();
  test::MessageScript script;
  script.then(ui::Ok);
  std::int32_t avain = -1;
  // Parcel 99 does not exist, so no pointer can be set. The new row must not remain, and the key
  // comes back as 0 instead of the -1 it held.
  EXPECT_FALSE(TallennaKalkitus(plan.path(), 99, avain));
  EXPECT_EQ(avain, 0);
  ASSERT_EQ(script.count(), 1);
  EXPECT_EQ(script.lastText(), kLevyvirhe);
  EXPECT_EQ(rivit(), QStringList{"1:2"});
}

TEST_F(Kalkitussuunnitelma, ReplacingAPlanInTheCallersTransactionIsAllOrNothing) {
  taytaSuunnitelma();
  std::int32_t avain = 0;
  ASSERT_TRUE(TallennaKalkitus(plan.path(), 1, avain));
  tLohko lohko;
  lohko.keyLohko = 1;
  test::MessageScript script;
  {
    // The new plan's store fails after the old one was deleted: both go back.
    db::Database d(plan.path());
    // Declared after the database, so it ends first, while the database is still open. Leaving the
    // block without a commit rolls back the delete as well, even though that call was given only
    // the path.
    db::Transaction tx(d);
    ASSERT_TRUE(PoistaKalkitus(plan.path(), lohko));
    // Makes a write inside the store fail. It is set after the delete so that the delete itself
    // succeeds, and is switched off again before the second attempt.
    db::testing::failAtWrite(1);
    script.then(ui::Ok);
    EXPECT_FALSE(TallennaKalkitus(plan.path(), 1, avain));
    db::testing::failAtWrite(0);
    EXPECT_EQ(avain, 0);
  }
  ASSERT_EQ(script.count(), 1);
  // Compares only the start, since more text may follow.
  EXPECT_TRUE(script.lastText().startsWith(kLevyvirhe));
  // The old row and the parcel's pointer to it are both back.
  EXPECT_EQ(rivit(), QStringList{"1:1"});
  EXPECT_EQ(osoitin(1), 1);
  {
    db::Database d(plan.path());
    db::Transaction tx(d);
    ASSERT_TRUE(PoistaKalkitus(plan.path(), lohko));
    ASSERT_TRUE(TallennaKalkitus(plan.path(), 1, avain));
    // Without this the replacement would be undone like the first attempt.
    tx.commit();
  }
  EXPECT_EQ(avain, 1);  // the table was empty again when the key was taken
  EXPECT_EQ(rivit(), QStringList{"1:1"});
  EXPECT_EQ(osoitin(1), 1);
}
