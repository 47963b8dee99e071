// SPDX-License-Identifier: MIT
// The checks that build a plan path from what the user typed, the plan-file
// check, the open-plan check and the copy under a new name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/PlanFilesFixture.h"
#include "frame/basTIEDOSTOT_tiedostot.h"
#include "platform/db/Database.h"
#include "support/LockHolder.h"
#include "support/MessageScript.h"
#include "support/TestFiles.h"

using namespace ralvo;

namespace {

// Tests the path from a typed name to a usable plan file: the rules for the name and extension,
// the building of a full path, the search for a name in use, the plan-file and open-plan checks,
// and the copy. The checks report in two ways at once, by a bool and by a warning box, and
// warningOf gathers both so that tables of cases can compare them. PlanFiles supplies real plans
// in a folder, which the tests then damage, lock or make read-only.
const QString kEiSuunnitelma =
    QStringLiteral("Lohkotietojen lukeminen levyltä ei onnistu. Tarkista tiedostonimi.");
const QString kAvoinna =
    QStringLiteral("Suunnitelma on avoinna. Sulje se ennen kuin korjaat, poistat tai korvaat sen.");

// Runs a check that may show one warning; gives the warning's text ("" for none).
template <class F>
QString warningOf(F&& check, bool& result) {
  // The script must be in place before check() runs, because the box is shown during that call.
  // The bool goes out through result since the return value is taken by the text.
  test::MessageScript script;
  script.acceptAll();
  result = check();
  if (script.count() == 0) return {};
  // A failure here is counted against the calling test, and the SCOPED_TRACE of its loop tells
  // which case it was. More than one box for a single check is an error.
  EXPECT_EQ(script.count(), 1);
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning);
  return script.lastText();
}

}  // namespace

TEST(Tiedostonimi, NameRules) {
  const QString eiMerkkeja =
      QStringLiteral("Tiedostonimessä sallitaan vain aakkosmerkkejä, numeroita ja välilyönti.");
  // The order of the rules shows where two would apply. ".s90" and "A.s9" both have 4 characters,
  // but the first is told that its base is missing and the second that it is too short; "A.s90"
  // with 5 passes. 31 x's with ".s90" and "TILA." with 30 zeros are both 35 long, but the first is
  // refused for its base and the second for the whole name. 30 x's with ".s90" is the longest
  // accepted here.
  const struct {
    QString nimi;
    QString viesti;  // empty: accepted
  } cases[] = {
      {"TILA.s90", ""},
      {"Ä Ö_~9 äö.s90", ""},
      {"A.s90", ""},
      {QString(30, 'x') + ".s90", ""},
      {QString(31, 'x') + ".s90", "Tiedostonimen alkuosassa saa olla enintään 30 kirjainta. "},
      {".s90", "Tiedostonimen alkuosa puuttuu. "},
      {"A.s9", "Tiedostonimi on liian lyhyt."},
      {"TILA." + QString(30, '0'), "Tiedostonimi on liian pitkä."},
      {"koe-tila.s90", eiMerkkeja},
      {"Åke.s90", eiMerkkeja},
      {"tila(2).s90", eiMerkkeja},
      {"TILA.sZ0", "Tiedostonimessä sallitaan vain aakkosmerkkejä ja numeroita."},
      {"TILA.s_0", "Tiedostonimessä sallitaan vain aakkosmerkkejä ja numeroita."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi.toStdString());
    bool ok = false;
    EXPECT_EQ(warningOf([&] { return TarkistaTiedostonimi(c.nimi); }, ok), c.viesti);
    // Accepted and silent go together: true comes without a box, false with one.
    EXPECT_EQ(ok, c.viesti.isEmpty());
  }
}

TEST(Tiedostonimi, ExtensionFromTheFirstPointCaseIgnored) {
  // The extension runs from the first point to the end, so "tila.s90.bak" has ".s90.bak" and is
  // refused. A name without a point has a wrong extension; the message about a missing one is for
  // the empty name.
  const struct {
    QString nimi, viesti;
  } cases[] = {
      {"tila.s90", ""},
      {"TILA.S90", ""},
      {"", "Tarkennin puuttuu"},
      {"tila.txt", "Väärä tarkennin"},
      {"tila.s90.bak", "Väärä tarkennin"},
      {"tila", "Väärä tarkennin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi.toStdString());
    bool ok = false;
    EXPECT_EQ(warningOf([&] { return TarkistaTarkennin(c.nimi, ".s90"); }, ok), c.viesti);
    EXPECT_EQ(ok, c.viesti.isEmpty());
  }
}

TEST(Tiedostonimi, PathFromWhatWasTyped) {
  QTemporaryDir dir;
  const QString nykyinen = dir.filePath("tilat");
  // Makes both folders in one call. None of the plan files in the table exist, so a path is built
  // from existing folders and does not need an existing file.
  ASSERT_TRUE(QDir().mkpath(nykyinen + "/ala"));
  // A relative path starts from nykyinen and ".." is resolved away: "../TILA.s90" from tilat gives
  // TILA.s90 in the folder above. An absolute path stands as it is, and the extension keeps the
  // case it was typed in. A refused name gives an empty path.
  const struct {
    QString kirjoitettu, polku, viesti;
  } cases[] = {
      {"TILA.s90", nykyinen + "/TILA.s90", ""},
      {"ala/TILA.s90", nykyinen + "/ala/TILA.s90", ""},
      {"../TILA.s90", dir.filePath("TILA.s90"), ""},
      {dir.filePath("tilat/ala/Koe.S90"), nykyinen + "/ala/Koe.S90", ""},
      {"puuttuu/TILA.s90", "", "Väärä polku."},
      {"TILA.txt", "", "Väärä tarkennin"},
      {"ala/koe-1.s90", "",
       "Tiedostonimessä sallitaan vain aakkosmerkkejä, numeroita ja välilyönti."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kirjoitettu.toStdString());
    test::MessageScript script;
    script.acceptAll();
    EXPECT_EQ(MuodostaPolku(c.kirjoitettu, nykyinen, ".s90"), c.polku);
    // This also covers the accepted cases, where no box may appear and the last text stays empty.
    EXPECT_EQ(script.lastText(), c.viesti);
  }
}

TEST(Tiedostonimi, NameInUseWhateverTheExtensionsCase) {
  QTemporaryDir dir;
  // Only the upper-case extension is on disk, while the questions below use the lower-case one.
  test::writeFile(dir.filePath("TILA.S90"), "x");
  bool kaytossa = false;
  EXPECT_EQ(warningOf([&] { return NimiKaytossa(dir.filePath("TILA.s90")); }, kaytossa),
            "Antamasi nimi (tai sen alkuosa) on jo käytössä. Muuta nimeä tai hakemistoa");
  EXPECT_TRUE(kaytossa);
  // The base keeps its case: another base is another name.
  EXPECT_EQ(warningOf([&] { return NimiKaytossa(dir.filePath("tila.s90")); }, kaytossa), "");
  EXPECT_FALSE(kaytossa);
  // The answer is the path as it stands on disk, not as it was asked for, so the caller can open
  // the file it found.
  EXPECT_EQ(findFileIgnoringExtensionCase(dir.filePath("TILA.s90")), dir.filePath("TILA.S90"));
}

TEST(Suunnitelmatiedosto, OnlyADatabaseWithThePlanTablesPasses) {
  test::PlanFiles f;
  const QString plan = f.plan("TILA.s90");
  const QString teksti = f.folder.file("muistio.s90");
  test::writeFile(teksti, "ei suunnitelma");
  const QString eiViljaa = f.plan("vanha.s90");
  // Leaves a sound database that lacks one of the plan tables. Being a database is not enough to
  // pass.
  test::rawSql(eiViljaa, "DROP TABLE VILJA");
  // A complete plan under the wrong extension: here the name alone causes the refusal.
  const QString vaaraNimi = f.plan("tila.db");
  const struct {
    QString polku;
    bool suunnitelma;
  } cases[] = {
      {plan, true},       {teksti, false},
      {eiViljaa, false},  {f.folder.file("puuttuu.s90"), false},
      {vaaraNimi, false}, {f.folder.path(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.polku.toStdString());
    bool ok = false;
    EXPECT_EQ(warningOf([&] { return OnkoSuunnitelmatiedosto(c.polku); }, ok),
              c.suunnitelma ? "" : kEiSuunnitelma);
    EXPECT_EQ(ok, c.suunnitelma);
  }
}

TEST(Suunnitelmatiedosto, APlanCutShortIsCalledDamaged) {
  test::PlanFiles f;
  const QString plan = f.plan("TILA.s90");
  {
    QFile file(plan);
    // The start of the file is intact and the rest is gone, so it is told apart from a file that
    // was no plan to begin with: the user is advised to restore a backup instead of checking the
    // name.
    ASSERT_TRUE(file.resize(file.size() / 2));
  }
  // Starts as true so that the false checked at the end must come from the check.
  bool ok = true;
  EXPECT_EQ(warningOf([&] { return TarkistaSuunnitelmatiedosto(plan); }, ok),
            "Suunnitelmatiedosto TILA.s90 on vioittunut, eikä sitä voida lukea. Palauta "
            "suunnitelma varmuuskopiosta.");
  EXPECT_FALSE(ok);
}

TEST(Suunnitelmatiedosto, ReadOnlyPlanIsTestedOnAPrivateCopyThatIsRemoved) {
  test::PlanFiles f;
  const QString plan = f.plan("TILA.s90");
  ASSERT_TRUE(QFile::setPermissions(plan, QFile::ReadOwner | QFile::ReadGroup));
  QTemporaryDir tmp;
  const QByteArray oldTmp = qgetenv("TMPDIR");
  // On Unix Qt takes its temporary folder from TMPDIR. Pointing it to a new, empty folder makes
  // any copy left behind visible in the listing below.
  qputenv("TMPDIR", QFile::encodeName(tmp.path()));
  test::MessageScript none;
  // The plan passes without a box although its file cannot be written.
  EXPECT_TRUE(TarkistaSuunnitelmatiedosto(plan));
  EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  qputenv("TMPDIR", oldTmp);
  QFile::setPermissions(plan, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(Suunnitelmatiedosto, OpenHereOrInAnotherProcess) {
  test::PlanFiles f;
  const QString plan = f.plan("TILA.s90");
  bool auki = true;
  EXPECT_EQ(warningOf([&] { return SuunnitelmaAvoinna(plan, true); }, auki), "");
  EXPECT_FALSE(auki);
  {
    // Held by this same process. The scope releases it before the child asks for its own lock on
    // the plan.
    db::PlanLock lukko(plan);
    EXPECT_EQ(warningOf([&] { return SuunnitelmaAvoinna(plan, true); }, auki), kAvoinna);
    EXPECT_TRUE(auki);
  }
  // The child has to live until the check is done, since its lock ends with it; that is why it is
  // killed last.
  const pid_t toinen = test::holdPlanLockInChild(plan);
  EXPECT_EQ(warningOf([&] { return SuunnitelmaAvoinna(plan, true); }, auki), kAvoinna);
  EXPECT_TRUE(auki);
  test::killChild(toinen);
}

TEST(KopioiTiedosto, CopiesAPlanButNeverOntoItself) {
  test::PlanFiles f;
  const QString plan = f.plan("TILA.s90");
  test::setFarmName(plan, "Kotitila");
  test::MessageScript script;
  script.acceptAll();
  // Told, so that no one believes a backup was made.
  for (const QString& itse : {plan, f.folder.path() + "./TILA.s90"}) {
    EXPECT_FALSE(KopioiTiedosto(plan, itse));
    EXPECT_EQ(script.lastText(), "Kopiota ei tehty: '" + itse +
                                     "' on kopioitava tiedosto itse. Valitse toinen nimi tai "
                                     "kansio.");
  }
  // One warning for each refusal. The count is taken before the real copy, which needs no box.
  EXPECT_EQ(script.count(), 2);
  const QString kopio = f.folder.file("KOPIO.s90");
  {
    db::PlanLock auki(plan);  // an open plan is copied as it stands
    EXPECT_TRUE(KopioiTiedosto(plan, kopio));
  }
  // The farm name shows that the data written after the plan was made came along, and the row
  // counts that the tables are complete.
  EXPECT_EQ(test::farmName(kopio), "Kotitila");
  EXPECT_EQ(test::rowCounts(kopio), test::rowCounts(plan));
}

TEST(KopioiTiedosto, FailuresAreToldAndLeaveNoTarget) {
  test::PlanFiles f;
  const QString lahde = f.folder.file("vanha.kir");
  // Not a plan at all: the copy takes any file, so the failure comes from the writing and not from
  // a plan check.
  test::writeFile(lahde, QByteArray(200000, 'k'));
  const QString kohde = f.folder.file("uusi.kir");
  test::MessageScript script;
  script.acceptAll();
  // Here the very first write fails, so nothing has reached the target yet.
  ralvo::testing::failCopyAtWrite(1);
  EXPECT_FALSE(KopioiTiedosto(lahde, kohde));
  ralvo::testing::failCopyAtWrite(0);
  EXPECT_EQ(script.lastText(), "Ei voida tallentaa. Levy on täysi.");
  EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning);
  EXPECT_FALSE(QFile::exists(kohde));

  EXPECT_FALSE(KopioiTiedosto(f.folder.file("puuttuu.s90"), kohde));
  // Only the start is compared, because the error number follows it. A full disk has a text of its
  // own; a missing source gets this general one.
  EXPECT_TRUE(
      script.lastText().startsWith("Levyvirhe. Tiedostoa ei pystytä lukemaan tai "
                                   "tallentamaan.\rVirhe nro."));
  // Hidden files are listed too, and the pattern also matches longer names built around the
  // target's, so a temporary file named after it would be found.
  EXPECT_EQ(QDir(f.folder.path()).entryList({"*uusi*"}, QDir::Files | QDir::Hidden), QStringList{});
}
