// SPDX-License-Identifier: MIT
// The variety catalogue: the table of the variety database and the variety
// file of 58-byte records.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtEndian>
#include <bit>
#include <functional>
#include <limits>
#include <string>

#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/tLajike.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/db/Database.h"
#include "support/ChildProcess.h"
#include "support/FileSizeLimit.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// Builds a record from plain values so that whole records can be compared. The arguments come in
// the order of the file record: four singles at offsets 40, 44, 48 and 52, then the 16-bit year at
// 56, which makes 58 bytes.
tLajike lajike(const QString& nimi, float tiheys, float tsp, float itavyys, float kgHa,
               std::int16_t vuosi) {
  tLajike l;
  l.fdtxtLajike = nimi;
  l.fdsgKylvotiheys = tiheys;
  l.fdsgTsp = tsp;
  l.fdsgItavyys = itavyys;
  l.fdsgKgHa = kgHa;
  l.fdiMinkaVuodenSiementa = vuosi;
  return l;
}

// The file pads names with blanks, not zero bytes. The count is 40 less the bytes already written:
// the eleven characters of the barley name take 29.
QByteArray blanks(int n) {
  return QByteArray(n, ' ');
}

// Written out by hand: Windows-1252 name padded to 40, then little-endian
// singles 450, 48.5, 95, 227.25 and the 16-bit year 2025.
const QByteArray kOhraTietue = QByteArray("Ohra \xC4ij\xE4 \x80") + blanks(29) +
                               QByteArray("\x00\x00\xE1\x43\x00\x00\x42\x42", 8) +
                               QByteArray("\x00\x00\xBE\x42\x00\x40\x63\x43\xE9\x07", 10);
// A dash as the name, then four singles of zero and year 0. The 18 zero bytes are given as a count
// because a QByteArray made from a plain literal ends at its first zero byte.
const QByteArray kPaikanpitajaTietue = QByteArray("-") + blanks(39) + QByteArray(18, '\0');

// Gives each test its own program folder. The program-wide settings are pointed at it, so
// lajiketietokanta() leads to the folder's copy of the database. The catalogue gLajikkeet is
// program-wide as well and is not set here, so tests that need certain contents assign them first.
class Varieties : public ::testing::Test {
 protected:
  void SetUp() override { asetaOhjelmakansio(gOhjelmanAsetukset, folder.path()); }
  // The failure counters are program-wide and must be back at zero before the next test writes.
  // Idle connections are closed here because TearDown runs before the folder member is destroyed.
  void TearDown() override {
    failVarietyFileWritesForTest(0);
    db::testing::failAtWrite(0);
    db::closeIdleConnections();
  }
  QString tiedosto() const { return folder.file(QStringLiteral("lajike.lke")); }

  test::TempProgramFolder folder;
};

// ---------------------------------------------------------------- variety file

TEST_F(Varieties, FileIsWrittenRecordByRecordAsComputed) {
  // The last record has a negative year, so the sign of the 16-bit field is tested too.
  gLajikkeet = {lajikePaikanpitaja(),
                lajike(QStringLiteral("Ohra Äijä €"), 450, 48.5f, 95, 227.25f, 2025),
                lajike(QStringLiteral("Herne"), 0, 0, 0, 0, -1)};
  test::MessageScript none;
  // No file yet: it is created.
  ASSERT_TRUE(TallennaLajiketiedosto(tiedosto()));
  // Five letters and 35 blanks make the 40 bytes of the name, 16 zero bytes the four singles, and
  // FF FF is -1 as a 16-bit two's complement number.
  const QByteArray herne = QByteArray("Herne") + blanks(35) + QByteArray(16, '\0') + "\xFF\xFF";
  EXPECT_EQ(test::readFile(tiedosto()), kPaikanpitajaTietue + kOhraTietue + herne);
  EXPECT_EQ(test::readFile(tiedosto()).size(), 174);

  // Rewritten over an existing file, longer than the new one.
  test::writeFile(tiedosto(), QByteArray(58 * 5, 'x'));
  // Two records are left, 116 bytes, against the 290 bytes now in the file. If the save only wrote
  // over the start, old bytes would remain at the end.
  gLajikkeet.pop_back();
  ASSERT_TRUE(TallennaLajiketiedosto(tiedosto()));
  EXPECT_EQ(test::readFile(tiedosto()), kPaikanpitajaTietue + kOhraTietue);
  EXPECT_EQ(none.count(), 0);
  // The pattern catches a working copy named after the file with something added. Names that begin
  // with a dot are not listed without QDir::Hidden.
  EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("lajike.lke*")}, QDir::Files) ==
              QStringList{QStringLiteral("lajike.lke")})
      << "no temporary file is left behind";
}

TEST_F(Varieties, NamesAreCutToFortyAndUnknownCharactersWrittenAsQuestionMarks) {
  const QString pitka = QStringLiteral("Kevätvehnä Wappu, siemenerä 2025 luomu A-laatu");  // 46
  // The clef lies outside the 16-bit range and takes two code units in a QString, yet it must give
  // one question mark, not two.
  gLajikkeet = {lajike(pitka, 0, 0, 0, 0, 0), lajike(QStringLiteral("Ruis ☃ 𝄞"), 0, 0, 0, 0, 0)};
  ASSERT_TRUE(TallennaLajiketiedosto(tiedosto()));
  const QByteArray bytes = test::readFile(tiedosto());
  ASSERT_EQ(bytes.size(), 116);
  // The cut falls after the A of "A-laatu". In Windows-1252 each ä is one byte, so forty
  // characters are also forty bytes.
  EXPECT_EQ(bytes.left(40), QByteArray("Kev\xE4tvehn\xE4 Wappu, siemener\xE4 2025 luomu A"));
  EXPECT_EQ(bytes.mid(58, 40), QByteArray("Ruis ? ?") + blanks(32));
}

TEST_F(Varieties, FileReadsBackRecordOneAsElementZero) {
  test::writeFile(tiedosto(), kPaikanpitajaTietue + kOhraTietue);
  // Three records are in memory and two in the file: the read must replace the catalogue, not add
  // to it or leave the third in place.
  gLajikkeet = {lajikePaikanpitaja(), lajike(QStringLiteral("a"), 1, 1, 1, 1, 1),
                lajike(QStringLiteral("b"), 1, 1, 1, 1, 1)};
  ASSERT_TRUE(LueLajiketiedosto(tiedosto()));
  ASSERT_EQ(gLajikkeet.size(), 2u);
  // The file carries its own placeholder as its first record, so the read adds none, unlike the
  // read from the database.
  EXPECT_EQ(gLajikkeet[0], lajikePaikanpitaja());
  EXPECT_EQ(gLajikkeet[1], lajike(QStringLiteral("Ohra Äijä €"), 450, 48.5f, 95, 227.25f, 2025));
}

TEST_F(Varieties, BytesOutsideTheCodePageStillReadAndWriteBackTheSame) {
  // 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for no character of the code page.
  const QByteArray tietue =
      QByteArray("Ohra \x81\x8D\x8F\x90\x9D") + blanks(30) + QByteArray(18, '\x01');
  test::writeFile(tiedosto(), tietue);
  ASSERT_TRUE(LueLajiketiedosto(tiedosto()));
  ASSERT_EQ(gLajikkeet.size(), 1u);
  EXPECT_TRUE(gLajikkeet[0].fdtxtLajike.str().startsWith(QStringLiteral("Ohra ")));
  // Each unmapped byte must still become one character of its own. Dropped or merged bytes would
  // shift the name and could not be written back.
  EXPECT_EQ(gLajikkeet[0].fdtxtLajike.str().size(), 40);
  ASSERT_TRUE(TallennaLajiketiedosto(tiedosto()));
  EXPECT_EQ(test::readFile(tiedosto()), tietue);
}

TEST_F(Varieties, FileOfWrongLengthIsRefusedAndNothingChanges) {
  // An empty file, one byte either side of a record, a length between records, and 175 bytes,
  // which is three records and one byte. Only a whole, non-zero number of records is accepted.
  for (const int pituus : {0, 57, 59, 100, 58 * 3 + 1}) {
    SCOPED_TRACE(pituus);
    // The bytes come from good records, four of them or 232 bytes, so the length is the only thing
    // that can be refused.
    const QByteArray sisalto = (kOhraTietue.repeated(4)).left(pituus);
    test::writeFile(tiedosto(), sisalto);
    gLajikkeet = {lajikePaikanpitaja(), lajike(QStringLiteral("Vanha"), 1, 2, 3, 4, 5)};
    const auto ennen = gLajikkeet;
    test::MessageScript script;
    script.then(ui::Ok);
    EXPECT_FALSE(LueLajiketiedosto(tiedosto()));
    EXPECT_EQ(script.lastText(), QStringLiteral("Lajiketiedostoa ei pystytä lukemaan"));
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
    // The catalogue must be replaced only after the file has been accepted. A read that cleared it
    // first would lose the user's varieties on a bad file.
    EXPECT_EQ(gLajikkeet, ennen);
    EXPECT_EQ(test::readFile(tiedosto()), sisalto);
  }
  // 116 bytes are two records.
  test::writeFile(tiedosto(), kOhraTietue + kPaikanpitajaTietue);
  // The first record here is an ordinary variety: the read does not ask for the placeholder in
  // first place.
  EXPECT_TRUE(LueLajiketiedosto(tiedosto()));
  EXPECT_EQ(gLajikkeet.size(), 2u);
}

TEST_F(Varieties, RecordWithAValueThatIsNoNumberIsRefused) {
  const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (int field = 0; field < 4; ++field) {
    for (const float x : values) {
      SCOPED_TRACE(std::to_string(field) + " " + std::to_string(x));
      QByteArray vaurioitunut = kOhraTietue;
      // Overwrites one single of the record with the exact bits of the value. Field 2, for
      // example, starts at 40 + 4 * 2 = 48.
      qToLittleEndian(std::bit_cast<quint32>(x), vaurioitunut.data() + 40 + 4 * field);
      // The damaged record comes second, after a good one, so a read that filled the catalogue as
      // it went would already have changed it.
      test::writeFile(tiedosto(), kPaikanpitajaTietue + vaurioitunut);
      gLajikkeet = {lajikePaikanpitaja(), lajike(QStringLiteral("Vanha"), 1, 2, 3, 4, 5)};
      const auto ennen = gLajikkeet;
      test::MessageScript script;
      script.then(ui::Ok);
      EXPECT_FALSE(LueLajiketiedosto(tiedosto()));
      EXPECT_EQ(script.texts(), QStringList{QStringLiteral("Lajiketiedostoa ei pystytä lukemaan")});
      EXPECT_EQ(gLajikkeet, ennen);
    }
  }
}

TEST_F(Varieties, CatalogueWithAValueThatIsNoNumberIsNotSaved) {
  // Stored as Null, it would leave the whole catalogue unreadable.
  ASSERT_TRUE(LueLajikkeet());
  // The read puts the shipped varieties into memory, and this copy is what the table must still
  // hold after the refused save.
  const auto tallennettu = gLajikkeet;
  gLajikkeet.push_back(
      lajike(QStringLiteral("Rikki"), 1, std::numeric_limits<float>::quiet_NaN(), 3, 4, 5));
  {
    test::MessageScript script;
    script.then(ui::Ok);
    EXPECT_FALSE(TallennaLajikkeet());
    EXPECT_EQ(script.lastText(), QStringLiteral("Virheellinen luku"));
  }
  // Read again from the database: the refusal must come without any change to the stored rows.
  EXPECT_TRUE(LueLajikkeet());
  EXPECT_EQ(gLajikkeet, tallennettu);
}

// Another program holds the variety file under a lease: the read is told
// at once from its own open, no second open waits for the holder to let go.
TEST_F(Varieties, AFileAnotherProgramHoldsIsToldWithoutWaiting) {
  test::writeFile(tiedosto(), kOhraTietue);
  // Through this pipe the child says whether it got the lease, so the parent does not open the
  // file before the lease is in place.
  int valmis[2];
  ASSERT_EQ(::pipe(valmis), 0);
  const pid_t haltija = ::fork();
  ASSERT_GE(haltija, 0);
  if (haltija == 0) {
    // The lease's break is signalled to its holder, which keeps it.
    ::signal(SIGIO, SIG_IGN);
    const int fd = ::open(QFile::encodeName(tiedosto()).constData(), O_RDONLY);
    // A write lease is granted only while nobody else has the file open. From then on a plain open
    // by another process waits until the holder lets go or the kernel's time runs out.
    const char otettu = ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? '1' : '0';
    (void)!::write(valmis[1], &otettu, 1);
    ::pause();
    ::_exit(0);
  }
  // The child sleeps in pause() and never ends by itself. The guard kills and reaps it on every
  // way out of the test, a failed ASSERT or the skip included.
  const auto loppuun = qScopeGuard([&] {
    ::kill(haltija, SIGKILL);
    ::waitpid(haltija, nullptr, 0);
  });
  char otettu = '0';
  // Blocks until the child has tried for the lease.
  ASSERT_EQ(::read(valmis[0], &otettu, 1), 1);
  ::close(valmis[0]);
  ::close(valmis[1]);
  if (otettu != '1') GTEST_SKIP() << "no leases on this file system";
  // The read runs in a child process with a 20 second alarm, so an open that waits kills that
  // child instead of hanging the test. The time is shorter than the 45 seconds Linux by default
  // gives a lease holder, after which a waiting open would go through.
  const int koodi = test::runInChild([&] {
    ::alarm(20);
    test::MessageScript script;
    script.then(ui::Cancel);
    if (LueLajiketiedosto(tiedosto())) return 1;
    return script.texts() == QStringList{QStringLiteral("Laitteen kirjoitus- tai lukuvirhe.")} ? 0
                                                                                               : 2;
  });
  EXPECT_EQ(koodi, 0) << "-1: an open waited for the lease; 1: read; 2: other words";
}

TEST_F(Varieties, MissingFileAndMissingFolder) {
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok);
  // The size of 2 expected below counts this record on top of one already there, so the catalogue
  // must hold a single record on entry.
  gLajikkeet.push_back(lajike(QStringLiteral("Jää"), 1, 1, 1, 1, 1));
  EXPECT_FALSE(LueLajiketiedosto(tiedosto()));
  EXPECT_EQ(script.lastText(), QStringLiteral("Lajiketiedostoa ei löydy."));
  EXPECT_EQ(gLajikkeet.size(), 2u);

  // The parent folder does not exist, and the save must report that rather than create it.
  const QString eiKansiota = folder.file(QStringLiteral("ei_ole/lajike.lke"));
  EXPECT_FALSE(TallennaLajiketiedosto(eiKansiota));
  EXPECT_EQ(script.lastText(),
            QStringLiteral("Lajiketiedostoa ei pystytä tallentamaan. Oikeaa tiedostoa tai "
                           "alihakemistoa ei löydy."));
  EXPECT_EQ(script.shown()[1].icon, ui::Icon::Warning);
  EXPECT_FALSE(QFileInfo::exists(eiKansiota));
}

TEST_F(Varieties, FailedWriteKeepsTheOldFileUntilTheUserRetries) {
  const QByteArray vanha = kOhraTietue;
  test::writeFile(tiedosto(), vanha);
  gLajikkeet = {lajikePaikanpitaja(), lajike(QStringLiteral("Uusi"), 1, 2, 3, 4, 5)};

  // Given up: the old file stays whole.
  failVarietyFileWritesForTest(1);
  {
    test::MessageScript script;
    script.then(ui::Cancel);
    EXPECT_FALSE(TallennaLajiketiedosto(tiedosto()));
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.lastText(), QStringLiteral("Laitteen kirjoitus- tai lukuvirhe."));
    EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(test::readFile(tiedosto()), vanha);
  }
  // Retried twice: the third attempt writes the file.
  failVarietyFileWritesForTest(2);
  {
    test::MessageScript script;
    script.then(ui::Retry).then(ui::Retry);
    EXPECT_TRUE(TallennaLajiketiedosto(tiedosto()));
    EXPECT_EQ(script.count(), 2);
    // 116 bytes are the two new records, so the old 58-byte file has been replaced.
    EXPECT_EQ(test::readFile(tiedosto()).size(), 116);
  }
}

TEST_F(Varieties, AFullDiskKeepsTheOldFileAndSaysTheDiskIsFull) {
  const QByteArray vanha = kPaikanpitajaTietue + kOhraTietue;
  test::writeFile(tiedosto(), vanha);
  gLajikkeet = {lajikePaikanpitaja()};
  // Eleven records need 638 bytes, while the limit below is the 116 bytes of the old file. The
  // write therefore starts and fails part way.
  for (int i = 0; i < 10; ++i) gLajikkeet.push_back(lajike(QStringLiteral("Uusi"), 1, 2, 3, 4, 5));
  const int tulos = test::runWithFileSizeLimit(vanha.size(), [&] {
    test::MessageScript script;
    script.then(ui::Cancel);
    if (TallennaLajiketiedosto(tiedosto())) return 0;
    return script.texts() == QStringList{QStringLiteral("Levyasema on täysi.")} ? 1 : 2;
  });
  EXPECT_EQ(tulos, 1) << "0: written anyway, 2: another message";
  EXPECT_EQ(test::readFile(tiedosto()), vanha);
  // A working copy whose name begins with a dot is hidden, so QDir::Hidden is needed for it to
  // show here.
  EXPECT_EQ(QDir(folder.path()).entryList({".lajike*"}, QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(Varieties, FolderInPlaceOfTheFileIsAFileError) {
  // Makes a folder with the very name of the variety file, so the path exists but cannot be
  // written as a file.
  QDir().mkpath(tiedosto());
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_FALSE(TallennaLajiketiedosto(tiedosto()));
  EXPECT_EQ(script.lastText(), QStringLiteral("Väärä polku tai tiedostonimi."));
  EXPECT_TRUE(QFileInfo(tiedosto()).isDir());
}

// ---------------------------------------------------------------- variety database

TEST_F(Varieties, DatabaseIsTheProgramFolders) {
  EXPECT_EQ(lajiketietokanta(), folder.file(QStringLiteral("lajike.mdb")));
  tOhjelmanAsetukset a;
  a.sOhjelmaKansio = QStringLiteral("/x/kansio");
  // The path is formed from the settings at each call, so swapping them is enough to see it move.
  // They are put back by hand, as TearDown does not restore them.
  const tOhjelmanAsetukset tallessa = gOhjelmanAsetukset;
  gOhjelmanAsetukset = a;
  EXPECT_EQ(lajiketietokanta(), QStringLiteral("/x/kansio/lajike.mdb"));
  gOhjelmanAsetukset = tallessa;
}

TEST_F(Varieties, ShippedCatalogueReadsAfterThePlaceholder) {
  test::MessageScript none;
  ASSERT_TRUE(LueLajikkeet());
  // The placeholder and twenty stored varieties. The database does not hold the placeholder; the
  // read puts it at element 0.
  ASSERT_EQ(gLajikkeet.size(), 21u);
  EXPECT_EQ(gLajikkeet[0], lajikePaikanpitaja());
  EXPECT_EQ(gLajikkeet[1].fdtxtLajike.str(), QStringLiteral("Ohra Vertti").leftJustified(40));
  EXPECT_EQ(gLajikkeet[1], lajike(QStringLiteral("Ohra Vertti"), 450, 48, 95, 227, 2025));
  // Compared exactly with the single 7.2f: the stored value must come back as the nearest single,
  // with no other rounding on the way.
  EXPECT_EQ(gLajikkeet[13].fdsgKgHa, 7.2f);
}

TEST_F(Varieties, StoredCatalogueReadsBackTheSameWithoutThePlaceholder) {
  const QString pitka = QStringLiteral("Syysvehnä Ceylon, oma siemen vuodelta 2024 B");  // 45
  gLajikkeet = {lajikePaikanpitaja(), lajike(pitka, 500, 44.5f, 95, 232.1f, 2024),
                lajike(QStringLiteral("Härkäpapu"), 50, 450, 92, 245, 0)};
  const auto tallennettu = gLajikkeet;
  test::MessageScript none;
  ASSERT_TRUE(TallennaLajikkeet());
  {
    db::Database d(lajiketietokanta());
    db::Recordset rs = d.openTable(QStringLiteral("tbLajikkeet"));
    // Three records in memory, two rows in the table: element 0 is left out of the save.
    EXPECT_EQ(rs.recordCount(), 2);
    // Stored with all forty characters, trailing blanks too.
    EXPECT_EQ(rs.field(QStringLiteral("fdtxtLajike")).toText(), pitka.left(40));
    rs.moveNext();
    EXPECT_EQ(rs.field(QStringLiteral("fdtxtLajike")).toText(),
              QStringLiteral("Härkäpapu").leftJustified(40));
  }
  ASSERT_TRUE(LueLajikkeet());
  // Equal as a whole: the placeholder is back in front, the rows keep their order, and a single
  // such as 232.1 survives the round trip unchanged.
  EXPECT_EQ(gLajikkeet, tallennettu);
  EXPECT_TRUE(OnkoLajike(pitka.left(40)));

  // The placeholder alone empties the table; reading it then answers no quietly.
  gLajikkeet = {lajikePaikanpitaja()};
  ASSERT_TRUE(TallennaLajikkeet());
  // This extra record must be gone after the read, although the read answers false.
  gLajikkeet.push_back(lajike(QStringLiteral("x"), 0, 0, 0, 0, 0));
  EXPECT_FALSE(LueLajikkeet());
  EXPECT_EQ(gLajikkeet, std::vector<tLajike>{lajikePaikanpitaja()});
  EXPECT_EQ(none.count(), 0);
}

TEST_F(Varieties, MissingDatabaseIsNamedInCapitals) {
  QFile::remove(lajiketietokanta());
  gLajikkeet.push_back(lajike(QStringLiteral("x"), 0, 0, 0, 0, 0));
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok);
  EXPECT_FALSE(LueLajikkeet());
  // A failed read does not keep the old varieties: only the placeholder is left.
  EXPECT_EQ(gLajikkeet.size(), 1u);
  gLajikkeet.push_back(lajike(QStringLiteral("x"), 0, 0, 0, 0, 0));
  EXPECT_FALSE(TallennaLajikkeet());
  const QString viesti = QStringLiteral("Lajiketietokantaa LAJIKE.MDB ei löydy ohjelmakansiosta.");
  EXPECT_EQ(script.texts(), (QStringList{viesti, viesti}));
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
  // Opening a missing file with SQLite's default flags would create an empty one, so neither the
  // read nor the save may get that far.
  EXPECT_FALSE(QFileInfo::exists(lajiketietokanta()));
}

TEST_F(Varieties, UnreadableTableGivesTheErrorReportAndThePlaceholder) {
  // Each statement spoils the table in its own way: a missing value gives error 94, a year of
  // 40000 is past the 16-bit limit of 32767 and gives overflow, 6, and a missing table gives 3078.
  struct Case {
    const char* sql;
    int number;
  } cases[] = {
      {"UPDATE tbLajikkeet SET fdtxtLajike = NULL WHERE rowid = 3", 94},
      {"UPDATE tbLajikkeet SET fdiMinkaVuodenSiementa = 40000 WHERE rowid = 2", 6},
      {"DROP TABLE tbLajikkeet", 3078},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    // Each case starts from a fresh database. QFile::copy does not overwrite, so the old file has
    // to go first.
    QFile::remove(lajiketietokanta());
    QFile::copy(test::TempPlan::dataFile(QStringLiteral("lajike.mdb")), lajiketietokanta());
    test::rawSql(lajiketietokanta(), QString::fromLatin1(c.sql));
    test::MessageScript script;
    script.then(ui::Ok).then(ui::Ok);
    EXPECT_FALSE(LueLajikkeet());
    ASSERT_EQ(script.count(), 2);
    EXPECT_TRUE(script.texts()[0].startsWith(
        QStringLiteral("Virhe ohjelman toiminnassa lomakkeella 'Lue lajikkeet'. ")));
    // The number is written with a blank in front of it, so two blanks follow the colon, as in
    // "numero:  94".
    EXPECT_TRUE(script.texts()[0].endsWith(QStringLiteral("Virheen numero: ") +
                                           QString::number(c.number).prepend(u' ')));
    EXPECT_EQ(script.texts()[1], QStringLiteral("Virhe luettaessa lajiketiedostoa"));
    EXPECT_EQ(script.shown()[1].icon, ui::Icon::Information);
    // Rows read before the failing one must not stay: the catalogue is either complete or the
    // placeholder alone.
    EXPECT_EQ(gLajikkeet, std::vector<tLajike>{lajikePaikanpitaja()});
  }
}

// A damaged file of the program folder is the disk's box naming it, as for
// every other data file, not a program error.
TEST_F(Varieties, ADamagedDatabaseGetsTheDiskBoxNamingIt) {
  const struct {
    const char* mika;
    std::function<void()> vahingoita;
  } tapaukset[] = {
      {"cut in half",
       [] {
         QFile f(lajiketietokanta());
         ASSERT_TRUE(f.resize(f.size() / 2));
       }},
      {"overwritten with text", [] { test::writeFile(lajiketietokanta(), "roskaa\n"); }},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    // A connection kept open from the previous case could go on using the removed file instead of
    // the new copy.
    db::closeIdleConnections();
    QFile::remove(lajiketietokanta());
    QFile::copy(test::TempPlan::dataFile(QStringLiteral("lajike.mdb")), lajiketietokanta());
    t.vahingoita();
    test::MessageScript script;
    script.then(ui::Ok).then(ui::Ok);
    EXPECT_FALSE(LueLajikkeet());
    ASSERT_EQ(script.count(), 2);
    EXPECT_TRUE(script.texts()[0].startsWith(
        "Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.\rVirhe nro. "))
        << script.texts()[0].toStdString();
    EXPECT_TRUE(script.texts()[0].contains(lajiketietokanta()));
    EXPECT_EQ(script.texts()[1], QStringLiteral("Virhe luettaessa lajiketiedostoa"));
    EXPECT_EQ(gLajikkeet, std::vector<tLajike>{lajikePaikanpitaja()});
  }
}

TEST_F(Varieties, FailedRewriteLeavesTheTableAsItWas) {
  // Write 1 is the delete, 2 and 3 the two rows: a failure at any of them
  // leaves the shipped rows, never a half-written or doubled table.
  gLajikkeet = {lajikePaikanpitaja(), lajike(QStringLiteral("a"), 1, 1, 1, 1, 1),
                lajike(QStringLiteral("b"), 2, 2, 2, 2, 2)};
  // With no connection left open, the file on disk can be compared byte by byte before and after.
  db::closeIdleConnections();
  const QByteArray ennen = test::readFile(lajiketietokanta());
  for (const int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    test::MessageScript script;
    script.then(ui::Ok);
    // The n-th write from here fails. The counter is set back to 0 right after the save, so
    // nothing later meets it.
    db::testing::failAtWrite(n);
    EXPECT_FALSE(TallennaLajikkeet());
    db::testing::failAtWrite(0);
    EXPECT_TRUE(script.lastText().startsWith(
        QStringLiteral("Virhe ohjelman toiminnassa lomakkeella 'Tallenna lajikkeet'. ")));
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("3043")));
    db::closeIdleConnections();
    // Same bytes, not merely the same rows: the delete and the inserts must be undone together.
    EXPECT_EQ(test::readFile(lajiketietokanta()), ennen);
  }
}

TEST_F(Varieties, OnkoLajikeComparesTrimmedNamesExactly) {
  // The stored name has blanks in front, so both sides need trimming for a match. Case still
  // counts, a part of a name is not enough, and the placeholder's dash is not taken for a variety.
  gLajikkeet = {lajikePaikanpitaja(), lajike(QStringLiteral("  Ohra Vertti"), 0, 0, 0, 0, 0)};
  struct Case {
    const char* nimi;
    bool on;
  } cases[] = {
      {"Ohra Vertti", true},  {"  Ohra Vertti   ", true},
      {"ohra vertti", false}, {"Ohra", false},
      {"-", false},           {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(OnkoLajike(QString::fromUtf8(c.nimi)), c.on) << c.nimi;
}

}  // namespace
