// SPDX-License-Identifier: MIT
// The crop-plan store: a plan row with its manure and seed rows saved,
// loaded and deleted, and the cereal row field for field.
#include <gtest/gtest.h>

#include <QSet>
#include <variant>

#include "plandb/Levyvirhe.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/PlanRecordFill.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

using test::kLevyvirhe;

// A grassland row reduced to what the store itself needs.
struct NurmiKoe {
  std::int32_t keyNurmi = 0, fKeyLohko = 0, fKeyLanta = 0, fKeySiemen = 0;
  QString mikaVuosi;
  std::int16_t lannanKaytto = 0, siemenenKaytto = 0;
  QString txtKasvilaji;
};
namespace nurmi {
using R = NurmiKoe;
const PlanColumn<R> kSarakkeet[] = {
    PLAN_LINK(keyNurmi),        PLAN_LINK(fKeyLohko),       PLAN_LINK(fKeyLanta),
    PLAN_LINK(fKeySiemen),      PLAN_LINK(mikaVuosi),       PLAN_FIELD(lannanKaytto),
    PLAN_FIELD(siemenenKaytto), PLAN_CUT(txtKasvilaji, 25),
};
}  // namespace nurmi

// Every column of a row as text, for comparing rows.
QStringList rivi(db::Database& d, const QString& sql, const db::Params& p = {}) {
  db::Recordset rs = d.openQuery(sql, p);
  QStringList out;
  for (; !rs.eof(); rs.moveNext()) {
    QStringList r;
    for (int i = 0; i < rs.fieldCount(); ++i)
      r << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).toText());
    out << r.join(QLatin1Char('|'));
  }
  return out;
}

QVariant kyselynArvo(const QString& polku, const QString& sql, const db::Params& p = {}) {
  db::Database d(polku);
  db::Recordset rs = d.openQuery(sql, p);
  return rs.eof() ? QVariant() : rs.field(0).value().toVariant();
}

int rivejaTaulussa(const QString& polku, const QString& taulu) {
  return kyselynArvo(polku, QStringLiteral("SELECT COUNT(*) FROM ") + taulu).toInt();
}

clsLanta merkinta(std::int16_t maara, float saantiN) {
  clsLanta l;
  l.milleLevityskerralle = -1;
  l.keyLantalaji = 3;
  l.levitystapa = 4;
  l.maara = maara;
  l.lantanimi = QStringLiteral("Naudan lietelanta");
  l.pitoisuusN = 3.6f;
  l.pitoisuusP = 0.5f;
  l.pitoisuusK = 3.0f;
  l.hyvKayttoN = 85;
  l.hyvKayttoP = 85;
  l.hyvKayttoK = 100;
  l.saantiN = saantiN;
  l.saantiP = 9.5f;
  l.saantiK = 90;
  l.saantiEuN = 40;
  l.saantiEuP = 9;
  l.seurVuodenN = -12;
  l.seurVuodenEuN = -10;
  l.tilPaino = 1000;
  l.maaranIlmoitustapa = -1;
  l.saantiKokonaisN = 108.5f;
  return l;
}

class CropPlanStore : public ::testing::Test {
 protected:
  void SetUp() override {
    test::rawSql(plan.path(), QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko) VALUES "
                                             "(1, 'Kotipelto'), (2, 'Rantapelto')"));
  }
  void TearDown() override { db::testing::failAtWrite(0); }

  // A cereal plan with two manure entries and a seed row.
  void viljaLannallaJaSiemenella() {
    gViljaSuunnitelma.txtKasvilaji = QStringLiteral("Ohra");
    gViljaSuunnitelma.lannanKaytto = 2;
    gViljaSuunnitelma.siemenenKaytto = 1;
    gLannat.PoistaKaikkiLannat();
    gLannat.LisaaLanta(merkinta(30, 40.5f));
    gLannat.LisaaLanta(merkinta(20, 27));
    gSiemenSuunnitelma = {0,  0,     {},  QStringLiteral("Vilde"),   500,  45,
                          95, 240.5, 420, QStringLiteral("Timotei"), 12.5, 29};
  }

  QString linkit(int lohko) {
    db::Database d(plan.path());
    return rivi(d,
                QStringLiteral("SELECT tauluTamaVuosi, fKeyTamaVuosi, fKeyVilja, fKeyNurmi, "
                               "tauluEdVuosi, fKeyEdVuosi FROM LOHKOT WHERE keyLohko = ?"),
                {lohko})
        .value(0);
  }

  // Runs the operation with its n-th write failing. When it fails, the plan
  // file must be as it was and the last message begin with `viesti` (with a
  // null `viesti`: any message shown is the disk-error box naming the cause).
  template <class F>
  bool kirjoitusEpaonnistuu(int n, F operaatio, const QString& viesti) {
    db::closeIdleConnections();
    const QByteArray ennen = test::readFile(plan.path());
    test::MessageScript script;
    script.acceptAll();
    db::testing::failAtWrite(n);
    const bool ok = operaatio();
    db::testing::failAtWrite(0);
    if (ok) return false;
    if (viesti.isNull()) {
      for (const QString& t : script.texts())
        EXPECT_TRUE(t.startsWith(kLevyvirhe)) << "write " << n << ": " << t.toStdString();
    } else {
      EXPECT_TRUE(script.lastText().startsWith(viesti)) << "write " << n;
    }
    db::closeIdleConnections();
    EXPECT_EQ(test::readFile(plan.path()), ennen) << "write " << n;
    return true;
  }

  test::TempPlan plan;
};

}  // namespace

TEST(CerealRow, ColumnListCoversEveryColumnOfTheTableOnce) {
  test::TempPlan plan;
  db::Database d(plan.path());
  QSet<QString> taulussa;
  for (const db::FieldInfo& f : d.fields(QStringLiteral("VILJA")))
    taulussa.insert(f.name.toLower());
  QSet<QString> listassa;
  QStringList linkit;
  for (const auto& c : viljaSarakkeet()) {
    EXPECT_FALSE(listassa.contains(QString::fromLatin1(c.name).toLower())) << c.name;
    listassa.insert(QString::fromLatin1(c.name).toLower());
    if (c.kind == ColumnKind::Link) linkit << QString::fromLatin1(c.name);
  }
  EXPECT_EQ(listassa, taulussa);
  EXPECT_EQ(linkit, (QStringList{"keyVilja", "fKeyLohko", "fKeyLanta", "fKeySiemen", "mikaVuosi"}));
}

TEST_F(CropPlanStore, CerealPlanRoundTripsFieldForField) {
  test::fillDistinct(gViljaSuunnitelma, viljaSarakkeet());
  gViljaSuunnitelma.sallitutLan = QStringLiteral("10110");
  gViljaSuunnitelma.seurVuodenN = -12;  // held negated, stored as held
  viljaLannallaJaSiemenella();
  const tViljaSuunnitelma tallennettu = gViljaSuunnitelma;
  const clsLanta lanta1 = *gLannat.HaeLanta(1), lanta2 = *gLannat.HaeLanta(2);
  const tSiemenSuunnitelma siemen = gSiemenSuunnitelma;

  test::MessageScript eiViesteja;
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  EXPECT_EQ(linkit(1), QStringLiteral("VILJA|1|1|0|UUSI |0"));
  EXPECT_EQ(kyselynArvo(plan.path(), "SELECT seurVuodenN FROM VILJA").toInt(), -12);
  EXPECT_EQ(kyselynArvo(plan.path(), "SELECT sallitutLan FROM VILJA").toString(),
            QStringLiteral("10110").leftJustified(100));

  gViljaSuunnitelma = {};
  gLannat.PoistaKaikkiLannat();
  NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  ASSERT_TRUE(LueViljaSuunnitelma(plan.path(), 1));

  tViljaSuunnitelma odotettu = tallennettu;
  odotettu.keyVilja = 1;
  odotettu.fKeyLohko = 1;
  odotettu.fKeyLanta = 2;
  odotettu.fKeySiemen = 1;
  odotettu.mikaVuosi = kUusi;
  for (const auto& c : viljaSarakkeet()) {
    tViljaSuunnitelma a = odotettu, b = gViljaSuunnitelma;
    // Compare one column at a time, so a failure names it.
    std::visit([&](auto m) { EXPECT_TRUE(test::field(a, m) == test::field(b, m)) << c.name; },
               c.member);
  }
  EXPECT_EQ(gViljaSuunnitelma, odotettu);

  ASSERT_EQ(gLannat.LevityskertojenLkm(), 2);
  clsLanta k1 = lanta1, k2 = lanta2;
  k1.keyLanta = 1, k1.fKeyLohko = 1, k1.fKeySuunnitelma = 1;
  k2.keyLanta = 2, k2.fKeyLohko = 1, k2.fKeySuunnitelma = 1;
  EXPECT_EQ(*gLannat.HaeLanta(1), k1);
  EXPECT_EQ(*gLannat.HaeLanta(2), k2);

  tSiemenSuunnitelma s = siemen;
  s.keySiemen = 1, s.fKeyLohko = 1, s.mikaVuosi = kUusi;
  EXPECT_EQ(gSiemenSuunnitelma, s);
  EXPECT_EQ(eiViesteja.count(), 0);
}

TEST_F(CropPlanStore, TextsAreCutToTheirWidths) {
  gViljaSuunnitelma.lanNimi0 = QString(30, QLatin1Char('a'));
  gViljaSuunnitelma.lblLanta = QString(90, QLatin1Char('b'));
  gViljaSuunnitelma.BLanNimi = QString(30, QLatin1Char('c'));
  gViljaSuunnitelma.txtMuistilappu = QString(300, QLatin1Char('d'));
  gViljaSuunnitelma.lajikenimi = QString(25, QLatin1Char('e'));
  gViljaSuunnitelma.sKasvinsuojelu = QString(70, QLatin1Char('f'));
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  ASSERT_TRUE(LueViljaSuunnitelma(plan.path(), 1));
  EXPECT_EQ(gViljaSuunnitelma.lanNimi0, QString(30, QLatin1Char('a')));
  EXPECT_EQ(gViljaSuunnitelma.lblLanta, QString(85, QLatin1Char('b')));
  EXPECT_EQ(gViljaSuunnitelma.BLanNimi, QString(25, QLatin1Char('c')));
  EXPECT_EQ(gViljaSuunnitelma.txtMuistilappu, QString(255, QLatin1Char('d')));
  EXPECT_EQ(gViljaSuunnitelma.lajikenimi, QString(20, QLatin1Char('e')));
  EXPECT_EQ(gViljaSuunnitelma.sKasvinsuojelu, QString(60, QLatin1Char('f')));
}

TEST_F(CropPlanStore, OlderRowsReadTheirNewerColumnsEmptyAndFailOnOtherNulls) {
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  test::rawSql(plan.path(),
               QStringLiteral("UPDATE VILJA SET sKasvinsuojelu = NULL, bLannan15kgP = "
                              "NULL, sLajikkeenMaalaji = NULL, sLajikkeenAlue = NULL"));
  gViljaSuunnitelma.sKasvinsuojelu = QStringLiteral("vanha");
  gViljaSuunnitelma.bLannan15kgP = true;
  ASSERT_TRUE(LueViljaSuunnitelma(plan.path(), 1));
  EXPECT_EQ(gViljaSuunnitelma.sKasvinsuojelu, QString());
  EXPECT_FALSE(gViljaSuunnitelma.bLannan15kgP);
  EXPECT_EQ(gViljaSuunnitelma.sLajikkeenMaalaji, QString());
  EXPECT_EQ(gViljaSuunnitelma.sLajikkeenAlue, QString());

  test::rawSql(plan.path(), QStringLiteral("UPDATE VILJA SET lanNimi0 = NULL"));
  test::MessageScript eiViesteja;  // the reader says nothing; its caller reports
  EXPECT_FALSE(LueViljaSuunnitelma(plan.path(), 1));
  EXPECT_FALSE(LueViljaSuunnitelma(plan.path(), 7));
}

TEST(CerealRow, FertilizerNutrientsOfSpringAndAutumnCereals) {
  const LannoitteenPitoisuudet y1{26, 2, 5}, y2{20, 3.5, 9};
  tViljaSuunnitelma s;
  s.lanKg = 400;      // 104, 8, 20
  s.syysvilKg = 150;  // 30, 5.25 -> 5, 13.5 -> 14
  AsetaLannoitteidenRavinteet(s, &y1, &y2);
  EXPECT_EQ(s.saantiLanN, 134);
  EXPECT_EQ(s.saantiLanP, 13);
  EXPECT_EQ(s.saantiLanK, 34);
  EXPECT_EQ(s.saantiLanNsvKevat, 0);

  s.syysvilja = -1;
  AsetaLannoitteidenRavinteet(s, &y1, &y2);
  EXPECT_EQ(s.saantiLanN, 104);
  EXPECT_EQ(s.saantiLanNsvKevat, 30);
  EXPECT_EQ(s.saantiLanP, 13);

  AsetaLannoitteidenRavinteet(s, nullptr, nullptr);
  EXPECT_EQ(s.saantiLanN + s.saantiLanP + s.saantiLanK + s.saantiLanNsvKevat, 0);
}

TEST_F(CropPlanStore, GroupChangeRepointsTheParcelAndRemovesTheOldRow) {
  viljaLannallaJaSiemenella();
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));

  // A grassland plan whose row gets the same key as the cereal row had.
  NurmiKoe nurmiSuunnitelma;
  nurmiSuunnitelma.txtKasvilaji = QStringLiteral("Timotei");
  nurmiSuunnitelma.lannanKaytto = 1;
  // The records are given: the program-wide ones stay as they were.
  clsColLanta lannat;
  lannat.LisaaLanta(merkinta(15, 20));
  tSiemenSuunnitelma siemen;
  gLannat.PoistaKaikkiLannat();
  PlanRecordOf<NurmiKoe> nurmiTietue(nurmiSuunnitelma, nurmi::kSarakkeet);
  test::MessageScript eiViesteja;
  ASSERT_TRUE(saveCropPlan(kUusi, plan.path(), kNurmi, 1, nurmiTietue, lannat, siemen));

  // The cereal link keeps its old key.
  EXPECT_EQ(linkit(1), QStringLiteral("NURMI|1|1|1|UUSI |0"));
  EXPECT_EQ(rivejaTaulussa(plan.path(), "VILJA"), 0);
  EXPECT_EQ(rivejaTaulussa(plan.path(), "SIEMEN"), 0);
  {
    db::Database d(plan.path());
    // Only the new manure row is left, its key after the former highest.
    EXPECT_EQ(rivi(d, "SELECT keyLanta, fKeyLohko, fKeySuunnitelma, maara FROM LANTA"),
              QStringList{"3|1|1|15"});
    EXPECT_EQ(rivi(d, "SELECT keyNurmi, fKeyLanta, fKeySiemen, mikaVuosi, txtKasvilaji FROM NURMI"),
              QStringList{"1|3|0|UUSI |Timotei"});
  }

  // Read back through the same list.
  nurmiSuunnitelma = {};
  lannat.PoistaKaikkiLannat();
  ASSERT_TRUE(readCropPlan(plan.path(), *cropGroup(kNurmi), nurmiTietue, lannat, siemen, 1));
  EXPECT_EQ(nurmiSuunnitelma.txtKasvilaji, QStringLiteral("Timotei"));
  EXPECT_EQ(nurmiSuunnitelma.fKeyLanta, 3);
  ASSERT_EQ(lannat.LevityskertojenLkm(), 1);
  EXPECT_EQ(lannat.HaeLanta(1)->maara, 15);
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 0);

  // A grassland row is deleted with its manure rows without its record.
  EXPECT_TRUE(PoistaSuunnitelmarivi(plan.path(), kNurmi, 1));
  EXPECT_EQ(rivejaTaulussa(plan.path(), "NURMI"), 0);
  EXPECT_EQ(rivejaTaulussa(plan.path(), "LANTA"), 0);
}

TEST_F(CropPlanStore, ManureKeysContinueFromTheHighestAndStrayRowsAreReplaced) {
  test::rawSql(
      plan.path(),
      QStringLiteral("INSERT INTO LANTA (keyLanta, fKeyLohko, fKeySuunnitelma, maara) VALUES "
                     "(7, 2, 4, 50), (5, 1, 99, 66)"));
  viljaLannallaJaSiemenella();
  gLannat.LisaaLanta(merkinta(10, 1));
  gViljaSuunnitelma.lannanKaytto = 3;
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  {
    db::Database d(plan.path());
    EXPECT_EQ(rivi(d, "SELECT keyLanta, fKeyLohko, fKeySuunnitelma FROM LANTA ORDER BY keyLanta"),
              (QStringList{"7|2|4", "8|1|1", "9|1|1", "10|1|1"}));
  }
  EXPECT_EQ(kyselynArvo(plan.path(), "SELECT fKeyLanta FROM VILJA").toInt(), 10);

  // The stray row of the parcel never comes back into its plan.
  ASSERT_TRUE(LueViljaSuunnitelma(plan.path(), 1));
  ASSERT_EQ(gLannat.LevityskertojenLkm(), 3);
  for (std::int16_t i = 1; i <= 3; ++i) EXPECT_NE(gLannat.HaeLanta(i)->maara, 66);
}

TEST_F(CropPlanStore, PlanWithoutManureOrSeed) {
  // An older seed row of the parcel is not read into a plan without seed.
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO SIEMEN (keySiemen, fKeyLohko, lajike0) "
                                           "VALUES (4, 1, 'Vanha')"));
  gLannat.LisaaLanta(merkinta(30, 1));  // ignored: the plan uses no manure
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  EXPECT_EQ(kyselynArvo(plan.path(), "SELECT fKeyLanta FROM VILJA").toInt(), 0);
  EXPECT_EQ(kyselynArvo(plan.path(), "SELECT fKeySiemen FROM VILJA").toInt(), 0);
  EXPECT_EQ(rivejaTaulussa(plan.path(), "LANTA"), 0);

  gSiemenSuunnitelma.lajike0 = QStringLiteral("Jotain");
  ASSERT_TRUE(LueViljaSuunnitelma(plan.path(), 1));
  EXPECT_EQ(gSiemenSuunnitelma, tSiemenSuunnitelma{});
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 0);

  // Deleting it runs no manure delete: a row carrying its keys stays.
  test::rawSql(plan.path(), QStringLiteral("INSERT INTO LANTA (keyLanta, fKeyLohko, "
                                           "fKeySuunnitelma) VALUES (1, 1, 1)"));
  EXPECT_TRUE(PoistaSuunnitelmarivi(plan.path(), kVilja, 1));
  EXPECT_EQ(rivejaTaulussa(plan.path(), "LANTA"), 1);
  EXPECT_EQ(rivejaTaulussa(plan.path(), "SIEMEN"), 1);
}

TEST_F(CropPlanStore, ReadersFailSilently) {
  viljaLannallaJaSiemenella();
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  test::MessageScript eiViesteja;

  // A plan using manure with no manure row at all in the table.
  test::rawSql(plan.path(), QStringLiteral("DELETE FROM LANTA"));
  EXPECT_FALSE(LueLohkonLannat(plan.path(), 1));
  EXPECT_FALSE(LueViljaSuunnitelma(plan.path(), 1));

  // A missing seed row leaves the seed record as it was.
  test::rawSql(plan.path(),
               QStringLiteral("UPDATE VILJA SET lannanKaytto = 0; DELETE FROM SIEMEN"));
  gSiemenSuunnitelma.lajike0 = QStringLiteral("Ennallaan");
  EXPECT_FALSE(LueSiemenSuunnitelma(plan.path(), 1));
  EXPECT_FALSE(LueViljaSuunnitelma(plan.path(), 1));
  EXPECT_EQ(gSiemenSuunnitelma.lajike0.trimmed(), QStringLiteral("Ennallaan"));

  // A code that is no crop group reads nothing; a key not in the table neither.
  EXPECT_FALSE(readCropPlan(plan.path(), kUusi, 1));
  EXPECT_FALSE(readCropPlan(plan.path(), kMarja, 1));
}

TEST_F(CropPlanStore, SaveMessages) {
  test::MessageScript script;
  script.acceptAll();
  // Not a crop group, a missing parcel, a writer that fails (its table is gone).
  EXPECT_FALSE(TallennaLohkonSuunnitelma(kUusi, plan.path(), QStringLiteral("KUKKA"), 1));
  EXPECT_FALSE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 9));
  test::rawSql(plan.path(), QStringLiteral("DROP TABLE MUUT"));
  EXPECT_FALSE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kMuut, 1));
  // The store is one transaction and leaves the plan whole: no box says its
  // structure may be wrong; the caller names the cause (the error kept).
  EXPECT_EQ(script.count(), 0) << script.texts().join(u'|').toStdString();
  EXPECT_EQ(currentError().number, 3078);  // no such table
  EXPECT_EQ(rivejaTaulussa(plan.path(), "VILJA"), 0);

  // A manure row that cannot be written: its disk-error box only.
  script.clear();
  test::rawSql(plan.path(), QStringLiteral("ALTER TABLE LANTA DROP COLUMN saantiKokonaisN"));
  viljaLannallaJaSiemenella();
  EXPECT_FALSE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  ASSERT_EQ(script.count(), 1);
  EXPECT_TRUE(script.texts()[0].startsWith(kLevyvirhe + QStringLiteral("\rVirhe nro.  3265.")));
  EXPECT_EQ(rivejaTaulussa(plan.path(), "VILJA"), 0);
  EXPECT_EQ(rivejaTaulussa(plan.path(), "SIEMEN"), 0);
}

TEST_F(CropPlanStore, LinkToAMissingRowIsReportedAndTheNewRowKept) {
  // The parcel points to a cereal row that is gone, whose key the new row gets.
  test::rawSql(plan.path(), QStringLiteral("UPDATE LOHKOT SET tauluTamaVuosi = 'VILJA', "
                                           "fKeyTamaVuosi = 1 WHERE keyLohko = 1"));
  test::MessageScript script;
  script.acceptAll();
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  EXPECT_EQ(script.texts(), QStringList{kLevyvirhe});
  EXPECT_EQ(linkit(1), QStringLiteral("VILJA|1|1|0|UUSI |0"));
  EXPECT_EQ(rivejaTaulussa(plan.path(), "VILJA"), 1);
}

TEST_F(CropPlanStore, PlanOfAnotherYearIsLinkedAndNothingRemoved) {
  viljaLannallaJaSiemenella();
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  gViljaSuunnitelma.lannanKaytto = 0;
  ASSERT_TRUE(TallennaLohkonSuunnitelma(QStringLiteral("EDELL"), plan.path(), kVilja, 1));
  EXPECT_EQ(linkit(1), QStringLiteral("VILJA|1|1|0|VILJA|2"));
  EXPECT_EQ(rivejaTaulussa(plan.path(), "VILJA"), 2);
  EXPECT_EQ(rivejaTaulussa(plan.path(), "LANTA"), 2);
  EXPECT_EQ(rivejaTaulussa(plan.path(), "SIEMEN"), 2);
}

TEST_F(CropPlanStore, DeleteMessages) {
  viljaLannallaJaSiemenella();
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  test::MessageScript script;
  script.acceptAll();
  EXPECT_FALSE(PoistaSuunnitelmarivi(plan.path(), kUusi, 1));
  EXPECT_FALSE(PoistaSuunnitelmarivi(QStringLiteral("/ei/ole.s90"), kUusi, 1));
  EXPECT_EQ(script.count(), 0);
  EXPECT_FALSE(PoistaSuunnitelmarivi(plan.path(), kVilja, 5));
  EXPECT_EQ(script.texts(), QStringList{kLevyvirhe});

  // The parcel's links are the caller's to change.
  EXPECT_TRUE(PoistaSuunnitelmarivi(plan.path(), kVilja, 1));
  EXPECT_EQ(rivejaTaulussa(plan.path(), "VILJA") + rivejaTaulussa(plan.path(), "LANTA") +
                rivejaTaulussa(plan.path(), "SIEMEN"),
            0);
  EXPECT_EQ(linkit(1), QStringLiteral("VILJA|1|1|0|UUSI |0"));
}

TEST_F(CropPlanStore, FailureAtAnyWriteLeavesThePlanAsItWas) {
  viljaLannallaJaSiemenella();
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  gViljaSuunnitelma.txtKasvilaji = QStringLiteral("Kaura");
  gLannat.LisaaLanta(merkinta(5, 1));
  gViljaSuunnitelma.lannanKaytto = 3;

  // Bounded: a store that never gets past a failing write must fail here, not hang.
  int epaonnistui = 0;
  while (epaonnistui < 50 &&
         kirjoitusEpaonnistuu(
             epaonnistui + 1,
             [&] { return TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1); }, QString()))
    ++epaonnistui;
  // Purge, three manure rows, seed, plan row, parcel, old plan row, old seed row.
  EXPECT_EQ(epaonnistui, 9);
  EXPECT_EQ(linkit(1), QStringLiteral("VILJA|2|2|0|UUSI |0"));
  EXPECT_EQ(kyselynArvo(plan.path(), "SELECT txtKasvilaji FROM VILJA").toString(),
            QStringLiteral("Kaura"));
  EXPECT_EQ(rivejaTaulussa(plan.path(), "LANTA"), 3);
  EXPECT_EQ(rivejaTaulussa(plan.path(), "SIEMEN"), 1);
}

TEST_F(CropPlanStore, FailedDeleteLeavesThePlanAsItWas) {
  viljaLannallaJaSiemenella();
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  const QString viesti = kLevyvirhe + QStringLiteral("\rVirhe nro.  3043.");
  for (int n = 1; n <= 3; ++n)
    EXPECT_TRUE(kirjoitusEpaonnistuu(
        n, [&] { return PoistaSuunnitelmarivi(plan.path(), kVilja, 1); }, viesti));
  EXPECT_EQ(rivejaTaulussa(plan.path(), "VILJA"), 1);
}

namespace {

// What a list read leaves: its answer, the current error, and the records
// it fills (the cereal plan's list fields, the manure and the seed rows).
QString listanLuku(bool luettu) {
  QStringList lannat;
  for (std::int16_t i = 1; i <= gLannat.LevityskertojenLkm(); ++i)
    lannat << QString::number(gLannat.HaeLanta(i)->keyLanta) + u':' +
                  QString::number(gLannat.HaeLanta(i)->maara);
  const QString tulos = QStringList{QString::number(luettu),
                                    QString::number(currentError().number),
                                    gViljaSuunnitelma.txtKasvilaji,
                                    QString::number(gViljaSuunnitelma.KasviList),
                                    QString::number(double(gViljaSuunnitelma.lanKg)),
                                    lannat.join(u','),
                                    gSiemenSuunnitelma.lajike0.trimmed()}
                            .join(u'|');
  clearCurrentError();
  gViljaSuunnitelma = tViljaSuunnitelma{};
  gLannat.PoistaKaikkiLannat();
  gSiemenSuunnitelma = tSiemenSuunnitelma{};
  return tulos;
}

}  // namespace

// The open's reader of many plans answers each plan as the lookup of that
// plan does, whatever the file holds: manure rows of several parcels (keys
// stored as fractions among them), rows gone, values that fail, and keys
// that fail, which leave the table to the lookups.
TEST_F(CropPlanStore, ListReaderReadsEachPlanAsTheLookupReadsIt) {
  viljaLannallaJaSiemenella();
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 1));
  viljaLannallaJaSiemenella();
  gViljaSuunnitelma.txtKasvilaji = QStringLiteral("Kaura");
  ASSERT_TRUE(TallennaLohkonSuunnitelma(kUusi, plan.path(), kVilja, 2));
  const struct {
    const char* tapaus;
    const char* sql;
  } tapaukset[] = {
      {"as stored", ""},
      {"a fraction of a parcel key among the manure rows",
       "INSERT INTO LANTA (keyLanta, fKeyLohko, fKeySuunnitelma, maara) VALUES (50, 1.4, 1, 7), "
       "(51, 2.6, 2, 8)"},
      {"a manure value that fails", "UPDATE LANTA SET maara = 'paljon' WHERE keyLanta = 51"},
      {"a manure key that fails",
       "UPDATE LANTA SET maara = 5, fKeyLohko = 'x' WHERE keyLanta = 51"},
      {"no manure rows at all", "DELETE FROM LANTA"},
      {"the seed row gone", "DELETE FROM SIEMEN WHERE fKeyLohko = 2"},
      {"a plan value that fails", "UPDATE VILJA SET lanKg = 'paljon' WHERE fKeyLohko = 1"},
      {"a plan row gone", "DELETE FROM VILJA WHERE fKeyLohko = 2"},
  };
  test::MessageScript eiViesteja;
  for (const auto& t : tapaukset) {
    if (*t.sql) test::rawSql(plan.path(), QString::fromUtf8(t.sql));
    CropPlanListReader lukija(plan.path());
    for (const std::int32_t avain : {1, 2, 3}) {
      const QString yksitellen = listanLuku(readCropPlanListFields(plan.path(), kVilja, avain));
      EXPECT_EQ(listanLuku(lukija.read(kVilja, avain)).toStdString(), yksitellen.toStdString())
          << t.tapaus << ", plan " << avain;
    }
    EXPECT_FALSE(lukija.read(kUusi, 1)) << t.tapaus;
  }
}

// A plan from elsewhere may index a key that repeats. The reader then finds
// the row the lookup through the index finds, the first in the index's
// order, whichever order the rows were stored in and whatever the index
// holds after the key.
TEST_F(CropPlanStore, ListReaderFindsTheLookupsRowAmongRepeatedKeys) {
  // Stored out of key order, each key twice; by text, 9's rows run the other way.
  test::rawSql(
      plan.path(),
      QStringLiteral("DROP INDEX \"VILJA$ViljaInd\"; DROP INDEX \"SIEMEN$SiemenInd\"; "
                     "INSERT INTO VILJA (keyVilja, fKeyLohko, txtKasvilaji, siemenenKaytto, "
                     "fKeySiemen) VALUES (9, 1, 'Ohra', 1, 4), (7, 2, 'Ruis', 1, 4), "
                     "(9, 3, 'Kaura', 1, 2), (7, 4, 'Vehnä', 1, 2), (3, 5, 'Rypsi', 0, 0); "
                     "INSERT INTO SIEMEN (keySiemen, lajike0) VALUES (4, 'Vilde'), (2, 'Kaisla'), "
                     "(4, 'Arve'), (2, 'Harmaa')"));
  const struct {
    const char* tapaus;
    const char* vilja;
    const char* siemen;
  } indeksit[] = {
      {"the key alone", "keyVilja", "keySiemen"},
      {"the key descending", "keyVilja DESC", "keySiemen DESC"},
      {"the key and a text", "keyVilja, txtKasvilaji", "keySiemen, lajike0"},
  };
  test::MessageScript eiViesteja;
  for (const auto& ix : indeksit) {
    test::rawSql(plan.path(), QStringLiteral("DROP INDEX IF EXISTS \"VILJA$ViljaInd\"; "
                                             "DROP INDEX IF EXISTS \"SIEMEN$SiemenInd\"; "
                                             "CREATE INDEX \"VILJA$ViljaInd\" ON VILJA (%1); "
                                             "CREATE INDEX \"SIEMEN$SiemenInd\" ON SIEMEN (%2)")
                                  .arg(QString::fromUtf8(ix.vilja), QString::fromUtf8(ix.siemen)));
    CropPlanListReader lukija(plan.path());
    for (const std::int32_t avain : {9, 7, 3, 1}) {
      const QString yksitellen = listanLuku(readCropPlanListFields(plan.path(), kVilja, avain));
      EXPECT_EQ(listanLuku(lukija.read(kVilja, avain)).toStdString(), yksitellen.toStdString())
          << ix.tapaus << ", plan " << avain;
    }
  }
  // The lookups themselves: the key and a text find 9's row by its text.
  EXPECT_EQ(listanLuku(readCropPlanListFields(plan.path(), kVilja, 9)).section(u'|', 2, 2),
            QStringLiteral("Kaura"));
}
