// The map window opening maps of growing size, each made as the program
// makes a map (its layers, scale and a 4000 x 2500 24-bit background) with
// that many parcels of 20 corners drawn into LOHKOT (bench/GridMap.h):
//  - BM_MapFigures/figures:0, 1000, 10000, 40000: in a fresh process the window
//    made and the map opened until its canvas has painted; counters
//    open_first_ms (the headline: the process's first open), open_warm_ms
//    (the median of the opens after it) and open_peak_mb (the process's
//    peak memory). The larger maps also give growth_first and growth_warm
//    (the open over the 1,000-figure open's) and kb_per_figure (the peak
//    beyond the empty map's, per figure).
// The 40,000 also with eight busy loops beside it (busy:8). In the tests'
// single run the larger maps have 1,000 figures too.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>

#include "../../tests/support/BmpFiles.h"
#include "Background.h"
#include "BuildDataDir.h"
#include "FirstPaint.h"
#include "FreshProcess.h"
#include "GridMap.h"
#include "Smoke.h"
#include "WindowBenchApp.h"
#include "frame/ProgramFolder.h"
#include "map/basKartta.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmKartta.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/forms/CanvasWidget.h"

namespace {

constexpr int kBitmapW = 4000, kBitmapH = 2500;

void useProgramFolder(const QString& folder) {
  using namespace ralvo;
  setProgramFolder(folder);
  asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
  gKarttakerrokset = QStringLiteral(
                         "LOHKOT ESTEET VIIVAT LOHKOT_TXT LANNOITUS_TXT LANTA_TXT "
                         "HOITO_TXT KORJUU_TXT VAPAA_TXT")
                         .split(u' ');
}

// One program folder; a map of each size asked for in its map root.
struct Farms {
  QTemporaryDir dir;
  QString folder, bmp;
  std::map<int, QString> tables;

  Farms() {
    folder = dir.filePath(QStringLiteral("ohjelma"));
    ralvo::seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), ralvo::DiskSync::Skip);
    useProgramFolder(folder);
    bmp = dir.filePath(QStringLiteral("tausta.bmp"));
    ralvo::test::BmpSpec s;
    s.picture = bench::rampBackground(kBitmapW, kBitmapH);
    if (ralvo::test::writeBmp(bmp, s).isEmpty()) std::abort();
  }

  const QString& table(int figures) {
    auto it = tables.find(figures);
    if (it != tables.end()) return it->second;
    using namespace ralvo;
    const QString farm =
        QDir(HaeKarttojenJuurikansio()).filePath(QStringLiteral("tila%1").arg(figures));
    QDir().mkpath(farm);
    cad::CadCanvas c;
    LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), farm);
    const QString table = farm + QStringLiteral("/pelto");
    const QString background = farm + QStringLiteral("/pelto.bmp");
    if (!QFile::copy(bmp, background)) std::abort();
    TallennaTaustakartanNimi(c, table, background);
    c.SelectWorkSlot(1);
    c.UseTable(table);
    KirjoitaAsetus(c, QStringLiteral("1"), QString::number(kBitmapW), QString::number(kBitmapH));
    c.SetCurrentLayer(QStringLiteral("LOHKOT"));
    std::mt19937 rng(14);
    bench::drawGridParcels(c, figures, rng);
    c.UseTable({});
    return tables.emplace(figures, table).first->second;
  }
};

Farms& farms() {
  static Farms f;
  return f;
}

// The child: opens the map in a new map window until its canvas has
// painted, then closes the window.
int openMap(const QStringList& args) {
  WindowBenchApp::abortOnMessageBoxes();
  useProgramFolder(args.value(0));
  const QString table = args.value(1);
  return bench::printFirstAndWarm([&table] {
    ralvo::frmKartta* w = ralvo::frmKartta::nayta(nullptr);
    w->resize(1200, 800);
    w->AvaaMaarattyKartta(table);
    auto* canvas = w->findChild<ralvo::cad::CanvasWidget*>();
    if (!canvas) std::abort();
    bench::waitForFirstPaint(canvas);
    delete w;
  });
}

struct Open {
  double first = 0, warm = 0, peak = 0;
};
std::map<int, Open> gOpens;  // by figures, as measured in this run

void BM_MapFigures(benchmark::State& state) {
  const int figures = bench::smoke() ? std::min(int(state.range(0)), 1000) : int(state.range(0));
  Farms& f = farms();
  const QString& table = f.table(figures);
  const int busy = int(state.range(1));
  bench::firstAndWarm(state, "open", QStringLiteral("open"), {f.folder, table}, busy);
  if (busy > 0) return;
  Open& o = gOpens[int(state.range(0))];
  o.first = state.counters["open_first_ms"];
  o.warm = state.counters["open_warm_ms"];
  o.peak = state.counters["open_peak_mb"];
  if (figures > 0 && gOpens.count(0))
    state.counters["kb_per_figure"] = (o.peak - gOpens[0].peak) * 1024 / figures;
  if (state.range(0) > 1000 && gOpens.count(1000)) {
    state.counters["growth_first"] = o.first / gOpens[1000].first;
    state.counters["growth_warm"] = o.warm / gOpens[1000].warm;
  }
}
BENCHMARK(BM_MapFigures)
    ->ArgNames({"figures", "busy"})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({40000, 0})
    ->Args({40000, 8})
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "open")) {
    int one = 1;
    WindowBenchApp app(one, argv);
    return openMap(bench::freshArguments(argc, argv));
  }
  WindowBenchApp app(argc, argv);
  return app.run();
}
