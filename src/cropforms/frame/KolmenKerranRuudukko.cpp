// SPDX-License-Identifier: MIT
#include "cropforms/frame/KolmenKerranRuudukko.h"

#include <algorithm>
#include <cmath>

#include "cropforms/frame/CropPlanningFrame.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "rules/YhteinenLannoite.h"

namespace ralvo {

namespace {

// Keeps the texts of a grid of three applications by three nutrients and computes what goes into
// them. Needs arrive as three-part texts through KirjoitaTarpeet; LaskeKolmenKerranVahennykset
// works out reductions from needs, fertilizer and manure, and NaytaVahennykset writes them and
// adds them to the needs to give the amounts. The chosen fertilizers live outside the grid, in
// gValittuLannoite and gValittuLannoiteKg, so ticks and captions have to change together with
// those slots. TallennaRuudukko and TaytaRuudukko carry both to and from the record block.
std::int16_t solunLuku(const QString& teksti) {
  return text::cint(text::val(teksti));
}

// Name as the record keeps it: catalogue name + "  " + analysis.
QString lannoitteenNimi(int avain) {
  if (avain <= 0 || avain >= int(gLannoitteet.size())) return {};
  const tLannoite& l = gLannoitteet[avain];
  return l.nimi.trimmed() + QStringLiteral("  ") + l.NPK.str();
}

QString tallennettavaNimi(int avain, bool ruksi) {
  if (!ruksi) return {};
  return avain != 0 ? lannoitteenNimi(avain) : kEiVakilannoitetta;
}

const tLannoite* kerranLannoite(int avain) {
  if (avain <= 0 || avain >= int(gLannoitteet.size())) return nullptr;
  return &gLannoitteet[size_t(avain)];
}

}  // namespace

QString KerranLannoitteenOtsikko(int avain, float kg) {
  const tLannoite* l = kerranLannoite(avain);
  if (!l) return kEiValittu;
  return l->nimi.str().trimmed() + QStringLiteral(", ") + l->NPK.str().trimmed() +
         QStringLiteral(",") + text::strShown(kg) + QStringLiteral(" kg");
}

// The tick decides first: an unticked box shows kEiValittu whatever its slot holds. A ticked box
// with a key outside the catalogue shows that same caption, through KerranLannoitteenOtsikko.
QString KerranRuudunOtsikko(bool ruksi, int avain, float kg) {
  if (ruksi && avain != 0) return KerranLannoitteenOtsikko(avain, kg);
  return ruksi ? kEiVakilannoitetta : kEiValittu;
}

QString TaydennyksenOtsikko(int avain, float kg) {
  const tLannoite* l = kerranLannoite(avain);
  if (!l) return QStringLiteral("-");
  return l->nimi.str().trimmed() + QStringLiteral(" ") + l->NPK.str() + text::strShown(kg) +
         QStringLiteral(" kg");
}

bool FRMPilkoJono(const QString& lahde, QString& tulos1, QString& tulos2, QString& tulos3) {
  return PilkoJono(lahde, tulos1, tulos2, tulos3);
}

std::array<QString, 3> Kolmiosat(const QString& lahde) {
  std::array<QString, 3> osat;
  FRMPilkoJono(lahde, osat[0], osat[1], osat[2]);
  return osat;
}

QString KolmiosaTeksti(int a, int b, int c) {
  return QString::number(a) + u'/' + QString::number(b) + u'/' + QString::number(c);
}

QString VahennysTeksti(const QString& arvo) {
  if (!text::isNumeric(arvo)) return arvo;
  return text::format(text::val(arvo), QStringLiteral("+0;-0;-0"));
}

// Zero is shown as "-0" but reads back as 0, so it stays black.
bool VahennysSinisena(const QString& teksti) {
  return text::isNumeric(teksti) && text::val(teksti) < 0;
}

// Worked for P with needs 10/20/0, 4 kg of fertilizer in application 1, kerta1Annettu set and the
// other flags at their defaults: s1 is 4 and d1 -6, so s2 becomes -6, which would leave 26 kg for
// application 2; the 20 kg limit lifts s2 to 0 and the result is "-4/0/0".
QString LaskeKolmenKerranVahennykset(const tVahennysSyote& s) {
  const bool pk = s.ravinne != 0;
  const auto [a1, a2, a3] = s.tarve;
  int s1 = s.lannoite[0] + s.lanta[0] - s.korjaus;
  // The difference is taken before s1 is cut to the need, so a surplus is carried on as well as a
  // shortfall. N is not carried, and an application with nothing given passes nothing on, since
  // its need still stands in its own row.
  const int d1 = pk && s.kerta1Annettu ? s1 - a1 : 0;
  s1 = std::min(s1, a1);
  int s2 = s.lannoite[1] + d1 + s.lanta[1];
  // s2 already holds d1, so what is left over from application 1 moves on to 3 only once
  // application 2 has been given something; until then it counts in row 2 alone.
  const int d2 = pk && s.kerta2Annettu ? s2 - a2 : 0;
  s2 = std::min(s2, a2);
  int s3 = s.lannoite[2] + d2 + s.lanta[2];
  // The cut also turns a need of -1 into amount 0: with no supply s3 goes from 0 to -1, the
  // reduction becomes 1, and -1 + 1 is 0.
  s3 = std::min(s3, a3);
  if (s.ravinne == 1) {
    if (s.pEnintaan20Toiseen && a2 - s2 > 20) s2 = a2 - 20;
    if (!s.pKolmanteen && a3 - s3 > 0) s3 = a3;
  }
  // Comes last, so it also overrides the two P limits above; with reductions of 0 the amounts of
  // applications 2 and 3 equal their needs.
  if (pk && !s.pkMyohemmin) s2 = s3 = 0;
  return KolmiosaTeksti(-s1, -s2, -s3);
}

std::array<int, 3> KertojenLannoitteet(int ravinne, int taydennysKerralle) {
  std::array<double, 3> f{};
  for (int k = 0; k < 3; ++k) f[size_t(k)] = PaikanRavinneLukuna(k, ravinne);
  if (gValittuLannoite[3] != 0 && taydennysKerralle >= 1 && taydennysKerralle <= 3) {
    const double t = PaikanRavinneLukuna(3, ravinne);
    f[size_t(taydennysKerralle - 1)] += t + (taydennysKerralle == 1 ? 0.0 : 0.5);
  }
  std::array<int, 3> tulos{};
  for (int k = 0; k < 3; ++k) tulos[size_t(k)] = pyoristaYlos(f[size_t(k)]);
  return tulos;
}

std::array<int, 3> KertojenLannat(int ravinne) {
  if (gLannat.LevityskertojenLkm() == 0) return {};
  const auto r = std::int16_t(ravinne);
  return {gLannat.LannanRavinteet(r, -1) + gLannat.LannanRavinteet(r, 1),
          gLannat.LannanRavinteet(r, 2), gLannat.LannanRavinteet(r, 3)};
}

bool KertaAnnettu(int kerta) {
  if (kerta == 1)
    return gValittuLannoite[0] != 0 || gLannat.LevityskertojenLkm(1) > 0 ||
           gLannat.LevityskertojenLkm(-1) > 0;
  return gValittuLannoite[1] != 0 || gLannat.LevityskertojenLkm(2) > 0;
}

double tKolmenKerranRuudukko::tarveArvo(int k, int n) const {
  return text::val(tarve[size_t(k)][size_t(n)]);
}
double tKolmenKerranRuudukko::vahennysArvo(int k, int n) const {
  return text::val(vahennys[size_t(k)][size_t(n)]);
}
double tKolmenKerranRuudukko::maaraArvo(int k, int n) const {
  return text::val(maara[size_t(k)][size_t(n)]);
}

// The texts run per nutrient and the grid per application, hence the swapped indices: "80/60/-1"
// for N puts 80 in tarve[0][0] and 60 in tarve[1][0]. The amounts stay as they were until
// NaytaVahennykset adds up again, so the needs have to be written first.
void KirjoitaTarpeet(tKolmenKerranRuudukko& r, const QString& nTeksti, const QString& pTeksti,
                     const QString& kTeksti) {
  const std::array<std::array<QString, 3>, 3> osat{Kolmiosat(nTeksti), Kolmiosat(pTeksti),
                                                   Kolmiosat(kTeksti)};
  for (size_t n = 0; n < 3; ++n)
    for (size_t k = 0; k < 3; ++k) r.tarve[k][n] = osat[n][k];
}

bool NaytaVahennykset(tKolmenKerranRuudukko& r, int j, const QString& nTeksti,
                      const QString& pTeksti, const QString& kTeksti) {
  std::array<std::array<QString, 3>, 3> osat;
  const std::array<const QString*, 3> tekstit{&nTeksti, &pTeksti, &kTeksti};
  // All three texts are split before a cell is touched, so one bad text leaves the grid as it was.
  for (size_t n = 0; n < 3; ++n)
    if (!FRMPilkoJono(*tekstit[n], osat[n][0], osat[n][1], osat[n][2])) return false;
  for (int k = 0; k < 3; ++k) {
    // Row 0 is written for j = 0 only. With j = 1 rows 1 and 2 are written, with j = 2 just row 2,
    // and skipped rows keep their former reductions.
    const bool kirjoita = (k == 0 && j == 0) || (k == 1 && j <= 1) || (k == 2 && j <= 2);
    if (!kirjoita) continue;
    for (size_t n = 0; n < 3; ++n) r.vahennys[size_t(k)][n] = VahennysTeksti(osat[n][size_t(k)]);
  }
  // Rows with skipped reductions are summed too, so an N amount set by YlosAlasMuuttui is
  // replaced: need 80 and reduction "-30" give 50 again.
  for (int k = 0; k < 3; ++k)
    for (int n = 0; n < 3; ++n)
      r.maara[size_t(k)][size_t(n)] = text::cstr(r.tarveArvo(k, n) + r.vahennysArvo(k, n));
  SeuraaNLaatikoita(r);
  return true;
}

void TyhjennaRuudukko(tKolmenKerranRuudukko& r) {
  for (size_t k = 0; k < 3; ++k)
    for (size_t n = 0; n < 3; ++n) r.tarve[k][n] = r.vahennys[k][n] = r.maara[k][n] = u' ';
  SeuraaNLaatikoita(r);
}

void SeuraaNLaatikoita(tKolmenKerranRuudukko& r) {
  for (int k = 0; k < 3; ++k) r.ylosAlas[size_t(k)] = text::cint(r.maaraArvo(k, 0));
}

void PoistaTaydennyslannoite(tKolmenKerranRuudukko& r) {
  // The former state is put back at the end rather than false, so a caller that already holds the
  // grid busy stays busy.
  const bool kiireinen = r.kiireinen;
  r.kiireinen = true;
  r.taydennysRuksi = false;
  TyhjennaLannoitepaikka(3);
  r.miTaydennysKerralle = 0;
  r.taydennysOtsikko = r.lblTaydennysKerta = QStringLiteral("-");
  r.kiireinen = kiireinen;
}

void TyhjennaKerrat(tKolmenKerranRuudukko& r, int k) {
  const bool kiireinen = r.kiireinen;
  r.kiireinen = true;
  for (int i = std::max(k, 1); i <= 3; ++i) {
    r.lannoiteRuksi[size_t(i - 1)] = false;
    r.lannoiteOtsikko[size_t(i - 1)] = kEiValittu;
    TyhjennaLannoitepaikka(i - 1);
  }
  r.kiireinen = kiireinen;
}

void PeruutaLannoituksetKerrasta(tKolmenKerranRuudukko& r, int k) {
  TyhjennaKerrat(r, k);
  if (r.miTaydennysKerralle >= k && r.miTaydennysKerralle != 0) PoistaTaydennyslannoite(r);
}

void AsetaNakyvatTekstirivit(tKolmenKerranRuudukko& r, int viNakyvanInd) {
  PeruutaLannoituksetKerrasta(r, 1);
  // Repeated without a condition because the call above skips the supplementary fertilizer when
  // its application is 0; its tick, caption and slot are cleared in that case too.
  PoistaTaydennyslannoite(r);
  r.viimeinenNakyva = std::clamp(viNakyvanInd, 0, 2);
  r.lannoiteruudutPiilossa = false;
}

void YlosAlasMuuttui(tKolmenKerranRuudukko& r, int i, int arvo) {
  if (i < 0 || i > 2 || r.ylosAlasVartija) return;
  if (r.maara[size_t(i)][0].trimmed().isEmpty()) return;
  const int rajattu = std::clamp(arvo, 0, 200);
  r.maara[size_t(i)][0] = QString::number(rajattu);
  r.ylosAlas[size_t(i)] = rajattu;
}

void TallennaRuudukko(const tKolmenKerranRuudukko& r, ApplicationBlock& b) {
  const auto solu = [&](const std::array<std::array<QString, 3>, 3>& c, int k, int n) {
    return solunLuku(c[size_t(k)][size_t(n)]);
  };
  std::int16_t* tarve[3][3] = {{&b.tarveN1, &b.tarveP1, &b.tarveK1},
                               {&b.tarveN2, &b.tarveP2, &b.tarveK2},
                               {&b.tarveN3, &b.tarveP3, &b.tarveK3}};
  std::int16_t* vahen[3][3] = {{&b.vahenN1, &b.vahenP1, &b.vahenK1},
                               {&b.vahenN2, &b.vahenP2, &b.vahenK2},
                               {&b.vahenN3, &b.vahenP3, &b.vahenK3}};
  std::int16_t* maara[3][3] = {{&b.typpi1, &b.fosfori1, &b.kali1},
                               {&b.typpi2, &b.fosfori2, &b.kali2},
                               {&b.typpi3, &b.fosfori3, &b.kali3}};
  for (int k = 0; k < 3; ++k)
    for (int n = 0; n < 3; ++n) {
      *tarve[k][n] = solu(r.tarve, k, n);
      *vahen[k][n] = solu(r.vahennys, k, n);
      *maara[k][n] = solu(r.maara, k, n);
    }
  std::int16_t* ind[4] = {&b.lan1Ind, &b.lan2Ind, &b.lan3Ind, &b.lan4Ind};
  float* kg[4] = {&b.lan1Kg, &b.lan2Kg, &b.lan3Kg, &b.lan4Kg};
  std::int16_t* ruutu[4] = {&b.lan1ruutu, &b.lan2Ruutu, &b.lan3ruutu, &b.lan4ruutu};
  QString* nimi[4] = {&b.lan1Nimi, &b.lan2Nimi, &b.lan3Nimi, &b.lan4Nimi};
  // Key and kg are stored from the slots even when the box is unticked. An empty slot 3 is stored
  // without a name even if ticked, unlike slots 0 to 2, which then get the no-fertilizer text.
  for (int i = 0; i < 4; ++i) {
    const bool ruksi = i < 3 ? r.lannoiteRuksi[size_t(i)] : r.taydennysRuksi;
    *ind[i] = gValittuLannoite[size_t(i)];
    *kg[i] = gValittuLannoiteKg[size_t(i)];
    *ruutu[i] = ruksi ? 1 : 0;
    *nimi[i] = i < 3 || *ind[i] != 0 ? tallennettavaNimi(*ind[i], ruksi) : QString();
  }
  b.lan4Kerralle = std::int16_t(r.miTaydennysKerralle);
}

// Overwrites the global fertilizer slots as well as the grid. The number of shown rows is not set
// here, and AsetaNakyvatTekstirivit empties the fertilizer choices, so it has to run before this,
// not after.
void TaytaRuudukko(tKolmenKerranRuudukko& r, const ApplicationBlock& b) {
  const std::int16_t tarve[3][3] = {{b.tarveN1, b.tarveP1, b.tarveK1},
                                    {b.tarveN2, b.tarveP2, b.tarveK2},
                                    {b.tarveN3, b.tarveP3, b.tarveK3}};
  const std::int16_t vahen[3][3] = {{b.vahenN1, b.vahenP1, b.vahenK1},
                                    {b.vahenN2, b.vahenP2, b.vahenK2},
                                    {b.vahenN3, b.vahenP3, b.vahenK3}};
  const std::int16_t maara[3][3] = {{b.typpi1, b.fosfori1, b.kali1},
                                    {b.typpi2, b.fosfori2, b.kali2},
                                    {b.typpi3, b.fosfori3, b.kali3}};
  for (size_t k = 0; k < 3; ++k)
    for (size_t n = 0; n < 3; ++n) {
      r.tarve[k][n] = QString::number(tarve[k][n]);
      r.vahennys[k][n] = VahennysTeksti(QString::number(vahen[k][n]));
      r.maara[k][n] = QString::number(maara[k][n]);
    }
  const std::int16_t ind[4] = {b.lan1Ind, b.lan2Ind, b.lan3Ind, b.lan4Ind};
  const float kg[4] = {b.lan1Kg, b.lan2Kg, b.lan3Kg, b.lan4Kg};
  const std::int16_t ruutu[4] = {b.lan1ruutu, b.lan2Ruutu, b.lan3ruutu, b.lan4ruutu};
  // The captions as the choices wrote them while planning.
  for (size_t i = 0; i < 4; ++i) {
    gValittuLannoite[i] = ind[i];
    gValittuLannoiteKg[i] = kg[i];
    if (i < 3) {
      r.lannoiteRuksi[i] = ruutu[i] != 0;
      r.lannoiteOtsikko[i] = KerranRuudunOtsikko(r.lannoiteRuksi[i], ind[i], kg[i]);
    } else {
      r.taydennysRuksi = ruutu[i] != 0;
      r.taydennysOtsikko = TaydennyksenOtsikko(ind[i], kg[i]);
    }
  }
  SeuraaNLaatikoita(r);
  r.miTaydennysKerralle = b.lan4Kerralle;
  r.lblTaydennysKerta = b.lan4Kerralle > 0 ? QString::number(b.lan4Kerralle) : QStringLiteral("-");
}

void TallennaSummat(const std::array<int, 3>& lanta, const std::array<int, 2>& ympLanta,
                    const std::array<int, 3>& tarve, const std::array<int, 3>& saanti,
                    ApplicationTotals& s) {
  s.lantaN = std::int16_t(-lanta[0]);
  s.lantaP = std::int16_t(-lanta[1]);
  s.lantaK = std::int16_t(-lanta[2]);
  s.lantaEuN = std::int16_t(-ympLanta[0]);
  s.lantaEuP = std::int16_t(-ympLanta[1]);
  s.lblTarveYhtN = std::int16_t(tarve[0]);
  s.lblTarveYhtP = std::int16_t(tarve[1]);
  s.lblTarveYhtK = std::int16_t(tarve[2]);
  s.lblSaantiYhtN = std::int16_t(saanti[0]);
  s.lblSaantiYhtP = std::int16_t(saanti[1]);
  s.lblSaantiYhtK = std::int16_t(saanti[2]);
  // Takes away the negated manure stored above, so those lines have to run first, and saanti has
  // to be negative for a supply too: -100 with 30 kg of manure gives -100 - (-30) = -70.
  s.saantiLanN = std::int16_t(saanti[0] - s.lantaN);
  s.saantiLanP = std::int16_t(saanti[1] - s.lantaP);
  s.saantiLanK = std::int16_t(saanti[2] - s.lantaK);
}

}  // namespace ralvo
