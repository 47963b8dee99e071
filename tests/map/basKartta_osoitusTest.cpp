// SPDX-License-Identifier: MIT
// Pointing parcel figures and the pointing map's colours on a map table.
#include <gtest/gtest.h>

#include <QDir>

#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_muokkaus.h"
#include "map/basKartta_osoitus.h"
#include "platform/cad/CadCanvas.h"
#include "support/MessageScript.h"
#include "support/Nelio.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

// Draws five squares on a new map table and leaves that table open in slot 1, since the colouring,
// marking and smallest-figure calls are given the canvas but no table path. Clicks come from a
// scripted source tied to the canvas in SetUp. The tests read a figure's look back from its record
// as one string.
class ParcelPointing : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString juuri = HaeKarttojenJuurikansio();
    QDir(juuri).mkdir(QStringLiteral("tila1"));
    LuoKarttatietokanta(c, QStringLiteral("PELTO.dbf"), juuri + QStringLiteral("/tila1"));
    taulu = QDir(juuri).filePath(QStringLiteral("tila1/PELTO"));
    c.setInputSource(&syote);
    // Two parcels nested, two of equal size side by side, an obstacle.
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    nelio(kLohkot, QStringLiteral("F0000000"), 0, 0, 1000);
    nelio(kLohkot, QStringLiteral("F0000001"), 100, 100, 300);
    // F0000002 and F0000003 get the same corner and side, so a click at 2200, 200 lies in both and
    // area cannot decide between them.
    nelio(kLohkot, QStringLiteral("F0000002"), 2000, 0, 500);
    nelio(kLohkot, QStringLiteral("F0000003"), 2000, 0, 500);
    nelio(kEsteet, QStringLiteral("F0000004"), 3000, 0, 100);
    lohkot = KerroksenTunnusNimella(taulu, kLohkot, c);
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
  }
  void TearDown() override { c.UseTable({}); }
  void nelio(const QString& kerros, const QString& avain, double x, double y, double s) {
    test::piirraNelio(c, kerros, avain, x, y, s);
  }
  // ECOLOR, fill (after DESCR's ten characters) and ELINE of a figure.
  QString ulkoasu(const QString& avain) {
    c.GoFirstRecord();
    c.SeekKey(QStringLiteral("E") + avain);
    if (!c.IsFound()) return QStringLiteral("-");
    return c.GetField(QStringLiteral("ECOLOR")).trimmed() + QLatin1Char('/') +
           c.GetField(QStringLiteral("DESCR")).mid(10).trimmed() + QLatin1Char('/') +
           c.GetField(QStringLiteral("ELINE")).trimmed();
  }

  test::TempProgramFolder kansio;
  cad::CadCanvas c;
  QString taulu, lohkot;
  test::ScriptedCanvasInput syote;
};

}  // namespace

TEST_F(ParcelPointing, TheSmallestParcelUnderTheClickIsTaken) {
  struct Tapaus {
    double x, y;
    const char* avain;
  };
  // The larger nested square reaches 1000 and the smaller only from 100 to 400, so 200, 200 lies
  // in both and 700, 700 in the larger alone.
  const Tapaus tapaukset[] = {
      {200, 200, "F0000001"},                           // nested: the smaller
      {700, 700, "F0000000"}, {2200, 200, "F0000002"},  // equal areas: the first found
      {3050, 50, ""},                                   // an obstacle is no parcel
      {5000, 5000, ""},                                 // outside
  };
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(PieninKuvioPisteessa(c, lohkot, t.x, t.y), QLatin1String(t.avain)) << t.x;
}

TEST_F(ParcelPointing, TheFigureToLinkIsTheLastParcelListed) {
  // The table is closed first, so the call has to open it from the path; the empty table path at
  // the end shows that it is not left open.
  c.UseTable({});
  // Each call below uses up one scripted step: a hit on two equal parcels, a hit on an obstacle,
  // then a cancel. The last two both give an empty key, so a caller cannot tell them apart.
  syote.click(2200, 200).click(3050, 50).cancel();
  EXPECT_EQ(OsoitaLiitettavaLohko(taulu, c, {}), QStringLiteral("F0000003"));
  EXPECT_EQ(OsoitaLiitettavaLohko(taulu, c, {}), QString());
  EXPECT_EQ(OsoitaLiitettavaLohko(taulu, c, {}), QString());
  EXPECT_EQ(syote.prompts.front(), QStringLiteral("Vasen=valitse kohde, oikea=peruuta"));
  EXPECT_EQ(c.tablePath(), QString());
}

TEST_F(ParcelPointing, ColoursComeFromTheFillSetAndTheMarkMoves) {
  // The key carries a trailing blank and still has to match figure F0000001. That parcel takes
  // colour 1 and fill 1 from its entry, while a parcel without an entry takes the 7 and 7 passed
  // to the call.
  colKuvioidenTaytot taytot{{1, QStringLiteral("F0000001 "), 1, 1, {}}};
  const QString este = ulkoasu(QStringLiteral("F0000004"));
  ASSERT_TRUE(VaritaKartanLohkot(c, lohkot, 1, 7, 7, {}, taytot));
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000000")), QStringLiteral("7/7/1"));
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000001")), QStringLiteral("1/1/1"));
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000004")), este);  // not a parcel

  ASSERT_TRUE(KorostaKuvio(c, lohkot, QStringLiteral("F0000001"), true, taytot));
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000001")), QStringLiteral("5/7/2"));
  // The mark moves on: the figure gets its look back but keeps its wide line.
  ASSERT_TRUE(KorostaKuvio(c, lohkot, QStringLiteral("F0000000"), true, taytot));
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000001")), QStringLiteral("1/1/2"));
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000000")), QStringLiteral("5/7/2"));
  // Without restore the old mark stays.
  ASSERT_TRUE(KorostaKuvio(c, lohkot, QStringLiteral("F0000002"), false, taytot));
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000000")), QStringLiteral("5/7/2"));

  test::MessageScript viestit;
  viestit.acceptAll();
  EXPECT_FALSE(KorostaKuvio(c, lohkot, QStringLiteral("F0000099"), true, taytot));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Osoitettua lohkoa ei löydy"));
  EXPECT_FALSE(AsetaKuvionMuotoilu(c, QStringLiteral("F0000099"), 2, 1, 1, {}));
  // The arguments run line, colour, fill, so 2, 1, -1 reads back as 1/-1/2. The negative fill goes
  // in with a pattern and must keep its sign in the record.
  ASSERT_TRUE(AsetaKuvionMuotoilu(c, QStringLiteral("F0000003"), 2, 1, -1,
                                  QStringLiteral("0102040810204080")));
  EXPECT_EQ(ulkoasu(QStringLiteral("F0000003")), QStringLiteral("1/-1/2"));
}

// Entries follow the order of the asked keys, not that of the links: 5, 6, 4 gives F2 and then F1,
// and 6 is passed over because it has no link.
TEST(PointingFillSet, OnlyLinkedParcelsGetAnEntry) {
  colKartanAvaimet l;
  LisaaKartanLiitos(l, 4, QStringLiteral("/k/A.dbf"), QStringLiteral("F1"));
  LisaaKartanLiitos(l, 5, QStringLiteral("/k/B.dbf"), QStringLiteral("F2"));
  colKuvioidenTaytot t;
  LisaaKuvioidenTaytot(l, {5, 6, 4}, t, 1, 1, {});
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].lRalvoAvain, 5);
  EXPECT_EQ(t[0].sPolygAvain, QStringLiteral("F2"));
  EXPECT_EQ(t[1].sPolygAvain, QStringLiteral("F1"));
}
