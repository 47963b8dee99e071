// SPDX-License-Identifier: MIT
#include "support/DamagedPlans.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/db/Database.h"
#include "support/TempPlan.h"

namespace ralvo::test {
namespace {

QString kysy(const QString& p, const QString& sql) {
  db::Database d(p);
  db::Recordset rs = d.openQuery(sql);
  return rs.eof() ? QStringLiteral("<none>") : rs.field(0).toText();
}

// A basic parcel with a year of its rotation.
const char* const kKierronRivit =
    "INSERT INTO KIERTOLOHKOT (sPeruslohkonTunnus, sPeruslohkonNimi) VALUES ('P1', 'Koti');"
    "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, sKasvi) VALUES (1, 'T', "
    "'2025', 'Ohra')";

}  // namespace

// The sample and the bookkeeping row carry the parcel's key 3, so one insert leaves a row missing
// from whichever index of LOHKOT or NAYTTEET was taken out of the schema.
const char* const kLohkonRivit =
    "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, tauluTamaVuosi, "
    "fKeyTamaVuosi, fKeyVilja, fKeyKalSu) VALUES (3, 'Uusipelto', '13', 'P2', 1.5, 'UUSI ', 0, "
    "0, 0);"
    "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES (3, 1, -1);"
    "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (3);";

// Finds the table's root page through the schema, then overwrites two bytes of it directly in the
// file, so SQLite has no part in the change.
void siirraSoluSivunYli(const QString& p, const QString& taulu) {
  const qint64 sivu = kysy(p, "PRAGMA page_size").toLongLong();
  const qint64 juuri =
      kysy(p, "SELECT rootpage FROM sqlite_schema WHERE name='" + taulu + "'").toLongLong();
  db::closeIdleConnections();
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // Pages count from 1, and the first starts with the 100-byte file header. With pages of 4096
  // bytes, root page 5 begins at 4 * 4096 = 16384.
  const qint64 otsake = (juuri - 1) * sivu + (juuri == 1 ? 100 : 0);
  ASSERT_TRUE(f.seek(otsake));
  // Only a leaf has its cell offsets at byte 8. An inner page's header is 12 bytes long, so the
  // table must still fit on its root page.
  ASSERT_EQ(f.read(1).at(0), char(13)) << "a leaf page of a table";
  ASSERT_TRUE(f.seek(otsake + 8));  // the first cell's offset
  // The offset is stored high byte first: for a page of 4096 bytes, 4196 is written as 0x10 0x64.
  const qint64 yli = sivu + 100;
  f.write(QByteArray{char(yli >> 8), char(yli & 0xff)});
}

// Takes the index's row out of the schema, inserts the rows while SQLite knows of no such index,
// then puts the row back with the old root page. The index's own pages stay as they were, without
// entries for the new rows.
void lisaaIndeksinOhi(const QString& p, const QString& indeksi, const QString& rivit) {
  const QString ehto = " FROM sqlite_schema WHERE name='" + indeksi + "'";
  const QString juuri = kysy(p, "SELECT rootpage" + ehto);
  const QString taulu = kysy(p, "SELECT tbl_name" + ehto);
  QString sql = kysy(p, "SELECT sql" + ehto);
  ASSERT_NE(sql, "<none>");
  // The statement goes back inside a quoted literal, so its own quotes are doubled.
  sql.replace("'", "''");
  // SQLite updates the indexes of the schema it has parsed, so the rows must be inserted under a
  // schema read after this delete.
  rawSql(p, "PRAGMA writable_schema=ON; DELETE" + ehto);
  rawSql(p, rivit);
  rawSql(p, "PRAGMA writable_schema=ON; INSERT INTO sqlite_schema VALUES ('index', '" + indeksi +
                "', '" + taulu + "', " + juuri + ", '" + sql + "')");
  // Leaves no idle connection holding a schema read while the index was gone.
  db::closeIdleConnections();
}

bool planHas(const QString& plan, const char* name) {
  return kysy(plan, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name='%1'")
                        .arg(QLatin1String(name))) != QLatin1String("0");
}

// The list is built at the first call and shared afterwards. Nothing is damaged until a case's
// function is run on a path.
const std::vector<PlanDamage>& planDamages() {
  static const std::vector<PlanDamage> viat = {
      {"a cell beyond its page", "Solu rikki.s90", "LOHKOT",
       [](const QString& p) { siirraSoluSivunYli(p, "LOHKOT"); }},
      {"a row missing from an index", "Indeksi rikki.s90", "LOHKOT$LohkoInd",
       [](const QString& p) { lisaaIndeksinOhi(p, "LOHKOT$LohkoInd"); }},
      // Read through without a failure: the list would be one parcel short.
      {"a parcel missing from the name index", "Nimi rikki.s90", "LOHKOT$indNimi",
       [](const QString& p) { lisaaIndeksinOhi(p, "LOHKOT$indNimi"); }},
      {"a parcel's samples missing from their index", "Naytteet rikki.s90", "NAYTTEET$fKeyLohkoInd",
       [](const QString& p) { lisaaIndeksinOhi(p, "NAYTTEET$fKeyLohkoInd"); }},
      // Read by the lime plan, the rotations and the manure kinds.
      {"a lime plan missing from its parcel index", "Kalkki rikki.s90", "KALKKI$indLohko",
       [](const QString& p) {
         // The default rows put nothing into KALKKI, so this case brings its own.
         lisaaIndeksinOhi(p, "KALKKI$indLohko",
                          "INSERT INTO KALKKI (keyKalkki, fKeyLohko, tHa) VALUES (1, 1, 4)");
       }},
      {"a rotation year missing from its key index", "Kierto rikki.s90", "KIERROT$Primary$P",
       [](const QString& p) { lisaaIndeksinOhi(p, "KIERROT$Primary$P", kKierronRivit); }},
      {"a rotation year missing from its basic parcel index", "Peruslohko rikki.s90",
       "KIERROT$lFKeyPeruslohkoInd",
       [](const QString& p) { lisaaIndeksinOhi(p, "KIERROT$lFKeyPeruslohkoInd", kKierronRivit); }},
      {"a manure kind missing from its index", "Lantalaji rikki.s90", "LANTALAJIT$LantalajitInd",
       [](const QString& p) {
         lisaaIndeksinOhi(p, "LANTALAJIT$LantalajitInd",
                          "INSERT INTO LANTALAJIT (keyLantalaji, nimi) VALUES (9, 'Kuivalanta')");
       }},
      // Its pages left unused: the rebuild makes the file sound without the
      // table, which the open still refuses.
      {"the fertilizer catalogue lost from the schema", "Valikoima rikki.s90", "LANNOITTEET",
       [](const QString& p) {
         // Matching tbl_name takes the table's indexes out along with it; matching name would
         // leave them in the schema without their table.
         rawSql(
             p,
             "PRAGMA writable_schema=ON; DELETE FROM sqlite_schema WHERE tbl_name='LANNOITTEET'");
         db::closeIdleConnections();
       }},
  };
  return viat;
}

}  // namespace ralvo::test
