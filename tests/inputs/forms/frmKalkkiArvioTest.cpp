// SPDX-License-Identifier: MIT
// The lime need estimate on a fixture parcel: its answers, the samples in
// turn, and "Suunnittele" on to the lime plan or the plan the parcel has.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "LimeFixture.h"
#include "inputs/forms/frmKalinValinta.h"
#include "inputs/forms/frmKalkkiArvio.h"
#include "planwindow/PlanWindowState.h"
#include "planwindow/PlanningFlags.h"
#include "rules/basKALKKI.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Opens the lime need estimate on a parcel held in global state and reads its labels, first for
// the parcel's main sample and then for the added samples in turn. The second test goes on from
// the estimate through the static hook that Koukku sets, first to the lime choice and then, once
// the parcel has a saved plan, to a message showing that plan. The globals carry over from one
// half of that test to the other, so the order of its steps matters. Modal steps are queued before
// the call or click that opens their window.
QStringList vastaukset(QWidget* d) {
  QStringList v;
  for (int i = 0; i < 3; ++i)
    v << test::control<QLabel>(d, QStringLiteral("lblOnkoTarvetta_%1").arg(i))->text();
  return v;
}

// The hook is static and outlives a test, so the destructor clears it even when an ASSERT leaves
// the test early. The first test relies on an empty hook to find cmdSuunnittele disabled.
struct Koukku {
  explicit Koukku(std::function<void()> f) { frmKalkkiArvio::suunnittele() = std::move(f); }
  ~Koukku() { frmKalkkiArvio::suunnittele() = nullptr; }
};

}  // namespace

TEST(LimeNeedEstimate, AnswersOfTheMainSampleAndEachSampleInTurn) {
  test::LimeParcel lohko;
  test::LimeParcel::asetaPh(QStringLiteral("6.0"));  // "Tyydyttävä"
  gLohko.Ca = QStringLiteral("Välttävä");
  gLohkonNaytteet.LisaaNayte(test::LimeParcel::nayte("6.5", "2000", "150"));
  // A sample without a measured pH: its answers are question marks, and with zero contents no
  // ratio is shown.
  NayteRef ilman = test::LimeParcel::nayte("0", "0", "0");
  ilman->naytpH = QStringLiteral("-");
  gLohkonNaytteet.LisaaNayte(ilman);
  test::MessageScript script;
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Arvio kalkitustarpeesta");
    EXPECT_EQ(vastaukset(d), QStringList({" Kyllä", " Kyllä", " Ei"}));
    EXPECT_EQ(test::textOf(d, "lblCa"), "Kalsiumista on puutetta");
    EXPECT_EQ(test::textOf(d, "lblCaPerMg"), "Ca/Mg-suhde on 6. Suhde on Mg- voittoinen.");
    EXPECT_EQ(test::textOf(d, "lblNayteNro"), "");
    // No hook to the plan window's command: no way on.
    EXPECT_FALSE(test::control<QPushButton>(d, "cmdSuunnittele")->isEnabled());
    test::click(d, "cmdVaihdaNayte");
    EXPECT_EQ(test::textOf(d, "lblNayteNro"), "Näyte 1/2");
    EXPECT_EQ(vastaukset(d), QStringList({" Kyllä", " Ei", " Ei"}));  // "Hyvä"
    // The ratio comes from the added sample's own figures: 2000 / 150 = 13.3, shown with a decimal
    // comma.
    EXPECT_EQ(test::textOf(d, "lblCaPerMg"), "Ca/Mg-suhde on 13,3. Suhde on Ca- voittoinen.");
    test::click(d, "cmdVaihdaNayte");
    EXPECT_EQ(test::textOf(d, "lblNayteNro"), "Näyte 2/2");
    EXPECT_EQ(vastaukset(d), QStringList({"?", "?", "?"}));
    EXPECT_EQ(test::textOf(d, "lblpHArvo"), "-");
    EXPECT_EQ(test::textOf(d, "lblCaPerMg"), "");
    // After the last sample the turn goes back to the first added one, not to the main sample with
    // its empty number.
    test::click(d, "cmdVaihdaNayte");
    EXPECT_EQ(test::textOf(d, "lblNayteNro"), "Näyte 1/2");
    test::click(d, "cmdSulje");
  });
  frmKalkkiArvio::NaytaKalkkiArvio();
  EXPECT_EQ(script.count(), 0);
}

TEST(LimeNeedEstimate, SuunnitteleLeadsToTheLimeChoiceOrShowsTheExistingPlan) {
  test::LimeParcel lohko;
  Koukku koukku([] {
    // As the plan window does: clear the plan, then the lime choice.
    NollaaKalkitus();
    frmKalinValinta::NaytaKalkinvalinta();
  });
  test::MessageScript script;
  test::onNextModal([](QWidget* d) {
    // The inner steps are queued before the click that leads to the lime choice, since that window
    // blocks until it is closed.
    test::onNextModal([](QWidget* valinta) {
      EXPECT_EQ(valinta->objectName(), "frmKalinValinta");
      test::control<QAbstractButton>(valinta, "optKasvi_0")->click();
      test::click(valinta, "OK");
    });
    test::click(d, "cmdSuunnittele");
    EXPECT_FALSE(d->isVisible());
  });
  frmKalkkiArvio::NaytaKalkkiArvio();
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_FLOAT_EQ(gKalkitussuunnitelma.tHa, 4);
  EXPECT_EQ(script.count(), 0);

  // A parcel with a plan gets it shown, headed by the note that it has one.
  test::TempPlan plan;
  gSuunnitelmaikkuna.pubDBPolku = plan.path();
  test::rawSql(plan.path(), "INSERT INTO LOHKOT (keyLohko, Lohko) VALUES (7, 'Rantapelto')");
  std::int32_t avain = 0;
  ASSERT_TRUE(TallennaKalkitus(plan.path(), 7, avain));
  gLohko.fKeyKalSu = avain;
  // The first half left -1 here. Set back to 0, it shows below that no lime choice was accepted
  // this time.
  gLomakeHyvaksytty = 0;
  script.then(ui::Ok);
  // Only the estimate is driven: with a plan on the parcel, the lime choice is not expected to
  // open.
  test::onNextModal([](QWidget* d) { test::click(d, "cmdSuunnittele"); });
  frmKalkkiArvio::NaytaKalkkiArvio();
  // The path is global and the plan file temporary, so it is cleared before later tests can use
  // it.
  gSuunnitelmaikkuna.pubDBPolku.clear();
  EXPECT_EQ(gLomakeHyvaksytty, 0);
  // An ASSERT, because the checks below read the last message and need one to exist.
  ASSERT_EQ(script.count(), 1);
  EXPECT_TRUE(script.lastText().startsWith("Lohkolla on jo ennestään kalkitussuunnitelma."));
  EXPECT_TRUE(script.lastText().contains("Kalkkilaji: Kalkkikivijauhe"));
}
