// SPDX-License-Identifier: MIT
// Splitting and merging outlines: the node ordering, the two parts, the merged
// outline (also across either figure's corner 1), the checks that refuse bad
// results, and the polygon read into edges from a damaged table.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "map/basJaaKuvio.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/Geometry.h"
#include "support/MessageScript.h"

using namespace ralvo;

namespace {

// The edge list of a ring of corners, corner 1 first.
tSivut sivutKulmista(const tPisteet& kulmat) {
  // Element 0 is a placeholder, so edge numbers start from 1 and edge n begins at corner n.
  tSivut s(1);
  for (size_t i = 0; i < kulmat.size(); ++i) {
    // The modulo joins the last corner back to corner 1, which closes the ring.
    const QPointF a = kulmat[i], b = kulmat[(i + 1) % kulmat.size()];
    s.push_back({a.x(), a.y(), b.x(), b.y()});
  }
  return s;
}

// As an edge list this square has the bottom as edge 1, the right side as 2, the top as 3 and the
// left side as 4; the edge numbers in the cuts below refer to these.
const tPisteet kNelio = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

double ala(const tPisteet& p) {
  return cad::polygonArea(p);
}

}  // namespace

TEST(SplitFigure, PerpendicularFootOnTheEdgeLine) {
  struct Tapaus {
    double x1, y1, x2, y2, x, y, rx, ry;
  };
  // The third case has a sloping edge: the foot of (60, 40) on the diagonal is (50, 50). The
  // fourth point already lies on the line and must come back unchanged.
  for (const Tapaus& t :
       {Tapaus{0, 0, 100, 0, 40, 7, 40, 0}, Tapaus{50, 0, 50, 100, 53, 20, 50, 20},
        Tapaus{0, 0, 100, 100, 60, 40, 50, 50}, Tapaus{0, 0, 100, 100, 30, 30, 30, 30}}) {
    double rx = 0, ry = 0;
    ASSERT_TRUE(ProjisoiPisteSivulle(t.x1, t.y1, t.x2, t.y2, t.x, t.y, rx, ry));
    EXPECT_NEAR(rx, t.rx, 1e-9) << t.x << "," << t.y;
    EXPECT_NEAR(ry, t.ry, 1e-9) << t.x << "," << t.y;
  }
}

// The first part is the side that follows the outline from the cut's first node to its second, and
// the second part keeps corner 1. Cutting (20,0), (20,50), (100,50) therefore gives 80 x 50 = 4000
// first and the remaining 6000 second.
TEST(SplitFigure, PartsOfCutsInEitherDirection) {
  const tSivut sivut = sivutKulmista(kNelio);
  struct Tapaus {
    const char* nimi;
    int a, b;
    tPisteet jako;
    double ala1, ala2;
  };
  const Tapaus tapaukset[] = {
      {"edge to edge, two points", 1, 3, {{50, 0}, {50, 100}}, 5000, 5000},
      {"later edge to earlier", 3, 1, {{50, 100}, {50, 0}}, 5000, 5000},
      {"through inner points", 1, 2, {{20, 0}, {20, 50}, {100, 50}}, 4000, 6000},
      {"both nodes on one edge", 1, 1, {{20, 0}, {30, 30}, {70, 30}, {80, 0}}, 1500, 8500},
      {"one edge, drawn backwards", 1, 1, {{80, 0}, {70, 30}, {30, 30}, {20, 0}}, 1500, 8500},
  };
  for (const Tapaus& t : tapaukset) {
    int a = t.a, b = t.b;
    tPisteet jako = t.jako, osa1, osa2;
    // Puts the edge numbers and the cut points in outline order, changing all three in place. When
    // both nodes lie on one edge the numbers can't tell the direction, so the edge's starting
    // corner is passed too: the cut from x = 80 to x = 20 must give the same parts as the one from
    // 20 to 80.
    JarjestaJakoviiva(a, b, jako, {sivut[size_t(t.a)].x1, sivut[size_t(t.a)].y1});
    EXPECT_LE(a, b) << t.nimi;
    ASSERT_TRUE(MuodostaOsakuviot(sivut, jako, osa1, osa2, a, b)) << t.nimi;
    // On a single edge the first part is the area between the cut and the edge, here a trapezium
    // of (60 + 40) / 2 x 30 = 1500.
    EXPECT_DOUBLE_EQ(ala(osa1), t.ala1) << t.nimi;
    EXPECT_DOUBLE_EQ(ala(osa2), t.ala2) << t.nimi;
    EXPECT_TRUE(OsakuviotKelpaavat(sivut, osa1, osa2)) << t.nimi;
  }
}

TEST(SplitFigure, CutsThatLeaveTheFigureAreRefused) {
  const tSivut sivut = sivutKulmista(kNelio);
  const tPisteet jaot[] = {
      {{50, 0}, {150, 50}, {50, 100}},  // out through the right edge and back
      {{50, 0}, {50, -20}, {60, 0}},    // below the figure, back to the same edge
      {{50, 0}, {50, 0}},               // no length: the first part has no area
  };
  for (const tPisteet& alkuperainen : jaot) {
    tPisteet jako = alkuperainen, osa1, osa2;
    // A cut that ends at y = 100 ends on the top, edge 3; the others return to edge 1.
    int a = 1, b = alkuperainen.back().y() == 100 ? 3 : 1;
    JarjestaJakoviiva(a, b, jako, {0, 0});
    // Forming the parts succeeds even for a bad cut. Only OsakuviotKelpaavat refuses it, so a
    // caller needs both steps before it uses the parts.
    ASSERT_TRUE(MuodostaOsakuviot(sivut, jako, osa1, osa2, a, b));
    EXPECT_FALSE(OsakuviotKelpaavat(sivut, osa1, osa2)) << alkuperainen[1].x();
  }
}

TEST(MergeFigures, SharedStretchesGiveOneOutline) {
  // An L whose notch the square fills: two shared edges.
  const tPisteet elle = {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
  // The same L started from the notch's inner corner. Its shared edges are now the first and the
  // last, so the shared stretch runs across corner 1; lovi does the same for the square.
  const tPisteet elleKulmasta1 = {{50, 50}, {50, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 50}};
  const tPisteet lovi = {{50, 50}, {100, 50}, {100, 100}, {50, 100}};
  const tPisteet loviKulmasta1 = {{100, 100}, {50, 100}, {50, 50}, {100, 50}};
  struct Tapaus {
    const char* nimi;
    tPisteet eka, toka;
    double ala;
    size_t pisteita;
  };
  // Each shared edge disappears from both figures, so the outline has n1 + n2 - 2k points: 4 + 4 -
  // 2 for the squares and 6 + 4 - 4 for the L, both 6. Points left on a straight line, such as
  // (100, 0) between the squares, are kept. The second case lists its shared edge in the same
  // direction in both rings, so the directions need not be opposite.
  const Tapaus tapaukset[] = {
      {"one edge, opposite", kNelio, {{100, 0}, {200, 0}, {200, 100}, {100, 100}}, 20000, 6},
      {"one edge, same direction", kNelio, {{100, 0}, {100, 100}, {200, 100}, {200, 0}}, 20000, 6},
      {"stretch of two", elle, loviKulmasta1, 10000, 6},
      {"across the second figure's corner 1", elle, lovi, 10000, 6},
      {"across the first figure's corner 1", elleKulmasta1, lovi, 10000, 6},
  };
  for (const Tapaus& t : tapaukset) {
    tPisteet yhdistetty;
    ASSERT_TRUE(
        YhdistaKuvioidenSivut(yhdistetty, sivutKulmista(t.eka), sivutKulmista(t.toka), false))
        << t.nimi;
    EXPECT_EQ(yhdistetty.size(), t.pisteita) << t.nimi;
    EXPECT_DOUBLE_EQ(ala(yhdistetty), t.ala) << t.nimi;
    EXPECT_TRUE(YhdistettyKelpaa(yhdistetty)) << t.nimi;
  }
}

TEST(MergeFigures, OutlineOfAStretchThatDoesNotWrapKeepsItsOrder) {
  tPisteet yhdistetty;
  ASSERT_TRUE(YhdistaKuvioidenSivut(
      yhdistetty, sivutKulmista({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}),
      sivutKulmista({{100, 100}, {50, 100}, {50, 50}, {100, 50}}), false));
  // The outline starts from the first figure's corner 1. The inner corner (50, 50) drops out, and
  // the square's free corner (100, 100) takes its place between the ends of the shared stretch.
  const tPisteet odotettu = {{0, 0}, {100, 0}, {100, 50}, {100, 100}, {50, 100}, {0, 100}};
  EXPECT_EQ(yhdistetty, odotettu);
}

TEST(MergeFigures, FiguresWithoutOneSimpleOutlineAreRefused) {
  test::MessageScript viestit;
  viestit.acceptAll();
  tPisteet yhdistetty;
  // Touching at a corner or along part of an edge shares no edge.
  EXPECT_FALSE(
      YhdistaKuvioidenSivut(yhdistetty, sivutKulmista(kNelio),
                            sivutKulmista({{100, 100}, {200, 100}, {200, 200}, {100, 200}}), true));
  // The last argument was true in the call above, and the refusal is told to the user; the next
  // call passes false.
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Kuvioilla ei ole yhteisiä sivuja (sama alku- ja loppupiste). Niitä ei "
                           "voi yhdistää."));
  EXPECT_FALSE(YhdistaKuvioidenSivut(yhdistetty, sivutKulmista(kNelio),
                                     sivutKulmista({{100, 20}, {200, 20}, {200, 80}, {100, 80}}),
                                     false));

  // A C around the square touching its two sides would enclose a hole.
  const tPisteet ympari = {{0, 0},    {300, 0},  {300, 200}, {200, 200}, {200, 100},
                           {200, 50}, {100, 50}, {100, 100}, {100, 200}, {0, 200}};
  // The square shares its left and right sides with the C, two stretches that do not meet. The gap
  // between y = 50 and y = 100 would be the hole. Merging still returns true, and it is the check
  // of the result that refuses it.
  const tPisteet keski = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
  ASSERT_TRUE(
      YhdistaKuvioidenSivut(yhdistetty, sivutKulmista(keski), sivutKulmista(ympari), false));
  EXPECT_FALSE(YhdistettyKelpaa(yhdistetty));

  // Overlapping figures sharing an edge cross themselves.
  ASSERT_TRUE(YhdistaKuvioidenSivut(yhdistetty, sivutKulmista(kNelio),
                                    sivutKulmista({{0, 0}, {100, 0}, {100, 50}, {-50, 50}}),
                                    false));
  // The left side of the square, x = 0, is crossed at (0, 50) by the second figure's edge from
  // (100, 50) to (-50, 50).
  EXPECT_FALSE(YhdistettyKelpaa(yhdistetty));
}

TEST(SplitFigure, PolygonReadIntoEdgesOrRefused) {
  QTemporaryDir kansio;
  cad::CadCanvas c;
  c.SelectWorkSlot(1);
  c.CreateDrawing(kansio.filePath(QStringLiteral("k")), 20);
  c.AddLayer(QStringLiteral("LOHKOT"), 5, 3);
  c.SetCurrentLayer(QStringLiteral("LOHKOT"));
  c.BeginPolygon(QStringLiteral("F0000000"), 7, {});
  for (const QPointF& p : kNelio) c.AddVertex(p.x(), p.y());
  c.EndPolygon(QStringLiteral("F0000000"), 2, 0, 0);

  tSivut sivut;
  // The return value counts the corners, while the list is one longer because of the unused
  // element 0.
  ASSERT_EQ(KuvioSivuiksi(c, QStringLiteral("F0000000"), sivut, true), 4);
  ASSERT_EQ(sivut.size(), 5u);
  EXPECT_EQ(SivujenKulmat(sivut), kNelio);
  // The last edge must end at corner 1, since the four vertices were added without repeating the
  // first.
  EXPECT_EQ(QPointF(sivut[4].x2, sivut[4].y2), QPointF(0, 0));
  EXPECT_EQ(EtsiPolygViivanpaksuus(c, QStringLiteral("F0000000")), 3);  // the layer's
  EXPECT_EQ(EtsiPolygViivanpaksuus(c, QStringLiteral("F0000009")), 1);

  test::MessageScript viestit;
  viestit.acceptAll();
  // A damaged corner number refuses the figure instead of sizing the list.
  c.SeekKey(QStringLiteral("PF0000000"));
  // Moves from the figure's first record to the next one, whose DESCR ends in a corner number ten
  // characters wide. The replacement is padded to the same width so that only the number changes.
  c.Skip(1);
  const QString kuvaus = c.GetField(QStringLiteral("DESCR"));
  c.SetField(QStringLiteral("DESCR"),
             kuvaus.left(kuvaus.size() - 10) + QStringLiteral("%1").arg(900000000, 10));
  EXPECT_EQ(KuvioSivuiksi(c, QStringLiteral("F0000000"), sivut, true), -1);
  EXPECT_TRUE(sivut.empty());
  EXPECT_EQ(viestit.lastText(), QStringLiteral("Muunnettava kuvio on virheellinen."));

  // The description is restored first, so that the layer name alone causes the next refusal. That
  // refusal returns 0, whereas a damaged or missing figure returns -1.
  c.SetField(QStringLiteral("DESCR"), kuvaus);
  c.SetField(QStringLiteral("LAYER"), QStringLiteral("HOLE"));
  EXPECT_EQ(KuvioSivuiksi(c, QStringLiteral("F0000000"), sivut, true), 0);
  EXPECT_EQ(viestit.lastText(),
            QStringLiteral("Kuviota jossa on saari tai reikä ei voida muuntaa"));
  EXPECT_EQ(KuvioSivuiksi(c, QStringLiteral("F0000005"), sivut, false), -1);
  c.UseTable({});
}
