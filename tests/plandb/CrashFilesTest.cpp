// SPDX-License-Identifier: MIT
// Whole files survive a process killed while it replaces them: the year
// roll-over, the map's backup and restore, killed at every step of the file
// helpers (each write and each rename) and at random moments between; then a
// start over the temporary files that such kills leave.
//
// RALVO_CRASH_ROUNDS and RALVO_CRASH_SEED set a longer run by hand (the
// random rounds of each kind).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "commands/UusiSuunnitelma_siirto.h"
#include "frame/ProgramFolder.h"
#include "frame/RollOverQuestions.h"
#include "frame/SettingsFile.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "map/KartanTiedostot.h"
#include "map/KarttojenHallinta.h"
#include "map/basKartta.h"
#include "plandb/State.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/tLajike.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/DiskSteps.h"
#include "platform/TempFile.h"
#include "platform/TempSweep.h"
#include "platform/cad/CadCanvas.h"
#include "platform/db/Database.h"
#include "platform/db/PlanLock.h"
#include "platform/ui/MessageBox.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

using namespace ralvo;
using files::testing::Step;

namespace {

int crashSetting(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok && v > 0 ? v : fallback;
}

qint64 nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

enum class End { Killed, Finished, Failed };

// Runs the body in a child. With killAtStep > 0 the child kills itself at its
// n-th file step; with killAfter > 0 the parent kills it after that long.
End runChild(const std::function<bool()>& body, int killAtStep,
             std::chrono::microseconds killAfter = {}) {
  db::closeIdleConnections();  // no connection crosses the fork
  const pid_t child = ::fork();
  if (child < 0) return End::Failed;
  if (child == 0) {
    ui::setMessageHandler([](const ui::Message&) { return int(ui::Ok); });
    int steps = 0;
    if (killAtStep > 0)
      files::testing::setStepHook([&](Step) {
        if (++steps == killAtStep) ::kill(::getpid(), SIGKILL);
        return 0;
      });
    bool ok = false;
    try {
      ok = body();
    } catch (...) {
    }
    ::_exit(ok ? 0 : 1);
  }
  if (killAfter.count() > 0) {
    std::this_thread::sleep_for(killAfter);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return End::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? End::Finished : End::Failed;
}

// A child that waits to be killed: killed and reaped on every way out of
// the test, a failed assertion too.
struct PausedChild {
  pid_t pid;
  explicit PausedChild(pid_t p) : pid(p) {}
  PausedChild(const PausedChild&) = delete;
  PausedChild& operator=(const PausedChild&) = delete;
  ~PausedChild() { end(); }
  void end() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// What a kill left beside the expected files must be ours to sweep, and the
// next start of the program sweeps it all. The number swept.
int checkLeftoversAndSweep(const QString& folder, const QStringList& expected) {
  for (const QString& f : filesIn(folder))
    EXPECT_TRUE(expected.contains(f) || files::isTempName(f)) << f.toStdString();
  const int swept = files::sweepTempFiles(folder, nowNs());
  for (const QString& f : filesIn(folder)) EXPECT_TRUE(expected.contains(f)) << f.toStdString();
  return swept;
}

QByteArray hashOf(const QString& path) {
  return QCryptographicHash::hash(test::readFile(path), QCryptographicHash::Sha256);
}

// ---------------------------------------------------------------- the roll-over

constexpr int kRolledParcels = 40;

void fillLastYearsPlan(const QString& plan) {
  QString sql = QStringLiteral(
      "INSERT INTO TILA (nimi, suunnitteluvuosi, sSuunnittelutapa, iVahennettyLannoitus, "
      "iLaajaperainenNurmituotanto) VALUES ('Koetila', '2025', 'Tarkennettu', 2, 2);");
  for (int k = 1; k <= kRolledParcels; ++k)
    sql += QStringLiteral(
               "INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, Pala, fKeyTamaVuosi, "
               "tauluTamaVuosi) VALUES (%1, 'Pelto %1', '%1', 1.5, 0, 'UUSI ');"
               "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte, Numero) VALUES "
               "(%1, 1, -1, '%1'), (%1, 2, 0, '%1b');"
               "INSERT INTO KIRJANPITO (fKeyLohko, siirtyvaN, siirtyvaP, siirtyvaK, siirtyvaYmpN, "
               "siirtyvaYmpP) VALUES (%1, '1', '2', '3', '4', '5');")
               .arg(k);
  test::rawSql(plan, sql);
}

// A new plan under the name is this year's whole plan.
void checkRolledPlan(const QString& plan) {
  EXPECT_EQ(db::repairDatabase(plan), QStringList());
  db::Database d(plan);
  EXPECT_EQ(d.openQuery(QStringLiteral("SELECT COUNT(*) FROM LOHKOT")).field(0).toInt32(),
            kRolledParcels);
  EXPECT_EQ(d.openQuery(QStringLiteral("SELECT COUNT(*) FROM NAYTTEET")).field(0).toInt32(),
            2 * kRolledParcels);
  EXPECT_EQ(d.openQuery(QStringLiteral("SELECT suunnitteluvuosi FROM TILA")).field(0).toText(),
            QStringLiteral("2026"));
}

// ---------------------------------------------------------------- the map

// A map's files as bytes; no .cpg when it is empty.
struct MapFiles {
  QByteArray dbf, ndx, cpg;
};

// A map of `figures` squares and a layer "ÄÄNEKOSKI".
MapFiles makeMap(const QString& folder, int figures) {
  cad::CadCanvas c;
  const QString table = LuoKarttatietokanta(c, QStringLiteral("pelto.dbf"), folder);
  EXPECT_FALSE(table.isEmpty());
  {
    cad::Transaction t(c);
    c.SelectWorkSlot(1);
    c.UseTable(QDir(folder).filePath(QStringLiteral("pelto")));
    c.AddLayer(QStringLiteral("ÄÄNEKOSKI"), 1, 1);
    c.SetCurrentLayer(QStringLiteral("0"));
    for (int i = 0; i < figures; ++i) {
      const QString key = QStringLiteral("F%1").arg(i, 7, 10, QLatin1Char('0'));
      c.BeginPolygon(key, 7, {});
      for (const auto& [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        c.AddVertex(20.0 * i + x, y);
      c.EndPolygon(key, 2, 0.0, 0.0);
    }
    c.UseTable({});
    t.commit();
  }
  return {test::readFile(folder + QStringLiteral("/pelto.dbf")),
          test::readFile(folder + QStringLiteral("/pelto.ndx")),
          test::readFile(folder + QStringLiteral("/pelto.cpg"))};
}

// The map as another program saved it in UTF-8: the layer's name in UTF-8
// in the same field, no language byte, the code page named beside it.
MapFiles inUtf8(MapFiles m) {
  const QByteArray latin("\xC4\xC4NEKOSKI  ");
  const qsizetype at = m.dbf.indexOf(latin);
  EXPECT_GE(at, 0);
  m.dbf.replace(at, latin.size(), QByteArray("\xC3\x84\xC3\x84NEKOSKI"));
  m.dbf[29] = 0;
  m.cpg = "UTF-8";
  return m;
}

void putMap(const QString& folder, const MapFiles& map) {
  test::writeFile(folder + QStringLiteral("/pelto.dbf"), map.dbf);
  test::writeFile(folder + QStringLiteral("/pelto.ndx"), map.ndx);
  QFile::remove(folder + QStringLiteral("/pelto.cpg"));
  if (!map.cpg.isEmpty()) test::writeFile(folder + QStringLiteral("/pelto.cpg"), map.cpg);
}

// At the next start the folder holds one of the maps whole, and it opens
// with its texts read in its own code page. Which one it is, and what was
// swept beside it, is counted.
void checkMap(const QString& folder, const QList<QByteArray>& dbfs, int (&which)[2], int& swept) {
  ViimeisteleKansionKopiot(folder);
  const QByteArray dbf = test::readFile(folder + QStringLiteral("/pelto.dbf"));
  EXPECT_TRUE(dbfs.contains(dbf)) << folder.toStdString() << ": " << dbf.size() << " bytes";
  if (dbfs.contains(dbf)) ++which[dbfs.indexOf(dbf)];
  cad::CadCanvas c;
  c.SelectWorkSlot(1);
  try {
    c.UseTable(folder + QStringLiteral("/pelto"));
    c.UseTable({});
    EXPECT_FALSE(
        KerroksenTunnusNimella(folder + QStringLiteral("/pelto"), QStringLiteral("ÄÄNEKOSKI"), c)
            .isEmpty())
        << folder.toStdString() << ": the layer's name read in another code page";
  } catch (const std::exception& e) {
    ADD_FAILURE() << folder.toStdString() << ": " << e.what();
  }
  swept += checkLeftoversAndSweep(folder, {QStringLiteral("pelto.cpg"), QStringLiteral("pelto.dbf"),
                                           QStringLiteral("pelto.ndx")});
}

// One figure drawn into a map's records, as the map window writes it.
bool writeAFigure(const QString& table) {
  cad::CadCanvas c;
  c.SelectWorkSlot(1);
  c.UseTable(table);
  c.SetCurrentLayer(QStringLiteral("0"));
  cad::Transaction t(c);
  c.BeginPolygon(QStringLiteral("UUSI"), 7, {});
  for (const auto& [x, y] : {std::pair{0, 50}, {10, 50}, {10, 60}}) c.AddVertex(x, y);
  c.EndPolygon(QStringLiteral("UUSI"), 2, 0.0, 0.0);
  t.commit();
  c.UseTable({});
  return true;
}

}  // namespace

TEST(Crash, RollOverKilledLeavesTheNameFreeOrAWholePlan) {
  const int rounds = crashSetting("RALVO_CRASH_ROUNDS", 12);
  std::mt19937 rng(unsigned(crashSetting("RALVO_CRASH_SEED", 14)));
  test::TempProgramFolder program;
  asetaOhjelmakansio(gOhjelmanAsetukset, program.path());
  QTemporaryDir dir;
  const QString vanha = dir.filePath(QStringLiteral("vanha.s90"));
  const QString uusi = dir.filePath(QStringLiteral("uusi.s90"));
  ASSERT_TRUE(QFile::copy(test::TempPlan::dataFile(QStringLiteral("suunR90.db")), vanha));
  QFile::setPermissions(vanha, QFile::permissions(vanha) | QFile::WriteOwner);
  fillLastYearsPlan(vanha);
  tValintaikkunat& k = valintaikkunat();
  k.kysyVuosi = [] { return QStringLiteral("2026"); };
  k.kysyHistoriasiirrot = [] { return tHistoriavalinnat{}; };
  k.naytaVaroitus = [] {};
  db::closeIdleConnections();
  const QByteArray lastYear = hashOf(vanha);
  const auto rollOver = [&] {
    QString nimi, vuosi, nimetty = uusi;
    return TeeSiirto(3, vanha, nimetty, false, nimi, vuosi);
  };
  int free = 0, whole = 0, swept = 0;
  const auto check = [&](End end) {
    EXPECT_NE(end, End::Failed);
    if (QFileInfo::exists(uusi)) {
      ++whole;
      checkRolledPlan(uusi);
    } else {
      ++free;
      EXPECT_EQ(end, End::Killed);
    }
    db::closeIdleConnections();
    EXPECT_EQ(hashOf(vanha), lastYear) << "last year's plan is only read";
    swept += checkLeftoversAndSweep(dir.path(),
                                    {QStringLiteral("vanha.s90"), QStringLiteral("uusi.s90")});
    QFile::remove(uusi);
  };

  // Every step of the file helpers: the template's copy and the rename.
  int steps = 0;
  for (End end = End::Killed; end == End::Killed && !HasFailure();) {
    end = runChild(rollOver, ++steps);
    SCOPED_TRACE("step " + std::to_string(steps));
    check(end);
    ASSERT_LT(steps, 100);
  }
  // Random moments, most of them inside the new plan's database writes.
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(runChild(rollOver, 0), End::Finished);
  check(End::Finished);
  const auto span =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  for (int round = 0; round < rounds && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    check(runChild(rollOver, 0, std::chrono::microseconds(1 + rng() % span.count())));
  }
  valintaikkunat() = {};
  std::printf(
      "roll-over: %d steps, %d random rounds; name free %d times, whole plan %d times, "
      "%d temporary files swept\n",
      steps, rounds, free, whole, swept);
}

TEST(Crash, MapBackupAndRestoreKilledKeepTheOldMapOrTheNew) {
  const int rounds = crashSetting("RALVO_CRASH_ROUNDS", 12);
  std::mt19937 rng(unsigned(crashSetting("RALVO_CRASH_SEED", 14)));
  test::TempProgramFolder program;
  const QString root = HaeKarttojenJuurikansio();
  const QString farm = root + QStringLiteral("/tila1");
  const QString other = root + QStringLiteral("/tila2");
  const QString backups = program.file(QStringLiteral("kopiot"));
  for (const QString& f : {farm, other, backups}) QDir().mkpath(f);
  // The map backed up (X) over an earlier backup (Y), and restored over
  // another farm's map (Z); and X saved in UTF-8 by another program, restored
  // over Z in Windows-1252.
  const auto x = makeMap(farm, 12);
  const auto y = makeMap(backups, 3);
  const auto z = makeMap(other, 7);
  const auto x8 = inUtf8(x);
  const QString table = farm + QStringLiteral("/pelto");
  const QString backup = backups + QStringLiteral("/pelto.dbf");
  const auto backUp = [&] {
    QString virhe;
    return VarmuuskopioiKartta(table, backups, virhe) == KopioTulos::Valmis;
  };
  const auto restore = [&] {
    QString virhe;
    return PalautaKartta(backup, other, virhe);
  };

  // Every step of each: the copies' writes, the journal and the renames.
  int steps[3] = {0, 0, 0};
  int backupIs[2] = {0, 0}, restoredIs[2] = {0, 0}, swept = 0;
  const char* const kinds[] = {"backup", "restore", "restore between code pages"};
  for (int kind = 0; kind < 3; ++kind) {
    const MapFiles& restored = kind == 2 ? x8 : x;
    for (End end = End::Killed; end == End::Killed && !HasFailure();) {
      putMap(backups, kind == 0 ? y : restored);
      putMap(other, z);
      end = runChild(kind == 0 ? std::function<bool()>(backUp) : restore, ++steps[kind]);
      SCOPED_TRACE(std::string(kinds[kind]) + ", step " + std::to_string(steps[kind]));
      EXPECT_NE(end, End::Failed);
      if (kind == 0) checkMap(backups, {y.dbf, x.dbf}, backupIs, swept);
      if (kind > 0) checkMap(other, {z.dbf, restored.dbf}, restoredIs, swept);
      ASSERT_LT(steps[kind], 100);
    }
  }
  // Random moments of a child that backs up and restores over and over.
  int killed = 0;
  for (int round = 0; round < rounds && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    putMap(backups, y);
    putMap(other, z);
    const auto both = [&] {
      for (;;)
        if (!backUp() || !restore()) return false;
    };
    if (runChild(both, 0, std::chrono::microseconds(200 + rng() % 40000)) == End::Killed) ++killed;
    checkMap(backups, {y.dbf, x.dbf}, backupIs, swept);
    checkMap(other, {z.dbf, x.dbf}, restoredIs, swept);
  }
  EXPECT_EQ(killed, rounds);
  std::printf(
      "map: backup %d steps, restore %d steps, %d between code pages, %d random rounds; the "
      "backup folder held the earlier backup %d times and the new %d times, the farm its old map "
      "%d times and the restored %d times; %d temporary files swept\n",
      steps[0], steps[1], steps[2], rounds, backupIs[0], backupIs[1], restoredIs[0], restoredIs[1],
      swept);
}

// The kills of every kind of write leave their temporary files in the program
// folder and the backup folder; the next start sweeps them and finds the
// user's files as they were.
TEST(Crash, StartUpOverPlantedLeftovers) {
  test::TempProgramFolder program;
  asetaOhjelmakansio(gOhjelmanAsetukset, program.path());
  QTemporaryDir backups;
  const QString plan = program.file(QStringLiteral("Koti.s90"));
  const QString backedUp = backups.filePath(QStringLiteral("Koti.s90"));
  ASSERT_TRUE(copyFileBytes(gOhjelmanAsetukset.sPerustietokanta, plan));
  fillLastYearsPlan(plan);
  db::backupDatabase(plan, backedUp);
  ASSERT_TRUE(KirjoitaAlustustiedosto(program.path(), 10, 20, 8000, 10000, {plan}));
  gLajikkeet = {lajikePaikanpitaja()};
  ASSERT_TRUE(TallennaLajiketiedosto(gOhjelmanAsetukset.sLajiketiedosto));
  const QString farm = HaeKarttojenJuurikansio() + QStringLiteral("/tila1");
  QDir().mkpath(farm);
  makeMap(farm, 5);
  db::closeIdleConnections();
  QHash<QString, QByteArray> before;
  for (const QString& folder : {program.path(), backups.path() + u'/'})
    for (const QString& f : filesIn(folder)) before.insert(folder + f, hashOf(folder + f));

  // Killed at the given step of the file helpers.
  const struct {
    const char* what;
    std::function<bool()> write;
    int step;
  } kills[] = {
      {"plan copied", [&] { return copyFileBytes(plan, program.file("Kopio.s90")); }, 2},
      {"plan backed up",
       [&] {
         db::backupDatabase(plan, backedUp);
         return true;
       },
       1},
      {"plan compacted",
       [&] {
         db::compactDatabase(plan);
         return true;
       },
       1},
      {"settings", [&] { return KirjoitaAlustustiedosto(program.path(), 1, 2, 3, 4, {}); }, 1},
      {"varieties", [&] { return TallennaLajiketiedosto(gOhjelmanAsetukset.sLajiketiedosto); }, 1},
      {"map backed up",
       [&] {
         QString virhe;
         return VarmuuskopioiKartta(farm + QStringLiteral("/pelto"), backups.path(), virhe) ==
                KopioTulos::Valmis;
       },
       2},
      {"roll-over",
       [&] {
         QString nimi, vuosi, uusi = program.file("Uusi.s90");
         return TeeSiirto(3, plan, uusi, false, nimi, vuosi);
       },
       2},
  };
  for (const auto& k : kills) EXPECT_EQ(runChild(k.write, k.step), End::Killed) << k.what;
  // A killed database write leaves a journal beside its temporary file; and
  // one file is held by a writer that still runs.
  const QString kesken = files::tempName("Koti.s90", 0x00c0ffee);
  test::writeFile(program.file(kesken), "x");
  test::writeFile(program.file(kesken + "-journal"), "x");
  test::writeFile(backups.filePath(files::tempName("Koti.s90", 0x0badf00d) + "-journal"), "x");
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  PausedChild writer(::fork());
  if (writer.pid == 0) {
    // Ends with the test program, however that ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    files::TempFile held(plan);
    (void)!::write(pipe[1], "1", 1);
    ::pause();
    ::_exit(0);
  }
  ::close(pipe[1]);  // a child gone before it wrote gives an end of file, not a wait
  ASSERT_GT(writer.pid, 0);
  char ready;
  const ssize_t got = ::read(pipe[0], &ready, 1);
  ::close(pipe[0]);
  ASSERT_EQ(got, 1);
  QStringList left;
  for (const QString& folder : {program.path(), backups.path() + u'/'})
    for (const QString& f : filesIn(folder))
      if (!before.contains(folder + f)) left << folder + f;
  // A killed writer that held a plan's lock (the compaction, the backup over
  // a plan) leaves the lock's file: the lock went with the writer, so the
  // plan's next open takes it and removes the file.
  QStringList locks;
  for (const QString& f : std::as_const(left))
    if (f.endsWith(QStringLiteral(".s90.lock"))) locks << f;
  for (const QString& f : std::as_const(locks)) left.removeOne(f);
  EXPECT_GE(left.size(), 11) << left.join(u' ').toStdString();
  for (const QString& f : left) {
    EXPECT_TRUE(files::isTempName(QFileInfo(f).fileName())) << f.toStdString();
    // All were made before the next start.
    const time_t then = time_t(nowNs() / 1000000000) - 10;
    const struct utimbuf t { then, then };
    ::utime(QFile::encodeName(f).constData(), &t);
  }

  // The next start.
  const int swept = sweepProgramFolders(program.path(), backups.path(), {}, nowNs());
  EXPECT_EQ(swept, left.size() - 1) << "all but the held one";
  tOhjelmanAsetukset a;
  ASSERT_TRUE(LueAlustustiedosto(a, program.path()));
  EXPECT_EQ(a.vYla, 10);
  EXPECT_EQ(gViimeisetSuunnitelmat, QStringList{plan});
  EXPECT_TRUE(LueLajiketiedosto(gOhjelmanAsetukset.sLajiketiedosto));
  for (const QString& p : {plan, backedUp}) {
    EXPECT_EQ(db::repairDatabase(p), QStringList());
    db::Database d(p);
    EXPECT_EQ(d.openQuery(QStringLiteral("SELECT COUNT(*) FROM LOHKOT")).field(0).toInt32(),
              kRolledParcels);
  }
  db::closeIdleConnections();
  for (const QString& lock : std::as_const(locks)) {
    db::PlanLock taken(lock.chopped(5));
    EXPECT_TRUE(taken.held()) << lock.toStdString();
  }
  for (const QString& lock : std::as_const(locks))
    EXPECT_FALSE(QFileInfo::exists(lock)) << lock.toStdString();
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    EXPECT_EQ(hashOf(it.key()), it.value()) << it.key().toStdString();
  QStringList stillThere;
  for (const QString& folder : {program.path(), backups.path() + u'/'})
    for (const QString& f : filesIn(folder))
      if (!before.contains(folder + f)) stillThere << f;
  ASSERT_EQ(stillThere.size(), 1);
  EXPECT_TRUE(stillThere[0].startsWith(QStringLiteral(".Koti.s90.")));

  // Its writer gone, the held one goes at the start after.
  writer.end();
  EXPECT_EQ(sweepProgramFolders(program.path(), backups.path(), {}, nowNs() + 1000000000), 1);
}

// A map write killed in each folder the maps write into leaves its temporary
// files there: the map root (the pointing map's copy), a farm (a figure's
// write), where a link at a map's records ends, and a folder the user backs a
// map up into. After the next start and the next open of the maps none is
// left in any of them.
TEST(Crash, KilledMapWritesLeaveNoTemporaryFileAfterTheNextStartAndOpen) {
  test::TempProgramFolder program;
  asetaOhjelmakansio(gOhjelmanAsetukset, program.path());
  QTemporaryDir outside;
  const QString root = HaeKarttojenJuurikansio();
  const QString farm = root + QStringLiteral("/tila1");
  const QString linked = root + QStringLiteral("/tila2");
  const QString elsewhere = outside.filePath(QStringLiteral("muualla"));
  const QString chosen = outside.filePath(QStringLiteral("kopiot"));
  for (const QString& f : {farm, linked, elsewhere, chosen}) QDir().mkpath(f);
  makeMap(farm, 3);
  makeMap(elsewhere, 3);
  // The records kept elsewhere behind a link, their index and code page
  // beside the link.
  ASSERT_TRUE(
      QFile::link(elsewhere + QStringLiteral("/pelto.dbf"), linked + QStringLiteral("/pelto.dbf")));
  for (const char* part : {"/pelto.ndx", "/pelto.cpg"})
    if (QFileInfo::exists(elsewhere + QLatin1String(part)))
      ASSERT_TRUE(QFile::copy(elsewhere + QLatin1String(part), linked + QLatin1String(part)));
  const auto figure = [](const QString& table) { return [table] { return writeAFigure(table); }; };
  const struct {
    const char* what;
    std::function<bool()> write;
    QString folder;  // where its temporary file lands
  } kills[] = {
      {"the pointing map's copy in the map root",
       [&] { return !KopioiNayttokartta(farm + QStringLiteral("/pelto.dbf")).isEmpty(); }, root},
      {"a figure written in a farm", figure(farm + QStringLiteral("/pelto")), farm},
      {"a figure written through a link at the records", figure(linked + QStringLiteral("/pelto")),
       elsewhere},
      {"a map backed up into a folder the user chose",
       [&] {
         QString virhe;
         return VarmuuskopioiKartta(farm + QStringLiteral("/pelto"), chosen, virhe) ==
                KopioTulos::Valmis;
       },
       chosen},
  };
  const auto tempsIn = [](const QString& folder) {
    QStringList temps;
    for (const QString& f : filesIn(folder))
      if (files::isTempName(f)) temps << f;
    return temps;
  };
  for (const auto& k : kills) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(runChild(k.write, 1), End::Killed);
    const QStringList left = tempsIn(k.folder);
    EXPECT_FALSE(left.isEmpty()) << "the kill left nothing to sweep";
    // Made before the next start.
    const time_t then = time_t(files::programStartNs() / 1000000000) - 10;
    const struct utimbuf t { then, then };
    for (const QString& f : left) ::utime(QFile::encodeName(k.folder + u'/' + f).constData(), &t);
  }

  // The next start, then the maps opened and backed up again.
  sweepProgramFolders(program.path(), QString(), {});
  programState().reset();
  ASSERT_EQ(HaeKarttojenJuurikansio(), root);
  for (const QString& table :
       {farm + QStringLiteral("/pelto"), linked + QStringLiteral("/pelto")}) {
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.UseTable(table);
    c.UseTable({});
  }
  QString virhe;
  EXPECT_EQ(VarmuuskopioiKartta(farm + QStringLiteral("/pelto"), chosen, virhe),
            KopioTulos::Valmis);
  for (const auto& k : kills)
    EXPECT_EQ(tempsIn(k.folder), QStringList()) << k.what << " in " << k.folder.toStdString();
}

namespace {

// The file steps a write takes, one letter each: W a run of writes, S the
// sync of a new file, R and r before and after a rename, F the folder's sync.
QString stepsOf(const std::function<bool()>& write) {
  QString steps;
  files::testing::setStepHook([&](Step s) {
    static const char letters[] = {'W', 'S', 'R', 'r', 'F'};
    const QChar letter = QLatin1Char(letters[int(s)]);
    if (!(letter == u'W' && steps.endsWith(letter))) steps += letter;
    return 0;
  });
  const bool ok = write();
  files::testing::setStepHook({});
  EXPECT_TRUE(ok);
  return steps;
}

}  // namespace

// A power cut must find every saved file whole under its name: each new file
// is on the disk before it is renamed, and the rename is on the disk (the
// folder synced) before the write is done.
TEST(PowerCut, EveryWriterSyncsTheFileBeforeTheRenameAndTheFolderAfter) {
  test::TempProgramFolder program;
  asetaOhjelmakansio(gOhjelmanAsetukset, program.path());
  QTemporaryDir aside;
  const QString plan = program.file(QStringLiteral("Koti.s90"));
  ASSERT_TRUE(copyFileBytes(gOhjelmanAsetukset.sPerustietokanta, plan));
  fillLastYearsPlan(plan);
  const QString farm = HaeKarttojenJuurikansio() + QStringLiteral("/tila1");
  QDir().mkpath(farm);
  makeMap(farm, 5);
  test::writeFile(aside.filePath(QStringLiteral("data/ohje.html")), "ohje");
  ASSERT_TRUE(QFile::copy(lajiketietokanta(), aside.filePath(QStringLiteral("lajike.mdb"))));
  tValintaikkunat& k = valintaikkunat();
  k.kysyVuosi = [] { return QStringLiteral("2026"); };
  k.kysyHistoriasiirrot = [] { return tHistoriavalinnat{}; };
  k.naytaVaroitus = [] {};
  test::MessageScript boxes;
  boxes.acceptAll();
  db::closeIdleConnections();

  const QString oneFile = QStringLiteral("WSRrF");
  const struct {
    const char* what;
    std::function<bool()> write;
    QString steps;
  } writers[] = {
      {"settings", [&] { return KirjoitaAlustustiedosto(program.path(), 1, 2, 3, 4, {}); },
       oneFile},
      {"varieties", [&] { return TallennaLajiketiedosto(gOhjelmanAsetukset.sLajiketiedosto); },
       oneFile},
      {"program folder seeded",
       [&] {
         return seedProgramFolder(program.path(), aside.filePath(QStringLiteral("data"))).copied ==
                QStringList{"ohje.html"};
       },
       oneFile},
      {"plan copied", [&] { return copyFileBytes(plan, program.file("Kopio.s90")); }, oneFile},
      {"plan backed up",
       [&] {
         db::backupDatabase(plan, aside.filePath(QStringLiteral("Koti.s90")));
         return true;
       },
       QStringLiteral("SRrF")},
      {"plan compacted",
       [&] {
         db::compactDatabase(plan);
         return true;
       },
       QStringLiteral("SRrF")},
      {"variety database copied", [&] { return KopioiLajiketietokanta(aside.path()); }, oneFile},
      {"map backed up",
       [&] {
         QString virhe;
         return VarmuuskopioiKartta(farm + QStringLiteral("/pelto"), aside.path(), virhe) ==
                KopioTulos::Valmis;
       },
       QStringLiteral("WSWSWSRrFRrFRrF")},
      {"map figure written", [&] { return writeAFigure(farm + QStringLiteral("/pelto")); },
       QStringLiteral("WSWSRrRrF")},
      {"map restored",
       [&] {
         QString virhe;
         return PalautaKartta(aside.filePath(QStringLiteral("pelto.dbf")), farm, virhe);
       },
       // The map root's record of keys first, then the map's three files.
       QStringLiteral("WSRrFWSWSWSRrFRrFRrF")},
      {"roll-over",
       [&] {
         QString nimi, vuosi, uusi = program.file("Uusi.s90");
         return TeeSiirto(3, plan, uusi, false, nimi, vuosi);
       },
       oneFile},
  };
  for (const auto& w : writers) {
    EXPECT_EQ(stepsOf(w.write), w.steps) << w.what;
    db::closeIdleConnections();
  }
  valintaikkunat() = {};
}
