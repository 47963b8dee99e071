// SPDX-License-Identifier: MIT
// A command's failed write with its changes dropped: the table put back as
// its files hold it, the figures it showed with it, and the changes that an
// earlier failure kept dropped only in words.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/DiskSteps.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/DrawingTable.h"

using namespace ralvo;
using cad::CadCanvas;

namespace storage_test {

class Reverts : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath(QStringLiteral("kartta"));
    c.SelectWorkSlot(1);
    c.CreateDrawing(path, 40);
    c.AddLayer(QStringLiteral("0"), 7, 1);
    c.AddLayer(QStringLiteral("LOHKOT"), 5, 1);
    c.SetCurrentLayer(QStringLiteral("LOHKOT"));
    CadCanvas::setWriteFailureReporter(
        [this](const Error& e, const QString& table, CadCanvas::Unwritten what) {
          EXPECT_EQ(table, path);
          told.push_back({e.number(), what});
        });
    files::testing::setStepHook([this](files::testing::Step) { return error; });
  }
  void TearDown() override {
    CadCanvas::setWriteFailureReporter({});
    files::testing::setStepHook({});
  }

  void square(const QString& key, double x0) {
    c.BeginPolygon(key, 7, {});
    for (const QPointF& p :
         {QPointF(x0, 0), QPointF(x0 + 10, 0), QPointF(x0 + 10, 10), QPointF(x0, 10)})
      c.AddVertex(p.x(), p.y());
    c.EndPolygon(key, 2, 0.0, 0.0);
  }

  // The figure picked at the point, "" for none.
  QString pick(double x, double y) {
    c.PickAt(x, y, 0);
    return c.IsFound() ? c.GetField(QStringLiteral("ID")) : QString();
  }

  // A command that draws a square in a transaction and, when its write
  // fails, drops what it did: whether it was stored.
  bool command(const QString& key, double x0) {
    cad::Transaction tx(c);
    square(key, x0);
    return tx.commitStored(true);
  }

  struct Told {
    int number;
    CadCanvas::Unwritten what;
    bool operator==(const Told&) const = default;
  };
  QTemporaryDir dir;
  QString path;
  CadCanvas c;
  int error = 0;
  std::vector<Told> told;
};

using U = CadCanvas::Unwritten;

// The slot's figures were taken while the command's square was in the
// table: after the revert, without a redraw, picking finds it no more.
TEST_F(Reverts, AFigureDroppedByARevertIsPickedNoMore) {
  square(QStringLiteral("F0000000"), 0);
  c.UseTable({});
  c.UseTable(path);
  error = ENOSPC;
  {
    cad::Transaction tx(c);
    square(QStringLiteral("F0000001"), 20);
    EXPECT_EQ(pick(25, 5), QStringLiteral("F0000001"));
    EXPECT_FALSE(tx.commitStored(true));
  }
  EXPECT_EQ(pick(25, 5), QString()) << "the dropped figure";
  EXPECT_EQ(pick(5, 5), QStringLiteral("F0000000"));
  EXPECT_EQ(told, (std::vector<Told>{{61, U::Kept}})) << "nothing was held before";
  EXPECT_EQ(c.heldDropped(), 0u);
}

// A square drawn while the map cannot be written is held; the next
// command's failure drops it with its own, and says so once, after that
// command's cause. A later drop with nothing held says nothing more.
TEST_F(Reverts, ARevertThatDropsHeldChangesTellsIt) {
  error = EIO;
  square(QStringLiteral("F0000000"), 0);
  c.UseTable({});
  ASSERT_EQ(told, (std::vector<Told>{{75, U::Kept}}));
  c.UseTable(path);
  EXPECT_EQ(pick(5, 5), QStringLiteral("F0000000")) << "held, and drawn";
  error = ENOSPC;
  EXPECT_FALSE(command(QStringLiteral("F0000001"), 20));
  EXPECT_EQ(told, (std::vector<Told>{{75, U::Kept}, {61, U::Kept}, {61, U::Reverted}}));
  EXPECT_EQ(c.heldDropped(), 1u);
  EXPECT_EQ(pick(5, 5), QString()) << "the held square went with the revert";
  EXPECT_EQ(pick(25, 5), QString());

  told.clear();
  EXPECT_FALSE(command(QStringLiteral("F0000002"), 40));
  EXPECT_EQ(told, (std::vector<Told>{{61, U::Kept}}));
  EXPECT_EQ(c.heldDropped(), 1u);
}

// After a revert has told that held work was dropped, a square drawn
// outside a command on the same unwritable map is held anew: its failure is
// told again, not drawn as stored without a word.
TEST_F(Reverts, AfterARevertTheNextHeldFailureIsToldAgain) {
  error = ENOSPC;
  square(QStringLiteral("F0000000"), 0);
  c.UseTable({});
  c.UseTable(path);
  EXPECT_FALSE(command(QStringLiteral("F0000001"), 20));
  ASSERT_EQ(told, (std::vector<Told>{{61, U::Kept}, {61, U::Kept}, {61, U::Reverted}}));
  told.clear();
  square(QStringLiteral("F0000002"), 40);
  c.UseTable({});
  EXPECT_EQ(told, (std::vector<Told>{{61, U::Kept}}));
}

// The figures are kept by their table's address and version. A revert
// replaces the table, and a later one may be made where the first was
// freed, at the same version as the figures taken of the first: they are
// dropped with the table, or a figure stored since is picked no more.
TEST_F(Reverts, TheFiguresGoWithTheTableARevertReplaces) {
  square(QStringLiteral("F0000000"), 0);
  c.UseTable({});
  {
    // Read anew at the next use, at its first version.
    const QString dbf = path + QStringLiteral(".dbf");
    QFile f(dbf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    QFile::remove(dbf);
    QFile g(dbf);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(bytes);
  }
  c.UseTable(path);
  EXPECT_EQ(pick(5, 5), QStringLiteral("F0000000"));
  error = ENOSPC;
  EXPECT_FALSE(command(QStringLiteral("F0000001"), 20));
  error = 0;
  EXPECT_TRUE(command(QStringLiteral("F0000002"), 40));
  error = ENOSPC;
  EXPECT_FALSE(command(QStringLiteral("F0000003"), 60));
  EXPECT_EQ(pick(45, 5), QStringLiteral("F0000002"));
  EXPECT_EQ(pick(5, 5), QStringLiteral("F0000000"));
  EXPECT_EQ(pick(65, 5), QString());
}

}  // namespace storage_test
