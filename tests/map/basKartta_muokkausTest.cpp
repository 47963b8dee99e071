// Picking, flashing and deleting map figures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "map/basKartta.h"
#include "map/basKartta_kerrokset.h"
#include "map/basKartta_muokkaus.h"
#include "platform/cad/CadCanvas.h"
#include "platform/ui/Messages.h"
#include "support/MessageScript.h"
#include "support/ScriptedCanvasInput.h"
#include "support/TempProgramFolder.h"

using namespace ralvo;

namespace {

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
    c.AddLine({}, 0, 275, 1000, 275);
    viiva = c.GetLastEntityKey();
    c.AddLine(viiva, 1000, 275, 1000, 900);
    c.UseTable({});
    lohkot = KerroksenTunnusNimella(taulu, kLohkot, c);
    esteet = KerroksenTunnusNimella(taulu, kEsteet, c);
    viivat = KerroksenTunnusNimella(taulu, kViivat, c);
  }
  void TearDown() override { gKuvionVilkutusTauko = nullptr; }
  void monikulmio(const QString& kerros, const QString& avain, double x, double y, double s) {
    c.SetCurrentLayer(kerros);
    c.BeginPolygon(avain, 7, {});
    c.AddVertex(x, y);
    c.AddVertex(x + s, y);
    c.AddVertex(x + s, y + s);
    c.AddVertex(x, y + s);
    c.EndPolygon(avain, 2, 0, 0);
  }
  bool onko(const QString& osa, const QString& avain) {
    c.SelectWorkSlot(1);
    c.UseTable(taulu);
    c.SeekKey(osa + avain);
    const bool on = c.IsFound();
    c.UseTable({});
    return on;
  }
  QString valitse(double x, double y) {
    syote.click(x, y);
    std::vector<KuvioPisteessa> k;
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
  EXPECT_EQ(KuviotPisteessa(taulu, c, k), -1);
}

TEST_F(FigureEditing, TiesKeepTheFirstAndTwoLinesTakeTheLast) {
  const std::vector<KuvioPisteessa> k = {{"E", "A", "", lohkot, 5},  {"E", "B", "", lohkot, 5},
                                         {"E", "L1", "", viivat, 0}, {"E", "C", "", esteet, 9},
                                         {"E", "L2", "", viivat, 0}, {"E", "D", "", esteet, 9}};
  int i = -1;
  QString laji;
  ASSERT_TRUE(ValitseOsoitettuKuvio(k, i, laji, viivat, esteet, lohkot));
  EXPECT_EQ(k[size_t(i)].id, QStringLiteral("L2"));
  std::vector<KuvioPisteessa> ilman(k.begin(), k.begin() + 2);
  ilman.push_back(k[3]);
  ilman.push_back(k[5]);
  ASSERT_TRUE(ValitseOsoitettuKuvio(ilman, i, laji, viivat, esteet, lohkot));
  EXPECT_EQ(ilman[size_t(i)].id, QStringLiteral("C"));
  ilman.resize(2);
  ASSERT_TRUE(ValitseOsoitettuKuvio(ilman, i, laji, viivat, esteet, lohkot));
  EXPECT_EQ(ilman[size_t(i)].id, QStringLiteral("A"));

  test::MessageScript viestit;
  viestit.then(ui::Ok);
  EXPECT_FALSE(ValitseOsoitettuKuvio({}, i, laji, viivat, esteet, lohkot));
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Kartan kohdetta ei löydy"));
}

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
                              [](const QString&) { return false; }),
            QString());
  EXPECT_TRUE(onko(QStringLiteral("E"), QStringLiteral("F0000002")));

  viestit.then(ui::Yes);
  QString tallennettu;
  EXPECT_EQ(PoistaKuvioKysyen(taulu, c, QStringLiteral("F0000002"), QStringLiteral("lohko"),
                              [&](const QString& a) {
                                tallennettu = a;
                                return true;
                              }),
            QStringLiteral("F0000002"));
  EXPECT_EQ(tallennettu, QStringLiteral("F0000002"));
  EXPECT_FALSE(onko(QStringLiteral("E"), QStringLiteral("F0000002")));
  EXPECT_FALSE(onko(QStringLiteral("P"), QStringLiteral("F0000002")));
}

TEST_F(FigureEditing, FlashColours) {
  std::vector<int> varit;
  gKuvionVilkutusTauko = [](int) {};
  c.SelectWorkSlot(1);
  c.UseTable(taulu);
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
    const size_t ennen = c.displayList().size();
    bool loytyi = false;
    VilkutaKuviota(1, QStringLiteral("F0000001"), c, &loytyi);
    EXPECT_TRUE(loytyi);
    const auto& d = c.displayList();
    if (t.vilkku < 0) {
      EXPECT_EQ(d.size(), ennen) << t.ecolor.toStdString();
      continue;
    }
    ASSERT_GE(d.size(), ennen + 2);
    EXPECT_EQ(d[d.size() - 2].colour, t.vilkku % 14) << t.ecolor.toStdString();
    EXPECT_EQ(d.back().colour, t.oma % 14) << t.ecolor.toStdString();
  }
  bool loytyi = true;
  VilkutaKuviota(1, QStringLiteral("F9999999"), c, &loytyi);
  EXPECT_FALSE(loytyi);
  c.UseTable({});
}

TEST_F(FigureEditing, EmptyingLayers) {
  EXPECT_EQ(PoistaKerrostenKuviot(taulu, c, {kLohkot, kEsteet}), 4);
  EXPECT_EQ(TyhjennaKerrokset(taulu, c, {kViivat, QStringLiteral("LANTA_TXT")}), 2);
  for (const char* a : {"F0000000", "F0000003"}) {
    EXPECT_FALSE(onko(QStringLiteral("E"), QLatin1String(a)));
    EXPECT_FALSE(onko(QStringLiteral("P"), QLatin1String(a)));
  }
  EXPECT_FALSE(onko(QStringLiteral("E"), viiva));
  EXPECT_EQ(PoistaKerrostenKuviot(taulu, c, {QStringLiteral("EI_OLE")}), 0);
  EXPECT_EQ(PoistaKerrostenKuviot(taulu, c, {kLohkot}), 0);
  EXPECT_TRUE(onko(QStringLiteral("L"), QStringLiteral("1")));
}
