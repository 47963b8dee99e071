// SPDX-License-Identifier: MIT
// The lime choice on a fixture parcel, driven as a user would: the proposal
// of a crop option, the total and t/ha boxes, the questions of "Hyväksy",
// the samples in turn, and what reaches gKalkitussuunnitelma.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "LimeFixture.h"
#include "inputs/forms/frmKalinValinta.h"
#include "planwindow/PlanningFlags.h"
#include "rules/basKALKKI.h"
#include "support/MessageScript.h"
#include "support/TempPlan.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

int tuoterivi(QWidget* d) {
  return test::control<QListWidget>(d, "lstKalkkilaji")->currentRow();
}

// Types into the box and leaves it as Tab would.
void kirjoitaJaPoistu(QWidget* d, const char* nimi, const QString& arvo) {
  auto* e = test::control<QLineEdit>(d, nimi);
  e->setFocus();
  e->selectAll();
  test::typeText(d, nimi, arvo);
  QFocusEvent pois(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(e, &pois);
}

// Opens the window on gLohko and runs the steps in it; they end it.
void avaa(const std::function<void(QWidget*)>& vaiheet) {
  test::onNextModal(vaiheet);
  frmKalinValinta::NaytaKalkinvalinta();
}

}  // namespace

TEST(LimeChoice, CropOptionProposesTargetProductAndAmountAndHyvaksyStoresThePlan) {
  test::LimeParcel lohko;
  test::MessageScript script;
  avaa([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Kalkin valinta");
    EXPECT_EQ(test::control<QLabel>(d, "lblNimi")->text(), "Rantapelto");
    EXPECT_EQ(test::control<QLabel>(d, "lblPala")->text(), "2,50");
    EXPECT_EQ(test::control<QLabel>(d, "lblCaPerMg")->text(),
              "Ca/Mg-suhde on 6. Suhde on Mg- voittoinen.");
    EXPECT_EQ(test::textOf(d, "txtArvioituPH"), " ?");
    EXPECT_TRUE(test::control<QPushButton>(d, "cmdLaskin")->isEnabled());
    // Clay of middle humus: "Hyvä" from 6.4; 0.3 up takes 4 t/ha.
    test::control<QRadioButton>(d, "optKasvi_0")->click();
    EXPECT_EQ(test::textOf(d, "txtTavoitepH"), " 6,4");
    EXPECT_EQ(tuoterivi(d), 1);
    EXPECT_EQ(test::textOf(d, "txtTha"), " 4");
    EXPECT_EQ(test::textOf(d, "txtYhteensa"), "10");
    EXPECT_EQ(test::textOf(d, "txtArvioituPH"), " 6,4");
    EXPECT_TRUE(test::control<QLabel>(d, "lblEiKalkitusta")->isHidden());
    test::click(d, "OK");
  });
  EXPECT_EQ(script.count(), 0);
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  const tKalkitussuunnitelma& k = gKalkitussuunnitelma;
  EXPECT_EQ(k.kasvi, 0);
  EXPECT_EQ(k.txtKasvi, "Vilja, nurmi ym.");
  EXPECT_FLOAT_EQ(k.tavoitePh, 6.4f);
  EXPECT_EQ(k.txtKalkkilaji, "Kalkkikivijauhe");
  EXPECT_FLOAT_EQ(k.tHa, 4);
  EXPECT_FLOAT_EQ(k.yhteensa, 10);

  // Hidden, not unloaded: the product row stays; every opening clears the rest.
  ASSERT_NE(frmKalinValinta::ladattu(), nullptr);
  avaa([](QWidget* d) {
    EXPECT_EQ(tuoterivi(d), 1);
    EXPECT_EQ(test::textOf(d, "txtTavoitepH"), "");
    EXPECT_EQ(test::textOf(d, "txtTha"), "");
    EXPECT_FALSE(test::control<QRadioButton>(d, "optKasvi_0")->isChecked());
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(gLomakeHyvaksytty, 0);
  // The close box unloads it, the accept flag left at 0.
  avaa([](QWidget* d) { d->close(); });
  EXPECT_EQ(gLomakeHyvaksytty, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frmKalinValinta::ladattu(), nullptr);
}

TEST(LimeChoice, TypedTHaRecomputesTheTotalAndATypedTotalStays) {
  test::LimeParcel lohko;
  test::MessageScript script;
  script.then(ui::No);
  avaa([](QWidget* d) {
    test::control<QRadioButton>(d, "optKasvi_0")->click();
    kirjoitaJaPoistu(d, "txtYhteensa", "30");
    EXPECT_EQ(test::textOf(d, "txtTha"), "12");
    EXPECT_EQ(test::textOf(d, "txtYhteensa"), "30");
    auto* valinta = static_cast<frmKalinValinta*>(d);
    EXPECT_FALSE(valinta->lasketaanYhteensa());
    kirjoitaJaPoistu(d, "txtTha", "8");
    EXPECT_EQ(test::textOf(d, "txtYhteensa"), "20");
    EXPECT_EQ(test::textOf(d, "txtArvioituPH"), " 6,7");
    // 8 of limestone for cereals passes; 12 is above the single dose of 9.
    kirjoitaJaPoistu(d, "txtTha", "12");
    test::click(d, "OK");  // No: stored as it is
  });
  ASSERT_EQ(script.count(), 1);
  EXPECT_EQ(script.lastText(),
            "Suurin suositeltu kerta-annos on  9 t/ha.\nMäärä on nyt 12 t/ha.\n"
            "Asetetaanko kalkkimääräksi  9 t/ha? ");
  EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::YesNoCancel);
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_FLOAT_EQ(gKalkitussuunnitelma.tHa, 12);
  EXPECT_FLOAT_EQ(gKalkitussuunnitelma.yhteensa, 30);

  // Yes sets the dose, the total follows, the window stays; Cancel as well.
  // Potato's target 6.0 is 0.5 above the pH 5.5: 6 t/ha.
  test::LimeParcel::asetaPh(QStringLiteral("5.5"));
  script.clear();
  script.then(ui::Yes).then(ui::Cancel);
  avaa([](QWidget* d) {
    test::control<QRadioButton>(d, "optKasvi_1")->click();
    EXPECT_EQ(test::textOf(d, "txtTha"), " 6");
    kirjoitaJaPoistu(d, "txtTha", "12");
    test::click(d, "OK");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(test::textOf(d, "txtTha"), " 6");
    EXPECT_EQ(test::textOf(d, "txtYhteensa"), "15");
    kirjoitaJaPoistu(d, "txtTha", "7");
    test::click(d, "OK");
    EXPECT_TRUE(d->isVisible());
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(script.count(), 2);
  EXPECT_TRUE(script.shown()[0].text.startsWith("Perunalla suurin suositeltu kerta-annos on  6"));
}

TEST(LimeChoice, SmallAmountsZeroTotalsAndAReachedTarget) {
  test::LimeParcel lohko;
  // pH 6.3: cereals' 6.4 is 0.1 away, 1 t/ha: raise it to 4?
  test::LimeParcel::asetaPh(QStringLiteral("6.3"));
  test::MessageScript script;
  script.then(ui::Yes).then(ui::No).then(ui::No).then(ui::Yes);
  avaa([](QWidget* d) {
    test::control<QRadioButton>(d, "optKasvi_0")->click();
    EXPECT_EQ(test::textOf(d, "txtTha"), " 4");
    test::control<QRadioButton>(d, "optKasvi_0")->click();
    EXPECT_EQ(test::textOf(d, "txtTha"), " 1");
    // Potato's target is reached already.
    test::control<QRadioButton>(d, "optKasvi_1")->click();
    EXPECT_EQ(test::textOf(d, "txtTha"), "0");
    EXPECT_FALSE(test::control<QLabel>(d, "lblEiKalkitusta")->isHidden());
    EXPECT_EQ(test::textOf(d, "txtYhteensa"), "0");
    test::click(d, "OK");  // zero: No keeps the window
    EXPECT_TRUE(d->isVisible());
    test::click(d, "OK");  // Yes
  });
  ASSERT_EQ(script.count(), 4);
  EXPECT_EQ(script.texts()[0],
            "Laskennallinen kalkintarve on alle 4 t/ha. Levityksen kannalta se on liian pieni "
            "määrä. Korjataanko 4 tonniin?");
  EXPECT_EQ(script.texts()[3], "Lohkon kalkkimäärä on nolla. Siirretäänkö lohko suunnitelmaan?");
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_EQ(gKalkitussuunnitelma.kasvi, 1);
  EXPECT_FLOAT_EQ(gKalkitussuunnitelma.yhteensa, 0);
}

TEST(LimeChoice, ChangeSampleStepsRoundAndTheProductFollowsTheBalance) {
  test::LimeParcel lohko;
  gLohkonNaytteet.LisaaNayte(test::LimeParcel::nayte("6.0", "1200", "200"));
  gLohkonNaytteet.LisaaNayte(test::LimeParcel::nayte("5.9", "2000", "150"));
  gLohkonNaytteet.LisaaNayte(test::LimeParcel::nayte("5.6", "1000", "0"));
  test::MessageScript script;
  script.acceptAll();
  avaa([](QWidget* d) {
    test::control<QRadioButton>(d, "optKasvi_0")->click();
    const auto vaihda = [d] {
      test::click(d, "cmdVaihdaNayte");
      return test::control<QLabel>(d, "lblNayteNro")->text();
    };
    EXPECT_EQ(vaihda(), "1/3");
    EXPECT_EQ(tuoterivi(d), 1);
    EXPECT_EQ(test::control<QLabel>(d, "lblpHArvo")->text(), "6,0");
    EXPECT_EQ(vaihda(), "2/3");
    EXPECT_EQ(tuoterivi(d), 2);  // Ca-dominant: dolomite
    EXPECT_EQ(test::textOf(d, "txtTha"), " 6");
    EXPECT_EQ(vaihda(), "3/3");
    EXPECT_EQ(test::control<QLabel>(d, "lblCaPerMg")->text(), "");
    EXPECT_EQ(vaihda(), "1/3");
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(script.count(), 0);

  // One sample: told so, and taken all the same. None: the data stay.
  gLohkonNaytteet.PoistaKaikkiNaytteet();
  gLohkonNaytteet.LisaaNayte(test::LimeParcel::nayte("5.9", "2000", "150"));
  avaa([](QWidget* d) {
    test::click(d, "cmdVaihdaNayte");
    EXPECT_EQ(test::control<QLabel>(d, "lblNayteNro")->text(), "1/1");
    EXPECT_EQ(test::control<QLabel>(d, "lblpHArvo")->text(), "5,9");
    EXPECT_EQ(tuoterivi(d), 0);  // no target: no product
    gLohkonNaytteet.PoistaKaikkiNaytteet();
    test::click(d, "cmdVaihdaNayte");
    EXPECT_EQ(test::control<QLabel>(d, "lblpHArvo")->text(), "5,9");
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(script.texts(), QStringList{"Lohkolla on vain yksi näyte."});
}

TEST(LimeChoice, OffersTheTablesProductsElseTheBuiltInOnes) {
  test::LimeParcel lohko;
  test::rawSql(lohko.yhteinenKanta(), "INSERT INTO KALKKILAJIT VALUES (101, 'Oma', 1.5)");
  test::MessageScript script;
  script.acceptAll();
  avaa([](QWidget* d) {
    auto* lista = test::control<QListWidget>(d, "lstKalkkilaji");
    ASSERT_EQ(lista->count(), 10);
    EXPECT_EQ(lista->item(9)->text(), "Oma");
    EXPECT_EQ(lista->item(9)->data(Qt::UserRole).toInt(), 101);
    test::control<QRadioButton>(d, "optKasvi_0")->click();
    lista->setCurrentRow(9);  // 4 t/ha of limestone is 6 of this
    EXPECT_EQ(test::textOf(d, "txtTha"), " 6");
    test::click(d, "Peruuta");
  });
  frmKalinValinta::pura();
  test::rawSql(lohko.yhteinenKanta(), "DROP TABLE KALKKILAJIT");
  avaa([](QWidget* d) {
    auto* lista = test::control<QListWidget>(d, "lstKalkkilaji");
    ASSERT_EQ(lista->count(), 6);
    EXPECT_EQ(lista->item(1)->text(), "Kalkkikivijauhe");
    test::click(d, "Peruuta");
  });
  EXPECT_EQ(script.count(), 0);
}
