// The command line: its arguments, and the plan it names opened as a recent
// plan opens (the same checks and texts); the start window stays away only
// when the plan opened.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "app/CommandLine.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmAloitus.h"
#include "planwindow/PlanWindowState.h"
#include "platform/db/Database.h"
#include "platform/ui/Wait.h"
#include "support/LockHolder.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/TestFiles.h"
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

}  // namespace
