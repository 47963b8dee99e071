// SPDX-License-Identifier: MIT
// Report runs to PDF against QPainter drawing the same lines on a QPdfWriter
// in one pass (the physical limit of PDF output):
//  - "pika_r90.rpt" over 300 parcel lines of YHTEENVETO;
//  - a template joining LOHKOT and VILJA for 300 parcels with a selection of
//    150 "{LOHKOT.keyLohko}=k" terms joined by " or ".
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>

#include "BuildDataDir.h"
#include "Smoke.h"
#include "platform/db/Database.h"
#include "platform/report/Job.h"

namespace {

using namespace ralvo;

// Both the rows inserted and the lines the baseline can draw; raw() must not be asked for more.
constexpr int kParcels = 300;

// Fixture writes this to a file for the join report. The inner join pairs each parcel with the
// VILJA row its plan key names, and &amp; is the XML form of the & that joins texts in the
// expressions.
const char* const kJoinTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Viljat">
  <page marginLeft="20" marginRight="15" marginTop="15" marginBottom="15"/>
  <data table="LOHKOT">
    <join table="VILJA" type="inner"><on left="LOHKOT.fKeyTamaVuosi" right="VILJA.keyVilja"/></join>
    <filter>{LOHKOT.tauluTamaVuosi}='VILJA'</filter>
    <sort by="{LOHKOT.Lohko}"/>
  </data>
  <band type="pageHeader" height="9">
    <text x="0" y="1" width="60" height="5" bold="true">Lohko</text>
    <text x="100" y="1" width="50" height="5" bold="true">Lannoite</text>
    <line x1="0" y1="7" x2="175" y2="7"/>
  </band>
  <band type="detail" height="5">
    <field x="0" y="0" width="60" height="5">{LOHKOT.Lohko}</field>
    <field x="62" y="0" width="36" height="5" format="0.00" align="right">{LOHKOT.Pala}</field>
    <field x="100" y="0" width="50" height="5">{VILJA.lanNimi0}</field>
    <field x="150" y="0" width="25" height="5" align="right">ToText({VILJA.lanKg}) &amp; ' kg/ha'</field>
  </band>
  <band type="pageFooter" height="8">
    <field x="95" y="2" width="80" height="5" align="right">'Sivu ' &amp; ToText(PageNumber) &amp; ' / ' &amp; ToText(TotalPageCount)</field>
  </band>
</report>
)";

// Runs a whole script of statements over a connection of its own. An error ends the program, as a
// half-filled plan would give meaningless times.
void exec(const QString& path, const QString& sql) {
  sqlite3* h = nullptr;
  sqlite3_open(path.toUtf8().constData(), &h);
  char* err = nullptr;
  if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
    fprintf(stderr, "%s\n", err ? err : "?");
    std::abort();
  }
  sqlite3_close(h);
}

// Holds the filled plan, the templates' paths, the selection and the baseline's lines. The files
// sit in dir and vanish with it, so jobs made here must not outlive the fixture.
struct Fixture {
  QTemporaryDir dir;
  QString plan, joinTemplate, pika;
  QString selection;
  // The lines both ways print, as the raw baseline draws them.
  std::vector<std::array<QString, 4>> lines;

  Fixture() {
    plan = dir.filePath(QStringLiteral("koe.s90"));
    QFile::copy(QStringLiteral(RALVO_BUILD_DATA_DIR "/suunR90.db"), plan);
    // The copy inherits the template's permissions; the owner's write right is added so that the
    // rows can be inserted.
    QFile::setPermissions(plan, QFile::permissions(plan) | QFile::WriteOwner);
    pika = QStringLiteral(RALVO_BUILD_DATA_DIR "/pika_r90.rpt");
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 1; i <= kParcels; ++i) {
      // The amount runs from 300 to 349: parcel 49 gets 349 and parcel 50 gets 300 again. The
      // VILJA row below uses the same formula.
      std::array<QString, 4> l{QStringLiteral("Pelto %1 Äijälä").arg(i), QStringLiteral("Kaura"),
                               QStringLiteral("Y-lannos 1  27-3-3"),
                               QStringLiteral("%1 kg/ha").arg(300 + i % 50)};
      sql += QStringLiteral(
                 "INSERT INTO YHTEENVETO (sarake1, sarake2, sarake3, sarake4) VALUES "
                 "('%1','%2','%3','%4');")
                 .arg(l[0], l[1], l[2], l[3]);
      // The first arg() replaces both %1, so a parcel's key and its plan key are the same number.
      // With keyVilja set to that number too, the join finds exactly one row per parcel.
      sql += QStringLiteral(
                 "INSERT INTO LOHKOT (keyLohko, Lohko, Pala, fKeyTamaVuosi, tauluTamaVuosi) VALUES "
                 "(%1, '%2', 2.5, %1, 'VILJA');")
                 .arg(i)
                 .arg(l[0]);
      sql += QStringLiteral(
                 "INSERT INTO VILJA (keyVilja, fKeyLohko, lanNimi0, lanKg) VALUES (%1, %1, "
                 "'Y-lannos 1', %2);")
                 .arg(i)
                 .arg(300 + i % 50);
      lines.push_back(l);
    }
    // The script starts with BEGIN, so all rows go in as one transaction.
    exec(plan, sql + QStringLiteral("COMMIT;"));
    joinTemplate = dir.filePath(QStringLiteral("viljat.rpt"));
    QFile f(joinTemplate);
    f.open(QIODevice::WriteOnly);
    f.write(kJoinTemplate);
    // Closing flushes the template to disk before a report job reads it.
    f.close();
    QStringList terms;
    // Takes the odd keys 1, 3, ... 299, which makes 150 terms and so selects half of the parcels.
    for (int k = 1; k <= kParcels; k += 2) terms << QStringLiteral("{LOHKOT.keyLohko}=%1").arg(k);
    selection = terms.join(QStringLiteral(" or "));
  }

  // Prepares a job without running it. All jobs write to the same out.pdf, so they have to run one
  // after another.
  report::Job job(const QString& tmpl, const QString& sel) const {
    report::Job j;
    j.dataFile = plan;
    j.templatePath = tmpl;
    j.selection = sel;
    j.destination = report::Destination::PdfFile;
    j.pdfFile = dir.filePath(QStringLiteral("out.pdf"));
    return j;
  }

  // The baseline: the same lines straight onto a QPdfWriter, page header and
  // number included, 5 mm a line.
  void raw(int count) const {
    QPdfWriter w(dir.filePath(QStringLiteral("raw.pdf")));
    w.setResolution(600);
    // With zero margins the positions count from the paper's edge, so the template's left margin
    // of 20 is contained in the x values below.
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&w);
    // Device units per millimetre: 600 / 25.4 is about 23.6.
    const double mm = w.resolution() / 25.4;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    QFont bold = font;
    bold.setBold(true);
    // The template's field positions 0, 62, 100 and 150 plus its left margin of 20.
    const double xs[4] = {20, 82, 120, 170};
    double y = 0;
    int page = 0;
    for (int i = 0; i < count; ++i) {
      // Lines sit at 28, 33, ... 268 mm, so 49 fit on a page: 300 lines take seven pages and 150
      // take four. The first line only needs the header, because the writer starts with a page
      // already open.
      if (i == 0 || y > 270) {
        if (i) w.newPage();
        ++page;
        p.setFont(bold);
        p.drawText(QPointF(20 * mm, 20 * mm), QStringLiteral("Lohko"));
        p.drawText(QPointF(120 * mm, 20 * mm), QStringLiteral("Lannoite"));
        p.drawLine(QPointF(20 * mm, 22 * mm), QPointF(195 * mm, 22 * mm));
        p.setFont(font);
        p.drawText(QPointF(170 * mm, 285 * mm), QStringLiteral("Sivu %1").arg(page));
        y = 28;
      }
      for (int c = 0; c < 4; ++c)
        p.drawText(QPointF(xs[c] * mm, y * mm), lines[size_t(i)][size_t(c)]);
      y += 5;
    }
  }
};

// Built at the first call and shared by all benchmarks. That call comes after main has created the
// application object, which Qt's fonts rely on.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void run(const report::Job& j) {
  // A failed report stops the program, so that a run cut short is never counted as a fast one.
  const report::Result r = j.run();
  if (!r.ok) {
    fprintf(stderr, "%s\n", r.description.toUtf8().constData());
    std::abort();
  }
}

void BM_PikaR90ToPdf(benchmark::State& state) {
  // The job is made outside the loop; only running it is timed.
  const report::Job j = fixture().job(fixture().pika, {});
  for (auto _ : state) run(j);
  state.counters["lines"] = kParcels;
}

void BM_JoinSelectionToPdf(benchmark::State& state) {
  const report::Job j = fixture().job(fixture().joinTemplate, fixture().selection);
  for (auto _ : state) run(j);
  // The selection leaves every second parcel, 150 lines.
  state.counters["lines"] = kParcels / 2;
}

void BM_RawQPainterToPdf(benchmark::State& state) {
  for (auto _ : state) fixture().raw(kParcels);
}

// Report and raw baseline in one run: milliseconds of each and their ratio.
void compare(benchmark::State& state, const report::Job& j, int rawLines) {
  using Clock = std::chrono::steady_clock;
  double reportMs = 0, rawMs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    run(j);
    const auto t1 = Clock::now();
    fixture().raw(rawLines);
    const auto t2 = Clock::now();
    // Report and baseline alternate within each iteration, so a change in the machine's load tends
    // to touch both sums.
    reportMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    rawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["report_ms"] = reportMs / n;
  state.counters["raw_ms"] = rawMs / n;
  state.counters["ratio"] = reportMs / rawMs;
}

void BM_PikaR90OverRaw(benchmark::State& state) {
  compare(state, fixture().job(fixture().pika, {}), kParcels);
}
void BM_JoinSelectionOverRaw(benchmark::State& state) {
  // Draws the first 150 lines of the fixture, as many as the selection lets through.
  compare(state, fixture().job(fixture().joinTemplate, fixture().selection), kParcels / 2);
}

}  // namespace

BENCHMARK(BM_PikaR90ToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinSelectionToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawQPainterToPdf)->Unit(benchmark::kMillisecond);
// The comparisons get a fixed run count from bench::runs, while the library picks the count for
// the three above.
BENCHMARK(BM_PikaR90OverRaw)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JoinSelectionOverRaw)->Iterations(bench::runs(5))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Must be set before QGuiApplication is constructed, which chooses its platform then. Offscreen
  // lets the reports run without a display; a value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Checked after Initialize has taken its own flags out of argv, so that a mistyped option ends
  // the program instead of being ignored.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
