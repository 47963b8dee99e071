// SPDX-License-Identifier: MIT
// Report lines stored into the plan file's report table before printing.
#include <gtest/gtest.h>

#include "plandb/Tulosterivit.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

namespace {

// Reads the rows back through a connection of its own, so the comparison is with what reached the
// file and not with the buffer. The four columns of a row are joined by "|", which makes four
// empty texts "|||". No index is set, so the rows come in the order openTable gives.
QStringList yhteenvedonRivit(const QString& polku) {
  ralvo::db::Database d(polku);
  ralvo::db::Recordset rs = d.openTable(QStringLiteral("YHTEENVETO"));
  QStringList rivit;
  for (; !rs.eof(); rs.moveNext()) {
    rivit << rs.field(QStringLiteral("sarake1")).toText() + "|" +
                 rs.field(QStringLiteral("sarake2")).toText() + "|" +
                 rs.field(QStringLiteral("sarake3")).toText() + "|" +
                 rs.field(QStringLiteral("sarake4")).toText();
  }
  return rivit;
}

}  // namespace

TEST(Tulosterivit, ReplaceTheTableInOrderWithCutColumns) {
  ralvo::test::TempPlan plan;
  // This older row has to be gone from the expected list: storing replaces the rows, it does not
  // append to them.
  ralvo::test::rawSql(plan.path(),
                      QStringLiteral("INSERT INTO YHTEENVETO (sarake1) VALUES ('vanha')"));
  // The buffer is a global, so lines left by another test would be stored as well.
  ralvo::gTulosterivit.clear();
  ralvo::LisaaTulosterivi({}, {}, {}, {});
  // 50 and 30 characters go in, 45 and 25 are expected back; the two shorter texts stay whole.
  ralvo::LisaaTulosterivi(QString(50, QLatin1Char('x')), QString(30, QLatin1Char('y')),
                          QStringLiteral("Y-lannos"), QStringLiteral("300 kg/ha"));
  ASSERT_TRUE(ralvo::TallennaYhteenveto(plan.path()));
  EXPECT_EQ(yhteenvedonRivit(plan.path()),
            (QStringList{QStringLiteral("|||"), QString(45, QLatin1Char('x')) + "|" +
                                                    QString(25, QLatin1Char('y')) +
                                                    "|Y-lannos|300 kg/ha"}));
  EXPECT_EQ(ralvo::gTulosterivit.size(), 2u);  // the buffer is kept
}

TEST(Tulosterivit, AFailedStoreLeavesTheTableAndShowsTheDiskError) {
  ralvo::test::TempPlan plan;
  // Emptying works, the rows cannot be written: the emptying is undone too.
  ralvo::test::rawSql(plan.path(), QStringLiteral("DROP TABLE YHTEENVETO"));
  // With only sarake1 in the table, deleting rows works but a row of four columns has no place to
  // go.
  ralvo::test::rawSql(plan.path(), QStringLiteral("CREATE TABLE YHTEENVETO (sarake1 TEXT(45))"));
  ralvo::test::rawSql(plan.path(),
                      QStringLiteral("INSERT INTO YHTEENVETO (sarake1) VALUES ('vanha')"));
  ralvo::gTulosterivit.clear();
  ralvo::LisaaTulosterivi(QStringLiteral("uusi"), {}, {}, {});
  // In place before the store, whose failure shows a message box that needs an answer.
  ralvo::test::MessageScript boxes;
  boxes.acceptAll();
  EXPECT_FALSE(ralvo::TallennaYhteenveto(plan.path()));
  EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Levyvirhe")));
  ralvo::db::Database d(plan.path());
  ralvo::db::Recordset rs = d.openTable(QStringLiteral("YHTEENVETO"));
  // One row, still 'vanha': neither the emptying nor the new line 'uusi' stayed.
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.field(QStringLiteral("sarake1")).toText(), QStringLiteral("vanha"));
}
