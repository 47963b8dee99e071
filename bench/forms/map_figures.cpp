// SPDX-License-Identifier: MIT
// The map window opening and closing maps of growing size, each made as the
// program makes a map (its layers, scale and a 4000 x 2500 24-bit
// background) with that many parcels of 20 corners drawn into LOHKOT
// (bench/GridMap.h):
//  - BM_MapFigures/figures:0, 1000, 10000, 40000: in a fresh process the window
//    made and the map opened until its canvas has painted (the close is not
//    timed); counters open_first_ms (the headline: the process's first open),
//    open_warm_ms (the median of the opens after it) and open_peak_mb (the
//    process's peak memory). The maps with figures open the empty map too,
//    in a fresh process beside each of theirs in the same cycle, so that a
//    change of the load meets both, and give beyond_empty_first_ms and
//    beyond_empty_warm_ms (the median of each cycle's open less its empty
//    map's) and kb_per_figure (the median of each cycle's peak beyond its
//    empty map's, per figure), each with its spread (<name>_spread: half the
//    range of the cycles' values) and given only when it stands out of that
//    spread with every cycle of one sign: one that does not is noise, and
//    only its spread is given (<name>_noise); the empty map opens first in
//    every other cycle. The 40,000 growth_first and growth_warm (its time
//    beyond the empty map's over the 10,000's: 4 is linear), where both are
//    figures. With RALVO_BENCH_BEFORE naming the previous build's
//    bench_map_figures, the 40,000 open also runs that build's child in
//    each cycle (in turn first and second beside this build's), giving
//    before_first_ms, before_warm_ms and ratio_first, ratio_warm (the
//    median of the cycles' this ÷ before). The figures with a goal (the
//    first open, the peak, the ratios, the close below) come with their
//    cycles' least and most (<name>_min, <name>_max).
//  - BM_MapClose/figures:1000, 10000, 40000/changed:0, 1: the map opened as
//    above, with changed:1 a layer box clicked (in turn "Lohkot" and
//    "Viljelyesteet", so that every close has a view to write), then the
//    window closed; counters close_first_ms (the process's first close),
//    close_warm_ms and close_peak_mb (the peak memory from the close's start
//    to its end, the open map included).
// The 40,000 open also with eight busy loops beside it (busy:8). In the
// tests' single run the larger maps have 1,000 figures too. RALVO_BENCH_MAPS
// names a folder to keep the maps in for later runs.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

// One program folder; a map of each size asked for in its map root. The
// folder is temporary unless RALVO_BENCH_MAPS names one to keep: a later run
// (or a profiler's child) then takes the maps made there.
struct Farms {
  QTemporaryDir dir;
  QString folder, bmp;
  std::map<int, QString> tables;

  Farms() {
    const QString kept = qEnvironmentVariable("RALVO_BENCH_MAPS");
    const QDir root(kept.isEmpty() ? dir.path() : kept);
    folder = root.filePath(QStringLiteral("ohjelma"));
    ralvo::seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), ralvo::DiskSync::Skip);
    useProgramFolder(folder);
    bmp = root.filePath(QStringLiteral("tausta.bmp"));
    ralvo::test::BmpSpec s;
    s.picture = bench::rampBackground(kBitmapW, kBitmapH);
    if (!QFile::exists(bmp) && ralvo::test::writeBmp(bmp, s).isEmpty()) std::abort();
  }

  const QString& table(int figures) {
    auto it = tables.find(figures);
    if (it != tables.end()) return it->second;
    using namespace ralvo;
    const QString farm =
        QDir(HaeKarttojenJuurikansio()).filePath(QStringLiteral("tila%1").arg(figures));
    // One a kept folder holds whole (its mark written last) is taken as it is.
    const QString made = farm + QStringLiteral("/tehty");
    if (QFile::exists(made))
      return tables.emplace(figures, farm + QStringLiteral("/pelto")).first->second;
    QDir(farm).removeRecursively();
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
    if (!QFile(made).open(QIODevice::WriteOnly)) std::abort();
    return tables.emplace(figures, table).first->second;
  }
};

Farms& farms() {
  static Farms f;
  return f;
}

// A new map window with the map opened, its canvas painted.
ralvo::frmKartta* openedWindow(const QString& table) {
  ralvo::frmKartta* w = ralvo::frmKartta::nayta(nullptr);
  w->resize(1200, 800);
  w->AvaaMaarattyKartta(table);
  auto* canvas = w->findChild<ralvo::cad::CanvasWidget*>();
  if (!canvas) std::abort();
  bench::waitForFirstPaint(canvas);
  return w;
}

// The child: opens the map in a new map window until its canvas has
// painted; the window's close is not timed.
int openMap(const QStringList& args) {
  WindowBenchApp::abortOnMessageBoxes();
  useProgramFolder(args.value(0));
  const QString table = args.value(1);
  return bench::printFirstAndWarm([&table] {
    const auto t0 = std::chrono::steady_clock::now();
    ralvo::frmKartta* w = openedWindow(table);
    const double ms = bench::msSince(t0);
    delete w;
    return ms;
  });
}

// The peak memory counted afresh from now (VmHWM).
void resetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// The child: opens the map, with "1" clicks a layer box, and times the
// window's close; the peak printed is the last close's.
int closeMap(const QStringList& args) {
  WindowBenchApp::abortOnMessageBoxes();
  useProgramFolder(args.value(0));
  const QString table = args.value(1);
  const bool changed = args.value(2) == QLatin1String("1");
  int round = 0;
  return bench::printFirstAndWarm([&] {
    ralvo::frmKartta* w = openedWindow(table);
    if (changed) {
      const char* box = round++ % 2 ? "chkNaytaKerrokset_1" : "chkNaytaKerrokset_0";
      auto* b = w->findChild<QCheckBox*>(QLatin1String(box));
      if (!b) std::abort();
      b->click();
    }
    resetPeak();
    const auto t0 = std::chrono::steady_clock::now();
    delete w;
    return bench::msSince(t0);
  });
}

// The open beyond the empty map's, by figures, as measured in this run
// (none where it was noise).
struct Beyond {
  std::optional<double> first, warm;
};
std::map<int, Beyond> gBeyond;

// A difference measured cycle by cycle: its median as `name` with its
// spread, half the range of the cycles' values, as `name`_spread; where the
// median does not stand out of the spread, or the cycles differ in sign, it
// is noise, not a figure, and only the spread is given, as `name`_noise.
std::optional<double> aboveNoise(benchmark::State& state, const std::string& name,
                                 const std::vector<double>& cycles) {
  const auto [low, high] = std::minmax_element(cycles.begin(), cycles.end());
  const double spread = cycles.empty() ? 0 : (*high - *low) / 2;
  const double m = bench::median(cycles);
  if (cycles.size() < 2 || std::abs(m) <= spread || (*low < 0) != (*high < 0)) {
    state.counters[name + "_noise"] = spread;
    return std::nullopt;
  }
  state.counters[name] = m;
  state.counters[name + "_spread"] = spread;
  return m;
}

// The previous build's benchmark program (RALVO_BENCH_BEFORE), whose child
// opens the 40,000-figure map in the same cycles; none when unset.
QString beforeProgram() {
  return qEnvironmentVariable("RALVO_BENCH_BEFORE");
}

void BM_MapFigures(benchmark::State& state) {
  const int figures = bench::smoke() ? std::min(int(state.range(0)), 1000) : int(state.range(0));
  Farms& f = farms();
  const QString& table = f.table(figures);
  const int busy = int(state.range(1));
  if (figures == 0 || busy > 0) {
    bench::firstAndWarm(state, "open", QStringLiteral("open"), {f.folder, table}, busy);
    return;
  }
  const QString& empty = f.table(0);
  const QString before = state.range(0) >= 40000 ? beforeProgram() : QString();
  std::vector<double> first, warm, peak, beyondFirst, beyondWarm, kbPerFigure;
  std::vector<double> beforeFirst, beforeWarm, ratioFirst, ratioWarm;
  int cycle = 0;
  const QStringList args{f.folder, table};
  for (auto _ : state) {
    // The empty map in the same cycle, so that a change of the load meets
    // both; first in every other cycle, so that neither gains by its turn.
    // The previous build's open, when asked for, the same way.
    const bool odd = cycle++ % 2;
    QByteArray base, old;
    if (odd) base = bench::runFresh(QStringLiteral("open"), {f.folder, empty});
    if (odd && !before.isEmpty())
      old = bench::runFresh(QStringLiteral("open"), args, 180000, before);
    const QByteArray out = bench::runFresh(QStringLiteral("open"), args);
    if (!odd && !before.isEmpty())
      old = bench::runFresh(QStringLiteral("open"), args, 180000, before);
    if (base.isEmpty()) base = bench::runFresh(QStringLiteral("open"), {f.folder, empty});
    first.push_back(bench::printed(out, "first_ms"));
    warm.push_back(bench::printed(out, "warm_ms"));
    peak.push_back(bench::printed(out, "peak_mb"));
    beyondFirst.push_back(first.back() - bench::printed(base, "first_ms"));
    beyondWarm.push_back(warm.back() - bench::printed(base, "warm_ms"));
    kbPerFigure.push_back((peak.back() - bench::printed(base, "peak_mb")) * 1024 / figures);
    if (!old.isEmpty()) {
      beforeFirst.push_back(bench::printed(old, "first_ms"));
      beforeWarm.push_back(bench::printed(old, "warm_ms"));
      ratioFirst.push_back(first.back() / beforeFirst.back());
      ratioWarm.push_back(warm.back() / beforeWarm.back());
    }
  }
  bench::withSpread(state, "open_first_ms", first);
  state.counters["open_warm_ms"] = bench::median(warm);
  bench::withSpread(state, "open_peak_mb", peak);
  bench::withSpread(state, "before_first_ms", beforeFirst);
  if (!beforeWarm.empty()) state.counters["before_warm_ms"] = bench::median(beforeWarm);
  bench::withSpread(state, "ratio_first", ratioFirst);
  bench::withSpread(state, "ratio_warm", ratioWarm);
  aboveNoise(state, "kb_per_figure", kbPerFigure);
  const Beyond b{aboveNoise(state, "beyond_empty_first_ms", beyondFirst),
                 aboveNoise(state, "beyond_empty_warm_ms", beyondWarm)};
  gBeyond[int(state.range(0))] = b;
  if (state.range(0) > 10000 && gBeyond.count(10000)) {
    const Beyond& ten = gBeyond[10000];
    if (b.first && ten.first) state.counters["growth_first"] = *b.first / *ten.first;
    if (b.warm && ten.warm) state.counters["growth_warm"] = *b.warm / *ten.warm;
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

void BM_MapClose(benchmark::State& state) {
  const int figures = bench::smoke() ? std::min(int(state.range(0)), 1000) : int(state.range(0));
  Farms& f = farms();
  const QString& table = f.table(figures);
  std::vector<double> first, warm, peak;
  for (auto _ : state) {
    const QByteArray out = bench::runFresh(QStringLiteral("close"),
                                           {f.folder, table, QString::number(state.range(1))});
    first.push_back(bench::printed(out, "first_ms"));
    warm.push_back(bench::printed(out, "warm_ms"));
    peak.push_back(bench::printed(out, "peak_mb"));
  }
  bench::withSpread(state, "close_first_ms", first);
  bench::withSpread(state, "close_warm_ms", warm);
  bench::withSpread(state, "close_peak_mb", peak);
}
BENCHMARK(BM_MapClose)
    ->ArgNames({"figures", "changed"})
    ->ArgsProduct({{1000, 10000, 40000}, {0, 1}})
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "open")) {
    int one = 1;
    WindowBenchApp app(one, argv);
    return openMap(bench::freshArguments(argc, argv));
  }
  if (bench::isFreshChild(argc, argv, "close")) {
    int one = 1;
    WindowBenchApp app(one, argv);
    return closeMap(bench::freshArguments(argc, argv));
  }
  WindowBenchApp app(argc, argv);
  return app.run();
}
