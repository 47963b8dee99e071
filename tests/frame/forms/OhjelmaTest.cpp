// SPDX-License-Identifier: MIT
// The main window: start-up, the start window with the plan registry, the
// recent plans in the File menu, and shutdown.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "RalvoVersion.h"
#include "frame/ProgramFolder.h"
#include "frame/SettingsFile.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmAloitus.h"
#include "plandb/NameLists.h"
#include "plandb/basTIEDOSTOT_lajikkeet.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tLajike.h"
#include "plandb/tLohko.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "platform/DiskSteps.h"
#include "platform/TempFile.h"
#include "platform/TempSweep.h"
#include "platform/ui/Wait.h"
#include "platform/ui/forms/HelpWindow.h"
#include "platform/ui/forms/Twips.h"
#include "rules/FertilizerCatalogue.h"
#include "support/ChildProcess.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TempProgramFolder.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Starts the main window on a temporary program folder and checks its menus, its start window, its
// message boxes and the files it leaves. Kaynnistetty carries the common path: a test prepares
// files in the folder, calls aloita to start the program, and calls nayta where the first
// activation matters, as that is what opens the start window. MessageScript answers and records
// the message boxes, and functions set in kytkennat stand in for the plan window. Settings, recent
// plans, varieties and the program folder are globals, so tests set or clear the ones they rely
// on.
const QString kEiLoydy = QStringLiteral(
    "Haettavaa tiedostoa ei löydy levyltä. Tiedosto on poistettu tai kansio on väärä.");

// A file written a minute before this program started.
void kirjoitaEnnenAlkua(const QString& polku) {
  test::writeFile(polku, "x");
  // The program's start in whole seconds, less 60. A file written just now would be younger than
  // the running program and could not pass for a leftover of an earlier run.
  const time_t ennen = time_t(files::programStartNs() / 1000000000) - 60;
  const struct utimbuf t { ennen, ennen };
  ::utime(QFile::encodeName(polku).constData(), &t);
}

// A program folder and a main window started on it, splash wait left out.
struct Kaynnistetty {
  // Declared before the window so that it is destroyed after it: the window's folder is still
  // there while the window goes away.
  test::TempProgramFolder folder;
  std::unique_ptr<Ohjelma> ohjelma;

  // The order matters: kytke sets its functions before paivitaKomennot, which enables the commands
  // that have one, and both come before kaynnista. A failed ASSERT here returns from aloita only;
  // the calling test goes on.
  void aloita(const std::function<void(Ohjelma&)>& kytke = {}) {
    ohjelma = std::make_unique<Ohjelma>();
    ohjelma->avausikkunanKestoMs = 0;
    if (kytke) kytke(*ohjelma);
    ohjelma->paivitaKomennot();
    ASSERT_TRUE(ohjelma->kaynnista());
  }
  // Shows the main window and waits for its first activation.
  void nayta() {
    ohjelma->show();
    ohjelma->activateWindow();
    // Waits at most two seconds for the window system to activate the window, running events in
    // short turns. After a timeout it goes on without a failure of its own, so the caller's checks
    // must notice. The last turn lets the work queued by the activation run.
    const qint64 t0 = ui::tickCount();
    while (!ohjelma->isActiveWindow() && ui::tickCount() - t0 < 2000)
      ui::processEventsUntil(ui::tickCount(), 10);
    ui::processEventsUntil(ui::tickCount(), 10);
  }
  // Looked up by object name at each call, so it follows the present window. It needs aloita to
  // have run, and listanRivit uses the result without a null check.
  QListWidget* lista() const {
    return ohjelma->aloitus()->findChild<QListWidget*>("lstSuunnitelmat");
  }
  QStringList listanRivit() const {
    QStringList r;
    for (int i = 0; i < lista()->count(); ++i) r << lista()->item(i)->text();
    return r;
  }
  QToolButton* painike(int i) const {
    return ohjelma->aloitus()->findChild<QToolButton*>(QStringLiteral("imgPainike_%1").arg(i));
  }
  // One string for each action, in menu order: a separator as "name -", others as "name text".
  // Order, names and captions can then be compared in one go.
  QStringList tiedostovalikko() const {
    QStringList r;
    for (QAction* a : ohjelma->findChild<QMenu*>("mnuTiedosto")->actions())
      r << (a->isSeparator() ? a->objectName() + " -" : a->objectName() + " " + a->text());
    return r;
  }
};

}  // namespace

TEST(Kaynnistys, FreshFolderShowsTheStartWindowWithTheRegisteredPlans) {
  Kaynnistetty k;
  // Without a settings file the start has to fall back on its defaults, which are checked below.
  QFile::remove(k.folder.file("RALVO2.INI"));
  asetaOhjelmakansio(gOhjelmanAsetukset, k.folder.path());
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Mäkelä", "/tilat/Mäkelä.s90", QString("2024")));
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Aho", "/tilat/Aho.s90", QString("2024")));
  test::rawSql(
      k.folder.file("yhtr9.db"),
      "INSERT INTO SUUNNITELMAT (SuunTunnus, SuunPolku) VALUES (NULL, '/n.s90'), ('Ei', NULL)");
  // Emptied so that entries found after the start can only have been put there by it.
  gViljakasvit.clear();

  test::MessageScript script;  // a clean start shows no box
  k.aloita();
  EXPECT_EQ(k.ohjelma->windowTitle(), "Ralvo- viljelysuunnittelu");
  // A successful start only asks for the start window through this flag; the first activation
  // opens the window and clears the flag, as checked after nayta.
  EXPECT_TRUE(k.ohjelma->pubAvaaLista);
  EXPECT_FALSE(gViljakasvit.isEmpty());  // the fixed lists were filled
  // The version of the settings keeps the first two parts: a.b.c becomes a.b.
  EXPECT_EQ(gOhjelmanAsetukset.sVersio, QString(RALVO_VERSION).section('.', 0, 1));
  // The four lines are top, left, height and width, in twips. The size check below turns the last
  // two into pixels.
  EXPECT_EQ(test::readFile(k.folder.file("RALVO2.INI")),
            QByteArray("12\r\n12\r\n7152\r\n9600\r\n"));
  // Three of the four registry rows are listed. The row without a name shows as "?", the row
  // without a path is left out, and the year 2024 follows the name as -24. Aho comes before Mäkelä
  // although it was added later.
  EXPECT_EQ(k.listanRivit(), (QStringList{"?", "Aho -24", "Mäkelä -24"}));
  EXPECT_EQ(k.lista()->currentRow(), 0);
  EXPECT_EQ(gSuunnitelmienPolut.size(), 3);
  // A row carries its key in UserRole, and the key finds the path in gSuunnitelmienPolut; the
  // visible text is not used for that.
  EXPECT_EQ(gSuunnitelmienPolut.value(k.lista()->item(1)->data(Qt::UserRole).toString()),
            "/tilat/Aho.s90");
  EXPECT_EQ(k.ohjelma->size(), QSize(qRound(ui::twipsToPixels(9600, ui::Axis::X)),
                                     qRound(ui::twipsToPixels(7152, ui::Axis::Y))));

  EXPECT_FALSE(k.ohjelma->aloitus()->naytetaanko());
  k.nayta();
  EXPECT_TRUE(k.ohjelma->aloitus()->naytetaanko());
  EXPECT_TRUE(k.ohjelma->aloitus()->mbOnRuudulla);
  EXPECT_FALSE(k.ohjelma->pubAvaaLista);
  EXPECT_EQ(k.ohjelma->aloitus()->ikkuna()->windowTitle(), "Ralvo " + gOhjelmanAsetukset.sVersio);
  EXPECT_FALSE(k.ohjelma->mdiAlue()->background().texture().isNull());  // "tausta.bmp"
}

// A pipe at the background picture's name is no picture, and one at an icon
// of the program folder is none of the program's: the start goes on without
// them, never waiting on the pipe.
TEST(Kaynnistys, APipeAtTheBackgroundPictureIsNotWaitedOn) {
  for (const char* nimi : {"tausta.bmp", "kuvat/ico16Lopeta.png", "kuvat/ico16Uusi.png"}) {
    SCOPED_TRACE(nimi);
    Kaynnistetty k;
    const QString putki = k.folder.file(QLatin1String(nimi));
    // The shipped file has to go first, as mkfifo fails on a name that exists.
    QFile::remove(putki);
    ASSERT_EQ(::mkfifo(QFile::encodeName(putki).constData(), 0600), 0);
    test::MessageScript viestit;
    viestit.acceptAll();
    // Opening a pipe for reading blocks until someone writes to it, which would hang the whole
    // test run. In a child process the alarm ends such a wait after 20 seconds, and the parent
    // sees it as a code other than 0.
    const int koodi = test::runInChild([&] {
      ::alarm(20);
      k.aloita();
      // The ASSERT in aloita only records its failure in the child, so it is turned into an exit
      // code for the parent.
      return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(koodi, 0) << "-1: the start waited on the pipe; 1: it did not start";
  }
}

TEST(Kaynnistys, LoadsTheVarietiesAndEmptiesTheFarmTables) {
  gLajikkeet.clear();
  // Three entries here and no varieties above are the opposite of what the start should leave: one
  // farm entry and at least the placeholder variety.
  gTilatiedot.assign(3, tLohko{});
  Kaynnistetty k;
  k.aloita();
  EXPECT_EQ(gTilatiedot.size(), 1u);
  ASSERT_FALSE(gLajikkeet.empty()) << "at least the placeholder";
  EXPECT_EQ(gLajikkeet[0], lajikePaikanpitaja());
}

TEST(Kaynnistys, SweepsTheStaleTemporaryFilesOfTheProgramAndBackupFolders) {
  Kaynnistetty k;
  QTemporaryDir kopiot;
  // The backup folder lies outside the program folder and is known only through this file, so it
  // has to be written before the start.
  test::writeFile(k.folder.file("varmuuskopiot.ini"), "kansio=" + kopiot.path().toUtf8() + "\r\n");
  // Kept in a variable because the "-journal" file, which SQLite names after its database, must
  // carry the very same name.
  const QString suunR90 = files::tempName("suunR90.db", 0xabce);
  const QStringList jaanteet{
      k.folder.file(files::tempName("RALVO2.INI", 0xabcd)),
      k.folder.file(suunR90),
      k.folder.file(suunR90 + "-journal"),
      kopiot.filePath(files::tempName("Koti.s90", 0xabcf)),
  };
  // The user's own, one named in the form of the program's.
  const QStringList omat{k.folder.file("Koti.s90"), kopiot.filePath("Koti.s90"),
                         k.folder.file(".muistio.12345678.ralvo-tmp"),
                         kopiot.filePath(".muistio.12345678.ralvo-tmp")};
  // The user's files are made just as old as the leftovers, so it is not their age that spares
  // them. ".muistio.12345678.ralvo-tmp" even has the form of a temporary name, but for a file the
  // program does not write.
  for (const QString& p : jaanteet + omat) kirjoitaEnnenAlkua(p);
  k.aloita();
  for (const QString& p : jaanteet) EXPECT_FALSE(QFileInfo::exists(p)) << p.toStdString();
  for (const QString& p : omat) EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
}

// A killed roll-over leaves a plan-sized temporary file beside the new plan,
// wherever the user keeps plans.
TEST(Kaynnistys, SweepsTheFoldersOfTheRecentPlansToo) {
  Kaynnistetty k;
  QTemporaryDir tilat;
  const QString suunnitelma = tilat.filePath("Koti.s90");
  const QString jaanne = tilat.filePath(files::tempName("Uusi.s90", 0xabcd));
  // The recent plan's line is the start's only lead to the folder tilat, where the leftover lies
  // beside the plan.
  test::writeFile(k.folder.file("RALVO2.INI"),
                  "12\r\n12\r\n7152\r\n9600\r\ntiedosto=" + suunnitelma.toUtf8() + "\r\n");
  for (const QString& p : {suunnitelma, jaanne}) kirjoitaEnnenAlkua(p);
  k.aloita();
  EXPECT_EQ(gViimeisetSuunnitelmat, QStringList{suunnitelma});
  EXPECT_FALSE(QFileInfo::exists(jaanne));
  EXPECT_TRUE(QFileInfo::exists(suunnitelma));
}

TEST(Kaynnistys, AFullDiskAtTheFirstStartIsToldAsSuch) {
  // The program folder is shared by the whole process, so the earlier one is kept here and set
  // again at the end.
  const QString ennen = programFolder();
  QTemporaryDir kansio;
  // The disk fills up while the installed files are copied in.
  files::testing::setStepHook(
      [](files::testing::Step s) { return s == files::testing::Step::Write ? ENOSPC : 0; });
  // The hook answers ENOSPC to write steps and lets other steps through, so the copying fails for
  // lack of room and not for a missing folder.
  seedProgramFolder(kansio.path(), installedDataFolder());
  // Cleared before the window starts: the box checked below must come from the failed copying, not
  // from a write made during the start itself.
  files::testing::setStepHook({});
  setProgramFolder(kansio.path());
  test::MessageScript script;
  script.acceptAll();
  {
    Ohjelma o;
    o.avausikkunanKestoMs = 0;
    o.kytkennat.lataaLannoitteet = LataaLannoitteet;
    EXPECT_FALSE(o.kaynnista());
  }
  ASSERT_EQ(script.count(), 1) << script.texts().join("\n").toStdString();
  EXPECT_TRUE(script.lastText().startsWith("Ohjelmakansioon " + kansio.path() +
                                           "/ ei voitu kopioida tiedostoja "))
      << script.lastText().toStdString();
  // One part without a comma and four more after ", " make the five names; the number of the rest
  // follows after "ja". The pattern holds only while the folder's path has no comma.
  EXPECT_TRUE(script.lastText().contains(QRegularExpression(
      "^[^,]*(, [^,]*){4} ja [0-9]+ muuta\\. Levyllä ei ole tarpeeksi tilaa\\.$")))
      << "five names and how many more";
  EXPECT_TRUE(script.lastText().endsWith(". Levyllä ei ole tarpeeksi tilaa."));
  // A copy that failed leaves no half-written file under the real name, so the next seeding copies
  // it anew.
  EXPECT_FALSE(QFileInfo::exists(kansio.filePath("suunR90.db")));
  // The next start, with room, copies them and runs.
  seedProgramFolder(kansio.path(), installedDataFolder());
  setProgramFolder(ennen);
}

TEST(Kaynnistys, SplashStaysMoreThanThreeSecondsWhileEventsRun) {
  test::TempProgramFolder folder;
  Ohjelma o;  // the program's own wait
  bool nakyi = false;
  // The timer can fire during kaynnista only if the wait runs events. nakyi therefore tells two
  // things: the splash was visible after a second, and the program was not frozen meanwhile.
  QTimer::singleShot(1000, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "frmAvausikkuna" && w->isVisible()) nakyi = true;
  });
  const qint64 t0 = ui::tickCount();
  ASSERT_TRUE(o.kaynnista());
  EXPECT_GT(ui::tickCount() - t0, 3000);
  EXPECT_TRUE(nakyi);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "frmAvausikkuna");
}

TEST(Kaynnistys, SmallWindowOfTheSettingsIsEnlargedAndKeptOnScreen) {
  Kaynnistetty k;
  // Top -200, left 300, height 3000 and width 5000. The top is off the screen and becomes 12, the
  // left is usable and stays 300, and the width is raised to 9600.
  test::writeFile(k.folder.file("RALVO2.INI"), "-200\r\n300\r\n3000\r\n5000\r\n");
  k.aloita();
  EXPECT_EQ(gOhjelmanAsetukset.vYla, 12);
  EXPECT_EQ(gOhjelmanAsetukset.vVasen, 300);
  EXPECT_EQ(k.ohjelma->pos(), QPoint(qRound(ui::twipsToPixels(300, ui::Axis::X)),
                                     qRound(ui::twipsToPixels(12, ui::Axis::Y))));
  EXPECT_EQ(k.ohjelma->width(), qRound(ui::twipsToPixels(9600, ui::Axis::X)));
}

TEST(Kaynnistys, FailuresEndTheProgramOrStopStartUp) {
  {  // settings that cannot be read at all: two boxes and the end
    test::TempProgramFolder folder;
    // An empty program folder leaves no place to read the settings from.
    setProgramFolder({});
    test::MessageScript script;
    script.then(ui::Ok).then(ui::Ok);
    Ohjelma o;
    o.avausikkunanKestoMs = 0;
    EXPECT_FALSE(o.kaynnista());
    ASSERT_EQ(script.count(), 2);
    EXPECT_TRUE(script.texts()[0].endsWith("Ohjelma on asennettava uudelleen."));
    EXPECT_EQ(script.texts()[1], "Ohjelman suoritus loppuu virheeseen.");
    EXPECT_EQ(script.shown()[1].icon, ui::Icon::Critical);
    // Undoes the empty folder set above, so that the blocks after this one do not inherit it.
    setProgramFolder(folder.path());
  }
  {  // the catalogue loader said no: the program ends, the splash is gone
    Kaynnistetty k;
    // Built by hand, since aloita asserts that the start succeeds and here it has to fail.
    k.ohjelma = std::make_unique<Ohjelma>();
    k.ohjelma->avausikkunanKestoMs = 0;
    bool kysytty = false;
    k.ohjelma->kytkennat.lataaLannoitteet = [&] {
      kysytty = true;
      return false;
    };
    EXPECT_FALSE(k.ohjelma->kaynnista());
    EXPECT_TRUE(kysytty);
    // The splash has to be gone on this way out too, not only after a successful start.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_NE(w->objectName(), "frmAvausikkuna");
  }
  {  // an unreadable registry: the list is not opened by itself
    Kaynnistetty k;
    // Without the table the list cannot be filled. The start tells this in two boxes and still
    // succeeds, but pubAvaaLista stays false, so the first activation does not open the start
    // window.
    test::rawSql(k.folder.file("yhtr9.db"), "DROP TABLE SUUNNITELMAT");
    test::MessageScript script;
    script.then(ui::Ok).then(ui::Ok);
    k.aloita();
    ASSERT_EQ(script.count(), 2);
    EXPECT_TRUE(script.texts()[0].startsWith("Levyvirhe."));
    EXPECT_EQ(script.texts()[1], "Valmiiden suunnitelmien listaa ei pystytä luomaa");
    EXPECT_FALSE(k.ohjelma->pubAvaaLista);
    k.nayta();
    EXPECT_FALSE(k.ohjelma->aloitus()->naytetaanko());
    k.ohjelma->komento("mnuSuunnitelmalista")->trigger();  // "Lista" opens it
    EXPECT_TRUE(k.ohjelma->aloitus()->naytetaanko());
  }
}

TEST(Valikot, CommandsOfWindowsStillToComeAreDisabled) {
  Kaynnistetty k;
  k.aloita();
  for (const char* nimi :
       {"mnuUusi", "mnuAvaa", "mnuLannoitehinnat", "mnuLannoitevalikoima", "mnuKarjanlanta",
        "mnuKalkki", "mnuLajikkeet", "mnuLajikeN", "mnuNelislaskin", "mnuRivilaskin"}) {
    // An ASSERT, because the next line would follow a null pointer if the command were missing.
    ASSERT_NE(k.ohjelma->komento(nimi), nullptr) << nimi;
    EXPECT_FALSE(k.ohjelma->komento(nimi)->isEnabled()) << nimi;
  }
  // No function is set in kytkennat here. Buttons 0 to 3 and 7 are disabled without one, while 4
  // to 6 work on their own.
  for (int i : {0, 1, 2, 3, 7}) EXPECT_FALSE(k.painike(i)->isEnabled()) << i;
  for (int i : {4, 5, 6}) EXPECT_TRUE(k.painike(i)->isEnabled()) << i;
  EXPECT_EQ(k.ohjelma->komento("mnuLopeta")->text(), "&Lopeta");
  EXPECT_EQ(k.ohjelma->komento("mnuTietoja_1")->text(), "&Tietoja...");
}

TEST(Valikot, TheHomePageCommandFollowsTheSupplierFile) {
  {  // the shipped file names no address
    Kaynnistetty k;
    k.aloita();
    EXPECT_FALSE(k.ohjelma->komento("mnuAvaaKotisivut")->isEnabled());
  }
  Kaynnistetty k;
  // The address stands on the sixth line, after the name and four empty lines. The file is written
  // before aloita because the command's state is settled during the start.
  test::writeFile(k.folder.file("myyja.txt"), "Jälleenmyyjä\n\n\n\n\nhttps://myyja.example/\n");
  k.aloita();
  EXPECT_TRUE(k.ohjelma->komento("mnuAvaaKotisivut")->isEnabled());
}

TEST(Valikot, OpenCancelledBringsTheStartWindowBackOpenedLeavesItHidden) {
  Kaynnistetty k;
  // Answers for the two calls in turn: the first is a cancelled opening, the second an opened
  // plan. The function takes them from the front, so a third call would find nothing to take.
  std::vector<bool> vastaukset{false, true};
  QStringList pyydetyt;
  k.aloita([&](Ohjelma& o) {
    o.kytkennat.avaaSuunnitelma = [&](const QString& polku) {
      pyydetyt << polku;
      // The start window is already hidden when the plan window is asked for, so a refusal has to
      // bring it back.
      EXPECT_FALSE(k.ohjelma->aloitus()->naytetaanko());
      const bool v = vastaukset.front();
      vastaukset.erase(vastaukset.begin());
      return v;
    };
  });
  k.nayta();
  ASSERT_TRUE(k.ohjelma->komento("mnuAvaa")->isEnabled());
  k.ohjelma->komento("mnuAvaa")->trigger();
  EXPECT_TRUE(k.ohjelma->aloitus()->naytetaanko());
  k.ohjelma->komento("mnuAvaa")->trigger();
  EXPECT_FALSE(k.ohjelma->aloitus()->naytetaanko());
  EXPECT_EQ(pyydetyt, (QStringList{"", ""}));  // the plan window asks for the file
}

TEST(Aloitusikkuna, ButtonsFindTheSelectedPlanOrSayWhyNot) {
  Kaynnistetty k;
  test::TempPlan plan("Kotitila");
  // Gathers the paths given to the opening function. That function always answers false, so the
  // start window must come back after every try.
  QStringList avatut;
  k.aloita([&](Ohjelma& o) {
    o.kytkennat.avaaSuunnitelma = [&](const QString& p) {
      avatut << p;
      return false;
    };
    o.kytkennat.tallennaNimella = [](const QString&) { return true; };
  });
  k.nayta();
  {  // an empty list: Enter does nothing, a double click says so
    test::MessageScript script;
    // One answer for two actions: Enter on the empty list must not use it up, and the open button
    // then does.
    script.then(ui::Ok);
    k.lista()->setFocus();
    test::pressKey(k.ohjelma->aloitus(), "lstSuunnitelmat", Qt::Key_Return);
    EXPECT_EQ(script.count(), 0);
    k.ohjelma->aloitus()->painikettaPainettu(frmAloitus::Avaa);
    EXPECT_EQ(script.lastText(), "Listassa ei ole entisiä suunnitelmia.");
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
  }
  asetaOhjelmakansio(gOhjelmanAsetukset, k.folder.path());
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Kotitila", plan.path()));
  ASSERT_TRUE(LisaaSuunnitelmaListaan("Poistettu", "/ei/ole.s90"));
  // The plans were registered after the start had filled the list, so it has to be filled again
  // before they show.
  ASSERT_TRUE(TaytaSuunnitelmalista());
  {
    test::MessageScript script;
    script.then(ui::Ok).then(ui::Ok).then(ui::Ok);
    // Row -1 means that nothing is selected.
    k.lista()->setCurrentRow(-1);
    k.ohjelma->aloitus()->painikettaPainettu(frmAloitus::Varmuuskopio);
    EXPECT_EQ(script.lastText(), "Valitse suunnitelma listasta.");
    // Row 1 because Kotitila comes first; its path leads to no file.
    k.lista()->setCurrentRow(1);  // "Poistettu"
    k.ohjelma->aloitus()->painikettaPainettu(frmAloitus::Avaa);
    EXPECT_EQ(script.lastText(), kEiLoydy);
    // The missing file is noticed before the opening function is called.
    EXPECT_TRUE(avatut.isEmpty());
    k.lista()->setCurrentRow(0);
    k.ohjelma->aloitus()->painikettaPainettu(frmAloitus::Varmuuskopio);
    EXPECT_EQ(script.lastText(),
              "Suunnitelmaan mahdollisesti kuuluvien karttojen varmuuskopiointi on suoritettava "
              "erikseen kartta-ikkunasta käsin.");
    EXPECT_EQ(script.shown()[2].icon, ui::Icon::Information);
  }
  // Enter opens the current plan; not opened, the window comes back.
  test::pressKey(k.ohjelma->aloitus(), "lstSuunnitelmat", Qt::Key_Return);
  // Exactly one path: the empty list, the missing file and the backup have not called the opening
  // function.
  EXPECT_EQ(avatut, QStringList{plan.path()});
  EXPECT_TRUE(k.ohjelma->aloitus()->naytetaanko());
}

TEST(Aloitusikkuna, HideKeepsItHiddenUntilListAndQuitEndsTheProgram) {
  Kaynnistetty k;
  k.aloita();
  k.nayta();
  frmAloitus* a = k.ohjelma->aloitus();
  a->painikettaPainettu(frmAloitus::Sulje);
  EXPECT_FALSE(a->naytetaanko());
  // Hiding clears mbOnRuudulla as well, and the "Lista" command sets it again together with
  // showing the window.
  EXPECT_FALSE(a->mbOnRuudulla);
  k.ohjelma->komento("mnuSuunnitelmalista")->trigger();
  EXPECT_TRUE(a->naytetaanko());
  EXPECT_TRUE(a->mbOnRuudulla);

  a->painikettaPainettu(frmAloitus::Ohje);
  ASSERT_NE(ui::helpWindow(), nullptr);
  EXPECT_EQ(ui::helpWindow()->context(), 8000);

  // A size unlike the defaults, so that the lines read back below can only come from the window as
  // it was at closing.
  k.ohjelma->resize(700, 500);
  a->painikettaPainettu(frmAloitus::Lopeta);
  EXPECT_FALSE(k.ohjelma->isVisible());
  EXPECT_EQ(ui::helpWindow(), nullptr);  // the help closes with the program
  const QStringList rivit =
      QString::fromUtf8(test::readFile(k.folder.file("RALVO2.INI"))).split("\r\n");
  // Height is the third line and width the fourth, so 500 is looked for before 700, both turned
  // into twips.
  EXPECT_EQ(rivit.value(2), QString::number(qRound(ui::pixelsToTwips(500, ui::Axis::Y))));
  EXPECT_EQ(rivit.value(3), QString::number(qRound(ui::pixelsToTwips(700, ui::Axis::X))));
}

TEST(Sulkeminen, WritesTheCurrentGeometryAndTheRecentPlans) {
  Kaynnistetty k;
  // The geometry differs from what the window is given below; a file that merely kept its old
  // numbers would not pass.
  test::writeFile(k.folder.file("RALVO2.INI"),
                  "100\r\n200\r\n8000\r\n10000\r\n"
                  "tiedosto=/a/Vanha.s90\r\n");
  k.aloita();
  k.nayta();
  EXPECT_EQ(k.tiedostovalikko().back(), "mnuTiedostonimet_1  1. /a/Vanha.s90");
  // The newest plan goes to the front, so it is written above the older one.
  LisaaTiedostolistalle("/b/Uusi.S90");
  k.ohjelma->move(40, 30);
  k.ohjelma->resize(800, 600);
  // Pixels as whole twips in text, in the form the settings file has them. The file starts with
  // the top, so move(40, 30) is read back as 30 and then 40.
  const auto tw = [](int px, ui::Axis a) {
    return QByteArray::number(qRound(ui::pixelsToTwips(px, a)));
  };
  EXPECT_TRUE(k.ohjelma->close());
  EXPECT_EQ(test::readFile(k.folder.file("RALVO2.INI")),
            tw(30, ui::Axis::Y) + "\r\n" + tw(40, ui::Axis::X) + "\r\n" + tw(600, ui::Axis::Y) +
                "\r\n" + tw(800, ui::Axis::X) +
                "\r\ntiedosto=/b/Uusi.S90\r\ntiedosto=/a/Vanha.s90\r\n");
}

TEST(Sulkeminen, AFailedWriteOfTheSettingsIsToldAndTheOldFileStays) {
  Kaynnistetty k;
  const QByteArray vanha("100\r\n200\r\n8000\r\n10000\r\ntiedosto=/a/Vanha.s90\r\n");
  test::writeFile(k.folder.file("RALVO2.INI"), vanha);
  k.aloita();
  LisaaTiedostolistalle("/b/Uusi.S90");
  // Set only after the start, so that just the saving at closing meets the full disk. Every step
  // fails here, not only the writes.
  files::testing::setStepHook([](files::testing::Step) { return ENOSPC; });
  test::MessageScript script;
  script.then(ui::Ok);
  // The window closes all the same: a failed saving is told but does not keep the program open.
  EXPECT_TRUE(k.ohjelma->close());
  files::testing::setStepHook({});
  EXPECT_EQ(script.texts(),
            QStringList{"Ohjelman asetustiedostoa \"RALVO2.INI\" ei voitu tallentaa "
                        "kansioon " +
                        k.folder.path() + ". Levyllä ei ole tarpeeksi tilaa."});
  EXPECT_EQ(test::readFile(k.folder.file("RALVO2.INI")), vanha);
}

TEST(Tiedostolista, MenuItemsFollowTheList) {
  Kaynnistetty k;
  test::writeFile(k.folder.file("RALVO2.INI"), "1\r\n2\r\n7000\r\n9000\r\n");
  k.aloita();
  // With no recent plans the separator, item 0, ends the menu.
  EXPECT_TRUE(k.tiedostovalikko().back().startsWith("mnuTiedostonimet_0"));
  // A plan in the program folder is shown by its bare file name, one elsewhere by its whole path;
  // the list itself keeps the whole path of both.
  LisaaTiedostolistalle(k.folder.path() + "Kotitila.s90");
  LisaaTiedostolistalle("/muualla/Pelto.s90");
  EXPECT_EQ(k.tiedostovalikko().mid(k.tiedostovalikko().size() - 3),
            (QStringList{"mnuTiedostonimet_0 -", "mnuTiedostonimet_1  1. /muualla/Pelto.s90",
                         "mnuTiedostonimet_2  2. Kotitila.s90"}));
  // Positions count from 1 as in the menu: this drops Pelto, the newest, and Kotitila moves up
  // from 2 to 1.
  PoistaTiedostolistalta(1);
  EXPECT_EQ(k.tiedostovalikko().back(), "mnuTiedostonimet_1  1. Kotitila.s90");
  EXPECT_EQ(gViimeisetSuunnitelmat, QStringList{k.folder.path() + "Kotitila.s90"});
}

TEST(Tiedostolista, ChoosingARecentPlan) {
  Kaynnistetty k;
  test::TempPlan s90("Pelto");
  test::TempPlan s80("Vanha");
  // A plan made in the same way as the other, but renamed to end in .s80, so the refusal below
  // rests on its name and not on damaged contents.
  const QString vanha = s80.folder() + "/Vanha.s80";
  ASSERT_TRUE(QFile::rename(s80.path(), vanha));
  QStringList avatut;
  k.aloita([&](Ohjelma& o) {
    o.kytkennat.avaaSuunnitelma = [&](const QString& p) {
      avatut << p;
      return true;
    };
  });
  k.nayta();
  // Set past LisaaTiedostolistalle, so the menu does not know of it until PaivitaTiedostolista is
  // called.
  gViimeisetSuunnitelmat = {"/poistettu/x.s90", vanha, s90.path()};
  k.ohjelma->PaivitaTiedostolista();
  test::MessageScript script;
  script.then(ui::Ok).then(ui::Ok);
  k.ohjelma->komento("mnuTiedostonimet_1")->trigger();  // gone: dropped from the list
  EXPECT_EQ(script.texts().value(0), kEiLoydy);
  // The two others move up by one, which is why the same menu item now means the .s80 plan.
  EXPECT_EQ(gViimeisetSuunnitelmat, (QStringList{vanha, s90.path()}));
  k.ohjelma->komento("mnuTiedostonimet_1")->trigger();  // another version: refused, kept
  EXPECT_EQ(script.texts().value(1), "Tiedosto ei ole tämän ohjelmaversion käyttämää tyyppiä.");
  EXPECT_EQ(script.shown().value(1).icon, ui::Icon::Information);
  EXPECT_EQ(gViimeisetSuunnitelmat.size(), 2);
  // The refused plan stays on the list as item 1, so the good one is item 2.
  k.ohjelma->komento("mnuTiedostonimet_2")->trigger();
  EXPECT_EQ(avatut, QStringList{s90.path()});
  EXPECT_FALSE(k.ohjelma->aloitus()->naytetaanko());  // opened: the start window stays hidden
}

// A newer installed file put beside one the user changed is told at the
// start that put it there, and not at the next.
TEST(Kaynnistys, ANewerFileBesideAChangedOneIsToldOnce) {
  Kaynnistetty k;
  const QString kansio = k.folder.path();
  QTemporaryDir uusi;
  // A copy of the installed files with one changed help page plays the newer installation.
  seedProgramFolder(uusi.path(), installedDataFolder(), DiskSync::Skip);
  test::writeFile(uusi.filePath("help/yleinen.html"), "uusi ohje");
  seedProgramFolder(kansio, installedDataFolder(), DiskSync::Skip);
  // The record is saved before the user's change is written. It holds the state to compare with,
  // by which the next seeding can tell that the page has been changed since.
  saveSeedRecord(kansio);
  test::writeFile(k.folder.file("help/yleinen.html"), "oma ohje");
  test::MessageScript script;
  script.acceptAll();
  // Both rounds share one script. The count is 1 after the first and must still be 1 after the
  // second, so the second start has shown no box.
  for (const int kerta : {1, 2}) {
    seedProgramFolder(kansio, uusi.path(), DiskSync::Skip);
    saveSeedRecord(kansio);
    k.aloita();
    ASSERT_EQ(script.count(), 1) << kerta << script.texts().join("\n").toStdString();
  }
  EXPECT_TRUE(
      script.lastText().contains("\nhelp/yleinen.html → help/yleinen.uusi-" RALVO_VERSION ".html"))
      << script.lastText().toStdString();
  // The newer page went beside it, with the version put before the extension; the user's own text
  // is untouched.
  EXPECT_EQ(test::readFile(k.folder.file("help/yleinen.html")), "oma ohje");
}
