// SPDX-License-Identifier: MIT
// The bookkeeping row bound like a data control: the open lock while bound,
// the first row current after binding, seeking (a missing row added and then
// current), editing by column, writing back and reading again.
#include <gtest/gtest.h>

#include "plandb/basTIEDOSTOT.h"
#include "planwindow/dtaKirjanpito.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "support/LockHolder.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {
// Runs each test on a new temporary plan with two bookkeeping rows. A test binds a dtaKirjanpito
// to the file, which takes the plan's lock, then moves with etsi and edits with aseta. Edits stay
// in the bound row until etsi, tallenna or sulje writes them, and lueUudelleen throws them away.
// Stored values are checked through sarake, which goes to the file and not to the bound object.
struct Kirjanpito : ::testing::Test {
  test::TempPlan plan;
  void SetUp() override {
    // Key 5 is inserted before 2, so the first row is told apart from the lowest key.
    test::rawSql(
        plan.path(),
        QStringLiteral(
            "INSERT INTO KIRJANPITO (fKeyLohko, txtMuistilappu) VALUES (5, 'viides'), (2, '')"));
  }
  // Runs before the fixture's members are destroyed, so idle connections close while the plan
  // still exists.
  void TearDown() override { db::closeIdleConnections(); }
  QString sarake(int avain, const QString& nimi) {
    db::Database d(plan.path());
    db::Recordset rs =
        d.openQuery(QStringLiteral("SELECT * FROM KIRJANPITO WHERE fKeyLohko = ?"), {avain});
    return rs.eof() ? QStringLiteral("<none>") : rs.field(nimi).toText();
  }
};
}  // namespace

TEST_F(Kirjanpito, BindingHoldsTheLockAndStartsAtTheFirstRow) {
  dtaKirjanpito k;
  ASSERT_TRUE(k.sido(plan.path()));
  EXPECT_TRUE(db::planLockHeld(plan.path()));
  EXPECT_EQ(k.fKeyLohko(), 5);
  // Column names are found whatever their case.
  EXPECT_EQ(k.teksti(QStringLiteral("TXTMUISTILAPPU")), QStringLiteral("viides"));
  EXPECT_TRUE(k.sulje());
  EXPECT_FALSE(db::planLockHeld(plan.path()));
  EXPECT_FALSE(k.onRivi());
}

TEST_F(Kirjanpito, AnotherProcessHoldingThePlanRefusesTheBinding) {
  const pid_t toinen = test::holdPlanLockInChild(plan.path());
  dtaKirjanpito k;
  EXPECT_FALSE(k.sido(plan.path()));
  EXPECT_EQ(currentError().number, 3262);
  EXPECT_FALSE(k.sidottu());
  test::killChild(toinen);
  // The refused object can be bound again once the other process is gone.
  EXPECT_TRUE(k.sido(plan.path()));
}

TEST_F(Kirjanpito, SeekAddsAMissingRowAndMakesItCurrent) {
  dtaKirjanpito k;
  ASSERT_TRUE(k.sido(plan.path()));
  ASSERT_TRUE(k.etsi(2));
  EXPECT_EQ(k.fKeyLohko(), 2);
  ASSERT_TRUE(k.etsi(9));
  EXPECT_EQ(k.fKeyLohko(), 9) << "the added row is current, so the click finds its parcel";
  EXPECT_EQ(sarake(9, QStringLiteral("fKeyLohko")), QStringLiteral("9"));
}

TEST_F(Kirjanpito, EditsAreWrittenBackOnSeekAndCloseAndDroppedOnReread) {
  dtaKirjanpito k;
  ASSERT_TRUE(k.sido(plan.path()));
  ASSERT_TRUE(k.etsi(2));
  EXPECT_TRUE(k.aseta(QStringLiteral("txtMuistilappu"), db::Value(QStringLiteral("uusi"))));
  EXPECT_FALSE(k.aseta(QStringLiteral("eiOle"), db::Value(1)));
  ASSERT_TRUE(k.etsi(5));  // moving on writes the row back
  EXPECT_EQ(sarake(2, QStringLiteral("txtMuistilappu")), QStringLiteral("uusi"));

  // Row 5 is current here, so reading it again must bring back its stored text.
  k.aseta(QStringLiteral("txtMuistilappu"), db::Value(QStringLiteral("hylätty")));
  ASSERT_TRUE(k.lueUudelleen());
  EXPECT_EQ(k.teksti(QStringLiteral("txtMuistilappu")), QStringLiteral("viides"));

  k.aseta(QStringLiteral("lanta"), db::Value(QStringLiteral("Liete")));
  EXPECT_TRUE(k.sulje());
  EXPECT_EQ(sarake(5, QStringLiteral("lanta")), QStringLiteral("Liete"));
}

// One unusable value fails the whole write, yet both edits stay in the row. Correcting only
// fKeyLohko is then enough for the earlier "12" to be stored as well.
TEST_F(Kirjanpito, AFailedWriteKeepsTheChange) {
  dtaKirjanpito k;
  ASSERT_TRUE(k.sido(plan.path()));
  k.aseta(QStringLiteral("lantaM3Ha"), db::Value(QStringLiteral("12")));
  k.aseta(QStringLiteral("fKeyLohko"), db::Value(QStringLiteral("viisi")));  // no number
  EXPECT_FALSE(k.tallenna());
  EXPECT_TRUE(k.muutettu());
  k.aseta(QStringLiteral("fKeyLohko"), db::Value(5));
  EXPECT_TRUE(k.tallenna());
  EXPECT_EQ(sarake(5, QStringLiteral("lantaM3Ha")), QStringLiteral("12"));
}

TEST_F(Kirjanpito, ATextLongerThanItsColumnIsCutAndStored) {
  dtaKirjanpito k;
  ASSERT_TRUE(k.sido(plan.path()));
  // The width is the column's limit in characters; 0 means no limit, as for the memo and the check
  // box.
  EXPECT_EQ(k.leveys(QStringLiteral("txtKalkitus")), 40);
  EXPECT_EQ(k.leveys(QStringLiteral("txtMuistilappu")), 0);
  EXPECT_EQ(k.leveys(QStringLiteral("chkPiennar")), 0);
  ASSERT_TRUE(k.aseta(QStringLiteral("txtKalkitus"), db::Value(QString(60, u'k'))));
  ASSERT_TRUE(k.aseta(QStringLiteral("txtMuistilappu"), db::Value(QString(300, u'm'))));
  ASSERT_TRUE(k.tallenna());
  EXPECT_EQ(sarake(5, QStringLiteral("txtKalkitus")), QString(40, u'k'));
  EXPECT_EQ(sarake(5, QStringLiteral("txtMuistilappu")).size(), 300);
  EXPECT_TRUE(k.sulje());
}
