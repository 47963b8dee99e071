// SPDX-License-Identifier: MIT
// The farm record: round trips on a plan made from the template, the plan
// without a farm row, older plan files, cutting to widths, the copy into a
// new plan and the all-or-nothing writes.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "frame/basTIEDOSTOT_tiedostot.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "platform/Error.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

const QString kDiskError =
    QStringLiteral("Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.");

QString errorReport(const QString& operation) {
  return QStringLiteral("Virhe ohjelman toiminnassa lomakkeella '") + operation +
         QStringLiteral("'. ");
}

// A new plan made the way the program makes one: a byte copy of the template.
class NewPlan {
 public:
  explicit NewPlan(const QString& name = QStringLiteral("tila")) {
    path_ = dir_.filePath(name + QStringLiteral(".s90"));
    EXPECT_TRUE(copyFileBytes(test::TempPlan::dataFile(QStringLiteral("suunR90.db")), path_));
  }
  ~NewPlan() { db::closeIdleConnections(); }
  const QString& path() const { return path_; }
  QByteArray bytes() const {
    db::closeIdleConnections();
    return test::readFile(path_);
  }
  // The plan with a farm row.
  NewPlan& withFarm() {
    EXPECT_TRUE(TallennaTilatiedot(path_, QStringLiteral("Mäkelän tila"),
                                   QStringLiteral("123456789"), 1, 2, QStringLiteral("2024")));
    return *this;
  }

 private:
  QTemporaryDir dir_;
  QString path_;
};

int tilaRows(const QString& path) {
  db::Database d(path);
  return d.openTable(QStringLiteral("TILA")).recordCount();
}

db::Value tilaValue(const QString& path, const QString& column) {
  db::Database d(path);
  db::Recordset rs = d.openTable(QStringLiteral("TILA"));
  rs.moveFirst();
  return rs.field(column).value();
}

}  // namespace

TEST(FarmRecord, RoundTripsOnPlanFromTemplate) {
  NewPlan plan;
  const QString tunnus35 = QStringLiteral("12345678901234567890123456789012345");
  ASSERT_TRUE(TallennaTilatiedot(plan.path(), QStringLiteral("Ylä-Äijälä"), tunnus35, 2, 0,
                                 QStringLiteral("2025")));
  QString nimi, vuosi, tunnus;
  LueTilanTunnistetiedot(plan.path(), nimi, vuosi, tunnus);
  EXPECT_EQ(nimi, QStringLiteral("Ylä-Äijälä"));
  EXPECT_EQ(vuosi, QStringLiteral("2025"));
  EXPECT_EQ(tunnus, tunnus35.left(30));
  EXPECT_EQ(tilaValue(plan.path(), QStringLiteral("Viljelyvyohyke")), db::Value(std::int16_t(2)));

  // A second store edits the one row.
  ASSERT_TRUE(TallennaTilatiedot(plan.path(), QStringLiteral("Niemi"), QString(), 1, 2,
                                 QStringLiteral("2026")));
  EXPECT_EQ(tilaRows(plan.path()), 1);
  LueTilanTunnistetiedot(plan.path(), nimi, vuosi, tunnus);
  EXPECT_EQ(nimi, QStringLiteral("Niemi"));
  EXPECT_EQ(tunnus, QString());
  EXPECT_EQ(tilaValue(plan.path(), QStringLiteral("fdtxtTiltu")), db::Value(QString()));
  EXPECT_EQ(tilaValue(plan.path(), QStringLiteral("laidunvyohyke")), db::Value(std::int16_t(2)));

  ASSERT_TRUE(TallennaSuunnitteluvuosi(plan.path(), QStringLiteral("2027")));
  EXPECT_EQ(LueSuunnitteluvuosi(plan.path()), QStringLiteral("2027"));

  // The mode is cut to 20 and read back without the blanks around it.
  ASSERT_TRUE(
      TallennaSuunnittelutapa(plan.path(), QStringLiteral("  Tarkennettu        XYZ"), true, 1, 2));
  QString tapa = QStringLiteral("ennallaan");
  bool kotEl = false;
  std::int16_t vahennetty = 0, laaja = 0;
  ASSERT_TRUE(LueSuunnittelutavat(plan.path(), tapa, kotEl, vahennetty, laaja));
  EXPECT_EQ(tapa, QStringLiteral("Tarkennettu"));
  EXPECT_TRUE(kotEl);
  EXPECT_EQ(vahennetty, 1);
  EXPECT_EQ(laaja, 2);
  ASSERT_TRUE(TallennaSuunnittelutapa(plan.path(), QString(), false, 2, 0));
  ASSERT_TRUE(LueSuunnittelutapa(plan.path(), tapa, kotEl));
  EXPECT_EQ(tapa, QString());
  EXPECT_FALSE(kotEl);

  // The mask comes back as stored, blanks included.
  const QString maski = QStringLiteral(" ** * *  ");
  ASSERT_TRUE(TallennaSallitutLannoitteet(plan.path(), maski));
  QString luettu;
  ASSERT_TRUE(LueSallitutLannoitteet(plan.path(), luettu));
  EXPECT_EQ(luettu, maski);

  ASSERT_TRUE(TallennaTilanMuistiinpanot(plan.path(), QStringLiteral("Kalkitus syksyllä."),
                                         QStringLiteral("Märkä kevät.\nKylvö myöhässä.")));
  QString tama, ed;
  ASSERT_TRUE(LueTilanMuistiinpanot(plan.path(), tama, ed));
  EXPECT_EQ(tama, QStringLiteral("Kalkitus syksyllä."));
  EXPECT_EQ(ed, QStringLiteral("Märkä kevät.\nKylvö myöhässä."));
}

TEST(FarmRecord, LongTextsAreCutToTheirColumns) {
  NewPlan plan;
  plan.withFarm();
  ASSERT_TRUE(TallennaSallitutLannoitteet(plan.path(), QString(100, '*') + QString(20, ' ')));
  QString maski;
  ASSERT_TRUE(LueSallitutLannoitteet(plan.path(), maski));
  EXPECT_EQ(maski, QString(100, '*'));

  const QString memo300 = QString(250, QChar(u'ä')) + QString(50, 'x');
  ASSERT_TRUE(TallennaTilanMuistiinpanot(plan.path(), memo300, memo300));
  QString tama, ed;
  ASSERT_TRUE(LueTilanMuistiinpanot(plan.path(), tama, ed));
  EXPECT_EQ(tama, memo300.left(250));
  EXPECT_EQ(ed, memo300.left(250));
}

TEST(FarmRecord, BlankOrMissingMaskReadsAsNo) {
  NewPlan plan;
  plan.withFarm();
  struct Case {
    const char* sql;
  } cases[] = {
      {"UPDATE TILA SET fdtxtTilanSallitutLannoitteet = '     '"},
      {"UPDATE TILA SET fdtxtTilanSallitutLannoitteet = ''"},
      {"UPDATE TILA SET fdtxtTilanSallitutLannoitteet = NULL"},
  };
  for (const Case& c : cases) {
    test::rawSql(plan.path(), QString::fromUtf8(c.sql));
    QString maski = QStringLiteral("** *");
    EXPECT_FALSE(LueSallitutLannoitteet(plan.path(), maski)) << c.sql;
    EXPECT_EQ(maski, QStringLiteral("** *")) << c.sql;
  }
}

TEST(FarmRecord, PlanWithoutFarmRow) {
  NewPlan plan;
  const QByteArray before = plan.bytes();
  {
    // Readers: empty texts or no, the caller's values untouched; no box.
    test::MessageScript none;
    EXPECT_EQ(LueSuunnitteluvuosi(plan.path()), QString());
    QString nimi = QStringLiteral("n"), vuosi = QStringLiteral("v"), tunnus = QStringLiteral("t");
    LueTilanTunnistetiedot(plan.path(), nimi, vuosi, tunnus);
    EXPECT_EQ(nimi + vuosi + tunnus, QStringLiteral("nvt"));
    QString tapa = QStringLiteral("t");
    bool kotEl = true;
    std::int16_t vahennetty = 7, laaja = 8;
    EXPECT_FALSE(LueSuunnittelutapa(plan.path(), tapa, kotEl));
    EXPECT_FALSE(LueSuunnittelutavat(plan.path(), tapa, kotEl, vahennetty, laaja));
    EXPECT_EQ(tapa, QStringLiteral("t"));
    EXPECT_TRUE(kotEl);
    EXPECT_EQ(vahennetty + laaja, 15);
    QString maski = QStringLiteral("*");
    EXPECT_FALSE(LueSallitutLannoitteet(plan.path(), maski));
    EXPECT_EQ(maski, QStringLiteral("*"));
    QString tama = QStringLiteral("a"), ed = QStringLiteral("b");
    EXPECT_TRUE(LueTilanMuistiinpanot(plan.path(), tama, ed));
    EXPECT_EQ(tama + ed, QString());

    // The mask and memo writers store nothing and say so.
    EXPECT_FALSE(TallennaSallitutLannoitteet(plan.path(), QStringLiteral("***")));
    EXPECT_FALSE(TallennaTilanMuistiinpanot(plan.path(), QStringLiteral("a"), QStringLiteral("b")));
  }
  // The year and mode writers refuse with their boxes.
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok);
  EXPECT_FALSE(TallennaSuunnitteluvuosi(plan.path(), QStringLiteral("2025")));
  EXPECT_FALSE(TallennaSuunnittelutapa(plan.path(), QStringLiteral("Tarkennettu"), true, 1, 1));
  ASSERT_EQ(script.count(), 2);
  EXPECT_EQ(script.texts()[0],
            QStringLiteral("Suunnitteluvuotta ei tallenneta. Tilan tiedot puuttuvat."));
  EXPECT_EQ(script.texts()[1],
            QStringLiteral("Tilatiedot puuttuvat. Suunnittelutapaa ei voida tallentaa."));
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
  EXPECT_EQ(script.shown()[1].icon, ui::Icon::Information);
  EXPECT_EQ(plan.bytes(), before);
}

TEST(FarmRecord, MissingValuesInTheRow) {
  NewPlan plan;
  plan.withFarm();
  ASSERT_TRUE(TallennaSuunnittelutapa(plan.path(), QStringLiteral("Tarkennettu"), true, 1, 2));

  // The mode or flag not stored: no, the caller's values untouched, no box.
  for (const char* column : {"sSuunnittelutapa", "bKotElTilanP"}) {
    NewPlan p;
    p.withFarm();
    test::rawSql(p.path(), QStringLiteral("UPDATE TILA SET %1 = NULL").arg(column));
    test::MessageScript none;
    QString tapa = QStringLiteral("ennallaan");
    bool kotEl = true;
    std::int16_t a = 5, b = 6;
    EXPECT_FALSE(LueSuunnittelutapa(p.path(), tapa, kotEl)) << column;
    EXPECT_FALSE(LueSuunnittelutavat(p.path(), tapa, kotEl, a, b)) << column;
    EXPECT_EQ(tapa, QStringLiteral("ennallaan"));
    EXPECT_TRUE(kotEl);
  }

  // A missing reduced-fertilization option fails the read with the disk-error box.
  test::rawSql(plan.path(), QStringLiteral("UPDATE TILA SET iVahennettyLannoitus = NULL"));
  {
    test::MessageScript script;
    script.then(ui::Ok);
    QString tapa = QStringLiteral("ennallaan");
    bool kotEl = false;
    std::int16_t vahennetty = 5, laaja = 6;
    EXPECT_FALSE(LueSuunnittelutavat(plan.path(), tapa, kotEl, vahennetty, laaja));
    EXPECT_TRUE(script.lastText().startsWith(kDiskError + QStringLiteral("\rVirhe nro.  94.")));
    EXPECT_EQ(tapa, QStringLiteral("ennallaan"));
    EXPECT_EQ(vahennetty, 5);
    // The older reader does not need it.
    ASSERT_TRUE(LueSuunnittelutapa(plan.path(), tapa, kotEl));
    EXPECT_EQ(tapa, QStringLiteral("Tarkennettu"));
    EXPECT_TRUE(kotEl);
  }

  // A missing memo reads as the empty text; a missing name or year fails the
  // identity read, which then leaves the caller's values.
  test::rawSql(plan.path(), QStringLiteral("UPDATE TILA SET fdtxtEdVuodenMemo = NULL, "
                                           "fdtxtTamanVuodenMemo = 'tämä', nimi = NULL"));
  QString tama, ed = QStringLiteral("x");
  EXPECT_TRUE(LueTilanMuistiinpanot(plan.path(), tama, ed));
  EXPECT_EQ(tama, QStringLiteral("tämä"));
  EXPECT_EQ(ed, QString());

  test::MessageScript script;
  script.then(ui::Ok);
  QString nimi = QStringLiteral("n"), vuosi = QStringLiteral("v");
  LueTilanTunnistetiedot(plan.path(), nimi, vuosi);
  EXPECT_TRUE(script.lastText().startsWith(kDiskError + QStringLiteral("\rVirhe nro.  94.")));
  EXPECT_EQ(nimi + vuosi, QStringLiteral("nv"));
}

TEST(FarmRecord, OlderPlanFiles) {
  NewPlan vanha(QStringLiteral("vanha"));
  vanha.withFarm();
  ASSERT_TRUE(TallennaSuunnittelutapa(vanha.path(), QStringLiteral("Tarkennettu"), true, 1, 1));
  for (const char* column : {"fdtxtTiltu", "iVahennettyLannoitus", "iLaajaperainenNurmituotanto",
                             "fdtxtTamanVuodenMemo", "fdtxtEdVuodenMemo"})
    test::rawSql(vanha.path(), QStringLiteral("ALTER TABLE TILA DROP COLUMN %1").arg(column));

  // Without the identification number: the empty text.
  QString nimi, vuosi, tunnus = QStringLiteral("ennallaan");
  LueTilanTunnistetiedot(vanha.path(), nimi, vuosi, tunnus);
  EXPECT_EQ(nimi, QStringLiteral("Mäkelän tila"));
  EXPECT_EQ(vuosi, QStringLiteral("2024"));
  EXPECT_EQ(tunnus, QString());

  // The mode reader serves the older plans; the reader of the options fails.
  QString tapa;
  bool kotEl = false;
  std::int16_t vahennetty = 0, laaja = 0;
  EXPECT_TRUE(LueSuunnittelutapa(vanha.path(), tapa, kotEl));
  EXPECT_EQ(tapa, QStringLiteral("Tarkennettu"));
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok);
  EXPECT_FALSE(LueSuunnittelutavat(vanha.path(), tapa, kotEl, vahennetty, laaja));
  EXPECT_TRUE(script.lastText().startsWith(kDiskError + QStringLiteral("\rVirhe nro.  3265.")));
  // Without the memo columns the memo reader fails with its report.
  QString tama, ed;
  EXPECT_FALSE(LueTilanMuistiinpanot(vanha.path(), tama, ed));
  EXPECT_TRUE(script.lastText().startsWith(errorReport(QStringLiteral("Lue tilan muistiinpanot"))));

  // A new plan made from it gets the empty identification number.
  NewPlan uusi(QStringLiteral("uusi"));
  {
    db::Database vanhaDb(vanha.path()), uusiDb(uusi.path());
    EXPECT_TRUE(KopioiTilatiedot(vanhaDb, uusiDb, QStringLiteral("2025")));
  }
  EXPECT_EQ(tilaValue(uusi.path(), QStringLiteral("fdtxtTiltu")), db::Value(QString()));
  LueTilanTunnistetiedot(uusi.path(), nimi, vuosi, tunnus);
  EXPECT_EQ(nimi, QStringLiteral("Mäkelän tila"));
  EXPECT_EQ(vuosi, QStringLiteral("2025"));
}

TEST(FarmRecordCopy, IntoNewPlanOnlyOnce) {
  NewPlan vanha(QStringLiteral("vanha")), uusi(QStringLiteral("uusi"));
  ASSERT_TRUE(TallennaTilatiedot(vanha.path(), QStringLiteral("Koivula"),
                                 QStringLiteral("987654321"), 2, 2, QStringLiteral("2024")));
  ASSERT_TRUE(TallennaSuunnittelutapa(vanha.path(), QStringLiteral("Tarkennettu"), true, 1, 1));
  test::rawSql(vanha.path(), QStringLiteral("UPDATE TILA SET laidunvyohyke = NULL"));
  {
    test::MessageScript none;
    db::Database vanhaDb(vanha.path()), uusiDb(uusi.path());
    EXPECT_TRUE(KopioiTilatiedot(vanhaDb, uusiDb, QStringLiteral("2025")));
  }
  QString nimi, vuosi, tunnus;
  LueTilanTunnistetiedot(uusi.path(), nimi, vuosi, tunnus);
  EXPECT_EQ(nimi, QStringLiteral("Koivula"));
  EXPECT_EQ(vuosi, QStringLiteral("2025"));
  EXPECT_EQ(tunnus, QStringLiteral("987654321"));
  EXPECT_EQ(tilaValue(uusi.path(), QStringLiteral("Viljelyvyohyke")), db::Value(std::int16_t(2)));
  // A missing value stays missing; the mode is not copied.
  EXPECT_TRUE(tilaValue(uusi.path(), QStringLiteral("laidunvyohyke")).isNull());
  EXPECT_EQ(tilaValue(uusi.path(), QStringLiteral("sSuunnittelutapa")), db::Value(QString()));

  // Into a plan that has a farm row: nothing changes, and the answer is yes.
  ASSERT_TRUE(TallennaTilatiedot(vanha.path(), QStringLiteral("Toinen"), QString(), 0, 0,
                                 QStringLiteral("2030")));
  const QByteArray before = uusi.bytes();
  {
    db::Database vanhaDb(vanha.path()), uusiDb(uusi.path());
    EXPECT_TRUE(KopioiTilatiedot(vanhaDb, uusiDb, QStringLiteral("2031")));
  }
  EXPECT_EQ(uusi.bytes(), before);

  // From a plan without a farm row: nothing to copy, yes.
  NewPlan tyhja(QStringLiteral("tyhja")), kohde(QStringLiteral("kohde"));
  {
    db::Database tyhjaDb(tyhja.path()), kohdeDb(kohde.path());
    EXPECT_TRUE(KopioiTilatiedot(tyhjaDb, kohdeDb, QStringLiteral("2025")));
  }
  EXPECT_EQ(tilaRows(kohde.path()), 0);
}

TEST(FarmRecord, FailedWriteLeavesFileAsItWasAndReports) {
  struct Case {
    const char* name;
    bool withFarm;
    std::function<bool(const QString&)> write;
    QString report;  // the start of the box; empty: no box
  };
  NewPlan vanha(QStringLiteral("vanha"));
  vanha.withFarm();
  const Case cases[] = {
      {"TallennaTilatiedot", false,
       [](const QString& p) {
         return TallennaTilatiedot(p, QStringLiteral("A"), QStringLiteral("1"), 0, 0,
                                   QStringLiteral("2025"));
       },
       QString()},
      {"TallennaSuunnitteluvuosi", true,
       [](const QString& p) { return TallennaSuunnitteluvuosi(p, QStringLiteral("2030")); },
       kDiskError + QStringLiteral("\rVirhe nro.  3043.")},
      {"TallennaSuunnittelutapa", true,
       [](const QString& p) { return TallennaSuunnittelutapa(p, QStringLiteral("T"), true, 1, 1); },
       kDiskError + QStringLiteral("\rVirhe nro.  3043.")},
      {"TallennaSallitutLannoitteet", true,
       [](const QString& p) { return TallennaSallitutLannoitteet(p, QStringLiteral("**")); },
       errorReport(QStringLiteral("Tallenna tilalla sallittavat lannoitteet."))},
      {"TallennaTilanMuistiinpanot", true,
       [](const QString& p) {
         return TallennaTilanMuistiinpanot(p, QStringLiteral("a"), QStringLiteral("b"));
       },
       errorReport(QStringLiteral("Tallenna tilan muistiinpanot"))},
      {"KopioiTilatiedot", false,
       [&vanha](const QString& p) {
         db::Database vanhaDb(vanha.path()), uusiDb(p);
         return KopioiTilatiedot(vanhaDb, uusiDb, QStringLiteral("2025"));
       },
       QString()},
  };
  for (const Case& c : cases) {
    NewPlan plan;
    if (c.withFarm) plan.withFarm();
    const QByteArray before = plan.bytes();
    test::MessageScript script;
    if (!c.report.isEmpty()) script.then(ui::Ok);
    db::testing::failAtWrite(1);
    EXPECT_FALSE(c.write(plan.path())) << c.name;
    db::testing::failAtWrite(0);
    if (!c.report.isEmpty()) {
      EXPECT_TRUE(script.lastText().startsWith(c.report)) << c.name;
    }
    EXPECT_EQ(plan.bytes(), before) << c.name;
  }
}

TEST(FarmRecord, ReadersReportAFileWithoutTheTable) {
  NewPlan plan;
  test::rawSql(plan.path(), QStringLiteral("DROP TABLE TILA"));
  test::MessageScript script;
  for (int i = 0; i < 4; ++i) script.then(ui::Ok);
  EXPECT_EQ(LueSuunnitteluvuosi(plan.path()), QString());
  EXPECT_TRUE(script.lastText().startsWith(kDiskError + QStringLiteral("\rVirhe nro.  3078.")));
  QString nimi = QStringLiteral("n"), vuosi = QStringLiteral("v");
  LueTilanTunnistetiedot(plan.path(), nimi, vuosi);
  EXPECT_TRUE(script.lastText().startsWith(kDiskError));
  EXPECT_EQ(nimi + vuosi, QStringLiteral("nv"));
  QString maski = QStringLiteral("*");
  EXPECT_FALSE(LueSallitutLannoitteet(plan.path(), maski));
  EXPECT_TRUE(script.lastText().startsWith(
      errorReport(QStringLiteral("Lue tilalla sallittavat lannoitteet."))));
  EXPECT_EQ(maski, QStringLiteral("*"));
  QString tama, ed;
  EXPECT_FALSE(LueTilanMuistiinpanot(plan.path(), tama, ed));
  EXPECT_TRUE(script.lastText().startsWith(errorReport(QStringLiteral("Lue tilan muistiinpanot"))));
  EXPECT_EQ(script.count(), 4);
}
