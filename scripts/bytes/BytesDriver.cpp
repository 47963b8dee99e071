// SPDX-License-Identifier: MIT
// Writes what the program stores and prints (report PDFs, plan files after
// the report builders and the 102b fill, history rows, map tables, the map's
// display list and print, background levels, autumn-manure notes and
// balances) for scripts/bytes/compare, which builds it here and at an older
// commit, runs both over the same inputs in the same paths and compares the
// files byte for byte. Built here it also makes the inputs; the parts only
// this tree has are compared with what the older code did in their place.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "BuildDataDir.h"
#include "frame/ProgramFolder.h"
#include "inputs/Syyslannat.h"
#include "plandb/Kierto_tapahtumat.h"
#include "plandb/NameLists.h"
#include "plandb/State.h"
#include "plandb/basSUUNNITELMA.h"
#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/cad/BackgroundLevels.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "platform/cad/MapPrinter.h"
#include "platform/db/Database.h"
#include "platform/report/Job.h"
#if __has_include("plandb/CropRowLimits.h")
#include "plandb/CropRowLimits.h"
#endif
#include "platform/ui/MessageBox.h"
#include "records/Lomake102b.h"
#include "records/Raportit.h"
#include "records/Taseet.h"
#include "records/TilanYhteenveto.h"
#include "records/Tulostusvalinnat.h"

#ifdef RALVO_BYTES_CURRENT
#include "support/BmpFiles.h"
#include "support/HistoryPlan.h"
#include "support/Lomake102bPlan.h"
#include "support/ReportPlan.h"
#include "support/TempPlan.h"
#endif

using namespace ralvo;

namespace {

// main sets both before any run function starts. Plans are altered and printed under gWork, and
// gOut receives the finished files together with the log.
QString gWork, gOut;
QFile gLog;

// Flushes after each line, so if a later step brings the program down, the log still ends at the
// last thing it reached.
void logLine(const QString& s) {
  gLog.write(s.toUtf8());
  gLog.write("\n");
  gLog.flush();
}

// QFile::copy refuses to overwrite, so an older file of that name goes first. A failed copy is
// logged and the run carries on.
void copyOut(const QString& from, const QString& name) {
  QFile::remove(gOut + '/' + name);
  if (!QFile::copy(from, gOut + '/' + name)) logLine("COPY FAILED " + from);
}

// A copy of an input plan in the work folder (under the name `as` if given).
QString fresh(const QString& inputs, const QString& plan, const QString& as = {}) {
  const QString p = gWork + '/' + (as.isEmpty() ? plan : as);
  // Without the removal the copy would fail on an existing file, and the run would go on with a
  // plan that earlier steps had already changed.
  QFile::remove(p);
  QFile::copy(inputs + '/' + plan, p);
  // QFile::copy carries the permissions along, so a read-only input would otherwise give a plan
  // that cannot be written.
  QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return p;
}

// Sorted by key, so the order the rest of the run follows does not depend on how the rows happen
// to lie in the table.
std::vector<std::int32_t> parcelKeys(const QString& plan) {
  std::vector<std::int32_t> keys;
  db::Database d(plan);
  db::Recordset rs = d.openQuery(QStringLiteral("SELECT keyLohko FROM LOHKOT ORDER BY keyLohko"));
  while (!rs.eof()) {
    keys.push_back(rs.field(QStringLiteral("keyLohko")).value().toInt32());
    rs.moveNext();
  }
  return keys;
}

// What the plan window holds when the print window runs a builder.
void loadPlanState(const QString& path, const std::vector<std::int32_t>& keys) {
  // Clears what the previous plan left, since one process goes through several plans. The
  // fertilizer and manure lists are read before the parcels are gone through.
  planState().reset();
  LueLannoitteet(path, gLannoitteet);
  LueLantalajit(path);
  for (const std::int32_t avain : keys) {
    // A parcel that cannot be read is left out. The call has to come before the next line, which
    // takes the crop group code from gLohko.
    if (!LueLohkoJaSuunnitelma(kUusi, path, avain)) continue;
    const QString koodi = gLohko.tauluTamaVuosi;
    // Both start anew for each parcel. The summary of the parcel's crop group gets rivi and
    // returns teksti, and both then go to KirjaaSuunniteltuLohko.
    std::int16_t rivi = 0;
    QString teksti;
    if (koodi == kVilja)
      teksti = PaivitaViljaYhteenveto(avain, rivi);
    else if (koodi == kNurmi)
      teksti = PaivitaNurmiYhteenveto(avain, rivi);
    else if (koodi == kMuut)
      teksti = PaivitaMuutYhteenveto(avain, rivi);
    else if (koodi == QStringLiteral("MARJA"))
      teksti = PaivitaMarjaYhteenveto(avain, rivi);
    else
      continue;
    // Reached only with one of the four codes above; a parcel with another code is never
    // registered as planned.
    KirjaaSuunniteltuLohko(avain, koodi, rivi, teksti);
  }
}

// Every print-window option with switches that change its formula or
// selection, after the builder the option runs, to PDF; the builders'
// own choices (basis, "+", rounding) ride on kerta and lyhyt.
void runReports(const QString& inputs, const QString& planName, bool onlyBase = false) {
  // One copy serves all the options and variants, so what one builder writes is still there when
  // the next one runs. The order of the two loops below is therefore part of the result.
  const QString path = fresh(inputs, planName);
  const std::vector<std::int32_t> keys = parcelKeys(path);
  loadPlanState(path, keys);
  QList<qint64> some;
  // Every third parcel, so with seven keys those at 0, 3 and 6. LohkojenValinta gets them as the
  // chosen parcels.
  for (size_t i = 0; i < keys.size(); i += 3) some.push_back(keys[i]);
  // A set of print choices with the name that marks its PDF and its log lines.
  struct Variant {
    const char* name;
    tTulostusvalinnat v;
  };
  std::vector<Variant> variants;
  {
    // v is used again for each variant. Setting it to {} in between clears the earlier switches,
    // so "muist" does not also carry lyhyt.
    tTulostusvalinnat v;
    variants.push_back({"base", v});
    v.lyhyt = true;
    variants.push_back({"lyhyt", v});
    v = {};
    v.muistiinpano = true;
    variants.push_back({"muist", v});
    v = {};
    v.vainKerralta = true;
    v.kerta = 2;
    variants.push_back({"kerta2", v});
    v = {};
    v.eiMuistilappua = true;
    v.vainKaytetyt = true;
    variants.push_back({"eilappu", v});
    v = {};
    v.vainValitut = true;
    variants.push_back({"valitut", v});
    v = {};
    v.tyhjaKirjanpito = true;
    variants.push_back({"tyhja", v});
  }
  // The part before the first dot: "raportti240.s90" gives "raportti240".
  const QString stem = planName.section('.', 0, 0);
  for (int optio = 0; optio < kTulosteita; ++optio) {
    // Starts empty for each option, so printouts are compared only with others of the same option.
    QSet<QString> seen;
    // Taken by value because the option number is written into it below.
    for (Variant var : variants) {
      // The name is wrapped in a QByteArray so that the text is compared and not the pointer.
      if (onlyBase && QByteArray(var.name) != "base") continue;
      var.v.optio = optio;
      const QString tmpl = Raporttipohja(var.v);
      // An option without a template is passed over before its builder could touch the plan.
      if (tmpl.isEmpty()) continue;
      bool ok = true;
      // The report reads the plan file, so for these two options the lists held in memory are
      // first written back to it.
      if (optio == 11 || optio == 12) {
        TallennaLannoitteet(path, gLannoitteet);
        TallennaLantalajit(path);
      }
      // The remainder keeps the argument between 0 and 3; "kerta2" gives 2.
      if (optio == 13) ok = TeeKaikkienRavinteidenTase(path, std::int16_t(var.v.kerta % 4), keys);
      if (optio == 14) ok = TeePTaseKirjanpidosta(path, var.v.lyhyt, keys);
      if (optio == 19) ok = TeeTyhjaMuistiinpanolomake(path, 5);
      if (optio == 22) ok = TeeLannoitteetLevityskerroittain(path);
      if (optio == 3) ok = TeeTilanYhteenveto(path, var.v.lyhyt ? 1 : 0, 12.5);
      if (optio == 8) ok = TeeRavinteetYhteensa(path);
      // A refusal is only logged. The report is still printed from whatever rows the plan holds.
      if (!ok)
        logLine(QStringLiteral("%1 %2 %3: builder said no").arg(stem).arg(optio).arg(var.name));
      report::Job job;
      job.formula0 = Kaava0(var.v);
      job.selection = LohkojenValinta(var.v, some);
      // The same template, formula and selection over the same rows would print the same report
      // again, so the repeat is skipped below. Its builder has already run by then, and any change
      // it made stays in the plan.
      const QString key = tmpl + '|' + job.formula0 + '|' + job.selection;
      // These three builders take lyhyt or kerta themselves, so the rows can differ even when the
      // key is the same. They are printed for each variant.
      const bool builderVaries = optio == 3 || optio == 13 || optio == 14;
      if (seen.contains(key) && !builderVaries) continue;
      seen.insert(key);
      job.dataFile = path;
      job.templatePath = gOhjelmanAsetukset.sOhjelmaKansio + tmpl;
      job.destination = report::Destination::PdfFile;
      const QString pdf =
          QStringLiteral("%1_%2_%3.pdf").arg(stem).arg(optio, 2, 10, QChar('0')).arg(var.name);
      // Every job prints to one path and the result is copied out under its own name. Removing the
      // file first makes sure that the copy comes from this job and not from the one before.
      job.pdfFile = gWork + "/out.pdf";
      QFile::remove(job.pdfFile);
      job.title = QStringLiteral("Esikatselu");
      // A fixed day, as a report that prints today's date would differ between runs made on
      // different days.
      job.printDate = QDate(2025, 5, 12);
      const report::Result r = job.run();
      logLine(QStringLiteral("%1 %2 %3 %4 -> %5 %6")
                  .arg(stem)
                  .arg(optio)
                  .arg(var.name, tmpl)
                  .arg(r.ok)
                  .arg(r.description));
      if (r.ok) copyOut(job.pdfFile, pdf);
    }
  }
  // The plan itself is kept last, with all that the builders left in it.
  copyOut(path, stem + "_after_reports.s90");
}

// Fills form 102b twice on one copy, so the second fill meets the rows of the first, then keeps
// the plan and prints it. Each value of vain starts from a fresh copy, so neither sees the other's
// rows.
void run102b(const QString& inputs, const QString& planName) {
  const QString stem = planName.section('.', 0, 0);
  for (const bool vain : {false, true}) {
    const QString path = fresh(inputs, planName);
    const int n = TaytaSuunnitelmasta102b(path, vain);
    logLine(QStringLiteral("102b %1 %2 -> %3").arg(stem).arg(vain).arg(n));
    // again over its own rows
    const int m = TaytaSuunnitelmasta102b(path, vain);
    logLine(QStringLiteral("102b again %1 %2 -> %3").arg(stem).arg(vain).arg(m));
    // Copied before printing, so the file shows the state after the second fill alone. The bool
    // becomes a digit in the name, as in "raportti_102b_0.s90" and "raportti_102b_1.s90".
    copyOut(path, QStringLiteral("%1_102b_%2.s90").arg(stem).arg(vain));
    tTulostusvalinnat v;
    // runReports does not call the 102b fill, so this is where the option is printed straight
    // after it.
    v.optio = 9;
    report::Job job;
    job.formula0 = Kaava0(v);
    job.selection = LohkojenValinta(v, {});
    job.dataFile = path;
    job.templatePath = gOhjelmanAsetukset.sOhjelmaKansio + Raporttipohja(v);
    job.destination = report::Destination::PdfFile;
    job.pdfFile = gWork + "/out.pdf";
    job.printDate = QDate(2025, 5, 12);
    QFile::remove(job.pdfFile);
    const report::Result r = job.run();
    logLine(QStringLiteral("102b print %1 %2").arg(r.ok).arg(r.description));
    if (r.ok) copyOut(job.pdfFile, QStringLiteral("%1_102b_%2.pdf").arg(stem).arg(vain));
  }
}

// Writes every autumn-manure row of the plan and then, for each basic parcel identifier and three
// years, the note that PeruslohkonLantamerkinta finds.
void runAutumnManure(const QString& inputs, const QString& planName) {
  const QString path = fresh(inputs, planName);
  const QString stem = planName.section('.', 0, 0);
  QFile out(gOut + '/' + stem + "_syyslannat.txt");
  out.open(QIODevice::WriteOnly);
  QTextStream ts(&out);
  std::vector<clsSyyslantarivi> kaikki;
  ts << "all " << LueSyyslantarivit(path, kaikki) << "\n";
  for (const auto& r : kaikki)
    ts << r.sPeruslohkonNimi << '|' << r.sPeruslohkonTunnus << '|' << r.sVuosi << '|'
       << r.sKasvulohkonTunnus << '|' << r.dKasvulohkonAla << '|' << r.sSyksynLantamerkinta << '|'
       << r.sAvainJoukossa << "\n";
  // Every basic parcel identifier of LOHKOT, as a crop window asks for it.
  db::Database d(path);
  db::Recordset rs =
      d.openQuery(QStringLiteral("SELECT perLohTunnus FROM LOHKOT ORDER BY keyLohko"));
  // Repeats are kept: an identifier shared by several LOHKOT rows is asked for once per row.
  QStringList ids;
  while (!rs.eof()) {
    ids << rs.field(QStringLiteral("perLohTunnus")).value().toText();
    rs.moveNext();
  }
  // Two more questions besides the table's own identifiers; the second is a null string, so the
  // lookup is also tried with no identifier at all.
  ids << QStringLiteral("ei ole") << QString();
  for (const QString& id : ids) {
    for (const QString& year :
         {QStringLiteral("2025"), QStringLiteral("2026"), QStringLiteral("2024")}) {
#ifdef RALVO_BYTES_CURRENT
      // Here the rows of one parcel are read from the plan for each question, while the other
      // branch searches the rows read once above. The lines agree only if the narrower read leaves
      // out nothing the note needs.
      std::vector<clsSyyslantarivi> omat;
      const bool ok = LuePeruslohkonSyyslantarivit(path, id, omat);
      const auto m = PeruslohkonLantamerkinta(omat, id, year);
#else
      // There is no read per parcel in this branch, so the flag is a constant. A failed read in
      // the other branch then shows up as a difference.
      const bool ok = true;
      const auto m = PeruslohkonLantamerkinta(kaikki, id, year);
#endif
      ts << id << '|' << year << '|' << ok << '|' << (m ? *m : QStringLiteral("<none>")) << "\n";
    }
  }
}

// A plan file with the header's change counter and its copy (bytes 24-27,
// 92-95) zeroed: they count write transactions, not what is stored.
QByteArray withoutWriteCount(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  QByteArray b = f.readAll();
  // Each field is four bytes, replaced by four, so the length and the later offsets stay as they
  // were. A file too short to hold a field is left alone there.
  for (const int at : {24, 92})
    if (b.size() >= at + 4) b.replace(at, 4, QByteArray(4, '\0'));
  return b;
}

// History entries stored one by one as the stores always did (the file kept
// whole) and, where this tree has it, through the set writer, which the
// older tree stands in for with the rows one by one (the file without its
// write count).
void runHistoryRows(const QString& inputs) {
  // One history entry, with its fields in the order in which both writers take them.
  struct E {
    std::int32_t key;
    QString tyyppi, vuosi, kasvu;
    double ala;
    QString kasvi;
    double n, p, k;
    QString muisti, nurmi, syys, ptas;
  };
  std::vector<E> es;
  // The remainders run out of step, which mixes the fields. For i = 12: key 6, "S", 2022, "B",
  // area 3, Ohra, -4.5, -1 and 15, with a note, "2019" and the manure text but no last field. Key,
  // type, year and growth letter come round again after 210 entries, so the writers also meet
  // entries that share all four, such as 0, 210 and 420.
  for (int i = 0; i < 530; ++i)
    es.push_back({1 + i % 7, i % 3 ? "T" : "S", QString::number(2010 + i % 15), i % 2 ? "A" : "B",
                  0.25 * (i % 13), i % 5 ? QStringLiteral("Ohra") : QStringLiteral("Kevätvehnä"),
                  i % 11 - 5.5, i % 9 - 4.0, i % 17 * 1.25,
                  i % 4 ? QString() : QStringLiteral("muistiinpano ä %1").arg(i),
                  i % 6 ? QString() : QStringLiteral("2019"),
                  i % 3 ? QString() : QStringLiteral("Lietelanta, 25 m3/ha"),
                  i % 10 ? QString() : QStringLiteral("P")});
  // Names the file whose bytes are written at the end. It outlives the blocks, so the reading
  // comes after rs and d have been closed.
  QString setPath;
  {
    const QString path = fresh(inputs, "raportti.s90");
    db::Database d(path);
    db::Recordset rs = d.openTable(QStringLiteral("KIERROT"));
    QString avain;
    for (const E& e : es)
      if (!TallennaKiertotapahtuma(rs, e.key, e.tyyppi, e.vuosi, e.kasvu, e.ala, e.kasvi, e.n, e.p,
                                   e.k, e.muisti, e.nurmi, e.syys, e.ptas, avain))
        logLine("row by row failed");
    copyOut(path, "kierrot_rivi.s90");
    setPath = path;
  }
#ifdef RALVO_BYTES_CURRENT
  {
    // Starts from the same input under another name, so the plan written row by row is not
    // replaced.
    setPath = fresh(inputs, "raportti.s90", "sarja.s90");
    HistoryRowWriter w(setPath);
    for (const E& e : es)
      if (!w.add(e.key, e.tyyppi, e.vuosi, e.kasvu, e.ala, e.kasvi, e.n, e.p, e.k, e.muisti,
                 e.nurmi, e.syys, e.ptas))
        logLine("set failed");
    // Asked for explicitly so that its result can be logged, and before the file is read back
    // below.
    if (!w.flush()) logLine("flush failed");
  }
#endif
  // Both branches end at this one name, which is what sets the two ways of writing against each
  // other.
  QFile out(gOut + "/kierrot_sarja.s90-ilman-kirjoituslaskuria");
  out.open(QIODevice::WriteOnly);
  out.write(withoutWriteCount(setPath));
}

// Writes one line per drawable in the order of the display list, so a change of order shows as
// well as a change of content.
void dumpDisplay(const cad::CadCanvas& c, const QString& name) {
  QFile f(gOut + '/' + name);
  f.open(QIODevice::WriteOnly);
  QTextStream ts(&f);
  // Seventeen significant digits tell any two doubles apart; the stream's default of six would
  // hide small shifts.
  ts.setRealNumberPrecision(17);
  for (const cad::Drawable& d : c.displayList()) {
    ts << int(d.kind) << ' ' << d.colour << ' ' << d.lineStyle << ' ' << d.fill << ' ' << d.pattern
       << ' ' << d.a.x() << ',' << d.a.y() << ' ' << d.b.x() << ',' << d.b.y() << ' ' << d.radius
       << ' ' << d.angle << ' ' << d.text << " |";
    // Each ring gets its own brackets, so points that move from one ring to another are noticed
    // even if their order stays the same.
    for (const auto& r : d.rings) {
      ts << " [";
      for (const QPointF& p : r) ts << p.x() << ',' << p.y() << ' ';
      ts << ']';
    }
    ts << '\n';
  }
}

// Prints the canvas through MapPrinter, with a paint callback that supplies a PDF writer in place
// of a printer.
void printMap(const cad::CadCanvas& c, const QString& name, int background) {
  const QString pdf = gWork + "/kartta.pdf";
  QFile::remove(pdf);
  cad::MapPrinter m(c, [&](const QString&, const cad::MapPrinter::PaintJob& paint) {
    // The painter is declared after the writer and so is destroyed before it. Painting has ended
    // and the PDF is closed when the callback returns.
    QPdfWriter w(pdf);
    // Resolution, paper and zero margins are set here, so the page does not depend on defaults or
    // on a printer's settings.
    w.setResolution(600);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    QPainter p(&w);
    paint(p, w);
    return true;
  });
  m.BeginPrint();
  m.SetPrintMode(1);
  m.SetPrintTitle(0, 10, QStringLiteral("Äijälän tila – kartta"));
  m.SetPrintBackground(background);
  m.PrintArea(20, 15, 0, 0, 0, 0, 1000, 4000);
  // The file is copied only after this call, when the whole sequence of print calls is over.
  m.SetPrintMode(0);
  copyOut(pdf, name);
}

// Draws a map, dumps and prints it, hides a layer and closes; then opens the stored table again,
// edits, packs and dumps once more. The second half needs the files the first one wrote.
void runCanvas(const QString& inputs) {
  // The standard fixes the numbers mt19937 gives for a seed. Plain remainders are used below
  // because the library's distributions may differ from one implementation to another.
  std::mt19937 rng(3);
  const QString base = gWork + "/piirros";
  QFile::remove(base + ".dbf");
  QFile::remove(base + ".ndx");
  {
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.CreateDrawing(base, 40);
    const char* layers[] = {"0", "LOHKOT", "ESTEET", "TEKSTIT", "OJAT"};
    // The number pairs come out as 3 and 1, 5 and 2, 7 and 3, 9 and 1, and for OJAT 11 and -2, so
    // one layer has a negative value.
    for (int i = 0; i < 5; ++i)
      c.AddLayer(QString::fromLatin1(layers[i]), 3 + 2 * i, i == 4 ? -2 : 1 + i % 3);
    c.SetCurrentLayer(QStringLiteral("LOHKOT"));
    // Polygons on a grid of 15 by 10 squares, 100 units each. For i = 17 the column is 2 and the
    // row 1, so the centre is at 250, 150. Corners lie 35 to 44 from the centre, under half a
    // square, so neighbours do not touch.
    for (int i = 0; i < 150; ++i) {
      const double cx = (i % 15 + 0.5) * 100, cy = (i / 15 + 0.5) * 100;
      const QString key = QStringLiteral("F%1").arg(i, 7, 10, QLatin1Char('0'));
      // Every fifth polygon gets -1 and a pattern; the others get 0 to 8 and no pattern.
      c.BeginPolygon(key, i % 5 == 0 ? -1 : i % 9,
                     i % 5 == 0 ? QStringLiteral("AA55AA55AA55AA55") : QString());
      // From 3 to 22 corners. The generator is drawn once here and once per corner, so an added or
      // dropped draw would change every polygon after it.
      const int corners = 3 + int(rng() % 20);
      for (int k = 0; k < corners; ++k) {
        const double r = 35 + double(rng() % 10), a = 2 * M_PI * k / corners;
        c.AddVertex(cx + r * std::cos(a), cy + r * std::sin(a));
      }
      c.EndPolygon(key, 2, 0.0, 0.0);
    }
    c.SetCurrentLayer(QStringLiteral("OJAT"));
    for (int i = 0; i < 40; ++i) c.AddLine({}, i * 37.5, 0, 1500 - i * 20.25, 1000 + i);
    c.SetCurrentLayer(QStringLiteral("ESTEET"));
    for (int i = 0; i < 30; ++i) c.AddCircle({}, 50 + i * 45.5, 500 + (i % 4) * 33, 4 + i % 7);
    c.SetCurrentLayer(QStringLiteral("TEKSTIT"));
    for (int i = 0; i < 30; ++i)
      c.AddText({}, 20 + i * 48, 300 + i * 11, i % 2 ? QStringLiteral("L") : QStringLiteral("C"),
                8 + i % 5, 1.0, i * 12.0, QStringLiteral("Lohko %1 ä").arg(i));
    // The polygon made at i = 7. It is removed before the first redraw, so the first dump already
    // comes from a drawing with a deletion in it.
    c.DeleteEntity(QStringLiteral("E"), QStringLiteral("F0000007"));
    c.SetRedrawMode(0);
    c.Redraw();
    dumpDisplay(c, "canvas_display_1.txt");
    printMap(c, "canvas_print_1.pdf", 0);
    // The layer of the 30 circles; the next dump shows what hiding it does to the list.
    c.HideLayer(QStringLiteral("ESTEET"));
    c.SetRedrawMode(0);
    c.Redraw();
    dumpDisplay(c, "canvas_display_hidden.txt");
    c.ShowLayer(QStringLiteral("ESTEET"));
    c.CloseCanvas();
  }
  // Taken after CloseCanvas and the end of the block, when the canvas no longer holds the files.
  copyOut(base + ".dbf", "canvas.dbf");
  copyOut(base + ".ndx", "canvas.ndx");
  {
    // the written table opened again, edited through fields and packed
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.UseTable(base);
    c.SetBackgroundImage(inputs + "/bmp/a24.bmp");
    // 613 by 411 is the pixel size makeInputs gives this picture, and 1500 by 1000 is the extent
    // of the polygon grid, so the picture is laid over the whole of it.
    c.CalibrateBackground(0, 0, 0, 1000, 613, 411, 1500, 0);
    c.SetRedrawMode(0);
    c.Redraw();
    dumpDisplay(c, "canvas_display_2.txt");
    printMap(c, "canvas_print_2.pdf", 1);
    // The key is the section letter followed by the identifier, E and F0000011, which DeleteEntity
    // takes as two arguments.
    c.SeekKey(QStringLiteral("EF0000011"));
    if (c.IsFound()) c.SetField(QStringLiteral("ECOLOR"), QStringLiteral("12"));
    c.DeleteEntity(QStringLiteral("E"), QStringLiteral("F0000020"));
    // Packed after the deletion and before the redraw, so the third dump is drawn from the packed
    // table.
    c.PackTable();
    c.SetRedrawMode(0);
    c.Redraw();
    dumpDisplay(c, "canvas_display_3.txt");
    c.CloseCanvas();
  }
  copyOut(base + ".dbf", "canvas_2.dbf");
  copyOut(base + ".ndx", "canvas_2.ndx");
}

// The balances the plan window shows and the count of planned parcels its
// balance command asks first.
void runBalances(const QString& inputs, const QString& planName) {
  const QString path = fresh(inputs, planName);
  const QString stem = planName.section('.', 0, 0);
  const std::vector<std::int32_t> keys = parcelKeys(path);
  QFile out(gOut + '/' + stem + "_taseet.txt");
  out.open(QIODevice::WriteOnly);
  QTextStream ts(&out);
  // Each of the four values is tried with all parcels and then with every fifth one.
  for (std::int16_t tapa = 0; tapa <= 3; ++tapa) {
    for (size_t step : {size_t(1), size_t(5)}) {
      std::vector<std::int32_t> valitut;
      for (size_t i = 0; i < keys.size(); i += step) valitut.push_back(keys[i]);
      QString teksti;
      LaskeValittujenTase(path, valitut, teksti, tapa);
      ts << "valitut " << tapa << ' ' << step << ":\n" << teksti << "\n";
      std::vector<tTaserivi> rivit;
      std::int16_t lukumaara = 0;
      int t1 = 0, t2 = 0;
      // The counts are printed by the same expression that fills them. It works because <<
      // evaluates its left side first, so the call is finished before lukumaara, t1 and t2 are
      // read.
      ts << "rivit " << MuodostaTaserivit(path, tapa, valitut, rivit, lukumaara, &t1, &t2) << ' '
         << lukumaara << ' ' << t1 << ' ' << t2 << "\n";
      for (const auto& r : rivit) ts << r[0] << '|' << r[1] << '|' << r[2] << '|' << r[3] << "\n";
    }
  }
  for (std::int16_t laji : {std::int16_t(-1), std::int16_t(1), std::int16_t(2), std::int16_t(0)}) {
#ifdef RALVO_BYTES_CURRENT
    // One call for all the keys, where the other branch asks parcel by parcel and adds up the
    // answers.
    const int n = MontakoLohkollaSuunnitelma(path, keys, laji, false);
#else
    int n = 0;
    for (const std::int32_t k : keys) n += OnkoLohkollaSuunnitelma(path, k, laji, false) ? 1 : 0;
#endif
    ts << "suunnitelmia " << laji << ' ' << n << "\n";
  }
}

// Writes the bytes the table would give from memory, to be set beside the files it wrote to disk.
void dumpTable(const std::shared_ptr<cad::DrawingTable>& t, const QString& name) {
  QFile a(gOut + '/' + name + ".dbf");
  a.open(QIODevice::WriteOnly);
  a.write(t->dbfBytes());
  QFile b(gOut + '/' + name + ".ndx");
  b.open(QIODevice::WriteOnly);
  b.write(t->ndxBytes());
}

// Puts drawing tables through random edits, with the files and the bytes in memory saved after
// every round. It needs no input files.
void runMaps() {
  using cad::Field;
  // Values that are hard to store: a letter outside Latin-1, an empty text, spaces in front and in
  // between, numbers with many digits, leading zeros or an exponent, and fifty letters, which is
  // more than either width.
  const QStringList texts = {"VERTEX",
                             "Äijälän pelto, 12 ha – ő",
                             "LOHKOT",
                             "",
                             "a   b",
                             "3950.5316954888",
                             "-0.000123456789",
                             "12345678.9",
                             "1e+08",
                             "0012.5000000",
                             "-2",
                             "abc",
                             QString(50, u'Ö'),
                             "   x",
                             "1 2",
                             "-.5"};
  const QStringList sections = {"E", "P", "L", "T", "S"};
  for (const int width : {40, 20}) {
    // The width is also the seed, so the two tables go through different edits.
    std::mt19937 rng(width);
    const QString base = gWork + QStringLiteral("/kartta%1").arg(width);
    QFile::remove(base + ".dbf");
    QFile::remove(base + ".ndx");
    auto t = std::make_shared<cad::DrawingTable>(base, width);
    for (int round = 0; round < 12; ++round) {
      for (int k = 0; k < 40; ++k) {
        // Of ten values, 0 to 4 append a row, 5 to 7 edit one, 8 removes one and 9 edits through
        // the view. An empty table always appends, since the other branches take a remainder by
        // its size.
        const unsigned op = rng() % 10;
        if (op < 5 || t->size() == 0) {
          const int n = t->append();
          t->edit(n).set(int(Field::Section), sections[int(rng() % 5)], width);
          // Sixty possible identifiers for far more rows, so the index has to cope with equal
          // keys.
          t->edit(n).set(int(Field::Id), QStringLiteral("F%1").arg(rng() % 60, 7, 10, QChar('0')),
                         width);
          // About half of the remaining fields are set; the others stay as append left them.
          for (int f = 2; f < cad::kFieldCount; ++f)
            if (rng() % 2) t->edit(n).set(f, texts[int(rng() % texts.size())], width);
        } else if (op < 8) {
          // Rows are numbered from 1, so the result runs from 1 to size.
          const int n = 1 + int(rng() % unsigned(t->size()));
          t->edit(n).set(int(2 + rng() % (cad::kFieldCount - 2)), texts[int(rng() % texts.size())],
                         width);
        } else if (op < 9) {
          t->remove(1 + int(rng() % unsigned(t->size())));
        } else {
          const int n = 1 + int(rng() % unsigned(t->size()));
          t->editView(n).set(int(Field::EColor), QString::number(rng() % 16), width);
        }
      }
      // Rounds 3, 7 and 11 pack. Rounds 2, 5, 8 and 11 then write through writeView and the others
      // commit, so round 11 does both a pack and a view write.
      if (round % 4 == 3) t->pack();
      if (round % 3 == 2) {
        t->writeView();
      } else {
        t->commit();
      }
      copyOut(base + ".dbf", QStringLiteral("kartta%1_r%2.dbf").arg(width).arg(round));
      copyOut(base + ".ndx", QStringLiteral("kartta%1_r%2.ndx").arg(width).arg(round));
      dumpTable(t, QStringLiteral("kartta%1_r%2_mem").arg(width).arg(round));
      // After every odd round the table goes on from what was written, so anything the files
      // failed to keep would alter the later rounds. The old table is let go before the same files
      // are opened.
      if (round % 2 == 1) {
        // from the files again, then on
        t.reset();
        t = cad::DrawingTable::open(base);
        if (!t) {
          logLine("open failed");
          return;
        }
      }
    }
    // a savepoint rolled back leaves the bytes of before
    t->savepoint();
    t->edit(1).set(int(Field::Text), QStringLiteral("peruttu"), width);
    t->append();
    t->rollback();
    t->commit();
    copyOut(base + ".dbf", QStringLiteral("kartta%1_rollback.dbf").arg(width));
    copyOut(base + ".ndx", QStringLiteral("kartta%1_rollback.ndx").arg(width));
  }
}

// Writes a line with size and format, then the pixels row by row. It takes width times four bytes
// from each row, so the image must have four bytes per pixel.
void writeImage(const QImage& img, const QString& name) {
  QFile f(gOut + '/' + name);
  f.open(QIODevice::WriteOnly);
  const QByteArray head = QStringLiteral("%1x%2 f%3\n")
                              .arg(img.width())
                              .arg(img.height())
                              .arg(int(img.format()))
                              .toUtf8();
  f.write(head);
  for (int y = 0; y < img.height(); ++y)
    f.write(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4);
}

void runLevels(const QString& inputs) {
  // Sorted by name, as the order in which a folder lists its files can vary.
  const QStringList files = QDir(inputs + "/bmp").entryList(QDir::Files, QDir::Name);
  for (const QString& name : files) {
    for (const int smallest : {16, 100}) {
      cad::BackgroundLevels l(smallest);
      l.open(inputs + "/bmp/" + name);
      QFile info(gOut + QStringLiteral("/lvl_%1_%2.txt").arg(name).arg(smallest));
      info.open(QIODevice::WriteOnly);
      // Written before the null check, so a picture that could not be opened still leaves a result
      // to compare.
      info.write(QStringLiteral("null %1 count %2\n").arg(l.isNull()).arg(l.count()).toUtf8());
      if (l.isNull()) continue;
      for (int n = 0; n < l.count(); ++n) {
        writeImage(l.level(n), QStringLiteral("lvl_%1_%2_%3.raw").arg(name).arg(smallest).arg(n));
        const QSize s = l.levelSize(n);
        // The whole level, a part from the middle, the last row, the rightmost seven columns and a
        // single pixel. At 613 by 411 the middle part starts at 204, 102 and measures 307 by 138.
        const QRect rects[] = {
            QRect(0, 0, s.width(), s.height()),
            QRect(s.width() / 3, s.height() / 4, s.width() / 2 + 1, s.height() / 3 + 1),
            QRect(0, s.height() - 1, s.width(), 1), QRect(s.width() - 7, 0, 7, s.height() / 2 + 1),
            QRect(1, 1, 1, 1)};
        int i = 0;
        for (QRect r : rects) {
          // Small levels need the clipping: at a width of 5 the strip of seven columns would start
          // at -2. Parts left empty are skipped and do not use up a number in the file names.
          r = r.intersected(QRect(QPoint(0, 0), s));
          if (r.isEmpty()) continue;
          writeImage(l.pixels(n, r),
                     QStringLiteral("px_%1_%2_%3_%4.raw").arg(name).arg(smallest).arg(n).arg(i++));
        }
      }
      // pans at full detail, back and forth
      const QSize s = l.levelSize(0);
      // Across, the steps are 0, 1, 2, 0, 1, 2 fifths of the width; down, 0, 2, 4, 1, 3, 0 sixths
      // of the height. One object answers them all, so a part kept from an earlier request must
      // not show in a later one.
      for (int k = 0; k < 6; ++k) {
        const QRect r = QRect((k % 3) * s.width() / 5, (k * 7 % 5) * s.height() / 6,
                              s.width() / 3 + 1, s.height() / 4 + 1)
                            .intersected(QRect(QPoint(0, 0), s));
        writeImage(l.pixels(0, r),
                   QStringLiteral("pan_%1_%2_%3.raw").arg(name).arg(smallest).arg(k));
      }
    }
  }
}

#ifdef RALVO_BYTES_CURRENT
// Makes a picture with slopes, noise and dashes. The seed is fixed, so calls with the same size
// start from the same picture whether or not it is indexed.
QImage scanLike(int w, int h, bool indexed) {
  QImage img(w, h, QImage::Format_RGB32);
  std::mt19937 rng(5);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rises to the right and downwards. At x = 306, y = 205 in a picture of 613 by 411 it is 127
      // + 63 = 190. About one pixel in seven is then replaced by noise.
      int v = (x * 255 / w + y * 128 / h) % 256;
      if (rng() % 7 == 0) v = int(rng() % 256);
      if ((y / 9) % 5 == 0 && x % 40 < 25) v = 20;  // text-like dashes
      // Red holds v unchanged, and the indexed copy below relies on that.
      img.setPixel(x, y, qRgb(v, (v * 3) % 256, 255 - v));
    }
  if (!indexed) return img;
  QImage ix(w, h, QImage::Format_Indexed8);
  QList<QRgb> table;
  // The same formula as for the pixels, so index v shows the colour that v had in the RGB picture.
  for (int i = 0; i < 256; ++i) table << qRgb(i, (i * 3) % 256, 255 - i);
  ix.setColorTable(table);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ix.setPixel(x, y, qRed(img.pixel(x, y)));
  // runs of a colour, for the run-length coding
  for (int y = 0; y < h; y += 3)
    for (int x = 0; x < w / 2; ++x) ix.setPixel(x, y, 7);
  return ix;
}

// Builds the plans and pictures that the other commands read. Each plan is copied while the object
// that made it still exists.
void makeInputs(const QString& dir) {
  QDir().mkpath(dir + "/bmp");
  {
    test::ReportPlan p;
    QFile::copy(p.path(), dir + "/raportti.s90");
  }
  {
    test::ReportPlan p(240);
    QFile::copy(p.path(), dir + "/raportti240.s90");
  }
  {
    // names the Finnish order holds equal, and equal to the letter
    QFile::copy(dir + "/raportti240.s90", dir + "/nimet.s90");
    QFile(dir + "/nimet.s90").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    db::Database d(dir + "/nimet.s90");
    // Key 12 leaves 5 and gets 'Ylä ' with a space at the end; key 13 leaves 6 and gets 'aijala'.
    d.execute(QStringLiteral(
        "UPDATE LOHKOT SET Lohko = CASE keyLohko % 7 WHEN 0 THEN 'ylä' WHEN 1 THEN 'Ylä' WHEN 2 "
        "THEN 'YLÄ' WHEN 3 THEN 'Äijälä' WHEN 4 THEN 'äijälä' WHEN 5 THEN 'Ylä ' ELSE 'aijala' "
        "END"));
    // Pala goes 3, 2, 1 as the key rises, so parcels with equal names come in a different order by
    // Pala than by key.
    d.execute(QStringLiteral("UPDATE LOHKOT SET Pala = 3 - (keyLohko % 3)"));
  }
  {
    test::ReportPlan p(2000);
    QFile::copy(p.path(), dir + "/raportti2000.s90");
  }
  {
    test::HistoryPlan p(120, 10);
    QFile::copy(p.path(), dir + "/historia.s90");
  }
  {
    test::HistoryPlan p(500, 10);
    QFile::copy(p.path(), dir + "/historia500.s90");
  }
  {
    test::TempPlan p;
    test::lisaaLohkot102b(p.path());
    QFile::copy(p.path(), dir + "/lomake102b.s90");
  }
  const QImage rgb = scanLike(613, 411, false);
  const QImage ix = scanLike(613, 411, true);
  // The index is cut to its remainder by 16, so 200 becomes 8. The colour table is shortened only
  // afterwards, when no pixel points past its end.
  QImage ix4 = ix;
  for (int y = 0; y < ix4.height(); ++y)
    for (int x = 0; x < ix4.width(); ++x) ix4.setPixel(x, y, ix.pixelIndex(x, y) % 16);
  ix4.setColorTable(ix.colorTable().mid(0, 16));
  QImage ix1 = ix4;
  for (int y = 0; y < ix1.height(); ++y)
    for (int x = 0; x < ix1.width(); ++x) ix1.setPixel(x, y, ix4.pixelIndex(x, y) % 2);
  // Entries 40 and 41, so the two colours are not black and white and a reader that ignores the
  // table is caught.
  ix1.setColorTable(ix.colorTable().mid(40, 2));
  const QImage tall = scanLike(1500, 2600, true);
  // The masks are in the order red, green, blue, as a BMP with bit fields stores them.
  const quint32 m8888[3] = {0x00ff0000, 0x0000ff00, 0x000000ff};
  const quint32 m1010[3] = {0x3ff00000, 0x000ffc00, 0x000003ff};
  const quint32 m565[3] = {0xf800, 0x07e0, 0x001f};
  // One BMP to write. It holds a reference to the picture and a pointer to the masks, so both must
  // outlive the list; null means that no masks are given. Compression 1 and 2 are run-length
  // coding for 8 and 4 bits, and 3 stands for bit fields.
  struct Kind {
    const char* name;
    const QImage& picture;
    int bits, compression = 0, headerSize = 40;
    bool topDown = false, os2 = false;
    int extraColours = 0;
    const quint32* masks = nullptr;
  };
  // Kinds named own_ went to Qt's reader in older trees and are read by the
  // program's own since: their levels differ on purpose (channels widened to
  // the full range, levels averaged by blocks, long colour tables taken).
  const Kind kinds[] = {
      {"a24", rgb, 24},
      {"b32", rgb, 32},
      {"c24top", rgb, 24, 0, 40, true},
      {"d8", ix, 8},
      {"e_rle8", ix, 8, 1},
      {"f4", ix4, 4},
      {"g_rle4", ix4, 4, 2},
      {"h1", ix1, 1},
      {"k_rle8_tall", tall, 8, 1},
      {"l8_tall", tall, 8},
      {"q24_v5header", rgb, 24, 0, 124},
      {"own_i16", rgb, 16},
      {"own_m32_fields_8888", rgb, 32, 3, 40, false, false, 0, m8888},
      {"own_n32_fields_1010", rgb, 32, 3, 40, false, false, 0, m1010},
      {"own_o8_os2", ix, 8, 0, 12, false, true},
      {"own_p8_300colours", ix, 8, 0, 40, false, false, 100},
      {"own_r16_565", rgb, 16, 3, 40, false, false, 0, m565},
  };
  for (const Kind& k : kinds) {
    test::BmpSpec b;
    b.picture = k.picture;
    b.bits = k.bits;
    b.compression = k.compression;
    b.headerSize = k.headerSize;
    b.topDown = k.topDown;
    b.os2 = k.os2;
    b.extraColours = k.extraColours;
    if (k.masks) std::copy(k.masks, k.masks + 3, b.masks);
    test::writeBmp(dir + "/bmp/" + k.name + ".bmp", b);
  }
  // A picture that is not a BMP, so runLevels covers that case too. PNG is lossless, so the pixels
  // are those of rgb.
  rgb.save(dir + "/bmp/j.png");
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the application object is made, which picks its platform then. With
  // "offscreen" no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The name is the same for every run, so two drivers must not run at once: the second would
  // delete the first one's folder.
  gWork = QDir::tempPath() + QStringLiteral("/ralvo-bytes-work");
  QDir(gWork).removeRecursively();
  QDir().mkpath(gWork);
  const QString folder = gWork + "/ohjelma";
  // The folder is filled before it is set as the program folder, and the settings take their path
  // from it. The reports find their templates through those settings.
  seedProgramFolder(folder, QStringLiteral(RALVO_BUILD_DATA_DIR), DiskSync::Skip);
  setProgramFolder(folder);
  asetaOhjelmakansio(gOhjelmanAsetukset, programFolder());
  AlustaNimilistat();
#if __has_include("plandb/CropRowLimits.h")
  installCropRowFigures();
#endif
  // Nobody is there to answer, so every message box gets Yes and its text goes to the log, where a
  // changed message shows.
  ui::setMessageHandler([](const ui::Message& m) {
    logLine("BOX: " + m.text);
    return int(ui::Yes);
  });
#ifdef RALVO_BYTES_CURRENT
  // Makes the inputs and stops. DIR is not emptied first, unlike the result folder below.
  if (args.value(1) == "inputs") {
    gOut = args.value(2);
    QDir().mkpath(gOut);
    gLog.setFileName(gOut + "/inputs.log");
    gLog.open(QIODevice::WriteOnly);
    makeInputs(args.value(2));
    return 0;
  }
#endif
  if (args.size() < 4) {
    std::fprintf(stderr,
                 "bytes_driver inputs DIR | bytes_driver "
                 "all|reports|big|102b|syys|taseet|maps|canvas|history|levels INPUTS OUT\n");
    return 2;
  }
  const QString inputs = args.value(2);
  gOut = args.value(3);
  // Deletes all that OUT held, so it must not be the inputs folder or one with anything worth
  // keeping.
  QDir(gOut).removeRecursively();
  QDir().mkpath(gOut);
  gLog.setFileName(gOut + "/run.log");
  gLog.open(QIODevice::WriteOnly);
  const QString what = args.value(1);
  if (what == "all" || what == "reports")
    for (const QString p :
         {"raportti.s90", "raportti240.s90", "historia.s90", "lomake102b.s90", "nimet.s90"})
      runReports(inputs, p);
  // The large plans are printed with the base variant alone, to keep the number of PDFs down, but
  // also go through the 102b fill.
  if (what == "all" || what == "big")
    for (const QString p : {"raportti2000.s90", "historia500.s90"}) {
      runReports(inputs, p, true);
      run102b(inputs, p);
    }
  if (what == "all" || what == "102b")
    for (const QString p :
         {"lomake102b.s90", "raportti.s90", "raportti240.s90", "historia.s90", "nimet.s90"})
      run102b(inputs, p);
  if (what == "all" || what == "syys")
    for (const QString p : {"historia.s90", "raportti.s90"}) runAutumnManure(inputs, p);
  if (what == "all" || what == "taseet")
    for (const QString p : {"raportti.s90", "raportti240.s90", "historia.s90", "nimet.s90"})
      runBalances(inputs, p);
  if (what == "all" || what == "maps") runMaps();
  if (what == "all" || what == "canvas") runCanvas(inputs);
  if (what == "all" || what == "history") runHistoryRows(inputs);
  if (what == "all" || what == "levels") runLevels(inputs);
  // Failures inside the runs are logged and do not change the exit code; they show in run.log or
  // as files that differ or are absent.
  return 0;
}
