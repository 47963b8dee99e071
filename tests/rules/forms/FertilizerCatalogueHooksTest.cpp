// SPDX-License-Identifier: MIT
// The fertilizer menus wired to the card and the price list: the main
// window's commands edit the basic-data database and stand aside while a
// plan is open; the plan window gets its three commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QMenu>

#include "app/FertilizerCatalogueHooks.h"
#include "frame/forms/Ohjelma.h"
#include "plandb/basTIEDOSTOT_luettelot.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

TEST(FertilizerMenus, MainWindowEditsTheMasterCatalogueOnlyWithoutAPlan) {
  test::TempProgramFolder folder;
  asetaOhjelmakansio(gOhjelmanAsetukset, folder.path());
  ASSERT_TRUE(LueLannoitteet(gOhjelmanAsetukset.sPerustietokanta, gLannoitteet));
  Ohjelma o;
  kytkeLannoiteluettelo(o.kytkennat);
  o.paivitaKomennot();
  for (const char* nimi : {"mnuMuutaHintoja", "mnuLisaaLannoite", "mnuRajoita"})
    EXPECT_TRUE(frmLannoitus::kytkennat().komennot.value(QLatin1String(nimi))) << nimi;
  QAction* hinnat = o.komento(QStringLiteral("mnuLannoitehinnat"));
  QAction* valikoima = o.komento(QStringLiteral("mnuLannoitevalikoima"));
  auto* valikko = o.findChild<QMenu*>(QStringLiteral("mnuLannoitteet"));
  Q_EMIT valikko->aboutToShow();
  EXPECT_TRUE(hinnat->isEnabled());
  EXPECT_TRUE(valikoima->isEnabled());

  // The card from the menu: a new price saved into the program folder.
  test::MessageScript script;
  script.then(ui::Yes);
  test::onNextModal([](QWidget* w) {
    w->findChild<QLineEdit*>(QStringLiteral("txtHinta"))->selectAll();
    test::typeText(w, QStringLiteral("txtHinta"), QStringLiteral("1.25"));
    test::click(w, "cmdHyvaksy");
    test::click(w, "cmdOK");
  });
  valikoima->trigger();
  EXPECT_EQ(script.lastText(), QStringLiteral("Tallennetaanko muutokset ?"));
  std::vector<tLannoite> l;
  ASSERT_TRUE(LueLannoitteet(gOhjelmanAsetukset.sPerustietokanta, l));
  EXPECT_FLOAT_EQ(l[1].hinta, 1.25f);
  EXPECT_EQ(l[1].pvm.str(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

  gSuunnitelmaikkuna.pubDBPolku = QStringLiteral("/tmp/auki.s90");
  Q_EMIT valikko->aboutToShow();
  EXPECT_FALSE(hinnat->isEnabled());
  EXPECT_FALSE(valikoima->isEnabled());
  gSuunnitelmaikkuna.reset();

  // A closed plan leaves the catalogue empty: prices stay off for the run.
  gLannoitteet.assign(1, tLannoite());
  Q_EMIT valikko->aboutToShow();
  EXPECT_FALSE(hinnat->isEnabled());
  EXPECT_TRUE(valikoima->isEnabled());
  ASSERT_TRUE(LueLannoitteet(gOhjelmanAsetukset.sPerustietokanta, gLannoitteet));
  Q_EMIT valikko->aboutToShow();
  EXPECT_FALSE(hinnat->isEnabled());
  gLannoitteet.assign(1, tLannoite());
  gOhjelmanAsetukset = tOhjelmanAsetukset();
}
