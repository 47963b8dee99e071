// SPDX-License-Identifier: MIT
// Measuring on the map: the live length, the distance of two points, a
// route stored under one key, and the facts of the temporary figures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "map/basKartta.h"
#include "map/basKartta_alat.h"
#include "map/basKartta_kuviot.h"
#include "map/basKartta_mittaus.h"
#include "map/basKartta_muokkaus.h"
#include "platform/cad/CadCanvas.h"
#include "support/MessageScript.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempProgramFolder.h"
#include "support/TestMaps.h"

using namespace ralvo;

namespace {

// Accepts each drawn area, so polygons get stored without a user, and writes what would be shown
// into naytetyt. Areas and lengths share that list, so its order is the order of display.
class RecordedResults : public KuvioidenKysymykset {
 public:
  bool HyvaksyPintaAla(double, double, std::optional<double>, const QString&, bool) override {
    return true;
  }
  void NaytaPituus(double pituus, const QString& otsikko) override {
    naytetyt << QStringLiteral("%1 %2").arg(otsikko).arg(pituus);
    // The figure is copied at the moment of display, because it is expected to be empty again
    // afterwards.
    viivat.push_back(kuvio);
  }
  void NaytaPintaAla(double ala, double keha, std::optional<double>, const QString&,
                     bool) override {
    naytetyt << QStringLiteral("ala %1 keha %2").arg(ala).arg(keha);
  }
  QStringList naytetyt;
  std::vector<cad::Ring> viivat;  // the figure given with each length
};

// Each test starts from a new map and a prepared temporary table. The clicks come from syote and
// the live length lands in label.
class Measuring : public ::testing::Test {
 protected:
  void SetUp() override {
    gKuvionVilkutusTauko = nullptr;
    kartta = test::newTestMap();
    c.setInputSource(&syote);
    bool luotu = false;
    // If the table cannot be made, this fatal check keeps the test body from running.
    ASSERT_TRUE(ValmisteleMittaustaulu(c, true, luotu));
    // The path has no extension; the table and its index add .dbf and .ndx to it.
    apu = Mittaustaulu();
    elava = [this](const QString& t) { label = t; };
  }
  void TearDown() override { gKuvionVilkutusTauko = nullptr; }

  test::TempProgramFolder kansio;
  cad::CadCanvas c;
  test::ScriptedCanvasInput syote;
  RecordedResults tulokset;
  Mittaustila tila;
  QString kartta, apu, label;
  std::function<void(const QString&)> elava;
};

}  // namespace

TEST(LiveLength, LengthSoFarPlusTheWayToThePointer) {
  Mittaustila tila;
  QString label;
  tila.mlblMatka = [&](const QString& t) { label = t; };
  // 40 m are already fixed and the last point is (10, 10). The pointer at (40, 10) adds 30, which
  // gives 70,0.
  tila.mdMatkaTahanAsti = 40;
  tila.mdAlkuX = 10;
  tila.mdAlkuY = 10;
  EXPECT_FALSE(ElavaMatka(tila, 40, 10));  // nothing is being measured
  tila.mbMittausKaynnissa = true;
  EXPECT_EQ(ElavaMatka(tila, 40, 10), QStringLiteral("Matka: 70,0 m"));
  // The pointer is 0.25 m away, and 40.25 is rounded up to 40,3.
  NaytaElavaMatka(tila, 10, 10.25);
  EXPECT_EQ(label, QStringLiteral("Matka: 40,3 m"));
}

TEST_F(Measuring, DistanceOfTwoPoints) {
  syote.click(0, 0).click(3, 4);
  // The legs 3 and 4 give 5. The text has a leading space.
  EXPECT_EQ(MittaaEtaisyys(c, elava, tila), QStringLiteral(" 5"));
  EXPECT_FALSE(tila.mbMittausKaynnissa);
  // A cancel at the second point gives an empty text instead of a distance.
  syote.click(0, 0).cancel();
  EXPECT_EQ(MittaaEtaisyys(c, elava, tila), QString());
  // Drawn: two marks and the line between them in the temporary table.
  syote.click(0, 0).click(3, 4);
  // With drawing on, the call returns the key of what it drew, so the distance is read from the
  // state instead.
  const QString merkki = MittaaEtaisyys(c, elava, tila, {}, true, apu, kTempLines, 2);
  ASSERT_FALSE(merkki.isEmpty());
  EXPECT_DOUBLE_EQ(tila.mdMatkaTahanAsti, 5);
}

TEST_F(Measuring, RouteKeepsItsLengthLiveAndIsStoredUnderOneKey) {
  QStringList elavat;
  // The pointer rests 30 m right of each fixed point while the next is awaited.
  syote.whileWaiting = [&](const QString&) {
    // Runs each time the canvas waits for a click, just as a moving pointer would refresh the
    // label between clicks.
    NaytaElavaMatka(tila, tila.mdAlkuX + 30, tila.mdAlkuY);
    elavat << label;
  };
  // The legs are 5 and 6 long, so the route grows from 0 to 5 to 11.
  syote.click(0, 0).click(3, 4).click(3, 10).cancel();
  const QString reitti = MittaaMatka(apu, kTempLines, c, elava, tila, {}, 1);
  ASSERT_FALSE(reitti.isEmpty());
  EXPECT_DOUBLE_EQ(tila.mdMatkaTahanAsti, 11);
  // The first wait comes before any point is fixed, so its entry is skipped. The others are the
  // fixed 0, 5 and 11, each with 30 added.
  EXPECT_EQ(elavat.mid(1),
            (QStringList{QStringLiteral("Matka: 30,0 m"), QStringLiteral("Matka: 35,0 m"),
                         QStringLiteral("Matka: 41,0 m")}));
  EXPECT_TRUE(label.isEmpty());  // the live label is emptied at the end
  EXPECT_FALSE(tila.mlblMatka);
  double pituus = 0;
  // Adding up the stored segments must give the same 11 as the running total, which shows that
  // they share the key.
  ASSERT_TRUE(ViivanPituus(apu, c, reitti, pituus));
  EXPECT_DOUBLE_EQ(pituus, 11);
  c.SelectWorkSlot(1);
  c.UseTable(apu);
  EXPECT_EQ(c.GetFieldLength(QStringLiteral("TEXT")), 20);
  c.UseTable({});
  // One click only draws nothing.
  syote.whileWaiting = nullptr;
  syote.click(50, 50).cancel();
  EXPECT_TRUE(MittaaMatka(apu, kTempLines, c, elava, tila, {}, 1).isEmpty());
}

// Mittaa is steered by its first number: here 0 draws a polygon, 1 measures a route and 3 shows
// the facts of the figure pointed at.
TEST_F(Measuring, FactsShowTheSmallerPolygonOrTheRoute) {
  Mittausvalinnat v;
  // Two squares through the same point: 100 x 100 and 20 x 20.
  for (double s : {100.0, 20.0}) {
    syote.click(0, 0).click(s, 0).click(s, s).click(0, s).cancel();
    ASSERT_TRUE(Mittaa(0, kartta, c, tila, v, tulokset));
  }
  // The point (10, 10) lies in both squares, and the smaller one must win: 20 x 20 = 400,
  // perimeter 80.
  syote.click(10, 10);
  ASSERT_TRUE(Mittaa(3, kartta, c, tila, v, tulokset));
  EXPECT_EQ(tulokset.naytetyt.value(0), QStringLiteral("ala 400 keha 80"));
  // The legs 30 and 40 give 50.
  syote.click(500, 500).click(530, 540).cancel();
  ASSERT_TRUE(Mittaa(1, kartta, c, tila, v, tulokset));
  EXPECT_EQ(tulokset.naytetyt.value(1), QStringLiteral("Matkan pituus 50"));
  // This is the middle of the route, away from both of its end points.
  syote.click(515, 520);
  ASSERT_TRUE(Mittaa(3, kartta, c, tila, v, tulokset));
  EXPECT_EQ(tulokset.naytetyt.value(2), QStringLiteral("Viivan pituus 50"));
  // A cancel ends the repeat.
  syote.cancel();
  EXPECT_FALSE(Mittaa(3, kartta, c, tila, v, tulokset));
}

// The length's dialog is told the route, so that it opens beside it.
TEST_F(Measuring, ALengthIsShownWithItsRouteAsTheFigure) {
  Mittausvalinnat v;
  syote.click(500, 500).click(530, 540).click(530, 600).cancel();
  ASSERT_TRUE(Mittaa(1, kartta, c, tila, v, tulokset));
  // The click is on the second leg only, yet the whole route with its three points must be
  // reported.
  syote.click(530, 570);
  ASSERT_TRUE(Mittaa(3, kartta, c, tila, v, tulokset));
  const cad::Ring reitti{{500, 500}, {530, 540}, {530, 600}};
  // One length comes from measuring the route, the other from asking its facts.
  ASSERT_EQ(tulokset.viivat.size(), 2u);
  EXPECT_EQ(tulokset.viivat[0], reitti) << "Matkan pituus";
  EXPECT_EQ(tulokset.viivat[1], reitti) << "Viivan pituus";
  EXPECT_TRUE(tulokset.kuvio.empty()) << "the next question reports on no figure";
}

TEST_F(Measuring, TemporaryTableIsKeptOnlyWhenAskedWithinTheRun) {
  syote.click(0, 0).click(3, 4);
  // Leaves a drawn mark in the table as a trace, to tell a kept table from a new one.
  MittaaEtaisyys(c, elava, tila, {}, true, apu, kTempLines, 1);
  bool luotu = true;
  ASSERT_TRUE(ValmisteleMittaustaulu(c, true, luotu));
  c.SelectWorkSlot(1);
  c.UseTable(apu);
  c.SeekKey(QStringLiteral("EG1"));
  EXPECT_TRUE(c.IsFound());  // kept
  c.UseTable({});
  // With false the table is made again, although one from the same run exists.
  ASSERT_TRUE(ValmisteleMittaustaulu(c, false, luotu));
  c.UseTable(apu);
  c.SeekKey(QStringLiteral("EG1"));
  EXPECT_FALSE(c.IsFound());  // made afresh
  c.UseTable({});
  // Both the table and its index must go; the table has been closed just before.
  PoistaMittaustaulu();
  EXPECT_FALSE(QFileInfo::exists(apu + QStringLiteral(".dbf")));
  EXPECT_FALSE(QFileInfo::exists(apu + QStringLiteral(".ndx")));
}
