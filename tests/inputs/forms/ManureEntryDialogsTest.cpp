// SPDX-License-Identifier: MIT
// The manure entry table, the removal dialog and the occasion question, each
// driven on a parcel with three entries.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include "inputs/forms/ManureDialogs.h"
#include "plandb/NameLists.h"
#include "plandb/clsColLanta.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Adds three entries to the global gLannat in table order, so the first entry is the one shown by
// the controls ending in _1. It only appends: the tests that call it expect exactly three entries
// afterwards and so need gLannat empty when they begin.
void kolmeLantaa() {
  AlustaNimilistat();
  const struct {
    const char* nimi;
    std::int16_t tapa, maara, yksikko;
    float n, p, k;
    std::int16_t seur;
  } rivit[] = {{"Naudan kuivikelanta", 3, 30, -1, 10.4f, 3, 40, -12},
               {"Sian lietelanta", 1, 20, 0, 10.4f, 2, 15, 0},
               {"Kanan kuivikelanta", 5, 8, -1, 20.3f, 4.5f, 9, -8}};
  for (const auto& r : rivit) {
    clsLanta l;
    l.lantanimi = QString::fromUtf8(r.nimi);
    l.levitystapa = r.tapa;
    l.maara = r.maara;
    l.maaranIlmoitustapa = r.yksikko;
    l.saantiN = r.n;
    l.saantiP = r.p;
    l.saantiK = r.k;
    l.seurVuodenN = r.seur;
    gLannat.LisaaLanta(l);
  }
}

QString leimanTeksti(QWidget* d, const QString& nimi) {
  auto* l = test::control<QLabel>(d, nimi);
  // A missing label gives an empty string, so the comparison fails instead of the test crashing on
  // a null pointer.
  return l ? l->text() : QString();
}

}  // namespace

TEST(ManureEntryTable, RowsPerEntryAndRoundedTotals) {
  kolmeLantaa();
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Lannan levityskerrat");
    EXPECT_EQ(leimanTeksti(d, "lblNimi_1"), "Naudan kuivikelanta ");  // as stored, 20
    EXPECT_EQ(leimanTeksti(d, "lblLevitystapa_1"), "Syksy, pintalevitys");
    EXPECT_EQ(leimanTeksti(d, "lblMaara_1"), "30 t/ha");
    EXPECT_EQ(leimanTeksti(d, "lblMaara_2"), "20 m3/ha");
    EXPECT_EQ(leimanTeksti(d, "lblN_1"), "10,4");
    EXPECT_EQ(leimanTeksti(d, "lblSeurVuodenN_1"), "12");
    EXPECT_EQ(leimanTeksti(d, "lblSeurVuodenN_3"), "8");
    EXPECT_EQ(leimanTeksti(d, "lblNimi_3").trimmed(), "Kanan kuivikelanta");
    // Three entries make three rows; a fourth label must not exist at all.
    EXPECT_EQ(d->findChild<QLabel*>("lblNimi_4"), nullptr);
    EXPECT_EQ(leimanTeksti(d, "lblYhteensa"), "yht. ->");
    // The sum is rounded, not its terms: 41.1 gives 41, while rounding each entry first would give
    // 10 + 10 + 20 = 40.
    EXPECT_EQ(leimanTeksti(d, "lblYhtN"), "41");  // 10.4 + 10.4 + 20.3
    EXPECT_EQ(leimanTeksti(d, "lblYhtP"), "10");  // 9.5 rounds up
    EXPECT_EQ(leimanTeksti(d, "lblYhtK"), "64");
    test::click(d, "cmdSulje");
  });
  // Blocks until the handler queued above has closed the dialog.
  NaytaLannat();
}

TEST(ManureEntryTable, EmptyTableHasOnlyTheTotals) {
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(d->findChild<QLabel*>("lblNimi_1"), nullptr);
    EXPECT_EQ(leimanTeksti(d, "lblYhtN"), "0");
    test::reject(d);
  });
  NaytaLannat();
}

TEST(ManureRemoval, RowChosenByItsOptionOrItsTextsIsRemoved) {
  kolmeLantaa();
  test::MessageScript s;
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Poista lannan levityskerta");
    // Nothing chosen: the warning, and the dialog stays.
    s.then(ui::Ok);
    // The answer is queued before the click because the warning opens and must be answered during
    // it.
    test::click(d, "cmdOK");
    EXPECT_EQ(s.lastText(), "Valitse poistettava lanta.");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(gLannat.LevityskertojenLkm(), 3);
    // A click on a row's amount chooses that row.
    QLabel* maara = test::control<QLabel>(d, "lblMaara_2");
    QMouseEvent painallus(QEvent::MouseButtonPress, QPointF(1, 1),
                          maara->mapToGlobal(QPointF(1, 1)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
    // The press goes straight to the label, so the test depends on neither the real pointer nor
    // the window's place on the screen.
    QCoreApplication::sendEvent(maara, &painallus);
    EXPECT_TRUE(test::control<QRadioButton>(d, "optPoista_2")->isChecked());
    test::click(d, "cmdOK");
  });
  // The return value is the number of the removed row. The entries after it move up, so the former
  // third entry is then read at index 2.
  EXPECT_EQ(NaytaPoistaLanta(), 2);
  ASSERT_EQ(gLannat.LevityskertojenLkm(), 2);
  EXPECT_EQ(gLannat.HaeLanta(2)->lantanimi.trimmed(), "Kanan kuivikelanta");

  test::onNextModal([](QWidget* d) {
    test::control<QRadioButton>(d, "optPoista_1")->setChecked(true);
    test::click(d, "cmdPeruuta");
  });
  // Cancelling gives 0 even though a row was chosen, and the list keeps both entries.
  EXPECT_EQ(NaytaPoistaLanta(), 0);
  EXPECT_EQ(gLannat.LevityskertojenLkm(), 2);
}

// Each case gives the largest occasion, whether establishment is offered, the option to choose and
// the expected return value. Option 0 returns -1 because 0 already means cancelled; options 1 and
// 3 return their own numbers.
TEST(ManureOccasion, OptionsAndAnswers) {
  struct Tapaus {
    std::int16_t suurin;
    bool perustaminen;
    int valinta;  // -1: "Peruuta"
    std::int16_t tulos;
  } tapaukset[] = {
      {2, true, 3, 3},
      {3, false, 0, -1},
      {1, false, 1, 1},
      {3, true, -1, 0},
  };
  for (const Tapaus& t : tapaukset) {
    test::onNextModal([&](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), "Mille levityskerralle?");
      auto* o3 = test::control<QRadioButton>(d, "optLevityskerta_3");
      // With two occasions and establishment allowed, the third option is enabled under the name
      // "Perustaminen" and still answers 3.
      if (t.suurin == 2 && t.perustaminen) {
        EXPECT_TRUE(o3->isEnabled());
        EXPECT_EQ(o3->text(), "Perustaminen");
      }
      if (t.suurin == 1) {
        EXPECT_FALSE(o3->isEnabled());
      }
      if (t.valinta < 0) {
        test::click(d, "cmdPeruuta");
        // Leaves only the handler; the dialog is already cancelled and the OK path must not run.
        return;
      }
      test::control<QRadioButton>(d, QStringLiteral("optLevityskerta_%1").arg(t.valinta))
          ->setChecked(true);
      test::click(d, "cmdOK");
    });
    EXPECT_EQ(MilleLannanlevityskerralle(t.suurin, Suunnitteluikkuna::Nurmi, t.perustaminen),
              t.tulos)
        << t.suurin << " " << t.valinta;
  }
}

// OK without a choice must keep the dialog open, and leaving it with Esc must return 0, the same
// answer as "Peruuta". The berry window supplies its own option texts, here "Keväällä" for the
// first.
TEST(ManureOccasion, OkWithoutChoiceWarnsAndBerriesNameTheirApplications) {
  test::MessageScript s;
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(test::control<QRadioButton>(d, "optLevityskerta_1")->text(), "Keväällä");
    s.then(ui::Ok);
    test::click(d, "cmdOK");
    EXPECT_EQ(s.lastText(), "Valitse levityskerta.");
    EXPECT_TRUE(d->isVisible());
    test::reject(d);  // Esc
  });
  EXPECT_EQ(MilleLannanlevityskerralle(3, Suunnitteluikkuna::Marjat, false), 0);
}
