// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "frame/PERUS_palvelut.h"
#include "frame/ProgramFolder.h"
#include "platform/ui/Shell.h"
#include "platform/ui/Wait.h"
#include "support/IsolatedTrash.h"
#include "support/MessageScript.h"
#include "support/QtPrinters.h"
#include "support/RecordingBrowser.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

using namespace ralvo;

// ---------------------------------------------------------------- waiting

TEST(Odota, TenSecondsEndAfterAboutFive) {
  // Started almost five seconds ago: the test waits only the rest of them.
  const qint64 start = ui::tickCount() - 4'900;
  // With 4,900 ms already gone, about 100 ms are left to wait. Only the lower bound is asserted,
  // so a slow machine cannot make the test fail.
  Odota(10, start);
  EXPECT_GE(ui::tickCount() - start, 5000);
}

// A zero timer fires only when the event loop runs, so the flag proves that events are processed
// even if the waiting time was over before the call.
TEST(Odota, MeasuresFromTheGivenStartAndProcessesEventsAtLeastOnce) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  Odota(1, ui::tickCount() - 60'000);  // long past: only one round of events
  EXPECT_TRUE(ran);

  const qint64 start = ui::tickCount();
  // Without a start time the wait counts from the call itself: 0.3 means 300 ms, and the elapsed
  // time must exceed it.
  Odota(0.3);
  EXPECT_GT(ui::tickCount() - start, 300);
}

// ---------------------------------------------------------------- help

namespace {

// A recording browser and a home page address; the address is cleared after.
struct Launcher : test::RecordingBrowser {
  // The address is shared by the whole process, so a test that left it set would change what later
  // tests see. Tying it to this object's lifetime clears it even when an ASSERT ends the test
  // early.
  Launcher() { asetaKotisivunOsoite(QStringLiteral("https://myyja.example/")); }
  ~Launcher() { asetaKotisivunOsoite({}); }
};

}  // namespace

TEST(AvaaKotisivu, OpensTheHomePageWithoutAMessage) {
  Launcher launcher;
  test::MessageScript script;
  // No answer is queued in the script, because a successful opening must not show a message at
  // all.
  AvaaKotisivu(nullptr);
  ASSERT_EQ(launcher.opened.size(), 1);
  EXPECT_EQ(launcher.opened[0], QUrl(kotisivunOsoite()));
  EXPECT_TRUE(ui::isWebAddress(launcher.opened[0]));
  EXPECT_EQ(script.count(), 0);
}

TEST(AvaaKotisivu, FailureAndARefusedAddressGiveTheWarning) {
  Launcher launcher;
  // The browser now reports failure, which is the first of the two ways to the same warning.
  launcher.result = false;
  {
    test::MessageScript script;
    script.then(ui::Ok);
    AvaaKotisivu(nullptr);
    EXPECT_EQ(script.lastText(), "Selaimen avaaminen ei onnistu. Virhe nro:  31");
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
  }
  // The browser works again, so the second warning can only come from the address. The record is
  // emptied first; if it stays empty, the file: address was turned down before the browser was
  // called.
  launcher.result = true;
  launcher.opened.clear();
  asetaKotisivunOsoite("file:///etc/passwd");
  test::MessageScript script;
  script.then(ui::Ok);
  AvaaKotisivu(nullptr);
  EXPECT_TRUE(launcher.opened.isEmpty());
  EXPECT_EQ(script.lastText(), "Selaimen avaaminen ei onnistu. Virhe nro:  31");
}

// ---------------------------------------------------------------- trash

TEST(PoistaRoskakoriin, MovesWithoutAskingAndFailsOnAMissingFile) {
  test::IsolatedTrash trash;
  test::MessageScript script;
  const QString path = trash.makeFile("Peltola.s90");
  // The second argument decides whether the user is asked. The result is 6 when the file was moved
  // and 7 when it could not be.
  EXPECT_EQ(PoistaRoskakoriin(path, false, true), 6);
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(QFileInfo::exists(trash.trashFiles() + "/Peltola.s90"));

  // The first call has taken the file away, so the same path now serves as the missing file. The
  // empty path must fail the same way, and the count below shows that none of the three calls gave
  // a message.
  EXPECT_EQ(PoistaRoskakoriin(path, false, false), 7);
  EXPECT_EQ(PoistaRoskakoriin(QString(), false, false), 7);
  EXPECT_EQ(script.count(), 0);
}

TEST(PoistaRoskakoriin, AsksFirstWhenToldAndKeepsTheFileOnNo) {
  test::IsolatedTrash trash;
  const QString path = trash.makeFile("Peltola.s90");
  test::MessageScript script;
  // Answers are used in the order they are queued: No for the first call, Yes for the second. A No
  // returns 2 and leaves the file in place, which is why the second call can use the same path.
  script.then(ui::No).then(ui::Yes);
  EXPECT_EQ(PoistaRoskakoriin(path, true, false), 2);
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(script.lastText(), "Haluatko varmasti siirtää tiedoston " + path + " roskakoriin?");
  EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::YesNo);

  EXPECT_EQ(PoistaRoskakoriin(path, true, false), 6);
  EXPECT_FALSE(QFileInfo::exists(path));
}

// ---------------------------------------------------------------- LZ expansion

namespace {

// Builds a header of 14 bytes: 8 of signature, 2 single characters, then the expanded length from
// offset 10 with its lowest byte first. A length of 10000 (0x2710) is stored as 10 27 00 00.
QByteArray szddHeader(quint32 length) {
  QByteArray h("SZDD\x88\xF0\x27\x33", 8);
  h += 'A';
  h += 't';  // the missing last character of the name
  for (int i = 0; i < 4; ++i) h += char((length >> (8 * i)) & 0xFF);
  return h;
}

// An SZDD file whose stream is only literals: a control byte with one set
// bit per literal, then up to eight literals.
QByteArray szddLiterals(const QByteArray& plain) {
  QByteArray out = szddHeader(quint32(plain.size()));
  for (qsizetype i = 0; i < plain.size(); i += 8) {
    const QByteArray chunk = plain.mid(i, 8);
    // A full group of 8 gives the control byte 0xFF. mid() returns fewer bytes at the end of the
    // data, so a last group of 3 gives 0x07, with no bits set for literals that do not follow.
    out += char((1 << chunk.size()) - 1);
    out += chunk;
  }
  return out;
}

// The i / 13 term keeps the pattern from repeating every 256 bytes, so a block that was lost,
// doubled or put in the wrong place would show in the comparison.
QByteArray sample(int size) {
  QByteArray b;
  for (int i = 0; i < size; ++i) b += char((i * 7 + i / 13) & 0xFF);
  return b;
}

}  // namespace

TEST(PuraTiedosto, ExpandsLiteralsAcrossManyBlocksAndReplacesAnOldTarget) {
  QTemporaryDir dir;
  const QByteArray plain = sample(10'000);
  test::writeFile(dir.filePath("LAJIKE.LK_"), szddLiterals(plain));
  test::writeFile(dir.filePath("lajike.lke"), "vanha");
  test::MessageScript script;
  ASSERT_TRUE(PuraTiedosto(dir.filePath("LAJIKE.LK_"), dir.filePath("lajike.lke")));
  EXPECT_EQ(test::readFile(dir.filePath("lajike.lke")), plain);
  // Hidden files are counted too, since a temporary file could be one. The two expected are the
  // source and the target.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
      << "no temporary file is left";
  // Temporary files are commonly created readable by their owner only. The finished target must be
  // readable by others too, however it was built.
  EXPECT_TRUE(QFileInfo(dir.filePath("lajike.lke")).permissions() & QFile::ReadOther);
}

TEST(PuraTiedosto, ExpandsBackReferencesIntoTheBlankFilledWindow) {
  // Four literals "abcd", then a match of 4 at window position 4080 (where
  // writing starts) and a match of 3 at position 0 (initial blanks).
  QByteArray file = szddHeader(11);
  // Control bits are used from the lowest up: four set bits for the literals, then clear bits for
  // the two matches.
  file += char(0x0F);
  file += "abcd";
  // The pair F0 F1 holds position 0xFF0 = 4080, with the upper digit of the second byte as the
  // high part of the position, and length 1 + 3 = 4. The pair 00 00 means position 0 and length 0
  // + 3 = 3. The output is then 4 + 4 + 3 = 11 bytes, as the header says.
  file += char(0xF0);
  file += char(0xF1);
  file += char(0x00);
  file += char(0x00);
  QTemporaryDir dir;
  test::writeFile(dir.filePath("a.tx_"), file);
  ASSERT_TRUE(PuraTiedosto(dir.filePath("a.tx_"), dir.filePath("a.txt")));
  EXPECT_EQ(test::readFile(dir.filePath("a.txt")), QByteArray("abcdabcd   "));
}

TEST(PuraTiedosto, BadSourceIsRefusedAndWritesNothing) {
  const QByteArray plain = sample(3000);
  const QByteArray good = szddLiterals(plain);
  QByteArray longer = good;
  // The length sits at offset 10 of the header. The explicit size 4 is needed because the bytes
  // contain zeros, where a plain C string would end.
  longer.replace(10, 4, QByteArray("\x10\x27\0\0", 4));  // says 10000 bytes
  const struct {
    const char* what;
    QByteArray bytes;
    bool readable;  // the header can be read
  } cases[] = {
      {"not compressed", plain, false},
      {"empty", QByteArray(), false},
      {"header cut short", good.left(9), false},
      {"data cut short", good.left(good.size() / 2), true},
      {"header promises more", longer, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString source = dir.filePath("data.ex_");
    const QString target = dir.filePath("data.exe");
    test::writeFile(source, c.bytes);
    test::MessageScript script;
    script.then(ui::Ok);
    EXPECT_FALSE(PuraTiedosto(source, target));
    // An unreadable header gives the reading warning. A good header followed by too little data
    // gives the expansion message, which has no icon.
    if (c.readable) {
      EXPECT_EQ(script.lastText(), "Tiedoston " + source + " purkaminen ei onnistu.");
      EXPECT_EQ(script.shown()[0].icon, ui::Icon::None);
    } else {
      EXPECT_EQ(script.lastText(), "Tiedostoa " + source + " ei voida lukea.");
      EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
    }
    // Just the source may remain: neither a partial target nor a hidden temporary file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.ex_"});
  }
}

TEST(PuraTiedosto, FailedExpansionLeavesAnOldTargetAsItWas) {
  QTemporaryDir dir;
  const QByteArray good = szddLiterals(sample(500));
  // The file has 14 + 500 + 63 = 577 bytes and loses the last 20. Its header is still good, so the
  // failure comes only once expansion is under way, when a target opened too early would already
  // have lost its old content.
  test::writeFile(dir.filePath("x.da_"), good.left(good.size() - 20));
  test::writeFile(dir.filePath("x.dat"), "vanha sisalto");
  test::MessageScript script;
  script.then(ui::Ok);
  EXPECT_FALSE(PuraTiedosto(dir.filePath("x.da_"), dir.filePath("x.dat")));
  EXPECT_EQ(test::readFile(dir.filePath("x.dat")), "vanha sisalto");
}

TEST(PuraTiedosto, MissingSourceAndUncreatableTargetGiveTheirMessages) {
  QTemporaryDir dir;
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
  const QString missing = dir.filePath("eiole.lk_");
  EXPECT_FALSE(PuraTiedosto(missing, dir.filePath("x")));
  EXPECT_EQ(script.lastText(), "Tiedostoa " + missing + " ei voida lukea.");

  // From here the source is good, so the failures belong to the target: first a folder that does
  // not exist, then a name already taken by a folder.
  test::writeFile(dir.filePath("a.tx_"), szddLiterals("abc"));
  const QString noFolder = dir.filePath("eikansiota/a.txt");
  EXPECT_FALSE(PuraTiedosto(dir.filePath("a.tx_"), noFolder));
  EXPECT_EQ(script.lastText(), "Kohdetiedostoa " + noFolder + " ei voida luoda.");
  EXPECT_EQ(script.shown()[1].icon, ui::Icon::Warning);

  QDir(dir.path()).mkdir("kansio");
  EXPECT_FALSE(PuraTiedosto(dir.filePath("a.tx_"), dir.filePath("kansio")));
  EXPECT_EQ(script.lastText(), "Kohdetiedostoa " + dir.filePath("kansio") + " ei voida luoda.");
}

// ---------------------------------------------------------------- folders and names

TEST(Kansiot, TemporaryFolderIsPrivateAndStaysForTheRun) {
  const QString t = TilapaisKansio();
  EXPECT_TRUE(t.endsWith('/'));
  EXPECT_TRUE(QFileInfo(t).isDir());
  // cleanPath drops the trailing slash; without it the two texts would differ even for the same
  // folder.
  EXPECT_NE(QDir::cleanPath(t), QDir::cleanPath(QDir::tempPath()));
  EXPECT_EQ(TilapaisKansio(), t);
}

TEST(Kansiot, WindowsAndSystemFoldersStandInWithATrailingSlash) {
  test::TempProgramFolder folder;
  EXPECT_EQ(WindowsKansio(), folder.path());
  EXPECT_TRUE(JarjestelmaKansio().endsWith('/'));
  EXPECT_TRUE(QFileInfo(JarjestelmaKansio()).isAbsolute());
}

TEST(Kansiot, FolderAndNameSplitAtTheLastSeparator) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"c:\\ralvo\\Peltola.s90", "c:\\ralvo\\", "Peltola.s90"},
      {"/home/viljo/ralvo/Peltola.s90", "/home/viljo/ralvo/", "Peltola.s90"},
      {"a:Peltola.s90", "a:", "Peltola.s90"},
      {"c:\\data/x:y", "c:\\data/x:", "y"},
      {"/home/viljo/", "/home/viljo/", ""},
      {"Peltola.s90", "", ""},
      {"", "", ""},
  };
  // The last of backslash, slash and colon is the separator, so "c:\data/x:y" splits after the
  // colon. The separator stays with the folder. Without one both parts are empty: "Peltola.s90"
  // alone does not come back as a name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ErotaKansio(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder));
    EXPECT_EQ(ErotaNimi(QString::fromUtf8(c.path)), QString::fromUtf8(c.name));
  }
}
