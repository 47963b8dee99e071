// SPDX-License-Identifier: MIT
// The command line: its arguments, and the plan it names opened as a recent
// plan opens (the same checks and texts); the start window stays away only
// when the plan opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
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
#include "planwindow/PlanOpenChecks.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "platform/db/Database.h"
#include "platform/ui/Wait.h"
#include "support/ChildProcess.h"
#include "support/DamagedPlans.h"
#include "support/LockHolder.h"
#include "support/MessageScript.h"
#include "support/OrdinaryUser.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

using namespace ralvo;

namespace {

// The open's words of a damaged plan; one outside the start window's list is
// added there first, as the repair takes its plan from the list.
QString vioittunutSanat(const QString& nimi, bool listassa = false) {
  const QString painike =
      "aloitusikkunan painikkeella \"Palauta varmuuskopio, korjaa listan suunnitelmaa\"";
  return "Suunnitelmatiedosto " + nimi + " on vioittunut. " +
         (listassa
              ? "Korjaa se " + painike
              : "Se ei ole aloitusikkunan suunnitelmalistassa: lisää se ensin listaan " + painike +
                    " valinnalla \"Lisää listaan olemassa oleva suunnitelma\". Korjaa se "
                    "sitten samalla painikkeella") +
         " valinnalla \"Korjaa suunnitelman tietokanta\" tai palauta suunnitelma "
         "varmuuskopiosta.";
}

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
  // The ways a user opens a plan, each given the plan's path: the command
  // line, the file manager (its desktop entry runs "ralvo %f"), the start
  // window's list and "Tiedosto" -> "Avaa..." with the path typed.
  static constexpr const char* kTavat[] = {"the command line", "the file manager",
                                           "the start window's list", "Avaa..."};
  void avaaTavalla(int tapa, const QString& p) {
    switch (tapa) {
      case 0:
        avaa(p);
        break;
      case 1:
        avaa(parseCommandLine({"ralvo", p}).plan);
        break;
      case 2: {
        const QString nimi = QFileInfo(p).completeBaseName();
        ASSERT_TRUE(LisaaSuunnitelmaListaan(nimi, p));
        ASSERT_TRUE(TaytaSuunnitelmalista());
        auto* lista = ohjelma->aloitus()->findChild<QListWidget*>("lstSuunnitelmat");
        const auto rivit = lista->findItems(nimi, Qt::MatchExactly);
        ASSERT_EQ(rivit.size(), 1);
        lista->setCurrentItem(rivit[0]);
        ohjelma->aloitus()->painikettaPainettu(frmAloitus::Avaa);
        break;
      }
      case 3:
        ohjelma->kytkennat.avaaSuunnitelma = [](const QString& q) {
          return frmLannoitus::VanhaLannoituslomake(q.isEmpty() ? std::nullopt
                                                                : std::optional<QString>(q));
        };
        test::onNextModal([&](QWidget* d) {
          test::control<QLineEdit>(d, "txtTiedosto")->setText(p);
          test::click(d, "OK");
          if (d->isVisible()) test::click(d, "Peruuta");
        });
        ohjelma->findChild<QAction*>("mnuAvaa")->trigger();
        break;
    }
    ui::processEventsUntil(ui::tickCount(), 10);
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

// Opened as a file manager opens it, worked on and closed with "Sulje": the
// start window the plan stood in for comes back, not an empty main window.
TEST_F(KomentorivinSuunnitelma, ClosingThePlanBringsTheStartWindowBack) {
  taytaSuunnitelma();
  test::MessageScript script;
  script.acceptAll();
  ASSERT_TRUE(avaa(parseCommandLine({"ralvo", polku}).plan));
  ASSERT_NE(ikkuna(), nullptr);
  EXPECT_FALSE(ohjelma->aloitus()->naytetaanko());
  ikkuna()->findChild<QPlainTextEdit*>("txtTilanTamanVuodenMemo")->setPlainText("kalkitus");
  ikkuna()->findChild<QPushButton*>("cmdSulje")->click();
  ui::processEventsUntil(ui::tickCount(), 10);
  EXPECT_EQ(ikkuna(), nullptr);
  EXPECT_EQ(test::kysy(polku, "SELECT fdtxtTamanVuodenMemo FROM TILA"), "kalkitus");
  EXPECT_TRUE(ohjelma->aloitus()->naytetaanko());
  EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('\n').toStdString();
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

// What another program can put at a plan's name or at its lock's: a pipe, a
// folder, a link to nowhere or to a device. Every way of opening answers (a
// child given a deadline), a link at the lock is never written through but
// replaced by the lock (the plan opens and nothing is made where the link
// pointed), and anything else is named in plain words, never as a fault of
// the program.
TEST_F(KomentorivinSuunnitelma, WhatAnotherProgramPutsAtAPlanOrItsLockIsNamedOnEveryWay) {
  taytaSuunnitelma();
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  const QString muualla = folder.file("muualla");
  ASSERT_TRUE(QDir().mkpath(muualla));
  const auto putki = [](const QString& p) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
  };
  const auto linkki = [](const QString& kohde, const QString& p) {
    ASSERT_EQ(::symlink(QFile::encodeName(kohde).constData(), QFile::encodeName(p).constData()), 0);
  };
  const auto kopio = [&](const QString& p) { ASSERT_TRUE(QFile::copy(polku, p)); };
  const auto lukolla = [](const char* mika) {
    return [mika](const QString& p) {
      return "Suunnitelman lukitustiedoston paikalla '" + p + ".lock' on " +
             QString::fromUtf8(mika) +
             " eikä tiedosto. Siirrä se pois, niin suunnitelman voi avata.";
    };
  };
  const auto eiSuunnitelma = [](const QString& p) {
    return "Suunnitelmatiedosto " + QFileInfo(p).fileName() +
           " on vioittunut tai se ei ole suunnitelma, eikä sitä voida lukea. Palauta suunnitelma "
           "varmuuskopiosta tai valitse toinen tiedosto.";
  };
  const struct {
    const char* mika;
    std::function<void(const QString& p)> tee;
    std::function<QString(const QString& p)> teksti;  // none: the plan opens
  } tapaukset[] = {
      {"a pipe at the lock",
       [&](const QString& p) {
         kopio(p);
         putki(p + ".lock");
       },
       lukolla("nimetty putki")},
      {"a folder at the lock",
       [&](const QString& p) {
         kopio(p);
         ASSERT_TRUE(QDir().mkpath(p + ".lock"));
       },
       lukolla("kansio")},
      {"a link to nowhere at the lock",
       [&](const QString& p) {
         kopio(p);
         linkki(muualla + "/lukko", p + ".lock");
       },
       {}},
      {"a link to /dev/zero at the lock",
       [&](const QString& p) {
         kopio(p);
         linkki("/dev/zero", p + ".lock");
       },
       {}},
      {"a pipe at the plan's name", putki, eiSuunnitelma},
      {"a link to /dev/zero at the plan's name", [&](const QString& p) { linkki("/dev/zero", p); },
       eiSuunnitelma},
  };
  int n = 0;
  for (const auto& t : tapaukset)
    for (int tapa = 0; tapa < 4; ++tapa) {
      SCOPED_TRACE(std::string(t.mika) + ", " + kTavat[tapa]);
      const QString p = folder.file(QStringLiteral("Tila%1.s90").arg(++n));
      t.tee(p);
      const QString odotettu = t.teksti ? t.teksti(p) : QString();
      const int koodi = test::runInChild([&] {
        ::alarm(20);
        test::MessageScript script;
        script.acceptAll();
        avaaTavalla(tapa, p);
        const QStringList tekstit = script.texts();
        const bool avattu = ikkuna() != nullptr;
        if (avattu) ikkuna()->cmdSulje_Click();
        int vika = 0;
        if (odotettu.isEmpty())
          vika = avattu && tekstit.isEmpty() ? 0 : 3;
        else
          vika = !avattu && tekstit == QStringList{odotettu} ? 0 : 4;
        for (const QString& teksti : tekstit)
          if (teksti.contains("Virhe ohjelman toiminnassa")) vika = 2;
        if (vika) std::fprintf(stderr, "%s: %s\n", kTavat[tapa], qPrintable(tekstit.join(" | ")));
        return vika;
      });
      EXPECT_EQ(koodi, 0) << "-1: no answer; 2: told as the program's fault; 3: did not open; "
                             "4: not told in its words (see stderr)";
      EXPECT_TRUE(QDir(muualla).isEmpty()) << "a file made where a link pointed";
      EXPECT_FALSE(db::planLockHeld(p));
    }
}

// A plan on a read-only medium: a folder no one may write (a locked stick,
// a CD), or a file the user may not make writable. Every way of opening it
// gives the disk box naming the folder or the file and what to do; nothing
// opens and the file is left as it was.
TEST_F(KomentorivinSuunnitelma, APlanThatCannotBeWrittenIsToldWithWhatToDoOnEveryWay) {
  taytaSuunnitelma();
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  const QString suojattu = folder.file("Tikku");
  ASSERT_TRUE(QDir().mkpath(suojattu));
  const QString kansiossa = suojattu + "/Aho Tila.s90";
  const QString lukittu = folder.file("Lukittu.s90");
  ASSERT_TRUE(QFile::copy(polku, kansiossa));
  ASSERT_TRUE(QFile::copy(polku, lukittu));
  const QFileDevice::Permissions luku = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  const QFileDevice::Permissions kaikki =
      luku | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  for (QDirIterator it(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    test::giveToOrdinaryUser(it.next());
  test::giveToOrdinaryUser(folder.path());
  ASSERT_TRUE(QFile::setPermissions(kansiossa, luku));
  ASSERT_TRUE(
      QFile::setPermissions(suojattu, luku | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
  // Not the user's own: only root can give it away.
  const bool toisenTiedosto = ::getuid() == 0;
  if (toisenTiedosto) {
    ASSERT_EQ(::chown(QFile::encodeName(lukittu).constData(), 0, 0), 0);
    ASSERT_TRUE(QFile::setPermissions(lukittu, luku));
  }
  const QString alku = QStringLiteral(
      "Levyvirhe. Tiedostoa ei pystytä lukemaan tai tallentamaan.\rVirhe nro.  70. \"");
  const QString mitaTehda =
      QStringLiteral(". Kopioi suunnitelma kansioon, johon voit kirjoittaa, ja avaa se sieltä.\" ");
  struct Tapaus {
    QString polku;
    QString teksti;
  };
  std::vector<Tapaus> tapaukset{{kansiossa, alku + "Kansioon '" + suojattu +
                                                "' ei voi kirjoittaa: kansio on kirjoitussuojattu" +
                                                mitaTehda}};
  if (toisenTiedosto)
    tapaukset.push_back({lukittu, alku + "Tiedostoon '" + lukittu +
                                      "' ei voi kirjoittaa: tiedosto on kirjoitussuojattu" +
                                      mitaTehda});
  const int viat = test::runAsOrdinaryUser([&] {
    int v = 0;
    for (const Tapaus& t : tapaukset)
      for (int tapa = 0; tapa < 4; ++tapa) {
        test::MessageScript script;
        script.acceptAll();
        avaaTavalla(tapa, t.polku);
        const bool oikein = script.texts() == QStringList{t.teksti} && ikkuna() == nullptr &&
                            !db::planLockHeld(t.polku) &&
                            (QFile::permissions(t.polku) & kaikki) == luku;
        if (!oikein) {
          ++v;
          std::fprintf(stderr, "%s, %s: %s\n", qPrintable(t.polku), kTavat[tapa],
                       qPrintable(script.texts().join(" | ")));
        }
      }
    return v;
  });
  QFile::setPermissions(suojattu, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(viat, 0) << "the ways that failed (see stderr)";
}

// A user's own read-only plan, with a temporary folder the user cannot write
// (a full or locked /tmp): the plan is read where it stands, and opens on
// every way with no box; the open gives its owner's write bit back.
TEST_F(KomentorivinSuunnitelma, AUsersOwnReadOnlyPlanOpensWithoutATemporaryFolder) {
  taytaSuunnitelma();
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  const QString oma = folder.file("Oma Tila.s90");
  ASSERT_TRUE(QFile::copy(polku, oma));
  for (QDirIterator it(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    test::giveToOrdinaryUser(it.next());
  test::giveToOrdinaryUser(folder.path());
  // Not the user's: only root writes in it.
  QTemporaryDir tilapainen;
  ASSERT_TRUE(QFile::setPermissions(
      tilapainen.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
  const int viat = test::runAsOrdinaryUser([&] {
    qputenv("TMPDIR", QFile::encodeName(tilapainen.path()));
    int v = 0;
    for (int tapa = 0; tapa < 4; ++tapa) {
      QFile::setPermissions(oma, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
      test::MessageScript script;
      script.acceptAll();
      avaaTavalla(tapa, oma);
      const bool auki = ikkuna() != nullptr && gSuunnitelmaikkuna.pubDBPolku == oma;
      if (!auki || !script.texts().isEmpty()) {
        ++v;
        std::fprintf(stderr, "%s: %s, %s\n", kTavat[tapa], auki ? "opened" : "not opened",
                     qPrintable(script.texts().join(" | ")));
      }
      if (ikkuna()) ikkuna()->cmdSulje_Click();
    }
    return v;
  });
  EXPECT_EQ(viat, 0) << "the ways that failed (see stderr)";
}

using test::lisaaIndeksinOhi;

// Two copies of the plan: a sound one, and one with a parcel cut from the
// name index (read without a failure, as a farm one parcel short).
void kopioiEhjaJaRikki(const QString& lahde, const QString& ehja, const QString& rikki) {
  ASSERT_TRUE(QFile::copy(lahde, ehja));
  ASSERT_TRUE(QFile::copy(lahde, rikki));
  lisaaIndeksinOhi(rikki, "LOHKOT$indNimi");
  db::closeIdleConnections();
}

// A plan damaged inside is named with what mends it on every way of opening
// it, also in a trial run, whose boxes go to stderr; nothing opens and no
// lock stays.
TEST_F(KomentorivinSuunnitelma, APlanDamagedInsideIsNamedOnEveryWay) {
  taytaSuunnitelma();
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  for (const test::PlanDamage& vika : test::planDamages()) {
    SCOPED_TRACE(vika.what);
    const QString p = folder.file(vika.fileName);
    ASSERT_TRUE(QFile::copy(polku, p));
    vika.apply(p);
    ASSERT_FALSE(db::repairDatabase(p).isEmpty()) << "the fixture is damaged";
    for (int tapa = 0; tapa < 4; ++tapa) {
      SCOPED_TRACE(kTavat[tapa]);
      test::MessageScript script;
      script.acceptAll();
      avaaTavalla(tapa, p);
      // The start window's list opens a plan it lists.
      const QString teksti = vioittunutSanat(vika.fileName, SuunnitelmaListassa(p).has_value());
      ASSERT_FALSE(script.texts().isEmpty());
      EXPECT_EQ(script.texts().last().toStdString(), teksti.toStdString());
      EXPECT_EQ(script.texts().count(teksti), 1);
      EXPECT_EQ(script.texts(), QStringList{teksti}) << "no box before it";
      // A damaged file is no fault of the program.
      for (const QString& t : script.texts())
        EXPECT_FALSE(t.contains("Virhe ohjelman toiminnassa")) << t.toStdString();
      EXPECT_EQ(ikkuna(), nullptr);
      EXPECT_FALSE(db::planLockHeld(p));
    }
    // The trial run, started as the desktop entry starts it.
    const QString ohjelma = QStringLiteral(RALVO_BUILD_DATA_DIR) + "/../ralvo";
    if (!QFileInfo(ohjelma).isExecutable()) continue;
    QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
    ymparisto.insert("RALVO_KOEAJO", "1");
    ymparisto.insert("QT_QPA_PLATFORM", "offscreen");
    ymparisto.insert("RALVO_KANSIO", folder.file("koeajo"));
    QProcess ajo;
    ajo.setProcessEnvironment(ymparisto);
    ajo.start(ohjelma, {p});
    ASSERT_TRUE(ajo.waitForFinished(60'000));
    EXPECT_EQ(ajo.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(ajo.readAllStandardError())
                    .split('\n')
                    .contains("ralvo: " + vioittunutSanat(vika.fileName)))
        << "a program folder of its own, without the plan in its list";
    EXPECT_TRUE(ajo.readAllStandardOutput().isEmpty());
  }
}

// Where no thread can start, the open's check runs on the program's thread:
// a damaged plan is named, from the command line and from the menu's open
// alike, and a sound plan opens.
TEST_F(KomentorivinSuunnitelma, ThePlansCheckRunsWhereNoThreadCanStart) {
  taytaSuunnitelma();
  const QString ehja = folder.file("Ehja.s90");
  const QString rikki = folder.file("Rikki.s90");
  kopioiEhjaJaRikki(polku, ehja, rikki);
  const QStringList vioittunut{vioittunutSanat("Rikki.s90")};
  const int koodi = test::runInChild([&] {
    ::alarm(20);
    if (!test::forbidThreads()) return 10;
    ralvo::testing::forgetSoundPlans();
    // The command line's open, and the one the menu's file dialog calls.
    const std::function<bool(const QString&)> tavat[] = {
        [&](const QString& p) { return openPlanFromCommandLine(*ohjelma, p); },
        [](const QString& p) { return frmLannoitus::VanhaLannoituslomake(p); },
    };
    int v = 0;
    for (const auto& avaaNain : tavat) {
      test::MessageScript script;
      script.acceptAll();
      if (avaaNain(rikki) || script.texts() != vioittunut || ikkuna()) v |= 1;
      if (!avaaNain(ehja) || script.texts() != vioittunut || !ikkuna()) v |= 2;
      if (ikkuna()) ikkuna()->cmdSulje_Click();
      if (v) std::fprintf(stderr, "%s\n", qPrintable(script.texts().join(" | ")));
    }
    return v;
  });
  EXPECT_EQ(koodi, 0) << "1: the damage not named; 2: the sound plan not opened; 254: an "
                         "exception; -1: no answer";
}

// A plan found sound at an open is checked again when another program has
// written it since, in place (also with its time put back) or by putting
// another file in its place, as a restored backup: each time here with a
// parcel cut from an index, which is told and nothing opens.
TEST_F(KomentorivinSuunnitelma, APlanFoundSoundIsCheckedAgainAfterAnotherProgramsWrite) {
  taytaSuunnitelma();
  const QString teksti = vioittunutSanat("Aho.s90");
  const auto kirjoitaPaikalleen = [](const QString& rikki, const QString& p, bool ajatTakaisin) {
    struct stat ennen {};
    ASSERT_EQ(::stat(QFile::encodeName(p).constData(), &ennen), 0);
    QFile lahde(rikki), kohde(p);
    ASSERT_TRUE(lahde.open(QIODevice::ReadOnly));
    ASSERT_TRUE(kohde.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(kohde.write(lahde.readAll()), lahde.size());
    kohde.close();
    if (!ajatTakaisin) return;
    const struct timespec ajat[2] = {ennen.st_atim, ennen.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), ajat, 0), 0);
  };
  const struct {
    const char* mika;
    std::function<void(const QString& rikki, const QString& p)> tuo;
  } tavat[] = {
      {"written in place",
       [&](const QString& r, const QString& p) { kirjoitaPaikalleen(r, p, false); }},
      {"written in place, its time put back",
       [&](const QString& r, const QString& p) { kirjoitaPaikalleen(r, p, true); }},
      {"another file put in its place",
       [](const QString& r, const QString& p) {
         ASSERT_TRUE(QFile::remove(p));
         ASSERT_TRUE(QFile::rename(r, p));
       }},
  };
  for (const auto& tapa : tavat) {
    SCOPED_TRACE(tapa.mika);
    QTemporaryDir kansio;
    const QString p = kansio.filePath("Aho.s90");
    const QString rikki = kansio.filePath("rikki.s90");
    kopioiEhjaJaRikki(polku, p, rikki);
    {
      test::MessageScript script;
      ASSERT_TRUE(avaa(p));
      ASSERT_NE(ikkuna(), nullptr);
      ikkuna()->cmdSulje_Click();
    }
    tapa.tuo(rikki, p);
    test::MessageScript script;
    script.acceptAll();
    EXPECT_FALSE(avaa(p));
    EXPECT_EQ(script.texts().join(" | ").toStdString(), teksti.toStdString());
    EXPECT_EQ(ikkuna(), nullptr);
  }
}

}  // namespace
