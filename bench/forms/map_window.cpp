// SPDX-License-Identifier: MIT
// The map window on a map of 1,000 parcels of 20 corners (a grid of 40 x 25
// cells of 100 m) over a 4000 x 2500 background, the same picture stored as
// 24 bits, with a colour table of 256 or run-length encoded (RLE8),
// offscreen at 1200 x 800:
//  - BM_MapWindowOpen: the window made and the map opened in a fresh process
//    (nothing read or built before), until its canvas has painted, for the
//    three kinds in turn in each cycle; counters <kind>_first_ms the median
//    of the fresh processes' opens, <kind>_warm_ms of the opens again in the
//    same process, and ratio_<kind> the median of each cycle's open over
//    that cycle's 24-bit open (kinds: rgb24, pal8, rle8);
//  - BM_MapOpenWithRegisteredPlans: the same fresh open of the 24-bit kind
//    with none registered in the plan register and with 200 registered
//    plans (each a plan file of 40 links, four of them linking this map), in
//    turn in each cycle; counters none_/registered_ first_ms and warm_ms as
//    above, added_first_ms and added_warm_ms the median of each cycle's
//    difference, and ratio_first the median of each cycle's ratio;
//  - BM_FirstFigureCommandWithRegisteredPlans: in a fresh process, the map
//    window on the 24-bit kind opened until painted, then at once its first
//    figure command, "Poista" of a figure (linked by the plans that link the
//    map) answered yes, with none registered and with the 200 plans above,
//    in turn in each cycle; none_ms and registered_ms the medians of the
//    command's wait (its deliberate blink of the figure included), added_ms
//    the median of each cycle's difference;
//  - BM_ScanPicture: a scan-like 6000 x 4000 picture (gradients, noise,
//    lines, text) as 24 bits, 8 bits and RLE8, in turn in each cycle, each
//    in a fresh process: the map opened, a zoom to full detail near the
//    top left corner, and a pan of one screen to the right at full detail,
//    each until the canvas has painted; <kind>_<step>_first_ms the first
//    run of the process (the headline), <kind>_<step>_warm_ms the median of
//    the runs again in it; ratio_rle8_open_first/_warm the median of each
//    cycle's RLE8 open over its 24-bit open;
//  - BM_LargeScanSecondOpen: a 30000 x 20000 24-bit scan as the background,
//    opened in fresh processes until painted: first_open_ms the first open
//    (its levels built from the file and saved in the cache folder),
//    second_open_ms the median of the fresh opens after it (the headline),
//    second_warm_ms of the opens again in those processes; baseline_open_ms
//    the median of fresh opens of the ordinary 24-bit background (4000 x
//    2500) taken in turn with them, and ratio_second_over_baseline the
//    median of each cycle's second open over its baseline;
//  - BM_FirstZoom/detail: in a fresh process, the map open, the first zoom
//    to full detail (180: 1.8 bitmap pixels a screen pixel, the copy at the
//    zoom scaled from the full size; 100: pixel for pixel) until the canvas
//    has painted; counters zoom_ms and peak_mb, the process's peak memory;
//  - BM_PlanAndMapPeak/parcels: in a fresh process, the plan window holding
//    a plan of that many parcels with history (1,000 in the tests' single
//    run), then the map window zoomed to full detail as BM_FirstZoom/100;
//    counter peak_mb, the process's peak memory;
//  - BM_LayerBox: the parcels' box clicked (hidden, then shown) until the
//    canvas has painted again; box_ms the median of all clicks, show_ms of
//    those that showed the parcels;
//  - BM_FigureWrittenOverRaw: a parcel of 20 corners added in a map
//    transaction and written, against a plain write, sync and rename of the
//    same two files in the same run (counter ratio).
// The figures with a goal (each kind's first open, the second open and its
// ratio, the zoom and its peak, the box) come with their samples' least and
// most (<name>_min, <name>_max).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../../tests/support/BmpFiles.h"
#include "../../tests/support/FigureArea.h"
#include "../../tests/support/ScriptedCanvasInput.h"
#include "Background.h"
#include "BenchPlan.h"
#include "BuildDataDir.h"
#include "FirstPaint.h"
#include "FreshProcess.h"
#include "GridMap.h"
#include "Smoke.h"
#include "WindowBenchApp.h"
#include "frame/ProgramFolder.h"
#include "frame/forms/Ohjelma.h"
#include "map/KartanLiitokset.h"
#include "map/basKartta.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmKartta.h"
#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/forms/CanvasWidget.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::median;
using bench::msSince;
using bench::peakMb;
using bench::printed;
constexpr int kParcels = 1000, kCorners = 20;
constexpr double kCell = 100;
constexpr int kBitmapW = 4000, kBitmapH = 2500;
const int kScanW = bench::smoke() ? 600 : 6000, kScanH = bench::smoke() ? 400 : 4000;
const char* const kKinds[3] = {"rgb24", "pal8", "rle8"};
// The large scan: one whose levels are kept between opens (in the tests'
// single run a small one, which builds them at each open).
const int kLargeW = bench::smoke() ? 1200 : 30000, kLargeH = bench::smoke() ? 800 : 20000;

void useProgramFolder(const QString& folder) {
  using namespace ralvo;
  setProgramFolder(folder);
  asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
  gKarttakerrokset = {
      QStringLiteral("LOHKOT"),     QStringLiteral("ESTEET"),        QStringLiteral("VIIVAT"),
      QStringLiteral("LOHKOT_TXT"), QStringLiteral("LANNOITUS_TXT"), QStringLiteral("LANTA_TXT"),
      QStringLiteral("HOITO_TXT"),  QStringLiteral("KORJUU_TXT"),    QStringLiteral("VAPAA_TXT")};
}

QPointF corner(int figure, int k, double r) {
  const double a = 2 * M_PI * k / kCorners;
  return {(figure % 40 + 0.5) * kCell + r * std::cos(a),
          (figure / 40 + 0.5) * kCell + r * std::sin(a)};
}

// The program folder and the map "<root>/tila/pelto", made as the program
// makes a map, its scale set and its parcels drawn; its background
// "pelto.bmp" a copy of one of the three stored kinds.
struct Farm {
  QTemporaryDir dir;
  QString folder, table, bmp;
  QString kinds[7];  // the ramp's three kinds, the scan's, then the large scan
  int kind = -1;
  Farm() {
    using namespace ralvo;
    folder = dir.filePath(QStringLiteral("ohjelma"));
    seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
    useProgramFolder(folder);
    const QString farm = QDir(HaeKarttojenJuurikansio()).filePath(QStringLiteral("tila"));
    QDir().mkpath(farm);
    cad::CadCanvas c;
    LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), farm);
    table = farm + QStringLiteral("/pelto");
    const QImage indexed = bench::rampIndexed(kBitmapW, kBitmapH);
    for (int k = 0; k < 3; ++k) {
      kinds[k] = dir.filePath(QStringLiteral("tausta%1.bmp").arg(k));
      ralvo::test::BmpSpec s;
      s.picture = k == 0 ? indexed.convertToFormat(QImage::Format_RGB888) : indexed;
      s.bits = k == 0 ? 24 : 8;
      s.compression = k == 2 ? 1 : 0;
      if (ralvo::test::writeBmp(kinds[k], s).isEmpty()) std::abort();
    }
    bmp = farm + QStringLiteral("/pelto.bmp");
    useBackground(0);
    TallennaTaustakartanNimi(c, table, bmp);
    c.SelectWorkSlot(1);
    c.UseTable(table);
    KirjoitaAsetus(c, QStringLiteral("1"), QString::number(kBitmapW), QString::number(kBitmapH));
    c.SetCurrentLayer(QStringLiteral("LOHKOT"));
    for (int i = 0; i < kParcels; ++i) {
      const QString key = QStringLiteral("F%1").arg(i, 7, 10, QLatin1Char('0'));
      c.BeginPolygon(key, 7, {});
      for (int k = 0; k < kCorners; ++k) {
        const QPointF p = corner(i, k, 45 + (i * 7 + k) % 10);
        c.AddVertex(p.x(), p.y());
      }
      c.EndPolygon(key, 2, 0.0, 0.0);
    }
    c.UseTable({});
  }
  // The scan-like picture as 24 bits, 8 bits and RLE8, made when first asked.
  void makeScans() {
    if (!kinds[3].isEmpty()) return;
    const QImage scan = bench::scanIndexed(kScanW, kScanH);
    for (int k = 0; k < 3; ++k) {
      kinds[3 + k] = dir.filePath(QStringLiteral("skannaus%1.bmp").arg(k));
      ralvo::test::BmpSpec s;
      s.picture = k == 0 ? scan.convertToFormat(QImage::Format_RGB888) : scan;
      s.bits = k == 0 ? 24 : 8;
      s.compression = k == 2 ? 1 : 0;
      if (ralvo::test::writeBmp(kinds[3 + k], s).isEmpty()) std::abort();
    }
  }
  // A large 24-bit scan (kLargeW x kLargeH) written row by row: bands of
  // colour that change along each row and down the picture.
  void makeLargeScan() {
    if (!kinds[6].isEmpty()) return;
    kinds[6] = dir.filePath(QStringLiteral("suuri.bmp"));
    QFile f(kinds[6]);
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    const qint64 stride = (qint64(kLargeW) * 3 + 3) / 4 * 4;
    QByteArray head(54, '\0');
    auto* h = reinterpret_cast<uchar*>(head.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian(quint32(54 + stride * kLargeH), h + 2);
    qToLittleEndian(quint32(54), h + 10);
    qToLittleEndian(quint32(40), h + 14);
    qToLittleEndian(qint32(kLargeW), h + 18);
    qToLittleEndian(qint32(kLargeH), h + 22);
    qToLittleEndian(quint16(1), h + 26);
    qToLittleEndian(quint16(24), h + 28);
    if (f.write(head) != head.size()) std::abort();
    QByteArray row(stride, '\0');
    for (int y = 0; y < kLargeH; ++y) {
      auto* p = reinterpret_cast<uchar*>(row.data());
      for (int x = 0; x < kLargeW; ++x, p += 3) {
        p[0] = uchar(x / 97 + y / 53);
        p[1] = uchar((x ^ y) >> 6);
        p[2] = uchar(y * 255 / kLargeH);
      }
      if (f.write(row) != row.size()) std::abort();
    }
  }
  // The picture as the background by a link: the large scan keeps its file
  // (and so its saved levels) from one turn to the next.
  void linkBackground(int k) {
    QFile::remove(bmp);
    if (!QFile::link(kinds[k], bmp)) std::abort();
    kind = -1;
  }
  void useBackground(int k) {
    if (k == kind) return;
    QFile::remove(bmp);
    if (!QFile::copy(kinds[k], bmp)) std::abort();
    kind = k;
  }
};

Farm& farm() {
  static Farm f;
  return f;
}

ralvo::cad::CanvasWidget* canvasOf(ralvo::frmKartta* w) {
  auto* c = w->findChild<ralvo::cad::CanvasWidget*>();
  if (!c) std::abort();
  return c;
}

// The child's run: with a plan, opens it in the plan window first; opens the
// map window once and prints the time; with a detail, zooms in to it and
// prints that time and the peak memory.
int openOnce(const QString& folder, const QString& table, int detail, const QString& plan) {
  ralvo::ui::setMessageHandler([](const ralvo::ui::Message& m) -> int {
    std::fprintf(stderr, "message box: %s\n", qPrintable(m.text));
    std::abort();
  });
  useProgramFolder(folder);
  std::unique_ptr<ralvo::Ohjelma> ohjelma;
  if (!plan.isEmpty()) {
    ralvo::AlustaNimilistat();
    ohjelma = std::make_unique<ralvo::Ohjelma>();
    ohjelma->show();
    if (!ralvo::frmLannoitus::VanhaLannoituslomake(plan)) std::abort();
    bench::waitForFirstPaint(ralvo::frmLannoitus::nykyinen()->lista()->viewport());
  }
  const auto t0 = Clock::now();
  ralvo::frmKartta* w = ralvo::frmKartta::nayta(nullptr);
  w->resize(1200, 800);
  const double made = msSince(t0);
  w->AvaaMaarattyKartta(table);
  const double opened = msSince(t0);
  ralvo::cad::CanvasWidget* canvas = canvasOf(w);
  bench::waitForFirstPaint(canvas);
  std::printf("open_ms %.3f (window %.1f, map %.1f) peak_open_mb %.1f\n", msSince(t0), made,
              opened - made, peakMb());
  if (detail == 0 && plan.isEmpty()) {
    // The same open again in this process (one map window at a time).
    delete w;
    w = nullptr;
    std::vector<double> warm;
    for (int i = 0; i < bench::runs(3); ++i) {
      const auto t = Clock::now();
      ralvo::frmKartta* again = ralvo::frmKartta::nayta(nullptr);
      again->resize(1200, 800);
      again->AvaaMaarattyKartta(table);
      bench::waitForFirstPaint(canvasOf(again));
      warm.push_back(msSince(t));
      delete again;
    }
    bench::print("open_warm_ms", median(warm));
  }
  if (detail > 0) {
    const QRectF extent = canvas->backgroundExtent();
    if (extent.isEmpty()) std::abort();
    const auto t1 = Clock::now();
    canvas->zoomTo(extent.center(), detail / 100.0 * extent.width() / kBitmapW);
    bench::waitForFirstPaint(canvas);
    const double zoomed = msSince(t1);
    std::printf("zoom_ms %.3f peak_mb %.1f\n", zoomed, peakMb());
  }
  delete w;
  if (ohjelma) ralvo::frmLannoitus::nykyinen()->cmdSulje_Click();
  return 0;
}

QByteArray runChild(Farm& f, int detail, const QString& plan = {}) {
  const QByteArray out = bench::runFresh(QStringLiteral("avaa"),
                                         {f.folder, f.table, QString::number(detail), plan}, 60000);
  if (!bench::smoke()) std::fprintf(stderr, "%s", out.mid(out.indexOf("open_ms")).constData());
  return out;
}

void BM_MapWindowOpen(benchmark::State& state) {
  Farm& f = farm();
  // One open of each first, unmeasured: the pictures just copied are read
  // from the page cache by every run.
  if (!bench::smoke())
    for (int k = 0; k < 3; ++k) {
      f.useBackground(k);
      runChild(f, 0);
    }
  std::vector<double> first[3], warm[3], ratio[3];
  for (auto _ : state) {
    // The kinds in turn, so that a change of the load meets all three.
    for (int k = 0; k < 3; ++k) {
      f.useBackground(k);
      const QByteArray out = runChild(f, 0);
      first[k].push_back(printed(out, "open_ms"));
      warm[k].push_back(printed(out, "open_warm_ms"));
      ratio[k].push_back(first[k].back() / first[0].back());
    }
  }
  for (int k = 0; k < 3; ++k) {
    const std::string kind = kKinds[k];
    bench::withSpread(state, kind + "_first_ms", first[k]);
    state.counters[kind + "_warm_ms"] = median(warm[k]);
    if (k > 0) state.counters["ratio_" + kind] = median(ratio[k]);
  }
}
BENCHMARK(BM_MapWindowOpen)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

// A program folder of its own whose plan register lists `n` plan files,
// each with 40 links: every fiftieth plan links the map's figures, the
// others maps of other farms.
struct RegisteredPlans {
  QTemporaryDir dir;
  QString folder;
  RegisteredPlans(int n, const QString& table) {
    using namespace ralvo;
    folder = dir.filePath(QStringLiteral("ohjelma"));
    seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
    useProgramFolder(folder);
    for (int i = 0; i < n; ++i) {
      const QString plan = dir.filePath(QStringLiteral("tila%1.s90").arg(i));
      if (!QFile::copy(QStringLiteral(RALVO_BUILD_DATA_DIR "/suunR90.db"), plan)) std::abort();
      QFile(plan).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      const QString map = i % 50 == 0 ? table + QStringLiteral(".dbf")
                                      : QStringLiteral("%1/tila%2/pelto.dbf").arg(folder).arg(i);
      colKartanAvaimet links;
      for (int k = 0; k < 40; ++k)
        LisaaKartanLiitos(links, k + 1, map, QStringLiteral("F%1").arg(k, 7, 10, QLatin1Char('0')));
      if (!TallennaKartanAvaimet(plan, links) ||
          !LisaaSuunnitelmaListaan(QStringLiteral("Tila %1").arg(i), plan, QStringLiteral("2026")))
        std::abort();
    }
  }
};

RegisteredPlans& registeredPlans(const Farm& f) {
  static RegisteredPlans registered(bench::smoke() ? 5 : 200, f.table);
  useProgramFolder(f.folder);  // the register's making set its own
  return registered;
}

void BM_MapOpenWithRegisteredPlans(benchmark::State& state) {
  Farm& f = farm();
  f.useBackground(0);
  const int n = bench::smoke() ? 5 : 200;
  RegisteredPlans& registered = registeredPlans(f);
  const auto open = [&](const QString& folder) {
    return bench::runFresh(QStringLiteral("avaa"), {folder, f.table, QStringLiteral("0"), {}},
                           60000);
  };
  if (!bench::smoke()) {
    open(f.folder);
    open(registered.folder);
  }
  std::vector<double> first[2], warm[2], addedFirst, addedWarm, ratio;
  for (auto _ : state) {
    // Both in each cycle, so that a change of the load meets both.
    for (int k = 0; k < 2; ++k) {
      const QByteArray out = open(k == 0 ? f.folder : registered.folder);
      first[k].push_back(printed(out, "open_ms"));
      warm[k].push_back(printed(out, "open_warm_ms"));
    }
    addedFirst.push_back(first[1].back() - first[0].back());
    addedWarm.push_back(warm[1].back() - warm[0].back());
    ratio.push_back(first[1].back() / first[0].back());
    if (!bench::smoke())
      std::fprintf(stderr, "cycle: none %.1f / %.1f ms, registered %.1f / %.1f ms\n",
                   first[0].back(), warm[0].back(), first[1].back(), warm[1].back());
  }
  state.counters["plans"] = n;
  state.counters["none_first_ms"] = median(first[0]);
  state.counters["none_warm_ms"] = median(warm[0]);
  state.counters["registered_first_ms"] = median(first[1]);
  state.counters["registered_warm_ms"] = median(warm[1]);
  state.counters["added_first_ms"] = median(addedFirst);
  state.counters["added_warm_ms"] = median(addedWarm);
  state.counters["ratio_first"] = median(ratio);
}
BENCHMARK(BM_MapOpenWithRegisteredPlans)->Iterations(bench::runs(7))->Unit(benchmark::kMillisecond);

// The child's run of the first figure command: the map window opened until
// painted, then "Poista" of the figure `key` at once, every question
// answered yes; prints the command's wait.
int firstCommandOnce(const QString& folder, const QString& table, int key) {
  ralvo::ui::setMessageHandler([](const ralvo::ui::Message& m) -> int {
    return m.buttons == ralvo::ui::Buttons::Ok ? ralvo::ui::Ok : ralvo::ui::Yes;
  });
  useProgramFolder(folder);
  ralvo::frmKartta* w = ralvo::frmKartta::nayta(nullptr);
  w->resize(1200, 800);
  w->AvaaMaarattyKartta(table);
  bench::waitForFirstPaint(canvasOf(w));
  ralvo::test::ScriptedCanvasInput input;
  const QPointF centre = corner(key, 0, 0);
  input.click(centre.x(), centre.y());
  w->ocxKartta().setInputSource(&input);
  auto* poista = w->findChild<QPushButton*>(QStringLiteral("cmdEditoi_1"));
  if (!poista) std::abort();
  const auto t0 = Clock::now();
  poista->click();
  const double ms = msSince(t0);
  if (ralvo::test::figureArea(table, QStringLiteral("F%1").arg(key, 7, 10, QLatin1Char('0'))) >= 0)
    std::abort();  // the figure must have gone
  bench::print("command_ms", ms);
  delete w;
  return 0;
}

void BM_FirstFigureCommandWithRegisteredPlans(benchmark::State& state) {
  Farm& f = farm();
  f.useBackground(0);
  RegisteredPlans& registered = registeredPlans(f);
  // Each run deletes a figure: the map is put back before the next, and the
  // next deletes the next figure, which the plans still link.
  QTemporaryDir saved;
  const QString copy = saved.filePath(QStringLiteral("pelto"));
  for (const char* ext : {".dbf", ".ndx"})
    if (!QFile::copy(f.table + QLatin1String(ext), copy + QLatin1String(ext))) std::abort();
  int key = 0;
  const auto run = [&](const QString& folder) {
    for (const char* ext : {".dbf", ".ndx"}) {
      QFile::remove(f.table + QLatin1String(ext));
      if (!QFile::copy(copy + QLatin1String(ext), f.table + QLatin1String(ext))) std::abort();
    }
    const QByteArray out =
        bench::runFresh(QStringLiteral("poista"), {folder, f.table, QString::number(key)}, 60000);
    return printed(out, "command_ms");
  };
  if (!bench::smoke()) {
    run(f.folder);
    run(registered.folder);
    ++key;
  }
  std::vector<double> none, withPlans, added;
  for (auto _ : state) {
    // Both in each cycle, so that a change of the load meets both.
    none.push_back(run(f.folder));
    withPlans.push_back(run(registered.folder));
    added.push_back(withPlans.back() - none.back());
    ++key;
    if (!bench::smoke())
      std::fprintf(stderr, "cycle: none %.1f ms, registered %.1f ms\n", none.back(),
                   withPlans.back());
  }
  for (const char* ext : {".dbf", ".ndx"}) {
    QFile::remove(f.table + QLatin1String(ext));
    if (!QFile::copy(copy + QLatin1String(ext), f.table + QLatin1String(ext))) std::abort();
  }
  bench::withSpread(state, "none_ms", none);
  bench::withSpread(state, "registered_ms", withPlans);
  state.counters["added_ms"] = median(added);
}
BENCHMARK(BM_FirstFigureCommandWithRegisteredPlans)
    ->Iterations(bench::runs(7))
    ->Unit(benchmark::kMillisecond);

// The child's run of the scan: the map opened, zoomed to full detail near
// the top left corner, panned a screen to the right; once cold, then again
// in the same process.
int scanOnce(const QString& folder, const QString& table, int bitmapWidth) {
  ralvo::ui::setMessageHandler([](const ralvo::ui::Message& m) -> int {
    std::fprintf(stderr, "message box: %s\n", qPrintable(m.text));
    std::abort();
  });
  useProgramFolder(folder);
  const char* const steps[3] = {"open", "zoom", "pan"};
  std::vector<double> runs[3];
  for (int i = 0; i < 1 + bench::runs(5); ++i) {
    auto t = Clock::now();
    ralvo::frmKartta* w = ralvo::frmKartta::nayta(nullptr);
    w->resize(1200, 800);
    w->AvaaMaarattyKartta(table);
    ralvo::cad::CanvasWidget* canvas = canvasOf(w);
    bench::waitForFirstPaint(canvas);
    runs[0].push_back(msSince(t));
    const QRectF extent = canvas->backgroundExtent();
    if (extent.isEmpty()) std::abort();
    const double mpp = extent.width() / bitmapWidth;
    t = Clock::now();
    canvas->zoomTo({extent.left() + 0.6 * canvas->width() * mpp,
                    extent.bottom() - 0.6 * canvas->height() * mpp},
                   mpp);
    bench::waitForFirstPaint(canvas);
    runs[1].push_back(msSince(t));
    t = Clock::now();
    canvas->pan(-canvas->width(), 0);
    bench::waitForFirstPaint(canvas);
    runs[2].push_back(msSince(t));
    delete w;
  }
  for (int s = 0; s < 3; ++s) {
    bench::print((std::string(steps[s]) + "_first_ms").c_str(), runs[s].front());
    bench::print((std::string(steps[s]) + "_warm_ms").c_str(),
                 median(std::vector<double>(runs[s].begin() + 1, runs[s].end())));
  }
  bench::print("peak_mb", peakMb());
  return 0;
}

void BM_ScanPicture(benchmark::State& state) {
  Farm& f = farm();
  f.makeScans();
  const QStringList args{f.folder, f.table, QString::number(kScanW)};
  if (!bench::smoke())
    for (int k = 0; k < 3; ++k) {
      f.useBackground(3 + k);
      bench::runFresh(QStringLiteral("scan"), args);
    }
  const char* const names[6] = {"open_first_ms", "open_warm_ms", "zoom_first_ms",
                                "zoom_warm_ms",  "pan_first_ms", "pan_warm_ms"};
  std::vector<double> figures[3][6], ratioFirst, ratioWarm, peaks;
  for (auto _ : state) {
    double open24[2] = {};
    for (int k = 0; k < 3; ++k) {
      f.useBackground(3 + k);
      const QByteArray out = bench::runFresh(QStringLiteral("scan"), args);
      for (int n = 0; n < 6; ++n) figures[k][n].push_back(printed(out, names[n]));
      peaks.push_back(printed(out, "peak_mb"));
      if (k == 0) {
        open24[0] = figures[0][0].back();
        open24[1] = figures[0][1].back();
      }
      if (k == 2) {
        ratioFirst.push_back(figures[2][0].back() / open24[0]);
        ratioWarm.push_back(figures[2][1].back() / open24[1]);
      }
    }
  }
  for (int k = 0; k < 3; ++k)
    for (int n = 0; n < 6; ++n)
      state.counters[std::string(kKinds[k]) + "_" + names[n]] = median(figures[k][n]);
  state.counters["ratio_rle8_open_first"] = median(ratioFirst);
  state.counters["ratio_rle8_open_warm"] = median(ratioWarm);
  state.counters["peak_mb"] = *std::max_element(peaks.begin(), peaks.end());
}
BENCHMARK(BM_ScanPicture)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

// The large scan as the background: its first open in a fresh process,
// which builds the whole-map level from all of the file (1.8 GB) and keeps
// it in the cache folder (a folder of this run's), and the opens of fresh
// processes after it (the headline: the second open), which read it back.
void BM_LargeScanSecondOpen(benchmark::State& state) {
  Farm& f = farm();
  f.makeLargeScan();
  f.linkBackground(6);
  const QString cache = f.dir.filePath(QStringLiteral("valimuisti"));
  QDir(cache).removeRecursively();
  qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
  const double first = printed(runChild(f, 0), "open_ms");
  std::vector<double> second, warm, baseline, ratio;
  for (auto _ : state) {
    const QByteArray out = runChild(f, 0);
    second.push_back(printed(out, "open_ms"));
    warm.push_back(printed(out, "open_warm_ms"));
    // The baseline in the same cycle, so that a change of the load meets both.
    f.linkBackground(0);
    baseline.push_back(printed(runChild(f, 0), "open_ms"));
    ratio.push_back(second.back() / baseline.back());
    f.linkBackground(6);
  }
  qunsetenv("XDG_CACHE_HOME");
  state.counters["first_open_ms"] = first;
  bench::withSpread(state, "second_open_ms", second);
  state.counters["second_warm_ms"] = median(warm);
  state.counters["baseline_open_ms"] = median(baseline);
  bench::withSpread(state, "ratio_second_over_baseline", ratio);
  state.counters["megapixels"] = double(kLargeW) * kLargeH / 1e6;
}
BENCHMARK(BM_LargeScanSecondOpen)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

void BM_FirstZoom(benchmark::State& state) {
  Farm& f = farm();
  f.useBackground(0);
  std::vector<double> zooms, peaks;
  for (auto _ : state) {
    const QByteArray out = runChild(f, int(state.range(0)));
    zooms.push_back(printed(out, "zoom_ms"));
    peaks.push_back(printed(out, "peak_mb"));
  }
  bench::withSpread(state, "zoom_ms", zooms);
  bench::withSpread(state, "peak_mb", peaks);
}
BENCHMARK(BM_FirstZoom)
    ->ArgName("detail")
    ->Arg(180)
    ->Arg(100)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);

void BM_PlanAndMapPeak(benchmark::State& state) {
  Farm& f = farm();
  f.useBackground(0);
  const QString plan = benchPlan(bench::smoke() ? 1000 : int(state.range(0)), true).path;
  useProgramFolder(f.folder);  // the plan's making set its own
  std::vector<double> peaks;
  for (auto _ : state) peaks.push_back(printed(runChild(f, 100, plan), "peak_mb"));
  state.counters["peak_mb"] = median(peaks);
}
BENCHMARK(BM_PlanAndMapPeak)
    ->ArgName("parcels")
    ->Arg(4000)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);

void BM_LayerBox(benchmark::State& state) {
  Farm& f = farm();
  f.useBackground(0);
  ralvo::frmKartta* w = ralvo::frmKartta::nayta(nullptr);
  w->resize(1200, 800);
  w->AvaaMaarattyKartta(f.table);
  ralvo::cad::CanvasWidget* canvas = canvasOf(w);
  bench::waitForFirstPaint(canvas);
  auto* box = w->findChild<QCheckBox*>(QStringLiteral("chkNaytaKerrokset_0"));
  if (!box || !box->isChecked()) std::abort();
  std::vector<double> clicks, shows;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    box->click();
    bench::waitForFirstPaint(canvas);
    clicks.push_back(msSince(t0));
    if (box->isChecked()) shows.push_back(clicks.back());
  }
  bench::withSpread(state, "box_ms", clicks);
  state.counters["show_ms"] = median(shows);
  delete w;
}
BENCHMARK(BM_LayerBox)->Iterations(bench::runs(10))->Unit(benchmark::kMillisecond);

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) std::abort();
  return f.readAll();
}

// The plainest crash-safe write of a file: a temporary name, the bytes, a
// sync and the rename.
void plainWrite(const QString& path, const QByteArray& bytes) {
  const QString tmp = path + QStringLiteral(".plain");
  QFile f(tmp);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush() ||
      ::fsync(f.handle()) != 0)
    std::abort();
  f.close();
  if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0)
    std::abort();
}

void BM_FigureWrittenOverRaw(benchmark::State& state) {
  using namespace ralvo;
  Farm& f = farm();
  // A copy of its own, beside which the plain writes go.
  QTemporaryDir dir;
  const QString table = bench::tableInOwnRoot(dir, QStringLiteral("kopio"));
  for (const char* ext : {".dbf", ".ndx"})
    if (!QFile::copy(f.table + QLatin1String(ext), table + QLatin1String(ext))) std::abort();
  const QString plain = QFileInfo(table).dir().filePath(QStringLiteral("raaka"));
  cad::CadCanvas c;
  c.SelectWorkSlot(1);
  c.UseTable(table);
  c.SetCurrentLayer(QStringLiteral("LOHKOT"));
  std::vector<double> figure, raw;
  int n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    {
      cad::Transaction t(c);
      const QString key = UusiMonikulmionAvain(c);
      c.BeginPolygon(key, 7, {});
      for (int k = 0; k < kCorners; ++k) {
        const QPointF p = corner(n, k, 30);
        c.AddVertex(p.x(), p.y());
      }
      c.EndPolygon(key, 2, 0.0, 0.0);
      t.commit();
    }
    figure.push_back(msSince(t0));
    ++n;
    const QByteArray dbf = readFile(table + QStringLiteral(".dbf"));
    const QByteArray ndx = readFile(table + QStringLiteral(".ndx"));
    t0 = Clock::now();
    plainWrite(plain + QStringLiteral(".ndx"), ndx);
    plainWrite(plain + QStringLiteral(".dbf"), dbf);
    raw.push_back(msSince(t0));
  }
  c.UseTable({});
  state.counters["figure_ms"] = median(figure);
  state.counters["plain_write_ms"] = median(raw);
  state.counters["ratio"] = median(figure) / median(raw);
}
BENCHMARK(BM_FigureWrittenOverRaw)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (bench::isFreshChild(argc, argv, "avaa")) {
    int one = 1;
    WindowBenchApp app(one, argv);
    const QStringList args = bench::freshArguments(argc, argv);
    return openOnce(args.value(0), args.value(1), args.value(2).toInt(), args.value(3));
  }
  if (bench::isFreshChild(argc, argv, "poista")) {
    int one = 1;
    WindowBenchApp app(one, argv);
    const QStringList args = bench::freshArguments(argc, argv);
    return firstCommandOnce(args.value(0), args.value(1), args.value(2).toInt());
  }
  if (bench::isFreshChild(argc, argv, "scan")) {
    int one = 1;
    WindowBenchApp app(one, argv);
    const QStringList args = bench::freshArguments(argc, argv);
    return scanOnce(args.value(0), args.value(1), args.value(2).toInt());
  }
  WindowBenchApp app(argc, argv);
  return app.run();
}
