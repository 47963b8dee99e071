// SPDX-License-Identifier: MIT
// Lime products of the common database: the key of a new user product stays
// in the user's range, and each addition, change and deletion is whole or
// leaves the table as it was.
#include <gtest/gtest.h>

#include <QFile>

#include "plandb/basTIEDOSTOT_kalkkilajit.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// A copy of the delivered common database beside the plan.
QString yhteinenKanta(const test::TempPlan& plan) {
  const QString polku = plan.folder() + QStringLiteral("/yhtr9.db");
  // QFile::copy does not overwrite, so this holds only for the first copy made in a plan's folder.
  EXPECT_TRUE(QFile::copy(test::TempPlan::dataFile(QStringLiteral("yhtr9.db")), polku));
  // QFile::copy carries the permissions over as well. If the delivered file is read-only its copy
  // would be too, and the tests write to it.
  QFile(polku).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  return polku;
}

// The keys come in the order in which LueKalkkilajit lists the rows, so a comparison with a whole
// vector checks that order as well.
std::vector<std::int32_t> avaimet(const QString& polku) {
  std::vector<tKalkkilaji> rivit;
  EXPECT_TRUE(LueKalkkilajit(polku, rivit));
  std::vector<std::int32_t> a;
  for (const auto& r : rivit) a.push_back(r.keyKalkkilaji);
  return a;
}

}  // namespace

// Only keys from 101 to 9999 count. The next key is the highest of them plus one, so 250 gives 251
// even beside 10000 and 10001. When 9999 is taken the lowest free key is used, and 0 means that
// the range is full.
TEST(Kalkkiavain, NextUserKeyStaysInTheUsersRange) {
  std::vector<std::int32_t> taysi;
  for (std::int32_t a = 101; a <= 9999; ++a) taysi.push_back(a);
  std::vector<std::int32_t> aukko = taysi;
  // std::erase removes by value, so 4000 is the only gap while 9999 is still taken.
  std::erase(aukko, 4000);
  const struct {
    std::vector<std::int32_t> avaimet;
    std::int32_t seuraava;
  } tapaukset[] = {
      {{}, 101},
      {{0, 1, 2, 8}, 101},
      {{0, 101, 102, 250}, 251},
      {{250, 101, 10000, 10001}, 251},
      {{0, 9998}, 9999},
      // 10000 would be a delivered key: the lowest free one instead.
      {{0, 101, 9999}, 102},
      {{0, 9999}, 101},
      {aukko, 4000},
      {taysi, 0},
  };
  for (const auto& t : tapaukset)
    EXPECT_EQ(seuraavaKalkkiavain(t.avaimet), t.seuraava) << t.avaimet.size();
  for (std::int32_t a : {0, 100, 10000, 20000}) EXPECT_TRUE(onkoToimitettuKalkkilaji(a)) << a;
  for (std::int32_t a : {101, 9999}) EXPECT_FALSE(onkoToimitettuKalkkilaji(a)) << a;
}

TEST(Kalkkilajit, AddChangeAndDeleteAUsersProduct) {
  test::TempPlan plan;
  const QString polku = yhteinenKanta(plan);
  // With 9999 taken, the highest key plus one would leave the user's range, so the new product
  // must get 101.
  test::rawSql(polku, "INSERT INTO KALKKILAJIT VALUES (9999, 'Viimeinen', 1)");
  tKalkkilaji k;
  k.kalkkinimi = QStringLiteral("Oma kalkki, jonka nimi on liian pitkä");
  k.maaranKorjauskerroin = 1.5f;
  ASSERT_TRUE(LisaaKalkkilaji(polku, k));
  // The key is written back into the caller's record, and the change below relies on it to find
  // the row.
  EXPECT_EQ(k.keyKalkkilaji, 101);
  std::vector<tKalkkilaji> rivit;
  ASSERT_TRUE(LueKalkkilajit(polku, rivit));
  // Nine delivered products with keys 0 to 8, then 101 and 9999. The new row is at index 9, before
  // 9999, although it was inserted later: the list is in key order.
  ASSERT_EQ(rivit.size(), 11u);
  EXPECT_EQ(rivit[9].keyKalkkilaji, 101);
  // A name that is too long is cut to 30 characters without an error.
  EXPECT_EQ(rivit[9].kalkkinimi, QStringLiteral("Oma kalkki, jonka nimi on liia"));
  EXPECT_FLOAT_EQ(rivit[9].maaranKorjauskerroin, 1.5f);

  k.kalkkinimi = QStringLiteral("Muutettu");
  k.maaranKorjauskerroin = 0.7f;
  ASSERT_TRUE(TallennaKalkkilaji(polku, k));
  ASSERT_TRUE(LueKalkkilajit(polku, rivit));
  EXPECT_EQ(rivit[9].kalkkinimi, QStringLiteral("Muutettu"));
  EXPECT_FLOAT_EQ(rivit[9].maaranKorjauskerroin, 0.7f);

  ASSERT_TRUE(PoistaKalkkilaji(polku, 101));
  EXPECT_EQ(avaimet(polku), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9999}));
}

TEST(Kalkkilajit, FailuresLeaveTheTableAsItWas) {
  test::TempPlan plan;
  const QString polku = yhteinenKanta(plan);
  db::closeIdleConnections();
  const QByteArray ennen = test::readFile(polku);
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok);
  tKalkkilaji puuttuva;
  puuttuva.keyKalkkilaji = 555;
  // Changing a product that does not exist is a failure and adds no row. This call and the
  // deletion below show one box each.
  EXPECT_FALSE(TallennaKalkkilaji(polku, puuttuva));
  EXPECT_FALSE(PoistaKalkkilaji(polku, 555));
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(polku), ennen);
  EXPECT_EQ(script.count(), 2);

  // A full range: refused with the message, nothing written.
  QString sql = QStringLiteral(
      "WITH RECURSIVE n(k) AS (SELECT 101 UNION ALL SELECT k + 1 FROM n "
      "WHERE k < 9999) INSERT INTO KALKKILAJIT SELECT k, 'x', 1 FROM n");
  // Fills all 9899 keys of the user's range, so no gap is left to fall back on.
  test::rawSql(polku, sql);
  script.clear();
  script.then(ui::Ok);
  tKalkkilaji k;
  k.kalkkinimi = QStringLiteral("Ei mahdu");
  EXPECT_FALSE(LisaaKalkkilaji(polku, k));
  // A refused product keeps key 0, so the record does not look stored.
  EXPECT_EQ(k.keyKalkkilaji, 0);
  EXPECT_EQ(script.texts(),
            QStringList{QStringLiteral("Omia kalkkilajeja ei voi lisätä enempää.")});
  EXPECT_EQ(avaimet(polku).size(), 9u + 9899u);

  // A missing table: the disk-error box and no.
  test::rawSql(polku, "DROP TABLE KALKKILAJIT");
  script.clear();
  script.then(ui::Ok);
  std::vector<tKalkkilaji> rivit;
  EXPECT_FALSE(LueKalkkilajit(polku, rivit));
  EXPECT_EQ(script.count(), 1);
}
