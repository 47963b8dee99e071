// SPDX-License-Identifier: MIT
// The cultivation history carried into a new plan: the old plan's basic
// parcels and entries, and one realised entry per bookkeeping row.
#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/RollOverFixture.h"
#include "support/OldPlans.h"

using namespace ralvo;
using test::RollOver;

namespace {

// One KIERROT row per text, fields parted by colons, in the order the rows were added. The inner
// join drops a row whose lFKeyPeruslohko matches no KIERTOLOHKOT key, and a single NULL field
// turns the whole text into NULL, so a filled line also proves that no column was left NULL. The
// %g format drops trailing zeros: 2.5 stays "2.5" and 0.0 becomes "0".
const char* const kRivit =
    "SELECT KIERTOLOHKOT.sPeruslohkonTunnus || ':' || sAlkionTyyppi || ':' || sVuosi || ':' || "
    "sKasvulohkonTunnus || ':' || printf('%g', dKasvulohkonAla) || ':' || sKasvi || ':' || "
    "printf('%g,%g,%g', dNTase, dPTase, dKTase) || ':' || sNurmenPerustVuosi || ':' || "
    "sSyksynLantamerkinta || ':' || "
    "sPTasaus FROM KIERROT JOIN KIERTOLOHKOT ON KIERTOLOHKOT.lAvain = lFKeyPeruslohko ORDER BY "
    "KIERROT.lAvain";

}  // namespace

TEST_F(RollOver, HistoryRowsOfTheYearJustEnded) {
  // Parcel 9 gets the other parcel's identifier with a blank inside, a NURMI row to take the
  // founding year from, a blank crop, and one carried value that is no number.
  test::rawSql(
      vanha,
      QStringLiteral("UPDATE LOHKOT SET perLohTunnus = '12 3-45', tauluTamaVuosi = 'NURMI', "
                     "fKeyTamaVuosi = 4 WHERE keyLohko = 9; "
                     "INSERT INTO NURMI (keyNurmi, fKeyLohko, sPerustVuosi) VALUES (4, 9, '2021'); "
                     "UPDATE KIRJANPITO SET kasvilaji = ' ', siirtyvaYmpN = '-12', siirtyvaYmpP = "
                     "'3.5', siirtyvaK = 'x', sPTasaus = 'P-tasaus kesken' WHERE fKeyLohko = 9"));
  // -1 is success here; a run in which a row could not be stored returns 0.
  ASSERT_EQ(MuodostaHistoriatapahtumat(vanha, uusi), -1);
  EXPECT_EQ(boxes.count(), 0);
  // Identifiers that differ by blanks are one basic parcel, stored without them.
  EXPECT_EQ(column(uusi, "SELECT sPeruslohkonTunnus || ':' || sPeruslohkonNimi FROM KIERTOLOHKOT"),
            QStringLiteral("123-45:Koti"));
  EXPECT_EQ(column(uusi, kRivit),
            QStringLiteral("123-45:T:2025:A:2.5:Ohra:0,0,0:::|"
                           "123-45:T:2025:B:1.5:??:-12,3.5,0:2021::P-tasaus kesken"));

  // Without a farm row the year is "?".
  const QString uusi2 = plan(QStringLiteral("uusi2.s90"));
  test::rawSql(vanha, QStringLiteral("DELETE FROM TILA"));
  // A fresh plan is used because uusi already holds the rows of the first run with their year.
  ASSERT_EQ(MuodostaHistoriatapahtumat(vanha, uusi2), -1);
  EXPECT_EQ(column(uusi2, "SELECT DISTINCT sVuosi FROM KIERROT"), QStringLiteral("?"));
}

TEST_F(RollOver, HistoryOfEarlierYearsCarriedUnderTheNewKeys) {
  // The old keys 40 and 41 differ from those the new plan will give, so a link copied unchanged
  // would show. The entry under 99 belongs to no basic parcel.
  test::rawSql(vanha, QStringLiteral(
                          "INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus, sPeruslohkonNimi) "
                          "VALUES (40, 'muu', 'Muu'), (41, ' 123-45 ', ' Kotipelto ');"
                          "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, "
                          "sKasvulohkonTunnus, sKasvi, sMuistiinpano, sPTasaus) VALUES "
                          "(41, 'T', '2024', 'A', 'Vehnä', 'm', 'P-tasaus alkaa'), "
                          "(41, 'S', '2027', 'A', 'Nurmi', '', ''), "
                          "(99, 'T', '2020', 'A', 'Ei kenenkään', '', '')"));
  ASSERT_EQ(MuodostaHistoriatapahtumat(vanha, uusi), -1);
  // The carried basic parcel takes this year's row; no duplicate is made.
  EXPECT_EQ(column(uusi,
                   "SELECT lAvain || ':' || sPeruslohkonTunnus || ':' || sPeruslohkonNimi "
                   "FROM KIERTOLOHKOT"),
            QStringLiteral("1:muu:Muu|2:123-45:Kotipelto|3:123-46:Ranta"));
  // Old key 41 has become 2 in both carried entries, which come before this year's rows. There is
  // no join in this query, so the entry of key 99 would be seen if it had been written; it is
  // dropped.
  EXPECT_EQ(column(uusi,
                   "SELECT lFKeyPeruslohko || ':' || sAlkionTyyppi || ':' || sVuosi || ':' "
                   "|| sKasvi || ':' || sPTasaus FROM KIERROT ORDER BY lAvain"),
            QStringLiteral("2:T:2024:Vehnä:P-tasaus alkaa|2:S:2027:Nurmi:|2:T:2025:Ohra:|"
                           "3:T:2025:Kaura:"));
}

TEST_F(RollOver, HistoryMemoFollowsTheChoices) {
  // lannoite1 and lannoite3 are filled without lannoite2, so the memo's "3." shows that the number
  // follows the column and not the count of lines. The blanks around ' Kalle ' and ' 100' must be
  // gone from the memo.
  test::rawSql(
      vanha,
      QStringLiteral("UPDATE KIRJANPITO SET lajike1 = ' Kalle ', lajike1KgHa = '200', lajike2 = "
                     "'', lannoite1 = 'Y1', lannoite1KgHa = '300', lannoite3 = 'Y3', "
                     "lannoite3KgHa = ' 100', lanta = 'Liete', lantaM3Ha = '30', txtKalkitus = "
                     "'Kalkki 5 t', txtHivenet = 'Boori' WHERE fKeyLohko = 5"));
  struct Tapaus {
    tHistoriavalinnat valinnat;
    const char* muistio;
  };
  // The flags do not stand in the order of the memo's lines: the fourth alone gives "Boori", which
  // comes last when all five are set.
  const Tapaus tapaukset[] = {
      {{}, ""},
      {{false, true, false, false, false}, "1. Y1, 300 kg/ha\r\n3. Y3, 100 kg/ha\r\n"},
      {{false, false, false, true, false}, "Boori\r\n"},
      {{true, true, true, true, true},
       "Kalle, 200 kg/ha\r\n1. Y1, 300 kg/ha\r\n3. Y3, 100 kg/ha\r\nLiete, 30 m3/ha\r\nKalkki 5 "
       "t\r\nBoori\r\n"},
  };
  int i = 0;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.muistio);
    valinnat = t.valinnat;
    // Each case needs its own file: the query below takes the row with the lowest key, which in a
    // shared plan would remain that of the first case.
    const QString u = plan(QStringLiteral("muistio%1.s90").arg(i++));
    ASSERT_EQ(MuodostaHistoriatapahtumat(vanha, u), -1);
    EXPECT_EQ(column(u, "SELECT sMuistiinpano FROM KIERROT ORDER BY lAvain LIMIT 1"),
              QString::fromUtf8(t.muistio));
  }

  // An autumn-manure mark opens the memo and adds a line break at its end.
  test::rawSql(vanha, QStringLiteral("UPDATE KIRJANPITO SET sSyksynLanta = ' Liete 20 m3 ' WHERE "
                                     "fKeyLohko = 5"));
  valinnat = {false, false, false, true, false};
  const QString u = plan(QStringLiteral("syys.s90"));
  ASSERT_EQ(MuodostaHistoriatapahtumat(vanha, u), -1);
  // Trimmed, the mark goes both into the memo and into its own column. The memo is the mark's
  // line, then "Boori" with its line break, then the one extra break.
  EXPECT_EQ(column(u,
                   "SELECT sMuistiinpano || '|' || sSyksynLantamerkinta FROM KIERROT ORDER BY "
                   "lAvain LIMIT 1"),
            QStringLiteral("LANTAA SYKSYLLÄ: Liete 20 m3\r\nBoori\r\n\r\n|Liete 20 m3"));
}

TEST_F(RollOver, HistoryFromOlderPlansWithoutTheNewerColumns) {
  const test::OldPlan vanhaVersio = test::OldPlan::version80();
  // With every choice on, each source of the memo is asked for, also those an older plan may have
  // no column for.
  valinnat = {true, true, true, true, true};
  test::rawSql(vanhaVersio.path(),
               QStringLiteral("UPDATE KIRJANPITO SET lannoite1 = 'Y1', lannoite1KgHa = '5' WHERE "
                              "fKeyLohko = 1"));
  ASSERT_EQ(MuodostaHistoriatapahtumat(vanhaVersio.path(), uusi), -1);
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(column(uusi,
                   "SELECT sKasvi || ':' || sMuistiinpano || ':' || sPTasaus FROM KIERROT "
                   "ORDER BY lAvain"),
            QStringLiteral("Ohra:1. Y1, 5 kg/ha\r\n:|??::"));
}

TEST_F(RollOver, BasicParcelThatCannotBeAddedTakesNoRows) {
  // The carried basic parcel has both an entry of 2024 and this year's row depending on it, so its
  // refusal touches both ways of writing history.
  test::rawSql(vanha, QStringLiteral(
                          "INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus, sPeruslohkonNimi) "
                          "VALUES (41, '123-45', 'Koti');"
                          "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi) VALUES "
                          "(41, 'T', '2024')"));
  // A new plan that refuses that basic parcel.
  test::rawSql(uusi,
               QStringLiteral("DROP TABLE KIERTOLOHKOT; CREATE TABLE KIERTOLOHKOT (lAvain "
                              "INTEGER PRIMARY KEY AUTOINCREMENT, sPeruslohkonTunnus TEXT(20) "
                              "DEFAULT '' CHECK (sPeruslohkonTunnus <> '123-45'), "
                              "sPeruslohkonNimi TEXT(20) DEFAULT '')"));
  boxes.acceptAll();
  QString nimi, vuosiUlos;
  // Trouble in the history does not fail the roll-over: the result is still -1, and the user is
  // told in boxes instead.
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), -1);
  // Key 0 would mean rows written without their basic parcel.
  EXPECT_EQ(column(uusi, "SELECT COUNT(*) FROM KIERROT WHERE lFKeyPeruslohko = 0"),
            QStringLiteral("0"));
  // The other parcel's row is written all the same.
  EXPECT_EQ(column(uusi, "SELECT sKasvi FROM KIERROT"), QStringLiteral("Kaura"));
  const QStringList t = boxes.texts();
  // first() and back() need a list that is not empty.
  ASSERT_FALSE(t.isEmpty());
  EXPECT_TRUE(t.first().contains(QStringLiteral("Lisää peruslohko kiertoon")));
  EXPECT_EQ(t.back(), QStringLiteral("Tarkasta kiertohistoria virheiden varalta."));
}

TEST(Peruslohko, FoundByIdentifierWithoutBlanks) {
  // Element 0 is an empty placeholder, so the identifiers stand at 1 to 3. "12 3" and "123" are
  // equal without blanks, and the search must give the first of them, 1.
  const tPeruslohkotaulu taulu{{},
                               {QStringLiteral("12 3"), {}, {}, QStringLiteral("7")},
                               {QStringLiteral("123"), {}, {}, {}},
                               {QStringLiteral("ab"), {}, {}, {}}};
  EXPECT_EQ(EtsiPeruslohko(QStringLiteral(" 1 23 "), taulu), 1);
  EXPECT_EQ(EtsiPeruslohko(QStringLiteral("AB"), taulu), -1);  // case counts
  EXPECT_EQ(EtsiPeruslohko(QStringLiteral("ab"), taulu), 3);
  // A table with nothing but the placeholder finds nothing.
  EXPECT_EQ(EtsiPeruslohko(QStringLiteral("x"), tPeruslohkotaulu(1)), -1);
}

// The history is written a set of rows at a time: a row the new plan refuses
// is told alone, and every other row of its set and of the others stays, in
// order, as when each row was written by itself.
TEST_F(RollOver, AHistoryRowThatCannotBeStoredIsToldAloneAndTheOthersStay) {
  // The recursive query makes entries K1 to K150, so the refused K70 has many rows both before and
  // after it.
  test::rawSql(vanha,
               QStringLiteral(
                   "INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus, sPeruslohkonNimi) "
                   "VALUES (41, '123-45', 'Koti');"
                   "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, sKasvi) "
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
                   "SELECT 41, 'S', '2020', 'K' || i FROM n"));
  // A new plan that refuses one of them.
  test::rawSql(uusi, QStringLiteral(
                         "DROP TABLE KIERROT; CREATE TABLE KIERROT (lAvain INTEGER PRIMARY KEY "
                         "AUTOINCREMENT, lFKeyPeruslohko INTEGER DEFAULT 0, sAlkionTyyppi TEXT(1) "
                         "DEFAULT '', sVuosi TEXT(4) DEFAULT '', sKasvulohkonTunnus TEXT(1) "
                         "DEFAULT '', dKasvulohkonAla DOUBLE DEFAULT 0, sKasvi TEXT(20) DEFAULT '' "
                         "CHECK (sKasvi <> 'K70'), dPTase DOUBLE DEFAULT 0, dNTase DOUBLE DEFAULT "
                         "0, dKTase DOUBLE DEFAULT 0, sMuistiinpano TEXT(250) DEFAULT '', "
                         "sNurmenPerustVuosi TEXT(4) DEFAULT '', sSyksynLantamerkinta TEXT(50) "
                         "DEFAULT '', sPTasaus TEXT(20) DEFAULT '')"));
  boxes.acceptAll();
  // One refused row is enough to turn the result from -1 to 0, although the others are stored.
  EXPECT_EQ(MuodostaHistoriatapahtumat(vanha, uusi), 0);
  ASSERT_EQ(boxes.count(), 1) << boxes.texts().join("\n").toStdString();
  QStringList odotetut;
  // 149 names are expected, K70 left out.
  for (int i = 1; i <= 150; ++i)
    if (i != 70) odotetut << QStringLiteral("K%1").arg(i);
  // The type 'S' keeps this year's own rows, which are of type 'T', out of the comparison.
  EXPECT_EQ(column(uusi, "SELECT sKasvi FROM KIERROT WHERE sAlkionTyyppi = 'S' ORDER BY lAvain"),
            odotetut.join(u'|'));
}
