// The map window on a map of 1,000 parcels of 20 corners (a grid of 40 x 25
// cells of 100 m) over a 4000 x 2500 background, the same picture stored as
// 24 bits, with a colour table of 256 or run-length encoded (RLE8),
// offscreen at 1200 x 800:
//  - BM_MapWindowOpen/background:0..2: the window made and the map opened in
//    a fresh process (nothing read or built before), until its canvas has
//    painted; counter open_ms the median of the runs, ratio that over the
//    24-bit open of the same run;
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
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "../../tests/support/BmpFiles.h"
#include "Background.h"
#include "BenchPlan.h"
#include "BuildDataDir.h"
#include "FirstPaint.h"
#include "FreshProcess.h"
#include "Smoke.h"
#include "WindowBenchApp.h"
#include "frame/ProgramFolder.h"
#include "frame/forms/Ohjelma.h"
#include "map/basKartta.h"
#include "map/basKartta_tausta.h"
#include "map/forms/frmKartta.h"
#include "plandb/NameLists.h"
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
  QString kinds[3];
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
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);  // its message boxes
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--avaa"), f.folder, f.table, QString::number(detail), plan});
  if (!child.waitForFinished(60000) || child.exitCode() != 0) std::abort();
  const QByteArray out = child.readAllStandardOutput();
  if (!bench::smoke()) std::fprintf(stderr, "%s", out.mid(out.indexOf("open_ms")).constData());
  return out;
}

double gOpen24 = 0;  // the 24-bit open's median in this run

void BM_MapWindowOpen(benchmark::State& state) {
  Farm& f = farm();
  f.useBackground(int(state.range(0)));
  // One open first, unmeasured: the picture just copied is read from the
  // page cache by every run, whichever kind runs first.
  if (!bench::smoke()) runChild(f, 0);
  std::vector<double> runs;
  for (auto _ : state) runs.push_back(printed(runChild(f, 0), "open_ms"));
  state.counters["open_ms"] = median(runs);
  if (state.range(0) == 0) gOpen24 = median(runs);
  if (gOpen24 > 0) state.counters["ratio"] = median(runs) / gOpen24;
}
BENCHMARK(BM_MapWindowOpen)
    ->ArgName("background")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(bench::runs(5))
    ->Unit(benchmark::kMillisecond);

void BM_FirstZoom(benchmark::State& state) {
  Farm& f = farm();
  f.useBackground(0);
  std::vector<double> zooms, peaks;
  for (auto _ : state) {
    const QByteArray out = runChild(f, int(state.range(0)));
    zooms.push_back(printed(out, "zoom_ms"));
    peaks.push_back(printed(out, "peak_mb"));
  }
  state.counters["zoom_ms"] = median(zooms);
  state.counters["peak_mb"] = median(peaks);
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
  state.counters["box_ms"] = median(clicks);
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
  const QString table = dir.filePath(QStringLiteral("kopio"));
  for (const char* ext : {".dbf", ".ndx"})
    if (!QFile::copy(f.table + QLatin1String(ext), table + QLatin1String(ext))) std::abort();
  const QString plain = dir.filePath(QStringLiteral("raaka"));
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
  if (argc == 6 && std::strcmp(argv[1], "--avaa") == 0) {
    int one = 1;
    WindowBenchApp app(one, argv);
    return openOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                    std::atoi(argv[4]), QString::fromLocal8Bit(argv[5]));
  }
  WindowBenchApp app(argc, argv);
  return app.run();
}
