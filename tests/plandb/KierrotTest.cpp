// SPDX-License-Identifier: MIT
// The rotation and history store: rows written with their widths, read back
// by basic parcel, by a set of keys, and the list of basic parcels.
#include <gtest/gtest.h>

#include "plandb/Kierto_tapahtumat.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

// Checks that entries written to KIERROT come back by one basic parcel or by a set of them, and
// that KIERTOLOHKOT lists its parcels with their keys. The helper writes one row through
// TallennaKiertotapahtuma, with fixed area, balances and markings, and returns the key the store
// hands back. Each test works on its own temporary plan, so the keys run from 1 in the order of
// the writes and the tests can name them outright.
QString kirjoita(const QString& plan, std::int32_t peruslohko, const QString& vuosi,
                 const QString& kasvulohko = QStringLiteral("A"),
                 const QString& kasvi = QStringLiteral("Ohra"), const QString& memo = QString()) {
  db::Database d(plan);
  db::Recordset rs = d.openTable(QStringLiteral("KIERROT"));
  // A text that is no key: a store that succeeded without setting the key would show up where the
  // tests compare it.
  QString avain = QStringLiteral("ei");
  EXPECT_TRUE(TallennaKiertotapahtuma(
      rs, peruslohko, QStringLiteral("T"), vuosi, kasvulohko, 2.5, kasvi, 10, -3, 4.5, memo,
      QStringLiteral("2004"), QStringLiteral("syys"), QStringLiteral("P-tasaus alkaa"), avain));
  return avain;
}

}  // namespace

TEST(Kierrot, WritesEveryColumnCutToItsWidth) {
  test::TempPlan plan;
  // Each text is too long for its column: the year is cut from 5 characters to 4, the growth
  // parcel's letters from 2 to 1, the crop from 25 to 20 and the memo from 300 to 250.
  const QString avain = kirjoita(plan.path(), 7, QStringLiteral("20051"), QStringLiteral("AB"),
                                 QString(25, QLatin1Char('k')), QString(300, QLatin1Char('m')));
  EXPECT_EQ(avain, QStringLiteral("1"));
  colKiertoAlkiot t;
  ASSERT_TRUE(LuePeruslohkonKierrotDBsta(plan.path(), t, 7));
  ASSERT_EQ(t.count(), 1);
  const clsKiertoAlkio& a = t[0];
  EXPECT_EQ(a.sVuosi, QStringLiteral("2005"));
  EXPECT_EQ(a.sKasvulohkonTunnus, QStringLiteral("A"));
  EXPECT_EQ(a.sKasvi, QString(20, QLatin1Char('k')));
  EXPECT_EQ(a.sMuistiinpano.size(), 250);
  EXPECT_EQ(a.sAvainLevylla, avain);
  EXPECT_EQ(a.sAlkionTyyppi, QStringLiteral("T"));
  EXPECT_DOUBLE_EQ(a.dKasvulohkonAla, 2.5);
  EXPECT_DOUBLE_EQ(a.dNTase, 10);
  EXPECT_DOUBLE_EQ(a.dPTase, -3);
  EXPECT_DOUBLE_EQ(a.dKTase, 4.5);
  EXPECT_EQ(a.sPTausausmerkinta, QStringLiteral("P-tasaus alkaa"));
  EXPECT_EQ(a.sSyksynLantamerkinta, QStringLiteral("syys"));
  EXPECT_EQ(a.sNurmenPerustVuosi, QStringLiteral("2004"));

  // Empty texts go in as empty strings, never Null.
  kirjoita(plan.path(), 8, QString(), QString(), QString(), QString());
  ASSERT_TRUE(LuePeruslohkonKierrotDBsta(plan.path(), t, 8));
  ASSERT_EQ(t.count(), 1);
  EXPECT_TRUE(t[0].sVuosi.isEmpty());
  db::Database d(plan.path());
  // isEmpty() is true of a null QString too, so the read above cannot tell Null from an empty
  // text. The query asks the table itself, over both rows.
  EXPECT_EQ(
      d.openQuery(QStringLiteral("SELECT * FROM KIERROT WHERE sKasvi IS NULL OR sMuistiinpano "
                                 "IS NULL"))
          .recordCount(),
      0);
}

TEST(Kierrot, ReadsByParcelAndByKeySetInTableOrder) {
  test::TempPlan plan;
  kirjoita(plan.path(), 1, QStringLiteral("2003"));
  kirjoita(plan.path(), 2, QStringLiteral("2003"));
  kirjoita(plan.path(), 1, QStringLiteral("2004"));
  kirjoita(plan.path(), 3, QStringLiteral("2004"));

  colKiertoAlkiot t;
  ASSERT_TRUE(LuePeruslohkonKierrotDBsta(plan.path(), t, 1));
  ASSERT_EQ(t.count(), 2);
  EXPECT_EQ(t[1].sVuosi, QStringLiteral("2004"));
  // Parcel 1 was written first and third, so its entries have keys 1 and 3. item() takes the key
  // as text, while [] takes the position from 0.
  EXPECT_EQ(t.item(QStringLiteral("3"))->sVuosi, QStringLiteral("2004"));
  ASSERT_TRUE(LuePeruslohkonKierrotDBsta(plan.path(), t, 9));  // no entries
  // Finding nothing is a success, and the two entries of the previous read are gone: a read
  // replaces what the collection held.
  EXPECT_EQ(t.count(), 0);

  ASSERT_TRUE(
      LuePeruslohkojoukonKierrotDBsta(plan.path(), t, {QStringLiteral("3"), QStringLiteral("1")}));
  QStringList avaimet;
  for (const auto& a : t) avaimet << a->sAvainLevylla;
  // Asked for as 3 and 1, the entries still come in table order: parcel 1's keys 1 and 3, then
  // parcel 3's key 4. Key 2 belongs to parcel 2 and stays out.
  EXPECT_EQ(avaimet, (QStringList{"1", "3", "4"}));

  // A key given twice fails with the report.
  test::MessageScript boxes;
  boxes.acceptAll();
  EXPECT_FALSE(
      LuePeruslohkojoukonKierrotDBsta(plan.path(), t, {QStringLiteral("1"), QStringLiteral("1")}));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("Lue peruslohkojen tapahtumat")));
}

TEST(Kierrot, ListsBasicParcelsWithTheirKeys) {
  test::TempPlan plan;
  std::vector<QString> lohkot{QStringLiteral("vanha")};
  EXPECT_EQ(LueKiertolohkot(plan.path(), lohkot), 0);
  EXPECT_EQ(lohkot.size(), 1u);
  // The same identifier twice is two basic parcels.
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO KIERTOLOHKOT (sPeruslohkonTunnus, "
                                           "sPeruslohkonNimi) VALUES (' 123 ', ' Koti '), "
                                           "('123', 'Ranta')"));
  EXPECT_EQ(LueKiertolohkot(plan.path(), lohkot), 2);
  // Element 0 is an empty filler, then each parcel takes three: name, identifier and key, the
  // texts trimmed. Two parcels make 1 + 2 * 3 = 7 elements, and only the key tells the two "123"
  // apart. The old content is dropped.
  EXPECT_EQ(lohkot, (std::vector<QString>{"", "Koti", "123", "1", "Ranta", "123", "2"}));
}

TEST(Kierrot, FailedWriteShowsTheDiskErrorAndKeepsTheKey) {
  test::TempPlan plan;
  test::MessageScript boxes;
  boxes.acceptAll();
  db::Database d(plan.path());
  db::Recordset rs = d.openTable(QStringLiteral("KIERROT"));
  QString avain = QStringLiteral("ennallaan");
  // Makes the first write fail; the 0 after the call turns this off again, so that the failure
  // stays with the one store under test.
  db::testing::failAtWrite(1);
  EXPECT_FALSE(TallennaKiertotapahtuma(rs, 1, QStringLiteral("T"), QStringLiteral("2005"),
                                       QStringLiteral("A"), 1, QStringLiteral("Ohra"), 0, 0, 0, {},
                                       {}, {}, {}, avain));
  db::testing::failAtWrite(0);
  // The caller's key changes only on success, so a failed store cannot pass for a stored row.
  EXPECT_EQ(avain, QStringLiteral("ennallaan"));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Levyvirhe")));
  EXPECT_EQ(d.openTable(QStringLiteral("KIERROT")).recordCount(), 0);
}
