// SPDX-License-Identifier: MIT
// One parcel stored into a plan of 4,000 and 10,000 parcels as the plan
// window stores it: the parcel added, then its spring cereal plan saved, each
// an operation of its own and so a write of its own (its own transaction),
// with nothing holding the plan open between them. The fixtures hold one
// transaction over a whole build and never pay what a write costs after it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "BuildDataDir.h"
#include "Smoke.h"
#include "frame/ProgramFolder.h"
#include "plandb/PlanRow.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/db/Database.h"
#include "support/ReportPlan.h"
#include "support/StoredPlanParts.h"

namespace {

using Clock = std::chrono::steady_clock;

// This thread's processor time: the store's own work, apart from the waits
// for the disk's syncs, which a loaded machine stretches most.
double cpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

ralvo::test::ReportPlan& plan(int parcels) {
  static std::map<int, std::unique_ptr<ralvo::test::ReportPlan>> plans;
  auto& p = plans[parcels];
  if (!p) p = std::make_unique<ralvo::test::ReportPlan>(parcels);
  return *p;
}

// The parcel and its plan as the window stores them, one operation each.
void storeParcel(const QString& path, int i) {
  using namespace ralvo;
  tLohko l;
  l.Lohko = QStringLiteral("Uusi %1").arg(i);
  l.perLohTunnus = QStringLiteral("%1").arg(2000000000 + i);
  l.kasvuLohTunnus = QStringLiteral("%1-B").arg(i);
  l.Pala = 2.5f;
  l.tauluTamaVuosi = kUusi;
  std::int32_t key = 0;
  if (!addParcel(path, l, key)) std::abort();
  tViljaSuunnitelma v;
  v.txtKasvilaji = QStringLiteral("Kaura");
  v.txtEsikasvi = QStringLiteral("Vilja, oljet korjattu");
  v.lajikenimi = QStringLiteral("Vilde");
  v.lanNimi0 = test::ReportPlan::kLannosKevat;
  v.lanInd = 4;
  v.lanKg = 350;
  v.tarveEuN = 110;
  v.txtMuistilappu = QStringLiteral("Muistio");
  test::tallennaKaavioon("parcel_store", path, kVilja, key, v, viljaSarakkeet());
}

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[size_t(q * double(v.size() - 1) + 0.5)];
}

void BM_OneParcelStored(benchmark::State& state) {
  const int parcels = int(state.range(0));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("kasvava.s90"));
  ralvo::db::closeIdleConnections();
  if (!QFile::copy(plan(parcels).path(), path)) std::abort();
  // The copy opened once first, as the plan window has read it before a store.
  { ralvo::db::Database(path).openTable(QStringLiteral("LOHKOT")); }
  std::vector<double> ms, cpu;
  int i = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const double c0 = cpuMs();
    storeParcel(path, ++i);
    cpu.push_back(cpuMs() - c0);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  state.counters["parcels"] = parcels;
  state.counters["plan_mb"] = double(QFileInfo(path).size()) / (1 << 20);
  state.counters["median_ms"] = quantile(ms, 0.5);
  state.counters["q1_ms"] = quantile(ms, 0.25);
  state.counters["q3_ms"] = quantile(ms, 0.75);
  state.counters["cpu_median_ms"] = quantile(cpu, 0.5);
  ralvo::db::closeIdleConnections();
}

}  // namespace

BENCHMARK(BM_OneParcelStored)
    ->Arg(4000)
    ->Arg(10000)
    ->Iterations(bench::runs(200))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  using namespace ralvo;
  QTemporaryDir folder;
  seedProgramFolder(folder.path(), QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
  setProgramFolder(folder.path());
  asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
