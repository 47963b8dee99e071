#pragma once
// The plan the window benchmarks open, made once per size from the built
// template with plain SQL, in a program folder of its own seeded as at
// start-up: every parcel with two samples, a bookkeeping row and a plan of
// one of the four groups (a third with manure), and the farm row.
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "BuildDataDir.h"
#include "frame/ProgramFolder.h"
#include "plandb/NameLists.h"
#include "plandb/tOhjelmanAsetukset.h"

namespace {

const char* const kPlanSql = R"(
BEGIN;
CREATE TEMP TABLE n AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1)
  SELECT i FROM c;
INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, tauluTamaVuosi,
                    fKeyTamaVuosi, Maalaji)
  SELECT i, 'Lohko ' || i, i, 'P' || i, 0.5 + i % 7,
         CASE i % 4 WHEN 0 THEN 'VILJA' WHEN 1 THEN 'NURMI' WHEN 2 THEN 'MUUT ' ELSE 'MARJA' END,
         i, 'HtS, hietasavi' FROM n;
INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Maalaji, pH)
  SELECT i, 1, -1, 'HtS', '6.2' FROM n UNION ALL SELECT i, 2, 0, 'HtS', '6.0' FROM n;
INSERT INTO KIRJANPITO (fKeyLohko) SELECT i FROM n;
INSERT INTO VILJA (keyVilja, fKeyLohko, mikaVuosi, KasviList, lanInd, lanKg, lannanKaytto)
  SELECT i, i, 'UUSI ', 2, 1, 300, i % 3 = 0 FROM n WHERE i % 4 = 0;
INSERT INTO NURMI (keyNurmi, fKeyLohko, mikaVuosi, lan1Ind, lan1Kg, lannanKaytto)
  SELECT i, i, 'UUSI ', 1, 250, i % 3 = 0 FROM n WHERE i % 4 = 1;
INSERT INTO MUUT (keyMuut, fKeyLohko, mikaVuosi, txtKasvilaji, lanInd, lanKg, lannanKaytto)
  SELECT i, i, 'UUSI ', 'Rypsi', 1, 200, i % 3 = 0 FROM n WHERE i % 4 = 2;
INSERT INTO MARJA (keyMarjat, fKeyLohko, mikaVuosi, txtKasvinNimi, lan1Ind, lan1Kg, lannanKaytto)
  SELECT i, i, 'UUSI ', 'Mansikka', 1, 80, i % 3 = 0 FROM n WHERE i % 4 = 3;
INSERT INTO LANTA (keyLanta, fKeyLohko, fKeySuunnitelma, keyLantalaji, maara, lantanimi)
  SELECT i, i, i, 2, 30, 'Naudan lietelanta' FROM n WHERE i % 3 = 0;
INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, sSuunnittelutapa,
                  iVahennettyLannoitus, iLaajaperainenNurmituotanto)
  VALUES ('Koetila', '2026', 0, 'Tarkennettu', 2, 2);
COMMIT;
)";

// Runs SQL on the plan file; any failure ends the benchmark.
inline void runBenchSql(const QString& path, const QByteArray& sql) {
  sqlite3* db = nullptr;
  char* err = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &db);
  if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", err);
    std::abort();
  }
  sqlite3_close(db);
}

struct BenchPlan {
  QTemporaryDir dir;
  QString path;
  explicit BenchPlan(int parcels) {
    using namespace ralvo;
    const QString folder = dir.filePath(QStringLiteral("ohjelma"));
    seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
    setProgramFolder(folder);
    asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
    AlustaNimilistat();
    path = dir.filePath(QStringLiteral("bench.s90"));
    QFile::copy(QStringLiteral(RALVO_BUILD_DATA_DIR "/suunR90.db"), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    runBenchSql(path, QString::fromUtf8(kPlanSql).arg(parcels).toUtf8());
  }
};

inline BenchPlan& benchPlan(int parcels) {
  static std::map<int, std::unique_ptr<BenchPlan>> plans;
  auto& p = plans[parcels];
  if (!p) p = std::make_unique<BenchPlan>(parcels);
  return *p;
}

}  // namespace
