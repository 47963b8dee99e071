// SPDX-License-Identifier: MIT
// The planning-model dialog driven from the crop windows' "Mallit", and the
// models dropped with the plan.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/CropWindowHooks.h"
#include "app/ModelHooks.h"
#include "app/PlanWindowCommands.h"
#include "commands/forms/frmMallit.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "cropforms/models/basMallit.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/ProgramInfo.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "plandb/tLohko.h"
#include "planwindow/forms/frmLannoitus.h"
#include "support/Fertilizers.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"
#include "support/forms/PlanWindowFixture.h"

namespace ralvo {
namespace {

// A null list gives an empty result, because the loop condition tests the pointer before asking
// for the count. Rows come in display order.
QStringList mallirivit(QWidget* d) {
  QStringList rivit;
  auto* lista = test::control<QListWidget>(d, QStringLiteral("lstMallit"));
  for (int i = 0; lista && i < lista->count(); ++i) rivit << lista->item(i)->text();
  return rivit;
}

// Selects by zero-based row. The row must exist, because item() returns null outside the list and
// the result is used unchecked.
void valitseMalli(QWidget* d, int rivi) {
  test::control<QListWidget>(d, QStringLiteral("lstMallit"))->item(rivi)->setSelected(true);
}

// Models, hooks and the fertilizer tables are globals that outlive a test, so they are set up
// afresh here. The hooks are emptied before kytkeMallit() runs, so the windows start with only
// what it connects.
struct MallitIkkunassa : ::testing::Test {
  void SetUp() override {
    AlustaNimilistat();
    AlustaTaulukot();
    // Entry 0 stays blank and "Y-lannos" sits at index 1, the index ohra() later puts in
    // gValittuLannoite[0].
    gLannoitteet.assign(2, tLannoite{});
    gLannoitteet[1] = test::lannoite("Y-lannos", 20, 3, 8, 1);
    const QString e;
    gLohkonNaytteet.LisaaNayteArvoina(0, 1, false, e, e, 0, e, e, e, e, 0, e, e, e, e, e,
                                      QStringLiteral("Hyvä"), e, QStringLiteral("Tyydyttävä"), e, e,
                                      e, e, e, e, e, e, e, e);
    Viljat::kytkennat() = {};
    frmMuut::kytkennat() = {};
    frmNurmet::kytkennat() = {};
    kytkeMallit();
  }
  void TearDown() override {
    // The dialog and the windows are taken down before the hooks are cleared, which leaves nothing
    // connected for the next test. The frmLannoitus hooks are cleared only here, not in SetUp.
    frmMallit::pura();
    Viljat::pura();
    frmMuut::pura();
    frmNurmet::pura();
    Viljat::kytkennat() = {};
    frmMuut::kytkennat() = {};
    frmNurmet::kytkennat() = {};
    frmLannoitus::kytkennat() = {};
  }
  // The cereal window on a parcel, shown.
  Viljat& viljat(const char* lohko, float ala) {
    // The parcel and the planning method are set before nollaa(), so the window is reset with the
    // new parcel's data already in place.
    gLohko.Lohko = QString::fromLatin1(lohko);
    gLohko.Pala = ala;
    Viljat& w = Viljat::lomake();
    w.msSuunnittelutapa = QStringLiteral("Tarkennettu");
    w.nollaa();
    w.show();
    return w;
  }
  // Sets the same choice in two places that have to agree: the window state (caption "Y-lannos 400
  // kg/ha") and the global slot 0 (fertilizer 1, 400 kg). paivita() comes last, when both are
  // ready.
  void ohra(Viljat& w) {
    w.KasviList->setCurrentRow(int(gViljakasvit.indexOf(QStringLiteral("Ohra"))));
    w.tila().chkLannoite = true;
    w.tila().lblLannoite = QStringLiteral("Y-lannos 400 kg/ha");
    gValittuLannoite[0] = 1;
    gValittuLannoiteKg[0] = 400;
    w.paivita();
  }
};

TEST_F(MallitIkkunassa, TheButtonsCarryTheirPictures) {
  Viljat& w = viljat("Kotipelto", 3);
  // QIcon has no equality operator, so the icons are compared as images rendered at one fixed
  // size.
  const auto kuva = [](const QIcon& i) { return i.pixmap(16, 16).toImage(); };
  QStringList ilman;
  // Registered before the click, because the callback has to work on the dialog and close it while
  // the click that opens it is still running. The same order holds for the other dialogs in these
  // tests.
  test::onNextModal([&](QWidget* d) {
    for (const auto& [nimi, painikekuva] :
         {std::pair{"cmdKayta", Painikekuva::Siirra}, std::pair{"cmdLuoUusi", Painikekuva::Uusi},
          std::pair{"cmdPoista", Painikekuva::Miinus}, std::pair{"cmdSulje", Painikekuva::Hylkaa},
          std::pair{"cmdOhje", Painikekuva::Ohje}}) {
      const QIcon kuvake = test::control<QPushButton>(d, QLatin1String(nimi))->icon();
      // The null check is needed because two missing icons would render as equal images. Failing
      // names are collected, so one run reports them all.
      if (kuvake.isNull() || kuva(kuvake) != kuva(painikkeenKuvake(painikekuva))) ilman << nimi;
    }
    test::click(d, QStringLiteral("cmdSulje"));
  });
  test::click(&w, QStringLiteral("cmdMallit"));
  EXPECT_EQ(ilman, QStringList{});
}

TEST_F(MallitIkkunassa, MadeOnOneParcelAndUsedOnTheNext) {
  test::MessageScript viestit;
  Viljat& w = viljat("Kotipelto", 3);
  ASSERT_TRUE(w.cmdMallit->isEnabled());
  ohra(w);
  QStringList ennen, jalkeen;
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Suunnittelumallit"));
    ennen = mallirivit(d);
    // With an empty list "Käytä mallia" does nothing.
    test::click(d, QStringLiteral("cmdKayta"));
    EXPECT_TRUE(d->isVisible());
    test::click(d, QStringLiteral("cmdLuoUusi"));
    jalkeen = mallirivit(d);
    test::click(d, QStringLiteral("cmdSulje"));
  });
  test::click(&w, QStringLiteral("cmdMallit"));
  EXPECT_TRUE(ennen.isEmpty());
  // The model is named after the parcel and the crop in lower case: "Kotipelto" and "Ohra" give
  // "Kotipelto, ohra".
  EXPECT_EQ(jalkeen, QStringList{QStringLiteral("Kotipelto, ohra")});
  EXPECT_EQ(viestit.count(), 0);

  // The next parcel has manure, which the model's plan replaces.
  Viljat& seuraava = viljat("Rantapelto", 2);
  // The suffix is added by hand to see that using a model leaves it in the title, which is checked
  // at the end.
  seuraava.setWindowTitle(seuraava.windowTitle() + QStringLiteral(" suunnittelu:normaali"));
  clsLanta l;
  l.milleLevityskerralle = 1;
  gLannat.LisaaLanta(l);
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(mallirivit(d).size(), 1);
    test::click(d, QStringLiteral("cmdKayta"));  // the only model, unselected
    EXPECT_FALSE(d->isVisible());
  });
  test::click(&seuraava, QStringLiteral("cmdMallit"));
  EXPECT_EQ(seuraava.KasviList->currentRow(), int(gViljakasvit.indexOf(QStringLiteral("Ohra"))));
  EXPECT_TRUE(seuraava.chkLannoite->isChecked());
  EXPECT_EQ(seuraava.lblLannoite->text(), QStringLiteral("Y-lannos 400 kg/ha"));
  // The amount is per hectare and is carried over unscaled: 400 stays 400 although the parcel goes
  // from 3 ha to 2 ha.
  EXPECT_EQ(gValittuLannoiteKg[0], 400.0f);
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 0);
  EXPECT_NE(seuraava.TotN->text().trimmed(), QStringLiteral("0"));
  // Name and area are the new parcel's own; nothing of Kotipelto or its 3 ha comes along with the
  // model.
  EXPECT_EQ(seuraava.windowTitle(),
            QStringLiteral("Viljat (Rantapelto, : 2,00 ha. ) suunnittelu:normaali"));
}

TEST_F(MallitIkkunassa, WithSeveralModelsTheChoiceIsAskedForAndRemovingEmptiesTheList) {
  test::MessageScript viestit;
  viestit.acceptAll();
  Viljat& w = viljat("Kotipelto", 3);
  ohra(w);
  LuoMalli(w, false);
  w.KasviList->setCurrentRow(int(gViljakasvit.indexOf(QStringLiteral("Kaura"))));
  LuoMalli(w, false);
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(mallirivit(d),
              (QStringList{QStringLiteral("Kotipelto, ohra"), QStringLiteral("Kotipelto, kaura")}));
    test::click(d, QStringLiteral("cmdKayta"));
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Valitse listasta käytettävä malli."));
    test::click(d, QStringLiteral("cmdPoista"));
    EXPECT_EQ(viestit.lastText(), QStringLiteral("Valitse listasta poistettava malli."));
    EXPECT_EQ(mallirivit(d).size(), 2);
    // A selection is needed only while there are several models. Removing row 0 of two leaves
    // "kaura" alone, so the next removal works without one.
    valitseMalli(d, 0);
    test::click(d, QStringLiteral("cmdPoista"));
    EXPECT_EQ(mallirivit(d), QStringList{QStringLiteral("Kotipelto, kaura")});
    test::click(d, QStringLiteral("cmdPoista"));  // the only one, unselected
    EXPECT_TRUE(mallirivit(d).isEmpty());
    EXPECT_TRUE(gViljaMallit.empty());
    test::click(d, QStringLiteral("cmdLuoUusi"));
    EXPECT_EQ(mallirivit(d), QStringList{QStringLiteral("Kotipelto, kaura")});
    test::click(d, QStringLiteral("cmdSulje"));
  });
  test::click(&w, QStringLiteral("cmdMallit"));
  // Just the two requests to choose: removing and creating models showed no message of their own.
  EXPECT_EQ(viestit.count(), 2);
}

TEST_F(MallitIkkunassa, AHiddenWindowGivesNoModelAndEachWindowHasItsOwnList) {
  Viljat& w = viljat("Kotipelto", 3);
  ohra(w);
  w.hide();
  // The hidden window returns 0 and stores nothing, while the visible one below returns -1 and its
  // list grows to one.
  EXPECT_EQ(LuoMalli(w, true), 0);
  EXPECT_TRUE(gViljaMallit.empty());

  frmMuut& muut = frmMuut::lomake();
  frmNurmet& nurmet = frmNurmet::lomake();
  // One button is found by its object name and may come back null, hence the assertion before it
  // is used.
  for (QPushButton* mallit :
       {muut.findChild<QPushButton*>(QStringLiteral("cmdMallit")), nurmet.cmdMallit}) {
    ASSERT_NE(mallit, nullptr);
    EXPECT_TRUE(mallit->isEnabled());
  }
  muut.nollaa();
  muut.show();
  EXPECT_EQ(LuoMalli(muut, false), -1);
  nurmet.nollaa();
  nurmet.show();
  QStringList nurmirivit;
  test::onNextModal([&](QWidget* d) {
    test::click(d, QStringLiteral("cmdLuoUusi"));
    nurmirivit = mallirivit(d);
    test::click(d, QStringLiteral("cmdSulje"));
  });
  test::click(&nurmet, QStringLiteral("cmdMallit"));
  // No crop has been chosen in the grassland window, so "-" takes its place. The parcel name still
  // comes from gLohko, set by viljat() above.
  EXPECT_EQ(nurmirivit, QStringList{QStringLiteral("Kotipelto, -")});
  EXPECT_EQ(gMuutMallit.size(), 1u);
  EXPECT_EQ(gNurmiMallit.size(), 1u);
  EXPECT_TRUE(gViljaMallit.empty());
}

// ---------------------------------------------------------------- plan close

struct MallitSuunnitelmassa : test::PlanWindowFixture {};

TEST_F(MallitSuunnitelmassa, ClosingThePlanDropsTheModelsAndTheDialog) {
  test::rawSql(polku, QStringLiteral("INSERT INTO TILA (nimi, suunnitteluvuosi, Viljelyvyohyke, "
                                     "sSuunnittelutapa) VALUES ('Koetila', '2026', 0, "
                                     "'Tarkennettu');"));
  kytkeSuunnitelmanKomennot();
  kytkeViljelykasviikkunat();
  kytkeMallit();
  ASSERT_TRUE(ohjelma->kytkennat.avaaSuunnitelma(polku));
  // Blank models are enough, since only the emptying of the lists is tested. They are added after
  // the plan is opened.
  gViljaMallit.push_back({});
  gNurmiMallit.push_back({});
  frmMuut& muut = frmMuut::lomake();
  muut.show();
  test::onNextModal([](QWidget* d) { test::click(d, QStringLiteral("cmdSulje")); });
  frmMallit::NaytaMallit(muut, 1.0);
  // Closing the dialog with its button leaves it loaded, so the null seen at the end comes from
  // closing the plan.
  ASSERT_NE(frmMallit::ladattu(), nullptr);
  muut.hide();
  ikkuna()->parentWidget()->close();
  EXPECT_TRUE(gViljaMallit.empty());
  EXPECT_TRUE(gNurmiMallit.empty());
  EXPECT_EQ(frmMallit::ladattu(), nullptr);
}

}  // namespace
}  // namespace ralvo
