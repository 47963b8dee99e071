// SPDX-License-Identifier: MIT
// Opening a damaged or foreign plan file: every reader of the plan window
// and the maintenance steps either read it or fail with the program's own
// error, never crash, hang or throw anything else.
#include <sqlite3.h>

#include <QFile>

#include "BuildDataDir.h"
#include "FuzzSupport.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "plandb/basTIEDOSTOT.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/basTIEDOSTOT_tila.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLantalaji.h"
#include "platform/Error.h"
#include "platform/db/Database.h"

using namespace ralvo;

namespace {

// Bounds the rows read from one table, so a damaged file that yields rows without end cannot hold
// up the run.
constexpr int kMostRows = 200;

// RALVO_BUILD_DATA_DIR must be a string literal: the preprocessor joins it with "/" before the
// name is added.
QByteArray builtFile(const char* name) {
  return fuzz::readFile(QStringLiteral(RALVO_BUILD_DATA_DIR "/") + QLatin1String(name));
}

// The template changed by plain SQLite, the way another program would.
QByteArray changedTemplate(const char* sql, const char* collation = nullptr) {
  const QString path = fuzz::writeInput(QStringLiteral("siemen.s90"), builtFile("suunR90.db"));
  sqlite3* h = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &h);
  // The collation belongs to this connection alone. CREATE INDEX needs it while the SQL runs, but
  // the saved file carries just its name, so a later reader meets an index whose collation it has
  // to cope with.
  if (collation)
    sqlite3_create_collation(h, collation, SQLITE_UTF8, nullptr,
                             [](void*, int, const void*, int, const void*) { return 0; });
  // A failure here means the seed's SQL no longer fits the template's tables, so it is reported
  // with SQLite's own text.
  if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    fuzz::finding(sqlite3_errmsg(h));
  // Closing comes before reading: the last connection to close moves a write-ahead log into the
  // main file, which is the one file returned.
  sqlite3_close(h);
  return fuzz::readFile(path);
}

void readTables(const QString& path) {
  db::Database d(path);
  const QStringList tables = d.tableNames();
  // At most 64 tables are opened. The try stands inside the loop so that one unreadable table does
  // not keep the next from being read, while a failure to open the database itself goes to the
  // caller.
  for (const QString& t : tables.mid(0, 64)) {
    try {
      db::Recordset rs = d.openTable(t);
      for (int n = 0; !rs.eof() && n < kMostRows; ++n, rs.moveNext())
        for (int i = 0; i < rs.fieldCount(); ++i) rs.field(i).value();
    } catch (const Error&) {
    }
  }
}

// Calls outside the try block have to deal with a bad file themselves, since an Error that leaves
// one of them is not caught by the fuzz target either and ends the run.
void readPlan(const QString& path) {
  TarkistaSuunnitelmatiedosto(path);
  LueVersionumero(path);
  QString nimi, vuosi;
  LueTilanTunnistetiedot(path, nimi, vuosi);
  // Keys are collected first, so the recordset and database are gone before the readers open the
  // same path. Keys gathered before an Error are still used.
  std::vector<std::int32_t> keys;
  try {
    db::Database d(path);
    db::Recordset rs = d.openQuery(QStringLiteral("SELECT keyLohko FROM LOHKOT"));
    for (int n = 0; !rs.eof() && n < 50; ++n, rs.moveNext()) keys.push_back(rs.field(0).toInt32());
  } catch (const Error&) {
  }
  for (const std::int32_t key : keys) {
    LueLohko(path, key);
    // The sample collection is global and outlives one field, so it is emptied before the next
    // field's samples are read.
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    LueLohkonNaytteet(path, key);
    LueLohkoJaSuunnitelma(kUusi, path, key);
  }
  std::vector<tLannoite> lannoitteet;
  LueLannoitteet(path, lannoitteet);
  LueLantalajit(path);
  QStringList tunnukset;
  LueTarkennetutLohkot(path, tunnukset);
}

}  // namespace

// setUp comes first because changedTemplate writes into the work folder. The changed templates
// give a field pointing at a plan row that was not inserted, one with no name and an unknown table
// name, a foreign index, trigger and view, and keys that fit no 32-bit integer.
std::vector<QByteArray> fuzzSeeds() {
  fuzz::setUp();
  return {
      builtFile("suunR90.db"),
      builtFile("yhtr9.db"),
      builtFile("lajike.mdb"),
      changedTemplate(
          "INSERT INTO LOHKOT (keyLohko, Lohko, tauluTamaVuosi, fKeyTamaVuosi) VALUES "
          "(1, 'Kotipelto', 'VILJA', 1), (2, 'Ranta', 'NURMI', 7), (3, NULL, 'XXXXX', 1);"
          "INSERT INTO NAYTTEET (fKeyLohko, Maalaji) VALUES (1, 'HtS'), (1, 'HeS'), (2, NULL);"
          "INSERT INTO VILJA (keyVilja, fKeyLohko) VALUES (1, 1);"
          "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1), (2);"),
      changedTemplate("CREATE INDEX \"LOHKOT$indVieras\" ON LOHKOT (Lohko COLLATE \"vieras\");",
                      "vieras"),
      changedTemplate("CREATE TABLE LOKI (n INTEGER);"
                      "CREATE TRIGGER t AFTER INSERT ON LOHKOT BEGIN INSERT INTO LOKI VALUES (1); "
                      "END; CREATE VIEW NAKYMA AS SELECT * FROM LOHKOT;"),
      changedTemplate("DROP TABLE LOHKOT; CREATE TABLE LOHKOT (keyLohko TEXT, Lohko BLOB);"
                      "INSERT INTO LOHKOT VALUES ('x', x'00ff'), (1e300, -1);"),
      changedTemplate("PRAGMA journal_mode=WAL;"),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const QString path = fuzz::writeInput(QStringLiteral("suunnitelma.s90"), data, size);
  try {
    readTables(path);
  } catch (const Error&) {
  }
  // Reading precedes maintenance, so the readers see the input's own bytes and not a repaired or
  // compacted file.
  readPlan(path);
  try {
    // The three steps share one try: if repair throws, backup and compaction are skipped for this
    // input.
    db::repairDatabase(path);
    db::backupDatabase(path, fuzz::workFolder() + QStringLiteral("kopio.s90"));
    db::compactDatabase(path);
  } catch (const Error&) {
  }
  // The next input is written under the same name, so no idle connection may stay open on the old
  // file.
  db::closeIdleConnections();
  return 0;
}
