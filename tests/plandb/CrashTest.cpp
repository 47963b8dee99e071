// SPDX-License-Identifier: MIT
// Plans survive a process killed in the middle of saving: a child saves the
// real plan operations in a loop and is killed at random moments; the plan
// must then read whole, and a backup restored over it must too.
//
// RALVO_CRASH_ROUNDS and RALVO_CRASH_SEED set a longer run by hand.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <thread>

#include "plandb/basTIEDOSTOT_lohkot.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/basTIEDOSTOT_naytteet.h"
#include "plandb/basTIEDOSTOT_suunnitelmat.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLohko.h"
#include "plandb/tMarjaSuunnitelma.h"
#include "plandb/tMuutSuunnitelma.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/TempPlan.h"

using namespace ralvo;

namespace {

// Forks a child in each round that writes randomly drawn saves to one plan until SIGKILL, then has
// the parent copy the plan with its journal, check the original and restore a backup over the
// copy. The same plan carries on from round to round, so later saves run on what earlier kills
// left. Saves and readers pass parcels, samples and plan records through globals such as gLohko
// and gLohkonNaytteet, so these are filled before a save and hold the last parcel read after a
// check.
const QString kGroups[] = {kVilja, kNurmi, kMuut, kMarja};
constexpr size_t kMostParcels = 30;

// Unset, non-numeric, zero and negative values all give the fallback, so a seed of 0 cannot be
// chosen.
int envOr(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok && v > 0 ? v : fallback;
}

// Sorted by key, so that an index drawn from the seeded generator picks the same parcel whenever
// the plan holds the same keys.
std::vector<std::int32_t> parcelKeys(const QString& plan) {
  db::Database d(plan);
  db::Recordset rs = d.openQuery(QStringLiteral("SELECT keyLohko FROM LOHKOT ORDER BY keyLohko"));
  std::vector<std::int32_t> keys;
  for (; !rs.eof(); rs.moveNext()) keys.push_back(rs.field(0).toInt32());
  return keys;
}

// Replaces the shared samples with one to three new ones, numbered from 1; only the first is the
// main sample. The pH runs from 6.00 to 6.99.
void setSamples(std::mt19937& rng) {
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  const int count = 1 + int(rng() % 3);
  for (int i = 1; i <= count; ++i) {
    auto n = std::make_shared<clsViljavuusnayte>();
    n->naytNroLohkolla = i;
    n->naytOnPaanayte = i == 1;
    n->naytMaalaji = QStringLiteral("HtS, hietasavi");
    n->naytJankonpH = 6 + double(rng() % 100) / 100;
    gLohkonNaytteet.LisaaNayte(n);
  }
}

// Fills the records of all the crop groups, because saveOnce draws the group only afterwards. The
// same manure is added twice, so the list has two entries.
void setPlanRecords(std::mt19937& rng) {
  gViljaSuunnitelma = {};
  gViljaSuunnitelma.txtKasvilaji = QStringLiteral("Ohra");
  gViljaSuunnitelma.lannanKaytto = 2;
  gViljaSuunnitelma.siemenenKaytto = 1;
  gLannat.PoistaKaikkiLannat();
  clsLanta lanta;
  lanta.lantanimi = QStringLiteral("Naudan lietelanta");
  lanta.maara = std::int16_t(10 + rng() % 30);
  gLannat.LisaaLanta(lanta);
  gLannat.LisaaLanta(lanta);
  NollaaSiemensuunnitelma(gSiemenSuunnitelma);
  gSiemenSuunnitelma.lajike0 = QStringLiteral("Vilde");
  gNurmiSuunnitelma = {};
  gNurmiSuunnitelma.txtKasvilaji = QStringLiteral("Timotei");
  gMuutSuunnitelma = {};
  gMuutSuunnitelma.txtKasvilaji = QStringLiteral("Peruna");
  gMarjaSuunnitelma = {};
  gMarjaSuunnitelma.txtKasvinNimi = QStringLiteral("Mansikka");
}

// One of the plan window's saves, picked at random.
void saveOnce(const QString& plan, std::mt19937& rng, const std::vector<tLannoite>& lannoitteet) {
  // Read afresh for each save, since the previous one may have added or deleted a parcel. Key 0
  // stands for an empty plan, and the cases that need a parcel then do nothing.
  const std::vector<std::int32_t> keys = parcelKeys(plan);
  const std::int32_t some = keys.empty() ? 0 : keys[rng() % keys.size()];
  switch (rng() % 6) {
    case 0:
    case 1:
      // Two draws in six add a parcel until there are 30; from then on they delete one, so the
      // plan stays small however long the run.
      if (keys.size() >= kMostParcels) {
        PoistaLohko(plan, some);
      } else {
        gLohko = tLohko{};
        // Marks a parcel that has no crop plan yet; checkPlan reads a plan only for parcels with
        // another code.
        gLohko.tauluTamaVuosi = kUusi;
        gLohko.Lohko = QStringLiteral("Lohko %1").arg(rng() % 1000);
        gLohko.Pala = float(rng() % 500) / 100;
        setSamples(rng);
        std::int32_t key = 0;
        LisaaLohkoNaytteineen(plan, key);
      }
      break;
    case 2:
      if (some && LueLohko(plan, some)) {
        gLohko.Pala += 1;
        setSamples(rng);
        PaivitaLohko(plan, some);
      }
      break;
    case 3:
    case 4:
      if (some) {
        setPlanRecords(rng);
        TallennaLohkonSuunnitelma(kUusi, plan, kGroups[rng() % 4], some);
      }
      break;
    default:
      // Writes back the lists that catalogue() read, so this exercises the rewriting and not a
      // change of content.
      TallennaLannoitteet(plan, lannoitteet);
      TallennaLantalajit(plan);
      break;
  }
}

std::vector<tLannoite> catalogue(const QString& plan) {
  std::vector<tLannoite> lannoitteet;
  EXPECT_TRUE(LueLannoitteet(plan, lannoitteet));
  EXPECT_TRUE(LueLantalajit(plan));
  return lannoitteet;
}

// The child: saves one after another until it is killed.
[[noreturn]] void saveForever(const QString& plan, unsigned seed) {
  // Answers any message box with OK, so that the child keeps saving with nobody there to press a
  // button.
  ui::setMessageHandler([](const ui::Message&) { return int(ui::Ok); });
  std::mt19937 rng(seed);
  const std::vector<tLannoite> lannoitteet = catalogue(plan);
  for (;;) saveOnce(plan, rng, lannoitteet);
}

int count(db::Database& d, const QString& sql, const db::Params& params = {}) {
  return d.openQuery(sql, params).field(0).toInt32();
}

// Everything a reader needs of the plan is there and whole. Any message box
// of a reader fails the test through the shared handler.
void checkPlan(const QString& plan) {
  EXPECT_EQ(db::repairDatabase(plan), QStringList());
  for (const std::int32_t key : parcelKeys(plan)) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(LueLohko(plan, key));
    // Emptied first, so that samples of the parcel before cannot satisfy the count below.
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    EXPECT_TRUE(LueLohkonNaytteet(plan, key));
    EXPECT_GE(gLohkonNaytteet.naytteidenLkm(), 1);
    if (gLohko.tauluTamaVuosi != kUusi) {
      EXPECT_TRUE(LueLohkoJaSuunnitelma(kUusi, plan, key));
    }
  }
  db::Database d(plan);
  // Finds rows whose parcel is gone, as a deletion stopped halfway would leave them: samples with
  // fKeyLohko 7 when LOHKOT has no key 7.
  const QString orphans = QStringLiteral(
      "SELECT COUNT(*) FROM %1 WHERE fKeyLohko NOT IN (SELECT keyLohko FROM LOHKOT)");
  for (const char* table : {"NAYTTEET", "KIRJANPITO", "LANTA", "SIEMEN"})
    EXPECT_EQ(count(d, orphans.arg(QLatin1String(table))), 0) << table;
  // The other direction: a parcel added only in part would lack its KIRJANPITO row.
  EXPECT_EQ(count(d, QStringLiteral("SELECT COUNT(*) FROM LOHKOT WHERE keyLohko NOT IN "
                                    "(SELECT fKeyLohko FROM KIRJANPITO)")),
            0);
  for (const QString& code : kGroups) {
    const CropGroup& g = *cropGroup(code);
    EXPECT_EQ(count(d, orphans.arg(g.table)), 0) << g.table.toStdString();
    // A parcel names its group's table in tauluTamaVuosi and the row in fKeyTamaVuosi; both must
    // have been saved together, or the key points at no row.
    EXPECT_EQ(count(d,
                    QStringLiteral("SELECT COUNT(*) FROM LOHKOT WHERE tauluTamaVuosi = ? AND "
                                   "fKeyTamaVuosi NOT IN (SELECT %1 FROM %2)")
                        .arg(g.keyColumn, g.table),
                    {code}),
              0)
        << g.table.toStdString();
  }
}

}  // namespace

TEST(Crash, PlanKilledWhileSavingReadsWholeAndTakesABackupBack) {
  const int rounds = envOr("RALVO_CRASH_ROUNDS", 24);
  const unsigned seed = unsigned(envOr("RALVO_CRASH_SEED", 14));
  test::TempPlan plan;
  QTemporaryDir aside;
  const QString backup = aside.filePath(QStringLiteral("varmuuskopio.s90"));
  // The seed repeats the drawn saves and delays, but not the exact point in a save where the kill
  // lands.
  std::mt19937 rng(seed);
  {
    // A plan with parcels and plans to begin with.
    const std::vector<tLannoite> lannoitteet = catalogue(plan.path());
    for (int i = 0; i < 20; ++i) saveOnce(plan.path(), rng, lannoitteet);
  }
  int journalsLeft = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    db::closeIdleConnections();  // no connection crosses the fork
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Never returns, so the child does not run the parent's checks or remove its temporary
    // folders. Seed 14 in round 3 gives 14003, a different series of saves for each round.
    if (child == 0) saveForever(plan.path(), seed * 1000 + unsigned(round));
    // A save takes a few fsyncs: most kills land inside one.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 200));
    ::kill(child, SIGKILL);
    // Waits until the child is gone, so nothing writes to the plan while it is copied.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The crashed plan as it lies, journal and all, for the restore below:
    // opening the plan itself rolls its journal back.
    const QString crashed = aside.filePath(QStringLiteral("kaatunut%1.s90").arg(round));
    ASSERT_TRUE(QFile::copy(plan.path(), crashed));
    // The copy fails when the kill left no journal, so only kills inside an open write are
    // counted. The name must follow the copied plan's, or opening the copy would not find it.
    if (QFile::copy(plan.path() + QStringLiteral("-journal"), crashed + QStringLiteral("-journal")))
      ++journalsLeft;

    checkPlan(plan.path());
    // Round 0 has no backup yet. Backups are taken at the end of rounds 0, 4, 8 and so on, so
    // rounds 1 to 4 restore the one from round 0.
    if (QFileInfo::exists(backup)) {
      const int backedUp = int(parcelKeys(backup).size());
      db::backupDatabase(backup, crashed);
      // This journal belongs to the overwritten content; left behind, it could be rolled back into
      // the restored plan at the next open.
      EXPECT_FALSE(QFileInfo::exists(crashed + QStringLiteral("-journal")));
      checkPlan(crashed);
      EXPECT_EQ(int(parcelKeys(crashed).size()), backedUp);
    }
    db::closeIdleConnections();
    QFile::remove(crashed);
    QFile::remove(crashed + QStringLiteral("-journal"));
    if (round % 4 == 0) db::backupDatabase(plan.path(), backup);
    // A failed ASSERT inside checkPlan leaves only that function, so the loop has to stop itself
    // here.
    if (HasFatalFailure()) return;
  }
  RecordProperty("journalsLeft", journalsLeft);
  std::printf("%d rounds, a journal left by %d kills, %zu parcels at the end\n", rounds,
              journalsLeft, parcelKeys(plan.path()).size());
}
