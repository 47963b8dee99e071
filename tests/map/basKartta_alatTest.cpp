// SPDX-License-Identifier: MIT
// Net areas of nested parcels with obstacles, crossing obstacles, line
// lengths and the figure information.
#include <gtest/gtest.h>

#include <QDir>

#include "map/basKartta.h"
#include "map/basKartta_alat.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_kuviot.h"
#include "map/basKartta_muokkaus.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"
#include "support/MessageScript.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

// Stands in for the dialogs. Each display call overwrites naytetty with one line of title and
// numbers, so a test can compare a whole answer as text. The question about an area is refused.
struct NaytetytTiedot : KuvioidenKysymykset {
  bool HyvaksyPintaAla(double, double, std::optional<double>, const QString&, bool) override {
    return false;
  }
  void NaytaPituus(double p, const QString& o) override {
    naytetty = o + QStringLiteral(" %1").arg(p);
  }
  void NaytaPintaAla(double a, double k, std::optional<double> e, const QString& o, bool) override {
    // A missing deduction is written as -1, which keeps it apart from a real 0.
    naytetty = o + QStringLiteral(" %1 %2 %3").arg(a).arg(k).arg(e ? *e : -1);
  }
  QString naytetty;
};

class NetArea : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pause hook is a global, so it is set to null both before and after each test; otherwise
    // one test's hook would reach the next.
    gKuvionVilkutusTauko = nullptr;
    const QString juuri = HaeKarttojenJuurikansio();
    QDir(juuri).mkdir(QStringLiteral("tila1"));
    LuoKarttatietokanta(c, QStringLiteral("PELTO.dbf"), juuri + QStringLiteral("/tila1"));
    taulu = QDir(juuri).filePath(QStringLiteral("tila1/PELTO"));
    // The functions under test take layer ids, not names, so the ids are looked up once the map
    // exists.
    lohkot = KerroksenTunnusNimella(taulu, kLohkot, c);
    esteet = KerroksenTunnusNimella(taulu, kEsteet, c);
    viivat = KerroksenTunnusNimella(taulu, kViivat, c);
    // Three parcels nested, an obstacle in the smallest and one in the largest.
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    // Gross areas are 1000000, 250000 and 40000. The obstacle F0000003 (250 to 300) lies in all
    // three parcels, while F0000004 (800 to 900) lies only in the largest.
    nelio(kLohkot, "F0000000", 0, 0, 1000);
    nelio(kLohkot, "F0000001", 100, 100, 500);
    nelio(kLohkot, "F0000002", 200, 200, 200);
    nelio(kEsteet, "F0000003", 250, 250, 50);
    nelio(kEsteet, "F0000004", 800, 800, 100);
    c.UseTable({});
  }
  void TearDown() override { gKuvionVilkutusTauko = nullptr; }
  // Needs a selected work slot with the map table open, because it writes straight to the canvas.
  void nelio(const QString& kerros, const char* avain, double x, double y, double s) {
    c.SetCurrentLayer(kerros);
    c.BeginPolygon(QLatin1String(avain), 7, {});
    for (QPointF p : {QPointF(x, y), QPointF(x + s, y), QPointF(x + s, y + s), QPointF(x, y + s)})
      c.AddVertex(p.x(), p.y());
    c.EndPolygon(QLatin1String(avain), 2, 0, 0);
  }
  // Adds a square after SetUp has closed the table: it opens the table, draws and closes it again.
  void lisaa(const QString& kerros, const char* avain, double x, double y, double s) {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    nelio(kerros, avain, x, y, s);
    c.UseTable({});
  }

  test::TempProgramFolder kansio;
  cad::CadCanvas c;
  QString taulu, lohkot, esteet, viivat;
};

}  // namespace

// An inner parcel is deducted by its net area, so an obstacle inside it is not taken off twice.
// F0000001 has 250000, less the obstacle 2500 and the net 37500 of F0000002, which leaves 210000.
// The largest then deducts 210000 + 37500 = 247500 for its parcels.
TEST_F(NetArea, NestedParcelsSubtractEachWithItsOwnNetArea) {
  struct Tapaus {
    const char* avain;
    double netto, esteet, sisaiset;
  } const tapaukset[] = {
      {"F0000002", 40000 - 2500, 2500, 0},
      {"F0000001", 250000 - 2500 - 37500, 2500, 37500},
      // A - O(A) - net(B) - net(C): A - B less the obstacle outside B.
      {"F0000000", 1e6 - 12500 - 210000 - 37500, 12500, 247500},
  };
  for (const Tapaus& t : tapaukset) {
    Nettoala n;
    ASSERT_TRUE(LohkonNettoala(c, taulu, true, lohkot, esteet, QLatin1String(t.avain), n));
    EXPECT_DOUBLE_EQ(n.netto, t.netto) << t.avain;
    EXPECT_DOUBLE_EQ(n.esteidenAla, t.esteet) << t.avain;
    EXPECT_DOUBLE_EQ(n.sisaistenAla, t.sisaiset) << t.avain;
  }
  Nettoala n;
  // The preset 5 shows that a key not found leaves the result untouched.
  n.netto = 5;
  EXPECT_FALSE(LohkonNettoala(c, taulu, true, lohkot, esteet, QStringLiteral("F9999999"), n));
  EXPECT_EQ(n.netto, 5);
}

TEST_F(NetArea, ACycleOfParcelsCoveringEachOtherEnds) {
  lisaa(kLohkot, "F0000005", 2000, 0, 100);
  lisaa(kLohkot, "F0000006", 2000, 0, 100);  // the same square: each covers the other
  Nettoala n;
  ASSERT_TRUE(LohkonNettoala(c, taulu, true, lohkot, esteet, QStringLiteral("F0000005"), n));
  // The twin counts with its full 10000, since it may not deduct the first square in turn: 10000 -
  // 10000 = 0.
  EXPECT_DOUBLE_EQ(n.netto, 0);
}

TEST_F(NetArea, InformationByLayer) {
  NaytetytTiedot t;
  EXPECT_TRUE(
      NaytaKuvionTiedot(taulu, c, viivat, esteet, lohkot, QStringLiteral("F0000001"), lohkot, t));
  // The last number joins both deductions: obstacle 2500 + inner net 37500 = 40000. The perimeter
  // is 4 x 500.
  EXPECT_EQ(t.naytetty, QStringLiteral("Lohkon ala 250000 2000 40000"));
  EXPECT_TRUE(
      NaytaKuvionTiedot(taulu, c, viivat, esteet, lohkot, QStringLiteral("F0000003"), esteet, t));
  // An obstacle has no deductions, so the optional value stays empty.
  EXPECT_EQ(t.naytetty, QStringLiteral("Viljelyesteen ala 2500 200 -1"));
  EXPECT_FALSE(NaytaKuvionTiedot(taulu, c, viivat, esteet, lohkot, QStringLiteral("F0000003"),
                                 QStringLiteral("99"), t));

  // A 12 m polyline of two segments.
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  c.SetCurrentLayer(kViivat);
  c.AddLine({}, 0, 0, 3, 4);
  // The first segment, given an empty key, gets a new one. Passing that key on joins the second
  // segment to the same line: 5 + 7 = 12.
  const QString viiva = c.GetLastEntityKey();
  c.AddLine(viiva, 3, 4, 3, 11);
  c.UseTable({});
  EXPECT_TRUE(NaytaKuvionTiedot(taulu, c, viivat, esteet, lohkot, viiva, viivat, t));
  EXPECT_EQ(t.naytetty, QStringLiteral("Viivan pituus 12"));

  // One obstacle crossing the parcel's edge refuses the area.
  lisaa(kEsteet, "F0000007", 580, 300, 50);
  // The new obstacle spans x 580 to 630 and so crosses the parcel's right edge at x = 600.
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  // Emptied first, so that text left from the line above cannot hide a display call.
  t.naytetty.clear();
  EXPECT_FALSE(
      NaytaKuvionTiedot(taulu, c, viivat, esteet, lohkot, QStringLiteral("F0000001"), lohkot, t));
  EXPECT_TRUE(
      viestit.lastText().startsWith(QStringLiteral("Lohkolle on piirretty virheellisesti")));
  EXPECT_EQ(t.naytetty, QString());
}

// The palette repeats after 14 colours: 14 gives entry 0, 15 entry 1 and 21 entry 7.
TEST(MapColours, PaletteNumbersWrapAndNegativeIsNone) {
  EXPECT_EQ(KarttavarinRGB(14), QColor(Qt::white));
  EXPECT_EQ(KarttavarinRGB(15), QColor(Qt::red));
  EXPECT_EQ(KarttavarinRGB(21), QColor(Qt::black));
  EXPECT_FALSE(KarttavarinRGB(-1).has_value());
}

TEST_F(NetArea, RecolouringTakesTheFillSetElseTheDefaults) {
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  ASSERT_TRUE(VaritaKartanLohkot(c, lohkot, 1, 7, 7, {}, {}));
  std::vector<clsKuvionTaytto> taytot(2);
  // The spaces around the key must not stop it from matching F0000001.
  taytot[0].sPolygAvain = QStringLiteral(" F0000001 ");
  taytot[0].iColor = 3;
  taytot[0].iFillStyle = -1;
  // The custom pattern ends up in the TEXT field, with the fill style -1 in DESCR.
  taytot[0].sCustomFilling = QStringLiteral("0102040810204080");
  taytot[1].sPolygAvain = QStringLiteral("F0000001");  // a later entry of the key does not count
  taytot[1].iColor = 9;
  ASSERT_TRUE(VaritaKartanLohkot(c, lohkot, 2, 7, 5, {}, taytot));
  struct Tapaus {
    const char* avain;
    QString descr, ecolor, eline, text;
  } const tapaukset[] = {
      {"F0000000", "POLYGON   5", "7", "2", ""},
      {"F0000001", "POLYGON   -1", "3", "2", "0102040810204080"},
      {"F0000003", "POLYGON   7", "256", "256", ""},  // an obstacle keeps its own
  };
  for (const Tapaus& t : tapaukset) {
    // The prefix E seeks the figure's own record, which holds its colour, line and fill.
    c.SeekKey(QStringLiteral("E") + QLatin1String(t.avain));
    EXPECT_EQ(c.GetField(QStringLiteral("DESCR")), t.descr) << t.avain;
    EXPECT_EQ(c.GetField(QStringLiteral("ECOLOR")), t.ecolor) << t.avain;
    EXPECT_EQ(c.GetField(QStringLiteral("ELINE")), t.eline) << t.avain;
    EXPECT_EQ(c.GetField(QStringLiteral("TEXT")), t.text) << t.avain;
  }
  c.UseTable({});
}
