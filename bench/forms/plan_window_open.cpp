// Opening a plan of 1,000 parcels in the plan window (offscreen): the list
// with its rows and tags, the whole-farm summaries, the bookkeeping row and
// the farm data, against the plan-database read of the same parcels and
// plans (each parcel, then its plan of this year) in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BuildDataDir.h"
#include "frame/ProgramFolder.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanReading.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/forms/WidgetServices.h"

namespace {

constexpr int kParcels = 1000;

// The plan: every parcel with two samples, a bookkeeping row and a plan of
// one of the four groups (a third with manure), and the farm row.
const char* const kPlanSql = R"(
BEGIN;
CREATE TEMP TABLE n AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 1000)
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

struct Plan {
  QTemporaryDir dir;
  QString path;
  Plan() {
    using namespace ralvo;
    // A program folder of its own, seeded as at start-up.
    const QString folder = dir.filePath(QStringLiteral("ohjelma"));
    seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
    setProgramFolder(folder);
    asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
    AlustaNimilistat();
    path = dir.filePath(QStringLiteral("bench.s90"));
    QFile::copy(QStringLiteral(RALVO_BUILD_DATA_DIR "/suunR90.db"), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3* db = nullptr;
    char* err = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    if (sqlite3_exec(db, kPlanSql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::fprintf(stderr, "%s\n", err);
      std::abort();
    }
    sqlite3_close(db);
  }
};

Plan& plan() {
  static Plan p;
  return p;
}

// What the plan window reads of every parcel while it opens.
int readThroughPlandb(const QString& path) {
  using namespace ralvo;
  std::vector<std::int32_t> keys;
  if (!lueLohkojenAvaimet(path, keys)) std::abort();
  int plans = 0;
  for (std::int32_t key : keys) {
    if (!LueLohko(path, key)) std::abort();
    if (!readCropPlan(path, gLohko.tauluTamaVuosi, gLohko.fKeyTamaVuosi)) std::abort();
    ++plans;
  }
  return plans;
}

// Opens the plan in the window; the close is not timed.
double openInWindowMs(ralvo::Ohjelma& ohjelma, const QString& path) {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  if (!ralvo::frmLannoitus::VanhaLannoituslomake(path)) std::abort();
  const auto t1 = Clock::now();
  if (ralvo::frmLannoitus::nykyinen()->lista()->count() != kParcels) std::abort();
  ralvo::frmLannoitus::nykyinen()->cmdSulje_Click();
  QApplication::processEvents();
  (void)ohjelma;
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_PlanWindowOverPlandb(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const QString path = plan().path;
  ralvo::Ohjelma ohjelma;
  double windowMs = 0, plandbMs = 0;
  for (auto _ : state) {
    windowMs += openInWindowMs(ohjelma, path);
    const auto t0 = Clock::now();
    if (readThroughPlandb(path) != kParcels) std::abort();
    plandbMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  const double n = double(state.iterations());
  state.counters["window_ms"] = windowMs / n;
  state.counters["plandb_ms"] = plandbMs / n;
  state.counters["ratio"] = windowMs / plandbMs;
  state.counters["parcels"] = kParcels;
}

}  // namespace

BENCHMARK(BM_PlanWindowOverPlandb)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ralvo::ui::installWidgetServices();
  // A box would wait for a user: any box is a failure of the benchmark.
  ralvo::ui::setMessageHandler([](const ralvo::ui::Message& m) -> int {
    std::fprintf(stderr, "message box: %s\n", qPrintable(m.text));
    std::abort();
  });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
