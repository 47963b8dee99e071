// SPDX-License-Identifier: MIT
// The settings file "RALVO2.INI", the window-geometry clamp and the recent
// plans list.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "frame/SettingsFile.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/Error.h"
#include "support/FileSizeLimit.h"
#include "support/MessageScript.h"
#include "support/OrdinaryUser.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// The start of the warning about a damaged file. The folder and the closing sentence are added
// where the text is compared.
const QString kVahingoittunut =
    QStringLiteral("Ohjelman asetustiedostoa \"RALVO2.INI\" ei voitu lukea kokonaan kansiosta ");

}  // namespace

TEST(Asetustiedosto, FirstStartWritesTheDefaultsWithoutAWord) {
  test::TempProgramFolder folder;
  // The file must be missing, not empty: an empty one counts as damaged and brings a warning.
  QFile::remove(folder.file("RALVO2.INI"));
  // A leftover entry in the global list shows that reading replaces the list even when there is no
  // file to read.
  gViimeisetSuunnitelmat = {QStringLiteral("/vanha.s90")};
  tOhjelmanAsetukset a;
  test::MessageScript script;  // no box
  ASSERT_TRUE(LueAlustustiedosto(a, folder.path()));
  EXPECT_EQ(a.sOhjelmaKansio, folder.path());
  EXPECT_EQ(a.sYhteinenKanta, folder.path() + "yhtr9.db");
  EXPECT_EQ(a.vYla, 12);
  EXPECT_EQ(a.vVasen, 12);
  EXPECT_EQ(a.vKorkeus, 7152);
  EXPECT_EQ(a.vLeveys, 9600);
  EXPECT_TRUE(gViimeisetSuunnitelmat.isEmpty());
  // The defaults are saved during the reading itself, in the order top, left, height, width, and
  // no line is written for recent plans.
  EXPECT_EQ(test::readFile(folder.file("RALVO2.INI")), QByteArray("12\r\n12\r\n7152\r\n9600\r\n"));
}

TEST(Asetustiedosto, RoundTripKeepsNumbersOrderAndTheCaseOfPaths) {
  test::TempProgramFolder folder;
  const QStringList viimeiset{QStringLiteral("/home/Maija/Tilat/Kotitila.s90"),
                              QStringLiteral("/tmp/pelto.S90")};
  // Sizes are rounded to the nearest whole number, not cut: 8000.4 is written as 8000 and 11999.6
  // as 12000. The recent plans are passed in as an argument here, whereas reading puts them in the
  // global list.
  ASSERT_TRUE(KirjoitaAlustustiedosto(folder.path(), 300, -45, 8000.4, 11999.6, viimeiset));
  EXPECT_EQ(test::readFile(folder.file("RALVO2.INI")),
            QByteArray("300\r\n-45\r\n8000\r\n12000\r\n"
                       "tiedosto=/home/Maija/Tilat/Kotitila.s90\r\n"
                       "tiedosto=/tmp/pelto.S90\r\n"));
  tOhjelmanAsetukset a;
  ASSERT_TRUE(LueAlustustiedosto(a, folder.path()));
  EXPECT_EQ(a.vYla, 300);
  EXPECT_EQ(a.vVasen, -45);  // clamping is the main window's business
  EXPECT_EQ(a.vKorkeus, 8000);
  EXPECT_EQ(a.vLeveys, 12000);
  EXPECT_EQ(gViimeisetSuunnitelmat, viimeiset);
}

TEST(Asetustiedosto, ReadingTakesWhatItCanAndDefaultsTheRest) {
  const struct {
    const char* name;
    // Bytes and not text, because the encoding is part of the cases. E4, 96 and 80 are "ä", a dash
    // and "€" in Windows-1252 but no valid UTF-8 here, and a UTF-8 mark at the start does not
    // change how they are read. The binary case gives its length because it begins with a zero
    // byte.
    QByteArray contents;
    double yla, vasen, korkeus, leveys;
    QStringList viimeiset;
    bool message;
  } cases[] = {
      {"blanks around numbers, LF only, no recent plans",
       " 100 \n\t200\n 5000\n6000 \n",
       100,
       200,
       5000,
       6000,
       {},
       false},
      {"a line without = is taken whole, an empty one dropped",
       "1\r\n2\r\n3\r\n4\r\n/a/eka.s90\r\n\r\ntiedosto=/b/x=y.s90\r\n", 1, 2, 3, 4,
       QStringList{"/a/eka.s90", "/b/x=y.s90"}, false},
      {"an eighth recent plan is never read",
       "1\r\n2\r\n3\r\n4\r\ntiedosto=1\r\ntiedosto=2\r\ntiedosto=3\r\ntiedosto=4\r\n"
       "tiedosto=5\r\ntiedosto=6\r\ntiedosto=7\r\ntiedosto=8\r\n",
       1, 2, 3, 4, QStringList{"1", "2", "3", "4", "5", "6", "7"}, false},
      {"not a number", "abc\r\n200\r\n3x\r\n6000\r\n", 12, 200, 7152, 6000, {}, true},
      {"cut short", "100\r\n20", 100, 20, 7152, 9600, {}, true},
      {"empty", "", 12, 12, 7152, 9600, {}, true},
      {"binary junk", QByteArray("\x00\xff\x13\r\n", 5), 12, 12, 7152, 9600, {}, true},
      // A file edited by hand: a UTF-8 mark is no character of the first
      // line, and what is not UTF-8 is Windows-1252.
      {"UTF-8 with its mark",
       "\xEF\xBB\xBF"
       "300\r\n2\r\n3\r\n4\r\ntiedosto=/a/Kes\xC3\xA4 \xE2\x80\x93 \xE2\x82\xAC.s90\r\n",
       300, 2, 3, 4, QStringList{"/a/Kesä – €.s90"}, false},
      {"Windows-1252", "1\r\n2\r\n3\r\n4\r\ntiedosto=/a/Kes\xE4 \x96 \x80.s90\r\n", 1, 2, 3, 4,
       QStringList{"/a/Kesä – €.s90"}, false},
      // Read cut, its numbers would pass for settings: none is taken.
      {"longer than a settings file can be",
       "1\r\n2\r\n3\r\n4\r\n" + QByteArray("tiedosto=/a.s90\r\n").repeated(4000),
       12,
       12,
       7152,
       9600,
       {},
       true},
      {"Windows-1252 behind a UTF-8 mark",
       "\xEF\xBB\xBF"
       "300\r\n2\r\n3\r\n4\r\ntiedosto=/a/Kes\xE4 \x96 \x80.s90\r\n",
       300, 2, 3, 4, QStringList{"/a/Kesä – €.s90"}, false},
  };
  // A bad number costs its own setting and no other: "3x" is not read as 3 but gives the default
  // 7152, while the 6000 after it is kept. A last line without a line end still counts, so the
  // file cut short gives 20 for the left edge.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempProgramFolder folder;
    test::writeFile(folder.file("RALVO2.INI"), c.contents);
    test::MessageScript script;
    if (c.message) script.then(ui::Ok);
    tOhjelmanAsetukset a;
    // Damage is reported with a box but is no failure, so the result is true for all these
    // contents.
    ASSERT_TRUE(LueAlustustiedosto(a, folder.path()));
    EXPECT_EQ(a.vYla, c.yla);
    EXPECT_EQ(a.vVasen, c.vasen);
    EXPECT_EQ(a.vKorkeus, c.korkeus);
    EXPECT_EQ(a.vLeveys, c.leveys);
    // The list is global and survives from case to case. The case with "abc" follows the one with
    // seven plans and expects none, so reading must empty the list first.
    EXPECT_EQ(gViimeisetSuunnitelmat, c.viimeiset);
    // An ASSERT, because the first shown box is looked at below and must exist.
    ASSERT_EQ(script.count(), c.message ? 1 : 0);
    if (c.message) {
      EXPECT_EQ(script.lastText(), kVahingoittunut + folder.path() +
                                       ". Puuttuvien asetusten tilalle otettiin oletusarvot.");
      EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
      // The word belongs to the message for a missing folder, which tells the user to install the
      // program again. A damaged file must not ask for that.
      EXPECT_FALSE(script.lastText().contains("asennettava"));
    }
  }
}

// A settings file kept elsewhere behind a link is written where the link
// ends once it was read as settings; a link to anything read as none (a
// user's document) is replaced by the program's own file, its target kept.
TEST(Asetustiedosto, ALinkIsWrittenThroughOnlyToWhatWasReadAsSettings) {
  test::TempProgramFolder folder;
  QTemporaryDir muualla;
  const QString linkki = folder.file("RALVO2.INI");
  const QString kohde = muualla.filePath("asetukset");
  const QByteArray uusi("3\r\n4\r\n7000\r\n9000\r\n");
  const struct {
    const char* mika;
    QByteArray kohteessa;
    bool seurataan;
  } tapaukset[] = {
      {"settings", "1\r\n2\r\n7000\r\n9000\r\n", true},
      {"a user's document", "oma teksti\n", false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    // QFile::link does not replace an existing file, so the name has to be free. In the second
    // round this removes the file the program wrote through or the link itself, never the target.
    QFile::remove(linkki);
    test::writeFile(kohde, t.kohteessa);
    ASSERT_TRUE(QFile::link(kohde, linkki));
    test::MessageScript script;
    // The document's line is no number, so reading it brings the warning about a damaged file.
    if (!t.seurataan) script.then(ui::Ok);
    tOhjelmanAsetukset a;
    // Reading has to come before writing: what was found here decides whether the write follows
    // the link.
    ASSERT_TRUE(LueAlustustiedosto(a, folder.path()));
    EXPECT_EQ(script.count(), t.seurataan ? 0 : 1);
    ASSERT_TRUE(KirjoitaAlustustiedosto(folder.path(), 3, 4, 7000, 9000, {}));
    EXPECT_EQ(QFileInfo(linkki).isSymLink(), t.seurataan);
    // Under the program's own name the new settings are found in both cases, through the link in
    // the first and in a plain file in the second.
    EXPECT_EQ(test::readFile(linkki), uusi);
    EXPECT_EQ(test::readFile(kohde), t.seurataan ? uusi : t.kohteessa);
  }
}

TEST(Asetustiedosto, WithoutAFolderTheProgramCannotGoOn) {
  test::MessageScript script;
  script.then(ui::Ok);
  tOhjelmanAsetukset a;
  // An empty folder name is what makes reading return false, unlike a missing or damaged file, for
  // which defaults are enough.
  EXPECT_FALSE(LueAlustustiedosto(a, QString()));
  // The unknown folder is named by a fixed text that ends in a blank, hence the blank before the
  // full stop.
  EXPECT_EQ(script.lastText(),
            "Ohjelman alustustiedoston \"RALVO2.INI\" lukeminen epäonnistuu hakemistosta "
            "Tuntematon hakemisto . Ohjelma on asennettava uudelleen.");
  EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
}

TEST(Asetustiedosto, AFailedWriteLeavesTheOldFileWhole) {
  test::TempProgramFolder folder;
  // A folder in the way of the temporary file makes the write fail.
  const QByteArray vanha("1\r\n2\r\n3\r\n4\r\n");
  test::writeFile(folder.file("RALVO2.INI"), vanha);
  // The first failure comes from a folder that does not exist; the second, below, from one in
  // which nothing can be created.
  EXPECT_FALSE(KirjoitaAlustustiedosto(folder.path() + "puuttuva/", 1, 1, 1, 1, {}));
  // The old file keeps its own write permission. It is the folder that refuses new files.
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
  // The result is stored and not asserted at once, so that the folder's permissions are restored
  // whatever happened.
  const bool kirjoitettu = KirjoitaAlustustiedosto(folder.path(), 9, 9, 9, 9, {"x"});
  // Without the write permission the contents of the temporary folder could not be deleted
  // afterwards.
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Root writes anyway; otherwise the old file must be untouched.
  if (!kirjoitettu) {
    EXPECT_EQ(test::readFile(folder.file("RALVO2.INI")), vanha);
  }
}

// The user made the file read-only: it is not rewritten at quit, and the
// failed save says why.
TEST(Asetustiedosto, AReadOnlyFileIsLeftAsItWasAndTheCauseTold) {
  test::TempProgramFolder folder;
  const QString tiedosto = folder.file("RALVO2.INI");
  const QByteArray vanha("1\r\n2\r\n3\r\n4\r\n");
  test::writeFile(tiedosto, vanha);
  // Permission bits do not stop root, so the folder and the file are handed to an ordinary user
  // and the write is tried as that user.
  test::giveToOrdinaryUser(folder.path());
  test::giveToOrdinaryUser(tiedosto);
  ASSERT_TRUE(QFile::setPermissions(tiedosto, QFile::ReadOwner | QFile::ReadGroup));
  const int tulos = test::runAsOrdinaryUser([&] {
    if (KirjoitaAlustustiedosto(folder.path(), 9, 9, 9, 9, {"x"})) return 1;
    // The reason is compared right after the failed write, inside the function, and just a number
    // comes out: 0 is the wanted result.
    return currentError().description == "RALVO2.INI: tiedosto on kirjoitussuojattu." ? 0 : 2;
  });
  EXPECT_EQ(tulos, 0) << "1: written anyway, 2: another reason";
  EXPECT_EQ(test::readFile(tiedosto), vanha);
  // Both owner bits are masked, so the check fails if the file became writable and also if it can
  // no longer be read.
  EXPECT_EQ(QFile::permissions(tiedosto) & (QFile::WriteOwner | QFile::ReadOwner),
            QFile::ReadOwner);
}

TEST(Asetustiedosto, AFullDiskLeavesTheOldFileWholeAndTellsWhy) {
  test::TempProgramFolder folder;
  // These lines come to 46 bytes, which is the size limit below. One of the new plan lines alone
  // takes 57, so the new contents cannot fit.
  const QByteArray vanha("100\r\n200\r\n8000\r\n10000\r\ntiedosto=/a/Vanha.s90\r\n");
  test::writeFile(folder.file("RALVO2.INI"), vanha);
  QStringList viimeiset;
  for (int i = 0; i < kViimeisiaEnintaan; ++i)
    viimeiset << QStringLiteral("/home/viljelija/Tilat/Suunnitelma numero %1.s90").arg(i);
  // Room for the old file, not for the new one.
  const int tulos = test::runWithFileSizeLimit(vanha.size(), [&] {
    // The codes differ from those of the test before: here 1 is the wanted result and 0 means that
    // the file was written.
    if (KirjoitaAlustustiedosto(folder.path(), 1, 2, 3, 4, viimeiset)) return 0;
    return currentError().description == QStringLiteral("Levyllä ei ole tarpeeksi tilaa.") ? 1 : 2;
  });
  EXPECT_EQ(tulos, 1) << "0: written anyway, 2: another reason";
  EXPECT_EQ(test::readFile(folder.file("RALVO2.INI")), vanha);
  // No temporary file may be left behind after the failure. Its name starts with a dot, so it is
  // listed only with QDir::Hidden.
  EXPECT_EQ(QDir(folder.path()).entryList({".RALVO2*"}, QDir::Files | QDir::Hidden), QStringList{});
}

TEST(IkkunanPaikka, ClampTable) {
  // 19200 / 1280 = 15 units to a pixel.
  const double leveys = 19200, korkeus = 14400;  // 1280 x 960 pixels at 96 DPI
  const struct {
    double yla, vasen, korkeus, leveys;
    double odYla, odVasen, odKorkeus, odLeveys;
  } cases[] = {
      {-200, 100, 3000, 5000, 12, 100, 7152, 9600},              // too small, above the screen
      {0, 0, 4000, 7000, 0, 0, 4000, 7000},                      // the smallest that stays
      {500, 600, 14401, 19201, 500, 600, 7152, 9600},            // beyond the screen
      {13400, 18200, 14400, 19200, 13400, 18200, 14400, 19200},  // at the limits
      {13401, 18201, 8000, 9000, 12, 12, 8000, 9000},            // less than 1000 left in view
      {100, -1, 8000, 9000, 100, 12, 8000, 9000},
  };
  // Position and size are judged apart: a window too large for the screen keeps its place, and one
  // placed too far out keeps its size. The limits for the place are 14400 - 1000 = 13400 and 19200
  // - 1000 = 18200.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.yla << " " << c.vasen << " " << c.korkeus << " " << c.leveys);
    tOhjelmanAsetukset a;
    a.vYla = c.yla;
    a.vVasen = c.vasen;
    a.vKorkeus = c.korkeus;
    a.vLeveys = c.leveys;
    // A value out of range gets its default and is not moved to the nearest limit: a top edge of
    // 13401 becomes 12, not 13400. With a left edge of -1 the top edge of 100 stays.
    RajaaIkkunanPaikka(a, leveys, korkeus);
    EXPECT_EQ(a.vYla, c.odYla);
    EXPECT_EQ(a.vVasen, c.odVasen);
    EXPECT_EQ(a.vKorkeus, c.odKorkeus);
    EXPECT_EQ(a.vLeveys, c.odLeveys);
  }
}

TEST(Tiedostolista, ClosedPlanGoesFirstOnceAndTheEighthDropsTheOldest) {
  QStringList l;
  for (const char* p : {"/a.s90", "/b.s90", "/c.s90"}) l = lisattyTiedostolistalle(l, p);
  EXPECT_EQ(l, (QStringList{"/c.s90", "/b.s90", "/a.s90"}));
  // A plan already in the list moves to the front, and the others keep their order.
  l = lisattyTiedostolistalle(l, "/a.s90");
  EXPECT_EQ(l, (QStringList{"/a.s90", "/c.s90", "/b.s90"}));
  // Paths keep their case; another case is another file.
  l = lisattyTiedostolistalle(l, "/A.s90");
  EXPECT_EQ(l, (QStringList{"/A.s90", "/a.s90", "/c.s90", "/b.s90"}));
  // Four more on top of four would make eight, so "/b.s90", the oldest, falls out and seven
  // remain.
  for (const char* p : {"/d", "/e", "/f", "/g"}) l = lisattyTiedostolistalle(l, p);
  EXPECT_EQ(l, (QStringList{"/g", "/f", "/e", "/d", "/A.s90", "/a.s90", "/c.s90"}));
}

TEST(Tiedostolista, CaptionShowsPlansOfTheProgramFolderByTheirPlaceInIt) {
  const QString kansio = "/home/maija/ralvo/";
  EXPECT_EQ(tiedostolistanOtsikko(1, "/home/maija/ralvo/Kotitila.s90", kansio), " 1. Kotitila.s90");
  EXPECT_EQ(tiedostolistanOtsikko(2, "/home/maija/ralvo/2024/pelto.s90", kansio),
            " 2. 2024/pelto.s90");
  EXPECT_EQ(tiedostolistanOtsikko(7, "/tmp/x.s90", kansio), " 7. /tmp/x.s90");
  // "Maija" and "maija" are different folders, so this plan lies outside the program folder and is
  // shown with its full path.
  EXPECT_EQ(tiedostolistanOtsikko(3, "/home/Maija/ralvo/x.s90", kansio),
            " 3. /home/Maija/ralvo/x.s90");
}
