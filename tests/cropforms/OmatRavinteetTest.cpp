// SPDX-License-Identifier: MIT
// The own nutrient recommendations in the variety database.
#include <gtest/gtest.h>

#include "cropforms/berries/OmatRavinteet.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"

namespace ralvo {
namespace {

// Checks that the user's own nutrient rows come back from the database file as they were added and
// that a delete takes the row whose key the insert returned. An amount of -1 means "not given"
// throughout: unset amounts are read back as -1, unusable box text turns into -1, and -1 turns
// back into an empty box. Each database test works in a temporary folder object of its own.
TEST(OmatRavinteet, RowsAreAddedNeverChangedAndDeletedByKey) {
  test::TempProgramFolder kansio;
  const QString polku = kansio.file(QStringLiteral("lajike.mdb"));
  ASSERT_TRUE(LueOmatSuositukset(polku).has_value());
  EXPECT_TRUE(LueOmatSuositukset(polku)->empty());  // shipped empty
  tOmaSuositus r;
  r.kuvaus = QStringLiteral("  Neuvojan mansikka  ");
  r.arvot[0] = 80;
  r.arvot[2] = 120;
  const auto eka = LisaaOmaSuositus(polku, r);
  const auto toka = LisaaOmaSuositus(polku, r);  // the same description twice: two rows
  ASSERT_TRUE(eka && toka);
  EXPECT_NE(*eka, *toka);
  auto rivit = LueOmatSuositukset(polku);
  ASSERT_EQ(rivit->size(), 2u);
  // The spaces around the description are gone once the row has been stored and read.
  EXPECT_EQ(rivit->front().kuvaus, QStringLiteral("Neuvojan mansikka"));
  EXPECT_EQ(rivit->front().arvot, (std::array<int, 9>{80, -1, 120, -1, -1, -1, -1, -1, -1}));
  // The two rows differ in nothing but the key, so a delete by description could not leave exactly
  // one of them.
  ASSERT_TRUE(PoistaOmaSuositus(polku, *eka));
  rivit = LueOmatSuositukset(polku);
  ASSERT_EQ(rivit->size(), 1u);
  EXPECT_EQ(rivit->front().avain, *toka);
}

TEST(OmatRavinteet, AMissingDatabaseIsReportedUnderItsName) {
  test::TempProgramFolder kansio;
  test::MessageScript viestit;
  viestit.acceptAll();
  // A file that cannot be read gives no value at all, which callers must tell apart from an empty
  // list.
  EXPECT_FALSE(LueOmatSuositukset(kansio.file(QStringLiteral("puuttuu.mdb"))).has_value());
  EXPECT_TRUE(viestit.lastText().contains(QStringLiteral("Oma NPK-tarve")))
      << viestit.lastText().toStdString();
}

TEST(OmatRavinteet, BoxesOfThreeDigitsOrNothing) {
  const std::array<QString, 9> laatikot{QStringLiteral("80"),    QString(),
                                        QStringLiteral(" 120 "), QStringLiteral("0"),
                                        QStringLiteral("1000"),  QStringLiteral("-5"),
                                        QStringLiteral("x"),     QString(),
                                        QStringLiteral("999")};
  // "0" stays an amount of zero, while "1000" has a digit too many and "-5" a sign, so both become
  // -1 like an empty box.
  EXPECT_EQ(OmatArvotLaatikoista(laatikot),
            (std::array<int, 9>{80, -1, 120, 0, -1, -1, -1, -1, 999}));
  EXPECT_EQ(OmaArvoLaatikkoon(-1), QString());
  EXPECT_EQ(OmaArvoLaatikkoon(0), QStringLiteral("0"));
}

}  // namespace
}  // namespace ralvo
