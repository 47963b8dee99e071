// SPDX-License-Identifier: MIT
// The price list's rules: a new price checked and rounded, the rows, and
// the new prices put into the catalogue.
#include <gtest/gtest.h>

#include <QDate>

#include "rules/FertilizerPrices.h"

using namespace ralvo;

// Follows a new price from the typed text to the catalogue. The typed text is checked and rounded
// to three decimals, a list row then carries it in its last column, and the rows are finally
// counted, checked and stored with the day's date. The rows and the catalogue are matched by
// position alone, with row i for fertilizer i + 1.
TEST(FertilizerPrices, ANewPriceIsRoundedHalfUpOrRefused) {
  // tulos is the field's text after the check, and an empty viesti means that no message is given.
  struct Tapaus {
    const char* kentta;
    bool valittu;
    const char* tulos;
    const char* viesti;
  };
  // The limit applies to the rounded price: 999.9996 becomes 1000,000 and is refused, while 999
  // passes. An empty field is accepted without a message, a lone point counts as zero, and text
  // that is no number stays as typed.
  const Tapaus tapaukset[] = {
      {"1.23456", true, "1,235", ""},
      {"999", true, "999,000", ""},
      {"007.5", true, "7,500", ""},
      {"", true, "", ""},
      {"1000", true, "1000,000", "Antamasi hinta on liian suuri."},
      {"999.9996", true, "1000,000", "Antamasi hinta on liian suuri."},
      {"0", true, "0,000", "Anna lannoitteen uusi hinta."},
      {".", true, "0,000", "Anna lannoitteen uusi hinta."},
      {"2", false, "2,000", "Valitse listasta lannoite jonka hinta päivitetään."},
      {"1.2.3", true, "1.2.3", "Antamasi hinta 1.2.3 ei ole oikein."},
  };
  for (const Tapaus& t : tapaukset) {
    const HinnanTarkistus h = TarkistaUusiHinta(QString::fromUtf8(t.kentta), t.valittu);
    EXPECT_EQ(h.kentta, QString::fromUtf8(t.tulos)) << t.kentta;
    EXPECT_EQ(h.viesti, QString::fromUtf8(t.viesti)) << t.kentta;
  }
  EXPECT_EQ(TarkistaUusiHinta(QStringLiteral("1000"), true).ikoni, ui::Icon::Warning);
  EXPECT_EQ(TarkistaUusiHinta(QStringLiteral("0"), true).ikoni, ui::Icon::Information);
}

// A typed half rounds up as a decimal, though its binary sum falls just short.
TEST(FertilizerPrices, ATypedHalfRoundsUpAsADecimal) {
  // The first entry spells out std::pair so that the type of the list can be deduced; the braced
  // entries after it follow that type. Point and comma are both accepted as the decimal mark.
  for (const auto& [kentta, tulos] : {std::pair{"1.2345", "1,235"},
                                      {"1,1115", "1,112"},
                                      {"0.4445", "0,445"},
                                      {"1.2344", "1,234"}})
    EXPECT_EQ(TarkistaUusiHinta(QLatin1String(kentta), true).kentta, QLatin1String(tulos))
        << kentta;
}

TEST(FertilizerPrices, RowsCarryTheNewPriceAndOnlyThoseAboveZeroAreStored) {
  std::vector<tLannoite> l(5);
  for (std::size_t i = 1; i < l.size(); ++i) {
    l[i].nimi = QStringLiteral("Lannos %1").arg(i);
    l[i].NPK = QStringLiteral("20-2-10");
    l[i].pvm = QStringLiteral("01.01.2020");
    l[i].hinta = 0.25f;
  }
  QStringList rivit;
  for (std::size_t i = 1; i < l.size(); ++i) rivit << HintalistanRivi(l[i]);
  // Tabs separate the columns: name with analysis, date, old price, and the new price, which is
  // still empty.
  EXPECT_EQ(rivit[0], QStringLiteral("Lannos 1  20-2-10\t01.01.2020\t0,250\t"));
  rivit[0] = RiviUudellaHinnalla(rivit[0], QStringLiteral("1.235"));
  rivit[1] = RiviUudellaHinnalla(rivit[1], QStringLiteral("0.400"));
  rivit[3] = RiviUudellaHinnalla(rivit[3], QStringLiteral("2.000"));
  EXPECT_EQ(UusiHintaRivilta(rivit[0]), QStringLiteral("1.235"));
  // Clearing must give back exactly the row as first built, with its last tab.
  rivit[1] = RiviUudellaHinnalla(rivit[1], QString());  // an empty field clears it
  EXPECT_EQ(rivit[1], HintalistanRivi(l[2]));
  rivit[2] = RiviUudellaHinnalla(rivit[2], QStringLiteral("3.000"));

  const UudetHinnat uudet = LaskeUudetHinnat(rivit);
  // Rows 0, 2 and 3 carry a price; row 1 was cleared and is not counted.
  EXPECT_EQ(uudet.maara, 3);
  EXPECT_TRUE(uudet.virhe.isEmpty());
  const QDate tanaan(2026, 12, 14);
  AsetaUudetHinnat(l, rivit, tanaan);
  EXPECT_FLOAT_EQ(l[1].hinta, 1.235f);
  EXPECT_EQ(l[1].pvm.str(), QStringLiteral("14.12.2026"));
  // A row without a new price keeps both its old price and its old date.
  EXPECT_FLOAT_EQ(l[2].hinta, 0.25f);
  EXPECT_EQ(l[2].pvm.str(), QStringLiteral("01.01.2020"));
  EXPECT_FLOAT_EQ(l[3].hinta, 3.0f);
  EXPECT_FLOAT_EQ(l[4].hinta, 2.0f);

  // A negative price is reported by the text of the row's first column. The check runs on the rows
  // alone and does not need the catalogue.
  rivit[2] = RiviUudellaHinnalla(rivit[2], QStringLiteral("-3.000"));
  EXPECT_EQ(
      LaskeUudetHinnat(rivit).virhe,
      QStringLiteral("Lannoitteen 'Lannos 3  20-2-10' hinta ei ole oikein. Ei voida tallentaa."));
}
