// SPDX-License-Identifier: MIT
// The fertilizer catalogue loaded at start-up from the basic-data database.
#include <gtest/gtest.h>

#include "plandb/tLannoite.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "rules/FertilizerCatalogue.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

// Loads the catalogue from a temporary program folder, then empties its table and checks that the
// load fails with two messages, a general disk error followed by one that names the database.
TEST(CatalogueAtStartUp, ReadFromTheBasicDataDatabaseOrTheUserIsTold) {
  test::TempProgramFolder folder;
  // Points the global settings at the temporary folder; the load takes its database path from
  // them, so this must come first.
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  gLannoitteet.assign(1, tLannoite());
  ASSERT_TRUE(LataaLannoitteet());
  EXPECT_GT(gLannoitteet.size(), 1u);
  EXPECT_FALSE(gLannoitteet[1].nimi.trimmed().isEmpty());

  // The database still opens, but a catalogue without rows counts as a failed read.
  test::rawSql(gOhjelmanAsetukset.sPerustietokanta, QStringLiteral("DELETE FROM LANNOITTEET"));
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok);
  EXPECT_FALSE(LataaLannoitteet());
  // Stops here on a wrong count, since the messages are indexed below.
  ASSERT_EQ(script.count(), 2);
  EXPECT_EQ(script.shown()[0].text,
            QStringLiteral("Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan."));
  EXPECT_EQ(script.shown()[1].text, QStringLiteral("Lannoitetiedostoa ei pystytä lukemaan (") +
                                        gOhjelmanAsetukset.sPerustietokanta +
                                        QStringLiteral("). Ota yhteys ohjelman toimittajaan. "));
  EXPECT_EQ(script.shown()[1].icon, ui::Icon::Critical);
  gOhjelmanAsetukset = tOhjelmanAsetukset();
}
