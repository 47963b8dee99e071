// SPDX-License-Identifier: MIT
// The berry and vegetable window's need, special fertilizers, reductions,
// limits, supply and carry-over.
#include "cropforms/berries/MarjaLaskenta.h"

#include <cmath>

#include "cropforms/frame/CropPlanningFrame.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "rules/LANNOITA_maskit.h"
#include "rules/LANNOITA_taulukot.h"
#include "rules/lannoita2007.h"
#include "rules/lannoita2007_vahennetty.h"

namespace ralvo {

// Computes the berry and vegetable figures from a crop, the parcel's samples and the entered
// corrections. A stored index gives the crop text, and that text is the key to the rule lookups,
// so neither the order nor the spelling of this list can change without affecting stored plans and
// rules. N comes from the main sample alone, P and K from a mean over the samples; these needs
// lead on to the support limits, and supply less limit gives the carry-over. The samples are read
// from the global gLohkonNaytteet, which must hold the right parcel before a call. The only
// lasting change made here is to the allowed flags of the fertilizer catalogue.
const QStringList& Marjakasvit() {
  static const QStringList kasvit{QStringLiteral("-"),
                                  QStringLiteral("Mansikka, voimakas N"),
                                  QStringLiteral("Mansikka, niukka N"),
                                  QStringLiteral("Vadelma"),
                                  QStringLiteral("Puna- ja valkoherukka"),
                                  QStringLiteral("Karviainen"),
                                  QStringLiteral("Mustaherukka"),
                                  QStringLiteral("-"),
                                  QStringLiteral("Keräkaali"),
                                  QStringLiteral("Ruusukaali"),
                                  QStringLiteral("Kukkakaali"),
                                  QStringLiteral("Kiinankaali"),
                                  QStringLiteral("Muut kaalit"),
                                  QStringLiteral("Lanttu"),
                                  QStringLiteral("Kesäporkkana"),
                                  QStringLiteral("Varastoporkkana"),
                                  QStringLiteral("Punajuuri"),
                                  QStringLiteral("Sipuli"),
                                  QStringLiteral("Purjo"),
                                  QStringLiteral("Muut sipulikasvit"),
                                  QStringLiteral("Tarhaherne"),
                                  QStringLiteral("Papu"),
                                  QStringLiteral("Keräsalaatti"),
                                  QStringLiteral("Lehtisalaatti"),
                                  QStringLiteral("Yrtit"),
                                  QStringLiteral("Siemenmausteet")};
  return kasvit;
}

QString MarjakasvinNimi(int indeksi) {
  const QStringList& k = Marjakasvit();
  return indeksi >= 0 && indeksi < k.size() ? k[indeksi] : QStringLiteral("-");
}

bool MarjakasviValittu(int indeksi) {
  // Comparing the text covers index 0, index 7 and anything out of range in one test.
  return MarjakasvinNimi(indeksi) != u"-";
}

namespace {

// The main sample: the last one whose flag is set.
NayteRef marjanPaanayte() {
  NayteRef paa;
  for (int i = 1; i <= gLohkonNaytteet.naytteidenLkm(); ++i) {
    // Samples are numbered from 1. The loop does not stop at the first flagged sample, and with
    // none flagged the result stays empty.
    NayteRef n = gLohkonNaytteet.LueNayteIndeksilla(i);
    if (n && n->naytOnPaanayte) paa = n;
  }
  return paa;
}

int marjanNaytteenRaja(int ravinne, const QString& luokka, const QString& kasvi, bool perustaminen,
                       bool vahennetty) {
  // The reduced limit exists for P only and takes no account of establishment. The K lookup wants
  // the crop before the class, the P lookups the class before the crop.
  if (ravinne == 1) {
    if (vahennetty) return HaeVahennettyPRaja(luokka, kasvi);
    QString saanto;
    return HaePuutarhanPRaja(luokka, kasvi, perustaminen, saanto);
  }
  return HaePuutarhanKRaja(kasvi, luokka, perustaminen);
}

}  // namespace

bool HaeMarjanNTarve(const QString& kasvi, bool perustaminen,
                     const std::array<tMarjanTarkennus, 2>& tarkennukset, tMarjanNTarve& tulos) {
  const NayteRef paa = marjanPaanayte();
  if (!paa) return false;
  // The lookup gets a copy, so the sample itself cannot be changed by it.
  QString multavuus = paa->naytMultavuus;
  QString saanto;
  short yhteensa = 0, kevat = 0, kesa = 0;
  if (!HaePuutarhanNRaja(HaeLannoitusMaalajiryhma(paa->naytMaalaji), multavuus, kasvi, perustaminen,
                         yhteensa, kevat, kesa, saanto))
    return false;
  // Both rounds work on the same yhteensa, so the summer refinement continues from the total that
  // the spring one left. A failure in either returns before tulos is written, and the caller's old
  // values remain.
  for (int i = 0; i < 2; ++i) {
    const tMarjanTarkennus& t = tarkennukset[size_t(i)];
    short nKorjaus = 0, rajaKorjaus = 0, ohi = 0;
    if (!LaskeNTarkennus(t.tyyppi, t.analyysi, nKorjaus, rajaKorjaus)) return false;
    // Each refinement touches its own application; the other value is ignored.
    short& kerta = i == 0 ? kevat : kesa;
    if (!KohdistaNTarkennus(t.tyyppi, nKorjaus, rajaKorjaus, yhteensa, kerta, ohi)) return false;
  }
  tulos = {kevat, kesa, yhteensa};
  return true;
}

QString MarjanNTeksti(const tMarjanNTarve* tarve) {
  if (!tarve) return kKolmiosaEiArvoa;
  return KolmiosaTeksti(tarve->kevat, tarve->kesa, 0);
}

int MarjanKeskiarvo(int ravinne, const QString& kasvi, bool perustaminen, bool vahennetty,
                    int& lkm) {
  lkm = 0;
  int s = 0;
  for (int i = 1; i <= gLohkonNaytteet.naytteidenLkm(); ++i) {
    const NayteRef nayte = gLohkonNaytteet.LueNayteIndeksilla(i);
    // A sample that cannot be read gives an empty class and goes through the same limit lookup as
    // the others.
    const QString luokka = nayte ? (ravinne == 1 ? nayte->naytP : nayte->naytK) : QString();
    const int v = marjanNaytteenRaja(ravinne, luokka, kasvi, perustaminen, vahennetty);
    if (v == -1) {
      // The -1 also works as a lock: once set, later samples are neither summed nor counted. If it
      // comes before any counted sample, lkm stays 0 and the result is -1 by that route.
      s = -1;
    } else if (s != -1) {
      ++lkm;
      s += v;
    }
  }
  if (lkm == 0) return -1;
  // Limits 40 and 35 give 75 / 2 = 37.5, so 37. Rounding down also keeps the missing value intact:
  // after two counted samples -1 / 2 = -0.5 becomes -1, where cutting the decimals would give 0.
  return int(std::floor(double(s) / lkm));
}

QString MarjanPKTeksti(int keskiarvo, int lkm) {
  if (lkm == 0) return kKolmiosaEiArvoa;
  return KolmiosaTeksti(keskiarvo, 0, 0);
}

QString MarjanPerustelu(int ravinne, int kasviIndeksi, bool perustaminen, bool vahennetty) {
  if (kasviIndeksi == 0)
    return QStringLiteral("Ravinetarve voidaan laskea vasta kun kasvi on valittu.");
  int lkm = 0;
  // The mean is computed again with the same function as the need, so the explanation agrees with
  // the grid. The reduction is passed on for P only.
  const int k = MarjanKeskiarvo(ravinne, MarjakasvinNimi(kasviIndeksi), perustaminen,
                                vahennetty && ravinne == 1, lkm);
  if (lkm == 0) return QStringLiteral("Viljavuusnäytteitä ei ole");
  QString r = QStringLiteral("Näytteitä yhteensä ") + text::str(lkm) +
              QStringLiteral(" kpl.\n\nKeskiarvo: ") + QString::number(k) +
              QStringLiteral(" kg/ha");
  if (ravinne == 1 && vahennetty) r += QStringLiteral("\n\nLisätoimi: vähennetty lannoitus");
  return r;
}

bool ErikoislannoiteSallittu(const tLannoite& l, bool peruna, bool puutarha) {
  if ((l.kaytto == 1 && peruna) || (l.kaytto == 3 && puutarha)) return true;
  // Fertilizers with N alone qualify for both boxes, whatever their use class.
  if (l.n > 0 && l.p == 0 && l.k == 0) return true;
  return l.nimi.str().toLower().contains(QStringLiteral("salpietari"));
}

bool AsetaErikoislannoitteet(bool peruna, bool puutarha, const QString& nollausMaski,
                             std::span<tLannoite> luettelo) {
  if (!peruna && !puutarha) {
    AsetaSallitutMaskista(nollausMaski, luettelo);
    return true;
  }
  // With both boxes ticked only class 1 is looked for, though the flags below then accept class 3
  // as well.
  const int luokka = peruna ? 1 : 3;
  bool loytyi = false;
  // The search runs before any flag is touched, which is what leaves the flags as they were on a
  // false return. Entry 0 is skipped because it is no real fertilizer.
  for (size_t i = 1; i < luettelo.size(); ++i) loytyi = loytyi || luettelo[i].kaytto == luokka;
  if (!loytyi) return false;
  for (size_t i = 1; i < luettelo.size(); ++i)
    luettelo[i].sallittuLohkolla = ErikoislannoiteSallittu(luettelo[i], peruna, puutarha) ? -1 : 0;
  return true;
}

QString MarjanVahennykset(tVahennysSyote s, bool siirraKesaan) {
  // s was passed by value, so these settings override the options without changing the caller's
  // data.
  s.pEnintaan20Toiseen = true;
  s.pKolmanteen = false;
  s.pkMyohemmin = siirraKesaan;
  return LaskeKolmenKerranVahennykset(s);
}

std::array<int, 3> MarjanTarveYhteensa(bool kasviValittu, const tMarjanNTarve* nTarve,
                                       int pKeskiarvo, int kTarveSumma, int euKorjausN,
                                       int euKorjausP, int korjausK) {
  // A missing part zeroes all three limits, even if the other nutrients could be computed.
  // Otherwise each is a plain sum: an N total of 100 with a correction of -10 gives 90.
  if (!kasviValittu || !nTarve || pKeskiarvo == -1) return {};
  return {nTarve->yhteensa + euKorjausN, pKeskiarvo + euKorjausP, kTarveSumma + korjausK};
}

std::array<int, 3> MarjanSaanti(const std::array<double, 3>& lannoitteet, int ympLantaN,
                                int ympLantaP, int lantaK, const std::array<double, 3>& hivenet) {
  const std::array<int, 3> lanta{ympLantaN, ympLantaP, lantaK};
  std::array<int, 3> s{};
  // The manure labels are negative, so subtracting them adds manure to the supply: 50 - (-20) + 0
  // = 70. Rounding is done once, after the sum, so that fractions are not lost part by part.
  for (size_t n = 0; n < 3; ++n) s[n] = pyoristaNayttoon(lannoitteet[n] - lanta[n] + hivenet[n]);
  return s;
}

tMarjanSiirtyvat MarjanSiirtyvat(const std::array<int, 3>& saanti, const std::array<int, 3>& raja,
                                 bool lantaa, int lannanSeurVuodenEuN) {
  // A surplus is positive: P supply 45 against a limit of 30 carries +15. N does not follow this
  // rule but comes from the manure figure with its sign turned.
  return MarjanSiirtyvatTekstit(saanti[1] - raja[1], saanti[2] - raja[2], lantaa,
                                -lannanSeurVuodenEuN);
}

tMarjanSiirtyvat MarjanSiirtyvatTekstit(int p, int k, bool lantaa, int n) {
  tMarjanSiirtyvat s;
  s.p = korjausTeksti(p);
  s.k = korjausTeksti(k);
  s.n = lantaa ? siirtyvaTeksti(n) : QStringLiteral("0");
  return s;
}

}  // namespace ralvo
