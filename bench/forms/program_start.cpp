// SPDX-License-Identifier: MIT
// The program as a user starts it: a fresh process makes the main window
// with the program's own wiring (as main() does, the opening picture's
// pause left out), shows the start window with the plan registered in its
// list, and opens the plan with "Avaa suunnitelma listasta" until the plan
// window's parcel list has painted. Plans of 1,000, 4,000 and 10,000
// parcels with ten years of history (BenchPlan.h), the 4,000 also with eight
// busy loops beside it. Counters: open_first_ms (the headline: the click in
// the start window to the painted plan window, the first of the process),
// open_warm_ms (the plan closed, back in the start window, and opened
// again: the median), start_ms (the process's start until the start window
// has painted) and open_peak_mb, each the median over the fresh processes.
//
// BM_StartWithFullProgramFolder: the start alone (start_ms) with a program
// folder as years of use leave it (many plans listed, the recent ones among
// them, farms of maps, backups) and the scratch files killed writers left in
// each folder the start sweeps, planted again before each fresh process;
// beside it in each cycle the start with a folder of one plan and no maps
// (start_plain_ms; the full one's time beyond it in the same cycle,
// beyond_plain_ms), and the sweep alone on the full folder (sweep_ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "BenchPlan.h"
#include "FirstPaint.h"
#include "FreshProcess.h"
#include "WindowBenchApp.h"
#include "WiredProgram.h"
#include "frame/SettingsFile.h"
#include "frame/forms/frmAloitus.h"
#include "map/basKartta.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/TempFile.h"
#include "platform/cad/CadCanvas.h"

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point kProcessStart = Clock::now();

void BM_StartWindowToPlanWindow(benchmark::State& state) {
  const int parcels = int(state.range(0));
  const BenchPlan& plan = benchPlan(parcels, true);
  const QString& path = plan.path;
  // The plan in the start window's list, once per plan (each has a
  // program folder of its own).
  ralvo::setProgramFolder(plan.folder);
  ralvo::asetaOhjelmakansio(ralvo::gOhjelmanAsetukset, ralvo::programFolder());
  static std::set<int> registered;
  if (registered.insert(parcels).second &&
      !ralvo::LisaaSuunnitelmaListaan(QStringLiteral("Koetila %1").arg(parcels), path,
                                      QStringLiteral("2026")))
    std::abort();
  const bench::BusyLoops busy(int(state.range(1)));
  std::vector<double> first, warm, start, peak;
  for (auto _ : state) {
    const QByteArray out =
        bench::runFresh(QStringLiteral("start"), {plan.folder, QString::number(parcels)});
    first.push_back(bench::printed(out, "first_ms"));
    warm.push_back(bench::printed(out, "warm_ms"));
    start.push_back(bench::printed(out, "start_ms"));
    peak.push_back(bench::printed(out, "peak_mb"));
  }
  state.counters["open_first_ms"] = bench::median(first);
  state.counters["open_warm_ms"] = bench::median(warm);
  state.counters["start_ms"] = bench::median(start);
  state.counters["open_peak_mb"] = bench::median(peak);
  state.counters["parcels"] = parcels;
  if (state.range(1) > 0) state.counters["busy"] = double(state.range(1));
}
BENCHMARK(BM_StartWindowToPlanWindow)->Apply(planSizes);

// The start window on screen and painted: watched from before it is
// shown, so that a paint inside the start-up is seen.
ralvo::frmAloitus& shownStartWindow(ralvo::Ohjelma& ohjelma, const std::function<void()>& show) {
  ralvo::frmAloitus* aloitus = ohjelma.aloitus();
  if (!aloitus) std::abort();
  bench::PaintSeen seen;
  aloitus->installEventFilter(&seen);
  show();
  for (int i = 0; i < 100 && !aloitus->naytetaanko(); ++i) QApplication::processEvents();
  // Shown when the main window is first activated; a platform that
  // activates no window gets it shown as that would.
  if (!aloitus->naytetaanko()) aloitus->NaytaFrmAloitus();
  QElapsedTimer limit;
  limit.start();
  while (!seen.painted) {
    QApplication::processEvents();
    if (limit.elapsed() > 10000) std::abort();
  }
  aloitus->removeEventFilter(&seen);
  return *aloitus;
}

// "Avaa suunnitelma listasta" on the plan in the list, until the plan
// window's list has painted; the plan is then closed. The time of the open.
double openFromStartWindow(ralvo::Ohjelma& ohjelma, int parcels) {
  using namespace ralvo;
  frmAloitus& aloitus = *ohjelma.aloitus();
  if (!aloitus.naytetaanko()) std::abort();
  auto* lista = aloitus.findChild<QListWidget*>(QStringLiteral("lstSuunnitelmat"));
  if (!lista || lista->count() != 1) std::abort();
  lista->setCurrentRow(0);
  const auto clicked = Clock::now();
  aloitus.painikettaPainettu(frmAloitus::Avaa);
  frmLannoitus* ikkuna = frmLannoitus::nykyinen();
  if (!ikkuna || ikkuna->lista()->count() != parcels) std::abort();
  bench::waitForFirstPaint(ikkuna->lista()->viewport());
  const double ms = bench::msSince(clicked);
  // Closed, the plan window shows the start window again, for the next run.
  shownStartWindow(ohjelma, [ikkuna] { ikkuna->cmdSulje_Click(); });
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return ms;
}

int child(int argc, char** argv) {
  int one = 1;
  WindowBenchApp app(one, argv);
  const QStringList args = bench::freshArguments(argc, argv);
  bench::WiredProgram program(args.at(0));
  ralvo::Ohjelma& ohjelma = program.ohjelma;
  ohjelma.paivitaKomennot();
  ohjelma.avausikkunanKestoMs = 0;  // the opening picture's pause is not a wait of this
  shownStartWindow(ohjelma, [&ohjelma] {
    if (!ohjelma.kaynnista()) std::abort();
    ohjelma.show();
    ohjelma.activateWindow();
  });
  bench::print("start_ms", bench::msSince(kProcessStart));
  int status = 0;
  if (args.size() > 1) {
    const int parcels = args.at(1).toInt();
    status = bench::printFirstAndWarm([&] { return openFromStartWindow(ohjelma, parcels); });
  } else {
    // The start alone: what its list shows.
    auto* lista = ohjelma.aloitus()->findChild<QListWidget*>(QStringLiteral("lstSuunnitelmat"));
    bench::print("listed", lista ? lista->count() : -1);
  }
  if (bench::boxesShown() != 0) std::abort();  // a box would wait for a user
  return status;
}

qint64 nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Every file and folder under `folder`, hidden ones too, by relative path.
QStringList everything(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
  found.sort();
  return found;
}

// A program folder seeded as at start-up, made the one in use.
void useNewProgramFolder(const QString& folder) {
  ralvo::seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), ralvo::DiskSync::Skip);
  ralvo::setProgramFolder(folder);
  ralvo::asetaOhjelmakansio(ralvo::gOhjelmanAsetukset, ralvo::programFolder());
}

// A plan file made from the built template and listed in the start window.
void listedPlan(const QString& path, int n) {
  if (!QFile::copy(QStringLiteral(RALVO_BUILD_DATA_DIR "/suunR90.db"), path) ||
      !QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      !ralvo::LisaaSuunnitelmaListaan(QStringLiteral("Tila %1").arg(n), path,
                                      QStringLiteral("2026")))
    std::abort();
}

// The full program folder and the plain one beside it, in a temporary folder
// of their own: the full one with its plans listed (the first seven the
// recent ones), farms of maps made as the program makes them, its backup
// folder of backups, and other files of the user's in each; the plain one
// with one plan listed and no maps.
struct FullFolder {
  QTemporaryDir dir;
  QString full, plain, backups;
  QStringList recent;
  // A scratch file is planted beside each before a start.
  QStringList scratchBeside;
  // What lies in `dir` after a start: a start must leave all of it, and no
  // scratch file.
  QStringList kept;
  int plans = bench::smoke() ? 10 : 150, farms = bench::smoke() ? 2 : 12,
      maps = bench::smoke() ? 2 : 6, backupFiles = bench::smoke() ? 5 : 60;

  FullFolder() {
    using namespace ralvo;
    plain = dir.filePath(QStringLiteral("tavallinen"));
    useNewProgramFolder(plain);
    listedPlan(dir.filePath(QStringLiteral("yksi.s90")), 1);

    full = dir.filePath(QStringLiteral("ohjelma"));
    useNewProgramFolder(full);
    const QString planFolder = dir.filePath(QStringLiteral("suunnitelmat"));
    QDir().mkpath(planFolder);
    for (int n = 1; n <= plans; ++n) {
      const QString plan =
          planFolder + QStringLiteral("/tila%1.s90").arg(n, 3, 10, QLatin1Char('0'));
      listedPlan(plan, n);
      if (recent.size() < kViimeisiaEnintaan) recent << plan;
    }
    if (!KirjoitaAlustustiedosto(full, kIkkunanOletusYla, kIkkunanOletusVasen,
                                 kIkkunanOletusKorkeus, kIkkunanOletusLeveys, recent))
      std::abort();
    scratchBeside << recent;
    // The backups in a folder of their own, named in the program folder.
    backups = dir.filePath(QStringLiteral("varmuuskopiot"));
    QDir().mkpath(backups);
    writeFile(full + QStringLiteral("/varmuuskopiot.ini"), "kansio=" + QFile::encodeName(backups));
    for (int n = 1; n <= backupFiles; ++n)
      writeFile(backups + QStringLiteral("/tila%1_2026.s90").arg(n, 3, 10, QLatin1Char('0')),
                QByteArray(16384, 'v'));
    scratchBeside << backups + QStringLiteral("/tila001_2026.s90");
    // The farms' maps, each farm's notes beside them.
    const QString root = HaeKarttojenJuurikansio();
    for (int f = 1; f <= farms; ++f) {
      const QString farm = root + QStringLiteral("/tila%1").arg(f);
      QDir().mkpath(farm);
      for (int m = 1; m <= maps; ++m) {
        cad::CadCanvas c;
        if (LuoKarttatietokanta(c, QStringLiteral("lohkot%1.dbf").arg(m), farm).isEmpty())
          std::abort();
      }
      writeFile(farm + QStringLiteral("/muistiinpanot.txt"), "Salaojitettu 2019.\n");
      scratchBeside << farm + QStringLiteral("/lohkot1.dbf");
    }
    // The program folder's own files, written through scratch files too.
    scratchBeside << full + QStringLiteral("/RALVO2.INI") << full + QStringLiteral("/yhtr9.db");
    writeFile(full + QStringLiteral("/muistio.txt"), "Kalkitus syksyllä.\n");
  }

  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
  }

  // The scratch files of writers killed while writing, as the program's own
  // writer makes them (files::TempFile), left unlocked; the number planted.
  int plantScratch() const {
    for (const QString& target : scratchBeside) {
      ralvo::files::TempFile scratch(target);
      if (scratch.error() != 0 || scratch.write("kesken", 6) != 0) std::abort();
      scratch.released();  // left as its killed writer leaves it
    }
    return int(scratchBeside.size());
  }

  // Ends the run when the folders do not hold what a start keeps: a scratch
  // file left, or a file of the user's taken.
  void checkSwept(const char* after) const {
    const QStringList now = everything(dir.path());
    if (now == kept) return;
    for (const QString& f : now)
      if (!kept.contains(f)) std::fprintf(stderr, "%s left %s\n", after, qPrintable(f));
    for (const QString& f : kept)
      if (!now.contains(f)) std::fprintf(stderr, "%s took %s\n", after, qPrintable(f));
    std::abort();
  }

  QByteArray start(const QString& folder) const {
    return bench::runFresh(QStringLiteral("start"), {folder});
  }
};

void BM_StartWithFullProgramFolder(benchmark::State& state) {
  static FullFolder f;
  // A first start of each, unmeasured, writes what a start writes; after it
  // the folders hold what every later start keeps.
  if (f.kept.isEmpty()) {
    if (bench::printed(f.start(f.full), "listed") != f.plans ||
        bench::printed(f.start(f.plain), "listed") != 1)
      std::abort();
    f.kept = everything(f.dir.path());
  }
  std::vector<double> full, plain, beyond, sweep, swept;
  for (auto _ : state) {
    // The sweep alone, as the start calls it.
    int planted = f.plantScratch();
    const auto t0 = std::chrono::steady_clock::now();
    const int removed = ralvo::sweepProgramFolders(f.full, f.backups, f.recent, nowNs());
    sweep.push_back(bench::msSince(t0));
    if (removed != planted) std::abort();
    f.checkSwept("the sweep");

    planted = f.plantScratch();
    full.push_back(bench::printed(f.start(f.full), "start_ms"));
    f.checkSwept("the start");
    swept.push_back(planted);
    plain.push_back(bench::printed(f.start(f.plain), "start_ms"));
    beyond.push_back(full.back() - plain.back());
  }
  bench::withSpread(state, "start_ms", full);
  bench::withSpread(state, "start_plain_ms", plain);
  bench::withSpread(state, "beyond_plain_ms", beyond);
  bench::withSpread(state, "sweep_ms", sweep);
  state.counters["swept"] = bench::median(swept);
  state.counters["entries"] = double(f.kept.size());
  state.counters["plans"] = f.plans;
  state.counters["maps"] = f.farms * f.maps;
}
BENCHMARK(BM_StartWithFullProgramFolder)->Iterations(bench::runs(7))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "start")) return child(argc, argv);
  WindowBenchApp app(argc, argv);
  return app.run();
}
