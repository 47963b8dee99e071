// SPDX-License-Identifier: MIT
// The grassland, other-crops and berry plan rows: each column list against
// its table, every stored field round-tripped, memory-only fields left alone
// by a load, texts cut, older rows with empty newer columns.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <variant>

#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "plandb/clsColLanta.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/PlanRecordFill.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

// What a test needs to know of each group.
template <class R>
struct Ryhma;

// Ties one plan record type to its global record, table, column list, reader and key field, so the
// typed tests below run the same code for each group. The primary template is only declared, so a
// record type without a specialization fails to compile rather than being tested with wrong data.
template <>
struct Ryhma<tNurmiSuunnitelma> {
  using R = tNurmiSuunnitelma;
  static inline const QString koodi = kNurmi, taulu = QStringLiteral("NURMI");
  static R& g() { return gNurmiSuunnitelma; }
  static auto sarakkeet() { return nurmiSarakkeet(); }
  static bool lue(const QString& p, int k) { return LueNurmiSuunnitelma(p, k); }
  // A pointer to member, because the key field has a different name in each record; the round trip
  // writes through it with odotettu.*G::avain.
  static constexpr auto avain = &R::keyNurmi;
  // The test compares this as a list, not a set, so the names must stand in the order in which the
  // column list gives its Link columns.
  static QStringList linkit() {
    return {"keyNurmi", "fKeyLohko", "fKeyLanta", "fKeySiemen", "mikaVuosi"};
  }
  // This group has no memory-only fields, so the list is empty and the setter below does nothing;
  // the typed tests still call both.
  static QStringList muistissa() { return {}; }
  static void asetaMuistissa(R&, std::int16_t) {}
};

template <>
struct Ryhma<tMuutSuunnitelma> {
  using R = tMuutSuunnitelma;
  static inline const QString koodi = kMuut, taulu = QStringLiteral("MUUT");
  static R& g() { return gMuutSuunnitelma; }
  static auto sarakkeet() { return muutSarakkeet(); }
  static bool lue(const QString& p, int k) { return LueMuutSuunnitelma(p, k); }
  static constexpr auto avain = &R::keyMuut;
  static QStringList linkit() {
    return {"keyMuut", "fKeyLohko", "fKeyLanta", "fKeySiemen", "mikaVuosi"};
  }
  static QStringList muistissa() {
    return {"lblEuKasvilajiN", "lblEuKasvilajiP", "lblEuEsikasviN", "lblEuEsikasviP",
            "lblEuSatotasokorjaus"};
  }
  // One value for all five fields is enough, since the round trip only asks whether a load touched
  // them. Keep these fields the same as the names in muistissa().
  static void asetaMuistissa(R& r, std::int16_t v) {
    r.lblEuKasvilajiN = r.lblEuKasvilajiP = r.lblEuEsikasviN = r.lblEuEsikasviP =
        r.lblEuSatotasokorjaus = v;
  }
};

template <>
struct Ryhma<tMarjaSuunnitelma> {
  using R = tMarjaSuunnitelma;
  static inline const QString koodi = kMarja, taulu = QStringLiteral("MARJA");
  static R& g() { return gMarjaSuunnitelma; }
  static auto sarakkeet() { return marjaSarakkeet(); }
  static bool lue(const QString& p, int k) { return LueMarjaSuunnitelma(p, k); }
  static constexpr auto avain = &R::keyMarjat;
  static QStringList linkit() {
    return {"keyMarjat", "fKeyLohko", "fKeyLanta", "fKeySiemen", "mikaVuosi"};
  }
  static QStringList muistissa() {
    return {"lantaN", "lantaP", "txtEdVuodenKorjausN", "txtEdVuodenKorjausP"};
  }
  // The four fields named in muistissa(). A field that gains a column must leave both places, or
  // the column list test finds its name in the table and fails.
  static void asetaMuistissa(R& r, std::int16_t v) {
    r.lantaN = r.lantaP = r.txtEdVuodenKorjausN = r.txtEdVuodenKorjausP = v;
  }
};

// Builds an entry without setting its keys, as the save hands those out. Only the amount varies
// between calls, so it is what tells two entries apart after a load.
clsLanta lantamerkinta(std::int16_t maara) {
  clsLanta l;
  l.keyLantalaji = 2;
  l.maara = maara;
  l.lantanimi = QStringLiteral("Sian lietelanta");
  l.pitoisuusN = 4.2f;
  l.saantiN = 55.5f;
  l.seurVuodenN = -6;
  return l;
}

// Gives each test its own plan file with two parcels. The round trip saves to parcel 2, so the
// expected parcel link of 2 cannot come from simply taking the first parcel.
template <class R>
class PlanRow : public ::testing::Test {
 protected:
  using G = Ryhma<R>;
  void SetUp() override {
    test::rawSql(plan.path(), QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko) VALUES "
                                             "(1, 'Kotipelto'), (2, 'Rantapelto')"));
  }
  test::TempPlan plan;
};

using Rivit = ::testing::Types<tNurmiSuunnitelma, tMuutSuunnitelma, tMarjaSuunnitelma>;
// Supplies readable suffixes for the typed tests in place of gtest's default type index, which is
// why the int argument goes unused.
class RivinNimi {
 public:
  template <class T>
  static std::string GetName(int) {
    // The last return is the fallback: a fourth type added to Rivit would also be called Berry
    // until it gets a branch of its own.
    if (std::is_same_v<T, tNurmiSuunnitelma>) return "Grassland";
    if (std::is_same_v<T, tMuutSuunnitelma>) return "OtherCrops";
    return "Berry";
  }
};
TYPED_TEST_SUITE(PlanRow, Rivit, RivinNimi);

}  // namespace

// Compares the list and the table as sets of lower-case names, so a column missing on either side
// fails while a difference in letter case does not.
TYPED_TEST(PlanRow, ColumnListCoversEveryColumnOfTheTableOnce) {
  using G = Ryhma<TypeParam>;
  db::Database d(this->plan.path());
  QSet<QString> taulussa;
  for (const db::FieldInfo& f : d.fields(G::taulu)) taulussa.insert(f.name.toLower());
  QSet<QString> listassa;
  QStringList linkit;
  for (const auto& c : G::sarakkeet()) {
    const QString nimi = QString::fromLatin1(c.name);
    // Looked up before the insert, because the set would swallow a repeated name and the
    // comparison at the end could not show it.
    EXPECT_FALSE(listassa.contains(nimi.toLower())) << c.name;
    listassa.insert(nimi.toLower());
    if (c.kind == ColumnKind::Link) linkit << nimi;
  }
  EXPECT_EQ(listassa, taulussa);
  EXPECT_EQ(linkit, G::linkit());
  // The reverse check: a field declared as memory-only must have no column, or its value would be
  // lost on a save without notice.
  for (const QString& m : G::muistissa())
    EXPECT_FALSE(taulussa.contains(m.toLower())) << qPrintable(m);
}

// Saves the same record twice, wipes the memory, loads the second row and compares it with a copy
// taken before the first save. The manure entries and the seed plan live in globals of their own
// and must travel with the row; the final delete must take them away again.
TYPED_TEST(PlanRow, RoundTripsFieldForFieldAndLeavesMemoryOnlyFieldsAlone) {
  using G = Ryhma<TypeParam>;
  TypeParam& g = G::g();
  test::fillDistinct(g, G::sarakkeet());
  // Set after the fill, since both fields are stored columns that the fill would otherwise
  // overwrite.
  g.lannanKaytto = 2;
  g.siemenenKaytto = 1;
  G::asetaMuistissa(g, 11);  // not stored: never comes back
  gLannat.LisaaLanta(lantamerkinta(25));
  gLannat.LisaaLanta(lantamerkinta(35));
  gSiemenSuunnitelma.lajike0 = QStringLiteral("Jogeva");
  gSiemenSuunnitelma.kgHa1 = 18;
  // Copied before saving, so the expected values are those the test put in, whatever the save does
  // to the global record.
  const TypeParam tallennettu = g;

  test::MessageScript eiViesteja;
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, this->plan.path(), G::koodi, 2));
  // The row replacing it takes the next key and the old row goes.
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, this->plan.path(), G::koodi, 2));

  // Wiping the record, the manure entries and the seed plan makes sure that whatever is found
  // afterwards was read from the file.
  g = {};
  // A second marker value, unlike the 11 held during the save: finding 11 or 0 afterwards would
  // mean that the load had written to a memory-only field.
  G::asetaMuistissa(g, 77);
  gLannat.PoistaKaikkiLannat();
  NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  // Row 1 came from the first save and was replaced by the second, so reading it must fail while
  // row 2 can be read.
  EXPECT_FALSE(G::lue(this->plan.path(), 1));
  ASSERT_TRUE(G::lue(this->plan.path(), 2));

  TypeParam odotettu = tallennettu;
  // The row key and the links are assigned by the save, so the copy taken earlier has to be
  // corrected before the comparison.
  odotettu.*G::avain = 2;
  odotettu.fKeyLohko = 2;
  // Two saves with two manure entries each use up four keys, 1 and 2 and then 3 and 4, and the
  // link holds the last one. One seed row per save gives 2 for the seed link.
  odotettu.fKeyLanta = 4;
  odotettu.fKeySiemen = 2;
  odotettu.mikaVuosi = kUusi;
  G::asetaMuistissa(odotettu, 77);
  // Field by field first, so that a failure names the column; the comparison of whole records
  // after it also covers fields outside the column list, among them the memory-only ones.
  for (const auto& c : G::sarakkeet())
    std::visit(
        [&](auto m) { EXPECT_TRUE(test::field(odotettu, m) == test::field(g, m)) << c.name; },
        c.member);
  EXPECT_TRUE(g == odotettu);
  // Two entries and not four: those of the replaced row are gone. Entries are counted from 1, so
  // number 2 is the one added last, with amount 35.
  ASSERT_EQ(gLannat.LevityskertojenLkm(), 2);
  EXPECT_EQ(gLannat.HaeLanta(2)->maara, 35);
  EXPECT_EQ(gSiemenSuunnitelma.lajike0.trimmed(), QStringLiteral("Jogeva"));
  EXPECT_EQ(gSiemenSuunnitelma.kgHa1, 18);
  EXPECT_EQ(eiViesteja.count(), 0);

  // Deleting the plan row must also remove its manure and seed rows. Since the three tables end up
  // empty, nothing was left behind by the first save either.
  EXPECT_TRUE(PoistaSuunnitelmarivi(this->plan.path(), G::koodi, 2));
  db::Database d(this->plan.path());
  EXPECT_TRUE(d.openQuery(QStringLiteral("SELECT * FROM ") + G::taulu).eof());
  EXPECT_TRUE(d.openQuery(QStringLiteral("SELECT * FROM LANTA")).eof());
  EXPECT_TRUE(d.openQuery(QStringLiteral("SELECT * FROM SIEMEN")).eof());
}

// Every column list names columns of its table in the template, each once,
// and keeps no more characters of a text than its column holds.
TEST(PlanRows, EveryColumnListMatchesItsTemplateTable) {
  test::TempPlan plan;
  db::Database d(plan.path());
  // Checks in one direction only: a listed name must exist in the table, but a table column that
  // is not listed passes here. For the three groups above, the typed test checks both directions.
  const auto tarkista = [&](const QString& taulu, auto sarakkeet) {
    SCOPED_TRACE(taulu.toStdString());
    QMap<QString, int> leveydet;
    for (const db::FieldInfo& f : d.fields(taulu)) leveydet[f.name.toLower()] = f.size;
    QSet<QString> nahdyt;
    for (const auto& c : sarakkeet) {
      const QString nimi = QString::fromLatin1(c.name).toLower();
      EXPECT_TRUE(leveydet.contains(nimi)) << c.name;
      EXPECT_FALSE(nahdyt.contains(nimi)) << c.name;
      nahdyt.insert(nimi);
      const int leveys = std::visit(
          [&](const auto& m) {
            // Members reached through a plain pointer take their width from the column entry, the
            // other alternatives carry their own. As m is a reference here, its type must be
            // stripped first, or the trait would be false for pointers too.
            if constexpr (std::is_member_object_pointer_v<std::remove_cvref_t<decltype(m)>>)
              return c.width;
            else
              return m.width();
          },
          c.member);
      // Compared only when both sides state a width. A list width of 30 passes for a column of 30
      // or more characters; 31 against 30 would let the program store more than the column
      // declares.
      if (leveys > 0 && leveydet.value(nimi) > 0) {
        EXPECT_LE(leveys, leveydet.value(nimi)) << c.name;
      }
    }
  };
  tarkista(QStringLiteral("VILJA"), viljaSarakkeet());
  tarkista(QStringLiteral("NURMI"), nurmiSarakkeet());
  tarkista(QStringLiteral("MUUT"), muutSarakkeet());
  tarkista(QStringLiteral("MARJA"), marjaSarakkeet());
  tarkista(QStringLiteral("LOHKOT"), lohkoSarakkeet());
  tarkista(QStringLiteral("LANNOITTEET"), lannoiteSarakkeet());
  tarkista(QStringLiteral("TILA"), tilaSarakkeet());
}

// Texts cut to their widths, and the columns older plans may hold empty.
struct Leikkaus {
  QString koodi;
  QString sarake;
  // The number of characters put in the field, and the number expected in the file.
  int pituus, talletettu;
};

TEST(PlanRows, TextsAreCutToTheirWidths) {
  // Several cases are a single character over the limit, such as 31 to 30 or 256 to 255, which
  // catches a cut that is off by one.
  const Leikkaus tapaukset[] = {
      {kNurmi, "lan1Nimi", 40, 30},         {kNurmi, "lan4Nimi", 31, 30},
      {kNurmi, "lblLanta", 90, 85},         {kNurmi, "txtEuSeliteP", 300, 255},
      {kMuut, "txtKasvilaji", 60, 50},      {kMuut, "lan2Nimi", 35, 30},
      {kMuut, "txtEsikasvi", 30, 25},       {kMarja, "txtKasvinNimi", 30, 25},
      {kMarja, "txtLajike", 26, 25},        {kMarja, "sKasvinsuojelu", 61, 60},
      {kMarja, "txtMuistilappu", 256, 255},
  };
  for (const Leikkaus& t : tapaukset) {
    test::TempPlan plan;
    test::rawSql(plan.path(), QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (1)"));
    const QString teksti(t.pituus, QLatin1Char('x'));
    // The records are global, so a long text from the previous case would still be there without
    // this reset.
    gNurmiSuunnitelma = {};
    gMuutSuunnitelma = {};
    gMarjaSuunnitelma = {};
    // Finds the column by its exact name and puts the text in the matching field. It runs on all
    // three records, though only the group in t.koodi is saved. A misspelt name would leave the
    // field empty and fail the final comparison.
    const auto aseta = [&](auto& r, auto sarakkeet) {
      for (const auto& c : sarakkeet)
        if (QString::fromLatin1(c.name) == t.sarake)
          std::visit(
              [&](auto m) {
                // Two nested conditions instead of one joined by &&, because r.*m in the inner one
                // does not compile for alternatives that are not member pointers.
                if constexpr (std::is_member_object_pointer_v<decltype(m)>)
                  if constexpr (std::is_same_v<std::remove_cvref_t<decltype(r.*m)>, QString>)
                    r.*m = teksti;
              },
              c.member);
    };
    aseta(gNurmiSuunnitelma, nurmiSarakkeet());
    aseta(gMuutSuunnitelma, muutSarakkeet());
    aseta(gMarjaSuunnitelma, marjaSarakkeet());
    // A text that is too long is to be shortened, not refused, so the save itself must succeed.
    ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), t.koodi, 1)) << qPrintable(t.sarake);
    db::Database d(plan.path());
    // Read with plain SQL, so the cut is seen in the stored value and cannot be the work of the
    // plan reader.
    db::Recordset rs =
        d.openQuery(QStringLiteral("SELECT %1 FROM %2").arg(t.sarake, cropGroup(t.koodi)->table));
    EXPECT_EQ(rs.field(0).toText(), QString(t.talletettu, QLatin1Char('x')))
        << qPrintable(t.sarake);
  }
}

struct VanhaRivi {
  QString koodi;
  QString tyhjat;  // SET clause of the newer columns made empty
  // A column that must hold a value: making it empty has to fail the read.
  QString muuTyhja;
};

TEST(PlanRows, OlderRowsReadTheirNewerColumnsEmptyAndFailOnOtherNulls) {
  const VanhaRivi tapaukset[] = {
      {kNurmi,
       "bLannan20kgP = NULL, bLannan30kgP = NULL, bRuutuLannanP = NULL, bLannan15kgP = NULL, "
       "sKasvinsuojelu = NULL",
       "lan1Nimi"},
      {kMuut, "sKasvinsuojelu = NULL, bLannan15kgP = NULL", "captPerunanSatotaso"},
      {kMarja, "sKasvinsuojelu = NULL", "bPerustettuMarja"},
      {kMarja, "sKasvinsuojelu = NULL", "bKayttajanNPKTarve"},
  };
  for (const VanhaRivi& t : tapaukset) {
    test::TempPlan plan;
    test::rawSql(plan.path(), QStringLiteral("INSERT INTO LOHKOT (keyLohko) VALUES (1)"));
    const CropGroup& ryhma = *cropGroup(t.koodi);
    gNurmiSuunnitelma = {};
    gMuutSuunnitelma = {};
    gMarjaSuunnitelma = {};
    ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), t.koodi, 1));
    // No WHERE clause is needed, as the table holds just the one row saved above.
    test::rawSql(plan.path(), QStringLiteral("UPDATE %1 SET %2").arg(ryhma.table, t.tyhjat));
    // Leftover values from before the load. A reader that merely skipped an empty column would
    // keep true or "vanha", so the checks below prove that it resets the field.
    gNurmiSuunnitelma.bLannan20kgP = gNurmiSuunnitelma.bLannan30kgP = true;
    gNurmiSuunnitelma.bRuutuLannanP = gNurmiSuunnitelma.bLannan15kgP = true;
    gNurmiSuunnitelma.sKasvinsuojelu = gMuutSuunnitelma.sKasvinsuojelu = QStringLiteral("vanha");
    gMarjaSuunnitelma.sKasvinsuojelu = QStringLiteral("vanha");
    gMuutSuunnitelma.bLannan15kgP = true;
    ASSERT_TRUE(readCropPlan(plan.path(), t.koodi, 1)) << qPrintable(t.tyhjat);
    if (t.koodi == kNurmi) {
      EXPECT_FALSE(gNurmiSuunnitelma.bLannan20kgP);
      EXPECT_FALSE(gNurmiSuunnitelma.bLannan30kgP);
      EXPECT_FALSE(gNurmiSuunnitelma.bRuutuLannanP);
      EXPECT_FALSE(gNurmiSuunnitelma.bLannan15kgP);
      // Qt treats a null and an empty QString as equal here, so either one passes.
      EXPECT_EQ(gNurmiSuunnitelma.sKasvinsuojelu, QString());
    } else if (t.koodi == kMuut) {
      EXPECT_FALSE(gMuutSuunnitelma.bLannan15kgP);
      EXPECT_EQ(gMuutSuunnitelma.sKasvinsuojelu, QString());
    } else {
      EXPECT_EQ(gMarjaSuunnitelma.sKasvinsuojelu, QString());
    }

    // The newer columns are still empty from the first UPDATE and that read succeeded, so this one
    // column is what makes the next read fail.
    test::rawSql(plan.path(),
                 QStringLiteral("UPDATE %1 SET %2 = NULL").arg(ryhma.table, t.muuTyhja));
    test::MessageScript eiViesteja;  // the reader says nothing; its caller reports
    EXPECT_FALSE(readCropPlan(plan.path(), t.koodi, 1)) << qPrintable(t.muuTyhja);
  }
}

TEST(PlanRows, WindowTextsAndFlagsAsTheRowsStoreThem) {
  // An application's fertilizer text: chosen, none with the box ticked, none.
  EXPECT_EQ(applicationFertilizerText(" Y-lannos 1 ", "20-2-8", true, false),
            QStringLiteral("Y-lannos 1  20-2-8"));
  // With nothing chosen, the ticked box alone decides between the fixed text and an empty one.
  EXPECT_EQ(applicationFertilizerText("", "", false, true), QStringLiteral("Ei väkilannoitetta"));
  EXPECT_EQ(applicationFertilizerText("", "", false, false), QString());
  // The supplementary fertilizer has a text only when chosen and ticked.
  EXPECT_EQ(applicationFertilizerText("Typpi", "27-0-0", true, false, true), QString());
  // Name and analysis are joined by two spaces. With the last argument true, the flag before it
  // must be set as well, otherwise the text stays empty even for a chosen product.
  EXPECT_EQ(applicationFertilizerText("Typpi", "27-0-0", true, true, true),
            QStringLiteral("Typpi  27-0-0"));
  EXPECT_EQ(applicationFertilizerText("", "", false, true, true), QString());

  // Three flags packed as decimal digits of 0 or 1: the middle one is the tens, so it gives 10
  // alone, and the outer two together give 101.
  EXPECT_EQ(erikoislannoitteet(true, false, true), 101);
  EXPECT_EQ(erikoislannoitteet(false, true, false), 10);
  EXPECT_EQ(erikoislannoitteet(false, false, false), 0);

  EXPECT_EQ(berryCropName("Mansikka, niukka N"), QStringLiteral("Mansikka (niukka N)"));
  EXPECT_EQ(berryCropName("Mansikka, voimakas N"), QStringLiteral("Mansikka (voimakas N)"));
  // Thirty characters come back as 25, the declared width of the txtKasvinNimi column.
  EXPECT_EQ(berryCropName(QString(30, QLatin1Char('k'))), QString(25, QLatin1Char('k')));

  tMarjaSuunnitelma s;
  // The amounts are stored with the sign turned, 12 becoming -12. Nitrogen and phosphorus go to
  // two fields each, potassium to one.
  setBerryCarryOver(s, 12, 3, 4);
  EXPECT_EQ(s.txtSeurVuodenN, -12);
  EXPECT_EQ(s.lblSeurVuodenEuN, -12);
  EXPECT_EQ(s.txtSeurVuodenP, -3);
  EXPECT_EQ(s.lblSeurVuodenEuP, -3);
  EXPECT_EQ(s.txtSeurVuodenK, -4);
}

TEST(PlanRows, ManureEntriesAreTheParcelsRowsInTableOrder) {
  test::TempPlan plan;
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO LANTA (keyLanta, fKeyLohko, maara) VALUES "
                                           "(9, 1, 10), (3, 2, 20), (5, 1, 30), (1, 1.0, 40)"));
  ASSERT_TRUE(LueLohkonLannat(plan.path(), 1));
  ASSERT_EQ(gLannat.LevityskertojenLkm(), 3);
  // Parcel 1 owns keys 9, 5 and 1, returned in the order they were inserted and not by key. The
  // row of parcel 2 is left out, and a parcel key written as 1.0 counts as 1.
  EXPECT_EQ(gLannat.HaeLanta(1)->keyLanta, 9);
  EXPECT_EQ(gLannat.HaeLanta(2)->keyLanta, 5);
  EXPECT_EQ(gLannat.HaeLanta(3)->maara, 40);

  // A row whose parcel key is no number fails the read, whichever parcel is read.
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO LANTA (keyLanta, fKeyLohko) VALUES "
                                           "(11, 'x')"));
  test::MessageScript eiViesteja;
  EXPECT_FALSE(LueLohkonLannat(plan.path(), 2));
  // No rows at all is a failure too; a table with rows of other parcels only is not.
  test::rawSql(plan.path(), QStringLiteral("DELETE FROM LANTA WHERE keyLanta = 11"));
  EXPECT_TRUE(LueLohkonLannat(plan.path(), 7));
  // Zero entries also shows that those read earlier for parcel 1 were cleared.
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 0);
  test::rawSql(plan.path(), QStringLiteral("DELETE FROM LANTA"));
  EXPECT_FALSE(LueLohkonLannat(plan.path(), 1));
}
