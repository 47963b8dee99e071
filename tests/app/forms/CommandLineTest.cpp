// SPDX-License-Identifier: MIT
// The command line: its arguments, and the plan it names opened as a recent
// plan opens (the same checks and texts); the start window stays away only
// when the plan opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "BuildDataDir.h"
#include "frame/ProgramFolder.h"

#include "app/CommandLine.h"
#include "app/StartChecks.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmAloitus.h"
#include "plandb/basTIEDOSTOT_rekisteri.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "platform/ui/Wait.h"
#include "support/LockHolder.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

using Action = CommandLine::Action;

TEST(Komentorivi, ArgumentsGiveTheActionThePlanOrWhatIsWrong) {
  const QString tassa = QDir::currentPath();
  const struct {
    QStringList argumentit;
    Action toiminto;
    QString suunnitelma;
    QString virhe;
  } tapaukset[] = {
      {{}, Action::Start, {}, {}},
      {{"--kansio", "/k"}, Action::Start, {}, {}},
      {{"/tilat/Aho.s90"}, Action::Start, "/tilat/Aho.s90", {}},
      {{"--kansio", "/k", "pellot/../Aho.S90"}, Action::Start, tassa + "/Aho.S90", {}},
      {{"Aho.s90", "--kansio", "/k"}, Action::Start, tassa + "/Aho.s90", {}},
      {{"--", "-outo.s90"}, Action::Start, tassa + "/-outo.s90", {}},
      {{"--kansio"}, Action::Start, {}, {}},  // the folder's own check tells
      {{"--help", "--outo"}, Action::Help, {}, {}},
      {{"Aho.s90", "--version"}, Action::Version, {}, {}},
      {{"--outo"}, Action::Error, {}, "tuntematon valitsin --outo"},
      {{"-k", "Aho.s90"}, Action::Error, {}, "tuntematon valitsin -k"},
      {{"Aho.s90", "Mäkelä.s90"}, Action::Error, {}, "vain yksi suunnitelma kerrallaan"},
      {{""}, Action::Error, {}, "suunnitelman nimi puuttuu"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.argumentit.join(' ').toStdString());
    const CommandLine c = parseCommandLine(QStringList{"ralvo"} + t.argumentit);
    EXPECT_EQ(int(c.action), int(t.toiminto));
    if (t.toiminto == Action::Start) {
      EXPECT_EQ(c.plan, t.suunnitelma);
    }
    EXPECT_EQ(c.error, t.virhe);
  }
  EXPECT_TRUE(usageText().startsWith("Käyttö: ralvo [--kansio KANSIO] [SUUNNITELMA.s90]\n"));
}

// The folder option in both its forms, and "--" ending the options, read
// alike by the parse and by the program folder's own look at the arguments.
TEST(Komentorivi, BothParsesAgreeOnTheFolderOptionAndOnDoubleDash) {
  const QString tassa = QDir::currentPath();
  const QProcessEnvironment ymparisto = [] {
    QProcessEnvironment e;
    e.insert("RALVO_KANSIO", "/oletus");
    return e;
  }();
  const struct {
    QStringList argumentit;
    Action toiminto;
    QString suunnitelma;  // with Action::Start; else the error
    QString kansio;       // "" when the folder is missing
  } tapaukset[] = {
      {{"--kansio=/k/../t", "Aho.s90"}, Action::Start, tassa + "/Aho.s90", "/t"},
      {{"--kansio=", "Aho.s90"}, Action::Error, "--kansio vaatii kansion nimen", ""},
      {{"--kansio", "--help"}, Action::Error, "--kansio vaatii kansion nimen", ""},
      {{"--", "--kansio"}, Action::Start, tassa + "/--kansio", "/oletus"},
      {{"--", "--kansio", "/k"}, Action::Error, "vain yksi suunnitelma kerrallaan", "/oletus"},
      {{"--", "--kansio=/k"}, Action::Start, tassa + "/--kansio=/k", "/oletus"},
      // Qt's own options, before Qt has taken them, are no unknown options.
      {{"-platform", "offscreen", "--style=fusion", "-reverse", "Aho.s90"},
       Action::Start,
       tassa + "/Aho.s90",
       "/oletus"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.argumentit.join(' ').toStdString());
    const QStringList a = QStringList{"ralvo"} + t.argumentit;
    const CommandLine c = parseCommandLine(a);
    EXPECT_EQ(int(c.action), int(t.toiminto));
    EXPECT_EQ(t.toiminto == Action::Start ? c.plan : c.error, t.suunnitelma);
    EXPECT_EQ(resolveProgramFolder(a, ymparisto), t.kansio);
  }
}

// Over ssh or in a script there is no display: every answer of the command
// line is printed and the program ends without starting its windows.
TEST(Komentorivi, AnswersWithoutADisplay) {
  const QString ohjelma = QStringLiteral(RALVO_BUILD_DATA_DIR) + "/../ralvo";
  if (!QFileInfo(ohjelma).isExecutable()) GTEST_SKIP() << "program not built";
  QTemporaryDir tyokansio;
  QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
  for (const char* muuttuja : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    ymparisto.remove(muuttuja);
  ymparisto.insert("RALVO_KANSIO", tyokansio.filePath("ohjelmakansio"));
  const struct {
    QStringList argumentit;
    int koodi;
    const char* tuloste;  // what stdout (code 0) or stderr begins with
  } tapaukset[] = {
      {{"--help"}, 0, "Käyttö: ralvo"},
      {{"--version"}, 0, "ralvo "},
      {{"--kansio=muu", "--version"}, 0, "ralvo "},
      {{"--tuntematon"}, 2, "ralvo: tuntematon valitsin --tuntematon\n"},
      {{"-h"}, 2, "ralvo: tuntematon valitsin -h\n"},
      {{"--kansio"}, 2, "ralvo: --kansio vaatii kansion nimen\n"},
      {{"--kansio", "--help"}, 2, "ralvo: --kansio vaatii kansion nimen\n"},
      {{"Aho.s90", "Mäkelä.s90"}, 2, "ralvo: vain yksi suunnitelma kerrallaan\n"},
      {{"--", "--kansio", "--help"}, 2, "ralvo: vain yksi suunnitelma kerrallaan\n"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.argumentit.join(' ').toStdString());
    QProcess p;
    p.setProcessEnvironment(ymparisto);
    p.setWorkingDirectory(tyokansio.path());
    p.start(ohjelma, t.argumentit);
    ASSERT_TRUE(p.waitForFinished(60'000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), t.koodi);
    const QString tuloste =
        QString::fromLocal8Bit(t.koodi == 0 ? p.readAllStandardOutput() : p.readAllStandardError());
    EXPECT_TRUE(tuloste.startsWith(QString::fromUtf8(t.tuloste))) << tuloste.toStdString();
  }
  // Nothing was made: no program folder, no folder named after an option.
  EXPECT_EQ(QDir(tyokansio.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList());
}

// A start that needs the window, with no display to show it on (no
// variables, or an X display nobody serves): one Finnish line and code 1,
// never Qt's English and an abort; nothing made.
TEST(Komentorivi, AStartWithoutADisplayIsToldInOneLine) {
  const QString ohjelma = QStringLiteral(RALVO_BUILD_DATA_DIR) + "/../ralvo";
  if (!QFileInfo(ohjelma).isExecutable()) GTEST_SKIP() << "program not built";
  QTemporaryDir tyokansio;
  QProcessEnvironment ilman = QProcessEnvironment::systemEnvironment();
  for (const char* muuttuja : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "RALVO_KOEAJO"})
    ilman.remove(muuttuja);
  ilman.insert("RALVO_KANSIO", tyokansio.filePath("ohjelmakansio"));
  QProcessEnvironment tyhjaX = ilman;
  tyhjaX.insert("DISPLAY", ":93");
  QProcessEnvironment xcb = ilman;
  xcb.insert("QT_QPA_PLATFORM", "xcb");
  const struct {
    const char* mika;
    QStringList argumentit;
    const QProcessEnvironment& ymparisto;
  } tapaukset[] = {
      {"a plan", {"Aho.s90"}, ilman},
      {"a folder", {"--kansio=" + tyokansio.filePath("muu")}, ilman},
      {"nothing", {}, ilman},
      {"a display nobody serves", {"Aho.s90"}, tyhjaX},
      {"the platform named", {}, xcb},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    QProcess p;
    p.setProcessEnvironment(t.ymparisto);
    p.setWorkingDirectory(tyokansio.path());
    p.start(ohjelma, t.argumentit);
    ASSERT_TRUE(p.waitForFinished(60'000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(QString::fromLocal8Bit(p.readAllStandardError()).toStdString(),
              ("ralvo: " + noDisplayText() + "\n").toStdString());
  }
  EXPECT_EQ(QDir(tyokansio.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList());
}

// A program folder that cannot be made is named with the reason in a box
// (printed by the trial run), the command line's or the variable's alike.
TEST(Komentorivi, AProgramFolderThatCannotBeMadeIsNamedWithTheReasonInABox) {
  const QString ohjelma = QStringLiteral(RALVO_BUILD_DATA_DIR) + "/../ralvo";
  if (!QFileInfo(ohjelma).isExecutable()) GTEST_SKIP() << "program not built";
  QTemporaryDir tyokansio;
  const QString tiedosto = tyokansio.filePath("tiedosto");
  test::writeFile(tiedosto, "ei kansio\n");
  const QString suljettu = tyokansio.filePath("suljettu");
  QDir().mkpath(suljettu);
  QFile::setPermissions(suljettu, QFile::ReadOwner | QFile::ExeOwner);
  const struct {
    const char* mika;
    QString kansio;
    bool muuttujassa;
    const char* syy;
  } tapaukset[] = {
      {"a file in its place", tiedosto, false, "sen paikalla on tiedosto "},
      {"a file on its path", tiedosto + "/ralvo", false, "sen paikalla on tiedosto "},
      {"a file named by the variable", tiedosto, true, "sen paikalla on tiedosto "},
      {"no permission", suljettu + "/ralvo", false, " ei ole kirjoitusoikeutta."},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    if (::geteuid() == 0 && QByteArray(t.mika) == "no permission") continue;  // root may
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("RALVO_KOEAJO", "1");  // boxes printed and answered
    e.remove("RALVO_KANSIO");
    QStringList argumentit;
    if (t.muuttujassa)
      e.insert("RALVO_KANSIO", t.kansio);
    else
      argumentit << "--kansio" << t.kansio;
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(ohjelma, argumentit);
    ASSERT_TRUE(p.waitForFinished(60'000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString virheet = QString::fromLocal8Bit(p.readAllStandardError());
    const QString laatikko = programFolderProblem(t.kansio);
    EXPECT_TRUE(laatikko.startsWith("Ohjelmakansiota " + t.kansio + " ei voida luoda: "));
    EXPECT_TRUE(laatikko.contains(QString::fromUtf8(t.syy))) << laatikko.toStdString();
    // Qt may add lines of its own; the box is printed once.
    EXPECT_EQ(virheet.split(u'\n').count("ralvo: " + laatikko), 1) << virheet.toStdString();
  }
  QFile::setPermissions(suljettu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct KomentorivinSuunnitelma : test::PlanWindowFixture {
  // One parcel with its sample and bookkeeping row, on a farm.
  void taytaSuunnitelma() const {
    test::rawSql(
        polku, QStringLiteral("INSERT INTO LOHKOT (keyLohko, Lohko, kasvuLohTunnus, perLohTunnus, "
                              "Pala, tauluTamaVuosi, fKeyTamaVuosi, fKeyVilja, fKeyKalSu, "
                              "sNumeroListassa) VALUES (1, 'Kotipelto', '12', 'P1', 2.5, 'UUSI ', "
                              "0, 0, 0, '');"
                              "INSERT INTO NAYTTEET (fKeyLohko, nroLohkolla, onPaanayte) VALUES "
                              "(1, 1, -1);"
                              "INSERT INTO KIRJANPITO (fKeyLohko) VALUES (1);"
                              "INSERT INTO TILA (nimi, suunnitteluvuosi, sSuunnittelutapa) VALUES "
                              "('Koetila', '2026', 'Tarkennettu');"));
  }
  // Opens as main() does, then lets the main window be activated.
  bool avaa(const QString& p) {
    const bool avattu = openPlanFromCommandLine(*ohjelma, p);
    ohjelma->activateWindow();
    const qint64 t0 = ui::tickCount();
    while (!ohjelma->isActiveWindow() && ui::tickCount() - t0 < 2000)
      ui::processEventsUntil(ui::tickCount(), 10);
    ui::processEventsUntil(ui::tickCount(), 10);
    return avattu;
  }
};

TEST_F(KomentorivinSuunnitelma, OpensInThePlanWindowAndTheStartWindowStaysAway) {
  taytaSuunnitelma();
  test::MessageScript script;  // no box
  ASSERT_TRUE(avaa(polku));
  ASSERT_NE(ikkuna(), nullptr);
  EXPECT_EQ(gSuunnitelmaikkuna.pubDBPolku, polku);
  EXPECT_EQ(rivit().size(), 1);
  EXPECT_FALSE(ohjelma->aloitus()->naytetaanko());
  EXPECT_FALSE(ohjelma->pubAvaaLista);
  EXPECT_EQ(openPlanReport(), polku + "\n1\n");
}

// Each refusal is told in the words of the recent plans' open, nothing opens,
// no lock stays, and the program goes on at its start window.
TEST_F(KomentorivinSuunnitelma, ARefusedPlanIsToldAndTheStartWindowComes) {
  taytaSuunnitelma();
  const QString eiTyyppia =
      QStringLiteral("Tiedosto ei ole tämän ohjelmaversion käyttämää tyyppiä.");
  pid_t toinen = 0;
  const struct {
    const char* mika;
    std::function<QString()> valmista;  // the path to open
    QString teksti;
  } tapaukset[] = {
      {"missing", [&] { return folder.file("Poissa.s90"); },
       QStringLiteral("Haettavaa tiedostoa ei löydy levyltä. Tiedosto on poistettu tai kansio "
                      "on väärä.")},
      {"another program's file",
       [&] {
         test::writeFile(folder.file("muistio.txt"), "muistiinpanot");
         return folder.file("muistio.txt");
       },
       eiTyyppia},
      {"an older version's plan",
       [&] {
         QFile::copy(polku, folder.file("Vanha.s80"));
         return folder.file("Vanha.s80");
       },
       eiTyyppia},
      {"held by another running copy",
       [&] {
         toinen = test::holdPlanLockInChild(polku);
         return polku;
       },
       QStringLiteral("Suunnitelma on jo avattu toiseen ohjelmaan, sitä ei voi avata "
                      "uudelleen.")},
      {"damaged",
       [&] {
         const QString rikki = folder.file("Rikki.s90");
         QFile::copy(polku, rikki);
         QFile f(rikki);
         f.resize(f.size() / 2);
         return rikki;
       },
       QStringLiteral("Suunnitelmatiedosto Rikki.s90 on vioittunut, eikä sitä voida lukea. "
                      "Palauta suunnitelma varmuuskopiosta.")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    const QString p = t.valmista();
    test::MessageScript script;
    script.acceptAll();
    EXPECT_FALSE(avaa(p));
    if (toinen) test::killChild(std::exchange(toinen, 0));
    EXPECT_EQ(script.texts().join('\n').toStdString(), t.teksti.toStdString());
    EXPECT_EQ(ikkuna(), nullptr);
    EXPECT_TRUE(gSuunnitelmaikkuna.pubDBPolku.isEmpty());
    EXPECT_FALSE(db::planLockHeld(p));
    EXPECT_TRUE(ohjelma->aloitus()->naytetaanko());
    EXPECT_EQ(openPlanReport(), QString());
  }
}

// A file that is no plan, named as a plan: named as damaged or no plan, from
// the command line, the start window's list and "Tiedosto" -> "Avaa..." alike,
// and nothing opens.
TEST_F(KomentorivinSuunnitelma, AFileThatIsNoPlanIsNamedFromEitherWay) {
  const struct {
    const char* mika;
    const char* nimi;
    std::function<void(const QString&)> tee;
  } tapaukset[] = {
      {"text", "Muistio.s90", [](const QString& p) { test::writeFile(p, "muistiinpanot\n"); }},
      {"empty", "Tyhja.s90", [](const QString& p) { test::writeFile(p, ""); }},
      {"random bytes", "Sotku.s90",
       [](const QString& p) { test::writeFile(p, QByteArray("\x9c\x01\xff\x00SQL\x7f", 9)); }},
      {"a folder", "Kansio.s90", [](const QString& p) { QDir().mkpath(p); }},
  };
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.mika);
    const QString p = folder.file(t.nimi);
    t.tee(p);
    const QString odotettu = QStringLiteral("Suunnitelmatiedosto ") + t.nimi +
                             " on vioittunut tai se ei ole suunnitelma, eikä sitä voida lukea. "
                             "Palauta suunnitelma varmuuskopiosta tai valitse toinen tiedosto.";
    {
      test::MessageScript script;
      script.acceptAll();
      EXPECT_FALSE(avaa(p));
      EXPECT_EQ(script.texts(), QStringList{odotettu});
      EXPECT_EQ(ikkuna(), nullptr);
      EXPECT_TRUE(ohjelma->aloitus()->naytetaanko());
    }
    ASSERT_TRUE(LisaaSuunnitelmaListaan(t.nimi, p));
    ASSERT_TRUE(TaytaSuunnitelmalista());
    auto* lista = ohjelma->aloitus()->findChild<QListWidget*>("lstSuunnitelmat");
    const auto rivit = lista->findItems(QString::fromUtf8(t.nimi), Qt::MatchStartsWith);
    ASSERT_EQ(rivit.size(), 1);
    lista->setCurrentItem(rivit[0]);
    test::MessageScript script;
    script.acceptAll();
    ohjelma->aloitus()->painikettaPainettu(frmAloitus::Avaa);
    EXPECT_EQ(script.texts(), QStringList{odotettu});
    EXPECT_EQ(ikkuna(), nullptr);
    EXPECT_FALSE(db::planLockHeld(p));
    script.clear();
    // The menu's open: the name typed in its file dialog, which stays for
    // another choice.
    ohjelma->kytkennat.avaaSuunnitelma = [](const QString& q) {
      return frmLannoitus::VanhaLannoituslomake(q.isEmpty() ? std::nullopt
                                                            : std::optional<QString>(q));
    };
    bool kysyttiin = false;
    test::onNextModal([&](QWidget* d) {
      kysyttiin = true;
      test::control<QLineEdit>(d, "txtTiedosto")->setText(QString::fromUtf8(t.nimi));
      test::click(d, "OK");
      EXPECT_TRUE(d->isVisible());
      test::click(d, "Peruuta");
    });
    ohjelma->findChild<QAction*>("mnuAvaa")->trigger();
    EXPECT_TRUE(kysyttiin);
    EXPECT_EQ(script.texts(), QStringList{odotettu});
    EXPECT_EQ(ikkuna(), nullptr);
  }
}

}  // namespace
