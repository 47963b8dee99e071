// SPDX-License-Identifier: MIT
// The window-free part of the plan window's commands: what a crop planning
// window is handed, the balance basis, and the writes of several rows, each
// of which leaves the plan file as it was when any of its writes fails.
#include <gtest/gtest.h>

#include <QHash>

#include "commands/PlanCommands.h"
#include "cropforms/frame/CropPlanningWindow.h"
#include "frame/RollOverQuestions.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowState.h"
#include "platform/db/Database.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

// Stands in for a crop planning window without any widgets. Texts and tags are stored under the
// control's name, so a test can ask what was written where; the functions the tests have no use
// for do nothing.
struct FakeWindow : CropPlanningWindow {
  explicit FakeWindow(QString n) : nimi_(std::move(n)) {}
  QString nimi() const override { return nimi_; }
  void nollaa() override {}
  void tayta() override {}
  void naytaModaalisena() override {}
  QString otsikko() const override { return otsikko_; }
  void asetaOtsikko(const QString& o) override { otsikko_ = o; }
  void asetaTeksti(const QString& o, const QString& t) override { tekstit[o] = t; }
  void asetaTagi(const QString& o, const QString& t) override { tagit[o] = t; }
  // Lets a test choose the state of the check box that sets the carried potassium to zero.
  std::int16_t chkSiirtyvaKonNolla() const override { return kNolla; }
  void asetaLannanKorostus(bool) override {}
  QString nimi_, otsikko_;
  QHash<QString, QString> tekstit, tagit;
  std::int16_t kNolla = 0;
};

// A parcel with nothing but carried nutrients, in the order N, P, K, ympN, ympP. The casts narrow
// to the 16-bit fields, so the arguments must fit in them.
tLohko siirtyvat(int n, int p, int k, int ympN, int ympP) {
  tLohko l;
  l.edVuodenN = std::int16_t(n);
  l.edVuodenP = std::int16_t(p);
  l.edVuodenK = std::int16_t(k);
  l.edVuodenYmpN = std::int16_t(ympN);
  l.edVuodenYmpP = std::int16_t(ympP);
  return l;
}

// Every row of every table, as text: equal dumps mean an unchanged plan.
QString dump(const QString& polku) {
  db::Database d(polku);
  QString out;
  for (const QString& t : d.tableNames()) {
    db::Recordset rs = d.openQuery(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
    for (; !rs.eof(); rs.moveNext()) {
      out += t + u':';
      // The table name and the bar after each value keep neighbouring values apart: "1|23|" and
      // "12|3|" differ, though the digits are the same.
      for (int i = 0; i < rs.fieldCount(); ++i) out += rs.field(i).toText() + u'|';
      out += u'\n';
    }
  }
  return out;
}

// Returns the first column of all rows joined with commas, so one string comparison checks the
// values, their number and their order. The file is opened anew, apart from the operation under
// test.
QString kysy(const QString& polku, const QString& sql) {
  db::Database d(polku);
  db::Recordset rs = d.openQuery(sql);
  QStringList r;
  for (; !rs.eof(); rs.moveNext()) r << rs.field(0).toText();
  return r.join(u',');
}

void lisaaNayte(clsColLohkonNaytteet& n, int nro, bool paa, const QString& maalaji,
                const QString& pLuokka) {
  // The arguments go by position. Only the number, the main sample flag, the soil type and the
  // phosphorus class vary; the rest are fixed or empty.
  n.LisaaNayteArvoina(0, nro, paa, QString::number(nro), {}, 20, QStringLiteral("vm"), maalaji, {},
                      {}, 0, QStringLiteral("6.1"), QStringLiteral("Hyvä"), {}, {}, {}, pLuokka, {},
                      {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
}

// Gives each test its own plan file and message script. Parcel 1 has a cereal plan with a manure
// row, parcel 2 has no plan, and both have a sample, a bookkeeping row and a map link.
struct Kirjoitukset : ::testing::Test {
  test::TempPlan plan;
  test::MessageScript boxes;

  void SetUp() override {
    boxes.acceptAll();
    // The current parcel, its samples and the plan window state are globals that outlive a test,
    // so they are emptied before each one.
    gLohko = tLohko();
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    gSuunnitelmaikkuna.reset();
    test::rawSql(
        plan.path(),
        QStringLiteral(
            "INSERT INTO LOHKOT (keyLohko, Lohko, perLohTunnus, kasvuLohTunnus, Pala, "
            "tauluTamaVuosi, fKeyTamaVuosi, fKeyVilja, fKeyKalSu, sNumeroListassa) VALUES "
            "(1, 'Koti', 'P1', 'A', 3, 'VILJA', 5, 5, 0, '01'),"
            "(2, 'Ranta', 'P2', 'B', 2, 'UUSI ', 0, 0, 0, '02');"
            "INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, txtKasvilaji) VALUES "
            "(5, 1, 'UUSI ', 'Ohra');"
            "INSERT INTO LANTA (keyLanta, fKeyLohko, fKeySuunnitelma, maara) VALUES (1, 1, 5, 20);"
            "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (1, 1, -1), "
            "(2, 1, -1);"
            "INSERT INTO KIRJANPITO (fKeyLohko, txtKalkittuVuonna, txtHivViimeksi, "
            "sMPanoTamaVuosi, sMPanoEdVuosi) VALUES (1, '2020', 'B', 'tämä', 'viime'), "
            "(2, '2019', '', '', '');"
            "INSERT INTO KARTANAVAIMET (kartanPolkunimi, fKeyLohko, fKeyPolygon) VALUES "
            "('/k/a.dbf', 2, 'F1'), ('/k/a.dbf', 1, 'F2');"));
  }
  // Switches the simulated write failure off even if a test ends early; the setting is global and
  // would otherwise hit the next test.
  void TearDown() override { db::testing::failAtWrite(0); }

  // Runs the operation with its n-th write failing, for n = 1, 2 … until it
  // succeeds; every failed run must leave the file as it was.
  template <class Op>
  void kirjoitusvirheetEivatMuuta(Op op) {
    const QString ennen = dump(plan.path());
    // An operation with three writes fails at n = 1, 2 and 3 and succeeds at n = 4, where the
    // failing write is never reached. The limit of 200 keeps an operation that never succeeds from
    // looping forever.
    for (int n = 1; n < 200; ++n) {
      // The operation may change lists and globals in memory, so they are set up again before each
      // run. This comes before the failure is armed, so the preparation itself is not hit by it.
      SetUpMuisti();
      db::testing::failAtWrite(n);
      const bool ok = op();
      // Disarmed before the dump and the checks, so the failure applies to the operation alone.
      db::testing::failAtWrite(0);
      if (ok) {
        EXPECT_NE(dump(plan.path()), ennen);
        // Success at n = 1 would mean that no write was ever made to fail, and the loop would have
        // proved nothing.
        ASSERT_GT(n, 1) << "the operation writes";
        return;
      }
      // ASSERT leaves only this helper, not the calling test, whose own checks still run
      // afterwards.
      ASSERT_EQ(dump(plan.path()), ennen) << "write " << n << " failing";
    }
    FAIL() << "never succeeded";
  }
  // Optional preparation run before each attempt. The tests' lambdas capture their locals by
  // reference, so it may be called only while the test body is running.
  std::function<void()> valmistele;
  void SetUpMuisti() {
    // Calling an empty std::function would throw, and not every test sets one.
    if (valmistele) valmistele();
  }
};

}  // namespace

TEST(CarriedNutrients, WrittenIntoEachWindowByItsName) {
  // Expected texts and tags are pairs of control name and value; siirtynytK is the potassium the
  // window must remember as a number.
  struct Tapaus {
    const char* ikkuna;
    tLohko lohko;
    std::int16_t kNolla;
    std::vector<std::pair<const char*, const char*>> tekstit, tagit;
    int siirtynytK;
  };
  // Values always carry a sign, and zero is written "+0". With the box ticked (kNolla = 1)
  // potassium is shown as "+0", yet the 25 is still kept in miSiirtynytK. In frmNurmet the first
  // two boxes show ympN and ympP, +4 and -2, while N and P, +12 and -3, go into their tags;
  // frmMuut shows N and P directly.
  const Tapaus tapaukset[] = {
      {"Viljat",
       siirtyvat(12, -3, 0, 5, -1),
       0,
       {{"txtEdVuodenN", "+12"},
        {"txtEdVuodenP", "-3"},
        {"txtEdVuodenK", "+0"},
        {"txtEdVuodenEuN", "+5"},
        {"txtEdVuodenEuP", "-1"}},
       {},
       0},
      {"Viljat", siirtyvat(0, 0, 25, 0, 0), 1, {{"txtEdVuodenK", "+0"}}, {}, 25},
      {"frmNurmet",
       siirtyvat(12, -3, 7, 4, -2),
       0,
       {{"txtEdVuodenKorjaus_0", "+4"},
        {"txtEdVuodenKorjaus_1", "-2"},
        {"txtEdVuodenKorjaus_2", "+7"},
        {"txtEdVuodenEuKorjaus_0", "+4"},
        {"txtEdVuodenEuKorjaus_1", "-2"}},
       {{"txtEdVuodenKorjaus_0", "+12"}, {"txtEdVuodenKorjaus_1", "-3"}},
       7},
      {"frmMarjat", siirtyvat(0, 0, 25, 0, 0), 1, {{"txtEdVuodenKorjaus_2", "+0"}}, {}, 25},
      {"frmMuut",
       siirtyvat(12, -3, 7, 4, -2),
       0,
       {{"txtEdVuodenKorjaus_0", "+12"},
        {"txtEdVuodenKorjaus_1", "-3"},
        {"txtEdVuodenEuKorjaus_0", "+4"}},
       {},
       7},
  };
  for (const Tapaus& t : tapaukset) {
    FakeWindow w(QLatin1String(t.ikkuna));
    w.kNolla = t.kNolla;
    FRMAsetaEdVuodenRavinteet(w, t.lohko);
    // A control that was never written yields an empty string here and so fails the comparison.
    for (const auto& [o, arvo] : t.tekstit)
      EXPECT_EQ(w.tekstit.value(QLatin1String(o)), QLatin1String(arvo)) << t.ikkuna << " " << o;
    for (const auto& [o, arvo] : t.tagit)
      EXPECT_EQ(w.tagit.value(QLatin1String(o)), QLatin1String(arvo)) << t.ikkuna << " tag " << o;
    if (w.nimi() == QLatin1String("Viljat") || w.nimi() == QLatin1String("frmMuut")) {
      EXPECT_TRUE(w.tagit.isEmpty()) << t.ikkuna;
    }
    EXPECT_EQ(w.miSiirtynytK, t.siirtynytK) << t.ikkuna;
  }
  // A window name the function does not know gets no texts at all, even though the parcel has
  // values to carry.
  FakeWindow muu(QStringLiteral("frmKalkitus"));
  FRMAsetaEdVuodenRavinteet(muu, siirtyvat(1, 2, 3, 4, 5));
  EXPECT_TRUE(muu.tekstit.isEmpty());
}

TEST(PlanningMode, CaptionTextAndMembersByGroup) {
  // In both numbers 1 means yes and 2 means no.
  struct Tapaus {
    const char* koodi;
    std::int16_t vahennetty, laaja;
    const char* teksti;
  };
  // Reduced fertilization wins over extensive grassland: NURMI with 1, 1 gives the reduced text,
  // and the extensive one appears only with 2, 1. MARJA stays "normaali" even with 1, 1. The codes
  // are five characters long, hence the space in "MUUT ".
  const Tapaus tapaukset[] = {
      {"VILJA", 1, 1, "vähennetty lannoitus"},
      {"VILJA", 2, 1, "normaali"},
      {"NURMI", 1, 1, "vähennetty lannoitus"},
      {"NURMI", 2, 1, "laajaper.nurmituotanto"},
      {"NURMI", 2, 2, "normaali"},
      {"MUUT ", 1, 2, "vähennetty lannoitus"},
      {"MUUT ", 2, 1, "normaali"},
      {"MARJA", 1, 1, "normaali"},
  };
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(suunnittelutavanTeksti(QLatin1String(t.koodi), t.vahennetty, t.laaja),
              QString::fromUtf8(t.teksti))
        << t.koodi << t.vahennetty << t.laaja;

  gSuunnitelmaikkuna.reset();
  // Any nonzero value counts as true here; -1 must arrive in the window as true.
  gSuunnitelmaikkuna.mbKotElTilan15KgP = -1;
  FakeWindow w(QStringLiteral("frmNurmet"));
  // Set beforehand, so that the call without the last argument can be seen to leave it alone and
  // the later call with 2 to clear it.
  w.mbLaajaperainenNurmituotanto = true;
  w.asetaOtsikko(QStringLiteral("Nurmi (Koti 3 ha. )"));
  ASSERT_TRUE(AsetaSuunnittelutapa(w, QStringLiteral("Tarkennettu"), 1));
  EXPECT_EQ(w.msSuunnittelutapa, QStringLiteral("Tarkennettu"));
  EXPECT_TRUE(w.mbTilallaLannan15KgP);
  EXPECT_TRUE(w.mbKaytaVahennettyaLannoitusta);
  EXPECT_TRUE(w.mbLaajaperainenNurmituotanto) << "left alone when not given";
  AsetaSuunnittelutapa(w, QStringLiteral("Tarkennettu"), 2, std::int16_t(2));
  EXPECT_FALSE(w.mbKaytaVahennettyaLannoitusta);
  EXPECT_FALSE(w.mbLaajaperainenNurmituotanto);
  LisaaOtsikkoonSuunnittelutapa(w, QStringLiteral("normaali"));
  EXPECT_EQ(w.otsikko(), QStringLiteral("Nurmi (Koti 3 ha. ) suunnittelu:normaali"));
  gSuunnitelmaikkuna.reset();
}

TEST(BalanceBasis, ByHowManySelectedParcelsHaveThisYearsPlan) {
  // The dialog's answer uses -1 for not shown, because 0 is one of its real answers.
  struct Tapaus {
    int valittuja, suunniteltuja;
    int dialogi;  // the balance-year dialog's answer, -1 not shown
    int kysymys;  // the answer to the question, 0 not asked
    std::optional<std::int16_t> tapa;
  };
  // When all selected parcels have a plan, the dialog decides: 1 gives basis 1, 0 gives 2, and 2
  // cancels with an empty result. When only some have one, a question is asked, and Yes gives 0.
  // When none has one, the result is 0 without asking.
  const Tapaus tapaukset[] = {
      {2, 2, 1, 0, 1},
      {2, 2, 0, 0, 2},
      {1, 1, 2, 0, std::nullopt},
      {2, 1, -1, ui::Yes, 0},
      {2, 1, -1, ui::No, std::nullopt},
      {3, 0, -1, 0, 0},
  };
  for (const Tapaus& t : tapaukset) {
    int kysytty = 0;
    // The dialog is replaced by a function that counts its calls, so the test sees both the answer
    // used and whether the dialog was opened at all.
    valintaikkunat().minkaVuodenTase = [&] {
      ++kysytty;
      return std::int16_t(t.dialogi);
    };
    test::MessageScript boxes;
    if (t.kysymys) boxes.then(t.kysymys);
    EXPECT_EQ(taseenTapa(t.valittuja, t.suunniteltuja), t.tapa) << t.valittuja << t.suunniteltuja;
    EXPECT_EQ(kysytty, t.dialogi >= 0 ? 1 : 0);
    EXPECT_EQ(boxes.count(), t.kysymys ? 1 : 0);
  }
  // The stored lambda refers to locals of the loop that are gone by now, so it must not stay in
  // the global.
  valintaikkunat().minkaVuodenTase = nullptr;
}

TEST_F(Kirjoitukset, DeletingAPlanResetsTheParcelsLinksOrWritesNothing) {
  kirjoitusvirheetEivatMuuta(
      [&] { return poistaLannoitussuunnitelma(plan.path(), 1, QStringLiteral("VILJA"), 5); });
  // "UUSI " followed by five zeros, one for each key field. In SQL a null in a || chain makes the
  // whole result null, so this also shows that every field holds a real 0.
  EXPECT_EQ(kysy(plan.path(),
                 "SELECT tauluTamaVuosi || fKeyTamaVuosi || fKeyVilja || fKeyNurmi || fKeyMuut || "
                 "fKeyMarja FROM LOHKOT WHERE keyLohko = 1"),
            QStringLiteral("UUSI 00000"));
  EXPECT_EQ(kysy(plan.path(), "SELECT COUNT(*) FROM VILJA"), QStringLiteral("0"));
}

TEST_F(Kirjoitukset, DeletingAParcelTakesItsMapLinkOrNothing) {
  colKartanAvaimet liitokset;
  // Two links into the same map file, one for each parcel, so that removing too much would show as
  // well as removing too little.
  valmistele = [&] {
    liitokset.assign(2, clsKartanAvaimet());
    liitokset[0].lFKeyLohko = 2;
    liitokset[0].sKartanPolkunimi = QStringLiteral("/k/a.dbf");
    liitokset[0].sFKeyPolygon = QStringLiteral("F1");
    liitokset[1].lFKeyLohko = 1;
    liitokset[1].sKartanPolkunimi = QStringLiteral("/k/a.dbf");
    liitokset[1].sFKeyPolygon = QStringLiteral("F2");
  };
  kirjoitusvirheetEivatMuuta([&] {
    const bool ok = poistaLohkoLiitoksineen(plan.path(), 2, liitokset);
    if (!ok) {
      EXPECT_EQ(liitokset.size(), 2u) << "the list changes only after the commit";
    }
    return ok;
  });
  ASSERT_EQ(liitokset.size(), 1u);
  EXPECT_EQ(liitokset[0].lFKeyLohko, 1);
  // The row of parcel 1 remains in each table, so the deletion is limited to the given key.
  EXPECT_EQ(kysy(plan.path(), "SELECT keyLohko FROM LOHKOT"), QStringLiteral("1"));
  EXPECT_EQ(kysy(plan.path(), "SELECT fKeyLohko FROM KARTANAVAIMET"), QStringLiteral("1"));
  EXPECT_EQ(kysy(plan.path(), "SELECT fKeyLohko FROM KIRJANPITO"), QStringLiteral("1"));
}

TEST_F(Kirjoitukset, ASplitStoresBothPartsWithSamplesAndBookkeepingOrNothing) {
  tJaonTulos jako;
  jako.pubNimi1 = QStringLiteral("Ranta A");
  jako.pubNimi2 = QStringLiteral("Ranta B");
  jako.pubOsa1Ha = 1.25f;
  jako.pubOsa2Ha = 0.75f;
  jako.pubPerLohko1 = jako.pubPerLohko2 = QStringLiteral("P2");
  jako.pubKasLohko1 = QStringLiteral("B");
  jako.pubKasLohko2 = QStringLiteral("C");
  // Part 1 has a single sample. In part 2 the main sample is the second one, so a part that took
  // its values from the first sample would get the wrong soil type and class.
  lisaaNayte(jako.pubColOsan1Naytteet, 1, true, QStringLiteral("HtS, hietasavi"),
             QStringLiteral("Hyvä"));
  lisaaNayte(jako.pubColOsan2Naytteet, 1, false, QStringLiteral("Mm, multamaa"),
             QStringLiteral("Huono"));
  lisaaNayte(jako.pubColOsan2Naytteet, 2, true, QStringLiteral("Ct, saraturve"),
             QStringLiteral("Korkea"));
  colKartanAvaimet liitokset;
  // Starts as true, so that a failed run has to set it to false itself.
  bool purettu = true;
  std::int32_t uusi = -1;
  valmistele = [&] {
    liitokset.assign(1, clsKartanAvaimet());
    liitokset[0].lFKeyLohko = 2;
    gLohko = tLohko();
    gLohko.keyLohko = 2;
    gLohko.sNumeroListassa = QStringLiteral("02");
    gLohko.tauluTamaVuosi = QStringLiteral("UUSI ");
  };
  kirjoitusvirheetEivatMuuta([&] {
    const bool ok = tallennaJako(plan.path(), 2, jako, liitokset, purettu, uusi);
    if (!ok) {
      EXPECT_FALSE(purettu);
      EXPECT_EQ(liitokset.size(), 1u);
    }
    return ok;
  });
  EXPECT_TRUE(purettu);
  EXPECT_TRUE(liitokset.empty());
  // Part 1 keeps the old key 2; part 2 is a new row and gets the next free key after 1 and 2.
  EXPECT_EQ(uusi, 3);
  // Soil type and phosphorus class come from each part's main sample. The texts are stored padded
  // with spaces: names to 20 characters, soil types to 25 and classes to 12. The areas 1.25 and
  // 0.75 are exact in binary, so they print without rounding.
  EXPECT_EQ(kysy(plan.path(),
                 "SELECT Lohko || '/' || Pala || '/' || kasvuLohTunnus || '/' || Maalaji || '/' "
                 "|| P FROM LOHKOT WHERE keyLohko > 1 ORDER BY keyLohko"),
            QStringLiteral("Ranta A             /1.25/B/HtS, hietasavi           /Hyvä        ,"
                           "Ranta B             /0.75/C/Ct, saraturve            /Korkea      "));
  // One sample for the untouched parcel 1, one for part 1 under key 2 and two for part 2 under key
  // 3.
  EXPECT_EQ(kysy(plan.path(), "SELECT fKeyLohko FROM NAYTTEET ORDER BY fKeyLohko"),
            QStringLiteral("1,2,3,3"));
  // The new part inherits the bookkeeping of the parcel that was split, whose liming year is 2019.
  EXPECT_EQ(kysy(plan.path(), "SELECT txtKalkittuVuonna FROM KIRJANPITO WHERE fKeyLohko = 3"),
            QStringLiteral("2019"));
  EXPECT_EQ(kysy(plan.path(), "SELECT COUNT(*) FROM KARTANAVAIMET WHERE fKeyLohko = 2"),
            QStringLiteral("0"));
}

TEST_F(Kirjoitukset, AMergeDeletesOneStoresTheOtherAndDropsBothLinksOrNothing) {
  colKartanAvaimet liitokset;
  bool purettu = false;
  valmistele = [&] {
    liitokset.assign(2, clsKartanAvaimet());
    liitokset[0].lFKeyLohko = 2;
    liitokset[1].lFKeyLohko = 1;
    // The merged record is handed over in the globals without a key; the operation puts the kept
    // parcel's key into it, so it is rebuilt before each run.
    gLohko = tLohko();
    gLohko.Lohko = QStringLiteral("Yhdessä");
    gLohko.Pala = 5;
    gLohko.tauluTamaVuosi = QStringLiteral("UUSI ");
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    lisaaNayte(gLohkonNaytteet, 1, true, QStringLiteral("Mm, multamaa"), QStringLiteral("Hyvä"));
  };
  // The plan of parcel 1 is the test's only concern of the merge's writes.
  test::rawSql(plan.path(), QStringLiteral("UPDATE LOHKOT SET tauluTamaVuosi = 'UUSI ', "
                                           "fKeyTamaVuosi = 0, fKeyVilja = 0"));
  // Parcel 1 is the one to delete and parcel 2 the one to keep. The UPDATE above has already run
  // when the helper takes its first dump, so it belongs to the state that a failed run must
  // preserve.
  kirjoitusvirheetEivatMuuta([&] {
    const bool ok = tallennaYhdistys(plan.path(), 1, 2, liitokset, purettu);
    if (!ok) {
      EXPECT_EQ(liitokset.size(), 2u);
    }
    return ok;
  });
  EXPECT_TRUE(purettu);
  EXPECT_TRUE(liitokset.empty());
  EXPECT_EQ(gLohko.keyLohko, 2);
  // A single row means parcel 1 is gone, and key 2 now holds the merged name and area. The area is
  // a floating-point column, so 5 turns into "5.0" as text.
  EXPECT_EQ(
      kysy(plan.path(), "SELECT keyLohko || Lohko || Pala FROM LOHKOT"),
      QStringLiteral("2") + QStringLiteral("Yhdessä").leftJustified(20) + QStringLiteral("5.0"));
  EXPECT_EQ(kysy(plan.path(), "SELECT COUNT(*) FROM KARTANAVAIMET"), QStringLiteral("0"));
}

TEST_F(Kirjoitukset, ANewParcelStartsWithoutPlansOrCarriedValues) {
  // The current parcel is filled with leftovers, a plan, its keys and a carried 40, none of which
  // may reach the new row.
  gLohko.Lohko = QStringLiteral("Uusi");
  gLohko.tauluTamaVuosi = QStringLiteral("VILJA");
  gLohko.fKeyTamaVuosi = gLohko.fKeyVilja = gLohko.fKeyKalSu = 5;
  gLohko.edVuodenN = 40;
  lisaaNayte(gLohkonNaytteet, 1, true, QStringLiteral("Mm, multamaa"), QStringLiteral("Hyvä"));
  std::int32_t avain = 0;
  ASSERT_TRUE(lisaaUusiLohkoTiedostoon(plan.path(), avain));
  EXPECT_EQ(avain, 3);
  // "UUSI " and four zeros: the three keys and the carried nitrogen are all reset.
  EXPECT_EQ(kysy(plan.path(),
                 "SELECT tauluTamaVuosi || fKeyTamaVuosi || fKeyVilja || fKeyKalSu || edVuodenN "
                 "FROM LOHKOT WHERE keyLohko = 3"),
            QStringLiteral("UUSI 0000"));
  EXPECT_EQ(kysy(plan.path(), "SELECT COUNT(*) FROM NAYTTEET WHERE fKeyLohko = 3"),
            QStringLiteral("1"));
}
