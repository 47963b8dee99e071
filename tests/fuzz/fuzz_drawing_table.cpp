// SPDX-License-Identifier: MIT
// Drawing tables: the input is split into a .dbf and a .ndx (a 4-byte length
// of the .dbf first). A pair that opens can be walked, sought, picked,
// searched, drawn, packed and written, and what was written opens again
// with the same records; one that does not open is left as it was.
#include <QFile>
#include <QtEndian>

#include "FuzzSupport.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"

using namespace ralvo;

namespace {

// Packs a table's two files into one input, which the target splits again, writes out and opens
// with a CadCanvas. Once open, the table is read, searched and drawn inside a try that accepts
// Error. Then it is edited, packed and opened again, and the record counts before and after are
// compared. Those edits stand outside the try, so an Error from them escapes the target.
QByteArray pairInput(const QString& table) {
  const QByteArray dbf = fuzz::readFile(table + QStringLiteral(".dbf"));
  const QByteArray ndx = fuzz::readFile(table + QStringLiteral(".ndx"));
  char length[4];
  qToLittleEndian(quint32(dbf.size()), length);
  return QByteArray(length, 4) + dbf + ndx;
}

void polygonSeed(cad::CadCanvas& c, const QString& key, double x, double y) {
  c.BeginPolygon(key, 7, {});
  for (const auto& [dx, dy] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}})
    c.AddVertex(x + dx, y + dy);
  c.EndPolygon(key, 2, 0.0, 0.0);
}

}  // namespace

std::vector<QByteArray> fuzzSeeds() {
  fuzz::setUp();
  const QString table = fuzz::workFolder() + QStringLiteral("siemen");
  std::vector<QByteArray> seeds;
  cad::CadCanvas c;
  c.SelectWorkSlot(1);
  // A new map: layers, settings, the text style.
  c.CreateDrawing(table, 40);
  for (const char* layer : {"0", "LOHKOT", "ESTEET", "VIIVAT", "LOHKOT_TXT"})
    c.AddLayer(QLatin1String(layer), 5, 1);
  for (int i = 1; i <= 6; ++i) {
    c.AppendBlankRecord();
    c.SetField(QStringLiteral("SECTION"), QStringLiteral("V"));
    c.SetField(QStringLiteral("ID"), QString::number(i));
    c.SetField(QStringLiteral("VX1"), QStringLiteral("0"));
  }
  c.AddTextStyle(QStringLiteral("STANDARD"), QStringLiteral("Arial"), 400, 0, 1.0);
  c.UseTable({});
  // pairInput() copies the files' bytes, so the same table can go on growing into the next seed
  // and later be created anew.
  seeds.push_back(pairInput(table));
  // Every kind of figure, a hole, a hidden layer and a deleted record.
  c.UseTable(table);
  c.SetCurrentLayer(QStringLiteral("LOHKOT"));
  polygonSeed(c, QStringLiteral("F0000000"), 0, 0);
  // Covers 10 to 50 by 10 to 40, so it overlaps the first polygon, which ends at 40 by 30.
  polygonSeed(c, QStringLiteral("F0000001"), 10, 10);
  c.AddVertex(15, 15);
  c.SetField(QStringLiteral("LAYER"), QStringLiteral("HOLE"));
  c.SetCurrentLayer(QStringLiteral("VIIVAT"));
  c.AddLine({}, 0, 0, 50, 50);
  c.AddLine(c.GetLastEntityKey(), 50, 50, 60, 0);
  c.AddCircle({}, 20, 20, 2.5);
  c.SetCurrentLayer(QStringLiteral("LOHKOT_TXT"));
  c.AddText({}, 5, 5, QStringLiteral("LM"), 21, 1.0, 0.0, QStringLiteral("Äijälän pelto"));
  c.HideLayer(QStringLiteral("ESTEET"));
  c.GoToRecord(3);
  c.DeleteCurrentRecord();
  c.UseTable({});
  seeds.push_back(pairInput(table));
  // A temporary table.
  c.CreateDrawing(table, 20);
  c.AddLayer(QStringLiteral("TEMP_POLYG"), 6, 1);
  c.SetCurrentLayer(QStringLiteral("TEMP_POLYG"));
  polygonSeed(c, QStringLiteral("P1"), -5, -5);
  c.AddLine(QStringLiteral("TMP"), 0, 0, 1, 1);
  c.UseTable({});
  seeds.push_back(pairInput(table));
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUp();
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  // The stored length is capped at the bytes that follow it, so a mutated length still splits the
  // input. Of 10 bytes, a length of 100 gives a .dbf of 6 bytes and an empty .ndx, while a length
  // of 2 gives 2 and 4. Under four bytes, both files are empty.
  const qsizetype split =
      size >= 4 ? qsizetype(std::min<quint32>(qFromLittleEndian<quint32>(data), quint32(size - 4)))
                : 0;
  const QByteArray dbf = input.mid(size >= 4 ? 4 : 0, split);
  const QString table = fuzz::workFolder() + QStringLiteral("kartta");
  fuzz::writeInput(QStringLiteral("kartta.dbf"), dbf);
  fuzz::writeInput(QStringLiteral("kartta.ndx"), input.mid(4 + split));

  cad::CadCanvas c;
  c.SelectWorkSlot(1);
  try {
    c.UseTable(table);
  } catch (const Error&) {
    // Only the .dbf is compared, byte for byte; the .ndx is not checked.
    if (fuzz::readFile(table + QStringLiteral(".dbf")) != dbf)
      fuzz::finding("refused file written");
    return 0;
  }
  try {
    QStringList keys;
    for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1)) {
      // The key is the section followed by the ID, as "V" and "1" make "V1". Later calls use
      // mid(1) to drop a one-character section and pass the ID alone.
      keys << c.GetField(QStringLiteral("SECTION")) + c.GetField(QStringLiteral("ID"));
      for (const char* f : {"LAYER", "DESCR", "ECOLOR", "ELINE", "VX1", "VY1", "RAD", "TEXT"})
        (void)c.GetField(QLatin1String(f));
    }
    for (const QString& k : keys) {
      c.SeekKey(k);
      if (!c.IsFound()) fuzz::finding("a key of the table not found");
    }
    for (const QPointF p : {QPointF(0, 0), QPointF(20, 20), QPointF(1e9, -1e9)}) {
      // Each pick goes on from the record found last. The guard ends the loop if the picks keep
      // finding records without end.
      int guard = 0;
      for (c.PickAt(p.x(), p.y(), 0); c.IsFound() && guard < 100000; ++guard)
        c.PickAt(p.x(), p.y(), c.GetRecordNumber());
    }
    for (const QString& k : keys.mid(0, 8)) {
      c.BeginContainmentSearch(k.mid(1));
      // This search has no guard of its own: one that never stops finding is left to the driver's
      // alarm.
      for (const int mode : {1, 2})
        for (c.FindNextRelative(mode, 0); c.IsFound();)
          c.FindNextRelative(mode, c.GetRecordNumber());
      c.EndContainmentSearch();
    }
    c.SetRedrawMode(0);
    c.Redraw();
    if (!keys.isEmpty()) c.DrawEntity(keys.first().mid(1), 2);
    c.SetCurrentLayer(QStringLiteral("0"));
  } catch (const Error&) {
    // A map without the layer "0": refused as the routines refuse it.
  }
  // Adds a figure whatever the input held, so a table that opened without records is also edited
  // before it is written.
  c.BeginPolygon({}, 7, {});
  c.AddVertex(0, 0);
  c.AddVertex(1, 0);
  c.AddVertex(0, 1);
  c.EndPolygon({}, 2, 0.0, 0.0);
  c.GoFirstRecord();
  if (!c.IsEndOfTable()) c.DeleteCurrentRecord();
  c.PackTable();
  // Counted after packing, so the deleted record is not expected back and the number is what the
  // reopened table must match.
  int live = 0;
  for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1)) ++live;
  c.UseTable({});
  try {
    c.UseTable(table);
  } catch (const Error&) {
    // Unlike at the first open, an Error is a finding here, because the canvas wrote these files
    // itself.
    fuzz::finding("a written table does not open");
  }
  int again = 0;
  for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1)) ++again;
  // Compares the number of records only, not their contents.
  if (again != live) fuzz::finding("records lost in writing");
  return 0;
}
