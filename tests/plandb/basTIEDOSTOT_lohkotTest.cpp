// SPDX-License-Identifier: MIT
// Parcel records: the current parcel read and stored, parcels added and
// deleted with everything that hangs on them, lookups and lists.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>

#include "plandb/Levyvirhe.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "support/ChildProcess.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

using test::kLevyvirhe;

// A parcel with a distinct value in every field, so a field written to the
// wrong column shows.
tLohko taysiLohko() {
  tLohko l;
  // The trailing blank belongs to the value: the table name is five characters long, like VILJA
  // and NURMI. The flag test further down treats this value as no plan at all.
  l.tauluTamaVuosi = QStringLiteral("UUSI ");
  l.fKeyVilja = 11;
  l.fKeyNurmi = 12;
  l.fKeyMuut = 13;
  l.fKeyMarja = 14;
  l.fKeyKalSu = 15;
  // The carried nutrients are negative as stored; LueEdVuodenRavinteet hands the same values out
  // as positive amounts.
  l.edVuodenN = -40;
  l.edVuodenP = -5;
  l.edVuodenK = -20;
  l.edVuodenYmpN = -30;
  l.edVuodenYmpP = -3;
  l.Lohko = QStringLiteral("Kotipelto");
  l.perLohTunnus = QStringLiteral("1234567890");
  l.kasvuLohTunnus = QStringLiteral("A1");
  l.sNumeroListassa = QStringLiteral("7");
  // 2.35 has no exact binary form, so a wrong conversion between single and double shows in an
  // exact comparison.
  l.Pala = 2.35f;
  l.MKerPaks = 25;
  l.Multavuus = QStringLiteral("m, multava");
  l.Maalaji = QStringLiteral("HtS, hietasavi");
  l.MaalEtuliite = QStringLiteral("hk, hiekkainen");
  l.JankonMaalaji = QStringLiteral("AS, aitosavi");
  l.JankonpH = 6.45;
  l.pHarvo = QStringLiteral("6.2");
  l.pH = QStringLiteral("Huono");
  l.CaPit = QStringLiteral("1800");
  l.Ca = QStringLiteral("Huononlainen");
  l.PPit = QStringLiteral("9.5");
  l.p = QStringLiteral("Välttävä");
  l.KPit = QStringLiteral("150");
  l.k = QStringLiteral("Tyydyttävä");
  l.MgPit = QStringLiteral("300");
  l.Mg = QStringLiteral("Hyvä");
  l.CuPit = QStringLiteral("2.6");
  l.Cu = QStringLiteral("Korkea");
  l.BPit = QStringLiteral("0.9");
  l.B = QStringLiteral("Arv. korkea");
  l.MnPit = QStringLiteral("40");
  l.Mn = QStringLiteral("-");
  l.ZnPit = QStringLiteral("3.1");
  l.Zn = QStringLiteral("Zn-luokka");
  // The parcel's key and fKeyTamaVuosi are left at their defaults. The add writes the key into the
  // record.
  return l;
}

// Compares field by field with EXPECT, so one run names every field that differs. A member added
// to the record is not compared until it gets a line here.
void expectSama(const tLohko& a, const tLohko& b) {
// The macro turns the field's name into text, so a failure names the field rather than only two
// values.
#define SAMA(f) EXPECT_EQ(a.f, b.f) << #f
// For the fixed-width texts, which are compared through str(), padding included.
#define SAMA_TEKSTI(f) EXPECT_EQ(a.f.str(), b.f.str()) << #f
  SAMA(keyLohko);
  SAMA(fKeyTamaVuosi);
  SAMA(tauluTamaVuosi);
  SAMA(fKeyVilja);
  SAMA(fKeyNurmi);
  SAMA(fKeyMuut);
  SAMA(fKeyMarja);
  SAMA(fKeyKalSu);
  SAMA(edVuodenN);
  SAMA(edVuodenP);
  SAMA(edVuodenK);
  SAMA(edVuodenYmpN);
  SAMA(edVuodenYmpP);
  SAMA_TEKSTI(Lohko);
  SAMA(perLohTunnus);
  SAMA(kasvuLohTunnus);
  SAMA(sNumeroListassa);
  SAMA(Pala);
  SAMA(MKerPaks);
  SAMA_TEKSTI(Multavuus);
  SAMA_TEKSTI(Maalaji);
  SAMA_TEKSTI(MaalEtuliite);
  SAMA_TEKSTI(JankonMaalaji);
  SAMA(JankonpH);
  SAMA_TEKSTI(pHarvo);
  SAMA_TEKSTI(pH);
  SAMA_TEKSTI(CaPit);
  SAMA_TEKSTI(Ca);
  SAMA_TEKSTI(PPit);
  SAMA_TEKSTI(p);
  SAMA_TEKSTI(KPit);
  SAMA_TEKSTI(k);
  SAMA_TEKSTI(MgPit);
  SAMA_TEKSTI(Mg);
  SAMA_TEKSTI(CuPit);
  SAMA_TEKSTI(Cu);
  SAMA_TEKSTI(BPit);
  SAMA_TEKSTI(B);
  SAMA_TEKSTI(MnPit);
  SAMA_TEKSTI(Mn);
  SAMA_TEKSTI(ZnPit);
  SAMA_TEKSTI(Zn);
#undef SAMA
#undef SAMA_TEKSTI
}

// The first column of the first row, or an empty value if the query finds none. It opens the file
// by itself, so it sees what is stored and not what the program's records hold.
db::Value arvo(const QString& path, const QString& sql, const db::Params& params = {}) {
  db::Database d(path);
  // Declared after the database and therefore destroyed before it.
  db::Recordset rs = d.openQuery(sql, params);
  return rs.eof() ? db::Value() : rs.field(0).value();
}

// Table and column names cannot be bound as parameters, so they are put into the text; only the
// key is bound. Passing "1" as the column and 1 as the key gives WHERE 1=1, which counts every
// row.
int riveja(const QString& path, const QString& taulu, const QString& sarake, int avain) {
  return arvo(path, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(taulu, sarake),
              {avain})
      .toInt32();
}

// Replaces the program-wide samples with numbered ones, the first of them the main sample. With 0
// the parcel has none.
void asetaNaytteet(int lkm) {
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  for (int i = 1; i <= lkm; ++i) {
    auto n = std::make_shared<clsViljavuusnayte>();
    n->naytNroLohkolla = i;
    n->naytOnPaanayte = i == 1;
    n->naytMaalaji = QStringLiteral("HtS, hietasavi");
    gLohkonNaytteet.LisaaNayte(n);
  }
}

// A parcel added with its samples; its key.
int lisaa(const QString& path, const QString& nimi, int naytteita = 1) {
  gLohko = taysiLohko();
  gLohko.Lohko = nimi;
  asetaNaytteet(naytteita);
  std::int32_t avain = 0;
  EXPECT_TRUE(LisaaLohkoNaytteineen(path, avain));
  return avain;
}

// Stands in for a list on the screen: keeps the rows with their data and counts the clears, so a
// test can see that a list was emptied even when no row followed.
struct KeratytRivit : RowSink {
  std::vector<std::pair<QString, int>> rivit;
  int tyhjennyksia = 0;
  void clear() override {
    rivit.clear();
    ++tyhjennyksia;
  }
  void addRow(const QString& t, int data) override { rivit.emplace_back(t, data); }
};

}  // namespace

TEST(Lohkot, KeysFromOneAndTheFreedHighestKeyGivenAgain) {
  test::TempPlan plan;
  test::MessageScript script;
  gLohko = taysiLohko();
  // Starts at a value no parcel gets, so the 1 below must have been written by the add.
  std::int32_t avain = -1;
  ASSERT_TRUE(LisaaLohko(plan.path(), avain));
  EXPECT_EQ(avain, 1);
  EXPECT_EQ(gLohko.keyLohko, 1);
  // The bookkeeping row carries the key; the template fills the rest.
  EXPECT_EQ(riveja(plan.path(), "KIRJANPITO", "fKeyLohko", 1), 1);
  EXPECT_EQ(arvo(plan.path(), "SELECT lanta FROM KIRJANPITO WHERE fKeyLohko=1").toText(), "");
  // The links the record does not hold keep the template's defaults.
  EXPECT_EQ(arvo(plan.path(), "SELECT tauluEdVuosi FROM LOHKOT WHERE keyLohko=1").toText(),
            "UUSI ");

  // The record still carries key 1 from the first add. The add ignores it and gives the next key.
  ASSERT_TRUE(LisaaLohko(plan.path(), avain));
  EXPECT_EQ(avain, 2);
  // New keys follow the highest one in use: with 2 deleted only 1 is left, so 2 is given again.
  // This is why a delete must take every row that refers to the parcel.
  ASSERT_TRUE(PoistaLohko(plan.path(), 2));
  ASSERT_TRUE(LisaaLohko(plan.path(), avain));
  EXPECT_EQ(avain, 2);
  EXPECT_EQ(script.count(), 0);
}

// The cores work on the records they are given; the program-wide ones stay.
TEST(Lohkot, CoresTouchOnlyTheRecordsGiven) {
  test::TempPlan plan;
  tLohko lohko = taysiLohko();
  lohko.Lohko = QStringLiteral("Oma");
  clsColLohkonNaytteet naytteet;
  auto n = std::make_shared<clsViljavuusnayte>();
  n->naytOnPaanayte = true;
  naytteet.LisaaNayte(n);
  // The name marks the program-wide record, so the checks further down can tell that it was
  // neither written nor read over.
  gLohko.Lohko = QStringLiteral("Yhteinen");
  std::int32_t avain = 0;
  ASSERT_TRUE(addParcelWithSamples(plan.path(), lohko, naytteet, avain));
  EXPECT_EQ(lohko.keyLohko, avain);
  // Key 0 and no samples are expected because the test gives the program-wide records neither; the
  // new key goes only into the record that was passed.
  EXPECT_EQ(gLohko.keyLohko, 0);
  EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 0);

  tLohko luettu;
  ASSERT_TRUE(readParcel(plan.path(), avain, luettu));
  // The core has written the new key into the record it was given, so the comparison covers the
  // key too.
  expectSama(luettu, lohko);
  clsColLohkonNaytteet luetut;
  ASSERT_TRUE(readParcelSamples(plan.path(), avain, luetut));
  EXPECT_EQ(luetut.naytteidenLkm(), 1);
  EXPECT_EQ(gLohko.Lohko.trimmed(), QStringLiteral("Yhteinen"));
  EXPECT_EQ(gLohkonNaytteet.naytteidenLkm(), 0);
}

TEST(Lohkot, EveryFieldStoredAndReadBack) {
  test::TempPlan plan;
  const int avain = lisaa(plan.path(), "Kotipelto");
  const tLohko tallennettu = gLohko;
  // Emptied first, so that every value compared afterwards must have come from the file.
  gLohko = tLohko();
  ASSERT_TRUE(LueLohko(plan.path(), avain));
  expectSama(gLohko, tallennettu);

  // An update stores every field over the row.
  tLohko muutettu = taysiLohko();
  muutettu.keyLohko = avain;
  muutettu.tauluTamaVuosi = QStringLiteral("NURMI");
  muutettu.fKeyTamaVuosi = 8;
  muutettu.Maalaji = QStringLiteral("St, rahkaturve");
  muutettu.p = QStringLiteral("Hyvä");
  muutettu.edVuodenK = 12;
  gLohko = muutettu;
  ASSERT_TRUE(PaivitaLohko(plan.path(), avain));
  gLohko = tLohko();
  ASSERT_TRUE(LueLohko(plan.path(), avain));
  expectSama(gLohko, muutettu);
}

TEST(Lohkot, FixedWidthsAndCutIdentifiers) {
  test::TempPlan plan;
  gLohko = taysiLohko();
  gLohko.Lohko = QStringLiteral("Pitkä nimi joka jatkuu 25");  // 25 characters
  // The name is cut to twenty characters as it is assigned, before anything is stored. The three
  // identifiers below are plain strings and keep their length in memory; they are cut only on the
  // way to the table.
  EXPECT_EQ(gLohko.Lohko.str(), QStringLiteral("Pitkä nimi joka jatk"));
  // Twelve characters, of which ten are stored. Likewise 24 become 20 in the next identifier and
  // three become two in the list number.
  gLohko.kasvuLohTunnus = QStringLiteral("ABCDEFGHIJKL");
  gLohko.perLohTunnus = QStringLiteral("123456789012345678901234");
  gLohko.sNumeroListassa = QStringLiteral("123");
  std::int32_t avain = 0;
  ASSERT_TRUE(LisaaLohko(plan.path(), avain));
  const QString rivi = QStringLiteral("SELECT %1 FROM LOHKOT WHERE keyLohko=1");
  EXPECT_EQ(arvo(plan.path(), rivi.arg("Lohko")).toText(), "Pitkä nimi joka jatk");
  EXPECT_EQ(arvo(plan.path(), rivi.arg("kasvuLohTunnus")).toText(), "ABCDEFGHIJ");
  EXPECT_EQ(arvo(plan.path(), rivi.arg("perLohTunnus")).toText(), "12345678901234567890");
  EXPECT_EQ(arvo(plan.path(), rivi.arg("sNumeroListassa")).toText(), "12");
  // The fixed soil texts are stored at their full widths.
  EXPECT_EQ(arvo(plan.path(), rivi.arg("Maalaji")).toText(), "HtS, hietasavi           ");
  EXPECT_EQ(arvo(plan.path(), rivi.arg("pHarvo")).toText(), "6.2 ");

  gLohko.Lohko = QStringLiteral("Pelto");
  ASSERT_TRUE(LisaaLohko(plan.path(), avain));
  // Short names are padded to the full width as well: five letters and fifteen blanks.
  EXPECT_EQ(arvo(plan.path(), "SELECT Lohko FROM LOHKOT WHERE keyLohko=2").toText(),
            QStringLiteral("Pelto") + QString(15, QLatin1Char(' ')));
}

TEST(Lohkot, OlderPlanReadWithFallbacksAndStoredWithoutTheNewerColumns) {
  test::TempPlan plan;
  const int avain = lisaa(plan.path(), "Vanha");
  // Dropping the columns turns the plan into one made before they existed.
  test::rawSql(plan.path(), "ALTER TABLE LOHKOT DROP COLUMN fKeyMarja");
  test::rawSql(plan.path(), "ALTER TABLE LOHKOT DROP COLUMN sNumeroListassa");
  test::MessageScript script;
  gLohko = tLohko();
  // Values from some earlier parcel. The read must replace them with 0 and an empty text, or they
  // would pass for this parcel's own.
  gLohko.fKeyMarja = 99;
  gLohko.sNumeroListassa = QStringLiteral("x");
  ASSERT_TRUE(LueLohko(plan.path(), avain));
  EXPECT_EQ(gLohko.fKeyMarja, 0);
  EXPECT_EQ(gLohko.sNumeroListassa, QString());
  EXPECT_EQ(gLohko.Lohko.trimmed(), "Vanha");
  gLohko.Pala = 4.5f;
  // The update leaves out the columns the table lacks and still stores the others, with no
  // message.
  EXPECT_TRUE(PaivitaLohko(plan.path(), avain));
  EXPECT_FLOAT_EQ(arvo(plan.path(), "SELECT Pala FROM LOHKOT").toFloat(), 4.5f);
  EXPECT_EQ(script.count(), 0);
}

TEST(Lohkot, MissingValuesOnRead) {
  test::TempPlan plan;
  const int avain = lisaa(plan.path(), "Tyhjä");
  // A value missing from a newer column reads with its fallback.
  test::rawSql(plan.path(), "UPDATE LOHKOT SET fKeyMarja = NULL, sNumeroListassa = NULL");
  ASSERT_TRUE(LueLohko(plan.path(), avain));
  EXPECT_EQ(gLohko.fKeyMarja, 0);
  EXPECT_EQ(gLohko.sNumeroListassa, QString());

  // Any other missing value fails the read and leaves gLohko as it was.
  test::rawSql(plan.path(), "UPDATE LOHKOT SET Maalaji = NULL");
  gLohko = tLohko();
  gLohko.Lohko = QStringLiteral("entinen");
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_FALSE(LueLohko(plan.path(), avain));
  EXPECT_TRUE(script.lastText().startsWith(
      QStringLiteral("Virhe ohjelman toiminnassa lomakkeella 'Lohkon tietojen lukeminen'. ")));
  EXPECT_TRUE(script.lastText().endsWith(QStringLiteral("Virheen numero:  94")));
  // The record is filled only when the whole row could be read; a failure half way must not mix
  // two parcels.
  EXPECT_EQ(gLohko.Lohko.trimmed(), "entinen");

  // Not found: the same report with no description and number 0.
  script.then(ui::Ok);
  // A key that is not there is no database error, so the report goes out with an empty description
  // and number 0.
  EXPECT_FALSE(LueLohko(plan.path(), 42));
  EXPECT_EQ(script.lastText(),
            QStringLiteral("Virhe ohjelman toiminnassa lomakkeella 'Lohkon tietojen lukeminen'. "
                           "\nKuvaus: \nVirheen numero:  0"));
  EXPECT_EQ(gLohko.Lohko.trimmed(), "entinen");
}

// A parcel whose key its index misses, changed while the index was hidden:
// the file is damaged, which SQLite itself never reports on the seek.
TEST(Lohkot, AKeyItsIndexMissesIsADamagedFile) {
  test::TempPlan plan;
  const int avain = lisaa(plan.path(), "Pelto");
  // The fixture hides the index: its schema row is saved in a side table and deleted, the key is
  // changed while SQLite knows of no index to update, and then the row is put back. The index then
  // still lists the old key while the table says 77.
  const QString indeksi = QStringLiteral(" FROM sqlite_schema WHERE name = 'LOHKOT$LohkoInd'");
  test::rawSql(plan.path(), "CREATE TABLE piilo AS SELECT *" + indeksi +
                                "; PRAGMA writable_schema=ON; DELETE" + indeksi);
  test::rawSql(plan.path(),
               QStringLiteral("UPDATE LOHKOT SET keyLohko = 77 WHERE keyLohko = %1").arg(avain));
  test::rawSql(plan.path(),
               "PRAGMA writable_schema=ON; INSERT INTO sqlite_schema SELECT * FROM piilo");
  test::rawSql(plan.path(), "DROP TABLE piilo");
  // Makes sure that the steps above really broke the file. Without this the test could pass on an
  // undamaged plan.
  ASSERT_FALSE(db::repairDatabase(plan.path()).isEmpty()) << "the fixture is damaged";

  const QString vioittunut = QStringLiteral("Tietokantaa '") + plan.path() +
                             "' ei voi avata. Tiedosto voi olla vioittunut.";
  test::MessageScript script;
  script.acceptAll();
  gLohko = tLohko();
  tLohko lohko;
  // Reported with the engine's number and text for a damaged file, never
  // as an error numbered 0 without a description.
  EXPECT_FALSE(LueLohko(plan.path(), 77));
  EXPECT_FALSE(readParcelListFields(plan.path(), 77, lohko));
  const QString raportti = QStringLiteral(
                               "Virhe ohjelman toiminnassa lomakkeella 'Lohkon tietojen "
                               "lukeminen'. \nKuvaus: ") +
                           vioittunut + "\nVirheen numero:  3049";
  // Both ways of reading give the same report, so the same text is expected twice.
  EXPECT_EQ(script.texts().join(" | ").toStdString(), (raportti + " | " + raportti).toStdString());
  EXPECT_EQ(currentError().description.toStdString(), vioittunut.toStdString());

  // A caller that tells the damage itself gets no box, and the damage.
  script.clear();
  // Cleared so that what is checked below cannot be left over from the reports above.
  clearCurrentError();
  {
    // While this object lives, damage is not shown in a box but kept in it, and the caller can
    // read it through heldBack().
    const DamageToldByCaller kutsuja;
    EXPECT_FALSE(LueLohko(plan.path(), 77));
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(kutsuja.heldBack().number, db::kCorrupt);
    EXPECT_EQ(kutsuja.heldBack().description.toStdString(), vioittunut.toStdString());
  }
  EXPECT_EQ(gLohko.keyLohko, 0);
}

TEST(Lohkot, UpdateReplacesSamplesWithNewKeysAndRefusesUnknownKeyQuietly) {
  test::TempPlan plan;
  const int avain = lisaa(plan.path(), "Pelto", 3);
  EXPECT_EQ(riveja(plan.path(), "NAYTTEET", "fKeyLohko", avain), 3);
  // The highest sample key before the update, to tell new rows from old ones.
  const int ennen = arvo(plan.path(), "SELECT MAX(keyNayte) FROM NAYTTEET").toInt32();

  asetaNaytteet(2);
  gLohko.keyLohko = avain;
  ASSERT_TRUE(PaivitaLohko(plan.path(), avain));
  EXPECT_EQ(riveja(plan.path(), "NAYTTEET", "fKeyLohko", avain), 2);
  // Even the lowest key is above the old highest: the samples are replaced by new rows, and old
  // keys are not used again.
  EXPECT_GT(arvo(plan.path(), "SELECT MIN(keyNayte) FROM NAYTTEET").toInt32(), ennen);

  test::MessageScript script;  // no box at all
  gLohko.keyLohko = 77;
  // An unknown key answers false without a box, and the samples of the other parcel must stay.
  EXPECT_FALSE(PaivitaLohko(plan.path(), 77));
  EXPECT_EQ(riveja(plan.path(), "NAYTTEET", "fKeyLohko", avain), 2);
}

namespace {

// Rows in every table that hangs on a parcel, this year's plan a cereal
// plan with manure and seed; keys derived from the parcel's key.
void riippuvatRivit(const QString& path, int avain) {
  // The plan keys are ten times the parcel's key and the one after it: parcel 1 gets 10 and 11,
  // parcel 2 gets 20 and 21. The rows of the two parcels therefore never share a key.
  const int plan = 10 * avain;
  // In the text %1 is the parcel's key, %2 the cereal plan and %3 the grass plan. The cereal plan
  // is this year's, and it has one seed row and two manure rows that point to it.
  test::rawSql(
      path,
      QStringLiteral(
          "UPDATE LOHKOT SET tauluTamaVuosi='VILJA', fKeyTamaVuosi=%2, fKeyVilja=%2, fKeyNurmi=%3,"
          " fKeyKalSu=%1 WHERE keyLohko=%1;"
          "INSERT INTO VILJA (keyVilja, fKeyLohko, lannanKaytto, fKeySiemen, siemenenKaytto)"
          " VALUES (%2, %1, 2, %2, 1);"
          "INSERT INTO NURMI (keyNurmi, fKeyLohko) VALUES (%3, %1);"
          "INSERT INTO LANTA (keyLanta, fKeyLohko, fKeySuunnitelma) VALUES (%2, %1, %2), (%3, %1, "
          "%2);"
          "INSERT INTO SIEMEN (keySiemen, fKeyLohko) VALUES (%2, %1);"
          "INSERT INTO KALKKI (keyKalkki, fKeyLohko) VALUES (%1, %1);"
          "INSERT INTO KARTANAVAIMET (fKeyLohko, fKeyPolygon) VALUES (%1, 'p%1');"
          "INSERT INTO KIRJAUKSET (lFKeyLohko) VALUES (%1);")
          .arg(avain)
          .arg(plan)
          .arg(plan + 1));
}

// Counts the rows of one parcel in each table. As a map, the counts of two moments can be compared
// at once, and a failure can name the table.
std::map<QString, int> rivitAvaimella(const QString& path, int avain) {
  std::map<QString, int> m;
  for (const char* t : {"VILJA", "NURMI", "LANTA", "SIEMEN", "KALKKI", "KARTANAVAIMET",
                        "KIRJANPITO", "NAYTTEET", "LOHKOT", "KIRJAUKSET"}) {
    const QString taulu = QString::fromLatin1(t);
    // The key column has another name in two of the tables: the parcel table's own key, and the
    // one in KIRJAUKSET.
    const QString sarake = taulu == "LOHKOT"       ? QStringLiteral("keyLohko")
                           : taulu == "KIRJAUKSET" ? QStringLiteral("lFKeyLohko")
                                                   : QStringLiteral("fKeyLohko");
    m[taulu] = riveja(path, taulu, sarake, avain);
  }
  return m;
}

}  // namespace

TEST(Lohkot, DeleteTakesEveryRowOfTheParcelSoAFreedKeyInheritsNothing) {
  test::TempPlan plan;
  // The parcel that stays is added first, so the one to be deleted has the highest key, the one
  // that is given again.
  const int jaava = lisaa(plan.path(), "Jää", 2);
  const int poistettava = lisaa(plan.path(), "Poistuu", 2);
  riippuvatRivit(plan.path(), jaava);
  riippuvatRivit(plan.path(), poistettava);
  const auto jaavanRivit = rivitAvaimella(plan.path(), jaava);
  // Every table must hold something before the delete, or the zeros afterwards would prove
  // nothing.
  for (const auto& [taulu, n] : rivitAvaimella(plan.path(), poistettava))
    EXPECT_GT(n, 0) << taulu.toStdString();

  test::MessageScript script;
  ASSERT_TRUE(PoistaLohko(plan.path(), poistettava));
  for (const auto& [taulu, n] : rivitAvaimella(plan.path(), poistettava))
    EXPECT_EQ(n, 0) << taulu.toStdString();
  // The rows of the other parcel are counted too, so a delete that reached too far is caught.
  EXPECT_EQ(rivitAvaimella(plan.path(), jaava), jaavanRivit);

  // The freed highest key goes to the next parcel, which starts clean.
  EXPECT_EQ(lisaa(plan.path(), "Uusi"), poistettava);
  std::map<QString, int> uusi = rivitAvaimella(plan.path(), poistettava);
  EXPECT_EQ(uusi["LOHKOT"], 1);
  EXPECT_EQ(uusi["KIRJANPITO"], 1);
  EXPECT_EQ(uusi["NAYTTEET"], 1);
  for (const char* t :
       {"VILJA", "NURMI", "LANTA", "SIEMEN", "KALKKI", "KARTANAVAIMET", "KIRJAUKSET"})
    EXPECT_EQ(uusi[t], 0) << t;
  EXPECT_EQ(script.count(), 0);
}

TEST(Lohkot, DeleteInAnOlderPlanAndItsRefusals) {
  test::TempPlan plan;
  const int avain = lisaa(plan.path(), "Pelto", 2);
  // An older plan has no such table; the delete must pass over it and still take the rest.
  test::rawSql(plan.path(), "DROP TABLE KIRJAUKSET");
  test::MessageScript script;
  ASSERT_TRUE(PoistaLohko(plan.path(), avain));
  EXPECT_EQ(riveja(plan.path(), "KIRJANPITO", "fKeyLohko", avain), 0);
  EXPECT_EQ(riveja(plan.path(), "NAYTTEET", "fKeyLohko", avain), 0);
  EXPECT_EQ(riveja(plan.path(), "LOHKOT", "keyLohko", avain), 0);

  // Not found, and a plan row that is not there: the box's first line, nothing deleted.
  script.then(ui::Ok);
  // The same key again: its row is gone, so the delete is refused with a box.
  EXPECT_FALSE(PoistaLohko(plan.path(), avain));
  EXPECT_EQ(script.lastText(), kLevyvirhe);

  const int toinen = lisaa(plan.path(), "Toinen");
  // The parcel now points to cereal plan 99, which does not exist. The delete is refused as a
  // whole, and the bookkeeping row and the sample stay.
  test::rawSql(plan.path(), "UPDATE LOHKOT SET tauluTamaVuosi='VILJA', fKeyTamaVuosi=99");
  script.then(ui::Ok);
  EXPECT_FALSE(PoistaLohko(plan.path(), toinen));
  EXPECT_EQ(script.lastText(), kLevyvirhe);
  EXPECT_EQ(riveja(plan.path(), "KIRJANPITO", "fKeyLohko", toinen), 1);
  EXPECT_EQ(riveja(plan.path(), "NAYTTEET", "fKeyLohko", toinen), 1);
}

TEST(Lohkot, InjectedFailureLeavesThePlanAsItWas) {
  // failAt counts the writes of the operation. In an add the parcel is write 1, its bookkeeping
  // row 2 and its samples 3 and 4. A write added ahead of the named one shifts the number, and a
  // number past the last write would let the operation succeed and the test fail.
  struct Case {
    const char* name;
    int failAt;  // the write that fails
    std::function<bool(const QString&, int)> operation;
  } cases[] = {
      {"add: the bookkeeping row", 2,
       [](const QString& p, int) {
         std::int32_t k = 0;
         const bool ok = LisaaLohko(p, k);
         // A failed add hands out no key, since the row it would name has been taken back.
         EXPECT_EQ(k, 0);
         return ok;
       }},
      {"add with samples: the second sample", 4,
       [](const QString& p, int) {
         asetaNaytteet(2);
         std::int32_t k = 0;
         return LisaaLohkoNaytteineen(p, k);
       }},
      {"update: the new samples", 3,
       [](const QString& p, int avain) {
         asetaNaytteet(3);
         gLohko.keyLohko = avain;
         gLohko.Lohko = QStringLiteral("muutettu");
         return PaivitaLohko(p, avain);
       }},
      {"delete: the parcel row", 15,
       [](const QString& p, int avain) { return PoistaLohko(p, avain); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempPlan plan;
    const int avain = lisaa(plan.path(), "Pelto", 2);
    riippuvatRivit(plan.path(), avain);
    const int entinen = gLohko.keyLohko;
    // Taken after the fixture is complete, as the whole file must be the same at the end.
    const QByteArray ennen = test::readFile(plan.path());
    test::MessageScript script;
    script.acceptAll();
    // Armed only now, so the writes that set up the parcel are not counted.
    db::testing::failAtWrite(c.failAt);
    EXPECT_FALSE(c.operation(plan.path(), avain));
    db::testing::failAtWrite(0);
    ASSERT_GE(script.count(), 1);
    EXPECT_TRUE(script.texts().join("|").contains(QStringLiteral("3043")));
    if (QString::fromLatin1(c.name).startsWith("add")) {
      // A failed add must not leave its key in gLohko, or a later update would aim at a parcel
      // that was never stored.
      EXPECT_EQ(gLohko.keyLohko, entinen);
    }
    // Open connections are let go first, so the comparison sees the file as it stands on disk.
    db::closeIdleConnections();
    EXPECT_EQ(test::readFile(plan.path()), ennen);
  }
}

TEST(Lohkot, NamesAndThePlannedFlag) {
  test::TempPlan plan;
  gLohko = taysiLohko();
  gLohko.Lohko = QStringLiteral("  Rantapelto");
  gLohko.perLohTunnus = QStringLiteral(" 123 ");
  std::int32_t avain = 0;
  ASSERT_TRUE(LisaaLohko(plan.path(), avain));

  QString nimi, per, kasvu;
  // Starts as true, so the false below must have been written by the call.
  bool suunniteltu = true;
  ASSERT_TRUE(LueLohkonTunnukset(plan.path(), avain, nimi, per, kasvu, &suunniteltu));
  // Two blanks and ten letters, padded with eight blanks to twenty. This lookup gives the texts as
  // stored, while LueLohkonNimet further down trims them.
  EXPECT_EQ(nimi, QStringLiteral("  Rantapelto") + QString(8, QLatin1Char(' ')));
  EXPECT_EQ(per, " 123 ");
  EXPECT_EQ(kasvu, "A1");
  EXPECT_FALSE(suunniteltu);

  const struct {
    const char* taulu;
    int avain;
    bool suunniteltu;
  } liput[] = {{"VILJA", 3, true}, {"VILJA", 0, false}, {"UUSI ", 3, false}};
  // A parcel counts as planned only with both a real plan table and a key other than 0. A key
  // beside "UUSI " does not make it planned.
  for (const auto& l : liput) {
    test::rawSql(plan.path(),
                 QStringLiteral("UPDATE LOHKOT SET tauluTamaVuosi='%1', fKeyTamaVuosi=%2")
                     .arg(QString::fromLatin1(l.taulu))
                     .arg(l.avain));
    ASSERT_TRUE(LueLohkonTunnukset(plan.path(), avain, nimi, per, kasvu, &suunniteltu));
    EXPECT_EQ(suunniteltu, l.suunniteltu) << l.taulu << l.avain;
  }

  ASSERT_TRUE(LueLohkonNimet(plan.path(), avain, nimi, per, kasvu));
  EXPECT_EQ(nimi, "Rantapelto");
  EXPECT_EQ(per, "123");

  test::MessageScript script;
  // The two lookups differ for a missing parcel as well: this one only answers false, the next one
  // shows a box.
  EXPECT_FALSE(LueLohkonNimet(plan.path(), 9, nimi, per, kasvu));  // quietly
  script.then(ui::Ok);
  EXPECT_FALSE(LueLohkonTunnukset(plan.path(), 9, nimi, per, kasvu));
  EXPECT_EQ(script.lastText(), kLevyvirhe);
}

TEST(Lohkot, BasicParcelListRows) {
  test::TempPlan plan;
  KeratytRivit rivit;
  // A row from an earlier fill. It must go even though the plan has no parcels to put in its
  // place.
  rivit.rivit.emplace_back("vanha", 0);
  ASSERT_TRUE(TaytaPeruslohkolista(plan.path(), rivit, true));
  EXPECT_TRUE(rivit.rivit.empty());

  gLohko = taysiLohko();
  gLohko.Lohko = QStringLiteral("Kotipelto");
  gLohko.perLohTunnus = QStringLiteral("  12345 ");
  gLohko.kasvuLohTunnus = QStringLiteral(" A ");
  std::int32_t avain = 0;
  ASSERT_TRUE(LisaaLohko(plan.path(), avain));
  gLohko.Lohko = QStringLiteral("Mäki");
  gLohko.kasvuLohTunnus = QStringLiteral("B");
  ASSERT_TRUE(LisaaLohko(plan.path(), avain));
  // A missing basic identifier does not fail the list; it shows as an empty text before the dash,
  // " - B".
  test::rawSql(plan.path(), "UPDATE LOHKOT SET perLohTunnus = NULL WHERE keyLohko = 2");

  ASSERT_TRUE(TaytaPeruslohkolista(plan.path(), rivit, true));
  // The flag chooses what stands before the dash: the basic parcel identifier when true, the name
  // when false. The texts are trimmed, and the parcel's key goes along as the row's data.
  const std::vector<std::pair<QString, int>> tunnuksin = {{"12345 - A", 1}, {" - B", 2}};
  EXPECT_EQ(rivit.rivit, tunnuksin);
  ASSERT_TRUE(TaytaPeruslohkolista(plan.path(), rivit, false));
  const std::vector<std::pair<QString, int>> nimin = {{"Kotipelto - A", 1}, {"Mäki - B", 2}};
  EXPECT_EQ(rivit.rivit, nimin);

  // The index is dropped first because SQLite refuses to drop a column that an index uses.
  test::rawSql(plan.path(),
               "DROP INDEX \"LOHKOT$indNimi\"; ALTER TABLE LOHKOT DROP COLUMN kasvuLohTunnus");
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_FALSE(TaytaPeruslohkolista(plan.path(), rivit, true));
  EXPECT_TRUE(script.lastText().contains(QStringLiteral("'Lue peruslohkojen tunnukset'")));
  // Four fills, four clears: the failed one cleared the list as well, so it does not go on showing
  // old rows.
  EXPECT_EQ(rivit.tyhjennyksia, 4);
}

TEST(Lohkot, LastYearsNutrientsAsAmounts) {
  test::TempPlan plan;
  const int avain = lisaa(plan.path(), "Pelto");
  bool ok = false;
  double ala = 0;
  std::int32_t n = 0, p = 0, k = 0, ympN = 0, ympP = 0;
  LueEdVuodenRavinteet(ok, plan.path(), avain, ala, n, p, k, ympN, ympP);
  ASSERT_TRUE(ok);
  // The area is stored as a single. Widened to double it is slightly off 2.35, so it is compared
  // with the widened single.
  EXPECT_DOUBLE_EQ(ala, double(2.35f));
  // Stored as -40 and handed out as 40; the other four values change sign in the same way.
  EXPECT_EQ(n, 40);
  EXPECT_EQ(p, 5);
  EXPECT_EQ(k, 20);
  EXPECT_EQ(ympN, 30);
  EXPECT_EQ(ympP, 3);

  test::MessageScript script;
  script.then(ui::Ok);
  LueEdVuodenRavinteet(ok, plan.path(), 5, ala, n, p, k, ympN, ympP);
  EXPECT_FALSE(ok);
  EXPECT_EQ(script.lastText(), kLevyvirhe);
}

TEST(Lohkot, BasicParcelIdsRefinedParcelsAndRowsAppendedFromAnotherTable) {
  test::TempPlan plan;
  // Two of the three identifiers are the same once trimmed.
  for (const char* id : {" 111 ", "222", "111"}) {
    gLohko = taysiLohko();
    gLohko.perLohTunnus = QString::fromLatin1(id);
    std::int32_t avain = 0;
    ASSERT_TRUE(LisaaLohko(plan.path(), avain));
  }
  QStringList tunnukset = {"222", "333"};
  ASSERT_TRUE(LisaaPeruslohkotunnukset(plan.path(), tunnukset));
  // The list keeps what it had, in its order, and gains only what is new: 222 is already there,
  // and 111 is added once although two parcels have it.
  EXPECT_EQ(tunnukset, QStringList({"222", "333", "111"}));

  const QString pitka = QString(35, QLatin1Char('x'));
  ASSERT_TRUE(TallennaTarkennetutLohkot(plan.path(), {"A", pitka}));
  // The second save replaces the first, so A is gone from the list read back. Names are trimmed
  // and cut to thirty characters.
  ASSERT_TRUE(TallennaTarkennetutLohkot(plan.path(), {" B ", pitka}));
  QStringList tarkennetut;
  ASSERT_TRUE(LueTarkennetutLohkot(plan.path(), tarkennetut));
  EXPECT_EQ(tarkennetut, QStringList({"B", pitka.left(30)}));

  // Rows of another plan appended under keys after the destination's highest.
  test::TempPlan kohde(QStringLiteral("kohde"));
  gLohko = taysiLohko();
  std::int32_t avain = 0;
  ASSERT_TRUE(LisaaLohko(kohde.path(), avain));
  // The destination's highest key becomes 5, so the source's parcels 1, 2 and 3 must arrive as 6,
  // 7 and 8.
  test::rawSql(kohde.path(), "UPDATE LOHKOT SET keyLohko = 5");
  // A mark in one row of the source, to see that this column is carried over as well.
  test::rawSql(plan.path(), "UPDATE LOHKOT SET vara2 = 'säästö' WHERE keyLohko = 2");
  {
    db::Database lahdeDb(plan.path());
    db::Database kohdeDb(kohde.path());
    db::Recordset lahde = lahdeDb.openTable("LOHKOT");
    ASSERT_TRUE(LisaaLohkotTaulusta(lahde, kohdeDb));
  }
  const QString sql = QStringLiteral("SELECT %1 FROM LOHKOT WHERE keyLohko=%2");
  // Counts every row through the condition 1=1: the destination's own parcel and the three
  // appended.
  EXPECT_EQ(riveja(kohde.path(), "LOHKOT", "1", 1), 4);
  EXPECT_EQ(arvo(kohde.path(), sql.arg("perLohTunnus").arg(7)).toText(), "222");
  EXPECT_EQ(arvo(kohde.path(), sql.arg("vara2").arg(7)).toText(), "säästö");
  EXPECT_EQ(arvo(kohde.path(), sql.arg("Maalaji").arg(8)).toText().trimmed(), "HtS, hietasavi");
  // Links and carried values are not copied.
  EXPECT_EQ(arvo(kohde.path(), sql.arg("fKeyVilja").arg(6)).toInt32(), 0);
  EXPECT_EQ(arvo(kohde.path(), sql.arg("edVuodenN").arg(6)).toInt32(), 0);
}

namespace {

// A parcel's list fields as text, for comparing two reads.
QString listanKentat(const tLohko& l) {
  return QStringList{QString::number(l.keyLohko),
                     l.sNumeroListassa,
                     l.Lohko.str(),
                     l.kasvuLohTunnus,
                     QString::number(double(l.Pala)),
                     QString::number(l.fKeyKalSu),
                     l.tauluTamaVuosi,
                     QString::number(l.fKeyTamaVuosi)}
      .join(u'|');
}

}  // namespace

namespace {

// Every member of a parcel as text, the numbers by their bits and a null
// text apart from an empty one, for comparing whole records.
QString kaikkiKentat(const tLohko& l) {
  QStringList osat;
  // Goes by the column table of the parcel record, so a member given a column there joins the
  // comparison without a change here.
  for (const PlanColumn<tLohko>& c : lohkoSarakkeet()) {
    // A column's member is either a fixed-width text, read through get(), or a pointer to a plain
    // member, whose type decides how it is written out.
    std::visit(
        [&](const auto& m) {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, FixedTextMember<tLohko>>) {
            osat << m.get(l);
          } else {
            using T = std::remove_cvref_t<decltype(l.*m)>;
            if constexpr (std::is_same_v<T, QString>)
              osat << ((l.*m).isNull() ? QStringLiteral("<null>") : l.*m);
            else if constexpr (std::is_same_v<T, float>)
              osat << QString::number(std::bit_cast<std::uint32_t>(l.*m));
            else if constexpr (std::is_same_v<T, double>)
              osat << QString::number(std::bit_cast<std::uint64_t>(l.*m));
            else
              osat << QString::number(l.*m);
          }
        },
        c.member);
    // With the column's name in front, a failed comparison shows which member differs.
    osat.last().prepend(QLatin1String(c.name) + u'=');
  }
  return osat.join(u'|');
}

}  // namespace

// The open passes every parcel through one record, and what it does with
// the record between parcels varies: each parcel leaves it exactly as a
// fresh record read by the lookup, every member, whatever was in it before.
TEST(Lohkot, ListRowsLeaveAReusedRecordAsAFreshOne) {
  test::TempPlan plan;
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, "
                              "sNumeroListassa, Pala, fKeyKalSu, tauluTamaVuosi, fKeyTamaVuosi) "
                              "VALUES (1, 'Kotipelto', 'A', '1', 2.25, 4, 'UUSI ', 0), "
                              "(2, 'Kotipelto', 'A0', NULL, 0.5, 0, 'NURMI', 8), "
                              "(3, 'Rantapelto', 'C', '2', 1.5, 0, 'VILJA', 7)"));
  // One read serves every round below; parcel() then fills a record from the rows it holds.
  ParcelListRows rivit;
  ASSERT_TRUE(rivit.read(plan.path()));
  // What a caller might do with the record between two parcels. The changes touch members that a
  // list row fills and members it must put back to default. Some are easy to miss: -0.0 compares
  // equal to 0.0, and an empty text compares equal to a null one.
  const std::function<void(tLohko&)> valissa[] = {
      [](tLohko&) {},
      [](tLohko& l) {
        l.Maalaji = QStringLiteral("Savi");
        l.edVuodenN = -5;
        l.fKeyVilja = 3;
      },
      [](tLohko& l) { l.JankonpH = -0.0; },                    // equal to the default, not its bits
      [](tLohko& l) { l.perLohTunnus = QStringLiteral(""); },  // empty, not null
      [](tLohko& l) {
        l.sNumeroListassa = QStringLiteral("9");
        l.Lohko = QStringLiteral("Muu");
        l.Pala = 7;
      },
  };
  for (const auto& muuta : valissa) {
    tLohko l;
    l.Zn = QStringLiteral("12");  // not empty to begin with
    // In the second round the first parcel follows the last, so the record also arrives with
    // another parcel's values in that order.
    for (int kierros = 0; kierros < 2; ++kierros) {
      for (std::size_t i = 0; i < rivit.keys().size(); ++i) {
        muuta(l);
        ASSERT_TRUE(rivit.parcel(i, l));
        tLohko tuore;
        // The lookup into a record never used before sets the standard for the reused one.
        ASSERT_TRUE(readParcelListFields(plan.path(), rivit.keys()[i], tuore));
        EXPECT_EQ(kaikkiKentat(l).toStdString(), kaikkiKentat(tuore).toStdString()) << i;
      }
    }
  }
  // A parcel that fails leaves the record as it was, every member.
  test::rawSql(plan.path(), QStringLiteral("UPDATE LOHKOT SET Pala = 'paljon' WHERE keyLohko = 2"));
  // The pass itself still succeeds; the bad value comes out only when parcel() is asked for that
  // row.
  ASSERT_TRUE(rivit.read(plan.path()));
  test::MessageScript script;
  script.acceptAll();
  tLohko l;
  // Filled from a good parcel first, so "as it was" means real values and not the defaults.
  ASSERT_TRUE(rivit.parcel(0, l));
  const QString ennen = kaikkiKentat(l);
  EXPECT_FALSE(rivit.parcel(1, l));
  EXPECT_EQ(kaikkiKentat(l).toStdString(), ennen.toStdString());
  clearCurrentError();
}

// The open's one pass over LOHKOT stands for the lookups one parcel at a
// time only where it gives the same: keys in name order, each parcel's
// fields, a failing value reported as the lookup reports it; a file whose
// keys are not whole numbers is left to the lookups.
TEST(Lohkot, ListRowsReadInOnePassAsTheLookupsReadThem) {
  test::TempPlan plan;
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, "
                              "sNumeroListassa, Pala, fKeyKalSu, tauluTamaVuosi, fKeyTamaVuosi) "
                              "VALUES (3, 'Rantapelto', 'B', '2', 1.5, 0, 'VILJA', 7), "
                              "(1, 'Kotipelto', 'A', '1', 2.25, 4, 'UUSI ', 0), "
                              "(2, 'Kotipelto', 'A0', NULL, 0.5, 0, 'NURMI', 8)"));
  ParcelListRows rivit;
  ASSERT_TRUE(rivit.read(plan.path()));
  // The rows were inserted as 3, 1, 2. Kotipelto A comes before Kotipelto A0, and Rantapelto comes
  // last.
  EXPECT_EQ(rivit.keys(), (std::vector<std::int32_t>{1, 2, 3}));  // by name and identifier
  for (std::size_t i = 0; i < rivit.keys().size(); ++i) {
    tLohko yksitellen, kerralla;
    ASSERT_TRUE(readParcelListFields(plan.path(), rivit.keys()[i], yksitellen));
    ASSERT_TRUE(rivit.parcel(i, kerralla));
    EXPECT_EQ(listanKentat(kerralla), listanKentat(yksitellen));
    EXPECT_EQ(kerralla.Maalaji.str(), tLohko().Maalaji.str());  // the rest at its default
  }

  // A value that fails its conversion: the same report, the record untouched.
  test::rawSql(plan.path(), QStringLiteral("UPDATE LOHKOT SET Pala = 'paljon' WHERE keyLohko = 2"));
  ASSERT_TRUE(rivit.read(plan.path()));
  QStringList raportit[2];
  int virheet[2] = {};
  // Round 0 reads through the lookup and round 1 through the pass, each with its own script, and
  // the reports and error numbers are compared afterwards.
  for (int tapa = 0; tapa < 2; ++tapa) {
    test::MessageScript script;
    script.acceptAll();
    tLohko l;
    l.Lohko = QStringLiteral("Ennallaan");
    EXPECT_FALSE(tapa == 0 ? readParcelListFields(plan.path(), 2, l) : rivit.parcel(1, l));
    EXPECT_EQ(l.Lohko.str().trimmed(), QStringLiteral("Ennallaan"));
    raportit[tapa] = script.texts();
    virheet[tapa] = currentError().number;
    // Cleared after each round, so the second cannot pass on the error left by the first.
    clearCurrentError();
  }
  EXPECT_EQ(raportit[1], raportit[0]);
  // Two empty lists would be equal too, so there must be at least one report.
  EXPECT_FALSE(raportit[0].isEmpty());
  EXPECT_EQ(virheet[1], virheet[0]);

  // A key that is no whole number: left to the lookups, nothing read.
  test::rawSql(plan.path(), QStringLiteral("UPDATE LOHKOT SET Pala = 1, keyLohko = 2.5 "
                                           "WHERE keyLohko = 2"));
  EXPECT_FALSE(rivit.read(plan.path()));
  // The keys of the earlier, successful read are dropped as well, so a caller cannot go on with
  // old rows.
  EXPECT_TRUE(rivit.keys().empty());
  // Answering false here is not an error but a sign to use the lookups, so no error is recorded.
  EXPECT_EQ(currentError().number, 0);
}

// A read ahead on its own thread answers as the read itself: for the file
// read() is then given (another's rows are never taken for it), a file
// whose keys cannot stand for the lookups, and a file that could not be read
// ahead, which read() then reads itself.
