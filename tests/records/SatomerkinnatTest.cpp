// SPDX-License-Identifier: MIT
// Care and harvest entries without a window: counting and writing slots for
// a set of parcels (all or nothing), the dialog checks, the date shortcuts,
// the yield calculator's figures, the average yields and the farm average.
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "records/Satomerkinnat.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

class Satomerkinnat : public ::testing::Test {
 protected:
  // Four parcels with rows in different states: 1 has a total for harvest 1 and a text for harvest
  // 2, 2 has just a date for care 2, 3 has an empty text there, and 4 has no bookkeeping row at
  // all.
  void SetUp() override {
    test::rawSql(plan.path(),
                 "INSERT INTO LOHKOT (keyLohko, Lohko, Pala) VALUES "
                 "(1, 'A', 2), (2, 'B', 3), (3, 'C', 1), (4, 'D', 4);"
                 "INSERT INTO KIRJANPITO (fKeyLohko, kasvins2Pvm, sato1KgYht, sato2) VALUES "
                 "(1, NULL, '900', 'Puinti'), (2, '1.6.26', NULL, NULL), (3, '', NULL, NULL);");
  }
  // Reads one field back and keeps a missing row apart from an empty field: "<ei riviä>" against a
  // null string. The column name is put into the SQL text because a placeholder can stand for a
  // value but not for a column; the key is bound.
  QString arvo(const char* sarake, int avain) {
    db::Database d(plan.path());
    db::Recordset rs = d.openQuery(
        QStringLiteral("SELECT %1 FROM KIRJANPITO WHERE fKeyLohko = ?").arg(QLatin1String(sarake)),
        {avain});
    if (rs.eof()) return QStringLiteral("<ei riviä>");
    return rs.field(0).isNull() ? QString() : rs.field(0).toText();
  }
  test::TempPlan plan;
};

}  // namespace

TEST_F(Satomerkinnat, CountsFilledSlotsOfTheSetOnly) {
  const std::vector<std::int32_t> kaikki{1, 2, 3, 4};
  // Care 2 of parcel 2 has only a date: filled; "" of parcel 3 is empty.
  EXPECT_EQ(LaskeHoitomerkinnat(plan.path(), 2, kaikki), 1);
  // The filled slot belongs to parcel 2, which is not in this set, so it does not count.
  EXPECT_EQ(LaskeHoitomerkinnat(plan.path(), 2, {1, 3}), 0);
  // Parcel 1 has nothing but a total in kilograms for harvest 1, and that is enough for the slot
  // to count as filled.
  EXPECT_EQ(LaskeSatomerkinnat(plan.path(), 1, kaikki), 1);
  // A parcel listed twice is counted once.
  EXPECT_EQ(LaskeSatomerkinnat(plan.path(), 2, {1, 1, 2}), 1);
  // Slot numbers past the last one, 4 for harvests and 6 for care, count as 0 and not as an error.
  EXPECT_EQ(LaskeSatomerkinnat(plan.path(), 5, kaikki), 0);
  EXPECT_EQ(LaskeHoitomerkinnat(plan.path(), 7, kaikki), 0);
}

TEST_F(Satomerkinnat, AnUnreadableTableCountsMinusOneAfterItsReport) {
  // Each of the two counts loses one column of its slot 3, so that its query fails. The result -1
  // keeps this apart from a true count of 0.
  test::rawSql(plan.path(),
               "ALTER TABLE KIRJANPITO RENAME COLUMN kasvins3 TO x;"
               "ALTER TABLE KIRJANPITO RENAME COLUMN sato3KgHa TO y;");
  test::MessageScript boxes;
  boxes.acceptAll();
  EXPECT_EQ(LaskeHoitomerkinnat(plan.path(), 3, {1}), -1);
  EXPECT_EQ(LaskeSatomerkinnat(plan.path(), 3, {1}), -1);
  // ASSERT, because the next lines index into the texts and must not run with fewer than two.
  ASSERT_EQ(boxes.count(), 2);
  EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Laske hoitomerkintöjen lukumäärä.")));
  EXPECT_TRUE(boxes.texts()[1].contains(QStringLiteral("Laske satomerkintöjen lukumäärä.")));
}

// Texts longer than their columns are cut and not refused: the description to 60 characters and
// the date to 10, which leaves "1.6.2026 k". A parcel without a row is passed over, and no row is
// made for it.
TEST_F(Satomerkinnat, WritesTheSlotOfEveryParcelWithARowCutToItsColumns) {
  const QString pitka(61, u'k');
  EXPECT_TRUE(
      TallennaHoitomerkinnat(plan.path(), 6, pitka, QStringLiteral("1.6.2026 klo 12"), {1, 4, 2}));
  EXPECT_EQ(arvo("kasvins6", 1), QString(60, u'k'));
  EXPECT_EQ(arvo("kasvins6Pvm", 2), QStringLiteral("1.6.2026 k"));
  EXPECT_EQ(arvo("kasvins6", 4), QStringLiteral("<ei riviä>"));
  // Parcel 3 has a row but was not in the set, so its slot stays empty.
  EXPECT_EQ(arvo("kasvins6", 3), QString());

  // Parcel 1 starts with a total of 900 kg for this harvest. The new 4500 kg/ha does not agree
  // with it, so the old total must not stay beside it.
  EXPECT_TRUE(TallennaSatomerkinnat(plan.path(), 1, QStringLiteral("Puinti"),
                                    QStringLiteral("20.8.26"), QStringLiteral("4500"), {1, 3}));
  EXPECT_EQ(arvo("sato1", 3), QStringLiteral("Puinti"));
  EXPECT_EQ(arvo("sato1KgHa", 1), QStringLiteral("4500"));
  EXPECT_EQ(arvo("sato1Pvm", 1), QStringLiteral("20.8.26"));
  // The parcel total no longer matches: emptied.
  EXPECT_EQ(arvo("sato1KgYht", 1), QString());
}

TEST_F(Satomerkinnat, AFailedWriteLeavesEveryRowAsItWas) {
  test::MessageScript boxes;
  boxes.acceptAll();
  // Failing at the second write rather than the first gives the call something to take back, which
  // is what the all-or-nothing rule is about.
  db::testing::failAtWrite(2);
  EXPECT_FALSE(TallennaSatomerkinnat(plan.path(), 2, QStringLiteral("Nosto"),
                                     QStringLiteral("1.9.26"), QStringLiteral("30000"), {1, 2, 3}));
  // The setting is shared by later writes, so it is turned off again as soon as the call has
  // returned.
  db::testing::failAtWrite(0);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("Tee satomerkintä usealle lohkolle")));
  EXPECT_EQ(arvo("sato2", 1), QStringLiteral("Puinti"));
  EXPECT_EQ(arvo("sato2", 2), QString());

  db::testing::failAtWrite(1);
  // The average reports a failure as -1, because its other results are numbers of parcels written.
  EXPECT_EQ(TallennaKeskisato(plan.path(), {2, 3}, 2, QStringLiteral("5000"),
                              QStringLiteral("Puinti"), false),
            -1);
  db::testing::failAtWrite(0);
  EXPECT_EQ(arvo("sato2KgHa", 2), QString());
}

TEST(SatomerkintojenTarkistus, StopsAtTheFirstFaultInTheDialogsOrder) {
  // One set of dialog inputs with the message and the field expected. kohde names the field the
  // message is about.
  struct Tapaus {
    bool hoito;
    const char* kuvaus;
    const char* pvm;
    const char* kerta;
    const char* sato;
    const char* viesti;  // "" for none
    const char* kohde;
  };
  const QString k61(61, u'k');
  // The order shows where two inputs are wrong: a harvest with date "x" and number 5 is stopped
  // for the number, and with number 4 for the date. June has no 31st day, an empty date is
  // refused, and commas are accepted as separators. Care numbers run from 1 to 6 and harvest
  // numbers from 1 to 4.
  const Tapaus tapaukset[] = {
      {true, " ", "1.6.26", "1", "", "Anna hoitotapahtuman kuvaus", "kuvaus"},
      {true, "Multaus", "31.6.26", "1", "", "Anna kelvollinen päivämäärä", "pvm"},
      {true, "Multaus", "", "1", "", "Anna kelvollinen päivämäärä", "pvm"},
      {true, "Multaus", "1,6,2026", "7", "", "Anna tapahtumakerta", "kerta"},
      {true, "Multaus", "01.06.2026", "6", "", "", ""},
      {true, "Multaus", "1.6.26", "0", "", "Anna tapahtumakerta", "kerta"},
      {false, "", "1.6.26", "1", "", "Anna korjuutavan kuvaus", "kuvaus"},
      {false, "Puinti", "x", "5", "", "Anna korjuukerta", "kerta"},
      {false, "Puinti", "x", "4", "", "Anna kelvollinen päivämäärä", "pvm"},
      {false, "123456789012345678901234567", "1.6.26", "4", "", "Korjuutavan kuvaus on liian pitkä",
       "kuvaus"},
      {false, "Puinti", "1.6.26", "4", "1234567", "Satomerkintä on liian pitkä", "sato"},
      {false, "Puinti", "1.6.26", "4", "", "", ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.kuvaus) + " " + t.pvm + " " + t.kerta);
    const QString kuvaus = QString::fromUtf8(t.kuvaus);
    const auto este =
        t.hoito ? tarkistaHoitomerkinta(kuvaus, QLatin1String(t.pvm), QLatin1String(t.kerta))
                : tarkistaSatomerkinta(kuvaus, QLatin1String(t.pvm), QLatin1String(t.kerta),
                                       QLatin1String(t.sato));
    if (*t.viesti == 0) {
      EXPECT_FALSE(este.has_value());
    } else {
      // ASSERT, because the result is dereferenced right after and an empty optional must not be.
      ASSERT_TRUE(este.has_value());
      EXPECT_EQ(este->viesti, QString::fromUtf8(t.viesti));
      EXPECT_EQ(este->kohde, QLatin1String(t.kohde));
    }
  }
  // 61 characters are one too many. This fault also sets katkaise, and the same text cut to 60
  // passes, which is the length kept when a care entry is stored.
  const auto pitka = tarkistaHoitomerkinta(k61, QStringLiteral("1.6.26"), QStringLiteral("1"));
  ASSERT_TRUE(pitka.has_value());
  EXPECT_TRUE(pitka->katkaise);
  EXPECT_FALSE(tarkistaHoitomerkinta(k61.left(60), QStringLiteral("1.6.26"), QStringLiteral("1")));
}

TEST(SatomerkintojenTarkistus, DateShortcutsAndTheQuestion) {
  // 2026 is no leap year, so the day before 1 March is 28 February. The next line steps over a
  // change of year.
  EXPECT_EQ(paivamaaraTaaksepain(QDate(2026, 3, 1), 1), QStringLiteral("28.02.26"));
  EXPECT_EQ(paivamaaraTaaksepain(QDate(2026, 1, 2), 2), QStringLiteral("31.12.25"));
  EXPECT_EQ(paivamaaraTaaksepain(QDate(2026, 6, 10), 7), QStringLiteral("03.06.26"));
  EXPECT_EQ(ValmiitHoitotoimet().size(), 13);
  for (const QString& t : ValmiitHoitotoimet()) EXPECT_TRUE(t.endsWith(u' ')) << t.toStdString();
  // The two blanks before each number belong to the expected text.
  EXPECT_EQ(korvauskysymys(2, 1),
            QStringLiteral("Valittuna on  2 lohkoa, joista  1 lohkolla on jo entinen merkintä. Jos "
                           "jatkat, niin entinen merkintä tuhoutuu.\n\nJatkatko?"));
}

TEST(Satolaskuri, FiguresTakeTheDecimalsOfTheLongerInput) {
  struct Tapaus {
    // With 0 the product is the whole parcel's yield: 12 * 450,5 = 5406,0, and 2703,0 per hectare
    // on 2 ha. With 1 it is the yield per hectare: 3 * 400 = 1200, and 3000 from 2,5 ha.
    int tapa;
    const char* lkm;
    const char* paino;
    double ala;
    const char* lohkolta;  // nullptr: left alone
    const char* hehtaarilta;
  };
  // The number of decimals comes from the inputs: "2.25" gives two, and 700 / 3 is 233 because
  // neither input has a decimal. With an area of 0 the figure per hectare is left out, as there is
  // nothing to divide by.
  const Tapaus tapaukset[] = {
      {0, "12", "450,5", 2, "5406,0", "2703,0"}, {1, "3", "400", 2.5, "3000", "1200"},
      {0, "10", "100", 0, "1000", nullptr},      {1, "2.25", "10", 3, "67,50", "22,50"},
      {0, "7", "100", 3, "700", "233"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.lkm) + " x " + t.paino);
    const tSatolaskelma s =
        laskeSatolaskurilla(t.tapa, QLatin1String(t.lkm), QLatin1String(t.paino), t.ala);
    // "-" stands for a figure that was not given, so that a missing value and an unexpected one
    // both fail as a plain text comparison.
    EXPECT_EQ(s.lohkolta.value_or(QStringLiteral("-")), QLatin1String(t.lohkolta));
    EXPECT_EQ(s.hehtaarilta.value_or(QStringLiteral("-")),
              t.hehtaarilta ? QLatin1String(t.hehtaarilta) : QLatin1String("-"));
  }
  // Without a chosen way of counting neither figure is given.
  const tSatolaskelma ei = laskeSatolaskurilla(-1, QStringLiteral("1"), QStringLiteral("1"), 1);
  EXPECT_FALSE(ei.lohkolta || ei.hehtaarilta);
}

TEST(Keskisadot, SumsAndOrdersTheChosenParcels) {
  // Makes a parcel with harvest 1 set and the others left at their defaults, which count as no
  // yield. sato holds the whole parcel's kilograms, and -1 means that there is none.
  auto lohko = [](std::int32_t avain, const char* nimi, double ala, double sato1) {
    tLohkonSadot l;
    l.keyLohko = avain;
    l.nimi = QString::fromUtf8(nimi);
    l.ala = ala;
    l.sato[0] = sato1;
    return l;
  };
  // 8000 kg on 2 ha, 4500 kg/ha on 3 ha (13500 kg), a third without a yield.
  const std::vector<tLohkonSadot> lohkot{lohko(1, "Koti", 2, 8000), lohko(2, "Ranta", 3, 13500),
                                         lohko(3, "Suo", 1, -1)};
  const auto s = laskeKeskisadot(lohkot);
  EXPECT_EQ(s[0].lohkoja, 2);
  // 8000 + 13500 = 21500 kg on 2 + 3 = 5 ha makes 4300 kg/ha. The hectare of the parcel without a
  // yield is not in the divisor.
  EXPECT_EQ(s[0].kokonaissato, 21500);
  EXPECT_EQ(s[0].keskisato, 4300);
  EXPECT_DOUBLE_EQ(s[0].ala, 5);
  EXPECT_EQ(s[1].lohkoja, 0);
  EXPECT_EQ(s[1].keskisato, 0);
  // Harvests are numbered from 1 here, while the array above is indexed from 0. The best yield per
  // hectare comes first, and a parcel without a yield is left out.
  EXPECT_EQ(keskisatolistanRivit(lohkot, 1),
            (QStringList{QStringLiteral("4500, Ranta"), QStringLiteral("4000, Koti")}));
  EXPECT_TRUE(keskisatolistanRivit(lohkot, 2).isEmpty());

  // An area-0 parcel with a yield is listed last, its kg/ha unknown.
  const std::vector<tLohkonSadot> nolla{lohko(1, "Tyhjä", 0, 500), lohko(2, "Koti", 2, 8000),
                                        lohko(3, "Ranta", 1, 4500)};
  EXPECT_EQ(keskisatolistanRivit(nolla, 1),
            (QStringList{QStringLiteral("4500, Ranta"), QStringLiteral("4000, Koti"),
                         QStringLiteral("?, Tyhjä")}));
}

TEST_F(Satomerkinnat, FarmAverageFillsOnlyEmptySlotsWhenAsked) {
  // Parcels 1 (2 ha), 2 (3 ha) and 3 (1 ha) of one crop; 1 has harvest 2.
  tKeskisadonAlat alat;
  // Parcel 4 has no bookkeeping row, so its 4 ha are in neither area. The crop's area is 2 + 3 + 1
  // = 6 ha; without parcel 1, whose harvest 2 is filled, 4 ha are left to fill.
  ASSERT_TRUE(LaskeKeskisadonAlat(plan.path(), {1, 2, 3, 4}, 2, true, alat));
  EXPECT_DOUBLE_EQ(alat.kasvinAla, 6);
  EXPECT_DOUBLE_EQ(alat.tayttoAla, 4);
  EXPECT_EQ(keskisadonAlateksti(alat), QStringLiteral("p-ala: 4,00 / 6,00 ha"));
  // When filled slots may be replaced too, the whole area is written, and the text shows one
  // figure.
  ASSERT_TRUE(LaskeKeskisadonAlat(plan.path(), {1, 2, 3}, 2, false, alat));
  EXPECT_EQ(keskisadonAlateksti(alat), QStringLiteral("p-ala: 6,00 ha"));

  // The result is the number of parcels written, here 2 and 3. The yield is cut to 6 characters
  // and the description to 25.
  EXPECT_EQ(TallennaKeskisato(plan.path(), {1, 2, 3, 4}, 2, QStringLiteral("5000123"),
                              QString(30, u's'), true),
            2);
  EXPECT_EQ(arvo("sato2", 1), QStringLiteral("Puinti"));
  EXPECT_EQ(arvo("sato2KgHa", 2), QStringLiteral("500012"));
  EXPECT_EQ(arvo("sato2", 3), QString(25, u's'));
  // With false the filled slot of parcel 1 is replaced as well.
  EXPECT_EQ(
      TallennaKeskisato(plan.path(), {1}, 2, QStringLiteral("5000"), QStringLiteral("X"), false),
      1);
  EXPECT_EQ(arvo("sato2", 1), QStringLiteral("X"));
}
