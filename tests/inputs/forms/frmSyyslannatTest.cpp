// SPDX-License-Identifier: MIT
// The autumn-manure notes of a plan with history rows: built once, listed by
// year, the basic parcel's lines selected, dropped when the plan closes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include "app/SeedAndAutumnManureHooks.h"
#include "inputs/forms/Siemen.h"
#include "inputs/forms/frmSyyslannat.h"
#include "planwindow/forms/frmLannoitus.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Two basic parcels and three notes. The first column of KIERROT refers to lAvain, so Kotipelto
// has notes for 2006 and 2005 and Aho only for 2006. The years differ so that the tests can tell
// which autumn was picked.
void historia(const QString& plan) {
  test::rawSql(plan,
               "INSERT INTO KIERTOLOHKOT (lAvain, sPeruslohkonTunnus, sPeruslohkonNimi) "
               "VALUES (1, '426123', 'Kotipelto'), (2, '426-9', 'Aho')");
  test::rawSql(plan,
               "INSERT INTO KIERROT (lFKeyPeruslohko, sAlkionTyyppi, sVuosi, sKasvulohkonTunnus, "
               "dKasvulohkonAla, sSyksynLantamerkinta) VALUES "
               "(1, 'T', '2006', 'A', 2.5, 'Liete, 20 m3/ha, 12.10.2006'), "
               "(1, 'T', '2005', 'A', 2.5, 'Kuivikelanta'), "
               "(2, 'T', '2006', 'B', 1, 'Virtsa')");
}

// Gives the texts in list order, either of all lines or of the selected ones.
QStringList rivit(const QListWidget* lista, bool vainValitut = false) {
  QStringList out;
  for (int i = 0; i < lista->count(); ++i)
    if (!vainValitut || lista->item(i)->isSelected()) out << lista->item(i)->text();
  return out;
}

}  // namespace

TEST(frmSyyslannat, BuiltOnceListsThePreviousYearAndSelectsTheParcel) {
  test::TempPlan plan;
  historia(plan.path());
  // Drops a window that an earlier test may have left, as lomake() hands out one shared window
  // that keeps its rows.
  frmSyyslannat::pura();
  QLabel korostus;
  // Shown first, so that the call below has something to hide.
  korostus.show();
  frmSyyslannat::lomake().AsetaSyyslannanKorostus(&korostus, QStringLiteral("426123"),
                                                  QStringLiteral("2007"));
  EXPECT_FALSE(korostus.isVisible());  // nothing read yet
  EXPECT_FALSE(frmSyyslannat::lomake().OnkoSyyslantarivitLuettu());

  frmSyyslannat& f = frmSyyslannat::lomake();
  EXPECT_EQ(f.MuodostaSyyslantarivit(plan.path(), QStringLiteral("2007")), 0);
  EXPECT_TRUE(f.OnkoSyyslantarivitLuettu());
  EXPECT_EQ(f.msSuunnitelluVuosi, QStringLiteral("2007"));
  // Planned year 2007 lists the autumn of 2006: for each parcel a line with its name and under it
  // the note. Aho comes before Kotipelto, and the note of 2005 is left out.
  EXPECT_EQ(rivit(f.lstSyyslannat),
            QStringList({QStringLiteral("Aho"), QStringLiteral("426-9, B, 1,00 ha\tVirtsa"),
                         QStringLiteral("Kotipelto"),
                         QStringLiteral("426123, A, 2,50 ha\tLiete, 20 m3/ha, 12.10.2006")}));
  f.optKaikki->click();
  // The four lines of 2006 and two more for the note of 2005, its parcel name and its text.
  EXPECT_EQ(f.lstSyyslannat->count(), 6);

  // Spaces in the parcel number do not matter: " 426 123 " finds the rows of 426123.
  f.AsetaSyyslannanKorostus(&korostus, QStringLiteral(" 426 123 "), QStringLiteral("2007"));
  EXPECT_TRUE(korostus.isVisible());
  QString merkinta;
  // The year given is the planned one and the note is that of the autumn before: 2006 finds the
  // note of 2005.
  EXPECT_TRUE(f.OnkoPeruslohkollaLantamerkinta(QStringLiteral("426 123"), QStringLiteral("2006"),
                                               &merkinta));
  EXPECT_EQ(merkinta, QStringLiteral("Kuivikelanta"));
  // For 2008 a note of 2007 would be needed and there is none, so the label that was just shown
  // must be hidden again.
  f.AsetaSyyslannanKorostus(&korostus, QStringLiteral("426-9"), QStringLiteral("2008"));
  EXPECT_FALSE(korostus.isVisible());

  // Back to the previous year only, so that the selection below covers the pair of lines of 2006
  // and not those of 2005.
  f.optVainEdellinen->click();
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(rivit(test::control<QListWidget>(d, "lstSyyslannat"), true),
              QStringList({QStringLiteral("Kotipelto"),
                           QStringLiteral("426123, A, 2,50 ha\tLiete, 20 m3/ha, 12.10.2006")}));
    test::click(d, "cmdSulje");
  });
  f.NaytaPeruslohkonSyyslanta(QStringLiteral("426 123"));
  // "Sulje" only hides: the rows stay with the plan.
  ASSERT_EQ(frmSyyslannat::ladattu(), &f);
  EXPECT_EQ(f.rivit().size(), 3u);
  frmSyyslannat::pura();
}

TEST(frmSyyslannat, ClosingThePlanDropsTheNotesAndTheSeedWindowAfterEarlierHooks) {
  auto& k = frmLannoitus::kytkennat();
  // The hooks are shared by the whole program. They are kept here and put back at the end, because
  // the counters set below refer to a variable of this test and must not be called after it.
  const auto sivuikkunat = k.suljeSivuikkunat;
  const auto ikkunat = k.puraIkkunat;
  int aiemmat = 0;
  k.suljeSivuikkunat = [&aiemmat] { ++aiemmat; };
  k.puraIkkunat = [&aiemmat] { ++aiemmat; };
  // Called after the counters are in place: it has to add its own work to the hooks it finds, not
  // replace them.
  kytkeSiemenJaSyyslannat();

  frmSyyslannat::lomake();
  k.suljeSivuikkunat();
  EXPECT_EQ(frmSyyslannat::ladattu(), nullptr);
  frmSyyslannat::lomake();
  // With true the seed window is created; with false, as below, it is only asked for and comes
  // back null when there is none.
  Siemen::ikkuna(true);
  k.puraIkkunat();
  EXPECT_EQ(Siemen::ikkuna(false), nullptr);
  EXPECT_EQ(frmSyyslannat::ladattu(), nullptr);
  // One from each hook, so both earlier hooks still ran.
  EXPECT_EQ(aiemmat, 2);
  k.suljeSivuikkunat = sivuikkunat;
  k.puraIkkunat = ikkunat;
}

// Prepared before a crop window: a parcel's note is found without the whole
// list, which is read when shown; the later plan's rows are its own.
TEST(frmSyyslannat, PreparedRowsAreReadByParcelAndWholeWhenShown) {
  test::TempPlan plan;
  historia(plan.path());
  frmSyyslannat::pura();
  frmSyyslannat& f = frmSyyslannat::lomake();
  // Prepares the notes without filling the list: from here on they count as read for the questions
  // about a single parcel, while lstSyyslannat stays empty until the window is shown.
  f.prepareRows(plan.path(), QStringLiteral("2007"));
  EXPECT_TRUE(f.OnkoSyyslantarivitLuettu());
  QLabel korostus;
  korostus.show();
  f.AsetaSyyslannanKorostus(&korostus, QStringLiteral(" 426 123 "), QStringLiteral("2007"));
  EXPECT_TRUE(korostus.isVisible());
  QString merkinta;
  EXPECT_TRUE(f.OnkoPeruslohkollaLantamerkinta(QStringLiteral("426123"), QStringLiteral("2006"),
                                               &merkinta));
  EXPECT_EQ(merkinta, QStringLiteral("Kuivikelanta"));
  // The planned year 2008 looks for a note of 2007, which Aho does not have; with 2007 just below,
  // its note of 2006 is found.
  EXPECT_FALSE(f.OnkoPeruslohkollaLantamerkinta(QStringLiteral("426-9"), QStringLiteral("2008")));
  EXPECT_TRUE(
      f.OnkoPeruslohkollaLantamerkinta(QStringLiteral("426-9"), QStringLiteral("2007"), &merkinta));
  EXPECT_EQ(merkinta, QStringLiteral("Virtsa"));
  EXPECT_EQ(f.lstSyyslannat->count(), 0);  // the whole list not read

  // The planned year decides which autumn the window lists, so it is set before showing.
  f.msSuunnitelluVuosi = QStringLiteral("2007");
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(rivit(test::control<QListWidget>(d, "lstSyyslannat"), true),
              QStringList({QStringLiteral("Kotipelto"),
                           QStringLiteral("426123, A, 2,50 ha\tLiete, 20 m3/ha, 12.10.2006")}));
    test::click(d, "cmdSulje");
  });
  f.NaytaPeruslohkonSyyslanta(QStringLiteral("426 123"));
  // Showing the window read all three notes, not only those of the parcel asked for.
  EXPECT_EQ(f.rivit().size(), 3u);
  // Once read, preparing again reads nothing anew.
  test::TempPlan toinen;
  // The second plan has no history rows added. The count staying at 3 shows that the rows of the
  // first plan were kept; a new reading would have changed it.
  f.prepareRows(toinen.path(), QStringLiteral("2007"));
  EXPECT_EQ(f.rivit().size(), 3u);
  frmSyyslannat::pura();

  // A new plan's window prepares its own.
  frmSyyslannat& g = frmSyyslannat::lomake();
  // The window behind f went with pura(), so this is a new one with nothing read, and preparing it
  // takes the second plan's rows.
  g.prepareRows(toinen.path(), QStringLiteral("2007"));
  EXPECT_FALSE(g.OnkoPeruslohkollaLantamerkinta(QStringLiteral("426123"), QStringLiteral("2007")));
  EXPECT_TRUE(g.rivit().empty());
  frmSyyslannat::pura();
}
