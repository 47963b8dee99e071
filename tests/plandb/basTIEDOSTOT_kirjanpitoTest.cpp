// SPDX-License-Identifier: MIT
// Bookkeeping rows of a parcel and its recorded applications.
#include <gtest/gtest.h>

#include "plandb/Levyvirhe.h"
#include "plandb/basTIEDOSTOT_kirjanpito.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

using test::kLevyvirhe;

// QString::arg writes a double with a decimal point whatever the default locale, as SQL needs; a
// comma would split the area into two values.
void addParcel(const QString& plan, int key, double area) {
  test::rawSql(
      plan,
      QStringLiteral("INSERT INTO LOHKOT (keyLohko, Pala) VALUES (%1, %2)").arg(key).arg(area));
}

// A fertilizer entry whose date fits its column. Calling bOnkoLannoite with an argument sets the
// kind, and calling it without one reads it.
clsKirjausAlkio fertilizer(const QString& name, double amount) {
  clsKirjausAlkio a;
  a.dNpitoisuus = 27;
  a.dPpitoisuus = 2.5;
  a.dKpitoisuus = 4;
  a.sNimi = name;
  a.dKayttomaara = amount;
  a.sPaivamaara = QStringLiteral("12.05.24");
  a.iNHyvaksikaytto = 100;
  a.iPHyvaksikaytto = 100;
  a.bOnkoLannoite(true);
  return a;
}

// A manure entry with a spreading method and a date that are both too long for their columns, for
// the test of cut texts.
clsKirjausAlkio manure() {
  clsKirjausAlkio a;
  a.dNpitoisuus = 1.9;
  a.dPpitoisuus = 0.5;
  a.dKpitoisuus = 3;
  a.sNimi = QStringLiteral("Naudan lietelanta");
  a.sLevitystapa = QStringLiteral("Kevät, sijoituslevitys letkulla (pitkä teksti)");
  a.dKayttomaara = 30;
  a.dLantaaTonniaHa = 30;
  a.sPaivamaara = QStringLiteral("31.12.2024 klo 8");
  a.iNHyvaksikaytto = 75;
  a.iPHyvaksikaytto = 85;
  a.bOnkoLanta(true);
  return a;
}

}  // namespace

TEST(BookkeepingRow, NewRowReadsEmptyTextsAndKeepsWhatIsStored) {
  test::TempPlan plan;
  ASSERT_TRUE(LisaaKirjanpitorivi(plan.path(), 4));
  // The texts start as "x", so the empty ones compared below must have been written by the read.
  QString lime = "x", trace = "x", now = "x", last = "x";
  ASSERT_TRUE(LueKirjanpidonTiedot(plan.path(), 4, lime, trace, now, last));
  EXPECT_EQ(QStringList({lime, trace, now, last}), QStringList({"", "", "", ""}));

  const QString note = QStringLiteral("Ojat perattava; äestys kahdesti");
  ASSERT_TRUE(TallennaKirjanpidonTiedot(plan.path(), 4, "2021", "2022 Cu", note, "Ei"));
  ASSERT_TRUE(LueKirjanpidonTiedot(plan.path(), 4, lime, trace, now, last));
  EXPECT_EQ(QStringList({lime, trace, now, last}), QStringList({"2021", "2022 Cu", note, "Ei"}));
}

// A missing row raises no engine error, so the box has the first line only and no number. Saving
// does not create the row: LisaaKirjanpitorivi has to have made it first.
TEST(BookkeepingRow, ParcelWithoutRowIsToldWithTheFirstLineOnly) {
  test::TempPlan plan;
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
  QString a, b, c, d;
  EXPECT_FALSE(LueKirjanpidonTiedot(plan.path(), 9, a, b, c, d));
  EXPECT_FALSE(TallennaKirjanpidonTiedot(plan.path(), 9, "2020", "", "", ""));
  // A note longer than its column is refused by the engine.
  ASSERT_TRUE(LisaaKirjanpitorivi(plan.path(), 9));
  EXPECT_FALSE(TallennaKirjanpidonTiedot(plan.path(), 9, "", "", QString(251, 'x'), ""));
  ASSERT_EQ(script.count(), 3);
  EXPECT_EQ(script.shown()[0].text, kLevyvirhe);
  EXPECT_EQ(script.shown()[1].text, kLevyvirhe);
  // Here the engine did refuse the value, so the box goes on with the error number.
  EXPECT_TRUE(script.shown()[2].text.contains(QStringLiteral("Virhe nro.  3163.")));
}

// The amounts are stored as texts. Blanks around them are ignored, a comma or a point may mark the
// decimals, and the result is rounded: " 12,6 " gives 13 and "4.4" gives 4. An empty text or "abc"
// gives 0 and clears the flag for all three, while the second flag follows phosphorus alone. A
// text that is no number is not a failure, so the call still answers true.
TEST(CarriedOver, EachValueReadWhenNumericAndTheFlagsSayWhichWereNot) {
  struct Case {
    const char *n, *p, *k;
    int expN, expP, expK;
    bool all, pNumeric;
  } cases[] = {
      {"12", "5", "30", 12, 5, 30, true, true},  {"12", "", "30", 12, 0, 30, false, false},
      {"-8", "5", "abc", -8, 5, 0, false, true}, {" 12,6 ", "4.4", "", 13, 4, 0, false, true},
      {"", "-3", "7", 0, -3, 7, false, true},
  };
  for (const Case& c : cases) {
    test::TempPlan plan;
    addParcel(plan.path(), 3, 4.25);
    test::rawSql(plan.path(),
                 QStringLiteral("INSERT INTO KIRJANPITO (fKeyLohko, siirtyvaYmpN, siirtyvaYmpP, "
                                "siirtyvaK) VALUES (3, '%1', '%2', '%3')")
                     .arg(c.n, c.p, c.k));
    double area = 0;
    // The flags start as the opposite of what is expected, and the amounts below at 99, so a value
    // that the call leaves unwritten fails the test.
    bool all = !c.all, pNumeric = !c.pNumeric;
    std::int32_t n = 99, p = 99, k = 99;
    ASSERT_TRUE(LueSiirtyvatKirjanpidosta(plan.path(), 3, area, all, pNumeric, n, p, k)) << c.n;
    // The area comes from the parcel's own row and the amounts from its bookkeeping row, so both
    // rows are needed.
    EXPECT_DOUBLE_EQ(area, 4.25);
    EXPECT_EQ(n, c.expN) << c.n;
    EXPECT_EQ(p, c.expP) << c.p;
    EXPECT_EQ(k, c.expK) << c.k;
    EXPECT_EQ(all, c.all) << c.n << "/" << c.p << "/" << c.k;
    EXPECT_EQ(pNumeric, c.pNumeric) << c.p;
  }
}

TEST(CarriedOver, MissingParcelOrBookkeepingRowAnswersNo) {
  test::TempPlan plan;
  addParcel(plan.path(), 1, 2);
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok);
  double area = 0;
  bool all = false, pNumeric = false;
  std::int32_t n = 0, p = 0, k = 0;
  // Parcel 2 has no row at all, while parcel 1 below has its area but no bookkeeping row. Either
  // gap answers no with the short disk-error box.
  EXPECT_FALSE(LueSiirtyvatKirjanpidosta(plan.path(), 2, area, all, pNumeric, n, p, k));
  EXPECT_FALSE(LueSiirtyvatKirjanpidosta(plan.path(), 1, area, all, pNumeric, n, p, k));
  EXPECT_EQ(script.texts(), QStringList({kLevyvirhe, kLevyvirhe}));
}

TEST(Yields, TotalsFirstThenPerHectareTimesAreaElseNone) {
  test::TempPlan plan;
  // Harvest 1 total and per hectare both given: the total counts. Harvest 2
  // per hectare only. Harvest 3 nothing but blanks. Harvest 4 a decimal comma.
  test::rawSql(plan.path(),
               QStringLiteral("INSERT INTO KIRJANPITO (fKeyLohko, sato1KgYht, sato1KgHa, "
                              "sato2KgHa, sato3KgYht, sato4KgYht) "
                              "VALUES (1, '8000', '3000', '300', '   ', '2,5')"));
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO KIRJANPITO (fKeyLohko, sato1KgHa, "
                                           "sato2KgYht, sato3KgYht, sato3KgHa) VALUES "
                                           "(2, 'abc', '1500 kg', NULL, NULL)"));
  // The caller gives the parcel keys and areas, and the read fills in the yields of the rows it
  // finds.
  std::vector<tLohkonSadot> rows(3);
  rows[0].keyLohko = 1;
  rows[0].ala = 2.5;
  rows[1].keyLohko = 2;
  rows[1].ala = 4;
  rows[2].keyLohko = 77;  // no bookkeeping row: left as it was
  rows[2].sato = {5, 6, 7, 8};
  ASSERT_TRUE(LueSatotiedot(plan.path(), rows));
  // The total 8000 is taken over 3000 per hectare, and 300 per hectare times 2.5 gives 750. Blanks
  // count as no yield, marked -1. The total '2,5' gives 2: the number ends at the comma here,
  // unlike in the carried-over amounts.
  EXPECT_EQ(rows[0].sato, (std::array<double, 4>{8000, 750, -1, 2}));
  // 'abc' is not blank, so it counts as a yield of 0 and not as -1. Of '1500 kg' the number at the
  // beginning is used, and NULL is no yield.
  EXPECT_EQ(rows[1].sato, (std::array<double, 4>{0, 1500, -1, -1}));
  EXPECT_EQ(rows[2].sato, (std::array<double, 4>{5, 6, 7, 8}));
}

TEST(Yields, FailureIsReportedUnderItsOperationName) {
  test::TempPlan plan;
  test::rawSql(plan.path(), QStringLiteral("DROP TABLE KIRJANPITO"));
  test::MessageScript script;
  script.then(ui::Ok);
  std::vector<tLohkonSadot> rows(1);
  // This read reports with the operation's name instead of the disk-error box.
  EXPECT_FALSE(LueSatotiedot(plan.path(), rows));
  EXPECT_TRUE(script.lastText().startsWith(
      QStringLiteral("Virhe ohjelman toiminnassa lomakkeella 'Lue satotiedot'. ")));
  EXPECT_TRUE(script.lastText().contains(QStringLiteral("3078")));
}

TEST(RecordedApplications, TableMadeOnDemandInAnOlderPlanLikeTheTemplates) {
  test::TempPlan fresh;
  test::TempPlan older;
  test::rawSql(older.path(), QStringLiteral("DROP TABLE KIRJAUKSET"));
  {
    test::MessageScript silent;  // the test never reports
    EXPECT_FALSE(OnkoKirjauksetTaulu(older.path()));
    // A file that does not exist also answers no, without a box, so the answer alone does not tell
    // a missing table from a missing plan.
    EXPECT_FALSE(OnkoKirjauksetTaulu(older.folder() + QStringLiteral("/eiole.s90")));
  }
  EXPECT_TRUE(OnkoKirjauksetTaulu(fresh.path()));
  ASSERT_TRUE(LuoKirjauksetTaulu(older.path()));
  EXPECT_TRUE(OnkoKirjauksetTaulu(older.path()));

  db::Database made(older.path());
  db::Database shipped(fresh.path());
  const auto a = made.fields(QStringLiteral("KIRJAUKSET"));
  const auto b = shipped.fields(QStringLiteral("KIRJAUKSET"));
  // Has to stop the test when it fails, because the loop uses one index for both lists.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Fields are compared by position, so their order has to match the new plan's as well.
    EXPECT_EQ(a[i].name, b[i].name);
    EXPECT_EQ(a[i].type, b[i].type) << a[i].name.toStdString();
    EXPECT_EQ(a[i].size, b[i].size) << a[i].name.toStdString();
    EXPECT_EQ(a[i].defaultValue, b[i].defaultValue) << a[i].name.toStdString();
  }
  EXPECT_TRUE(made.indexExists(QStringLiteral("KIRJAUKSET"), QStringLiteral("indKey")));
  EXPECT_TRUE(made.indexExists(QStringLiteral("KIRJAUKSET"), QStringLiteral("lFKeyLohkoInd")));
  // Both connections are closed before the plan operations below write to the same file.
  made.close();
  shipped.close();

  // A row stored and read back shows that the new table also works, beyond having the right
  // fields.
  ASSERT_TRUE(TallennaKirjaukset(older.path(), 5, {fertilizer("Y 1, 27-2-4", 300)}));
  std::optional<colKirjaukset> read;
  ASSERT_TRUE(LueKirjaukset(older.path(), 5, read));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), 1u);

  // Made twice: the engine refuses and the error report names the operation.
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_FALSE(LuoKirjauksetTaulu(older.path()));
  EXPECT_TRUE(script.lastText().startsWith(
      QStringLiteral("Virhe ohjelman toiminnassa lomakkeella 'Luo näytetaulu'. ")));
  EXPECT_TRUE(script.lastText().contains(QStringLiteral("3010")));
}

// Storing replaces all rows of one parcel and leaves other parcels alone. Texts longer than their
// columns are cut here, while a bookkeeping note that is too long is refused.
TEST(RecordedApplications, StoredWholeAndReadBackWithTextsCutToTheirColumns) {
  test::TempPlan plan;
  const QString longName = QStringLiteral("Typpilannoite erikoisseos, 27-2-4 + Se ja B");  // 44
  ASSERT_TRUE(TallennaKirjaukset(plan.path(), 1, {fertilizer(longName, 250.5), manure()}));
  ASSERT_TRUE(TallennaKirjaukset(plan.path(), 2, {fertilizer("Toisen lohkon", 100)}));

  std::optional<colKirjaukset> read;
  ASSERT_TRUE(LueKirjaukset(plan.path(), 1, read));
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), 2u);
  const clsKirjausAlkio& f = (*read)[0];
  // The name is 44 characters long and its column holds 35.
  EXPECT_EQ(f.sNimi, longName.left(35));
  EXPECT_TRUE(f.bOnkoLannoite());
  EXPECT_DOUBLE_EQ(f.dKayttomaara, 250.5);
  EXPECT_DOUBLE_EQ(f.dPpitoisuus, 2.5);
  EXPECT_EQ(f.sPaivamaara, QStringLiteral("12.05.24"));
  const clsKirjausAlkio& m = (*read)[1];
  EXPECT_TRUE(m.bOnkoLanta());
  EXPECT_EQ(m.sLevitystapa, manure().sLevitystapa.left(30));
  // The date column holds ten characters, so the time after the date is lost.
  EXPECT_EQ(m.sPaivamaara, QStringLiteral("31.12.2024"));
  EXPECT_DOUBLE_EQ(m.dLantaaTonniaHa, 30);
  EXPECT_EQ(m.iNHyvaksikaytto, 75);
  EXPECT_EQ(m.iPHyvaksikaytto, 85);

  // Storing again replaces only that parcel's rows; a given container is emptied first.
  ASSERT_TRUE(TallennaKirjaukset(plan.path(), 1, {manure()}));
  // The container still holds the two entries of the read above, so a size of 1 shows that it was
  // emptied before it was filled.
  ASSERT_TRUE(LueKirjaukset(plan.path(), 1, read));
  ASSERT_EQ(read->size(), 1u);
  EXPECT_TRUE((*read)[0].bOnkoLanta());
  std::optional<colKirjaukset> other;
  ASSERT_TRUE(LueKirjaukset(plan.path(), 2, other));
  ASSERT_EQ(other->size(), 1u);
  EXPECT_EQ((*other)[0].sNimi, QStringLiteral("Toisen lohkon"));

  // An empty container deletes the parcel's rows; reading then answers no and
  // leaves the caller's container, or its absence, as it was.
  ASSERT_TRUE(TallennaKirjaukset(plan.path(), 1, {}));
  // No rows is answered with false, as a failure would be, so a caller cannot tell the two apart
  // by the answer.
  EXPECT_FALSE(LueKirjaukset(plan.path(), 1, read));
  // The one entry is the manure from the earlier read. The container is emptied only when there
  // are rows to put in it.
  EXPECT_EQ(read->size(), 1u);
  std::optional<colKirjaukset> none;
  EXPECT_FALSE(LueKirjaukset(plan.path(), 1, none));
  // No container is created for a parcel without rows, so the optional has to be tested before it
  // is used.
  EXPECT_FALSE(none.has_value());
}
