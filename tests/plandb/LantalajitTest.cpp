// SPDX-License-Identifier: MIT
// The manure-type editor's operations on LANTALAJIT.
#include <gtest/gtest.h>

#include "plandb/basTIEDOSTOT_lantalajit.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// Exercises listing, adding, changing, reading and deleting manure types in LANTALAJIT, with a
// record from this helper that has no key yet. The row named "-" is not a type but holds the next
// free key, which adding hands out and raises. The failure test compares the plan file byte for
// byte, so connections are closed before each reading of the file.
tLantalaji omaLaji() {
  tLantalaji l;
  l.nimi = QStringLiteral("Oma liete");
  l.NPit = 2;
  l.KokonaisN = 3;
  l.PPit = 0.5f;
  l.KPit = 3;
  l.kgM3 = 1000;
  l.kaPros = 6;
  l.PnHyvaksikayttoPros = 85;
  return l;
}

}  // namespace

TEST(ManureTypeStore, ListSkipsTheDashRowAndKeyZeroAndGivesTheNextKey) {
  test::TempPlan plan;
  std::vector<tLantalaji> rivit;
  std::int32_t seuraava = -1;
  ASSERT_TRUE(LueLantalajilista(plan.path(), rivit, seuraava));
  // The highest listed key is 16, yet the next is 101: it comes from the "-" row and not from the
  // largest key in use plus one.
  EXPECT_EQ(seuraava, 101);
  ASSERT_FALSE(rivit.empty());
  EXPECT_EQ(rivit.front().keyLantalaji, 16);  // highest key first
  for (const tLantalaji& l : rivit) {
    EXPECT_NE(l.keyLantalaji, 0);
    EXPECT_NE(l.nimi.trimmed(), "-");
  }
}

TEST(ManureTypeStore, AddingTakesTheDashRowsKeyAndRaisesIt) {
  test::TempPlan plan;
  // Moving the "-" row to 105 shows where the new key comes from: the added type gets 105 and the
  // row goes on to 106.
  test::rawSql(plan.path(),
               QStringLiteral("UPDATE LANTALAJIT SET keyLantalaji=105 WHERE nimi='-'"));
  tLantalaji l = omaLaji();
  ASSERT_TRUE(LisaaLantalaji(plan.path(), l));
  EXPECT_EQ(l.keyLantalaji, 105);
  std::vector<tLantalaji> rivit;
  std::int32_t seuraava = 0;
  ASSERT_TRUE(LueLantalajilista(plan.path(), rivit, seuraava));
  EXPECT_EQ(seuraava, 106);
  tLantalaji luettu;
  ASSERT_TRUE(LueLantalajiAvaimella(plan.path(), 105, luettu));
  EXPECT_EQ(luettu.nimi, "Oma liete");
  EXPECT_FLOAT_EQ(luettu.PPit, 0.5f);

  luettu.nimi = QStringLiteral("Uusi nimi");
  ASSERT_TRUE(TallennaLantalaji(plan.path(), luettu));
  ASSERT_TRUE(PoistaLantalaji(plan.path(), 105));
  test::MessageScript script;
  // Answers the message box that reading the deleted key puts up.
  script.then(ui::Ok);
  EXPECT_FALSE(LueLantalajiAvaimella(plan.path(), 105, luettu));
}

TEST(ManureTypeStore, AFailureAtAnyWriteLeavesTheTableAsItWas) {
  test::TempPlan plan;
  db::closeIdleConnections();
  QByteArray ennen = test::readFile(plan.path());
  tLantalaji lisattava = omaLaji();
  tLantalaji muutettava = omaLaji();
  muutettava.keyLantalaji = 3;
  const std::function<bool()> kirjoitukset[] = {
      [&] { return LisaaLantalaji(plan.path(), lisattava); },
      [&] { return TallennaLantalaji(plan.path(), muutettava); },
      [&] { return PoistaLantalaji(plan.path(), 3); },
  };
  for (size_t i = 0; i < std::size(kirjoitukset); ++i) {
    // Failing at the first and then at the second write also covers an operation stopped halfway,
    // whose first write must be undone.
    for (int kohta : {1, 2}) {
      test::MessageScript script;
      script.acceptAll();
      db::testing::failAtWrite(kohta);
      const bool ok = kirjoitukset[i]();
      db::testing::failAtWrite(0);
      db::closeIdleConnections();
      if (ok) {  // fewer writes than the failure point
        // The operation went through and changed the plan, so the next comparisons need a new
        // baseline. Deletion stands last in the array because a successful one removes the row
        // with key 3 that the change needs.
        ennen = test::readFile(plan.path());
        continue;
      }
      EXPECT_TRUE(script.lastText().startsWith("Levyvirhe.")) << i;
      EXPECT_EQ(test::readFile(plan.path()), ennen) << i << " at " << kohta;
    }
  }
  // Still without a key: adding failed at both points, so it takes at least two writes, and a
  // failed add leaves the caller's record alone.
  EXPECT_EQ(lisattava.keyLantalaji, 0);

  // Without the "-" row nothing is added.
  test::rawSql(plan.path(), QStringLiteral("DELETE FROM LANTALAJIT WHERE nimi='-'"));
  db::closeIdleConnections();
  const QByteArray ilmanViivaa = test::readFile(plan.path());
  test::MessageScript script;
  script.then(ui::Ok);
  // With the "-" row gone there is no next key to take, so adding fails with a message and the
  // file stays the same to the byte.
  EXPECT_FALSE(LisaaLantalaji(plan.path(), lisattava));
  db::closeIdleConnections();
  EXPECT_EQ(test::readFile(plan.path()), ilmanViivaa);
}
