// SPDX-License-Identifier: MIT
// The price list: new prices applied to rows, refused, cleared, and three
// of them stored with today's date.
#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>
#include <QListWidget>

#include "plandb/basTIEDOSTOT_luettelot.h"
#include "rules/FertilizerPrices.h"
#include "rules/forms/frmLannoitehinnat.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

// Checks the price list from both ends: with a catalogue of no real entries it refuses to open,
// and with a plan's catalogue it takes prices row by row and stores them in the plan file. Prices
// stay on the list rows until OK is confirmed, so the second test reads the file again to see what
// was stored. List row r stands for catalogue key r + 1.
TEST(Lannoitehinnat, AnEmptyCatalogueShowsNoList) {
  gLannoitteet.assign(1, tLannoite());
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_EQ(frmLannoitehinnat::MuutaHintoja(QStringLiteral("x"), QStringLiteral("y")), 0);
  EXPECT_EQ(script.lastText(), QStringLiteral("Lannoiteiden hintatiedot voidaan muuttaa "
                                              "suunnitelmasta käsin. Avaa valmis suunnitelma."));
}

TEST(Lannoitehinnat, ThreeNewPricesAreStoredWithTodaysDate) {
  test::TempPlan plan;
  ASSERT_TRUE(LueLannoitteet(plan.path(), gLannoitteet));
  ASSERT_GT(gLannoitteet.size(), 5u);
  // A copy of the prices and dates before the change, for checking the rows that must stay
  // untouched.
  const std::vector<tLannoite> ennen = gLannoitteet;
  test::MessageScript script;
  // One answer for the price that is too large, one for the question about saving.
  script.then(ui::Ok).then(ui::Ok);
  test::onNextModal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Suunnitelman lannoitteiden hinnat"));
    auto* lista = test::control<QListWidget>(w, QStringLiteral("lstLannoitteet"));
    auto* hinta = test::control<QLineEdit>(w, QStringLiteral("txtUusiHinta_0"));
    EXPECT_EQ(lista->currentRow(), 0);
    // The row is selected first because selecting loads its price into the field; clearing before
    // that would be undone.
    const auto anna = [&](int rivi, const QString& teksti) {
      lista->setCurrentRow(rivi);
      hinta->clear();
      test::typeText(w, QStringLiteral("txtUusiHinta_0"), teksti);
      test::click(w, "cmdPaivita");
    };
    // Rounded to three decimals: 1,23456 becomes 1,235.
    anna(0, QStringLiteral("1,23456"));
    EXPECT_EQ(UusiHintaRivilta(lista->item(0)->text()), QStringLiteral("1,235"));
    // 1000 is refused and the row stays without a price, while 999 further down is accepted.
    anna(1, QStringLiteral("1000"));
    EXPECT_EQ(script.lastText(), QStringLiteral("Antamasi hinta on liian suuri."));
    EXPECT_EQ(UusiHintaRivilta(lista->item(1)->text()), QString());
    // A point is accepted as the decimal sign, and the price is shown again with a comma as 0,500.
    anna(1, QStringLiteral("0.5"));
    anna(2, QStringLiteral("2"));
    anna(4, QStringLiteral("999"));
    lista->setCurrentRow(1);
    EXPECT_EQ(hinta->text(), QStringLiteral("0,500"));
    anna(1, QString());  // an empty field clears the row's price
    EXPECT_EQ(UusiHintaRivilta(lista->item(1)->text()), QString());
    test::click(w, "cmdOK");
  });
  EXPECT_EQ(frmLannoitehinnat::MuutaHintoja(plan.path(),
                                            QStringLiteral("Suunnitelman lannoitteiden hinnat")),
            -1);
  // Four rows were given a price and row 1 was cleared again, which leaves rows 0, 2 and 4, that
  // is keys 1, 3 and 5.
  EXPECT_EQ(script.lastText(), QStringLiteral("Tallennetaanko 3 lannoitteen uudet hinnat?"));
  std::vector<tLannoite> l;
  ASSERT_TRUE(LueLannoitteet(plan.path(), l));
  const QString tanaan = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  EXPECT_FLOAT_EQ(l[1].hinta, 1.235f);
  EXPECT_FLOAT_EQ(l[3].hinta, 2.0f);
  EXPECT_FLOAT_EQ(l[5].hinta, 999.0f);
  for (std::size_t i : {1u, 3u, 5u}) EXPECT_EQ(l[i].pvm.str(), tanaan);
  // Key 2 was cleared and key 4 never touched: both keep the old price and also the old date.
  for (std::size_t i : {2u, 4u}) {
    EXPECT_EQ(l[i].hinta, ennen[i].hinta);
    EXPECT_EQ(l[i].pvm, ennen[i].pvm);
  }
  gLannoitteet.assign(1, tLannoite());
}
