// SPDX-License-Identifier: MIT
// The cereal window's fertilizer decisions and captions.
#include <gtest/gtest.h>

#include "cropforms/cereal/ViljaLannoitteet.h"
#include "cropforms/cereal/ViljaTallennus.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "plandb/clsColLanta.h"

namespace ralvo {
namespace {

// Covers the decisions around choosing the cereal window's fertilizers: what to ask before the
// choice, how much need fertilizer 2 leaves, which slots are emptied and how the choice is
// captioned. The need lives in a tViljaTila, but the chosen index and kg live in global slots, 0
// for fertilizer 1 or the autumn one and 1 for fertilizer 2 or the spring one. The fixture
// therefore swaps in a small catalogue and empties both slots and the manure list before each
// test, then puts the catalogue back.
class ViljaLannoitteetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    talteen_ = gLannoitteet;
    // Index 0 stays a blank entry because 0 in a slot means no fertilizer; the usable ones are 1
    // and 2, and 3 is the first index past the end.
    gLannoitteet.assign(3, tLannoite{});
    // The leading space is deliberate input: the captions below are expected without it.
    gLannoitteet[1].nimi = QStringLiteral(" Y-lannos 1");
    gLannoitteet[1].lyhenne = QStringLiteral("Y1");
    gLannoitteet[1].NPK = QStringLiteral("20-3-8");
    gLannoitteet[1].n = 20;
    gLannoitteet[1].p = 3;
    gLannoitteet[1].k = 8;
    gLannoitteet[2].nimi = QStringLiteral("Typpi 27");
    gLannoitteet[2].lyhenne = QStringLiteral("T27");
    gLannoitteet[2].NPK = QStringLiteral("27-0-0");
    gLannoitteet[2].n = 27;
    for (int i : {0, 1}) TyhjennaLannoitepaikka(i);
    gLannat.PoistaKaikkiLannat();
  }
  void TearDown() override {
    gLannoitteet = talteen_;
    for (int i : {0, 1}) TyhjennaLannoitepaikka(i);
  }

 private:
  std::vector<tLannoite> talteen_;
};

TEST_F(ViljaLannoitteetTest, WhatFertilizerOneAsksBeforeTheChoice) {
  struct Tapaus {
    bool syys;
    int nSyys, n, p, k;
    tEnnenValintaa odotettu;
  };
  // A spring crop with 4/2/5 is too small to bother with, but N 6 alone leads to the ordinary
  // choice. For an autumn crop P and K count with the autumn N, so 0 + 4/2/5 has a need in both
  // seasons, 30 + 0/10/20 only in autumn and 0 + 80/0/0 only in spring.
  const Tapaus tapaukset[] = {
      {false, 0, 4, 2, 5, tEnnenValintaa::Merkityksetön},
      {false, 0, 6, 2, 5, tEnnenValintaa::Valitse},
      {false, 0, 5, 4, 5, tEnnenValintaa::Valitse},
      {false, 0, 0, 0, 0, tEnnenValintaa::KaikkiNolla},
      {true, 0, 4, 2, 5, tEnnenValintaa::Valitse},  // never "too small" for autumn
      {true, 0, 0, 0, 0, tEnnenValintaa::KaikkiNolla},
      {true, 30, 0, 10, 20, tEnnenValintaa::VainToinen},
      {true, 0, 80, 0, 0, tEnnenValintaa::VainToinen},
      {true, 30, 80, 0, 0, tEnnenValintaa::Valitse},
  };
  for (const auto& c : tapaukset) {
    tViljaTila t;
    t.syysvilja = c.syys;
    t.TotNsyys = c.nSyys;
    t.TotN = c.n;
    t.TotP = c.p;
    t.TotK = c.k;
    EXPECT_EQ(EnnenLannoitteenValintaa(t), c.odotettu)
        << c.syys << " " << c.nSyys << "/" << c.n << "/" << c.p << "/" << c.k;
  }
  EXPECT_EQ(
      EnnenValintaaKysymys(tEnnenValintaa::Merkityksetön),
      QStringLiteral("Ravinnetarve on merkityksettömän pieni. Jätetäänkö lannoite valitsematta?"));
  // An empty question means that the choice opens without asking.
  EXPECT_TRUE(EnnenValintaaKysymys(tEnnenValintaa::Valitse).isEmpty());
}

TEST_F(ViljaLannoitteetTest, FertilizerTwoCoveringTheNeedIsStoredWhenFertilizerOneIsNone) {
  tViljaTila t;
  t.TotN = 30;
  t.TotP = 5;
  t.TotK = 10;
  t.chk2Lannoite = true;
  AsetaLannoite2(t, 1, 200);  // 40 N, 6 P, 16 K
  // The fertilizer brings more than the need of 30, 5 and 10, and each remainder stops at 0
  // instead of going negative.
  EXPECT_EQ(t.TotN, 0);
  EXPECT_EQ(t.TotP, 0);
  EXPECT_EQ(t.TotK, 0);
  EXPECT_EQ(t.lblLannoite2, QStringLiteral("Y-lannos 1 20-3-8      200 kg/ha"));

  gValittuLannoite[0] = 2;
  gValittuLannoiteKg[0] = 100;
  ASSERT_EQ(EnnenLannoitteenValintaa(t), tEnnenValintaa::KaikkiNolla);
  // Only slot 0 is emptied for a spring crop, so fertilizer 2 is still there for the store below.
  EiLannoitetta1(t);
  EXPECT_EQ(t.lblLannoite, QStringLiteral("Ei väkilannoitetta"));
  EXPECT_EQ(gValittuLannoite[0], 0);
  EXPECT_EQ(gValittuLannoiteKg[0], 0.0f);

  tViljaSuunnitelma s;
  TallennaViljaTilaan(t, s);
  // The record's indexes and kg come from the two global slots: slot 0 into lanInd, slot 1 into
  // syysvilInd and syysvilKg.
  EXPECT_EQ(s.lanInd, 0);
  EXPECT_EQ(s.syysvilInd, 1);
  EXPECT_FLOAT_EQ(s.syysvilKg, 200);
}

TEST_F(ViljaLannoitteetTest, FertilizerTwoTakesTheDecimalProductFromTheNeed) {
  // 2.9 % of 500 kg is 14.5: 30 kg less that, rounded, is 16; the singles'
  // product 14.500001 left 15.
  struct Tapaus {
    float pit, kg;
    int jaljella;
  };
  for (const Tapaus& c :
       {Tapaus{2.9f, 500, 16}, Tapaus{3.4f, 750, 5}, Tapaus{5.8f, 250, 16}, Tapaus{20, 100, 10}}) {
    gLannoitteet[1].n = c.pit;
    tViljaTila t;
    t.TotN = 30;
    AsetaLannoite2(t, 1, c.kg);
    EXPECT_EQ(t.TotN, c.jaljella) << c.pit;
  }
}

TEST_F(ViljaLannoitteetTest, FertilizerTwoLeavesTheAmountsWithFertilizerOne) {
  tViljaTila t;
  t.TotN = 30;
  // With fertilizer 1 already settled, fertilizer 2 fills its slot but no longer lowers the
  // amounts to give.
  t.chkLannoite = true;
  AsetaLannoite2(t, 1, 200);
  EXPECT_EQ(t.TotN, 30);
  EXPECT_EQ(gValittuLannoite[1], 1);
}

TEST_F(ViljaLannoitteetTest, NoFertilizerOneEmptiesTheSpringSlotOnlyForAutumnCrops) {
  tViljaTila t;
  gValittuLannoite = {2, 1, 0, 0};
  EiLannoitetta1(t);
  EXPECT_EQ(gValittuLannoite[1], 1);
  t.syysvilja = true;
  // An autumn crop's two seasons are one choice, so "none" clears both slots, whereas a spring
  // crop's fertilizer 2 is a choice of its own.
  EiLannoitetta1(t);
  EXPECT_EQ(gValittuLannoite[1], 0);
}

TEST_F(ViljaLannoitteetTest, OneFertilizerOnlyForAnAutumnCrop) {
  tViljaTila t;
  t.syysvilja = true;
  t.TotNsyys = 30;
  t.TotP = 10;
  // Left over on purpose: setting the autumn fertilizer as the only one must empty the spring
  // slot.
  gValittuLannoite[1] = 2;
  auto p = VainToisenPyynto(t);
  ASSERT_EQ(p.paikka, 0);
  EXPECT_EQ(p.N, 30);
  AsetaVainToinen(t, p, 1, 250);
  EXPECT_EQ(t.lblLannoite, QStringLiteral("Y1 250/ Ei väkilan."));
  EXPECT_EQ(gValittuLannoite[0], 1);
  EXPECT_EQ(gValittuLannoite[1], 0);

  t.TotNsyys = t.TotP = 0;
  t.TotN = 60;
  p = VainToisenPyynto(t);
  ASSERT_EQ(p.paikka, 1);
  EXPECT_EQ(p.P, 0);
  AsetaVainToinen(t, p, 2, 222);
  EXPECT_EQ(t.lblLannoite, QStringLiteral("Ei väkilan./ T27 222"));
  EXPECT_EQ(gValittuLannoite[0], 0);
  EXPECT_EQ(gValittuLannoite[1], 2);

  t.TotNsyys = 5;
  // Autumn N 5 beside spring N 60 gives both seasons a need, so no single place can be asked for
  // and the answer is -1.
  EXPECT_EQ(VainToisenPyynto(t).paikka, -1);
}

TEST_F(ViljaLannoitteetTest, CaptionsOfTheChoice) {
  EXPECT_EQ(LannoitteenTeksti(1, 300, false, 0, 0), QStringLiteral("Y-lannos 1 20-3-8, 300 kg/ha"));
  // With two fertilizers the second appears by its short name, and half kilograms get a decimal
  // comma.
  EXPECT_EQ(LannoitteenTeksti(1, 250, true, 2, 150.5f),
            QStringLiteral("Y-lannos 1 20-3-8, 250 /  T27 150,5 kg/ha"));
  EXPECT_EQ(LannoitteenTeksti(9, 100, false, 0, 0), QStringLiteral("-, 100 kg/ha"));
  // Both "none" and an index past the end give a null pointer, so callers have to test the result
  // before using it.
  EXPECT_EQ(ViljanLannoite(0), nullptr);
  EXPECT_EQ(ViljanLannoite(3), nullptr);
}

}  // namespace
}  // namespace ralvo
