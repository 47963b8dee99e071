// SPDX-License-Identifier: MIT
// The headless canvas: figures and their measures, keys, picking, the
// containment search, point input, the display list and when files change.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

#include "platform/DiskSteps.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"
#include "support/ScriptedCanvasInput.h"

using namespace ralvo;
using cad::CadCanvas;

namespace {

using Corners = std::vector<QPointF>;

class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath(QStringLiteral("kartta"));
    c.SelectWorkSlot(1);
    c.CreateDrawing(path, 40);
    c.AddLayer(QStringLiteral("0"), 7, 1);
    c.AddLayer(QStringLiteral("LOHKOT"), 5, 1);
    c.AddLayer(QStringLiteral("ESTEET"), 1, 1);
    c.AddLayer(QStringLiteral("VIIVAT"), 5, 2);
    c.SetCurrentLayer(QStringLiteral("LOHKOT"));
  }

  int polygon(const QString& key, const Corners& corners) {
    c.BeginPolygon(key, 7, {});
    for (const QPointF& p : corners) c.AddVertex(p.x(), p.y());
    c.EndPolygon(key, 2, 0.0, 0.0);
    return c.GetRecordNumber();
  }

  static Corners box(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  }

  std::vector<QString> picks(double x, double y) {
    std::vector<QString> keys;
    c.PickAt(x, y, 0);
    while (c.IsFound()) {
      keys.push_back(c.GetField(QStringLiteral("ID")));
      c.PickAt(x, y, c.GetRecordNumber());
    }
    return keys;
  }

  std::vector<QString> relatives(const QString& key, int mode) {
    std::vector<QString> keys;
    c.BeginContainmentSearch(key);
    c.FindNextRelative(mode, 0);
    while (c.IsFound()) {
      keys.push_back(c.GetField(QStringLiteral("ID")));
      c.FindNextRelative(mode, c.GetRecordNumber());
    }
    c.EndContainmentSearch();
    return keys;
  }

  QTemporaryDir dir;
  QString path;
  CadCanvas c;
};

}  // namespace

TEST_F(Canvas, LayersTakeIdsInAddingOrder) {
  EXPECT_EQ(c.AddLayer(QStringLiteral("VAPAA_TXT"), 7, 2), QStringLiteral("4"));
  EXPECT_EQ(c.AddLayer(QStringLiteral("LOHKOT"), 1, 1), QStringLiteral("1"));  // already there
  EXPECT_THROW(c.SetCurrentLayer(QStringLiteral("lohkot")), Error);
  c.SetCurrentLayer(QStringLiteral("VIIVAT"));
  c.AddLine({}, 0, 0, 1, 1);
  EXPECT_EQ(c.GetField(QStringLiteral("LAYER")), QStringLiteral("3"));
}

TEST_F(Canvas, ClosedPolygonCarriesItsAreaAndPerimeter) {
  const int n = polygon(QStringLiteral("F0000000"), {{0, 0}, {4, 0}, {4, 3}});
  EXPECT_EQ(c.GetField(QStringLiteral("SECTION")), QStringLiteral("E"));
  EXPECT_EQ(c.GetField(QStringLiteral("VY2")), QStringLiteral("6"));
  EXPECT_EQ(c.GetField(QStringLiteral("VX2")), QStringLiteral("12"));
  EXPECT_EQ(c.GetField(QStringLiteral("DESCR")), QStringLiteral("POLYGON   7"));
  // A corner added after the close extends the figure: now a 4 x 3 rectangle.
  c.AddVertex(0, 3);
  c.EndPolygon(QStringLiteral("F0000000"), 2, 0.0, 0.0);
  EXPECT_EQ(c.GetRecordNumber(), n);
  EXPECT_EQ(c.GetField(QStringLiteral("VY2")), QStringLiteral("12"));
  EXPECT_EQ(c.GetField(QStringLiteral("VX2")), QStringLiteral("14"));
  c.SeekKey(QStringLiteral("PF0000000"));
  ASSERT_TRUE(c.IsFound());
  for (int corner = 1; corner <= 4; ++corner) {
    EXPECT_EQ(c.GetField(QStringLiteral("DESCR")).right(10).trimmed().toInt(), corner);
    c.Skip(1);
  }
  EXPECT_TRUE(c.IsEndOfTable());
  // A bow-tie is two triangles of 25 m², not the 0 of the signed sum.
  polygon(QStringLiteral("F0000001"), {{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  EXPECT_EQ(c.GetField(QStringLiteral("VY2")), QStringLiteral("50"));
}

TEST_F(Canvas, GeneratedKeysNeverClashWithTheProgramsOwn) {
  c.AddLine({}, 0, 0, 1, 0);
  const QString first = c.GetLastEntityKey();
  c.AddLine(first, 1, 0, 2, 0);  // a second segment of the same polyline
  c.AddCircle({}, 0, 0, 1);
  c.AddText({}, 0, 0, QStringLiteral("LM"), 21, 1.0, 0.0, QStringLiteral("Pelto"));
  c.BeginPolygon({}, 7, {});
  const QStringList keys = {first, c.GetLastEntityKey()};
  EXPECT_EQ(first, QStringLiteral("G1"));
  EXPECT_EQ(c.GetLastEntityKey(), QStringLiteral("G4"));
  for (const QString& k : keys)
    for (const char* p : {"F", "TMP", "V", "J", "Y", "P"})
      EXPECT_FALSE(k.startsWith(QLatin1String(p))) << k.toStdString();
  c.SeekKey(QStringLiteral("EG1"));
  EXPECT_EQ(c.GetField(QStringLiteral("VX1")), QStringLiteral("0"));
  c.Skip(1);
  EXPECT_EQ(c.GetField(QStringLiteral("ID")), QStringLiteral("G1"));
  EXPECT_EQ(c.GetField(QStringLiteral("VX1")), QStringLiteral("1"));
}

TEST_F(Canvas, PickWalksTheFiguresUnderThePointInRecordOrder) {
  polygon(QStringLiteral("F0000000"), box(0, 0, 100, 100));
  polygon(QStringLiteral("F0000001"), box(40, 40, 60, 60));
  c.SetCurrentLayer(QStringLiteral("VIIVAT"));
  c.AddLine(QStringLiteral("V1"), 50, 0, 50, 100);
  c.AddLine(QStringLiteral("V2"), 53, 0, 53, 100);  // 3 m off: inside the default 4 pixels
  c.AddLine(QStringLiteral("V3"), 57, 0, 57, 100);  // 7 m off
  c.SetCurrentLayer(QStringLiteral("ESTEET"));
  polygon(QStringLiteral("F0000002"), {{45, 45}, {55, 45}, {1e9, 55}});  // inert
  EXPECT_EQ(picks(50, 50), (std::vector<QString>{"F0000000", "F0000001", "V1", "V2"}));
  c.SetPickFilter(10);  // a wider aperture, never a kind filter
  EXPECT_EQ(picks(50, 50), (std::vector<QString>{"F0000000", "F0000001", "V1", "V2", "V3"}));
  c.setPixelSize(0.5);
  EXPECT_EQ(picks(50, 50), (std::vector<QString>{"F0000000", "F0000001", "V1", "V2"}));
  c.SetPickFilter(0);
  c.HideLayer(QStringLiteral("LOHKOT"));
  EXPECT_EQ(picks(50, 50), (std::vector<QString>{"V1"}));
  c.ShowLayer(QStringLiteral("LOHKOT"));
  EXPECT_EQ(picks(150, 50), std::vector<QString>());
  EXPECT_EQ(picks(100, 50), (std::vector<QString>{"F0000000"}));  // on the edge
}

TEST_F(Canvas, ContainmentSearchTellsInsideFromCrossingAndTouching) {
  struct Case {
    const char* what;
    Corners figure;
    int relation;  // 1 inside, 2 crossing, 0 neither
  };
  const Case cases[] = {
      {"nested", box(10, 10, 20, 20), 1},
      {"obstacle on the edge, inside", box(0, 10, 10, 20), 1},
      {"twin", box(0, 0, 100, 100), 1},
      {"bow-tie inside", {{10, 10}, {20, 20}, {20, 10}, {10, 20}}, 1},
      {"crossing", box(90, 40, 110, 60), 2},
      {"adjacent", box(100, 0, 200, 100), 0},
      {"corner touch", box(100, 100, 110, 110), 0},
      {"bite from one edge, outside the rest", {{40, 100}, {50, 110}, {60, 100}}, 0},
      {"container", box(-10, -10, 110, 110), 0},
      {"far away", box(300, 300, 310, 310), 0},
  };
  polygon(QStringLiteral("F0000000"), box(0, 0, 100, 100));
  int n = 1;
  std::vector<QString> inside = {"F0000000"}, crossing;
  for (const Case& k : cases) {
    const QString key = QStringLiteral("F%1").arg(n++, 7, 10, QLatin1Char('0'));
    polygon(key, k.figure);
    if (k.relation == 1) inside.push_back(key);
    if (k.relation == 2) crossing.push_back(key);
  }
  c.SetCurrentLayer(QStringLiteral("VIIVAT"));
  c.AddLine(QStringLiteral("V1"), 50, 50, 150, 50);   // crosses
  c.AddLine(QStringLiteral("V2"), 100, 0, 100, 100);  // along the edge: covered
  c.AddLine(QStringLiteral("V3"), 100, 50, 150, 50);  // touches from outside
  inside.push_back(QStringLiteral("V2"));
  crossing.push_back(QStringLiteral("V1"));
  EXPECT_EQ(relatives(QStringLiteral("F0000000"), 1), inside);
  EXPECT_EQ(relatives(QStringLiteral("F0000000"), 2), crossing);
  EXPECT_EQ(relatives(QStringLiteral("F9999999"), 1), std::vector<QString>());
}

TEST_F(Canvas, BiteCutFromOneEdgeIsNotInsideTheRest) {
  // The rest of a 100 x 100 square with a bite cut in from its bottom edge:
  // every corner of the bite lies on the rest's boundary.
  polygon(QStringLiteral("F0000000"),
          {{0, 0}, {40, 0}, {50, 20}, {60, 0}, {100, 0}, {100, 100}, {0, 100}});
  c.SetCurrentLayer(QStringLiteral("ESTEET"));
  polygon(QStringLiteral("F0000001"), {{40, 0}, {50, 20}, {60, 0}});
  EXPECT_EQ(relatives(QStringLiteral("F0000000"), 1), (std::vector<QString>{"F0000000"}));
  EXPECT_EQ(relatives(QStringLiteral("F0000000"), 2), std::vector<QString>());
}

TEST_F(Canvas, PointInputFromTheSource) {
  test::ScriptedCanvasInput input;
  input.click(3, 4).cancel();
  c.setInputSource(&input);
  double x = 0, y = 0;
  c.GetPoint(QStringLiteral("Aloituspiste"), x, y);
  EXPECT_EQ(c.GetLastInputCode(), 13);
  EXPECT_EQ(QPointF(x, y), QPointF(3, 4));
  c.GetPointFrom(QStringLiteral("Seuraava"), x, y, 10, 20, 1);
  EXPECT_EQ(c.GetLastInputCode(), 27);
  EXPECT_EQ(QPointF(x, y), QPointF(10, 20));  // a cancel gives the base point
  c.GetPoint(QStringLiteral("Tyhjä"), x, y);  // the script is over: closed
  EXPECT_EQ(c.GetLastInputCode(), 27);
  EXPECT_EQ(input.prompts.size(), 3);
}

TEST_F(Canvas, DisplayListIsClearedAddedToAndOverlaid) {
  polygon(QStringLiteral("F0000000"), box(0, 0, 10, 10));
  c.SetRedrawMode(0);
  c.Redraw();
  ASSERT_EQ(c.displayList().size(), 1u);
  EXPECT_EQ(c.displayList()[0].colour, 5);  // the layer's colour
  c.DrawEntity(QStringLiteral("F0000000"), 2);
  c.DrawEntity({}, 256);
  ASSERT_EQ(c.displayList().size(), 2u);
  EXPECT_EQ(c.displayList()[1].colour, 2);
  c.Redraw();
  EXPECT_EQ(c.displayList().size(), 3u);
  c.SetRedrawMode(0);
  c.Redraw();
  EXPECT_EQ(c.displayList().size(), 1u);
}

TEST_F(Canvas, FilesChangeWhenATableIsLeftOrATransactionCommits) {
  const QString dbf = path + QStringLiteral(".dbf");
  auto bytes = [&] {
    QFile f(dbf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  c.UseTable({});
  const QByteArray layersOnly = bytes();
  {
    cad::Transaction t(c);
    c.UseTable(path);
    c.SetCurrentLayer(QStringLiteral("LOHKOT"));
    polygon(QStringLiteral("F0000000"), box(0, 0, 10, 10));
    c.UseTable({});
    EXPECT_EQ(bytes(), layersOnly);  // held until the end
    // Ends without commit(): as if the routine had failed.
  }
  c.UseTable(path);
  c.SeekKey(QStringLiteral("EF0000000"));
  EXPECT_FALSE(c.IsFound());
  {
    cad::Transaction outer(c);
    {
      cad::Transaction inner(c);
      polygon(QStringLiteral("F0000000"), box(0, 0, 10, 10));
      inner.commit();
    }
    EXPECT_EQ(bytes(), layersOnly);
    outer.commit();
  }
  EXPECT_NE(bytes(), layersOnly);
  c.DeleteEntity(QStringLiteral("E"), QStringLiteral("F0000000"));
  c.SeekKey(QStringLiteral("PF0000000"));
  EXPECT_FALSE(c.IsFound());
  c.PackTable();
  EXPECT_EQ(bytes(), layersOnly);
  c.AppendBlankRecord();
  c.SetField(QStringLiteral("SECTION"), QStringLiteral("V"));
  {
    // A failing routine takes back its own changes only.
    cad::Transaction t(c);
    c.SetField(QStringLiteral("ID"), QStringLiteral("9"));
  }
  EXPECT_EQ(c.GetField(QStringLiteral("SECTION")), QStringLiteral("V"));
  EXPECT_EQ(c.GetField(QStringLiteral("ID")), QString());
  c.CloseCanvas();
  EXPECT_NE(bytes(), layersOnly);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
            QStringList({QStringLiteral("kartta.cpg"), QStringLiteral("kartta.dbf"),
                         QStringLiteral("kartta.ndx")}));
}

// A write that fails loses nothing: the table keeps its changes, UseTable
// takes it back and the next write that succeeds stores them all. Told once
// per cause through the reporter, and tried again only when the table
// changed; what the close still cannot write is dropped and told so. Without
// a reporter the failure is thrown, the changes kept all the same.
TEST_F(Canvas, AFailedWriteKeepsTheChangesTellsOnceAndDropsOnlyAtTheClose) {
  const QString dbf = path + QStringLiteral(".dbf");
  const auto bytes = [&] {
    QFile f(dbf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  struct Told {
    int number, osError;
    CadCanvas::Unwritten what;
    bool operator==(const Told&) const = default;
  };
  std::vector<Told> told;
  struct Reset {
    ~Reset() {
      CadCanvas::setWriteFailureReporter({});
      files::testing::setStepHook({});
    }
  } reset;
  CadCanvas::setWriteFailureReporter(
      [&](const Error& e, const QString& table, CadCanvas::Unwritten what) {
        EXPECT_EQ(table, path);
        told.push_back({e.number(), dynamic_cast<const cad::WriteError&>(e).osError(), what});
      });
  int error = 0, tries = 0;
  files::testing::setStepHook([&](files::testing::Step s) {
    if (s == files::testing::Step::Write) ++tries;
    return error;
  });
  const auto has = [&](const char* key) {
    c.UseTable(path);
    c.SeekKey(QStringLiteral("E") + QLatin1String(key));
    return c.IsFound() != 0;
  };
  c.UseTable({});
  const QByteArray layers = bytes();
  using U = CadCanvas::Unwritten;

  error = ENOSPC;
  c.UseTable(path);
  polygon(QStringLiteral("F0000000"), box(0, 0, 10, 10));
  c.UseTable({});
  EXPECT_EQ(told, (std::vector<Told>{{61, ENOSPC, U::Kept}}));
  EXPECT_TRUE(has("F0000000")) << "the figure is kept";
  tries = 0;
  c.UseTable({});
  EXPECT_EQ(tries, 0) << "unchanged since it failed: not tried at each leave";
  c.UseTable(path);
  polygon(QStringLiteral("F0000001"), box(20, 0, 30, 10));
  {
    cad::Transaction t(c);
    c.DeleteEntity(QStringLiteral("E"), QStringLiteral("F0000001"));
    t.commit();
  }
  c.UseTable({});
  EXPECT_GT(tries, 0);
  EXPECT_EQ(told.size(), 1u) << "the same cause is told once";
  error = EIO;
  c.UseTable(path);
  polygon(QStringLiteral("F0000002"), box(40, 0, 50, 10));
  c.UseTable({});
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told.back(), (Told{75, EIO, U::Kept}));
  EXPECT_EQ(bytes(), layers);

  error = 0;
  c.UseTable(path);
  c.AddLine({}, 0, 0, 5, 5);  // the next change writes them all
  c.UseTable({});
  for (const char* key : {"EF0000000", "EF0000001", "EF0000002"}) {
    EXPECT_TRUE(bytes().contains(key)) << key;
    CadCanvas other;
    other.SelectWorkSlot(1);
    other.UseTable(path);
    other.SeekKey(QLatin1String(key));
    EXPECT_EQ(other.IsFound(), key[8] == '1' ? 0 : 1) << key << " (the second was deleted)";
  }

  // Told again after a success; dropped at the close.
  error = ENOSPC;
  const QByteArray stored = bytes();
  c.UseTable(path);
  polygon(QStringLiteral("F0000003"), box(60, 0, 70, 10));
  c.UseTable({});
  c.CloseCanvas();
  ASSERT_EQ(told.size(), 4u);
  EXPECT_EQ(told[2], (Told{61, ENOSPC, U::Kept}));
  EXPECT_EQ(told[3], (Told{61, ENOSPC, U::Dropped}));
  EXPECT_EQ(bytes(), stored);

  CadCanvas::setWriteFailureReporter({});
  c.OpenCanvas();
  c.SelectWorkSlot(1);
  EXPECT_FALSE(has("F0000003"));
  c.SetCurrentLayer(QStringLiteral("LOHKOT"));
  polygon(QStringLiteral("F0000004"), box(80, 0, 90, 10));
  EXPECT_THROW(c.UseTable({}), cad::WriteError);
  EXPECT_TRUE(has("F0000004"));
  files::testing::setStepHook({});
  c.CloseCanvas();
  EXPECT_TRUE(bytes().contains("EF0000004"));
}

TEST_F(Canvas, LayersShownOrHiddenAreWrittenOnlyAsAChangeWithTheNextWriteOrAtTheClose) {
  const QString dbf = path + QStringLiteral(".dbf");
  struct Seen {
    QByteArray bytes;
    ino_t inode = 0;  // a write renames a new file over the old one
  };
  const auto file = [&] {
    Seen s;
    QFile f(dbf);
    struct stat st {};
    if (f.open(QIODevice::ReadOnly) && ::stat(QFile::encodeName(dbf).constData(), &st) == 0)
      s = {f.readAll(), st.st_ino};
    return s;
  };
  const auto esteetHidden = [&] {
    c.UseTable(path);
    c.SeekKey(QStringLiteral("L2"));
    return c.GetField(QStringLiteral("ECOLOR")) == QStringLiteral("-1");
  };
  c.UseTable({});
  const auto written = file();

  // Hidden and shown again, or shown while shown: no change, no write.
  c.UseTable(path);
  c.HideLayer(QStringLiteral("ESTEET"));
  c.ShowLayer(QStringLiteral("ESTEET"));
  c.ShowLayer(QStringLiteral("LOHKOT"));
  c.UseTable({});
  EXPECT_EQ(file().inode, written.inode);

  // A real change waits for the next write of the table ...
  c.UseTable(path);
  c.HideLayer(QStringLiteral("ESTEET"));
  c.UseTable({});
  EXPECT_EQ(file().inode, written.inode);
  EXPECT_TRUE(esteetHidden()) << "the canvas reads its own view";
  polygon(QStringLiteral("F0000000"), box(0, 0, 10, 10));
  c.UseTable({});
  EXPECT_NE(file().inode, written.inode);
  EXPECT_TRUE(file().bytes.contains("-1      "));

  // ... or for the close.
  const auto drawn = file();
  c.UseTable(path);
  c.ShowLayer(QStringLiteral("ESTEET"));
  c.UseTable({});
  EXPECT_EQ(file().inode, drawn.inode);
  c.CloseCanvas();
  EXPECT_NE(file().bytes, drawn.bytes);
  EXPECT_FALSE(file().bytes.contains("-1      "));

  // Over a map written meanwhile by someone else a view change is dropped,
  // never putting the old records back, and never unsaid.
  c.OpenCanvas();
  c.SelectWorkSlot(1);
  c.UseTable(path);
  c.HideLayer(QStringLiteral("VIIVAT"));
  c.UseTable({});
  QByteArray theirs = file().bytes;
  theirs.replace("LOHKOT", "PELLOT");
  QFile::remove(dbf);
  QFile f(dbf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(theirs);
  f.close();
  EXPECT_THROW(c.CloseCanvas(), Error);  // told, with no reporter to tell it
  EXPECT_EQ(file().bytes, theirs);
}

TEST_F(Canvas, RecordWalkStopsAtTheEnds) {
  c.GoFirstRecord();
  int seen = 0;
  while (!c.IsEndOfTable() && !c.IsStartOfTable()) {
    ++seen;
    c.Skip(1);
  }
  EXPECT_EQ(seen, 4);
  EXPECT_EQ(c.GetField(QStringLiteral("DESCR")), QString());
  EXPECT_THROW(c.SetField(QStringLiteral("DESCR"), QStringLiteral("x")), Error);
  c.GoToRecord(2);
  c.Skip(-5);
  EXPECT_TRUE(c.IsStartOfTable());
  EXPECT_EQ(c.GetRecordNumber(), 1);
  c.SeekKey(QStringLiteral("L9"));
  EXPECT_TRUE(c.IsEndOfTable());
  EXPECT_EQ(c.GetFieldLength(QStringLiteral("TEXT")), 40);
  c.SelectWorkSlot(2);
  EXPECT_THROW(c.GoFirstRecord(), Error);  // no table in this slot
}

// A map table written record by record as another program may have
// written it, then shown on a canvas.
class CanvasFigures : public ::testing::Test {
 protected:
  using Field = cad::Field;

  int add(std::initializer_list<std::pair<Field, QString>> fields) {
    const int n = t->append();
    for (const auto& [k, v] : fields) t->edit(n).set(int(k), v, 40);
    return n;
  }

  // The canvas on the table as written.
  void show() {
    t->commit();
    c.SelectWorkSlot(1);
    c.UseTable(path);
  }

  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("kartta"));
  std::shared_ptr<cad::DrawingTable> t = std::make_shared<cad::DrawingTable>(path, 40);
  CadCanvas c;
};

// A redraw gathers the corners of every polygon in one walk; each polygon is
// drawn as a lookup of its own corners draws it: holes, corners added later
// or moved to another polygon, deleted ones, a figure with an insane corner
// left out, entities sharing a key or without corners, keys beyond ASCII,
// and records without a SECTION whose ID spells a corner's key.
TEST_F(CanvasFigures, ARedrawDrawsEveryPolygonAsItsOwnLookupDoes) {
  const QStringList ids = {"F1", "F10", "F2", "Ä1", "€1", "ÿ", "Œ", "G"};
  // Keys of entities alone: polygons without corners.
  const QStringList entityIds = ids + QStringList{"F15", "H"};
  std::mt19937 rng(41);
  const auto pick = [&rng](const QStringList& l) { return l[int(rng() % unsigned(l.size()))]; };
  const auto number = [&rng] { return QString::number(int(rng() % 1000) - 500); };
  const auto grow = [&](int records) {
    for (int i = 0; i < records; ++i) {
      const QString id = pick(ids);
      const unsigned kind = rng() % 10;
      if (kind < 2) {
        add({{Field::Section, "E"},
             {Field::Id, pick(entityIds)},
             {Field::Layer, "1"},
             {Field::Descr, "POLYGON   2"},
             {Field::EColor, "3"},
             {Field::ELine, "1"}});
      } else if (kind < 7) {
        add({{Field::Section, "P"},
             {Field::Id, id},
             {Field::Descr, "VERTEX"},
             {Field::Layer, rng() % 5 ? "" : "HOLE"},
             {Field::Vx1, number()},
             {Field::Vy1, rng() % 300 ? number() : "1e9"}});
      } else if (kind < 8) {
        add({{Field::Section, ""},
             {Field::Id, "P" + id},
             {Field::Vx1, number()},
             {Field::Vy1, number()}});
      } else if (kind < 9) {
        add({{Field::Section, ""}, {Field::Id, "E" + id}, {Field::Descr, "POLYGON   2"}});
      } else if (t->size() > 1) {
        const int n = 2 + int(rng() % unsigned(t->size() - 1));
        if (rng() % 2)
          t->remove(n);
        else
          t->edit(n).set(int(Field::Id), pick(ids), 40);
      }
    }
  };
  add({{Field::Section, "L"}, {Field::Id, "1"}, {Field::Descr, "LOHKOT"}, {Field::EColor, "5"}});
  grow(600);
  show();
  const auto text = [](const cad::Drawable& d) {
    QString s = QString::number(d.colour) + u'/' + QString::number(d.fill);
    for (const auto& ring : d.rings) {
      s += u'|';
      for (const QPointF& p : ring) s += QStringLiteral("%1,%2;").arg(p.x()).arg(p.y());
    }
    return s;
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    c.SetRedrawMode(0);
    c.Redraw();
    const size_t redrawn = c.displayList().size();
    for (const QString& id : entityIds) c.DrawEntity(id, 256);
    const auto& list = c.displayList();
    ASSERT_EQ(list.size(), 2 * redrawn);
    QStringList drawn, lookedUp;
    for (size_t i = 0; i < list.size(); ++i) (i < redrawn ? drawn : lookedUp) << text(list[i]);
    drawn.sort();
    lookedUp.sort();
    ASSERT_EQ(drawn, lookedUp);
    EXPECT_GT(redrawn, 50u);
    EXPECT_TRUE(
        std::any_of(list.begin(), list.end(), [](const auto& d) { return d.rings.size() > 1; }));
    grow(150);
  }
}

// A figure of the layer's own colour or line style (256) takes them from its
// layer's first live record, in a redraw as in a single draw; whether the
// layer is shown, its last live record tells.
TEST_F(CanvasFigures, AFigureTakesItsLayersStyleFromTheLayersFirstLiveRecord) {
  const auto layer = [&](const QString& id, const QString& colour, const QString& line) {
    return add(
        {{Field::Section, "L"}, {Field::Id, id}, {Field::EColor, colour}, {Field::ELine, line}});
  };
  const auto square = [&](const QString& id, const QString& onLayer, const QString& colour,
                          const QString& line) {
    add({{Field::Section, "E"},
         {Field::Id, id},
         {Field::Layer, onLayer},
         {Field::Descr, "POLYGON   2"},
         {Field::EColor, colour},
         {Field::ELine, line}});
    for (const auto& [x, y] : {std::pair{"0", "0"}, {"1", "0"}, {"1", "1"}})
      add({{Field::Section, "P"}, {Field::Id, id}, {Field::Vx1, x}, {Field::Vy1, y}});
  };
  t->remove(layer("A", "1", "1"));  // deleted: not the first live one
  add({{Field::Section, ""}, {Field::Id, "LA"}, {Field::EColor, "2"}});  // no SECTION
  layer("A", "4", "-2");
  layer("A", "9", "3");  // a later record of the same layer
  layer("B", "6", "256");
  layer("C", "5", "1");
  layer("C", "-5", "1");  // its last record hides the layer
  square("F1", "A", "256", "256");
  square("F2", "B", "256", "2");
  square("F3", "Z", "256", "256");  // no such layer
  square("F4", "A", "3", "1");
  square("F5", "C", "256", "1");
  show();
  c.SetRedrawMode(0);
  c.Redraw();
  for (const char* id : {"F1", "F2", "F3", "F4", "F5"}) c.DrawEntity(QString::fromLatin1(id), 256);
  const std::vector<std::pair<int, int>> redrawn = {{4, -2}, {6, 2}, {256 % 14, 1}, {3, 1}};
  std::vector<std::pair<int, int>> want = redrawn;
  want.insert(want.end(), redrawn.begin(), redrawn.end());
  want.emplace_back(5, 1);  // a single draw shows a hidden layer's figure too
  std::vector<std::pair<int, int>> got;
  for (const auto& d : c.displayList()) got.emplace_back(d.colour, d.lineStyle);
  EXPECT_EQ(got, want);
}

// A layer named twice is its first live record in record order, whatever
// the order of the records' keys.
TEST_F(CanvasFigures, ALayerByNameIsItsFirstLiveRecord) {
  const auto layer = [&](const QString& id, const QString& colour) {
    return add({{Field::Section, "L"},
                {Field::Id, id},
                {Field::Descr, "LOHKOT"},
                {Field::EColor, colour}});
  };
  t->remove(layer("0", "1"));
  // Keys before and after the first one's in later records.
  const int first = layer("5", "5");
  const int before = layer("2", "6");
  const int after = layer("8", "7");
  show();
  c.HideLayer(QStringLiteral("LOHKOT"));
  EXPECT_EQ(t->record(first)[Field::EColor], QStringLiteral("-5"));
  EXPECT_EQ(t->record(before)[Field::EColor], QStringLiteral("6"));
  EXPECT_EQ(t->record(after)[Field::EColor], QStringLiteral("7"));
  EXPECT_EQ(c.AddLayer(QStringLiteral(" LOHKOT "), 1, 1), QStringLiteral("5"));
}
