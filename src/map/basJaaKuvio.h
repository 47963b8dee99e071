// SPDX-License-Identifier: MIT
#pragma once
// Splitting a figure along a drawn cut and merging two figures that share
// edges: the outlines, their checks, the temporary table that shows them and
// the store of a new figure.
//
// An edge list holds edge i at index i (index 0 carries no edge): edge i runs
// from corner i to corner i + 1, the last one back to corner 1. Point lists
// are plain outlines; the closing edge is implied.

#include <QPointF>
#include <QString>
#include <vector>

namespace ralvo {

namespace cad {
class CadCanvas;
}

struct tSivu {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
using tSivut = std::vector<tSivu>;
using tPisteet = std::vector<QPointF>;

// The corners of an edge list, corner 1 first.
tPisteet SivujenKulmat(const tSivut& sivut);

// The perpendicular foot of (x, y) on the line through the edge; false when
// the result is not a number.
bool ProjisoiPisteSivulle(double x1, double y1, double x2, double y2, double x, double y,
                          double& rx, double& ry);
// The first node goes first: the edges in ascending order and, on one edge,
// the node nearer to the edge's start.
void JarjestaJakoviiva(int& ekaSivu, int& tokaSivu, tPisteet& jako, QPointF ekanSivunAlku);
// The first part: the cut and the corners b down to a + 1; the second: the cut and the
// corners b + 1 to n and 1 to a.
bool MuodostaOsakuviot(const tSivut& sivut, const tPisteet& jako, tPisteet& osa1, tPisteet& osa2,
                       int ekaSivu, int tokaSivu);
// The parts bound areas of their own and together cover the figure.
bool OsakuviotKelpaavat(const tSivut& sivut, const tPisteet& osa1, const tPisteet& osa2);

// The outline of the two figures joined along their first shared stretch of
// edges (same points exactly), followed across either figure's corner 1.
// False with fewer than three points or no shared edge (the message shown
// when asked).
bool YhdistaKuvioidenSivut(tPisteet& yhdistetty, const tSivut& sivut1, const tSivut& sivut2,
                           bool ilmoita);
// Whether the outline bounds an area without crossing or touching itself.
bool YhdistettyKelpaa(const tPisteet& yhdistetty);

// Reads the polygon's corners from the table in use: the number of edges, 0
// for a figure with a hole or an island, -1 when it cannot be used.
int KuvioSivuiksi(cad::CadCanvas& kartta, const QString& avain, tSivut& sivut, bool ilmoita);
// The polygon's line style, its layer's when it has none; 1 when not found.
int EtsiPolygViivanpaksuus(cad::CadCanvas& kartta, const QString& avain);

// Creates the temporary table in the slot: true when both files exist.
bool LuoJakoapukartta(const QString& taulu, int& tyoalue, cad::CadCanvas& kartta, int viiva,
                      int vari);
bool LisaaViivat(cad::CadCanvas& kartta, const tSivut& sivut);
// The cut from a node on an edge through free points to a node on an edge,
// on the table holding the edge lines; false when the user cancelled.
bool OsoitaJakoviiva(cad::CadCanvas& kartta, tPisteet& jako, int& ekaSivu, int& tokaSivu,
                     double sade);
// The answer to the question (ui::Yes, ui::No, ui::Cancel), 0 after an error.
// The lines of `lisa` (the links the change takes) follow the question.
int NaytaOsakuviot(cad::CadCanvas& kartta, const tPisteet& jako, const tPisteet& osa1,
                   const tPisteet& osa2, const QString& yksikko, int desimaalit,
                   const QString& lisa = {});
int NaytaYhdistettyKuvio(cad::CadCanvas& kartta, const tPisteet& pisteet, const QString& yksikko,
                         int desimaalit, const QString& lisa = {});
// A new polygon in the map open in slot 1: its key, or "".
QString TallennaKuvio(cad::CadCanvas& kartta, const tPisteet& pisteet, const QString& kerros,
                      const QString& vari, const QString& taytto, const QString& viiva,
                      const QString& kuviointi);

}  // namespace ralvo
