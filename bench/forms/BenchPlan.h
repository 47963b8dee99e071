// SPDX-License-Identifier: MIT
#pragma once
// The plan the window benchmarks open, made once per size from the built
// template with plain SQL, in a program folder of its own seeded as at
// start-up: every parcel with two samples, a bookkeeping row and a plan of
// one of the four groups (a third with manure), and the farm row. The
// parcels carry list numbers, so the list's order is not the order they are
// read in. With history (benchPlan(n, true)) the parcels' rows are filled,
// each basic parcel has ten years of history and a third are unplanned.
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "BuildDataDir.h"
#include "FreshProcess.h"
#include "frame/ProgramFolder.h"
#include "plandb/NameLists.h"
#include "plandb/tOhjelmanAsetukset.h"

namespace {

const char* const kPlanSql = R"(
BEGIN;
CREATE TEMP TABLE n AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1)
  SELECT i FROM c;
INSERT INTO LOHKOT (sNumeroListassa, keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, Pala, tauluTamaVuosi,
                    fKeyTamaVuosi, Maalaji)
  SELECT (i * 37) % 100, i, 'Lohko ' || i, i, 'P' || i, 0.5 + i % 7,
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

// What a plan with history adds: every parcel's row filled as samples fill
// it, ten years of realised history for its basic parcel, and a third of the
// parcels (i % 3 = 2) unplanned this year.
const char* const kHistorySql = R"(
BEGIN;
CREATE TEMP TABLE n AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1)
  SELECT i FROM c;
CREATE TEMP TABLE y AS WITH RECURSIVE c(v) AS (SELECT 2015 UNION ALL SELECT v + 1 FROM c WHERE v < 2024)
  SELECT v FROM c;
UPDATE LOHKOT SET edVuodenN = 12, edVuodenP = 3, edVuodenK = -4, MKerPaks = 20,
  Multavuus = 'multava', MaalEtuliite = 'Hieta', JankonMaalaji = 'HsS, hiesusavi', JankonpH = 6.1,
  pHarvo = 'Tyy', pH = '6.2', CaPit = 'Tyy', Ca = '1500', PPit = 'Vä', p = '8.5', KPit = 'Tyy',
  k = '120', MgPit = 'Hyv', Mg = '240', CuPit = 'Tyy', Cu = '3.1', BPit = 'Hyv', B = '0.8',
  MnPit = 'Tyy', Mn = '14', ZnPit = 'Hyv', Zn = '2.2', vara1 = 'muistiinpano ' || keyLohko;
INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus, sPeruslohkonNimi)
  SELECT i, 'P' || i, 'Peruslohko ' || i FROM n;
INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, sKasvulohkonTunnus, dKasvulohkonAla,
                     sKasvi, dPTase, dNTase, dKTase, sMuistiinpano, sSyksynLantamerkinta)
  SELECT i, 'T', v, 'A', 0.5 + i % 7, 'Ohra', i % 9 - 4, i % 11 - 5, i % 13 - 6,
         CASE WHEN (i + v) % 5 = 0 THEN 'Muistiinpano ' || i ELSE '' END,
         CASE WHEN (i + v) % 3 = 0 THEN 'Lietelanta, 25 m3/ha, 1.10.' || v ELSE '' END
  FROM n, y;
DELETE FROM VILJA WHERE fKeyLohko % 3 = 2;
DELETE FROM NURMI WHERE fKeyLohko % 3 = 2;
DELETE FROM MUUT WHERE fKeyLohko % 3 = 2;
DELETE FROM MARJA WHERE fKeyLohko % 3 = 2;
UPDATE LOHKOT SET tauluTamaVuosi = 'UUSI ', fKeyTamaVuosi = 0 WHERE keyLohko % 3 = 2;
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
  QString folder;  // the program folder made for it
  explicit BenchPlan(int parcels, bool history = false) {
    using namespace ralvo;
    folder = dir.filePath(QStringLiteral("ohjelma"));
    seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
    setProgramFolder(folder);
    asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
    AlustaNimilistat();
    path = dir.filePath(QStringLiteral("bench.s90"));
    QFile::copy(QStringLiteral(RALVO_BUILD_DATA_DIR "/suunR90.db"), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    runBenchSql(path, QString::fromUtf8(kPlanSql).arg(parcels).toUtf8());
    if (history) runBenchSql(path, QString::fromUtf8(kHistorySql).arg(parcels).toUtf8());
  }
};

inline BenchPlan& benchPlan(int parcels, bool history = false) {
  static std::map<std::pair<int, bool>, std::unique_ptr<BenchPlan>> plans;
  auto& p = plans[{parcels, history}];
  if (!p) p = std::make_unique<BenchPlan>(parcels, history);
  return *p;
}

// A first-and-warm case on the plan with history of state.range(0) parcels,
// with `busyLoops` busy loops beside it: the child gets the program folder
// and the plan's path.
inline void firstAndWarmOnPlan(benchmark::State& state, const char* name, const char* caseName,
                               int busyLoops = 0, const std::vector<const char*>& more = {}) {
  const int parcels = int(state.range(0));
  const QString path = benchPlan(parcels, true).path;
  bench::firstAndWarm(state, name, QLatin1String(caseName),
                      {ralvo::programFolder(), path, QString::number(parcels)}, busyLoops, more);
  state.counters["parcels"] = parcels;
}

// The sizes of a first-and-warm case on a plan: 1,000, 4,000 and 10,000
// parcels alone, and the 4,000 also with eight busy loops beside it (a
// machine loaded by other programs); the tests' single run takes the first.
inline void planSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"parcels", "busy"})
      ->Args({1000, 0})
      ->Args({4000, 0})
      ->Args({4000, 8})
      ->Args({10000, 0})
      ->Iterations(bench::runs(5))
      ->Unit(benchmark::kMillisecond);
}

}  // namespace
