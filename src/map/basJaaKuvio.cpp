// SPDX-License-Identifier: MIT
#include "map/basJaaKuvio.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "map/KartanLiitokset.h"
#include "map/KuvionAvain.h"
#include "map/basKartta.h"
#include "platform/Error.h"
#include "platform/cad/CadCanvas.h"
#include "platform/cad/Geometry.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Divides a map figure along a drawn line, or joins two figures along a shared border, and stores
// the result as a new polygon. KuvioSivuiksi turns a polygon into a list of edges numbered from 1,
// where element 0 only carries the first corner, and the other steps rely on that numbering. For a
// division the edges are drawn as pickable lines, the line is pointed out and put in order, and
// the two outlines are built, checked and shown with their areas. A join goes straight from two
// edge lists to one outline. Outlines are plain corner lists that do not repeat the first corner
// at the end.
QPointF sivunAlku(const tSivu& s) {
  return {s.x1, s.y1};
}
QPointF sivunLoppu(const tSivu& s) {
  return {s.x2, s.y2};
}

// Points are the same only when both coordinates are exactly equal.
bool samaPiste(QPointF a, QPointF b) {
  return a.x() == b.x() && a.y() == b.y();
}

// +1 when the edges run the same way, -1 when opposite, 0 when not shared.
int jaettuSivu(const tSivu& a, const tSivu& b) {
  if (samaPiste(sivunAlku(a), sivunAlku(b)) && samaPiste(sivunLoppu(a), sivunLoppu(b))) return 1;
  if (samaPiste(sivunAlku(a), sivunLoppu(b)) && samaPiste(sivunLoppu(a), sivunAlku(b))) return -1;
  return 0;
}

// Edge numbers 1..n, cyclically.
int kierraSivu(int i, int n) {
  // Adding n before the second remainder keeps a step below 1 positive. With n = 5, edge 0 becomes
  // 5 and edge 6 becomes 1.
  return ((i - 1) % n + n) % n + 1;
}

// The area comes in square metres and is shown divided by 10000, so 12345 with two decimals is
// 1.2345 formatted with "0.00". With no decimals the pattern has no point either.
QString alaTekstina(double m2, const QString& yksikko, int desimaalit) {
  QString kaava = QStringLiteral("0");
  if (desimaalit > 0) kaava += QLatin1Char('.') + QString(desimaalit, QLatin1Char('0'));
  return text::format(m2 / 10000, kaava) + QLatin1Char(' ') + yksikko;
}

void lisaaMonikulmio(cad::CadCanvas& kartta, const QString& avain, int taytto,
                     const tPisteet& pisteet) {
  kartta.BeginPolygon(avain, taytto, {});
  for (const QPointF& p : pisteet) kartta.AddVertex(p.x(), p.y());
  kartta.EndPolygon(avain, 2, 0.0, 0.0);
}

// The area is read back from the polygon's "E" record, so the polygon must have been ended first.
// A record not found gives 0.
double monikulmionAla(cad::CadCanvas& kartta, const QString& avain) {
  kartta.SeekKey(QStringLiteral("E") + avain);
  return kartta.IsFound() ? text::val(kartta.GetField(QStringLiteral("VY2"))) : 0;
}

int kysyAlasta(const QString& teksti, const QString& lisa) {
  return ui::question(teksti + (lisa.isEmpty() ? QString() : QStringLiteral("\r\r") + lisa),
                      ui::Buttons::YesNoCancel);
}

// Moves a node onto the picked edge line; the edge's number and start.
QPointF solmuSivulle(cad::CadCanvas& kartta, double x, double y, int& sivu, QPointF* alku) {
  // The edge number is what follows the "V" in the key, so "V12" gives 12. The key and the
  // coordinates below come from the record the pick in osuiSivuun left current; no other seek may
  // come between.
  sivu = text::boundedInt(text::val(kartta.GetLastEntityKey().trimmed().mid(1)));
  const double x1 = text::val(kartta.GetField(QStringLiteral("VX1")));
  const double y1 = text::val(kartta.GetField(QStringLiteral("VY1")));
  const double x2 = text::val(kartta.GetField(QStringLiteral("VX2")));
  const double y2 = text::val(kartta.GetField(QStringLiteral("VY2")));
  if (alku) *alku = {x1, y1};
  double rx = x, ry = y;
  // When no projection can be computed, the node stays where the user clicked.
  if (!ProjisoiPisteSivulle(x1, y1, x2, y2, x, y, rx, ry)) return {x, y};
  return {rx, ry};
}

// Tells whether the click hit one of the lines LisaaViivat named with a "V". A hit on another
// entity, such as a "J" line of the division itself, does not count.
bool osuiSivuun(cad::CadCanvas& kartta, double x, double y) {
  kartta.SetPickFilter(10);
  kartta.PickAt(x, y, 0);
  return kartta.IsFound() && kartta.GetLastEntityKey().trimmed().startsWith(u'V');
}

void merkitseSolmu(cad::CadCanvas& kartta, const QString& avain, QPointF p, double sade) {
  kartta.AddCircle(avain, p.x(), p.y(), sade);
  kartta.DrawEntity(avain, 2);
}

}  // namespace

// Corner i is the start of edge i, so element 0, which is no edge, is passed over.
tPisteet SivujenKulmat(const tSivut& sivut) {
  tPisteet kulmat;
  for (size_t i = 1; i < sivut.size(); ++i) kulmat.push_back(sivunAlku(sivut[i]));
  return kulmat;
}

// Drops a perpendicular from the point to the line through the edge: k is the edge's slope and m
// that of the perpendicular. For the edge (0,0) to (4,4) and the point (4,0), k = 1 and m = -1,
// which gives (2,2). On false the output values are left untouched.
bool ProjisoiPisteSivulle(double x1, double y1, double x2, double y2, double x, double y,
                          double& rx, double& ry) {
  const double dx = x2 - x1;
  const double k = dx != 0 ? (y2 - y1) / dx : 0;
  const double m = k != 0 ? -1 / k : 0;
  double tx = 0, ty = 0;
  // The slopes differ for every sloping edge. Level and upright edges both leave k and m at 0 and
  // are told apart by dx: a level one keeps the point's x, an upright one its y.
  if (m - k != 0) {
    tx = (y1 - k * x1 - y + m * x) / (m - k);
    ty = y + m * (tx - x);
  } else if (dx != 0) {
    tx = x;
    ty = y1;
  } else {
    tx = x1;
    ty = y;
  }
  // An almost level edge can make -1 / k overflow, and the result is then not a number to use.
  if (!std::isfinite(tx) || !std::isfinite(ty)) return false;
  rx = tx;
  ry = ty;
  return true;
}

// Makes the line run from the lower edge number to the higher, as MuodostaOsakuviot requires:
// edges 4 and 2 become 2 and 4 with the points reversed. When both nodes are on the same edge, the
// one nearer its start comes first. That is the only case where the start point matters.
void JarjestaJakoviiva(int& ekaSivu, int& tokaSivu, tPisteet& jako, QPointF alku) {
  if (jako.empty()) return;
  const auto etaisyys = [&](QPointF p) { return std::hypot(p.x() - alku.x(), p.y() - alku.y()); };
  if (tokaSivu < ekaSivu ||
      (ekaSivu == tokaSivu && etaisyys(jako.back()) < etaisyys(jako.front()))) {
    std::swap(ekaSivu, tokaSivu);
    std::reverse(jako.begin(), jako.end());
  }
}

// Both parts begin with the dividing line from edge a to edge b and return to its first point
// along the outline, one backwards and the other onwards. In a four-cornered figure with a = 1 and
// b = 3, the first part gets corners 3 and 2, the second corners 4 and 1. With a = b the first
// part is the dividing line alone, closed by the edge itself.
bool MuodostaOsakuviot(const tSivut& sivut, const tPisteet& jako, tPisteet& osa1, tPisteet& osa2,
                       int a, int b) {
  const int n = int(sivut.size()) - 1;
  // An empty edge list makes n -1, so it is refused here too, before any indexing.
  if (a < 1 || b > n || a > b) {
    NaytaVirhe(QStringLiteral("Muodosta osalohkot"), QStringLiteral("Jakoviiva on virheellinen."),
               9);
    return false;
  }
  osa1 = jako;
  for (int i = b; i > a; --i) osa1.push_back(sivunAlku(sivut[size_t(i)]));
  osa2 = jako;
  for (int i = b + 1; i <= n; ++i) osa2.push_back(sivunAlku(sivut[size_t(i)]));
  for (int i = 1; i <= a; ++i) osa2.push_back(sivunAlku(sivut[size_t(i)]));
  return true;
}

bool OsakuviotKelpaavat(const tSivut& sivut, const tPisteet& osa1, const tPisteet& osa2) {
  if (!cad::isSimplePolygon(osa1) || !cad::isSimplePolygon(osa2)) return false;
  const double ala = cad::polygonArea(SivujenKulmat(sivut));
  const double osat = cad::polygonArea(osa1) + cad::polygonArea(osa2);
  // The two areas must add up to the whole apart from rounding. The slack grows with the figure:
  // for an area of 100000 it is 0.000101.
  return std::fabs(osat - ala) <= 1e-9 * ala + 1e-6;
}

// Finds the first shared edge, extends it both ways into the longest unbroken shared stretch, and
// replaces that stretch in the first outline with the second figure's other side. Shared edges
// elsewhere are not followed. False means no shared edge or fewer than three corners left.
bool YhdistaKuvioidenSivut(tPisteet& yhdistetty, const tSivut& sivut1, const tSivut& sivut2,
                           bool ilmoita) {
  yhdistetty.clear();
  const int n = int(sivut1.size()) - 1, m = int(sivut2.size()) - 1;
  int i = 0, j = 0, suunta = 0;
  for (int a = 1; a <= n && suunta == 0; ++a)
    for (int b = 1; b <= m; ++b)
      if ((suunta = jaettuSivu(sivut1[size_t(a)], sivut2[size_t(b)])) != 0) {
        i = a;
        j = b;
        break;
      }
  if (suunta == 0) {
    if (ilmoita)
      ui::information(
          QStringLiteral("Kuvioilla ei ole yhteisiä sivuja (sama alku- ja loppupiste). Niitä ei "
                         "voi yhdistää."));
    return false;
  }
  // The shared stretch is followed across either figure's corner 1, so that
  // no shared edge stays in the outline.
  const int raja = std::min(n, m);
  // The stretch runs from i0 to i2 in the first figure, with j0 and j2 as the matching edges of
  // the second.
  int i0 = i, j0 = j, i2 = i, j2 = j, pituus = 1;
  auto jatkuu = [&](int a, int b) {
    return jaettuSivu(sivut1[size_t(a)], sivut2[size_t(b)]) == suunta;
  };
  // One step back in the first figure is a step forward in the second when the edges run opposite
  // ways, hence the minus sign. The length limit stops the loop when the figures share every edge.
  while (pituus < raja && jatkuu(kierraSivu(i0 - 1, n), kierraSivu(j0 - suunta, m))) {
    i0 = kierraSivu(i0 - 1, n);
    j0 = kierraSivu(j0 - suunta, m);
    ++pituus;
  }
  while (pituus < raja && jatkuu(kierraSivu(i2 + 1, n), kierraSivu(j2 + suunta, m))) {
    i2 = kierraSivu(i2 + 1, n);
    j2 = kierraSivu(j2 + suunta, m);
    ++pituus;
  }
  // The second figure's way round, from the stretch's start to its end.
  tPisteet toinen;
  // The second figure has m - pituus edges outside the stretch, and each gives one corner.
  // Followed in its own direction an edge gives its start, against it its end, so the first corner
  // added is where the stretch begins. Two squares sharing one edge give 4 - 1 = 3 corners here
  // and 3 more from the first figure, 6 in all.
  for (int k = 1; k <= m - pituus; ++k) {
    const tSivu& s = sivut2[size_t(kierraSivu(j0 - suunta * k, m))];
    toinen.push_back(suunta < 0 ? sivunAlku(s) : sivunLoppu(s));
  }
  const auto kulma = [&](int k) { return sivunAlku(sivut1[size_t(k)]); };
  // The stretch does not pass the first figure's corner 1, so corners are kept on both sides of
  // it. Otherwise it wraps: with n = 5, i0 = 5 and i2 = 1, the corners kept are 2 to 4.
  if (i0 <= i2) {
    for (int k = 1; k < i0; ++k) yhdistetty.push_back(kulma(k));
    yhdistetty.insert(yhdistetty.end(), toinen.begin(), toinen.end());
    for (int k = i2 + 1; k <= n; ++k) yhdistetty.push_back(kulma(k));
  } else {
    yhdistetty = toinen;
    for (int k = i2 + 1; k < i0; ++k) yhdistetty.push_back(kulma(k));
  }
  return yhdistetty.size() > 2;
}

bool YhdistettyKelpaa(const tPisteet& yhdistetty) {
  return cad::isSimplePolygon(yhdistetty);
}

// Returns the number of corners, 0 for a figure with a hole or an island, and -1 for a broken one
// or a read error. The list is empty after each of these failures. A triangle returns 3 and fills
// four elements, the first not being an edge.
int KuvioSivuiksi(cad::CadCanvas& kartta, const QString& avain, tSivut& sivut, bool ilmoita) {
  const auto virheellinen = [&] {
    sivut.clear();
    if (ilmoita) ui::information(QStringLiteral("Muunnettava kuvio on virheellinen."));
    return -1;
  };
  try {
    sivut.assign(1, tSivu{});
    int viimeinen = 0;
    kartta.SeekKey(QStringLiteral("E") + avain);
    if (kartta.IsFound()) {
      // The corner records are read onwards from here, until the key changes or a record is no
      // longer a vertex.
      kartta.SeekKey(QStringLiteral("P") + avain);
      while (kartta.IsFound() && !kartta.IsEndOfTable() &&
             kartta.GetField(QStringLiteral("ID")).trimmed() == avain.trimmed() &&
             kartta.GetField(QStringLiteral("DESCR")).startsWith(QLatin1String("VERTEX"))) {
        const QString kerros = kartta.GetField(QStringLiteral("LAYER")).trimmed();
        if (kerros == QLatin1String("HOLE") || kerros == QLatin1String("POLYGON")) {
          sivut.clear();
          if (ilmoita)
            ui::information(QStringLiteral("Kuviota jossa on saari tai reikä ei voida muuntaa"));
          return 0;
        }
        const int k =
            text::boundedInt(text::val(kartta.GetField(QStringLiteral("DESCR")).right(10)));
        // A damaged map's corner number must not size the list.
        if (k != viimeinen + 1) return virheellinen();
        viimeinen = k;
        const QPointF p(text::val(kartta.GetField(QStringLiteral("VX1"))),
                        text::val(kartta.GetField(QStringLiteral("VY1"))));
        // Each new edge starts where the last one ended. The first corner has no edge yet and is
        // kept as the end point of element 0.
        if (k > 1)
          sivut.push_back({sivut.back().x2, sivut.back().y2, p.x(), p.y()});
        else
          sivut[0] = {0, 0, p.x(), p.y()};
        kartta.Skip(1);
      }
    }
    // A figure that was not found also ends here, with no corners counted.
    if (viimeinen < 3) return virheellinen();
    // The closing edge runs from the last corner back to the first.
    sivut.push_back({sivut.back().x2, sivut.back().y2, sivut[0].x2, sivut[0].y2});
    return viimeinen;
  } catch (const Error& e) {
    sivut.clear();
    NaytaVirhe(QStringLiteral("Kuvion muunnos"), e);
    return -1;
  }
}

// A width of 256 in the polygon's record means that the width of its layer is used. Without the
// polygon the answer is 1, and without the layer's record 256 itself.
int EtsiPolygViivanpaksuus(cad::CadCanvas& kartta, const QString& avain) {
  kartta.SeekKey(QStringLiteral("E") + avain);
  if (!kartta.IsFound()) return 1;
  const int viiva = text::boundedInt(text::val(kartta.GetField(QStringLiteral("ELINE"))));
  if (viiva != 256) return viiva;
  kartta.SeekKey(QStringLiteral("L") + kartta.GetField(QStringLiteral("LAYER")).trimmed());
  return kartta.IsFound() ? text::boundedInt(text::val(kartta.GetField(QStringLiteral("ELINE"))))
                          : viiva;
}

bool LuoJakoapukartta(const QString& taulu, int& tyoalue, cad::CadCanvas& kartta, int viiva,
                      int vari) {
  try {
    // LuoApukartta takes the colour before the line width, the reverse of this function's own
    // order.
    return LuoApukartta(taulu, tyoalue, kartta, vari, viiva);
  } catch (const Error& e) {
    NaytaKarttavirhe(e);
    return false;
  }
}

bool LisaaViivat(cad::CadCanvas& kartta, const tSivut& sivut) {
  try {
    kartta.SetCurrentLayer(QStringLiteral("TEMP_LINES"));
    for (size_t i = 1; i < sivut.size(); ++i) {
      const tSivu& s = sivut[i];
      // The number in the key is the edge's index in the list; solmuSivulle reads it back from a
      // picked line.
      kartta.AddLine(QStringLiteral("V%1").arg(i), s.x1, s.y1, s.x2, s.y2);
    }
    return true;
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Lisää viivat"), e);
    return false;
  }
}

// The first click must hit an edge and is asked again until it does. Later clicks add free points,
// and the next one on an edge ends the line. Any other input code than 13 cancels with false, and
// the points picked so far stay in the list.
bool OsoitaJakoviiva(cad::CadCanvas& kartta, tPisteet& jako, int& ekaSivu, int& tokaSivu,
                     double sade) {
  jako.clear();
  double x = 0, y = 0;
  do {
    kartta.GetPoint(QStringLiteral("Vasen=tee solmu, oikea=peruuta"), x, y);
    if (kartta.GetLastInputCode() != 13) return false;
  } while (!osuiSivuun(kartta, x, y));
  QPointF alku;
  QPointF p = solmuSivulle(kartta, x, y, ekaSivu, &alku);
  merkitseSolmu(kartta, QStringLiteral("Y1"), p, sade);
  jako.push_back(p);
  QString kehote = QStringLiteral("Vasen=piste tai solmu, oikea=keskeytä");
  for (int n = 1;; ++n) {
    const QPointF edellinen = jako.back();
    kartta.GetPointFrom(kehote, x, y, edellinen.x(), edellinen.y(), 1);
    if (kartta.GetLastInputCode() != 13) return false;
    kehote = QStringLiteral("Vasen=piste tai solmu, oikea=peruuta");
    // The pick comes before the new line is added, as solmuSivulle needs the picked edge's record.
    const bool solmu = osuiSivuun(kartta, x, y);
    p = QPointF(x, y);
    if (solmu) {
      p = solmuSivulle(kartta, x, y, tokaSivu, nullptr);
      merkitseSolmu(kartta, QStringLiteral("Y2"), p, sade);
    }
    // Line n joins points n and n + 1, so three points give J1 and J2. NaytaOsakuviot counts them
    // the same way.
    const QString viiva = QStringLiteral("J%1").arg(n);
    kartta.AddLine(viiva, edellinen.x(), edellinen.y(), p.x(), p.y());
    kartta.DrawEntity(viiva, 2);
    jako.push_back(p);
    if (solmu) break;
  }
  // Only the list and the edge numbers are put in order; the lines drawn keep their names.
  JarjestaJakoviiva(ekaSivu, tokaSivu, jako, alku);
  return true;
}

// Returns the user's answer, or 0 when drawing failed and the error was told.
int NaytaOsakuviot(cad::CadCanvas& kartta, const tPisteet& jako, const tPisteet& osa1,
                   const tPisteet& osa2, const QString& yksikko, int desimaalit,
                   const QString& lisa) {
  try {
    kartta.SetCurrentLayer(QStringLiteral("TEMP_POLYG"));
    lisaaMonikulmio(kartta, QStringLiteral("P1"), 5, osa1);
    kartta.DrawEntity(QStringLiteral("P1"), 1);
    const double ala1 = monikulmionAla(kartta, QStringLiteral("P1"));
    lisaaMonikulmio(kartta, QStringLiteral("P2"), 6, osa2);
    kartta.DrawEntity(QStringLiteral("P2"), 5);
    const double ala2 = monikulmionAla(kartta, QStringLiteral("P2"));
    // The dividing line is drawn again last, so that the fills of the two parts do not cover it.
    for (size_t i = 1; i < jako.size(); ++i) kartta.DrawEntity(QStringLiteral("J%1").arg(i), 2);
    return kysyAlasta(
        QStringLiteral("Punaisen kuvion ala: ") + alaTekstina(ala1, yksikko, desimaalit) +
            QStringLiteral("\nSinisen kuvion ala: ") + alaTekstina(ala2, yksikko, desimaalit) +
            QStringLiteral("\r\rOnko kuvio oikein?"),
        lisa);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Jaa kuvio"), e);
    return 0;
  }
}

int NaytaYhdistettyKuvio(cad::CadCanvas& kartta, const tPisteet& pisteet, const QString& yksikko,
                         int desimaalit, const QString& lisa) {
  try {
    kartta.SetCurrentLayer(QStringLiteral("TEMP_POLYG"));
    lisaaMonikulmio(kartta, QStringLiteral("P1"), 5, pisteet);
    kartta.DrawEntity(QStringLiteral("P1"), 13);
    return kysyAlasta(
        QStringLiteral("Uuden kuvion ala: ") +
            alaTekstina(monikulmionAla(kartta, QStringLiteral("P1")), yksikko, desimaalit) +
            QStringLiteral("\nOnko kuvio oikein?"),
        lisa);
  } catch (const Error& e) {
    NaytaVirhe(QStringLiteral("Yhdistä kuvio"), e);
    return 0;
  }
}

// Returns the new polygon's key, or an empty text when nothing was stored or an error came on the
// way.
QString TallennaKuvio(cad::CadCanvas& kartta, const tPisteet& pisteet, const QString& kerros,
                      const QString& vari, const QString& taytto, const QString& viiva,
                      const QString& kuviointi) {
  const QString nimi = QStringLiteral("Tallenna kuvio");
  try {
    // No key is told where it is sought.
    QString lukematon;
    const QString avain = UusiMonikulmionAvain(kartta, lukematon);
    // When the key search names something it could not read, that is told; otherwise the return is
    // silent.
    if (avain.isEmpty()) {
      if (!lukematon.isEmpty())
        KerroTallentamatonKuvio(QStringLiteral("Uutta kuviota"), kartta.tablePath(), lukematon,
                                QStringLiteral("tee muutos sitten uudelleen"));
      return {};
    }
    kartta.SetCurrentLayer(kerros);
    kartta.BeginPolygon(avain, text::boundedInt(text::val(taytto)), kuviointi);
    for (const QPointF& p : pisteet) kartta.AddVertex(p.x(), p.y());
    kartta.EndPolygon(avain, 2, 0.0, 0.0);
    // Colour and line width are not given to BeginPolygon but written to the finished polygon's
    // record, before it is drawn below.
    kartta.SeekKey(QStringLiteral("E") + avain);
    if (kartta.IsFound()) {
      kartta.SetField(QStringLiteral("ECOLOR"), vari);
      kartta.SetField(QStringLiteral("ELINE"), viiva);
    }
    kartta.DrawEntity(avain, 256);
    return avain;
  } catch (const Error& e) {
    NaytaVirhe(nimi, e);
    return {};
  }
}

}  // namespace ralvo
