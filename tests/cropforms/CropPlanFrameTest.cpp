// SPDX-License-Identifier: MIT
// What the four planning windows share: the memo beside the manure note,
// the stock preview and the record blocks bound once.
#include <gtest/gtest.h>

#include "cropforms/frame/CropPlanBinding.h"
#include "cropforms/frame/CropPlanNote.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/StockPreview.h"
#include "plandb/State.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "plandb/tMuutSuunnitelma.h"
#include "planwindow/PlanningFlags.h"
#include "planwindow/basLANLOMAKE.h"
#include "platform/text/Number.h"

namespace ralvo {
namespace {

const QString kErotin = QStringLiteral("»");

QString merkintaRiveista(int riveja, int pituus) {
  QString m;
  for (int i = 0; i < riveja; ++i)
    m += QString(pituus - 2, QChar(u'a' + i)) + QStringLiteral("\r\n");
  return m + kErotin;
}

TEST(CropPlanNote, NoteShortenedByWholeEntriesSoThatTheMemoAndTheMarkerFit) {
  struct Tapaus {
    int riveja, rivinPituus, muistio;
    int jaavatRivit;  // -1: refused
  };
  // Entries of 40 characters, 255 in all with the "»".
  const Tapaus tapaukset[] = {
      {3, 40, 100, 3},   // 120 + 1 + 100 fit
      {3, 40, 150, 2},   // the third entry goes
      {5, 40, 254, 0},   // no entry fits, the marker stays
      {3, 40, 255, -1},  // the memo and the marker are one too many
      {0, 0, 255, 0},    // no note: the whole field is the memo's
      {0, 0, 256, -1},
  };
  for (const Tapaus& c : tapaukset) {
    const QString merkinta = c.riveja ? merkintaRiveista(c.riveja, c.rivinPituus) : QString();
    const QString muistio(c.muistio, QLatin1Char('m'));
    const auto tulos = SovitaMuistilappu(merkinta, muistio);
    if (c.jaavatRivit < 0) {
      EXPECT_FALSE(tulos) << c.riveja << " " << c.muistio;
      continue;
    }
    ASSERT_TRUE(tulos) << c.riveja << " " << c.muistio;
    EXPECT_LE(tulos->size(), kMuistilapunPituus);
    EXPECT_TRUE(tulos->endsWith(muistio));
    if (c.riveja == 0) {
      EXPECT_EQ(*tulos, muistio);
      continue;
    }
    const QString odotettu = merkinta.left(c.jaavatRivit * c.rivinPituus) + kErotin + muistio;
    EXPECT_EQ(*tulos, odotettu) << c.riveja << " " << c.muistio;
    // The fill finds the memo again.
    EXPECT_EQ(MuistilappuTallennetusta(*tulos, 3), muistio);
  }
}

TEST(CropPlanNote, FillSplitsAtTheMarkerOnlyWithMoreThanTwoManureEntries) {
  const QString teksti = QStringLiteral("Lietelanta 30 m3/ha\r\n»oma » teksti");
  EXPECT_EQ(MuistilappuTallennetusta(teksti, 3), QStringLiteral("oma » teksti"));
  EXPECT_EQ(MuistilappuTallennetusta(QStringLiteral("a » b"), 2), QStringLiteral("a » b"));
  EXPECT_EQ(MuistilappuTallennetusta(QStringLiteral("ilman"), 4), QStringLiteral("ilman"));
}

TEST(CropPlanNote, ThreeManureEntriesGiveTheNoteOfTheThird) {
  gLannat.PoistaKaikkiLannat();
  for (int i = 0; i < 3; ++i) {
    clsLanta l;
    l.milleLevityskerralle = 1;
    l.lantanimi = QStringLiteral("Lanta %1").arg(i + 1);
    l.maara = 10;
    gLannat.LisaaLanta(l);
  }
  const auto s = MuistilappuTallennettavaksi(gLannat, QStringLiteral("muisti"));
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->startsWith(QStringLiteral("Lanta 3"))) << s->toStdString();
  EXPECT_TRUE(s->endsWith(QStringLiteral("\r\n»muisti")));
  EXPECT_FALSE(MuistilappuTallennettavaksi(gLannat, QString(255, QLatin1Char('x'))));
  EXPECT_TRUE(MuistilappuLiianPitka(gLannat).contains(QStringLiteral("254")));
  gLannat.PoistaKaikkiLannat();
  EXPECT_TRUE(MuistilappuLiianPitka(gLannat).contains(QStringLiteral("255")));
}

TEST(CropPlanNote, StoreWritesCountCaptionAndMemoByTheNumberOfManureEntries) {
  const auto lisaa = [](int n) {
    gLannat.PoistaKaikkiLannat();
    for (int i = 0; i < n; ++i) {
      clsLanta l;
      l.milleLevityskerralle = 1;
      l.lantanimi = QStringLiteral("Lanta %1").arg(i + 1);
      l.maara = 10;
      gLannat.LisaaLanta(l);
    }
  };
  const QString selite = QStringLiteral("Ikkunan selite");
  for (int n : {0, 1, 2, 3}) {
    SCOPED_TRACE(n);
    lisaa(n);
    tMuutSuunnitelma s;
    s.lblLanta = s.txtMuistilappu = QStringLiteral("vanha");
    ASSERT_TRUE(TallennaLantaJaMuistilappu(gLannat, selite, QStringLiteral("muisti"), s));
    EXPECT_EQ(s.lannanKaytto, n);
    if (n < 3) {
      EXPECT_EQ(s.lblLanta, n == 0 ? QString() : selite);
    } else {
      // The first two by name; the third goes to the note before the memo.
      EXPECT_TRUE(s.lblLanta.startsWith(QStringLiteral("Lanta 1"))) << s.lblLanta.toStdString();
      EXPECT_TRUE(s.lblLanta.contains(QStringLiteral(". Lanta 2")));
      EXPECT_TRUE(s.lblLanta.endsWith(QStringLiteral("+muistilappu")));
    }
    EXPECT_EQ(s.txtMuistilappu, *MuistilappuTallennettavaksi(gLannat, QStringLiteral("muisti")));
  }
  // A memo too long for the note is refused and the stored one stays.
  tMuutSuunnitelma s;
  s.txtMuistilappu = QStringLiteral("vanha");
  EXPECT_FALSE(TallennaLantaJaMuistilappu(gLannat, selite, QString(255, QLatin1Char('x')), s));
  EXPECT_EQ(s.txtMuistilappu, QStringLiteral("vanha"));
  EXPECT_EQ(s.lannanKaytto, 3);
  gLannat.PoistaKaikkiLannat();
}

class StockPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    planState().reset();
    gLannoitteet.assign(4, tLannoite{});
    for (int i = 1; i < 4; ++i) gLannoitteet[i].aloitusvarasto = 1000;
    // One stored cereal plan on 2 ha: 100 kg/ha of 1, and 50 kg/ha of 2 as
    // a spring crop's fertilizer 2.
    gYhteenvedot.reset();
    tSuunniteltuLohko s;
    s.iKasviryhmaNro = 0;
    s.iYhteenvetoRivi = 1;
    gYhteenvedot.suunnitellut.push_back(s);
    tViljaYhteenveto v;
    v.Pala = 2;
    v.lanInd = 1;
    v.lanKg = 100;
    v.syysvilInd = 2;
    v.syysvilKg = 50;
    gYhteenvedot.vilja.push_back(v);
  }
  void TearDown() override {
    gYhteenvedot.reset();
    gKorjaustila = 0;
    planState().reset();
  }
  static float varasto(int i) { return gLannoitteet[i].varasto; }
};

TEST_F(StockPreviewTest, StoredPlanGivesBackEverySlotWhileItIsEdited) {
  const tLannoitepaikka talletetut[] = {{1, 100}, {2, 50}};
  gKorjaustila = 1;
  // The window moved the parcel to fertilizer 3 alone.
  gValittuLannoite[0] = 3;
  gValittuLannoiteKg[0] = 200;
  EnnakoiLannoitevarastot(2, talletetut, 2);
  EXPECT_FLOAT_EQ(varasto(1), 1000);
  EXPECT_FLOAT_EQ(varasto(2), 1000) << "the spring crop's fertilizer 2 is given back too";
  EXPECT_FLOAT_EQ(varasto(3), 600);

  // A new plan gives nothing back; a window's choice beyond the stock stops at 0.
  gKorjaustila = 0;
  gValittuLannoiteKg[0] = 900;
  EnnakoiLannoitevarastot(2, talletetut, 2);
  EXPECT_FLOAT_EQ(varasto(1), 800);
  EXPECT_FLOAT_EQ(varasto(2), 900);
  EXPECT_FLOAT_EQ(varasto(3), 0);

  // Slots beyond the window's own are another window's leftovers.
  gValittuLannoite[0] = 0;
  gValittuLannoite[2] = 3;
  gValittuLannoiteKg[2] = 100;
  EnnakoiLannoitevarastot(2, talletetut, 2);
  EXPECT_FLOAT_EQ(varasto(3), 1000);
}

TEST_F(StockPreviewTest, AreaAndAmountCountAsTheDecimalsTheyShow) {
  // What the stock shows (rounded halves to even) of 1000 kg less the
  // window's amount on the parcel's area.
  struct Tapaus {
    float ala, kg;
    int naytetty;
  };
  const Tapaus tapaukset[] = {
      {1.05f, 750, 212}, {1.15f, 650, 252}, {0.15f, 150, 978},
      {2.35f, 300, 295}, {0.45f, 330, 852}, {2, 250, 500},
  };
  for (const Tapaus& t : tapaukset) {
    gValittuLannoite[0] = 3;
    gValittuLannoiteKg[0] = t.kg;
    EnnakoiLannoitevarastot(t.ala, {}, 2);
    EXPECT_EQ(text::clng(varasto(3)), t.naytetty) << t.ala << " ha x " << t.kg << " kg";
  }
}

TEST(CropPlanBinding, RefinementAndTraceElementsRoundTrip) {
  const tTarkennuskentat k{3, -20, -15, 62.5, QStringLiteral("Analyysi oli myöhässä")};
  NRefinement r;
  TallennaTarkennus(k, r);
  EXPECT_EQ(r.iNTarkennuksenTyyppi, 3);
  EXPECT_EQ(r.iNtarkennusKg, -20);
  EXPECT_EQ(r.iEuNtarkennusKg, -15);
  EXPECT_EQ(TarkennusTietueesta(r), k);

  TraceFertilization h;
  h.pubBLanNimi = QStringLiteral("Boori");
  h.pubBLanKg = 2;
  h.pubMgLanNimi = QStringLiteral("Magnesium");
  h.pubMgLanKg = 30;
  h.mdHiventenN = 1.5;
  h.mdHiventenK = 4;
  TraceElements t;
  TallennaHivenet(true, h, t);
  EXPECT_EQ(t.chkHivenet, 1);
  EXPECT_EQ(t.BLanNimi, QStringLiteral("Boori"));
  EXPECT_EQ(t.MgLanKg, 30);
  EXPECT_DOUBLE_EQ(t.dHiventenN, 1.5);
  const TraceFertilization takaisin = HivenetTietueesta(t);
  EXPECT_EQ(takaisin.pubMgLanNimi, h.pubMgLanNimi);
  EXPECT_EQ(takaisin.pubBLanKg, 2);
  EXPECT_DOUBLE_EQ(takaisin.mdHiventenK, 4);
}

}  // namespace
}  // namespace ralvo
