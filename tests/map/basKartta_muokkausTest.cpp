// SPDX-License-Identifier: MIT
// Picking, flashing and deleting map figures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointF>
#include <array>
#include <functional>

#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_muokkaus.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"
#include "support/MessageScript.h"
#include "support/Nelio.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

// Builds one map with every kind of figure and closes it again, so each function under test opens
// the table itself. The parcels lie inside one another and the line runs through them, so that a
// single click can hit several figures at once.
class FigureEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    gKuvionVilkutusTauko = nullptr;
    const QString juuri = HaeKarttojenJuurikansio();
    QDir(juuri).mkdir(QStringLiteral("tila1"));
    LuoKarttatietokanta(c, QStringLiteral("PELTO.dbf"), juuri + QStringLiteral("/tila1"));
    taulu = QDir(juuri).filePath(QStringLiteral("tila1/PELTO"));
    c.setInputSource(&syote);
    // Three parcels nested, an obstacle in the smallest, a line across all.
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    monikulmio(kLohkot, QStringLiteral("F0000000"), 0, 0, 1000);
    monikulmio(kLohkot, QStringLiteral("F0000001"), 100, 100, 500);
    monikulmio(kLohkot, QStringLiteral("F0000002"), 200, 200, 200);
    monikulmio(kEsteet, QStringLiteral("F0000003"), 250, 250, 50);
    c.SetCurrentLayer(kViivat);
    // At y = 275 the line passes through the obstacle, which spans 250 to 300.
    c.AddLine({}, 0, 275, 1000, 275);
    viiva = c.GetLastEntityKey();
    // The same key makes this a second segment of the line, not a new figure. It runs up the right
    // edge of the largest parcel.
    c.AddLine(viiva, 1000, 275, 1000, 900);
    c.UseTable({});
    lohkot = KerroksenTunnusNimella(taulu, kLohkot, c);
    esteet = KerroksenTunnusNimella(taulu, kEsteet, c);
    viivat = KerroksenTunnusNimella(taulu, kViivat, c);
  }
  void TearDown() override { gKuvionVilkutusTauko = nullptr; }
  void monikulmio(const QString& kerros, const QString& avain, double x, double y, double s) {
    test::piirraNelio(c, kerros, avain, x, y, s);
  }
  // Tells whether a record exists. osa is the section letter put before the key: E for the figure,
  // P for its corners, L for a layer.
  bool onko(const QString& osa, const QString& avain) {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    c.SeekKey(osa + avain);
    const bool on = c.IsFound();
    c.UseTable({});
    return on;
  }
  // Plays one click from the point to the chosen figure and returns its key and kind, or "-" when
  // nothing was found or chosen.
  QString valitse(double x, double y) {
    syote.click(x, y);
    std::vector<KuvioPisteessa> k;
    // The count is -1 for a cancelled click and 0 for a point with no figure; neither leaves
    // anything to choose from.
    if (KuviotPisteessa(taulu, c, k) <= 0) return QStringLiteral("-");
    int i = -1;
    QString laji;
    if (!ValitseOsoitettuKuvio(k, i, laji, viivat, esteet, lohkot)) return QStringLiteral("-");
    return k[size_t(i)].id + QLatin1Char(' ') + laji;
  }

  test::TempProgramFolder kansio;
  cad::CadCanvas c;
  test::ScriptedCanvasInput syote;
  QString taulu, viiva, lohkot, esteet, viivat;
};

}  // namespace

// The points are placed so that each takes away one candidate. (260, 290) misses the line but hits
// the obstacle, (210, 380) has only parcels, (120, 120) lies outside the smallest parcel and (900,
// 100) outside the two inner ones.
TEST_F(FigureEditing, ChoiceOrderIsLineThenSmallestObstacleThenSmallestParcel) {
  struct Tapaus {
    double x, y;
    QString odotettu;
  } const tapaukset[] = {
      {260, 275, viiva + QStringLiteral(" viiva")},  // line over obstacle and parcels
      {260, 290, QStringLiteral("F0000003 este")},  {210, 380, QStringLiteral("F0000002 lohko")},
      {120, 120, QStringLiteral("F0000001 lohko")}, {900, 100, QStringLiteral("F0000000 lohko")},
  };
  for (const Tapaus& t : tapaukset) EXPECT_EQ(valitse(t.x, t.y), t.odotettu) << t.x << "," << t.y;
  syote.cancel();
  std::vector<KuvioPisteessa> k;
  // A cancel is told by -1, apart from the 0 of an empty place.
  EXPECT_EQ(KuviotPisteessa(taulu, c, k), -1);
}

TEST_F(FigureEditing, TiesKeepTheFirstAndTwoLinesTakeTheLast) {
  // The last number is the area. The parcels tie at 5, the obstacles tie at 9 and the lines have
  // 0, so size alone cannot decide within a kind.
  const std::vector<KuvioPisteessa> k = {{"E", "A", "", lohkot, 5},  {"E", "B", "", lohkot, 5},
                                         {"E", "L1", "", viivat, 0}, {"E", "C", "", esteet, 9},
                                         {"E", "L2", "", viivat, 0}, {"E", "D", "", esteet, 9}};
  int i = -1;
  QString laji;
  ASSERT_TRUE(ValitseOsoitettuKuvio(k, i, laji, viivat, esteet, lohkot));
  // The later line wins, unlike with polygons, where the first of equals is kept.
  EXPECT_EQ(k[size_t(i)].id, QStringLiteral("L2"));
  // The lines are left out, which leaves two parcels and two obstacles. An obstacle is chosen
  // although its 9 is larger than the parcels' 5, because the kind comes before the size.
  std::vector<KuvioPisteessa> ilman(k.begin(), k.begin() + 2);
  ilman.push_back(k[3]);
  ilman.push_back(k[5]);
  ASSERT_TRUE(ValitseOsoitettuKuvio(ilman, i, laji, viivat, esteet, lohkot));
  EXPECT_EQ(ilman[size_t(i)].id, QStringLiteral("C"));
  // Cuts the list to its first two entries, the parcels A and B.
  ilman.resize(2);
  ASSERT_TRUE(ValitseOsoitettuKuvio(ilman, i, laji, viivat, esteet, lohkot));
  EXPECT_EQ(ilman[size_t(i)].id, QStringLiteral("A"));

  test::MessageScript viestit;
  viestit.then(ui::Ok);
  // An empty list brings a message and false, not an index that could be used.
  EXPECT_FALSE(ValitseOsoitettuKuvio({}, i, laji, viivat, esteet, lohkot));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kartan kohdetta ei löydy"));
}

// Three rounds on the same parcel: the user says no, the link save fails, and the save succeeds.
// The first two must leave the figure in place for the next round.
TEST_F(FigureEditing, DeletionAsksAndHonoursTheLinkSave) {
  test::MessageScript viestit;
  viestit.then(ui::No);
  EXPECT_EQ(PoistaKuvioKysyen(taulu, c, QStringLiteral("F0000002"), QStringLiteral("lohko")),
            QString());
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Poistetaanko tämä lohko?"));
  EXPECT_EQ(viestit.shown().back().defaultButton, 1);
  EXPECT_TRUE(onko(QStringLiteral("E"), QStringLiteral("F0000002")));

  // A link save that fails keeps the figure.
  viestit.then(ui::Yes);
  EXPECT_EQ(PoistaKuvioKysyen(taulu, c, QStringLiteral("F0000002"), QStringLiteral("lohko"),
                              [](const QString&, const std::function<bool()>&) { return false; }),
            QString());
  EXPECT_TRUE(onko(QStringLiteral("E"), QStringLiteral("F0000002")));

  viestit.then(ui::Yes);
  QString tallennettu;
  // The link save receives the key and a function that writes the map. It decides itself when to
  // call that function, and its return value decides whether the deletion counts as done.
  EXPECT_EQ(PoistaKuvioKysyen(taulu, c, QStringLiteral("F0000002"), QStringLiteral("lohko"),
                              [&](const QString& a, const std::function<bool()>& kirjoitaKartta) {
                                tallennettu = a;
                                return kirjoitaKartta();
                              }),
            QStringLiteral("F0000002"));
  EXPECT_EQ(tallennettu, QStringLiteral("F0000002"));
  EXPECT_FALSE(onko(QStringLiteral("E"), QStringLiteral("F0000002")));
  // The corner records must go with the figure, or they would stay in the table without an owner.
  EXPECT_FALSE(onko(QStringLiteral("P"), QStringLiteral("F0000002")));
}

TEST_F(FigureEditing, FlashColours) {
  std::vector<int> varit;
  // A pause that returns at once lets the flashing run without waiting.
  gKuvionVilkutusTauko = [](int) {};
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  // ecolor is the stored colour, vilkku the expected flash colour and oma the colour the figure
  // must have afterwards. A figure of colour 1 flashes in 4 and the others in 1, so the flash
  // differs from the figure's own colour. -1 means that nothing may be drawn.
  struct Tapaus {
    QString ecolor;
    int vilkku, oma;
  } const tapaukset[] = {// 256: the LOHKOT layer's colour 5
                         {"1", 4, 1},
                         {"3", 1, 3},
                         {"256", 1, 5},
                         {"-2", -1, -1}};
  for (const Tapaus& t : tapaukset) {
    c.SeekKey(QStringLiteral("EF0000001"));
    c.SetField(QStringLiteral("ECOLOR"), t.ecolor);
    c.SetRedrawMode(0);
    // The display list already holds earlier drawing, so only what is added after this point is
    // judged.
    const size_t ennen = c.displayList().size();
    bool loytyi = false;
    VilkutaKuviota(1, QStringLiteral("F0000001"), c, &loytyi);
    EXPECT_TRUE(loytyi);
    const auto& d = c.displayList();
    if (t.vilkku < 0) {
      // With the stored colour -2 the figure is found, yet nothing is drawn.
      EXPECT_EQ(d.size(), ennen) << t.ecolor.toStdString();
      continue;
    }
    // The last two entries are the flash and then the redraw in the own colour, so the figure does
    // not stay in the flash colour.
    ASSERT_GE(d.size(), ennen + 2);
    EXPECT_EQ(d[d.size() - 2].colour, t.vilkku % 14) << t.ecolor.toStdString();
    EXPECT_EQ(d.back().colour, t.oma % 14) << t.ecolor.toStdString();
  }
  // Preset to true, so the false must have been written by the call.
  bool loytyi = true;
  VilkutaKuviota(1, QStringLiteral("F9999999"), c, &loytyi);
  EXPECT_FALSE(loytyi);
  c.UseTable({});
}

TEST_F(FigureEditing, EmptyingLayers) {
  // Three parcels and one obstacle are counted as figures; their corner records do not add to the
  // number.
  EXPECT_EQ(PoistaKerrostenKuviot(taulu, c, {kLohkot, kEsteet}), 4);
  // The line counts as 2, one for each segment.
  EXPECT_EQ(TyhjennaKerrokset(taulu, c, {kViivat, QStringLiteral("LANTA_TXT")}), 2);
  for (const char* a : {"F0000000", "F0000003"}) {
    EXPECT_FALSE(onko(QStringLiteral("E"), QLatin1String(a)));
    EXPECT_FALSE(onko(QStringLiteral("P"), QLatin1String(a)));
  }
  EXPECT_FALSE(onko(QStringLiteral("E"), viiva));
  EXPECT_EQ(PoistaKerrostenKuviot(taulu, c, {QStringLiteral("EI_OLE")}), 0);
  // The layer is already empty, so a second call finds nothing to delete.
  EXPECT_EQ(PoistaKerrostenKuviot(taulu, c, {kLohkot}), 0);
  // Only the figures go; the layer's own record remains and can take new ones.
  EXPECT_TRUE(onko(QStringLiteral("L"), QStringLiteral("1")));
}

namespace {

// Reads a corner and the polygon's stored area.
struct Kulmat {
  // The corners in the order the table gives them.
  std::vector<QPointF> pisteet;
  double ala = 0;
};
// Reads back what was stored, not what the canvas shows. The corners are gathered by walking the
// whole table, and the area comes from the E record, which must exist because the seek is not
// checked.
Kulmat kulmatJaAla(cad::CadCanvas& c, const QString& taulu, const QString& avain) {
  Kulmat k;
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1)) {
    if (c.GetField(QStringLiteral("SECTION")) == QLatin1String("P") &&
        c.GetField(QStringLiteral("ID")) == avain)
      k.pisteet.emplace_back(c.GetField(QStringLiteral("VX1")).toDouble(),
                             c.GetField(QStringLiteral("VY1")).toDouble());
  }
  c.SeekKey(QStringLiteral("E") + avain);
  k.ala = c.GetField(QStringLiteral("VY2")).toDouble();
  c.UseTable({});
  return k;
}

}  // namespace

TEST_F(FigureEditing, CorrectionMovesTheNearestCornerOfTheSmallestParcel) {
  test::MessageScript viestit;
  viestit.then(ui::Ok);
  QStringList opasteet, alat;
  Kuviotekstit tekstit;
  tekstit.opaste = [&](const QString& t) { opasteet << t; };
  tekstit.ala = [&](const QString& t) { alat << t; };
  // Preset to the opposite of the expected value, so the call has to clear it.
  bool peruttu = true;
  // A miss first (nothing of the layer there); then the innermost parcel,
  // its corner (400, 400) to (420, 400); the second move's new place
  // cancelled only cancels that move; a right click ends.
  syote.click(-50, -50)
      .click(210, 380)  // inside F0000002, nested in F0000001 and F0000000
      .click(390, 390)
      .click(420, 400)
      .click(201, 201)
      .cancel()
      .cancel();
  // The inputs are a miss, the choice of the parcel, one full move, a corner without a new place,
  // and the final right click. The first move has been made by then, so the key is returned and
  // nothing counts as cancelled.
  EXPECT_EQ(KorjaaKuvio(taulu, kLohkot, c, peruttu, true, tekstit), QStringLiteral("F0000002"));
  EXPECT_FALSE(peruttu);
  EXPECT_EQ(viestit.texts().front(),
            QStringLiteral("Osoittamassasi pisteessä ei ole lohkoa\r\nOsoita uudestaan tai muuta "
                           "toiminnon kohdetta."));
  const Kulmat k = kulmatJaAla(c, taulu, QStringLiteral("F0000002"));
  ASSERT_EQ(k.pisteet.size(), 4u);
  // The click at (390, 390) was nearest to the third corner, (400, 400), which has moved 20 to the
  // right.
  EXPECT_EQ(k.pisteet[2], QPointF(420, 400));
  // This corner was picked by (201, 201), but its move was cancelled.
  EXPECT_EQ(k.pisteet[0], QPointF(200, 200));
  // The move adds a triangle of base 20 and height 200: 40000 + 2000 = 42000, shown as 4,20 ha.
  EXPECT_DOUBLE_EQ(k.ala, 200.0 * 200 + 20.0 * 200 / 2);
  EXPECT_EQ(alat.back(), QStringLiteral("Ala: 4,20 ha"));
  EXPECT_TRUE(opasteet.contains(QStringLiteral("Valitse hiirellä muutettava lohko.")));
  EXPECT_EQ(opasteet.back(), QString());
}

// A cancel at any step before the first finished move ends the correction with an empty key and
// peruttu set. The obstacle is the target, so the clicks at (260, 290) pick it and not the parcels
// around it.
TEST_F(FigureEditing, CorrectionCancels) {
  struct Tapaus {
    const char* nimi;
    std::function<void(test::ScriptedCanvasInput&)> syota;
    bool peruttu;
  } const tapaukset[] = {
      {"pick cancelled", [](auto& s) { s.cancel(); }, true},
      {"corner choice cancelled", [](auto& s) { s.click(260, 290).cancel(); }, true},
      {"first new place cancelled", [](auto& s) { s.click(260, 290).click(250, 250).cancel(); },
       true},
  };
  for (const Tapaus& t : tapaukset) {
    t.syota(syote);
    // Reset for each case, so that a true from the case before cannot pass for a new one.
    bool peruttu = false;
    EXPECT_EQ(KorjaaKuvio(taulu, kEsteet, c, peruttu, false, {}), QString()) << t.nimi;
    EXPECT_EQ(peruttu, t.peruttu) << t.nimi;
  }
  // After the three attempts the corner picked in the last one is still in its old place.
  EXPECT_EQ(kulmatJaAla(c, taulu, QStringLiteral("F0000003")).pisteet.front(), QPointF(250, 250));
}

// Formatting has two sides: the dialog must open with the values the figure is seen with, and what
// it hands back is stored on the figure itself. The test follows a parcel, a line and then a
// refused obstacle.
TEST_F(FigureEditing, FormattingAFigureStartsFromItsLayerAndStoresItsOwnValues) {
  struct Muotoilija : KuvioidenKysymykset {
    bool HyvaksyPintaAla(double, double, std::optional<double>, const QString&, bool) override {
      return false;
    }
    // Keeps the values it was given and then overwrites them through the references: v is the
    // colour, m the line and f the fill. It does so also when it refuses, so a caller that ignored
    // the answer would store the 3.
    bool KysyKuvionMuotoilu(int t, int& v, int& m, int& f) override {
      tila = t;
      nahty = {v, m, f};
      v = 3;
      m = -2;
      f = 4;
      return hyvaksy;
    }
    int tila = 0;
    std::array<int, 3> nahty{};
    bool hyvaksy = true;
  } kysy;
  // The parcel leans on its layer (colour 5, line 1); its own fill is 7.
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  c.SeekKey(QStringLiteral("EF0000001"));
  // 256 means that the value is taken from the layer.
  c.SetField(QStringLiteral("ECOLOR"), QStringLiteral("256"));
  c.SetField(QStringLiteral("ELINE"), QStringLiteral("256"));
  c.UseTable({});
  EXPECT_EQ(MuotoileKuvio(taulu, c, QStringLiteral("F0000001"), kLohkot, lohkot, kysy),
            QStringLiteral("F0000001"));
  EXPECT_EQ(kysy.tila, 2);
  EXPECT_EQ(kysy.nahty, (std::array<int, 3>{5, 1, 7}));
  Kuviontietue t;
  ASSERT_TRUE(LueKuviontietue(true, taulu, c, lohkot, QStringLiteral("F0000001"), t));
  EXPECT_EQ(t.ecolor, QStringLiteral("3"));
  EXPECT_EQ(t.eline, QStringLiteral("-2"));
  // The fill is kept as the number at the end of DESCR.
  EXPECT_EQ(t.descr, QStringLiteral("POLYGON   4"));

  // A line: every segment; a cancel stores nothing.
  EXPECT_EQ(MuotoileKuvio(taulu, c, viiva, kViivat, viivat, kysy), viiva);
  // The dialog is told the kind of figure by a number: 2 for the parcel above, 4 for a line.
  EXPECT_EQ(kysy.tila, 4);
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
  // A line has one record for each segment. All of them must get the new values, or the line would
  // be drawn in two styles.
  int segmentit = 0;
  for (c.GoFirstRecord(); !c.IsEndOfTable(); c.Skip(1))
    if (c.GetField(QStringLiteral("ID")) == viiva) {
      ++segmentit;
      EXPECT_EQ(c.GetField(QStringLiteral("ECOLOR")), QStringLiteral("3"));
      EXPECT_EQ(c.GetField(QStringLiteral("ELINE")), QStringLiteral("-2"));
    }
  c.UseTable({});
  EXPECT_EQ(segmentit, 2);
  kysy.hyvaksy = false;
  EXPECT_EQ(MuotoileKuvio(taulu, c, QStringLiteral("F0000003"), kEsteet, esteet, kysy), QString());
  ASSERT_TRUE(LueKuviontietue(true, taulu, c, esteet, QStringLiteral("F0000003"), t));
  // The refused dialog had already set its colour to 3, and that value must not reach the table.
  EXPECT_NE(t.ecolor, QStringLiteral("3"));
  EXPECT_EQ(MuotoileKuvio(taulu, c, QStringLiteral("F0000003"), QStringLiteral("LOHKOT_TXT"),
                          esteet, kysy),
            QString());
}
