// SPDX-License-Identifier: MIT
// Looking up and removing links of the plan window's list.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "map/KartanLiitokset.h"
#include "map/basKartta.h"
#include "plandb/basTIEDOSTOT_kartta.h"
#include "support/MessageScript.h"
#include "support/Nelio.h"

using namespace ralvo;

namespace {

// Checks how a list of links, each tying a parcel key to a map path and a figure key, is searched,
// extended and pruned. Most tests start from this fixture, where parcel 4 is linked twice and F1
// occurs on both maps, so a result shows which match was taken and whether map and figure were
// compared together. The last test draws a real map on disk instead, because pruning compares the
// links with the figures in the table.
colKartanAvaimet kolme() {
  colKartanAvaimet l;
  LisaaKartanLiitos(l, 4, QStringLiteral("/k/A.dbf"), QStringLiteral("F1"));
  LisaaKartanLiitos(l, 5, QStringLiteral("/k/A.dbf"), QStringLiteral("F2"));
  LisaaKartanLiitos(l, 4, QStringLiteral("/k/B.dbf"), QStringLiteral("F1"));
  return l;
}

}  // namespace

TEST(MapLinks, RemovedByParcelOrByFigure) {
  struct Tapaus {
    std::int32_t avain;
    const char* kartta;
    const char* polygoni;
    bool purettu;
    // Parcel keys left, in list order: removal must not reorder the rest, so taking the first 4
    // out of 4, 5, 4 leaves 5, 4.
    std::vector<std::int32_t> jaljella;
  };
  const Tapaus tapaukset[] = {
      {4, "", "", true, {5, 4}},  // the parcel's first link only
      {9, "", "", false, {4, 5, 4}},
      {0, "/k/B.dbf", "F1", true, {4, 5}},      // by figure, the key not looked at
      {5, "/k/a.dbf", "F2", false, {4, 5, 4}},  // paths compared exactly
  };
  for (const Tapaus& t : tapaukset) {
    // A fresh list for each case, since a successful removal changes it.
    colKartanAvaimet l = kolme();
    EXPECT_EQ(PuraLiitos(l, t.avain, QLatin1String(t.kartta), QLatin1String(t.polygoni)),
              t.purettu);
    std::vector<std::int32_t> avaimet;
    for (const auto& a : l) avaimet.push_back(a.lFKeyLohko);
    EXPECT_EQ(avaimet, t.jaljella) << t.avain << t.kartta;
  }
  EXPECT_TRUE(OnkoRLohkoLiitetty(kolme(), 5));
  EXPECT_FALSE(OnkoRLohkoLiitetty(kolme(), 6));
}

TEST(MapLinks, LookedUpBothWaysTheLastMatchWinning) {
  const colKartanAvaimet l = kolme();
  // With a key given, map and figure are filled in from the link. Parcel 4 has A.dbf/F1 first and
  // B.dbf/F1 last, so B.dbf is expected.
  std::int32_t avain = 4;
  QString kartta, polygoni;
  ASSERT_TRUE(PalautaLiitetynKentat(l, avain, kartta, polygoni));
  EXPECT_EQ(kartta, QStringLiteral("/k/B.dbf"));
  EXPECT_EQ(polygoni, QStringLiteral("F1"));

  // Key 0 asks the other way round: the map and figure are given and the parcel key is filled in.
  avain = 0;
  kartta = QStringLiteral("/k/A.dbf");
  polygoni = QStringLiteral("F2");
  ASSERT_TRUE(PalautaLiitetynKentat(l, avain, kartta, polygoni));
  EXPECT_EQ(avain, 5);

  // Paths keep their case; nothing found leaves the arguments alone.
  avain = 3;
  kartta = QStringLiteral("/k/a.dbf");
  EXPECT_FALSE(PalautaLiitetynKentat(l, avain, kartta, polygoni));
  EXPECT_EQ(avain, 3);
  // With no map given the search goes by key 3, which no link has, so the figure must keep its
  // "x".
  kartta.clear();
  polygoni = QStringLiteral("x");
  EXPECT_FALSE(PalautaLiitetynKentat(l, avain, kartta, polygoni));
  EXPECT_EQ(polygoni, QStringLiteral("x"));
}

TEST(MapLinks, AddedOnlyWhenNeitherTheParcelNorTheFigureIsLinked) {
  // Turns a parcel key into the name shown in the warning: 5, the holder of F2 on A.dbf, becomes
  // Pelto5.
  const auto nimi = [](std::int32_t a) { return QStringLiteral("Pelto%1").arg(a); };
  struct Tapaus {
    std::int32_t avain;
    const char* kartta;
    const char* polygoni;
    const char* varoitus;  // "" when added
  };
  const Tapaus tapaukset[] = {
      // The parcel's own link decides even when the figure is free.
      {4, "/k/C.dbf", "F9", "Lohko Pelto4 on jo liitetty toiseen karttaan."},
      // The figure's holder is named; the key's case carries nothing.
      {7, "/k/A.dbf", "f2",
       "Ei voida liittää. Osoittamasi lohko on jo liitetty toiseen Ralvo:n lohkoon\n(Pelto5)"},
      {7, "/k/a.dbf", "F2", ""},  // another path is another map
      {7, "/k/A.dbf", "F3", ""},
  };
  for (const Tapaus& t : tapaukset) {
    colKartanAvaimet l = kolme();
    test::MessageScript viestit;
    viestit.acceptAll();
    const bool lisatty =
        LisaaLiitos(l, t.avain, QLatin1String(t.kartta), QLatin1String(t.polygoni), nimi);
    // An empty expected warning means the link must be added, so one column states both the return
    // value and the message.
    EXPECT_EQ(lisatty, *t.varoitus == 0) << t.kartta << t.polygoni;
    EXPECT_EQ(viestit.lastText(), QString::fromUtf8(t.varoitus));
    EXPECT_EQ(l.size(), lisatty ? 4u : 3u);
  }
}

TEST(MapLinks, FigureLinksAndTheParcelsOfAMap) {
  const colKartanAvaimet l = kolme();
  // The figure key matches regardless of case, unlike the path.
  EXPECT_TRUE(OnkoKartanLohkoLiitetty(l, QStringLiteral("/k/A.dbf"), QStringLiteral("f2")));
  // F2 is linked on A.dbf only; map and figure must match in the same link.
  EXPECT_FALSE(OnkoKartanLohkoLiitetty(l, QStringLiteral("/k/B.dbf"), QStringLiteral("F2")));
  // Keys come in list order, and parcel 4's second link, on B.dbf, adds nothing here.
  EXPECT_EQ(DBFaanLiitetytAvaimet(l, QStringLiteral("/k/A.dbf")), (QList<std::int32_t>{4, 5}));
  EXPECT_TRUE(DBFaanLiitetytAvaimet(l, QStringLiteral("/k/a.dbf")).isEmpty());
}

// A link is dropped only for a figure the map truly lacks: a key another
// program stored in small letters is the figure's, found as stored.
TEST(MapLinks, OnlyLinksOfFiguresTheMapLacksAreDropped) {
  QTemporaryDir kansio;
  const QString taulu = kansio.filePath(QStringLiteral("pelto"));
  const QString kartta = taulu + QStringLiteral(".dbf");
  {
    // This canvas is closed before the links are checked through another one, which reads the map
    // from disk.
    cad::CadCanvas c;
    c.SelectWorkSlot(1);
    c.CreateDrawing(taulu, 40);
    c.AddLayer(QStringLiteral("LOHKOT"), 5, 1);
    test::piirraNelio(c, QStringLiteral("LOHKOT"), QStringLiteral("ab12"), 0, 0, 10);
    test::piirraNelio(c, QStringLiteral("LOHKOT"), QStringLiteral("F2"), 20, 0, 10);
    c.CloseCanvas();
  }
  colKartanAvaimet l;
  LisaaKartanLiitos(l, 4, kartta, QStringLiteral("ab12"));
  LisaaKartanLiitos(l, 5, kartta, QStringLiteral("F2"));
  // F9 was never drawn on this map, so this is the one link to go.
  LisaaKartanLiitos(l, 6, kartta, QStringLiteral("F9"));
  // The same missing figure, but on another map: pruning one map must leave other maps' links
  // alone.
  LisaaKartanLiitos(l, 7, kansio.filePath(QStringLiteral("muu.dbf")), QStringLiteral("F9"));
  cad::CadCanvas c;
  EXPECT_EQ(PuraPuuttuvienKuvioidenLiitokset(l, kartta, c), QList<std::int32_t>({6}));
  // Stops the test here on a wrong size, as the lines below index up to l[2].
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].sFKeyPolygon, QStringLiteral("ab12"));
  EXPECT_EQ(l[1].sFKeyPolygon, QStringLiteral("F2"));
  EXPECT_EQ(l[2].lFKeyLohko, 7);
}
