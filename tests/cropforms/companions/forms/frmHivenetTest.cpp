// SPDX-License-Identifier: MIT
// The trace-element dialog on the delivered catalogue: opening clears the
// tabs, a chosen group proposes a product, the result comes back on
// "Hyväksy", "Hae kaikki" follows the caller, and the check boxes stay
// while the dialog stays loaded.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "cropforms/companions/forms/frmHivenet.h"
#include "plandb/tOhjelmanAsetukset.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

const HivenLeimat kHivenLeimat{"Huononlainen", "Välttävä", "Tyydyttävä", "Välttävä", "Hyvä"};

struct HivenKansio {
  HivenKansio() {
    asetaOhjelmakansio(gOhjelmanAsetukset, kansio.path());
    frmHivenet::pura();
  }
  ~HivenKansio() { frmHivenet::pura(); }
  test::TempProgramFolder kansio;
};

}  // namespace

void valitseHivenRivi(QWidget* d, const QString& nimi, int rivi) {
  auto* c = test::control<QComboBox>(d, nimi);
  c->setCurrentIndex(rivi);
  Q_EMIT c->activated(rivi);
}

TEST(HivenetDialog, GroupChosenProductProposedAndAccepted) {
  HivenKansio k;
  test::MessageScript script;
  script.acceptAll();
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Hivenlannoitus");
    EXPECT_FALSE(test::control<QPushButton>(d, "cmdHae")->isHidden());
    EXPECT_EQ(test::control<QLabel>(d, "lblVahennys_0")->text(), "0,30");
    EXPECT_EQ(test::control<QLabel>(d, "lblTarve_0")->text(), "0");
    EXPECT_EQ(test::control<QComboBox>(d, "cmbKasviryhma_0")->currentIndex(), 0);
    // group 9 "Huononlainen" 1.80 less 0.30; two boron products: the user picks
    valitseHivenRivi(d, "cmbKasviryhma_0", 9);
    EXPECT_EQ(test::control<QLabel>(d, "lblJaannos_0")->text(), "1,50");
    valitseHivenRivi(d, "cmbLannoite_0", 1);  // 1.50 x 100 / 11 -> 10 kg
    EXPECT_EQ(test::control<QLineEdit>(d, "txtLannoiteKgHa_0")->text(), "10");
    test::control<QCheckBox>(d, "chkMarjoillaPerustaminen_1")->setChecked(true);
    test::click(d, "cmdOK");
  });
  const auto tulos =
      frmHivenet::NaytaHivValinta(4, {.B = 0.3, .Mg = 5}, kHivenLeimat, true, nullptr);
  ASSERT_TRUE(tulos);
  EXPECT_EQ(tulos->pubBLanNimi, "Natriumboraatti");
  EXPECT_EQ(tulos->pubBLanKg, 10);
  EXPECT_EQ(tulos->pubCuLanKg, 0);
  EXPECT_EQ(script.texts(), QStringList{"Valikoimassa on useampia lannoitteita. Valitse "
                                        "haluamasi lannoite listasta."});

  // Opened again without "Hae kaikki": the tabs cleared, the check box kept.
  test::onNextModal([](QWidget* d) {
    EXPECT_TRUE(test::control<QPushButton>(d, "cmdHae")->isHidden());
    EXPECT_EQ(test::control<QComboBox>(d, "cmbKasviryhma_0")->currentIndex(), 0);
    EXPECT_EQ(test::control<QLineEdit>(d, "txtLannoiteKgHa_0")->text(), "0");
    EXPECT_TRUE(test::control<QCheckBox>(d, "chkMarjoillaPerustaminen_1")->isChecked());
    EXPECT_EQ(test::control<QLabel>(d, "lblVahennys_4")->text(), "5,00");
    test::click(d, "cmdPeruuta");
  });
  EXPECT_FALSE(frmHivenet::NaytaHivValinta(4, {.Mg = 5}, kHivenLeimat, false, nullptr));
}

TEST(HivenetDialog, HaeKaikkiFillsTheTabsAndOkAsksAboutAnOwnProduct) {
  HivenKansio k;
  test::MessageScript script;
  script.acceptAll();
  test::onNextModal([&script](QWidget* d) {
    test::click(d, "cmdHae");
    EXPECT_TRUE(script.lastText().startsWith("Ongelmat:\n"));
    EXPECT_EQ(test::control<QLabel>(d, "lblValittu_2")->text(), "?");  // zinc of a cereal
    // an own boron product of 250 kg/ha asks on OK; No keeps the dialog open
    auto* tuote = test::control<QComboBox>(d, "cmbLannoite_0");
    tuote->setEditText(QStringLiteral("Oma boori"));
    test::control<QLineEdit>(d, "txtLannoiteKgHa_0")->clear();
    test::typeText(d, "txtLannoiteKgHa_0", "250");
    script.acceptAll(false);
    script.then(ui::No);
    test::click(d, "cmdOK");
    EXPECT_TRUE(d->isVisible());
    script.then(ui::Yes);
    test::click(d, "cmdOK");
  });
  const auto tulos = frmHivenet::NaytaHivValinta(1, {}, kHivenLeimat, true, nullptr);
  ASSERT_TRUE(tulos);
  EXPECT_EQ(tulos->pubBLanNimi, "Oma boori");
  EXPECT_EQ(tulos->pubBLanKg, 250);
}
