// SPDX-License-Identifier: MIT
// The fertilizer choice dialog driven as a user would: the rows it ranks,
// the searches and their refusals, accepting, the hand setting, and the
// allowed flags, which every handler gives back as they were.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include "plandb/tLohko.h"
#include "planwindow/PlanningFlags.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/Luettelo.h"
#include "rules/forms/LannoitteenValinta.h"
#include "support/MessageScript.h"
#include "support/forms/ModalDriver.h"

using namespace ralvo;

namespace {

// Drives the live dialog through its own handlers and widgets. A test fills the catalogue in
// gLannoitteet and the need in gLannoitevalinta, then avaa opens the dialog and runs the test's
// steps on it while it is modal. Accepting reuses the need fields for the answer: N and P come
// back as the catalogue key and the kg/ha, kevatN and kevatKg likewise for spring, so results are
// read only after avaa returns. A cancelled or refused choice leaves the need in place. TearDown
// calls pura because the form stays loaded after it closes.
class Lannoitteenvalinta : public ::testing::Test {
 protected:
  void SetUp() override {
    gLohko.keyLohko = 1;
    gLohko.Lohko = QStringLiteral("Kotipelto");
    gLohko.Pala = 2.5f;
    gLohko.p = QStringLiteral("-");
    gLohko.k = QStringLiteral("-");
    gLannoitevalinta.kasvi = QStringLiteral("vilja");
  }
  void TearDown() override { LannoitteenValinta::pura(); }

  // n fertilizers with N, P and K, each a little different.
  static void npkLuettelo(int n) {
    std::vector<test::Rivi> r;
    static const char* nimet[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    // Contents rise by one point of N and 0.1 of P per step, while K stays at 8 %. Fertilizer i
    // lands at index i + 1 of gLannoitteet, and nimet allows n up to 9.
    for (int i = 0; i < n; ++i) r.push_back({nimet[i], 20.0f + i, 4.0f + 0.1f * i, 8.0f});
    gLannoitteet = test::luettelo(r);
  }
  static void tarve(float N, float P, float K) {
    gLannoitevalinta.N = N;
    gLannoitevalinta.P = P;
    gLannoitevalinta.K = K;
  }
  // Opens the dialog; `teko` runs on it and must close it.
  static void avaa(const std::function<void(LannoitteenValinta*)>& teko, const tRaja& n = 120,
                   const tRaja& p = 15, const tRaja& kevat = 60) {
    // The handler has to be queued before the dialog opens, as the opening call returns only when
    // the dialog is closed.
    test::onNextModal([&](QWidget* d) {
      auto* f = qobject_cast<LannoitteenValinta*>(d);
      ASSERT_NE(f, nullptr);
      teko(f);
      // Steps that leave the dialog open are taken as a cancel; after an accepted choice it is
      // already closed and this is skipped.
      if (f->isVisible()) f->Peruuta_Click();
    });
    LannoitteenValinta::NaytaLannoitteenValinta(n, p, kevat);
  }
  static QString nimi(LannoitteenValinta* f, int i) { return f->rivit[size_t(i)].nimi->text(); }
  // isHidden reads the button's own flag, so a row inside a hidden frame is not mistaken for a row
  // without a button.
  static bool napillinen(LannoitteenValinta* f, int i) {
    return !f->rivit[size_t(i)].nappi->isHidden();
  }
  // The highlight is a dynamic property of the row's line; a row where it was never set reads as
  // false.
  static bool korostettu(LannoitteenValinta* f, int i) {
    return f->rivit[size_t(i)].viiva->property("korostettu").toBool();
  }
};

TEST_F(Lannoitteenvalinta, RowsAsManyAsAllowedFertilizersAtMostSeven) {
  struct Tapaus {
    int lannoitteita;
    int riveja;
  };
  // Six fertilizers fill six rows and leave the rest as " -"; nine are cut to seven.
  for (const Tapaus t : {Tapaus{6, 6}, Tapaus{9, 7}}) {
    npkLuettelo(t.lannoitteita);
    tarve(100, 0, 40);
    avaa([&](LannoitteenValinta* f) {
      EXPECT_EQ(f->windowTitle(), "Lannoitteen valinta (Kotipelto 2,50 ha)");
      EXPECT_EQ(f->lblTarve[0]->text(), " 100");
      EXPECT_EQ(f->lblEuN->text(), "120");
      for (int i = 0; i < kValintarivit; ++i) {
        EXPECT_EQ(napillinen(f, i), i < t.riveja) << i;
        EXPECT_EQ(nimi(f, i) == " -", i >= t.riveja) << i;
        // P need 0: no P deviation per cent.
        if (i < t.riveja) {
          EXPECT_EQ(f->rivit[size_t(i)].eroPros[1]->text(), "-");
        }
      }
      EXPECT_TRUE(f->fraSyysviljanKehys->isHidden());
      EXPECT_TRUE(f->fraLaskentaperuste->isHidden());
      EXPECT_TRUE(f->chkVarasto->isHidden()) << "nothing in stock";
    });
    // avaa closed the dialog with Peruuta_Click, which must not count as accepting.
    EXPECT_EQ(gLomakeHyvaksytty, 0);
  }
}

TEST_F(Lannoitteenvalinta, RowsEndWhereTheEngineHasNoMore) {
  // Two P-K fertilizers without N never answer an N need.
  gLannoitteet = test::luettelo(
      {{"A", 20, 4, 8}, {"PK1", 0, 5, 10}, {"B", 22, 4, 8}, {"PK2", 0, 6, 12}, {"C", 24, 4, 8}});
  // With an N need, keys 2 and 4 have nothing to give, so five allowed fertilizers fill only three
  // rows.
  tarve(100, 20, 40);
  // Taken before the dialog and compared after it has closed, so a flag left changed by the
  // ranking would show.
  const tLannoitemaski maski = MuodostaSallittujenMaski();
  avaa([&](LannoitteenValinta* f) {
    for (int i = 0; i < kValintarivit; ++i) {
      EXPECT_EQ(napillinen(f, i), i < 3) << i;
      EXPECT_EQ(nimi(f, i) == " -", i >= 3) << i;
    }
  });
  EXPECT_EQ(MuodostaSallittujenMaski(), maski);
}

TEST_F(Lannoitteenvalinta, ChoosingAndAccepting) {
  npkLuettelo(3);
  tarve(100.5f, 20, 40);
  test::MessageScript script;
  script.acceptAll();
  avaa([&](LannoitteenValinta* f) {
    // Nothing is chosen yet, so OK must refuse and keep the dialog open for the steps below.
    f->OK_Click();
    EXPECT_EQ(script.lastText(), "Lannoitetta ei ole valittu.");
    // A click on the name chooses the row just as its button does, and the next choice takes the
    // highlight and the tick away from it: one row at a time.
    f->lbl_nimi_Click(1);
    EXPECT_TRUE(korostettu(f, 1));
    f->btn_valinta_Click(0);
    EXPECT_FALSE(korostettu(f, 1));
    EXPECT_TRUE(korostettu(f, 0));
    EXPECT_FALSE(f->rivit[1].nappi->isChecked());
    // The confirmation can be declined: Cancel returns to the open dialog with the choice kept, so
    // the next OK_Click needs no new choice.
    script.then(ui::Cancel);
    f->OK_Click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(script.lastText().startsWith("Valittu lannoite:  "));
    EXPECT_EQ(script.shown().back().title, "Valittu lannoite");
    script.then(ui::Ok);
    f->OK_Click();
    EXPECT_FALSE(f->isVisible());
  });
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  // N no longer holds 100.5 here but the key of the chosen fertilizer. Index 0 is no fertilizer,
  // hence the check for at least 1 before it is used as an index. For a 20 % fertilizer the amount
  // is 100.5 * 100 / 20 = 502.5, stored as 500.
  const std::int16_t avain = std::int16_t(gLannoitevalinta.N);
  ASSERT_GE(avain, 1);
  // 100.5 kg N: the amount cut down to whole tens.
  EXPECT_FLOAT_EQ(gLannoitevalinta.P,
                  std::floor(100.5f * 100 / gLannoitteet[size_t(avain)].n / 10) * 10);
}

TEST_F(Lannoitteenvalinta, AnAmountCutToZeroIsRefusedAndTheNeedStays) {
  npkLuettelo(2);
  // 1.98 kg N of a 20 % fertilizer is 9.9 kg: shown as 0.
  tarve(1.98f, 0, 0);
  test::MessageScript script;
  script.acceptAll();
  avaa([&](LannoitteenValinta* f) {
    EXPECT_EQ(f->rivit[0].kgHa->text(), "0");
    f->btn_valinta_Click(0);
    // Choosing the row is allowed even though it shows 0; only OK refuses it, and that refusal is
    // the last message.
    script.then(ui::Ok).then(ui::Ok);
    f->OK_Click();
    EXPECT_EQ(script.lastText(), "Valittu lannoite on epäkelpo.");
    EXPECT_TRUE(f->isVisible());
  });
  EXPECT_EQ(gLomakeHyvaksytty, 0);
  // Accepting would have put a key here, so the unchanged 1.98 shows that nothing was written over
  // the need.
  EXPECT_EQ(gLannoitevalinta.N, 1.98f);
}

TEST_F(Lannoitteenvalinta, StockAndUsedMarks) {
  npkLuettelo(1);
  // Stock gives the mark *V*, italics and a visible stock box. With the stock back at 0 and 300
  // used, the second opening must show *K* in upright type, so the marks follow the catalogue at
  // each opening.
  gLannoitteet[1].varasto = 100;
  tarve(100, 20, 40);
  avaa([&](LannoitteenValinta* f) {
    EXPECT_TRUE(nimi(f, 0).endsWith(" *V*"));
    EXPECT_TRUE(f->rivit[0].nimi->font().italic());
    EXPECT_FALSE(f->chkVarasto->isHidden());
  });
  gLannoitteet[1].varasto = 0;
  gLannoitteet[1].kaytetty = 300;
  avaa([&](LannoitteenValinta* f) {
    EXPECT_TRUE(nimi(f, 0).endsWith(" *K*"));
    EXPECT_FALSE(f->rivit[0].nimi->font().italic());
  });
}

TEST_F(Lannoitteenvalinta, SupportLimitSearch) {
  npkLuettelo(4);
  // The helper's list begins with an unused entry, so [1] picks its one real fertilizer, which
  // becomes key 5 here.
  gLannoitteet.push_back(test::luettelo({{"PK", 0, 5, 10}})[1]);
  // Decimals that no rounding would give back: if the search put limits or rounded values in the
  // need and failed to restore them, the comparisons below would fail.
  tarve(100.37f, 20.61f, 40.13f);
  const tLannoitemaski maski = MuodostaSallittujenMaski();
  test::MessageScript script;
  script.acceptAll();
  // An unknown limit: the box will not stay ticked.
  avaa(
      [&](LannoitteenValinta* f) {
        // setChecked does not emit clicked, so each tick is set first and the handler then called
        // by hand, in the state a real click would leave.
        f->chkYmpHaku->setChecked(true);
        f->chkYmpHaku_Click();
        EXPECT_EQ(script.lastText(),
                  "Ymp. tuen rajaa ei tiedetä tai raja on jo ylitetty (lanta tai nurmen "
                  "aikaisemmat lannoituskerrat).");
        EXPECT_FALSE(f->chkYmpHaku->isChecked());
        EXPECT_EQ(MuodostaSallittujenMaski(), maski);
      },
      -1, 15, -1);
  // The form is still loaded after closing, so its labels can be read until pura; a limit of -1 is
  // shown as "?".
  EXPECT_EQ(LannoitteenValinta::ladattu()->lblEuN->text(), "?");
  avaa([&](LannoitteenValinta* f) {
    f->btn_valinta_Click(0);
    f->chkYmpHaku->setChecked(true);
    f->chkYmpHaku_Click();
    // The search ranks the rows anew, so a choice made on the old row 0 must not carry over to
    // whatever now stands there.
    EXPECT_FALSE(f->rivit[0].nappi->isChecked());
    EXPECT_EQ(MuodostaSallittujenMaski(), maski);
    EXPECT_EQ(gLannoitevalinta.N, 100.37f);
    EXPECT_EQ(gLannoitevalinta.P, 20.61f);
    // The rows show what fits the limits: deviations against the limits.
    EXPECT_EQ(f->lblTarve[0]->text(), " 100,37");
    // Unticking goes back to the plain ranking; need and flags must be the same after this
    // direction too.
    f->chkYmpHaku->setChecked(false);
    f->chkYmpHaku_Click();
    EXPECT_EQ(gLannoitevalinta.N, 100.37f);
    EXPECT_EQ(gLannoitevalinta.P, 20.61f);
    EXPECT_EQ(MuodostaSallittujenMaski(), maski);
    // Limits that nothing fits: the warning, and the box unticked again.
    f->lblEuN->setText("0");
    f->lblEuP->setText("0");
    gLannoitteet[5].k = 0;
    // Taken again after the catalogue was changed, so that the comparison below covers the search
    // alone.
    const tLannoitemaski nyt = MuodostaSallittujenMaski();
    f->chkYmpHaku->setChecked(true);
    f->chkYmpHaku_Click();
    EXPECT_EQ(script.lastText(), "Ymp. ehdon täyttäviä lannoitteita ei ole.");
    EXPECT_FALSE(f->chkYmpHaku->isChecked());
    EXPECT_EQ(MuodostaSallittujenMaski(), nyt);
  });
}

TEST_F(Lannoitteenvalinta, StockSearches) {
  npkLuettelo(3);
  gLannoitteet[2].varasto = 50;
  // B is in stock but not allowed: the plain ranking shows A and C only, while the stock search
  // must find B.
  gLannoitteet[2].sallittuLohkolla = 0;
  tarve(100, 20, 40);
  const tLannoitemaski maski = MuodostaSallittujenMaski();
  test::MessageScript script;
  script.acceptAll();
  avaa([&](LannoitteenValinta* f) {
    EXPECT_EQ(napillinen(f, 2), false) << "two allowed";
    // Ticked without running its handler, just to show that the stock search clears the other box:
    // the two searches exclude each other.
    f->chkYmpHaku->setChecked(true);
    f->chkVarasto->setChecked(true);
    f->chkVarasto_Click();
    EXPECT_FALSE(f->chkYmpHaku->isChecked());
    // Only the fertilizer in stock, though the user did not allow it.
    EXPECT_TRUE(nimi(f, 0).startsWith("B, "));
    EXPECT_EQ(nimi(f, 1), " -");
    EXPECT_EQ(MuodostaSallittujenMaski(), maski);
    f->chkVarasto->setChecked(false);
    f->chkVarasto_Click();
    EXPECT_TRUE(napillinen(f, 1));
    EXPECT_EQ(MuodostaSallittujenMaski(), maski);
    // The stock disappears while the dialog is open. The refusal must untick the box and leave the
    // ordinary rows in view, not an empty list.
    gLannoitteet[2].varasto = 0;
    f->chkVarasto->setChecked(true);
    f->chkVarasto_Click();
    EXPECT_EQ(script.lastText(), "Varastoa ei ole.");
    EXPECT_FALSE(f->chkVarasto->isChecked());
    EXPECT_TRUE(napillinen(f, 1));
    EXPECT_EQ(MuodostaSallittujenMaski(), maski);
  });
}

TEST_F(Lannoitteenvalinta, AutumnCereal) {
  // Y is not allowed, so Typpi with 27 % N is the only candidate for both autumn and spring.
  gLannoitteet = test::luettelo({{"Typpi", 27, 0, 0}, {"Y", 20, 4, 8, false}});
  gLannoitevalinta.kasvi = QStringLiteral("syysvilja");
  tarve(50, 0, 0);
  gLannoitevalinta.kevatN = 60;
  test::MessageScript script;
  script.acceptAll();
  avaa([&](LannoitteenValinta* f) {
    EXPECT_FALSE(f->fraSyysviljanKehys->isHidden());
    EXPECT_TRUE(f->fraRivit56->isHidden());
    EXPECT_EQ(f->lblTarve[3]->text(), " 60");
    // One allowed fertilizer: only the spring button "1.".
    EXPECT_TRUE(napillinen(f, 7));
    EXPECT_FALSE(napillinen(f, 8));
    EXPECT_TRUE(nimi(f, 7).startsWith("Typpi  "));
    EXPECT_EQ(f->rivit[7].kgHa->text(), "220");
    f->btn_valinta_Click(0);
    // An autumn choice alone is not enough when there is a spring need: OK is refused until a
    // spring row is chosen as well.
    f->OK_Click();
    EXPECT_EQ(script.lastText(), "Lannoitetta ei ole valittu.");
    f->btnKevaanN_Click(0);
    EXPECT_TRUE(korostettu(f, 7));
    EXPECT_EQ(f->valitutAnnokset().size(), 2u);
    script.then(ui::Ok);
    f->OK_Click();
    EXPECT_TRUE(script.lastText().endsWith("\n\nKevätlannoite:  Typpi 220 kg /ha"));
  });
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  // Both halves give key 1. Autumn is 50 * 100 / 27 = 185.2, cut to 180; spring is 60 * 100 / 27 =
  // 222.2, cut to 220.
  EXPECT_EQ(gLannoitevalinta.N, 1.0f);
  EXPECT_EQ(gLannoitevalinta.P, 180.0f);
  EXPECT_EQ(gLannoitevalinta.kevatN, 1.0f);
  EXPECT_EQ(gLannoitevalinta.kevatKg, 220.0f);
}

TEST_F(Lannoitteenvalinta, ChoiceOnRowFiveOrSixStaysAcrossPOrKNeed) {
  npkLuettelo(8);
  // Without an N need the amount is based on P or K, P first. Every row has 8 % K, so the K need
  // gives 48 * 100 / 8 = 600 kg, while the P need gives at most 20 * 100 / 4 = 500; the amount on
  // row 0 must therefore change with the basis.
  tarve(0, 20, 48);
  avaa([&](LannoitteenValinta* f) {
    EXPECT_FALSE(f->fraLaskentaperuste->isHidden());
    EXPECT_TRUE(f->btnLaskentaperuste[0]->isChecked());
    const QString kgP = f->rivit[0].kgHa->text();
    f->btn_valinta_Click(5);
    f->btnLaskentaperuste_Click(1);
    EXPECT_NE(f->rivit[0].kgHa->text(), kgP) << "ranked for the K need";
    // Row index 5 keeps its tick when the basis changes, whereas the choice on index 2 below is
    // dropped.
    EXPECT_TRUE(f->rivit[5].nappi->isChecked());
    f->btn_valinta_Click(2);
    f->btnLaskentaperuste_Click(0);
    EXPECT_FALSE(f->rivit[2].nappi->isChecked());
    EXPECT_EQ(f->rivit[0].kgHa->text(), kgP);
  });
}

TEST_F(Lannoitteenvalinta, NoNutrientForTheAmountWarnsOnlyOnScreen) {
  // The P search takes the first fertilizer without N and K, here one
  // without P as well.
  gLannoitteet = test::luettelo({{"Hivenet", 0, 0, 0}, {"Y", 20, 4, 8}});
  tarve(0, 20, 0);
  test::MessageScript script;
  script.acceptAll();
  avaa([&](LannoitteenValinta* f) {
    // The first filling already meets the fertilizer without P but shows only 0 for it. The
    // message comes when the same calculation is run again from the visible dialog.
    EXPECT_EQ(script.count(), 0) << "not before the dialog is shown";
    EXPECT_EQ(f->rivit[0].kgHa->text(), "0");
    EXPECT_TRUE(nimi(f, 1).startsWith("Y, ")) << "the filling goes on";
    script.then(ui::Ok);
    f->btnLaskentaperuste_Click(0);
    EXPECT_EQ(script.lastText(),
              "Lannoitteessa ei ole ko. ravinnetta.\nLannoitteet määrää ei voida laskea.");
  });
}

TEST_F(Lannoitteenvalinta, HandSettingStartsFromTheChosenRows) {
  // Key 4 at 86 kg N: 430 kg/ha.
  gLannoitteet = test::luettelo(
      {{"A", 20, 4, 8, false}, {"B", 20, 4, 8, false}, {"C", 20, 4, 8, false}, {"D", 20, 4, 8}});
  gLannoitevalinta.kasvi = QStringLiteral("syysvilja");
  tarve(86, 0, 0);
  gLannoitevalinta.kevatN = 60;
  avaa([&](LannoitteenValinta* f) {
    f->btn_valinta_Click(0);
    // The hand setting is a second modal dialog on top of the first, so its handler is queued
    // inside the first one's steps, before cmdMaaraa_Click opens it.
    test::onNextModal([](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), "Määrää lannoite");
      // The list index equals the catalogue key, with 0 for no fertilizer; no spring row was
      // chosen, so spring starts from 0 and "0".
      EXPECT_EQ(test::control<QComboBox>(d, "lstSyyslannoite")->currentIndex(), 4);
      EXPECT_EQ(test::control<QLineEdit>(d, "txtSyysmaara")->text(), "430");
      EXPECT_EQ(test::control<QComboBox>(d, "lstKevatlannoite")->currentIndex(), 0);
      EXPECT_EQ(test::control<QLineEdit>(d, "txtKevatmaara")->text(), "0");
      test::control<QComboBox>(d, "lstKevatlannoite")->setCurrentIndex(4);
      test::control<QLineEdit>(d, "txtKevatmaara")->setText("100");
      test::click(d, "cmdOK");
    });
    f->cmdMaaraa_Click();
    // OK in the hand setting accepts and closes this dialog as well, without OK_Click or its
    // confirmation.
    EXPECT_FALSE(f->isVisible());
  });
  EXPECT_EQ(gLomakeHyvaksytty, -1);
  EXPECT_EQ(gLannoitevalinta.N, 4.0f);
  EXPECT_EQ(gLannoitevalinta.P, 430.0f);
  EXPECT_EQ(gLannoitevalinta.kevatN, 4.0f);
  EXPECT_EQ(gLannoitevalinta.kevatKg, 100.0f);
}

TEST_F(Lannoitteenvalinta, TheCloseBoxIsRefused) {
  npkLuettelo(1);
  tarve(100, 0, 0);
  test::MessageScript script;
  script.acceptAll();
  script.then(ui::Ok);
  avaa([&](LannoitteenValinta* f) {
    // Closing the native window takes the route of the title bar's close box, not that of the
    // cancel button. The dialog must survive it, and avaa then closes it with Peruuta_Click.
    f->windowHandle()->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(script.lastText(), "Lopeta Ralvo ennen Windows'n sulkemista.");
    EXPECT_FALSE(f->cmdEntinenTase->isEnabled()) << "no balance window yet";
  });
}

}  // namespace
