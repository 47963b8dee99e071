// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

#include "BuildDataDir.h"
#include "RalvoVersion.h"
#include "frame/ProgramFolder.h"
#include "platform/DiskSteps.h"
#include "platform/db/DataHash.h"
#include "platform/ui/Help.h"
#include "support/OrdinaryUser.h"
#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

QProcessEnvironment env(std::initializer_list<std::pair<const char*, const char*>> vars) {
  QProcessEnvironment e;
  for (const auto& [k, v] : vars) e.insert(k, v);
  return e;
}

}  // namespace

TEST(ProgramFolder, ResolvedFromArgumentThenOwnVariableThenXdgThenHome) {
  const QProcessEnvironment all =
      env({{"RALVO_KANSIO", "/srv/ralvo"}, {"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/viljo"}});
  const struct {
    const char* what;
    QStringList args;
    QProcessEnvironment env;
    QString expected;
  } cases[] = {
      {"argument", {"ralvo", "--kansio", "/tmp/k/"}, all, "/tmp/k"},
      {"argument after others", {"ralvo", "-x", "--kansio", "/a/../b"}, all, "/b"},
      {"own variable", {"ralvo"}, all, "/srv/ralvo"},
      {"xdg",
       {"ralvo"},
       env({{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/viljo"}}),
       "/x/data/ralvo"},
      {"empty own variable",
       {"ralvo"},
       env({{"RALVO_KANSIO", ""}, {"XDG_DATA_HOME", "/x/data"}}),
       "/x/data/ralvo"},
      {"relative xdg is ignored",
       {"ralvo"},
       env({{"XDG_DATA_HOME", "data"}, {"HOME", "/home/viljo"}}),
       "/home/viljo/.local/share/ralvo"},
      {"home", {"ralvo"}, env({{"HOME", "/home/viljo"}}), "/home/viljo/.local/share/ralvo"},
      {"argument without folder", {"ralvo", "--kansio"}, all, ""},
      {"the program's own name is not an option", {"--kansio", "ralvo"}, all, "/srv/ralvo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(resolveProgramFolder(c.args, c.env), c.expected);
  }
  EXPECT_EQ(resolveProgramFolder({"ralvo", "--kansio", "suhteellinen"}, all),
            QDir::cleanPath(QDir::current().absoluteFilePath("suhteellinen")));
}

TEST(ProgramFolder, InstalledDataFolderIsTheFirstThatExists) {
  QTemporaryDir root;
  const QString exe = root.filePath("bin");
  QDir().mkpath(exe);
  EXPECT_EQ(installedDataFolder(root.filePath("build/data"), exe), QString());
  QDir().mkpath(root.filePath("bin/data"));
  EXPECT_EQ(installedDataFolder(root.filePath("build/data"), exe), root.filePath("bin/data"));
  QDir().mkpath(root.filePath("share/ralvo"));
  EXPECT_EQ(installedDataFolder(root.filePath("build/data"), exe), root.filePath("share/ralvo"));
  QDir().mkpath(root.filePath("build/data"));
  EXPECT_EQ(installedDataFolder(root.filePath("build/data"), exe), root.filePath("build/data"));
  EXPECT_EQ(installedDataFolder(), QStringLiteral(RALVO_BUILD_DATA_DIR));
}

// Only a build tree's program looks in the tree's data first.
TEST(ProgramFolder, OnlyABuildTreesProgramTakesItsData) {
  QTemporaryDir root;
  QDir().mkpath(root.filePath("data"));
  EXPECT_EQ(buildTreeDataFolder(root.path()), QString());
  test::writeFile(root.filePath("CMakeCache.txt"), "");
  EXPECT_EQ(buildTreeDataFolder(root.path()), root.filePath("data"));
}

TEST(ProgramFolder, SeedingCopiesMissingFilesOnlyAndNeverOverwrites) {
  for (const DiskSync sync : {DiskSync::EachFile, DiskSync::Skip}) {
    SCOPED_TRACE(int(sync));
    QTemporaryDir data, home;
    test::writeFile(data.filePath("yhtr9.db"), "shipped db");
    test::writeFile(data.filePath("RALVO2.INI"), "0\n0\n0\n0\n");
    test::writeFile(data.filePath("help/2000.html"), "shipped help");
    QFile::setPermissions(data.filePath("yhtr9.db"), QFile::ReadOwner | QFile::ReadGroup);

    const QString folder = home.filePath("uusi/ralvo");
    test::writeFile(folder + "/RALVO2.INI", "user's settings");
    test::writeFile(folder + "/help/2000.html", "user's help");

    SeedResult r = seedProgramFolder(folder, data.path(), sync);
    EXPECT_TRUE(r.failed.isEmpty());
    EXPECT_EQ(r.copied, QStringList{"yhtr9.db"});
    EXPECT_EQ(test::readFile(folder + "/RALVO2.INI"), "user's settings");
    EXPECT_EQ(test::readFile(folder + "/help/2000.html"), "user's help");
    EXPECT_EQ(test::readFile(folder + "/yhtr9.db"), "shipped db");
    EXPECT_TRUE(QFileInfo(folder + "/yhtr9.db").isWritable()) << "the program writes its databases";

    QFile::remove(folder + "/help/2000.html");
    test::writeFile(folder + "/yhtr9.db", "user's plans");
    r = seedProgramFolder(folder, data.path(), sync);
    EXPECT_EQ(r.copied, QStringList{"help/2000.html"});
    EXPECT_EQ(test::readFile(folder + "/yhtr9.db"), "user's plans");
    // No temporary copy is left beside the files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"RALVO2.INI", "yhtr9.db"}));
    EXPECT_EQ(QDir(folder + "/help").entryList(QDir::Files), QStringList{"2000.html"});
  }
}

// Another copy of the program starting at the same time writes a file just
// before this one renames its copy to that name: the other's file stays.
TEST(ProgramFolder, SeedingSkipsAFileMadeMeanwhile) {
  QTemporaryDir data, home;
  test::writeFile(data.filePath("RALVO2.INI"), "shipped");
  test::writeFile(data.filePath("yhtr9.db"), "shipped db");
  const QString folder = home.filePath("ralvo");
  // Just before the rename of the settings file's copy.
  files::testing::setStepHook([&](files::testing::Step s) {
    if (s == files::testing::Step::Rename &&
        !QDir(folder).entryList({".RALVO2.INI.*"}, QDir::Files | QDir::Hidden).isEmpty())
      test::writeFile(folder + "/RALVO2.INI", "the other copy's");
    return 0;
  });
  const SeedResult r = seedProgramFolder(folder, data.path());
  files::testing::setStepHook({});
  EXPECT_TRUE(r.failed.isEmpty());
  EXPECT_EQ(r.copied, QStringList{"yhtr9.db"});
  EXPECT_EQ(test::readFile(folder + "/RALVO2.INI"), "the other copy's");
  EXPECT_EQ(test::readFile(folder + "/yhtr9.db"), "shipped db");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
            QStringList({"RALVO2.INI", "yhtr9.db"}));
}

TEST(ProgramFolder, SeedingMakesTheFolderEvenWithoutData) {
  QTemporaryDir home;
  const QString folder = home.filePath("a/b/ralvo");
  const SeedResult r = seedProgramFolder(folder, QString());
  EXPECT_TRUE(r.failed.isEmpty());
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(ProgramFolder, SettingItPointsHelpIntoIt) {
  test::TempProgramFolder folder;
  EXPECT_TRUE(programFolder().endsWith('/'));
  EXPECT_EQ(programFolder(), folder.path());
  EXPECT_EQ(ui::helpFolder(), folder.path() + "help/");
  EXPECT_TRUE(QFileInfo::exists(folder.file("help/yleinen.html")));
}

TEST(ProgramFolder, ProgramSeedsItsFolderAndStartsOnIt) {
  const QString program = QStringLiteral(RALVO_BUILD_DATA_DIR) + "/../ralvo";
  if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "program not built";
  QTemporaryDir home;
  const QString folder = home.filePath("oma kansio");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(program, {"--kansio", folder});
  ASSERT_TRUE(p.waitForStarted(30'000));
  // The first start writes the settings file; the program then runs on.
  const QString settings = folder + "/RALVO2.INI";
  for (int i = 0; i < 300 && !QFileInfo::exists(settings); ++i) p.waitForFinished(100);
  EXPECT_TRUE(QFileInfo::exists(settings));
  EXPECT_EQ(p.state(), QProcess::Running);
  EXPECT_TRUE(QFileInfo::exists(folder + "/help/yleinen.html"));
  EXPECT_TRUE(QFileInfo::exists(folder + "/yhtr9.db"));
  p.kill();
  p.waitForFinished(30'000);

  p.start(program, {"--kansio"});
  ASSERT_TRUE(p.waitForFinished(30'000));
  EXPECT_NE(p.exitCode(), 0);
}

TEST(ProgramFolder, AMissingDataFolderIsNamedWithWhatToDo) {
  QTemporaryDir asennus;
  const QString bin = asennus.filePath("bin");
  QDir().mkpath(bin);
  EXPECT_EQ(installedDataFolder(asennus.filePath("poissa"), bin), QString());
  // A file where the folder should be is no folder.
  QDir().mkpath(asennus.filePath("share"));
  test::writeFile(asennus.filePath("share/ralvo"), "");
  EXPECT_EQ(installedDataFolder({}, bin), QString());
  const QString teksti = missingDataText(bin);
  EXPECT_TRUE(teksti.startsWith("Ohjelman asennettuja tiedostoja ei löydy kansiosta " +
                                asennus.filePath("share/ralvo") + ","))
      << teksti.toStdString();
  EXPECT_TRUE(teksti.contains("Asenna ohjelma uudelleen"));
}

// The program itself, copied out of the build tree and that tree hidden (in
// a mount namespace of its own, where one can be made): no data folder is
// found, the box comes first and nothing is made.
TEST(ProgramFolder, ProgramWithoutItsDataFolderSaysSoAndStopsFirst) {
  const QString data = QStringLiteral(RALVO_BUILD_DATA_DIR);
  const QString program = data + "/../ralvo";
  if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "program not built";
  QTemporaryDir erillaan, koti;
  const QString kopio = erillaan.filePath("ralvo");
  ASSERT_TRUE(QFile::copy(program, kopio));
  const QString folder = koti.filePath("ohjelmakansio");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("RALVO_KOEAJO", "1");  // boxes printed and answered
  p.setProcessEnvironment(env);
  p.start("unshare", {"-m", "--propagation", "private", "sh", "-c",
                      "mount -t tmpfs none \"$1\" || exit 99; exec \"$2\" --kansio \"$3\"", "sh",
                      QFileInfo(data).absolutePath(), kopio, folder});
  if (!p.waitForStarted(30'000)) GTEST_SKIP() << "no unshare";
  ASSERT_TRUE(p.waitForFinished(60'000));
  if (p.exitCode() == 99) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(p.exitCode(), 1);
  const QString virheet = QString::fromLocal8Bit(p.readAllStandardError());
  EXPECT_TRUE(virheet.contains("Ohjelman asennettuja tiedostoja ei löydy kansiosta " +
                               QDir::cleanPath(erillaan.path() + "/../share/ralvo")))
      << virheet.toStdString();
  EXPECT_TRUE(virheet.contains("Asenna ohjelma uudelleen"));
  EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(ProgramFolder, SeedFailureNamesAFewFilesAndTheCause) {
  SeedResult r;
  EXPECT_EQ(seedFailureText("/k/", r), QString());
  r.failed = QStringList{"suunR90.db"};
  r.error = ENOSPC;
  EXPECT_EQ(seedFailureText("/k/", r),
            "Ohjelmakansioon /k/ ei voitu kopioida tiedostoa suunR90.db. Levyllä ei ole "
            "tarpeeksi tilaa.");
  r.failed = QStringList{"a", "b", "c", "d", "e", "f", "g"};
  r.error = EACCES;
  EXPECT_EQ(seedFailureText("/k/", r),
            "Ohjelmakansioon /k/ ei voitu kopioida tiedostoja a, b, c, d, e ja 2 muuta. Levy tai "
            "kansio on kirjoitussuojattu.");
}

namespace {

// One start of the program: the folder seeded from that version's data and
// the record saved.
SeedResult start(const QString& folder, const QString& data) {
  SeedResult r = seedProgramFolder(folder, data, DiskSync::Skip);
  saveSeedRecord(folder);
  return lastSeedResult();
}

QStringList sorted(QStringList names) {
  names.sort();
  return names;
}

}  // namespace

// A newer version's data folder: what the user never changed follows it, what
// the user changed stays, with the newer one beside it, told once.
TEST(ProgramFolder, ANewerVersionReachesUnchangedFilesAndGoesBesideChangedOnes) {
  QTemporaryDir v1, v2, v3, home;
  const QString folder = home.filePath("ralvo");
  const auto version = [](const QTemporaryDir& d, const char* help, const char* report,
                          const char* db) {
    test::writeFile(d.filePath("help/2000.html"), help);
    test::writeFile(d.filePath("viljR90.rpt"), report);
    test::writeFile(d.filePath("yhtr9.db"), db);
    test::writeFile(d.filePath("kuvat/ico16OK.png"), "picture");
  };
  version(v1, "help 1", "report 1", "db 1");
  version(v2, "help 2", "report 2", "db 2");
  test::writeFile(v2.filePath("myyja.txt"), "new in 2");
  version(v3, "help 3", "report 3", "db 2");
  const QString besideReport = newerCopyName("viljR90.rpt");
  const QString besideDb = newerCopyName("yhtr9.db");
  EXPECT_EQ(besideReport, "viljR90.uusi-" RALVO_VERSION ".rpt");
  EXPECT_EQ(newerCopyName("help/2000.html"), "help/2000.uusi-" RALVO_VERSION ".html");

  SeedResult r = start(folder, v1.path());
  EXPECT_EQ(r.copied.size(), 4);
  EXPECT_EQ(seedNewsText(folder, r), QString());
  test::writeFile(folder + "/viljR90.rpt", "user's report");
  test::writeFile(folder + "/yhtr9.db", "user's plans");

  r = start(folder, v2.path());
  EXPECT_EQ(r.updated, QStringList{"help/2000.html"});
  EXPECT_EQ(sorted(r.offered), QStringList({"viljR90.rpt", "yhtr9.db"}));
  EXPECT_EQ(r.copied, QStringList{"myyja.txt"});
  EXPECT_TRUE(r.notUpdated.isEmpty());
  EXPECT_EQ(test::readFile(folder + "/help/2000.html"), "help 2");
  EXPECT_EQ(test::readFile(folder + "/viljR90.rpt"), "user's report");
  EXPECT_EQ(test::readFile(folder + "/" + besideReport), "report 2");
  EXPECT_EQ(test::readFile(folder + "/yhtr9.db"), "user's plans");
  EXPECT_EQ(test::readFile(folder + "/" + besideDb), "db 2");
  const QString news = seedNewsText(folder, r);
  EXPECT_TRUE(news.startsWith(
      "Ohjelman mukana tuli uusi versio tiedostoista, joita ohjelmakansiossa " + folder +
      " on ehkä muutettu. Ne jätettiin ennalleen, ja uudet versiot "
      "tallennettiin niiden viereen:\n"))
      << news.toStdString();
  EXPECT_TRUE(news.contains("\nviljR90.rpt → " + besideReport)) << news.toStdString();
  EXPECT_TRUE(news.contains("\nyhtr9.db → " + besideDb)) << news.toStdString();

  // The next start of the same version has nothing to tell, even with the
  // newer copy thrown away.
  QFile::remove(folder + "/" + besideReport);
  r = start(folder, v2.path());
  EXPECT_TRUE(r.updated.isEmpty() && r.offered.isEmpty() && r.copied.isEmpty());
  EXPECT_TRUE(r.record.isEmpty()) << "an unchanged record is not written again";
  EXPECT_EQ(seedNewsText(folder, r), QString());
  EXPECT_FALSE(QFileInfo::exists(folder + "/" + besideReport));

  // A third version: the changed report is offered again, the database that
  // did not change in it is not; the help the user never changed follows.
  r = start(folder, v3.path());
  EXPECT_EQ(r.updated, QStringList{"help/2000.html"});
  EXPECT_EQ(r.offered, QStringList{"viljR90.rpt"});
  EXPECT_EQ(test::readFile(folder + "/" + besideReport), "report 3");
  EXPECT_EQ(test::readFile(folder + "/viljR90.rpt"), "user's report");

  // The user takes the newer report: from then on it follows the installed one.
  test::writeFile(folder + "/viljR90.rpt", "report 3");
  r = start(folder, v3.path());
  EXPECT_TRUE(r.updated.isEmpty() && r.offered.isEmpty());
  r = start(folder, v2.path());
  EXPECT_EQ(sorted(r.updated), QStringList({"help/2000.html", "viljR90.rpt"}));
  EXPECT_EQ(test::readFile(folder + "/viljR90.rpt"), "report 2");
}

// A shipped file grown far beyond any version of it (a sparse disk image
// saved under its name) is the user's: kept, never read whole at a start to
// learn so, with a newer version put beside it once as beside any changed one.
TEST(ProgramFolder, ACopyFarLargerThanAnyVersionIsKeptUnread) {
  if (test::bytesRead() < 0) GTEST_SKIP() << "no read count in /proc";
  // A small shipped file, whose bound is the floor, and one of 2 MiB, whose
  // bound is its size times the factor.
  for (const qint64 tail : {qint64(0), qint64(2) << 20}) {
    SCOPED_TRACE("installed " + std::to_string(8 + tail) + " bytes");
    QTemporaryDir v1, v2, home;
    const QString folder = home.filePath("ralvo");
    test::writeFile(v1.filePath("myyja.txt"), "seller 1" + QByteArray(tail, 'x'));
    test::writeFile(v2.filePath("myyja.txt"), "seller 2" + QByteArray(tail, 'x'));
    ASSERT_EQ(start(folder, v1.path()).copied, QStringList{"myyja.txt"});
    const QString grown = folder + "/myyja.txt";
    constexpr qint64 kGrown = qint64(1) << 30;
    ASSERT_TRUE(QFile::resize(grown, kGrown));
    const QString beside = folder + "/" + newerCopyName("myyja.txt");

    const struct {
      const char* what;
      const QTemporaryDir& data;
      bool withoutRecord;
      QStringList offered;
    } starts[] = {
        {"the version it was copied from", v1, false, {}},
        {"a newer version", v2, false, {"myyja.txt"}},
        {"the newer version again", v2, false, {}},
        {"a folder without its record", v2, true, {}},
    };
    for (const auto& s : starts) {
      SCOPED_TRACE(s.what);
      if (s.withoutRecord) QFile::remove(folder + "/" + kSeedRecordName);
      const qint64 before = test::bytesRead();
      const SeedResult r = start(folder, s.data.path());
      EXPECT_LT(test::bytesRead() - before, qint64(64) << 20) << "the grown copy was read";
      EXPECT_EQ(r.offered, s.offered);
      EXPECT_TRUE(r.updated.isEmpty() && r.notUpdated.isEmpty() && r.copied.isEmpty());
      EXPECT_EQ(QFileInfo(grown).size(), kGrown);
    }
    EXPECT_EQ(test::readFile(beside), "seller 2" + QByteArray(tail, 'x'));
  }
}

// A newer copy goes beside a changed file at its own name: a link planted
// there is replaced, and the file it points to is left as it was.
TEST(ProgramFolder, ALinkWhereANewerCopyGoesIsReplacedNotWrittenThrough) {
  QTemporaryDir v1, v2, home, ulkona;
  const QString folder = home.filePath("ralvo");
  test::writeFile(v1.filePath("myyja.txt"), "seller 1");
  test::writeFile(v2.filePath("myyja.txt"), "seller 2");
  start(folder, v1.path());
  test::writeFile(folder + "/myyja.txt", "user's seller");
  const QString muistio = ulkona.filePath("muistio.txt");
  test::writeFile(muistio, "oma teksti");
  const QString beside = folder + "/" + newerCopyName("myyja.txt");
  ASSERT_TRUE(QFile::link(muistio, beside));
  EXPECT_EQ(start(folder, v2.path()).offered, QStringList{"myyja.txt"});
  EXPECT_EQ(test::readFile(muistio), "oma teksti");
  EXPECT_FALSE(QFileInfo(beside).isSymLink());
  EXPECT_EQ(test::readFile(beside), "seller 2");
}

// A folder seeded before there was a record: a file still as an earlier
// version installed it follows the installed one; any other differing file
// may be the user's and is kept, with only a later version put beside it.
TEST(ProgramFolder, AFolderWithoutARecordUpdatesOnlyWhatAnEarlierVersionInstalled) {
  QTemporaryDir v1, v2, home;
  const QString folder = home.filePath("ralvo");
  test::writeFile(v1.filePath(kEarlierHashesName),
                  "# earlier\n" +
                      QCryptographicHash::hash("a 0", QCryptographicHash::Sha256).toHex() +
                      "  a.rpt\n");
  test::writeFile(v1.filePath("a.rpt"), "a 1");
  test::writeFile(v1.filePath("b.rpt"), "b 1");
  test::writeFile(v1.filePath("c.rpt"), "c 1");
  test::writeFile(folder + "/a.rpt", "a 0");
  test::writeFile(folder + "/b.rpt", "user's b");
  test::writeFile(folder + "/c.rpt", "c 1");

  SeedResult r = start(folder, v1.path());
  EXPECT_EQ(r.updated, QStringList{"a.rpt"});
  EXPECT_TRUE(r.offered.isEmpty());
  EXPECT_EQ(test::readFile(folder + "/a.rpt"), "a 1");
  EXPECT_EQ(test::readFile(folder + "/b.rpt"), "user's b");
  EXPECT_FALSE(QFileInfo::exists(folder + "/" + kEarlierHashesName)) << "the list is not copied";
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"a.rpt", "b.rpt", "c.rpt"}));

  test::writeFile(v2.filePath("a.rpt"), "a 2");
  test::writeFile(v2.filePath("b.rpt"), "b 2");
  test::writeFile(v2.filePath("c.rpt"), "c 2");
  r = start(folder, v2.path());
  EXPECT_EQ(sorted(r.updated), QStringList({"a.rpt", "c.rpt"}));
  EXPECT_EQ(r.offered, QStringList{"b.rpt"});
  EXPECT_EQ(test::readFile(folder + "/b.rpt"), "user's b");
  EXPECT_EQ(test::readFile(folder + "/" + newerCopyName("b.rpt")), "b 2");
}

namespace {

void sql(const QString& path, const char* statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// As another SQLite release writes a database: its own version number and
// the one the header's numbers are valid for differ, the data is the same.
void asAnotherSQLiteWroteIt(const QString& path) {
  QByteArray bytes = test::readFile(path);
  ASSERT_GE(bytes.size(), 100);
  for (int i = 92; i < 100; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  test::writeFile(path, bytes);
}

}  // namespace

// A database is named by its data, not by the bytes one SQLite release
// wrote: a copy that only those differ in is the one installed, by the
// record and by the data folder's list, and follows a newer version; one
// whose data the user changed stays, with the newer beside it.
TEST(ProgramFolder, ADatabaseAsAnotherSQLiteReleaseWroteItIsTheOneInstalled) {
  QTemporaryDir v1, v2, home;
  sql(v1.filePath("lajike.mdb"), "CREATE TABLE T (a); INSERT INTO T VALUES (1);");
  sql(v2.filePath("lajike.mdb"), "CREATE TABLE T (a); INSERT INTO T VALUES (2);");
  test::writeFile(v2.filePath(kEarlierHashesName),
                  "# earlier\n" + db::dataHash(v1.filePath("lajike.mdb")) + "  lajike.mdb\n");
  const QString recorded = home.filePath("recorded"), listed = home.filePath("listed"),
                changed = home.filePath("changed");
  start(recorded, v1.path());
  asAnotherSQLiteWroteIt(recorded + "/lajike.mdb");
  for (const QString& folder : {listed, changed}) {
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(v1.filePath("lajike.mdb"), folder + "/lajike.mdb"));
    asAnotherSQLiteWroteIt(folder + "/lajike.mdb");
  }
  sql(changed + "/lajike.mdb", "INSERT INTO T VALUES (3);");

  for (const QString& folder : {recorded, listed}) {
    const SeedResult r = start(folder, v2.path());
    EXPECT_EQ(r.updated, QStringList{"lajike.mdb"}) << qPrintable(folder);
    EXPECT_TRUE(r.offered.isEmpty()) << qPrintable(folder);
    EXPECT_TRUE(test::readFile(folder + "/lajike.mdb") == test::readFile(v2.filePath("lajike.mdb")))
        << "the newer database did not replace " << qPrintable(folder);
  }
  const SeedResult r = start(changed, v2.path());
  EXPECT_TRUE(r.updated.isEmpty());
  EXPECT_EQ(r.offered, QStringList{"lajike.mdb"});
}

// A record written before records named databases by their data names one
// by its bytes: a copy still of those bytes is unchanged.
TEST(ProgramFolder, ARecordThatNamesADatabaseByItsBytesStillCountsItUnchanged) {
  QTemporaryDir v1, v2, home;
  const QString folder = home.filePath("ralvo");
  sql(v1.filePath("lajike.mdb"), "CREATE TABLE T (a); INSERT INTO T VALUES (1);");
  sql(v2.filePath("lajike.mdb"), "CREATE TABLE T (a); INSERT INTO T VALUES (2);");
  start(folder, v1.path());
  const QString record = folder + "/" + kSeedRecordName;
  const QByteArray data = db::dataHash(v1.filePath("lajike.mdb"));
  const QByteArray bytes = db::bytesHash(v1.filePath("lajike.mdb"));
  ASSERT_NE(data, bytes);
  QByteArray lines = test::readFile(record);
  ASSERT_TRUE(lines.contains(data));
  test::writeFile(record, lines.replace(data, bytes));

  const SeedResult r = start(folder, v2.path());
  EXPECT_EQ(r.updated, QStringList{"lajike.mdb"});
  EXPECT_TRUE(r.offered.isEmpty());
}

// A full disk: the file stays as it was, the start tells it, and the next
// start with room updates it.
TEST(ProgramFolder, AnUpdateThatFailsKeepsTheFileAndIsTriedAgain) {
  QTemporaryDir v1, v2, home;
  const QString folder = home.filePath("ralvo");
  test::writeFile(v1.filePath("help/a.html"), "a 1");
  test::writeFile(v2.filePath("help/a.html"), "a 2");
  start(folder, v1.path());
  files::testing::setStepHook(
      [](files::testing::Step s) { return s == files::testing::Step::Write ? ENOSPC : 0; });
  SeedResult r = start(folder, v2.path());
  files::testing::setStepHook({});
  EXPECT_TRUE(r.updated.isEmpty());
  EXPECT_EQ(r.notUpdated, QStringList{"help/a.html"});
  EXPECT_EQ(test::readFile(folder + "/help/a.html"), "a 1");
  EXPECT_EQ(seedNewsText("/k/", r),
            "Ohjelmakansiossa /k/ ei voitu päivittää tiedostoa help/a.html. Levyllä ei ole "
            "tarpeeksi tilaa.");
  r = start(folder, v2.path());
  EXPECT_EQ(r.updated, QStringList{"help/a.html"});
  EXPECT_EQ(test::readFile(folder + "/help/a.html"), "a 2");
}

// A file the user changed after the copy in: the next starts of the same
// version keep it and have nothing to tell, as does a start of the version
// it was copied from after a newer one was put beside it.
TEST(ProgramFolder, TheVersionAChangedFileCameFromIsNeverPutBesideIt) {
  QTemporaryDir v1, v2, home;
  const QString folder = home.filePath("ralvo");
  test::writeFile(v1.filePath("viljR90.rpt"), "report 1");
  test::writeFile(v2.filePath("viljR90.rpt"), "report 2");
  const QString beside = folder + "/" + newerCopyName("viljR90.rpt");
  start(folder, v1.path());
  test::writeFile(folder + "/viljR90.rpt", "user's report");
  for (const QTemporaryDir* version : {&v1, &v1, &v2, &v1}) {
    const bool newer = version == &v2;
    SCOPED_TRACE(newer);
    QFile::remove(beside);
    const SeedResult r = start(folder, version->path());
    EXPECT_EQ(r.offered, newer ? QStringList{"viljR90.rpt"} : QStringList());
    EXPECT_EQ(QFileInfo::exists(beside), newer);
    EXPECT_EQ(seedNewsText(folder, r).isEmpty(), !newer);
    EXPECT_EQ(test::readFile(folder + "/viljR90.rpt"), "user's report");
  }
}

namespace {

QByteArray sha256(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Files of a folder: relative path and content.
void writeFiles(const QString& folder,
                std::initializer_list<std::pair<const char*, const char*>> files) {
  for (const auto& [rel, content] : files) test::writeFile(folder + "/" + rel, content);
}

}  // namespace

// A folder the first package seeded, which kept no record: a file the user
// changed was changed from what the list names for the newest earlier
// version, so a differing installed one goes beside it, told once, and one
// the installed version did not change is only kept. The list's section of
// the running version is no earlier one.
TEST(ProgramFolder, AFolderFromBeforeTheRecordGetsTheNewerFileBesideAChangedOne) {
  QTemporaryDir v1, v2, home;
  const QString folder = home.filePath("ralvo");
  test::writeFile(v1.filePath(kEarlierHashesName),
                  "# Ralvo " RALVO_VERSION ":n asentamat tiedostot (SHA-256).\n" +
                      sha256("report 2") + "  viljR90.rpt\n" + sha256("help 1") +
                      "  help/a.html\n"
                      "# Ralvo 9.0.0:n asentamat tiedostot (SHA-256).\n" +
                      sha256("report 1") + "  viljR90.rpt\n" + sha256("help 1") +
                      "  help/a.html\n" + sha256("db 0") +
                      "  yhtr9.db\n"
                      "# Ralvo 8.9:n asentamat tiedostot (SHA-256).\n" +
                      sha256("report 0") + "  viljR90.rpt\n");
  writeFiles(v1.path(),
             {{"viljR90.rpt", "report 2"}, {"help/a.html", "help 1"}, {"yhtr9.db", "db 1"}});
  writeFiles(
      folder,
      {{"viljR90.rpt", "user's report"}, {"help/a.html", "user's help"}, {"yhtr9.db", "db 0"}});
  const QString beside = folder + "/" + newerCopyName("viljR90.rpt");

  SeedResult r = start(folder, v1.path());
  EXPECT_EQ(r.offered, QStringList{"viljR90.rpt"});
  EXPECT_EQ(r.updated, QStringList{"yhtr9.db"});
  EXPECT_EQ(test::readFile(folder + "/viljR90.rpt"), "user's report");
  EXPECT_EQ(test::readFile(beside), "report 2");
  EXPECT_EQ(test::readFile(folder + "/help/a.html"), "user's help");
  EXPECT_FALSE(QFileInfo::exists(folder + "/help/" + newerCopyName("a.html")));
  EXPECT_TRUE(seedNewsText(folder, r).contains("\nviljR90.rpt → " + newerCopyName("viljR90.rpt")));

  QFile::remove(beside);
  r = start(folder, v1.path());
  EXPECT_TRUE(r.offered.isEmpty() && r.updated.isEmpty());
  EXPECT_EQ(seedNewsText(folder, r), QString());
  EXPECT_FALSE(QFileInfo::exists(beside));

  // A later version changes the help too: the changed one gets it beside.
  writeFiles(v2.path(), {{"viljR90.rpt", "report 3"}, {"help/a.html", "help 2"}});
  r = start(folder, v2.path());
  EXPECT_EQ(sorted(r.offered), QStringList({"help/a.html", "viljR90.rpt"}));
  EXPECT_EQ(test::readFile(folder + "/help/" + newerCopyName("a.html")), "help 2");
}

// An older version started after a newer one: its files are older, not new.
// None goes beside a changed file and nothing is told; one the user never
// changed follows the installed one, and the record keeps the newer version.
TEST(ProgramFolder, AnOlderVersionAfterANewerOnePutsNothingBeside) {
  QTemporaryDir older, home;
  const QString folder = home.filePath("ralvo");
  writeFiles(older.path(), {{"viljR90.rpt", "report 1"}, {"help/a.html", "help 1"}});
  // As the newer version left it.
  writeFiles(folder, {{"viljR90.rpt", "user's report"}, {"help/a.html", "help 2"}});
  test::writeFile(folder + "/" + kSeedRecordName,
                  "# Ralvo: asennetuista tiedostoista kopioidut. Ei muokata käsin.\n"
                  "# versio 99.1.0\n" +
                      sha256("report 2") + "\t-\tviljR90.rpt\n" + sha256("help 2") +
                      "\t-\thelp/a.html\n");
  for (int kerta : {1, 2}) {
    SCOPED_TRACE(kerta);
    const SeedResult r = start(folder, older.path());
    EXPECT_TRUE(r.offered.isEmpty());
    EXPECT_EQ(seedNewsText(folder, r), QString());
    EXPECT_FALSE(QFileInfo::exists(folder + "/" + newerCopyName("viljR90.rpt")));
    EXPECT_EQ(test::readFile(folder + "/viljR90.rpt"), "user's report");
    EXPECT_EQ(test::readFile(folder + "/help/a.html"), "help 1");
    EXPECT_EQ(r.updated, kerta == 1 ? QStringList{"help/a.html"} : QStringList());
  }
  EXPECT_TRUE(test::readFile(folder + "/" + kSeedRecordName).contains("\n# versio 99.1.0\n"));
}

// The program's own start: one that puts a newer file beside a changed one
// but cannot copy a missing one (a file where their folder should be) ends
// in that box; the news waits for the next start, which tells it, once.
TEST(ProgramFolder, NewsOfAStartThatEndsInAFailureIsToldAtTheNextStart) {
  const QString program = QStringLiteral(RALVO_BUILD_DATA_DIR) + "/../ralvo";
  if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "program not built";
  QTemporaryDir older, home;
  const QString folder = home.filePath("ralvo");
  test::writeFile(older.filePath("help/yleinen.html"), "vanha ohje");
  start(folder, older.path());
  test::writeFile(folder + "/help/yleinen.html", "oma ohje");
  test::writeFile(folder + "/kuvat", "käyttäjän tiedosto");
  const QString uutta = "help/yleinen.html → help/yleinen.uusi-" RALVO_VERSION ".html";
  const auto run = [&] {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("RALVO_KOEAJO", "1");  // boxes printed and answered
    env.insert("HOME", home.path());
    p.setProcessEnvironment(env);
    p.start(program, {"--kansio", folder});
    EXPECT_TRUE(p.waitForFinished(120'000));
    return QString::fromLocal8Bit(p.readAllStandardError());
  };
  QString boxes = run();
  EXPECT_TRUE(boxes.contains("ralvo: Ohjelmakansioon " + folder + "/ ei voitu kopioida "))
      << boxes.toStdString();
  EXPECT_FALSE(boxes.contains(uutta)) << boxes.toStdString();
  QFile::remove(folder + "/kuvat");
  boxes = run();
  EXPECT_FALSE(boxes.contains("ei voitu kopioida")) << boxes.toStdString();
  EXPECT_TRUE(boxes.contains(uutta)) << boxes.toStdString();
  boxes = run();
  EXPECT_FALSE(boxes.contains(uutta)) << boxes.toStdString();
  EXPECT_EQ(test::readFile(folder + "/help/yleinen.html"), "oma ohje");
}

// Only a folder its user can read is the data folder: not a file where it
// should be, executable or not (root may search any folder, but no file), nor
// a folder its user may not read (as root, any can be read).
TEST(ProgramFolder, AnInstalledDataFolderThatCannotBeReadIsNotTaken) {
  const bool root = ::geteuid() == 0;
  const struct {
    const char* what;
    std::function<void(const QString&)> make;
    bool notForRoot;
  } cases[] = {
      {"a file", [](const QString& p) { test::writeFile(p, ""); }, false},
      {"an executable file",
       [](const QString& p) {
         test::writeFile(p, "#!/bin/sh\n");
         QFile::setPermissions(p, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                      QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
       },
       false},
      {"a folder of mode 000",
       [](const QString& p) {
         QDir().mkpath(p);
         QFile::setPermissions(p, {});
       },
       true},
      {"a folder that cannot be searched",
       [](const QString& p) {
         QDir().mkpath(p);
         QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
       },
       true},
  };
  for (const char* place : {"build/data", "share/ralvo", "bin/data"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " as " + place);
      if (c.notForRoot && root) continue;
      QTemporaryDir install;
      QDir().mkpath(install.filePath("bin"));
      QDir().mkpath(QFileInfo(install.filePath(place)).path());
      c.make(install.filePath(place));
      EXPECT_EQ(installedDataFolder(install.filePath("build/data"), install.filePath("bin")),
                QString());
      QFile::setPermissions(install.filePath(place),
                            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  }
}

// The same as the user the program runs as, never root (who may read any
// folder): the look in a child that drops root, so that it runs where the
// tests run as root. A folder that may be searched but not read is the one
// only the read permission tells.
TEST(ProgramFolder, AFolderItsUserMayNotReadIsNotTakenAsAnOrdinaryUser) {
  const struct {
    const char* what;
    QFile::Permissions mode;
  } modes[] = {
      {"mode 000", {}},
      {"searchable, not readable", QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther},
      {"readable, not searchable", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther},
  };
  const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                  QFile::ExeOther;
  for (const char* place : {"build/data", "share/ralvo", "bin/data"}) {
    for (const auto& m : modes) {
      SCOPED_TRACE(std::string(m.what) + " as " + place);
      QTemporaryDir install;
      // The ordinary user reaches the folder, so that the folder itself refuses.
      ASSERT_TRUE(QFile::setPermissions(install.path(), open));
      const QString build = install.filePath("build/data"), bin = install.filePath("bin");
      const QString folder = install.filePath(place);
      QDir().mkpath(bin);
      QDir().mkpath(folder);
      ASSERT_TRUE(QFile::setPermissions(folder, m.mode));
      const int code = test::runAsOrdinaryUser([&] {
        if (::geteuid() == 0) return 3;
        if (!QFileInfo(folder).isDir()) return 2;  // not reached: the row would prove nothing
        return installedDataFolder(build, bin).isEmpty() ? 0 : 1;
      });
      EXPECT_EQ(code, 0) << "1: taken, 2: not reached, 3: still root, -1: no child";
      QFile::setPermissions(folder, open);
    }
  }
}
