// SPDX-License-Identifier: MIT
// A map survives a process killed while it writes figures: a child adds,
// extends and deletes polygons in a loop and is killed at seeded moments;
// the pair must then open with every polygon whole, and no file but the
// .dbf and the .ndx may be left. The same for a child that writes a layer's
// view, killed at each step of the write.
//
// RALVO_CRASH_ROUNDS and RALVO_CRASH_SEED set a longer run by hand.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "platform/DiskSteps.h"
#include "platform/cad/CadCanvas.h"

using namespace ralvo;

namespace {

int crashEnvOr(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok && v > 0 ? v : fallback;
}

constexpr int kCorners = 5;

// One routine's worth of changes, committed as a whole.
void changeOnce(cad::CadCanvas& c, const QString& map, std::mt19937& rng) {
  cad::Transaction t(c);
  c.SelectWorkSlot(1);
  c.UseTable(map);
  c.SetCurrentLayer(QStringLiteral("LOHKOT"));
  for (int i = 0; i < 3; ++i) {
    const QString key = QStringLiteral("F%1").arg(rng() % 40, 7, 10, QLatin1Char('0'));
    c.DeleteEntity(QStringLiteral("E"), key);
    if (rng() % 4 == 0) continue;
    c.BeginPolygon(key, 7, {});
    const double x = rng() % 1000, y = rng() % 1000;
    for (int k = 0; k < kCorners; ++k) c.AddVertex(x + 10 * std::cos(k), y + 10 * std::sin(k));
    c.EndPolygon(key, 2, 0.0, 0.0);
  }
  if (rng() % 3 == 0) c.PackTable();
  c.UseTable({});
  t.commit();
}

[[noreturn]] void changeForever(const QString& map, unsigned seed) {
  std::mt19937 rng(seed);
  cad::CadCanvas c;
  for (;;) changeOnce(c, map, rng);
}

QByteArray dbfBytes(const QString& map) {
  QFile f(map + QStringLiteral(".dbf"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The number of polygons.
int checkMap(const QString& map) {
  cad::CadCanvas c;
  c.SelectWorkSlot(1);
  try {
    c.UseTable(map);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    return 0;
  }
  int polygons = 0;
  for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1)) {
    if (c.GetField(QStringLiteral("SECTION")) != QLatin1String("E")) continue;
    ++polygons;
    const QString key = c.GetField(QStringLiteral("ID"));
    const int here = c.GetRecordNumber();
    EXPECT_EQ(c.GetField(QStringLiteral("VX2")).isEmpty(), false) << key.toStdString();
    int corners = 0;
    c.SeekKey(QStringLiteral("P") + key);
    while (!c.IsEndOfTable() && c.GetField(QStringLiteral("ID")) == key &&
           c.GetField(QStringLiteral("SECTION")) == QLatin1String("P")) {
      ++corners;
      c.Skip(1);
    }
    EXPECT_EQ(corners, kCorners) << key.toStdString();
    c.GoToRecord(here);
  }
  c.UseTable({});
  return polygons;
}

}  // namespace

TEST(DrawingTableCrash, MapKilledWhileWritingOpensWithWholeFigures) {
  const int rounds = crashEnvOr("RALVO_CRASH_ROUNDS", 16);
  const unsigned seed = unsigned(crashEnvOr("RALVO_CRASH_SEED", 14));
  QTemporaryDir dir;
  const QString map = dir.filePath(QStringLiteral("pelto"));
  {
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.CreateDrawing(map, 40);
    c.AddLayer(QStringLiteral("0"), 7, 1);
    c.AddLayer(QStringLiteral("LOHKOT"), 5, 1);
    c.CloseCanvas();
  }
  std::mt19937 rng(seed);
  int seen = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const QByteArray before = dbfBytes(map);
    if (child == 0) changeForever(map, seed * 1000 + unsigned(round));
    std::this_thread::sleep_for(std::chrono::milliseconds(10 + rng() % 150));
    // On a loaded machine a child may not reach its first commit in time: the
    // last round waits for one, so that the run always proves a write.
    if (round == rounds - 1 && seen == 0)
      for (int i = 0; i < 400 && dbfBytes(map) == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    seen += checkMap(map);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("pelto.cpg"), QStringLiteral("pelto.dbf"),
                           QStringLiteral("pelto.ndx")}));
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(seen, 0);  // the children did write
}

// A layer hidden or shown and written at the close, the child killed at each
// step of the file layer in turn until one run finishes: the map then opens
// with its figures whole and the layer as it was or as it became, and every
// record but the layer's as it was.
TEST(DrawingTableCrash, MapKilledWhileWritingAViewOpensWithTheOldViewOrTheNew) {
  QTemporaryDir dir;
  const QString map = dir.filePath(QStringLiteral("pelto"));
  {
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.CreateDrawing(map, 40);
    c.AddLayer(QStringLiteral("0"), 7, 1);
    c.AddLayer(QStringLiteral("LOHKOT"), 5, 1);
    c.CloseCanvas();
    std::mt19937 rng(3);
    changeOnce(c, map, rng);
    changeOnce(c, map, rng);
  }
  const auto colour = [&map] {
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.UseTable(map);
    QString text;
    for (c.GoFirstRecord(); !c.IsEndOfTable() && text.isEmpty(); c.Skip(1))
      if (c.GetField(QStringLiteral("SECTION")) == QLatin1String("L") &&
          c.GetField(QStringLiteral("DESCR")) == QLatin1String("LOHKOT"))
        text = c.GetField(QStringLiteral("ECOLOR"));
    c.UseTable({});
    return text;
  };
  const auto othersOf = [](QByteArray dbf) { return dbf.replace("-5      ", "5       "); };
  const int polygons = checkMap(map);
  ASSERT_GT(polygons, 0);
  const auto inode = [&map] {
    struct stat st {};
    ::stat(QFile::encodeName(map + QStringLiteral(".dbf")).constData(), &st);
    return st.st_ino;
  };
  const auto same = inode();  // written in place, never replaced
  int finished = 0;
  for (int killAt = 1; killAt < 30 && !finished; ++killAt) {
    SCOPED_TRACE("killed at step " + std::to_string(killAt));
    const QByteArray before = dbfBytes(map);
    const QString was = colour();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      cad::CadCanvas c;
      c.SelectWorkSlot(1);
      c.UseTable(map);
      if (was.startsWith(u'-'))
        c.ShowLayer(QStringLiteral("LOHKOT"));
      else
        c.HideLayer(QStringLiteral("LOHKOT"));
      c.UseTable({});
      int steps = 0;
      files::testing::setStepHook([&steps, killAt](files::testing::Step s) {
        if (s != files::testing::Step::Renamed && ++steps == killAt) ::raise(SIGKILL);
        return 0;
      });
      c.CloseCanvas();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) finished = killAt;
    EXPECT_EQ(checkMap(map), polygons);
    const QString is = colour();
    EXPECT_TRUE(is == was ||
                is == (was.startsWith(u'-') ? QStringLiteral("5") : QStringLiteral("-5")))
        << is.toStdString();
    EXPECT_EQ(othersOf(dbfBytes(map)), othersOf(before));
    EXPECT_EQ(inode(), same);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("pelto.cpg"), QStringLiteral("pelto.dbf"),
                           QStringLiteral("pelto.ndx")}));
    if (HasFatalFailure()) return;
  }
  // Nine steps: the undo file (write, sync, rename, folder sync), the
  // record, the sync, the folder's sync after the undo file's removal, and
  // the .ndx's head (write, sync).
  EXPECT_EQ(finished, 10);
}
