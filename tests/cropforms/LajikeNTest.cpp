// SPDX-License-Identifier: MIT
// Variety N rows of the common database: rows found by the trimmed crop
// code (a padded row written by the editor included), adding, changing and
// deleting with the renumbering, Null numbers, and the editor's checks.
#include <gtest/gtest.h>

#include "cropforms/companions/LajikeN.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

// Takes the names in row order, so that one comparison checks both which rows there are and how
// they are sorted.
QStringList nimet(const std::vector<LajikeNRivi>& rivit) {
  QStringList n;
  for (const auto& r : rivit) n << r.Nimi;
  return n;
}

}  // namespace

TEST(LajikeN, RowsOfACropAddedChangedAndDeleted) {
  test::TempProgramFolder kansio;
  const QString kanta = kansio.file("yhtr9.db");
  auto ohra = lueLajikeNRivit(kanta, lajikeNKasvikoodi(0));
  EXPECT_EQ(nimet(ohra), (QStringList{"Vertti", "Harbinger", "Aukusti"}));
  EXPECT_EQ(ohra[1].arvot[0], 110);
  EXPECT_EQ(ohra[1].arvot[8], 45);

  LajikeNRivi uusi;
  uusi.Nimi = QStringLiteral("Uusi");
  // The three existing rows use indexes 0 to 2, so the new row continues with 3.
  uusi.Index = 3;
  uusi.arvot = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  lisaaLajikeNRivi(kanta, QStringLiteral("OHRA"), uusi);
  {
    db::Database d(kanta);
    // Read with plain SQL because the padding is what is being checked; the row functions find the
    // crop by its trimmed code. The block closes this connection before the next call opens the
    // file.
    db::Recordset rs = d.openQuery(QStringLiteral("SELECT Tyyppi FROM Lajike WHERE Nimi = 'Uusi'"));
    EXPECT_EQ(rs.field(QStringLiteral("Tyyppi")).toText(), "OHRA      ");  // padded to 10
  }
  ohra = lueLajikeNRivit(kanta, QStringLiteral("OHRA"));
  ASSERT_EQ(ohra.size(), 4u);
  EXPECT_EQ(ohra[3], uusi);

  uusi.Nimi = QStringLiteral("Uudempi");
  uusi.arvot[4] = 200;
  // No crop code is passed: the row to change is identified by what uusi itself carries, not by
  // its name, which has just been changed.
  muutaLajikeNRivi(kanta, uusi);
  EXPECT_EQ(lueLajikeNRivit(kanta, QStringLiteral("OHRA"))[3].arvot[4], 200);

  poistaLajikeNRivi(kanta, QStringLiteral("OHRA"), ohra[1].kirjanmerkki);
  ohra = lueLajikeNRivit(kanta, QStringLiteral("OHRA"));
  EXPECT_EQ(nimet(ohra), (QStringList{"Vertti", "Aukusti", "Uudempi"}));
  // Deleting index 1 must close the gap: Aukusti moves from 2 to 1 and Uudempi from 3 to 2.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ohra[size_t(i)].Index, i);
  EXPECT_EQ(lueLajikeNRivit(kanta, QStringLiteral("KAURA")).size(), 3u);  // untouched
}

TEST(LajikeN, NullNumbersReadAsZero) {
  test::TempProgramFolder kansio;
  const QString kanta = kansio.file("yhtr9.db");
  {
    db::Database d(kanta);
    // Inserted with SQL to get real NULLs into the number columns.
    d.execute(
        QStringLiteral("INSERT INTO Lajike (Nimi, Tyyppi, \"Index\", ES_Savi) VALUES "
                       "('Tyhjä', 'RAPSI', NULL, NULL)"));
  }
  const auto rivit = lueLajikeNRivit(kanta, QStringLiteral("RAPSI"));
  ASSERT_FALSE(rivit.empty());
  EXPECT_EQ(rivit.back().Index, 0);
  EXPECT_EQ(rivit.back().arvot[0], 0);
}

TEST(LajikeN, NameChecks) {
  const QStringList lista{"Vertti", "Harbinger"};
  struct {
    QString nimi;
    // Position in lista of the variety being edited, or -1 for a new one. That position is skipped
    // in the comparison, so a variety may keep its own name.
    int muokattava;
    std::optional<QString> viesti;
  } tapaukset[] = {
      {"  ", -1, QStringLiteral("Lajikkeella on oltava nimi")},
      {"VERTTI ", -1, QStringLiteral("Antamasi nimi on jo käytössä.")},
      {"vertti", 0, std::nullopt},  // its own name in other case
      {"harbinger", 0, QStringLiteral("Antamasi nimi on jo käytössä.")},
      {"Uusi", -1, std::nullopt},
  };
  // Names are compared trimmed and without regard to case: "VERTTI " collides with Vertti, and
  // "harbinger" collides when row 0 is being edited because it belongs to row 1.
  for (const auto& t : tapaukset)
    EXPECT_EQ(tarkistaLajikeNNimi(t.nimi, lista, t.muokattava), t.viesti) << t.nimi.toStdString();
}

TEST(LajikeN, EmptyBoxesAndAllZeroAsk) {
  struct {
    std::array<QString, 9> arvot;
    std::vector<int> vastaukset;
    // Index of the box to return to, or nullopt when the values are accepted.
    std::optional<int> kohdistus;
    QStringList kysymykset;
  } tapaukset[] = {
      {{"", "", "", "", "", "", "", "", ""},
       {ui::Yes, ui::Yes},
       std::nullopt,
       {"Korvataanko tyhjät kentät 0:lla", "Onko kaikkien kenttien arvo 0."}},
      {{"1", "", "3", "", "", "", "", "", ""}, {ui::No}, 1, {"Korvataanko tyhjät kentät 0:lla"}},
      {{"0", "0", "0", "0", "0", "0", "0", "0", "0"},
       {ui::No},
       0,
       {"Onko kaikkien kenttien arvo 0."}},
      {{"100", "90", "80", "90", "80", "70", "50", "45", "40"}, {}, std::nullopt, {}},
  };
  // The loop variable is not const because the check writes zeros into the empty boxes. Nine empty
  // boxes lead to two questions: Yes to the first fills them with 0, and then all values are zero.
  // No to the first question points to the first empty box, index 1 in the second case.
  for (auto& t : tapaukset) {
    test::MessageScript script;
    for (int v : t.vastaukset) script.then(v);
    EXPECT_EQ(tarkistaLajikeNArvot(t.arvot), t.kohdistus);
    EXPECT_EQ(script.texts(), t.kysymykset);
    // Accepted values have no empty box left, whether they were filled by the check or complete
    // from the start.
    if (!t.kohdistus) {
      for (const QString& a : t.arvot) EXPECT_FALSE(a.isEmpty());
    }
  }
}

TEST(LajikeN, SupportCellTexts) {
  // Cells run three regions to a soil group: region 2 in group 1 is 1 x 3 + 2 = 5. The name
  // lookups split the number again, so cell 6 begins the third group.
  EXPECT_EQ(lajikeNSolu(2, 1), 5);
  EXPECT_EQ(lajikeNMaalajiryhmanNimi(5), "Kark.kiv. maat");
  EXPECT_EQ(lajikeNAlueenNimi(5), "P-Suomi");
  EXPECT_EQ(lajikeNMaalajiryhmanNimi(6), "Eloperäiset maat");
  EXPECT_EQ(lajikeNAlueenNimi(0), "E-Suomi");
  EXPECT_EQ(lajikeNKasvikoodi(2), "K.VEHNÄ");
}
