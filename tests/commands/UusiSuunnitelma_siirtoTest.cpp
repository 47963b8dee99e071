// SPDX-License-Identifier: MIT
// The year roll-over: what a new plan takes from last year's plan, the
// questions on the way, the map links, and what is left after a failure.
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>

#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/RollOverFixture.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "platform/DiskSteps.h"
#include "platform/ui/Help.h"
#include "support/HistoryPlan.h"
#include "support/LockHolder.h"
#include "support/OldPlans.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

using namespace ralvo;
using test::RollOver;

namespace {

QByteArray tiiviste(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every row of the table in stored order, each field as name=type:text.
QList<QStringList> taulunRivit(const QString& path, const QString& taulu) {
  db::Database d(path);
  db::Recordset rs = d.openQuery(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(taulu));
  QList<QStringList> rivit;
  for (; !rs.eof(); rs.moveNext()) {
    QStringList kentat;
    for (int i = 0; i < rs.fieldCount(); ++i) {
      const db::Value v = rs.field(i).value();
      kentat << rs.fieldName(i) + u'=' + QString::number(int(v.type())) + u':' +
                    (v.isNull() ? QString() : v.toText());
    }
    rivit << kentat;
  }
  return rivit;
}

// The rows as a SHA-256 in hex: each field ended by 0x1f, each row by a newline.
QByteArray tiiviste(const QList<QStringList>& rivit) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  for (const QStringList& kentat : rivit) {
    for (const QString& k : kentat) h.addData(k.toUtf8() + '\x1f');
    h.addData("\n");
  }
  return h.result().toHex();
}

// A row as one fixture line: fields between tabs, a backslash, tab or line
// break inside a value written as \\, \t, \n or \r.
QString riviksi(const QStringList& kentat) {
  QStringList osat;
  for (QString k : kentat)
    osat << k.replace(u'\\', QLatin1String("\\\\"))
                .replace(u'\t', QLatin1String("\\t"))
                .replace(u'\n', QLatin1String("\\n"))
                .replace(u'\r', QLatin1String("\\r"));
  return osat.join(u'\t');
}

// The fixture's lines by section: a line "[name]" starts the section's rows.
QHash<QString, QStringList> osiot(const QString& teksti) {
  QHash<QString, QStringList> tulos;
  QStringList* osio = nullptr;
  for (const QString& rivi : teksti.split(u'\n', Qt::SkipEmptyParts)) {
    if (rivi.startsWith(u'[') && rivi.endsWith(u']'))
      osio = &tulos[rivi.mid(1, rivi.size() - 2)];
    else if (osio)
      *osio << rivi;
  }
  return tulos;
}

// The first row where the lines part, with both sides and the first field
// that differs, or empty when they agree.
std::string ensimmainenEro(const QStringList& odotettu, const QStringList& saatu) {
  for (qsizetype i = 0; i < std::max(odotettu.size(), saatu.size()); ++i) {
    if (i < odotettu.size() && i < saatu.size() && odotettu[i] == saatu[i]) continue;
    const QString loppui = QStringLiteral("(no more rows)");
    const QString o = odotettu.value(i, loppui), s = saatu.value(i, loppui);
    QString kentta;
    if (i < odotettu.size() && i < saatu.size()) {
      const QStringList ok = o.split(u'\t'), sk = s.split(u'\t');
      qsizetype k = 0;
      while (k < ok.size() && k < sk.size() && ok[k] == sk[k]) ++k;
      kentta = QStringLiteral(", field %1\n  expected: %2\n  actual:   %3")
                   .arg(k)
                   .arg(ok.value(k, QStringLiteral("-")), sk.value(k, QStringLiteral("-")));
    }
    return QStringLiteral("first differing row %1%2\n  expected row: %3\n  actual row:   %4")
        .arg(i)
        .arg(kentta, o, s)
        .toStdString();
  }
  return {};
}

}  // namespace

TEST_F(RollOver, CarriesParcelsSamplesBookkeepingAndFarm) {
  QString nimi, vuosiUlos;
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), -1);
  EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("\n").toStdString();
  EXPECT_EQ(nimi, QStringLiteral("Koetila"));
  EXPECT_EQ(vuosiUlos, QStringLiteral("2026"));
  EXPECT_EQ(vuosiKysytty, 1);

  // Renumbered in stored order, unplanned, without crop or liming plans.
  EXPECT_EQ(column(uusi,
                   "SELECT keyLohko || ':' || trim(Lohko) || ':' || tauluTamaVuosi || ':' || "
                   "fKeyTamaVuosi || fKeyVilja || fKeyKalSu FROM LOHKOT"),
            QStringLiteral("1:Koti:UUSI :000|2:Ranta:UUSI :000"));
  EXPECT_EQ(column(uusi, "SELECT COUNT(*) FROM VILJA"), QStringLiteral("0"));
  EXPECT_EQ(column(uusi, "SELECT fKeyLohko || ':' || Numero FROM NAYTTEET ORDER BY Numero"),
            QStringLiteral("1:101|2:102|2:103"));
  // The carried values turned back into last year's corrections.
  EXPECT_EQ(column(uusi,
                   "SELECT edVuodenN || ',' || edVuodenP || ',' || edVuodenK || ',' || "
                   "edVuodenYmpN || ',' || edVuodenYmpP FROM LOHKOT"),
            QStringLiteral("-12,3,0,0,0|-1,-1,-1,-1,-1"));
  EXPECT_EQ(column(uusi,
                   "SELECT txtKalkittuVuonna || ';' || txtHivViimeksi || ';' || "
                   "txtSuojakaista || ';' || chkPiennar || ';' || sTasauksenAlVuosi || ';' "
                   "|| sMPanoEdVuosi || ';' || sMPanoTamaVuosi || ';' || kasvilaji FROM "
                   "KIRJANPITO WHERE fKeyLohko = 1"),
            QStringLiteral("2020;2019;3 m;-1;2022;muistiin;;"));
  EXPECT_EQ(column(uusi,
                   "SELECT nimi || ';' || suunnitteluvuosi || ';' || sSuunnittelutapa || "
                   "';' || iVahennettyLannoitus || iLaajaperainenNurmituotanto || ';' || "
                   "fdtxtTamanVuodenMemo || ';' || fdtxtEdVuodenMemo FROM TILA"),
            QStringLiteral("Koetila;2026;Tarkennettu;12;;tämä vuosi"));
  // The template's manure types stay when they are not carried.
  EXPECT_EQ(column(uusi, "SELECT COUNT(*) FROM LANTALAJIT"),
            column(folder.file("suunR90.db"), "SELECT COUNT(*) FROM LANTALAJIT"));
  EXPECT_EQ(varoituksia, 0);
}

struct Siirtyvat {
  const char* kuvaus;
  const char* sarakkeet;  // N, P, K, ympN, ympP of parcel 9, "-" for no bookkeeping row
  bool suunniteltu;
  std::vector<int> vastaukset;
  const char* tulos;   // the five values, or "" when the roll-over ends
  const char* viesti;  // the start of the box shown, "" for none
};

TEST_F(RollOver, CarriedValuesAndTheirQuestions) {
  const Siirtyvat tapaukset[] = {
      {"halves to even", "2.5|3.5|-2.5| 7 |x", false, {}, "-2,-4,2,-7,0", ""},
      {"no bookkeeping row", "-", false, {}, "0,0,0,0,0", ""},
      {"all empty, unplanned, Yes",
       "||||",
       false,
       {ui::No, ui::Yes},
       "-1,-2,-3,-4,-5",
       "Lohkolla  \"Ranta B\" ei ole kirjapidossa siirtyviä ravinteita.\nLuetaanko"},
      {"all empty, unplanned, No",
       "||||",
       false,
       {ui::No, ui::No},
       "0,0,0,0,0",
       "Lohkolla  \"Ranta B\" ei ole kirjapidossa"},
      {"all empty, planned",
       "||||",
       true,
       {ui::No, ui::Ok},
       "0,0,0,0,0",
       "Lohkolla  \"Ranta B\" kirjanpitoon ei ole merkitty siirtyviä ravinteita.\nOhjelma "
       "merkitsee siirtyvät nollaksi."},
      {"support balance empty, unplanned, No",
       "5|5|5| |",
       false,
       {ui::No},
       "-5,-5,-5,0,0",
       "Lohkolla   \"Ranta B\" kirjanpidosta puuttuu ymp.tuen ravinnetase (N tai P). Siirtyvät "
       "ravinteet luetaan AINA kirjanpidosta. Kysymyksessä voi olla virhe.\nKeskeytetäänkö uuden "
       "suunnitelman luominen."},
      {"support balance empty, planned, Yes ends",
       "5|5|5|5|",
       true,
       {ui::Yes},
       "",
       "Lohkolla   \"Ranta B\" on suunnitelma mutta sen ymp.tuen tasekirjanpito on täyttämättä "
       "(N tai P). Siirtyvät ravinteet luetaan AINA kirjanpidosta. Todennäköisesti on kysymys "
       "virheestä. \nKeskeytetäänkö"},
  };
  for (const Siirtyvat& t : tapaukset) {
    SCOPED_TRACE(t.kuvaus);
    const QString v = plan(QStringLiteral("v.s90"));
    const QString u = plan(QStringLiteral("u.s90"));
    test::rawSql(v, QString::fromUtf8(test::kVanhaSuunnitelma));
    if (QLatin1String(t.sarakkeet) == QLatin1String("-")) {
      test::rawSql(v, QStringLiteral("DELETE FROM KIRJANPITO WHERE fKeyLohko = 9"));
    } else {
      const QStringList s = QString::fromUtf8(t.sarakkeet).split(QLatin1Char('|'));
      test::rawSql(v, QStringLiteral("UPDATE KIRJANPITO SET siirtyvaN = '%1', siirtyvaP = '%2', "
                                     "siirtyvaK = '%3', siirtyvaYmpN = '%4', siirtyvaYmpP = '%5' "
                                     "WHERE fKeyLohko = 9")
                          .arg(s[0], s[1], s[2], s[3], s[4]));
    }
    if (t.suunniteltu)
      test::rawSql(v, QStringLiteral("UPDATE LOHKOT SET fKeyTamaVuosi = 4 WHERE keyLohko = 9"));
    boxes.clear();
    for (int a : t.vastaukset) boxes.then(a);
    QString nimi, vuosiUlos;
    const std::int16_t r = TeeSeuraavanVuodenSuunnitelma(v, u, false, nimi, vuosiUlos);
    if (*t.viesti) {
      EXPECT_EQ(boxes.count(), int(t.vastaukset.size()));
      EXPECT_TRUE(boxes.lastText().startsWith(QString::fromUtf8(t.viesti)))
          << boxes.lastText().toStdString();
    } else {
      EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("\n").toStdString();
    }
    if (*t.tulos) {
      EXPECT_EQ(r, -1);
      EXPECT_EQ(column(u,
                       "SELECT edVuodenN || ',' || edVuodenP || ',' || edVuodenK || ',' || "
                       "edVuodenYmpN || ',' || edVuodenYmpP FROM LOHKOT WHERE keyLohko = 2"),
                QString::fromUtf8(t.tulos));
    } else {
      EXPECT_EQ(r, 0);
    }
    db::closeIdleConnections();
    QFile::remove(v);
    QFile::remove(u);
  }
}

TEST_F(RollOver, NullBookkeepingColumnsReadAsEmpty) {
  test::rawSql(vanha,
               QStringLiteral("UPDATE KIRJANPITO SET txtSuojakaista = NULL, "
                              "txtKalkittuVuonna = NULL, chkPiennar = NULL, siirtyvaK = NULL "
                              "WHERE fKeyLohko = 5"));
  QString nimi, vuosiUlos;
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), -1);
  EXPECT_EQ(column(uusi,
                   "SELECT txtSuojakaista || ';' || txtKalkittuVuonna || ';' || chkPiennar "
                   "|| ';' || edVuodenK FROM KIRJANPITO JOIN LOHKOT ON keyLohko = fKeyLohko "
                   "WHERE keyLohko = 1"),
            QStringLiteral(";;0;0"));
}

TEST_F(RollOver, MapLinksMovedLeftOrCancelled) {
  const QString linkit = QStringLiteral(
      "INSERT INTO KARTANAVAIMET (fKeyLohko, fKeyPolygon, kartanPolkunimi) VALUES "
      "(9, 'F0000002', '/k/Tila.dbf'), (5, 'F0000001', '/k/Tila.dbf'), (9, 'F0000003', "
      "'/k/x.dbf')");
  test::rawSql(vanha, linkit);
  QString nimi, vuosiUlos;

  liitosvastaus = 0;  // the close box
  EXPECT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), 0);
  EXPECT_EQ(boxes.count(), 0);
  EXPECT_EQ(column(uusi, "SELECT COUNT(*) FROM LOHKOT"), QStringLiteral("0"));

  const QString uusi2 = plan(QStringLiteral("uusi2.s90"));
  liitosvastaus = 1;
  boxes.acceptAll();
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi2, false, nimi, vuosiUlos), -1);
  // One link per parcel, under the new keys; the old plan keeps none.
  EXPECT_EQ(column(uusi2,
                   "SELECT fKeyLohko || ':' || fKeyPolygon || ':' || kartanPolkunimi FROM "
                   "KARTANAVAIMET ORDER BY fKeyLohko"),
            QStringLiteral("1:F0000001:/k/Tila.dbf|2:F0000002:/k/Tila.dbf"));
  EXPECT_EQ(column(vanha, "SELECT COUNT(*) FROM KARTANAVAIMET"), QStringLiteral("0"));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().startsWith(
      QStringLiteral("1)  Kartta on siirretty uuden suunnitelman käyttöön.")));
  EXPECT_EQ(boxes.shown()[0].helpContext, 5510);
  // Its help is the page on moved map links, not the help's front page.
  const QString ohje = ui::helpPagePath(ui::helpFolder(), boxes.shown()[0].helpContext);
  EXPECT_EQ(QFileInfo(ohje).fileName(), QStringLiteral("5510.html"));
  EXPECT_TRUE(test::readFile(ohje).contains("Kartan liitokset uudessa suunnitelmassa"));

  test::rawSql(vanha, linkit);
  const QString uusi3 = plan(QStringLiteral("uusi3.s90"));
  liitosvastaus = 2;
  boxes.clear();
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi3, false, nimi, vuosiUlos), -1);
  EXPECT_EQ(column(uusi3, "SELECT COUNT(*) FROM KARTANAVAIMET"), QStringLiteral("0"));
  EXPECT_EQ(column(vanha, "SELECT COUNT(*) FROM KARTANAVAIMET"), QStringLiteral("3"));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Kartta on jätetty entisen")));
}

// Links moved on from a plan another running copy holds open: the new plan
// takes them, the old plan's bytes stay as they were, told in words, and
// the old plan's drop waits for its next store here.
TEST_F(RollOver, MapLinksMovedFromAPlanAnotherCopyHoldsWaitForIt) {
  test::rawSql(vanha, QStringLiteral("INSERT INTO KARTANAVAIMET (fKeyLohko, fKeyPolygon, "
                                     "kartanPolkunimi) VALUES (5, 'F0000001', '/k/Tila.dbf')"));
  db::closeIdleConnections();
  const pid_t toinenKopio = test::holdPlanLockInChild(vanha);
  const QByteArray tavut = test::readFile(vanha);
  liitosvastaus = 1;
  boxes.acceptAll();
  QString nimi, vuosiUlos;
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), -1);
  EXPECT_EQ(column(uusi, "SELECT COUNT(*) FROM KARTANAVAIMET"), QStringLiteral("1"));
  db::closeIdleConnections();
  EXPECT_TRUE(test::readFile(vanha) == tavut) << "written under the other copy's lock";
  EXPECT_EQ(boxes.texts().filter(QStringLiteral("toisessa käynnissä olevassa")).size(), 1)
      << boxes.texts().join(u'|').toStdString();
  colKartanAvaimet tiedossa;
  ASSERT_TRUE(LueSuunnitelmanKartanAvaimet(vanha, tiedossa));
  EXPECT_TRUE(tiedossa.empty());
  test::killChild(toinenKopio);
  ASSERT_TRUE(TallennaOdottavatKartanAvaimet(vanha));
  EXPECT_EQ(column(vanha, "SELECT COUNT(*) FROM KARTANAVAIMET"), QStringLiteral("0"));
}

TEST_F(RollOver, NoParcelsAndNoFarmRow) {
  test::rawSql(vanha, QStringLiteral("DELETE FROM LOHKOT; DELETE FROM TILA"));
  boxes.acceptAll();
  QString nimi = QStringLiteral("x"), vuosiUlos = QStringLiteral("y");
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), -1);
  EXPECT_EQ(vuosiKysytty, 1);
  EXPECT_TRUE(nimi.isEmpty());
  EXPECT_TRUE(vuosiUlos.isEmpty());
  EXPECT_EQ(column(uusi, "SELECT COUNT(*) FROM TILA"), QStringLiteral("0"));
  EXPECT_EQ(column(uusi, "SELECT COUNT(*) FROM LOHKOT"), QStringLiteral("0"));
  const QStringList t = boxes.texts();
  ASSERT_GE(t.size(), 4);
  EXPECT_EQ(t[0], QStringLiteral("Suunnitelmassa ei ole yhtään lohkoa."));
  EXPECT_TRUE(
      t.contains(QStringLiteral("Tilatiedot puuttuvat. Suunnittelutapaa ei voida tallentaa.")));
  EXPECT_EQ(t.back(), QStringLiteral("Koko tilan suunnittelutapaa ei voitu tallentaa. Korjaa se "
                                     "tilatiedoista."));
}

TEST_F(RollOver, ModeConvertedToRefined) {
  test::rawSql(vanha, QStringLiteral("UPDATE TILA SET sSuunnittelutapa = 'Perustuen mukainen'"));
  boxes.acceptAll();
  QString nimi, vuosiUlos;
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), -1);
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().startsWith(
      QStringLiteral("Edellisen version suunnittelutapa on \"Perustuen mukainen\".")));
  EXPECT_EQ(column(uusi, "SELECT sSuunnittelutapa FROM TILA"), QStringLiteral("Tarkennettu"));
}

TEST_F(RollOver, ManureTypesCarriedWithTheirUtilisationFixedOrNot) {
  for (const int vastaus : {ui::Yes, ui::No}) {
    SCOPED_TRACE(vastaus);
    const QString u = plan(QStringLiteral("lanta%1.s90").arg(vastaus));
    test::rawSql(
        vanha, QStringLiteral("DELETE FROM LANTALAJIT WHERE keyLantalaji > 0; "
                              "INSERT INTO LANTALAJIT (keyLantalaji, nimi, PnHyvaksikayttoPros, "
                              "aloitusvarastoM3, varastoM3, kaytettyM3) VALUES "
                              "(1, 'Naudan lietelanta', 75, 10, 20, 30), (2, 'Oma', 85, 1, 1, 1)"));
    boxes.clear();
    boxes.then(vastaus);
    varoituksia = 0;
    QString nimi, vuosiUlos;
    ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, u, true, nimi, vuosiUlos), -1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.lastText(),
              QStringLiteral("Luettelosta löytyi  1 lantanimikettä, joissa P:n hyväksikäyttö on "
                             "75%. Pitäisi olla 85%. Korjataanko nämä luvut oikeiksi?\n\nNaudan "
                             "lietelanta, P:n hyväksikäyttö  75%\n"));
    EXPECT_EQ(column(u,
                     "SELECT nimi || ':' || PnHyvaksikayttoPros || ':' || aloitusvarastoM3 || "
                     "varastoM3 || kaytettyM3 FROM LANTALAJIT WHERE keyLantalaji > 0 ORDER BY "
                     "keyLantalaji"),
              vastaus == ui::Yes ? QStringLiteral("Naudan lietelanta:85:000|Oma:85:000")
                                 : QStringLiteral("Naudan lietelanta:75:000|Oma:85:000"));
    EXPECT_EQ(varoituksia, 1);
  }
}

TEST_F(RollOver, ParcelWithoutSamplesStopsAndNoFileStays) {
  test::rawSql(vanha, QStringLiteral("DELETE FROM NAYTTEET WHERE fKeyLohko = 9"));
  const QByteArray ennen = tiiviste(vanha);
  boxes.acceptAll();
  QFile::remove(uusi);  // the roll-over makes the file itself
  QString nimi, vuosiUlos;
  EXPECT_FALSE(TeeSiirto(3, vanha, uusi, false, nimi, vuosiUlos));
  ASSERT_EQ(boxes.count(), 1);
  EXPECT_TRUE(boxes.lastText().startsWith(
      QStringLiteral("Lohkolla \"Ranta B\" ei ole yhtään viljavuusnäytettä.")));
  EXPECT_FALSE(QFile::exists(uusi));
  EXPECT_EQ(tiiviste(vanha), ennen);
}

// A full disk while the template is copied is the disk-error box, as a full
// disk is told everywhere, not a program error; no file is left.
TEST_F(RollOver, AFullDiskAtTheTemplateCopyIsToldAsADiskError) {
  boxes.acceptAll();
  QFile::remove(uusi);
  files::testing::setStepHook(
      [](files::testing::Step s) { return s == files::testing::Step::Write ? ENOSPC : 0; });
  QString nimi, vuosiUlos;
  const bool onnistui = TeeSiirto(3, vanha, uusi, false, nimi, vuosiUlos);
  files::testing::setStepHook({});
  EXPECT_FALSE(onnistui);
  EXPECT_EQ(boxes.texts(), QStringList{levyvirheenTeksti(61, QStringLiteral("Levy täynnä"))});
  EXPECT_FALSE(QFile::exists(uusi));
}

// An old plan cut to half its size, this version's or an older one's whose
// parcels a new plan takes, is named damaged; no new file is left.
TEST_F(RollOver, AnOldPlanCutShortIsCalledDamagedAndNoNewFileStays) {
  const test::OldPlan versio70 = test::OldPlan::version70();
  const struct {
    int valinta;
    QString polku;
  } cases[] = {{3, vanha}, {1, versio70.path()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.polku.toStdString());
    {
      QFile f(c.polku);
      ASSERT_TRUE(f.resize(f.size() / 2));
    }
    db::closeIdleConnections();
    boxes.clear();
    boxes.acceptAll();
    QFile::remove(uusi);  // the roll-over makes the file itself
    QString nimi, vuosiUlos;
    EXPECT_FALSE(TeeSiirto(c.valinta, c.polku, uusi, false, nimi, vuosiUlos));
    EXPECT_EQ(boxes.texts().join('\n').toStdString(),
              (QStringLiteral("Suunnitelmatiedosto ") + QFileInfo(c.polku).fileName() +
               QStringLiteral(" on vioittunut, eikä sitä voida lukea. Palauta suunnitelma "
                              "varmuuskopiosta."))
                  .toStdString());
    EXPECT_FALSE(QFile::exists(uusi));
  }
}

// Another copy of the program saves a file under the chosen name while the
// plan is made: that file stays, the plan takes the first free name, and the
// user is told.
TEST_F(RollOver, ANameTakenMeanwhileStaysAndThePlanTakesAFreeName) {
  boxes.acceptAll();
  QFile::remove(uusi);
  const QString toinen = QDir(dir.path()).filePath(QStringLiteral("uusi (2).s90"));
  const QString kolmas = QDir(dir.path()).filePath(QStringLiteral("uusi (3).s90"));
  test::writeFile(toinen, "ennestään");
  files::testing::setStepHook([&](files::testing::Step s) {
    if (s == files::testing::Step::Rename && !QFileInfo::exists(uusi))
      test::writeFile(uusi, "toisen ohjelman");
    return 0;
  });
  QString nimi, vuosiUlos, valmis = uusi;
  const bool onnistui = TeeSiirto(3, vanha, valmis, false, nimi, vuosiUlos);
  files::testing::setStepHook({});
  ASSERT_TRUE(onnistui);
  EXPECT_EQ(valmis, kolmas);
  EXPECT_EQ(boxes.texts(),
            QStringList{QStringLiteral("Nimellä %1 tallennettiin toinen tiedosto sillä aikaa, kun "
                                       "uutta suunnitelmaa laadittiin. Tiedostoa ei korvattu: "
                                       "uusi suunnitelma tallennettiin nimellä %2.")
                            .arg(uusi, kolmas)});
  EXPECT_EQ(test::readFile(uusi), "toisen ohjelman");
  EXPECT_EQ(test::readFile(toinen), "ennestään");
  EXPECT_EQ(nimi, QStringLiteral("Koetila"));
  EXPECT_EQ(column(kolmas, "SELECT COUNT(*) FROM LOHKOT"), QStringLiteral("2"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"uusi (2).s90", "uusi (3).s90", "uusi.s90", "vanha.s90"}));
}

TEST_F(RollOver, WriteFailureAtEachStepLeavesNoNewFileAndTheOldPlanAsItWas) {
  test::rawSql(
      vanha,
      QStringLiteral("INSERT INTO KARTANAVAIMET (fKeyLohko, fKeyPolygon, kartanPolkunimi) "
                     "VALUES (5, 'F0000001', '/k/t.dbf'); "
                     "INSERT INTO KIERTOLOHKOT (sPeruslohkonTunnus, sPeruslohkonNimi) VALUES "
                     "('123-45', 'Koti'); INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, "
                     "sVuosi) VALUES (1, 'S', '2026')"));
  boxes.acceptAll();
  // The boxes of a run without a failure.
  QStringList perus;
  {
    const QString v = plan(QStringLiteral("kopio.s90"));
    QFile::remove(v);
    QFile::copy(vanha, v);
    QString u = QDir(dir.path()).filePath(QStringLiteral("perus.s90"));
    QString nimi, vuosiUlos;
    ASSERT_TRUE(TeeSiirto(3, v, u, true, nimi, vuosiUlos));
    perus = boxes.texts();
  }
  const QString alkuperainen = QDir(dir.path()).filePath(QStringLiteral("alkuperainen.s90"));
  db::closeIdleConnections();
  ASSERT_TRUE(QFile::copy(vanha, alkuperainen));
  const QByteArray ennen = tiiviste(vanha);
  bool valmis = false;
  int n = 0;
  while (!valmis && ++n < 300) {
    SCOPED_TRACE(n);
    db::closeIdleConnections();
    QFile::remove(vanha);
    QFile::copy(alkuperainen, vanha);
    QString u = QDir(dir.path()).filePath(QStringLiteral("u%1.s90").arg(n));
    boxes.clear();
    db::testing::failAtWrite(n);
    QString nimi, vuosiUlos;
    const bool onnistui = TeeSiirto(3, vanha, u, true, nimi, vuosiUlos);
    db::testing::failAtWrite(0);
    const bool osui = boxes.texts() != perus;
    if (!onnistui) {
      EXPECT_FALSE(QFile::exists(u));
      EXPECT_EQ(tiiviste(vanha), ennen);
      continue;
    }
    EXPECT_TRUE(QFile::exists(u));
    // Only a failure in the history lets the plan through, and it is told.
    if (osui) {
      EXPECT_TRUE(
          boxes.texts().contains(QStringLiteral("Tarkasta kiertohistoria virheiden varalta.")))
          << boxes.texts().join("\n").toStdString();
    }
    valmis = !osui;
    if (osui) QFile::remove(u);
  }
  EXPECT_TRUE(valmis);
  EXPECT_GT(n, 10);
}

TEST_F(RollOver, PlansOfOlderVersions) {
  for (const bool versio70 : {false, true}) {
    const test::OldPlan vanhaVersio =
        versio70 ? test::OldPlan::version70() : test::OldPlan::version80();
    SCOPED_TRACE(vanhaVersio.path().toStdString());
    const QString v = vanhaVersio.path();
    test::rawSql(v, QStringLiteral("INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, "
                                   "Numero) VALUES (2, 1, -1, '201'); "
                                   "UPDATE KIRJANPITO SET siirtyvaN = '4', siirtyvaYmpN = '5', "
                                   "siirtyvaYmpP = '6', txtKalkittuVuonna = '2001'"));
    const QString u = plan(QStringLiteral("u%1.s90").arg(vanhaVersio.lacksMask()));
    boxes.clear();
    boxes.acceptAll();
    liitosvastaus = 2;
    QString nimi, vuosiUlos;
    ASSERT_EQ(TeeSeuraavanVuodenSuunnitelmaVanhasta(v, u, true, nimi, vuosiUlos), -1)
        << boxes.texts().join("\n").toStdString();
    const QStringList t = boxes.texts();
    EXPECT_TRUE(t.join("\n").contains(QStringLiteral("Edellisen version suunnittelutapa")));
    EXPECT_TRUE(t.join("\n").contains(QStringLiteral("vähennetty lannoitus")));
    EXPECT_EQ(column(u,
                     "SELECT sSuunnittelutapa || ';' || fdtxtTamanVuodenMemo || ';' || "
                     "fdtxtEdVuodenMemo || ';' || nimi FROM TILA"),
              QStringLiteral("Tarkennettu;;;Vanha tila"));
    EXPECT_EQ(column(u,
                     "SELECT edVuodenN || ',' || edVuodenYmpN || ',' || edVuodenYmpP FROM "
                     "LOHKOT ORDER BY keyLohko"),
              QStringLiteral("-4,-5,-6|-4,-5,-6"));
    EXPECT_EQ(column(u,
                     "SELECT txtKalkittuVuonna || ';' || sMPanoEdVuosi || ';' || "
                     "sTasauksenAlVuosi FROM KIRJANPITO WHERE fKeyLohko = 1"),
              QStringLiteral("2001;;"));
    EXPECT_EQ(varoituksia, 0);  // manure types never come from an older version
  }
}

// The digests were recorded from the roll-over and the stores as they were
// while new keys came from a scan of every row and the history was matched
// parcel by parcel: the same plan must still give the same rows. The rows
// themselves are kept in a fixture, so that a failure shows the first row
// that changed. A column added to one of these tables of the template
// changes them; record anew then (RALVO_RECORD_FIXTURES=1 writes the
// fixture; the new digests are in the failures).
TEST_F(RollOver, PlanWithHistoryGivesTheRecordedRows) {
  const test::HistoryPlan historia(60);
  vanha = historia.path();
  valinnat = {true, true, true, true, true};
  boxes.then(ui::Ok);  // the links moved
  QString nimi, vuosiUlos;
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), -1);
  EXPECT_EQ(boxes.count(), 1) << boxes.texts().join("\n").toStdString();
  struct Taulu {
    const char* tiedosto;
    const char* taulu;
    int rivit;
    const char* tiiviste;
  };
  const Taulu odotetut[] = {
      {"uusi", "TILA", 1, "93174ec5bd2b9e3ba5831eb78d99f91aa713d1c45f121895ebb4147ac7185061"},
      {"uusi", "LOHKOT", 60, "653168af9747d8f047615c0fd074292896a46bfa8fc4f37786eafa7d0bce4852"},
      {"uusi", "NAYTTEET", 90, "627e06cbd819361a7e8e24f5c746c68c39d5669599a17ffd5bd7b8c548467fce"},
      {"uusi", "KIRJANPITO", 60,
       "762fa7fe70a22f87db8dc0a0714bc09877869d56f595b7a64fa1f73c89e27ecc"},
      {"uusi", "KARTANAVAIMET", 6,
       "648aa5fa707fe5bec255730387ed9a95d0baf55e1ee4bc277d1bd67aa3c276f9"},
      {"uusi", "KIERTOLOHKOT", 49,
       "d289947ceaac9d004c36fd537d9aaa90858e00d20ee64d7829fdd53d3483f8df"},
      {"uusi", "KIERROT", 526, "c1aef10a247bb620a49badd8c7d901d1604fe0b7241f1d021c79886c2e842feb"},
      {"vanha", "KARTANAVAIMET", 0,
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"vanha", "LANTA", 5, "32cf8643cb3cf1fee4b20e5b559c40d3654170a011d3e296f455ca76ed23b372"},
      {"vanha", "SIEMEN", 15, "cad9fc9c18e81a6ac7065bf07170fe650943140ef7537ff127a0279c1d1562b0"},
      {"vanha", "VILJA", 15, "7d2d1ffcfc37e52726b61cd3584be8b8419ae59b8af9fe739d46946606286cfa"},
      {"vanha", "NURMI", 15, "5e8af600058f69f82e95943e2853caca2f09f6ff726c3626d4cae7a5a5d465cb"},
      {"vanha", "MUUT", 15, "bab4c97e17779c4c1227579a96740db8a40cd6e4ab5925d3eb0a14fe121012c0"},
      {"vanha", "KIERROT", 466, "a41bc600d7c7d51048e1a5ddfc58caffb3f6d2fd443844b9c8e59aa6bfe3fce7"},
  };
  const QString fixture = QStringLiteral("commands/fixtures/RollOverRows.txt");
  std::vector<std::pair<QString, QStringList>> saadut;  // per table its rows as lines
  QString tallennettava;
  for (const Taulu& t : odotetut) {
    const QString polku = QLatin1String(t.tiedosto) == QLatin1String("uusi") ? uusi : vanha;
    const QList<QStringList> kentat = taulunRivit(polku, QLatin1String(t.taulu));
    const int rivit = int(kentat.size());
    EXPECT_EQ(rivit, t.rivit) << t.tiedosto << " " << t.taulu;
    EXPECT_EQ(tiiviste(kentat), QByteArray(t.tiiviste)) << t.tiedosto << " " << t.taulu;
    auto& [osio, saatu] = saadut.emplace_back(
        QLatin1String(t.tiedosto) + u' ' + QLatin1String(t.taulu), QStringList());
    for (const QStringList& k : kentat) saatu << riviksi(k);
    tallennettava += u'[' + osio + QLatin1String("]\n");
    for (const QString& rivi : saatu) tallennettava += rivi + u'\n';
  }
  test::recordFixture(fixture, tallennettava);
  const QHash<QString, QStringList> odotetutRivit = osiot(test::readFixture(fixture));
  for (const auto& [osio, saatu] : saadut) {
    const std::string ero = ensimmainenEro(odotetutRivit.value(osio), saatu);
    EXPECT_TRUE(ero.empty()) << osio.toStdString() << ": " << ero << "\n(a deliberate change: "
                             << "RALVO_RECORD_FIXTURES=1 writes the rows to "
                             << test::fixturePath(fixture).toStdString() << ")";
  }
}

// Every table of the new plan, the counters' table included, row by row as
// the roll-over wrote it one row at a time through the stores: a plan of
// this version with history and its manure types carried, and plans of 8.0
// and 7.0, whose bookkeeping memos stay behind. RALVO_RECORD_FIXTURES=1
// records the fixture anew after a deliberate change.
TEST_F(RollOver, EveryTableOfTheNewPlanAsRecorded) {
  const QString fixture = QStringLiteral("commands/fixtures/RollOverPlans.txt");
  const test::HistoryPlan historia(24);
  const test::OldPlan versio80 = test::OldPlan::version80();
  const test::OldPlan versio70 = test::OldPlan::version70();
  for (const test::OldPlan* p : {&versio80, &versio70})
    test::rawSql(p->path(),
                 QStringLiteral("INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Numero, "
                                "pH) VALUES (2, 1, -1, '201', '6.1'), (2, 2, 0, '202', ''); "
                                "UPDATE KIRJANPITO SET siirtyvaN = '4', siirtyvaYmpN = '5', "
                                "siirtyvaYmpP = '6', txtKalkittuVuonna = '2001'"));
  const struct {
    const char* nimi;
    QString polku;
    bool vanhaVersio;
  } suunnitelmat[] = {{"historia", historia.path(), false},
                      {"8.0", versio80.path(), true},
                      {"7.0", versio70.path(), true}};
  valinnat = {true, true, true, true, true};
  QString tallennettava;
  std::vector<std::pair<QString, QStringList>> saadut;
  for (const auto& s : suunnitelmat) {
    SCOPED_TRACE(s.nimi);
    const QString u = plan(QStringLiteral("u-%1.s90").arg(QLatin1String(s.nimi)));
    boxes.clear();
    boxes.acceptAll();
    QString nimi, vuosiUlos;
    ASSERT_EQ(s.vanhaVersio
                  ? TeeSeuraavanVuodenSuunnitelmaVanhasta(s.polku, u, true, nimi, vuosiUlos)
                  : TeeSeuraavanVuodenSuunnitelma(s.polku, u, true, nimi, vuosiUlos),
              -1)
        << boxes.texts().join("\n").toStdString();
    QStringList taulut;
    {
      db::Database d(u);
      taulut = d.tableNames();
    }
    taulut << QStringLiteral("sqlite_sequence");
    for (const QString& taulu : taulut) {
      auto& [osio, saatu] =
          saadut.emplace_back(QLatin1String(s.nimi) + u' ' + taulu, QStringList());
      for (const QStringList& k : taulunRivit(u, taulu)) saatu << riviksi(k);
      tallennettava += u'[' + osio + QLatin1String("]\n");
      for (const QString& rivi : saatu) tallennettava += rivi + u'\n';
    }
  }
  test::recordFixture(fixture, tallennettava);
  const QHash<QString, QStringList> odotetut = osiot(test::readFixture(fixture));
  for (const auto& [osio, saatu] : saadut) {
    EXPECT_TRUE(odotetut.contains(osio)) << osio.toStdString();
    const std::string ero = ensimmainenEro(odotetut.value(osio), saatu);
    EXPECT_TRUE(ero.empty()) << osio.toStdString() << ": " << ero;
  }
}

// The new plan's file byte for byte as the roll-over wrote it when every
// row went through the stores one at a time: which page each table takes
// and how the counters' page is laid out follow each row's own statement,
// and a row added and then updated leaves another page than one insert.
// The fixtures are the files that code (commit 924a1b5) wrote for these
// same plans and answers, but for the template's wider cereal fertilizer
// texts (43 characters, not 30, in the schema's page) and its indexes on the
// manure and lime rows' keys (two more pages), packed as qCompress
// packs them (a 4-byte length, then zlib). The header's last four bytes name
// the SQLite library that wrote the file; another library may lay pages out
// otherwise.
TEST_F(RollOver, TheNewPlanFileByteForByteAsTheStoresWroteIt) {
  const test::HistoryPlan historia(130);
  const struct {
    const char* fixture;
    QString polku;
  } tapaukset[] = {{"commands/fixtures/RollOverTwoParcels.s90.z", vanha},
                   {"commands/fixtures/RollOverHistory130.s90.z", historia.path()}};
  valinnat = {true, true, true, true, true};
  boxes.acceptAll();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.fixture);
    QFile f(test::fixturePath(QLatin1String(t.fixture)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray odotettu = qUncompress(f.readAll());
    ASSERT_GT(odotettu.size(), 100);
    if (qFromBigEndian<std::int32_t>(odotettu.constData() + 96) != sqlite3_libversion_number())
      GTEST_SKIP() << "recorded with another SQLite library";
    const QString u = plan(QStringLiteral("tavut.s90"));
    QString nimi, vuosiUlos;
    ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(t.polku, u, true, nimi, vuosiUlos), -1);
    db::closeIdleConnections();
    QFile uusiTiedosto(u);
    ASSERT_TRUE(uusiTiedosto.open(QIODevice::ReadOnly));
    const QByteArray saatu = uusiTiedosto.readAll();
    uusiTiedosto.close();
    QFile::remove(u);
    EXPECT_EQ(saatu.size(), odotettu.size());
    // Where the bytes part: the first page and offset, and how many pages differ.
    constexpr qsizetype kSivu = 4096;
    qsizetype ensimmainen = -1, sivuja = 0;
    for (qsizetype s = 0; s < std::min(saatu.size(), odotettu.size()); s += kSivu) {
      if (saatu.mid(s, kSivu) == odotettu.mid(s, kSivu)) continue;
      ++sivuja;
      if (ensimmainen < 0)
        for (ensimmainen = s; saatu[ensimmainen] == odotettu[ensimmainen];) ++ensimmainen;
    }
    EXPECT_EQ(sivuja, 0) << "first at byte " << ensimmainen << " on page "
                         << ensimmainen / kSivu + 1;
  }
}

// A parcel's bookkeeping is its first stored row whose key is that whole
// number: a later row of the same key, or a key stored as text or a fraction,
// gives nothing.
TEST_F(RollOver, TheFirstStoredBookkeepingRowOfTheParcelIsCarried) {
  test::rawSql(
      vanha,
      QStringLiteral("INSERT INTO KIRJANPITO (fKeyLohko, siirtyvaN, siirtyvaYmpN, siirtyvaYmpP, "
                     "txtKalkittuVuonna) VALUES (5, '40', '0', '0', '1999'), ('9x', '50', '0', "
                     "'0', '1998'), (9.5, '60', '0', '0', '1997'); "
                     "DELETE FROM KIRJANPITO WHERE fKeyLohko = 9 AND siirtyvaN = '1'"));
  boxes.acceptAll();
  QString nimi, vuosiUlos;
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), -1);
  EXPECT_EQ(column(uusi,
                   "SELECT edVuodenN || ';' || txtKalkittuVuonna FROM LOHKOT JOIN KIRJANPITO "
                   "ON keyLohko = fKeyLohko ORDER BY keyLohko"),
            QStringLiteral("-12;2020|0;"));
}

// A parcel is read as a seek on its key, rounded to a whole number, finds it:
// a key of 8.6 gives parcel 9 once more; 20.4 finds none, and that parcel is
// told and left out.
TEST_F(RollOver, AParcelKeyThatIsNoWholeNumberReadsWhatItsSeekFinds) {
  test::rawSql(vanha, QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus) VALUES "
                                     "(8.6, 'Murto', 'C'), (20.4, 'Ei', 'D'), "
                                     "(12, 'Kaksitoista', 'E'); "
                                     "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, "
                                     "Numero) VALUES (12, 1, -1, '112')"));
  boxes.acceptAll();
  QString nimi, vuosiUlos;
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), -1)
      << boxes.texts().join('\n').toStdString();
  EXPECT_EQ(column(uusi, "SELECT keyLohko || ':' || trim(Lohko) FROM LOHKOT ORDER BY rowid"),
            QStringLiteral("1:Koti|2:Ranta|3:Ranta|4:Kaksitoista"));
  EXPECT_EQ(column(uusi, "SELECT fKeyLohko || ':' || Numero FROM NAYTTEET ORDER BY rowid"),
            QStringLiteral("1:101|2:102|2:103|3:102|3:103|4:112"));
  EXPECT_TRUE(boxes.texts().join('\n').contains(QStringLiteral("Lohkon tietojen lukeminen")))
      << boxes.texts().join('\n').toStdString();
}

// Samples are read a window of parcel keys at a time: a parcel whose samples
// outrun a window, and one stored after a parcel of a higher key, still get
// every sample of theirs in stored order.
TEST_F(RollOver, EverySampleOfAParcelIsCarriedInStoredOrder) {
  test::rawSql(
      vanha, QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus) VALUES (7, "
                            "'Keski', 'C'); "
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                            "i < 1500) INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, "
                            "Numero) SELECT CASE WHEN i % 500 = 0 THEN 7 ELSE 9 END, i + 2, 0, "
                            "'n' || i FROM n;"
                            "INSERT INTO KIRJANPITO (fKeyLohko, siirtyvaN, siirtyvaYmpN, "
                            "siirtyvaYmpP, txtKalkittuVuonna) VALUES (7, '3', '0', '0', '2018')"));
  boxes.acceptAll();
  QString nimi, vuosiUlos;
  ASSERT_EQ(TeeSeuraavanVuodenSuunnitelma(vanha, uusi, false, nimi, vuosiUlos), -1)
      << boxes.texts().join('\n').toStdString();
  QStringList odotettu = {QStringLiteral("1:101"), QStringLiteral("2:102"),
                          QStringLiteral("2:103")};
  for (int i = 1; i <= 1500; ++i)
    if (i % 500 != 0) odotettu << QStringLiteral("2:n%1").arg(i);
  for (int i = 500; i <= 1500; i += 500) odotettu << QStringLiteral("3:n%1").arg(i);
  EXPECT_EQ(column(uusi, "SELECT fKeyLohko || ':' || Numero FROM NAYTTEET ORDER BY rowid"),
            odotettu.join(u'|'));
  EXPECT_EQ(column(uusi,
                   "SELECT keyLohko || ':' || trim(Lohko) || ':' || edVuodenN || ':' || "
                   "txtKalkittuVuonna FROM LOHKOT JOIN KIRJANPITO ON keyLohko = fKeyLohko "
                   "ORDER BY keyLohko"),
            QStringLiteral("1:Koti:-12:2020|2:Ranta:-1:|3:Keski:-3:2018"));
}

// Whichever write of the roll-over fails, the sets of parcel rows among them,
// the user is told and no new plan stays.
TEST_F(RollOver, EveryFailedWriteIsTold) {
  boxes.acceptAll();
  QFile::remove(uusi);
  int epaonnistui = 0;
  for (int n = 1; n < 100; ++n) {
    SCOPED_TRACE(n);
    boxes.clear();
    db::testing::failAtWrite(n);
    QString nimi, vuosiUlos, u = uusi;
    const bool onnistui = TeeSiirto(3, vanha, u, false, nimi, vuosiUlos);
    db::testing::failAtWrite(0);
    if (onnistui) break;
    ++epaonnistui;
    EXPECT_GT(boxes.count(), 0);
    EXPECT_FALSE(QFile::exists(uusi));
  }
  EXPECT_GT(epaonnistui, 3);
  EXPECT_TRUE(QFile::exists(uusi));
}
