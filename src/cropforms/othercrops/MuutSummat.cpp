// SPDX-License-Identifier: MIT
// The other-crops window's sums: the amounts to give and the remaining
// limits, manure, supply, next-year corrections, the manure-P exception, the
// special-fertilizer groups, the lamps and the checks on OK.
#include <algorithm>
#include <cmath>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/othercrops/MuutTila.h"
#include "plandb/CropRowLimits.h"
#include "plandb/clsColLanta.h"
#include "plandb/clsColLohkonNaytteet.h"
#include "plandb/tLannoite.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "rules/LANNOITA_maskit.h"

namespace ralvo {

namespace {

// Runs the sums as a chain over the window state, the two global fertilizer slots and the manure
// plan. LaskeTarveYhteensa adds up needs and limits and passes on to LaskeSiirtyvatRavinteet,
// which works out next year's corrections and ends in LaskeRavinnesaanti, where the lamps are set.
// Manure is held with a negative sign, so adding it lowers a need; indexes 0, 1 and 2 are N, P and
// K. LaskeLannanRavinteet must therefore run before the sums whenever the manure changes. The
// flags estaLaskenta and eiLasketa stop the first two steps, and pidaLannoite1 keeps the chosen
// fertilizers through a recalculation.
bool muutFosforiaLannoitteissa() {
  return PaikallaFosforia(0) || PaikallaFosforia(1);
}

// Crops with this word in their name, in upper or lower case, are exempt from the N supply lamp
// and the next-year P lamp.
bool kuminaNimessa(const tMuutTila& t) {
  return MuunKasvinNimi(t.kasvi).contains(QLatin1String("kumina"), Qt::CaseInsensitive);
}

}  // namespace

void PeruutaLannoite1(tMuutTila& t) {
  // With box 1 clear nothing happens, not even to slot 2. Otherwise both slots are emptied, the
  // second even when its own box is clear.
  if (!t.chkLannoite) return;
  t.chkLannoite = false;
  t.lblLannoite = QStringLiteral(" -");
  TyhjennaLannoitepaikka(0);
  if (t.chk2Lannoite) {
    t.chk2Lannoite = false;
    t.lblLannoite2.clear();
  }
  TyhjennaLannoitepaikka(1);
}

namespace {

// Phosphorus in either chosen fertilizer rules the exception out, even while its flag is still
// set.
bool poikkeusSallittu(const tMuutTila& t) {
  return t.lannanPPoikkeus && !muutFosforiaLannoitteissa();
}

}  // namespace

bool LannanPPoikkeusKaytossa(const tMuutTila& t) {
  // Being allowed is not enough: there must be manure P, and the exception must exceed the crop's
  // own limit. With manure P planned, an exception of 15 is in use against a limit of 10 but not
  // against 15.
  return poikkeusSallittu(t) && t.lblEuLanta[1] != 0 && t.poikkeusP > t.lblEuKasvilaji[1];
}

bool LannanPPoikkeusHyodyton(const tMuutTila& t) {
  return PoikkeusIlmanVaikutusta(t.lannanPPoikkeus, t.lblEuKasvilaji[1], t.poikkeusP);
}

// Does not look at whether manure is planned, so the limit can be asked for before any is added.
// With a crop limit of 8, an allowed exception of 15 and a correction of -2 the result is 13.
int MuunPRajaLannalle(const tMuutTila& t) {
  // The exception gives room beyond the crop's own limit, never takes any.
  return pLimitWithException(t.lblEuKasvilaji[1], t.poikkeusP, poikkeusSallittu(t)) +
         t.txtEdVuodenEuKorjaus[1] + t.txtEuVapaa[1];
}

int MuunPRaja(const tMuutTila& t) {
  // Without manure P the exception gives no room, and the crop's own limit applies.
  if (t.lblEuLanta[1] != 0) return MuunPRajaLannalle(t);
  return t.lblEuKasvilaji[1] + t.txtEdVuodenEuKorjaus[1] + t.txtEuVapaa[1];
}

namespace {

void asetaPRaja(tMuutTila& t) {
  t.pRajaLukematon = false;
  // tarveEuP is the limit before manure and lblEuSumma[1] what is left after it: a limit of 15
  // with 12 kg from manure, held as -12, leaves 3.
  t.tarveEuP = MuunPRaja(t);
  t.lblEuSumma[1] = t.tarveEuP + t.lblEuLanta[1];
}

}  // namespace

void LaskeTarveYhteensa(tMuutTila& t) {
  if (t.estaLaskenta || t.eiLasketa) return;
  // A fertilizer was chosen for the earlier amounts, so it is dropped before new ones are worked
  // out. Code that must keep it sets pidaLannoite1 first.
  if (!t.pidaLannoite1) PeruutaLannoite1(t);
  t.tarveN = t.lblKasvi[0] + t.txtVapaa[0] + t.txtEdVuodenEuKorjaus[0] + t.lblEsikasvi[0] +
             t.lblSatotasokorjaus + t.lblNtarkennus;
  t.tarveP = t.lblKasvi[1] + t.txtVapaa[1] + t.txtEdVuodenEuKorjaus[1] + t.lblEsikasvi[1];
  // K takes its previous-year correction from txtEdVuodenKorjaus, whereas N and P above use
  // txtEdVuodenEuKorjaus.
  t.tarveK = t.lblKasvi[2] + t.txtVapaa[2] + t.txtEdVuodenKorjaus[2] + t.lblEsikasvi[2];
  t.tarveEuN =
      t.lblEuKasvilaji[0] + t.txtEuVapaa[0] + t.txtEdVuodenEuKorjaus[0] + t.lblEuNtarkennus;
  t.lblEuSumma[0] = t.tarveEuN + t.lblEuLanta[0];
  asetaPRaja(t);
  std::array<int, 3> summa{};
  // The box switches N and P to the sums based on the limits. K has no such limit and is
  // calculated the same way in both cases.
  if (t.chkVaihdaYmp) {
    summa[0] = t.lblEuSumma[0];
    summa[1] = t.lblEuSumma[1];
  } else {
    summa[0] = t.tarveN + t.lblLanta[0];
    // With the manure P exception in use, no P is left to give as fertilizer.
    summa[1] = LannanPPoikkeusKaytossa(t) ? 0 : t.tarveP + t.lblLanta[1];
  }
  summa[2] = t.tarveK + t.lblLanta[2];
  // Just the displayed amounts stop at zero: a need of 40 with 55 from manure gives -15, shown as
  // 0. lblEuSumma keeps its negative value, which the N lamp and the check on OK depend on.
  for (int& s : summa) s = std::max(0, s);
  // A changed amount cancels fertilizer 1 (its caption emptied).
  if (summa != t.txtSumma && !t.pidaLannoite1 && !t.siivotaan) t.lblLannoite.clear();
  t.txtSumma = summa;
  LaskeSiirtyvatRavinteet(t);
}

void LaskeLannanRavinteet(tMuutTila& t) {
  // The sign is turned here: 30 kg of N from manure is stored as -30. The sums are not updated, so
  // the caller has to recalculate.
  for (int i = 0; i < 3; ++i) t.lblLanta[i] = -gLannat.LannanRavinteet(std::int16_t(i));
  for (int i = 0; i < 2; ++i) t.lblEuLanta[i] = -gLannat.LannanEuRavinteet(std::int16_t(i));
}

void PoistaLannatSuunnitelmasta(tMuutTila& t) {
  gLannat.PoistaKaikkiLannat();
  t.lantaPainikkeet = false;
  t.lblLantaselite = QStringLiteral(" - ");
  // Reads the now empty manure plan back into the state. The needs and limits stay as they were
  // until the next recalculation.
  LaskeLannanRavinteet(t);
}

void LaskeRavinnesaanti(tMuutTila& t) {
  std::array<double, 3> x{};
  // Both slots count here without a look at their boxes, so a slot must be emptied, not just
  // unticked, to drop out of the supply.
  for (int r = 0; r < 3; ++r) x[r] = PaikanRavinneLukuna(0, r) + PaikanRavinneLukuna(1, r);
  if (t.chkHivenet) {
    x[0] += t.mdHiventenN;
    x[1] += t.mdHiventenP;
    x[2] += t.mdHiventenK;
  }
  // The sum is rounded once, after the slots and trace elements are added. Subtracting the
  // negative manure figure adds it: 31 from fertilizers and -12 give 43.
  for (int r = 0; r < 3; ++r) t.lblSaanti[r] = pyoristaYlos(x[r]) - t.lblLanta[r];
  for (int r = 0; r < 2; ++r) t.lblEuSaanti[r] = pyoristaYlos(x[r]) - t.lblEuLanta[r];
  TarkistaKaikkiVaroituslamput(t);
}

void LaskeSiirtyvatRavinteet(tMuutTila& t) {
  if (t.estaLaskenta || t.eiLasketa) return;
  // A fertilizer chosen or the exception's box clicked since the sums moves
  // the limit too.
  asetaPRaja(t);
  // The three balances begin as what may still be given with manure already counted: pe against
  // the limit, pr and kr against the need.
  double pe = t.lblEuSumma[1] + t.lblEuEsikasvi[1];
  double pr =
      t.lblKasvi[1] + t.txtVapaa[1] + t.txtEdVuodenEuKorjaus[1] + t.lblEsikasvi[1] + t.lblLanta[1];
  double kr =
      t.lblKasvi[2] + t.txtVapaa[2] + t.txtEdVuodenKorjaus[2] + t.lblEsikasvi[2] + t.lblLanta[2];
  const auto vahenna = [&](int paikka) {
    pe -= PaikanRavinneLukuna(paikka, 1);
    pr -= PaikanRavinneLukuna(paikka, 1);
    kr -= PaikanRavinneLukuna(paikka, 2);
  };
  // Just ticked slots reduce the balances.
  if (t.chkLannoite) vahenna(0);
  if (t.chk2Lannoite) vahenna(1);
  if (t.chkHivenet) {
    pe -= t.mdHiventenP;
    pr -= t.mdHiventenP;
    kr -= t.mdHiventenK;
  }
  // The sign turns, so a surplus comes out positive: a limit sum of 5 less 20 kg of fertilizer P
  // leaves -15, carried over as 15. Without a crop nothing is carried over.
  if (t.kasvi != muutkasvi::Ei) {
    t.txtSeurVuodenP = pyoristaNayttoon(-(t.chkVaihdaYmp ? pe : pr));
    t.lblSeurVuodenEuP = pyoristaNayttoon(-pe);
    t.txtSeurVuodenK = pyoristaNayttoon(-kr);
  } else {
    t.txtSeurVuodenP = t.lblSeurVuodenEuP = t.txtSeurVuodenK = 0;
  }
  // N passes to next year from manure alone, so without any spreading both figures are zero.
  if (gLannat.LevityskertojenLkm() == 0) {
    t.txtSeurVuodenN = t.lblSeurVuodenEuN = 0;
  } else {
    t.lblSeurVuodenEuN = -gLannat.LannanSeurVuodenEuN();
    t.txtSeurVuodenN = t.chkVaihdaYmp ? t.lblSeurVuodenEuN : -gLannat.LannanSeurVuodenN();
  }
  // Must follow the figures above, because the lamps it sets read lblSeurVuodenEuP.
  LaskeRavinnesaanti(t);
}

void LaskeMuutSaantiJaSiirtyvat(tMuutTila& t) {
  // The next call ends in this step too, but returns early while the sums are suspended. Calling
  // it here keeps the supply and lamps current in that case as well.
  LaskeRavinnesaanti(t);
  LaskeSiirtyvatRavinteet(t);
}

void AsetaLannanPPoikkeus(tMuutTila& t, int pTarve) {
  bool arvKorkea = false, korkeaTaiHyva = false;
  const int n = gLohkonNaytteet.naytteidenLkm();
  // Samples are numbered from 1. A single sample in a class is enough to set its flag, and a
  // missing sample is skipped.
  for (int i = 1; i <= n; ++i) {
    const NayteRef nayte = gLohkonNaytteet.LueNayteIndeksilla(i);
    if (!nayte) continue;
    const QString luokka = nayte->naytP.trimmed();
    if (luokka.compare(QLatin1String("Arv. korkea"), Qt::CaseInsensitive) == 0) arvKorkea = true;
    if (luokka.compare(QLatin1String("Korkea"), Qt::CaseInsensitive) == 0 ||
        luokka.compare(QStringLiteral("Hyvä"), Qt::CaseInsensitive) == 0)
      korkeaTaiHyva = true;
  }
  if (!OnkoMonivuotinenNurmi(MuunKasvinNimi(t.kasvi))) {
    t.poikkeusOtsikko = QStringLiteral("Salli 15kg lannan P:a");
    t.poikkeusP = 15;
    // Outside perennial grassland the need must stay below the 15 kg offered: 14 qualifies, 15
    // does not. One "Arv. korkea" sample or a farm without the right also rules it out.
    t.lannanPPoikkeus = !arvKorkea && pTarve <= 14 && t.mbTilallaLannan15KgP;
  } else if (arvKorkea) {
    // Just the flag is cleared; the amount and caption keep their earlier values.
    t.lannanPPoikkeus = false;
  } else {
    // One sample in "Korkea" or "Hyvä" lowers the amount from 30 to 20. A need of 25 then gets no
    // exception, although it would with 30.
    t.poikkeusP = korkeaTaiHyva ? 20 : 30;
    t.poikkeusOtsikko = QStringLiteral("Salli %1kg lannan P:a").arg(t.poikkeusP);
    t.lannanPPoikkeus = pTarve < t.poikkeusP && t.mbTilallaLannan15KgP;
  }
  // The box can be used just when the exception is granted, and it then starts ticked.
  t.salliKaytossa = t.lannanPPoikkeus;
}

int PeruutaLannanPPoikkeus(tMuutTila& t, bool viesti) {
  // Answers -1 when the exception was withdrawn and 0 when nothing changed. The caller has to
  // renew the sums.
  if (!t.lannanPPoikkeus || !muutFosforiaLannoitteissa()) return 0;
  t.lannanPPoikkeus = false;
  if (viesti && t.lblEuLanta[1] != 0)
    ui::information(
        QStringLiteral("Koska lannoite sisältää fosforia, ei lohkolla ei voida käyttää lannan P- "
                       "poikkeusta."));
  return -1;
}

void chkSalli15kgLannanP_Click(tMuutTila& t, bool ruksi) {
  t.lannanPPoikkeus = ruksi;
  // Ticking is undone at once when a chosen fertilizer contains P. The shared message is turned
  // off because this click shows its own.
  if (PeruutaLannanPPoikkeus(t, false) == -1)
    ui::information(QStringLiteral(
        "Valittu lannoite sisältää fosforia. Poikkeusta 15kg karjanlannan P:a ei voida käyttää."));
  // Renews the P limit, next year's figures and the lamps but not txtSumma, so the chosen
  // fertilizers stay.
  LaskeSiirtyvatRavinteet(t);
}

void chkVaihdaYmp_Click(tMuutTila& t, bool ruksi) {
  t.chkVaihdaYmp = ruksi;
  LaskeTarveYhteensa(t);
}

void chkSiirtyvaKonNolla_Click(tMuutTila& t, bool ruksi) {
  t.chkSiirtyvaKonNolla = ruksi;
  // Unticking restores the K carried over from last year, which miSiirtynytK keeps while the box
  // is ticked.
  t.txtEdVuodenKorjaus[2] = ruksi ? 0 : t.miSiirtynytK;
  if (!t.eiLasketa) LaskeTarveYhteensa(t);
}

tLantapyynto MuutLantapyynto(tMuutTila& t) {
  // Dropped before anything is read, even with pidaLannoite1 set: P in a chosen fertilizer would
  // otherwise block the exception and lower the limit asked for below.
  PeruutaLannoite1(t);
  LaskeTarveYhteensa(t);
  tLantapyynto r;
  r.n = t.tarveN + t.lblLanta[0];
  r.p = t.tarveP + t.lblLanta[1];
  r.k = t.tarveK + t.lblLanta[2];
  r.euN = t.tarveEuN + t.lblEuLanta[0];
  // The limit the window will show once this manure is in (the exception's
  // own 15, 20 or 30), less the manure P already planned.
  r.euP = MuunPRajaLannalle(t) + t.lblEuLanta[1];
  return r;
}

void MuutLantaMuuttui(tMuutTila& t) {
  t.lantaPainikkeet = gLannat.LevityskertojenLkm() > 0;
  t.lblLantaselite = gLannat.LannanCaption();
  // The new manure has to be in the state before the sums are taken.
  LaskeLannanRavinteet(t);
  LaskeTarveYhteensa(t);
}

// ---------------------------------------------------------------- special fertilizers

int AsetaErikoislannoitteet(const tMuutTila& t) {
  if (t.eiLasketa) return 0;
  const auto& r = t.chkErikoislannoite;
  // The lowest ticked group alone decides whether the catalogue has something to offer; the
  // marking below then accepts all ticked groups.
  const int ryhma = r[1] ? 1 : r[2] ? 2 : r[3] ? 3 : 0;
  const int n = int(gLannoitteet.size());
  bool loytyi = false;
  for (int i = 1; i < n && !loytyi; ++i) loytyi = gLannoitteet[i].kaytto == ryhma;
  if (!loytyi) {
    ui::warning(
        QStringLiteral("Lannoitevalikoimaan ei kuulu yhtään erikoislannoitetta.\n\n"
                       "Ohjelma käyttää normaalia lannoitevalikoimaa."));
    // Leaves before any fertilizer is marked, so the current selection stays in force.
    return 2;
  }
  for (int i = 1; i < n; ++i) {
    tLannoite& l = gLannoitteet[i];
    // The range test comes first because kaytto is used as an index into the boxes.
    const bool ryhmassa = l.kaytto >= 1 && l.kaytto <= 3 && r[l.kaytto];
    const bool typpi = l.n > 0 && l.p == 0 && l.k == 0;
    const bool salpietari = l.nimi.str().contains(QLatin1String("salpietari"), Qt::CaseInsensitive);
    // Fertilizers with N alone, and those with "salpietari" in the name, stay allowed whichever
    // group is ticked. -1 stands for allowed.
    l.sallittuLohkolla = ryhmassa || typpi || salpietari ? -1 : 0;
  }
  return 1;
}

void chkErikoislannoite_Click(tMuutTila& t, int i, bool ruksi) {
  t.chkErikoislannoite[i] = ruksi;
  if (t.eiLasketa) return;
  const auto jokin = [&t] {
    return t.chkErikoislannoite[1] || t.chkErikoislannoite[2] || t.chkErikoislannoite[3];
  };
  // When the catalogue has nothing for the group, the box is unticked again and disabled.
  if (jokin() && AsetaErikoislannoitteet(t) == 2) {
    t.chkErikoislannoite[i] = false;
    t.erikoisKaytossa[i] = false;
  }
  // With no group left, the normal selection is restored from the mask.
  if (!jokin()) AsetaSallitutMaskista(t.sallittujenMaski);
}

std::int16_t ErikoislannoitteetKoodiksi(const tMuutTila& t) {
  const auto& r = t.chkErikoislannoite;
  // Each box has its own decimal digit and the whole is negative: groups 1 and 3 give -101.
  return std::int16_t(-((r[1] ? 1 : 0) + (r[2] ? 10 : 0) + (r[3] ? 100 : 0)));
}

bool ErikoislannoitteetKoodista(std::int16_t koodi, std::array<bool, 4>& ruudut) {
  ruudut = {};
  const int a = -int(koodi);
  // Accepts what the encoder can produce: -101 gives groups 1 and 3, while -20 fails for its digit
  // 2 and a positive code for its sign. A rejected code leaves the boxes cleared. Widening to int
  // first keeps the negation from overflowing.
  if (a < 0 || a > 111 || a % 10 > 1 || a / 10 % 10 > 1) return koodi == 0;
  ruudut[1] = a % 10 != 0;
  ruudut[2] = a / 10 % 10 != 0;
  ruudut[3] = a / 100 != 0;
  return true;
}

// ---------------------------------------------------------------- fertilizer 1

tMuutEnnenValintaa MuutEnnenValintaa(const tMuutTila& t) {
  const auto& s = t.txtSumma;
  // Tested before the small amounts, since zeros would pass that test too. Amounts of 5, 3 and 5
  // are still insignificant, while 6, 0 and 0 call for a choice.
  if (s[0] <= 0 && s[1] <= 0 && s[2] <= 0) return tMuutEnnenValintaa::KaikkiNolla;
  if (s[0] <= 5 && s[2] <= 5 && s[1] <= 3) return tMuutEnnenValintaa::Merkitykseton;
  return tMuutEnnenValintaa::Valitse;
}

void MuutEiLannoitetta(tMuutTila& t) {
  t.lblLannoite = QStringLiteral("Ei väkilannoitetta");
  TyhjennaLannoitepaikka(0);
  TyhjennaLannoitepaikka(1);
  t.chk2Lannoite = false;
  t.lblLannoite2.clear();
}

QString MuunLannoitteenTeksti(int avain, float kg) {
  // Key 0 means none, and a key beyond the catalogue is shown the same way instead of being used
  // as an index.
  if (avain <= 0 || avain >= int(gLannoitteet.size())) return QStringLiteral("-");
  const tLannoite& l = gLannoitteet[avain];
  return l.nimi.str().trimmed() + QStringLiteral(" ") + l.NPK.str() + text::strShown(kg) +
         QStringLiteral(" kg/ha");
}

// ---------------------------------------------------------------- lamps

void TarkistaKaikkiVaroituslamput(tMuutTila& t) {
  // A negative sum without a crop leaves the lamp as it was.
  if (t.lblEuSumma[0] >= 0)
    t.lamppu[MuutLamppuN] = false;
  else if (t.kasvi != muutkasvi::Ei)
    t.lamppu[MuutLamppuN] = true;
  // Taking the negative manure out of the sum gives back the full limit, to be compared with a
  // supply that includes manure: a sum of 60 with -40 means 100, so a supply of 105 lights the
  // lamp.
  t.lamppu[MuutLamppuNSaanti] = t.lblEuSaanti[0] > t.lblEuSumma[0] - t.lblEuLanta[0] &&
                                t.lblEuSaanti[0] != 0 && !kuminaNimessa(t);
  // Exactly 10 does not light it.
  t.lamppu[MuutLamppuSeurVuodenP] = t.lblSeurVuodenEuP > 10 && !kuminaNimessa(t);
}

QString MuunLampunViesti(const tMuutTila& t, tMuutLamppu lamppu) {
  switch (lamppu) {
    case MuutLamppuN:
      // Spread manure is named as the cause first; the reductions are mentioned just when there is
      // none.
      if (gLannat.LevityskertojenLkm() > 0)
        return QStringLiteral("Lantaa on liikaa. Typen saanti lannasta on ") +
               text::str(-t.lblEuLanta[0]) + QStringLiteral(" kg.");
      if (t.lblEuSumma[0] < 0)
        return QStringLiteral("Vähennykset ovat suuremmat kuin typen tarve.");
      return {};
    case MuutLamppuNSaanti: {
      const int m = -t.lblEuLanta[0];
      // The supply includes manure, so the rest comes from fertilizers and trace elements: 105
      // with 40 from manure leaves 65.
      const int l = t.lblEuSaanti[0] - m;
      const bool hivenet = t.mdHiventenN > 0;
      QString s = QStringLiteral("Typen tarve ylittyy. N-saanti on lannasta") + text::str(m) +
                  (hivenet ? QStringLiteral("kg ja lannoitteista+hivenistä")
                           : QStringLiteral("kg ja lannoitteista")) +
                  text::str(l) + QStringLiteral("kg, yhteensä") + text::str(m + l) +
                  QStringLiteral(" kg.");
      if (hivenet)
        s += QStringLiteral("\nVähennä hiventen vuoksi typentarvetta ") +
             text::cstr(t.mdHiventenN) + QStringLiteral("kg ja suunnittele lannoitus uudelleen.");
      return s;
    }
    case MuutLamppuSeurVuodenP:
      return QStringLiteral(
          "Seuraavalle vuodelle siirtyy epäilyttävän suuri P-määrä. Sitä ei mahdollisesti kyetä "
          "vähentämään 3 vuoden tasausjakson aikana.");
  }
  return {};
}

// ---------------------------------------------------------------- OK

int TarkistaEnnenTallennusta(const tMuutTila& t) {
  // A yes means the user wants to go back and correct, which the function answers with -1; 0 lets
  // the saving go on.
  const auto korjataanko = [](const QString& teksti) {
    return ui::askYes(teksti, ui::Icon::Warning);
  };
  // When the limit is already exceeded without fertilizers, this one answer decides and the later
  // questions are skipped.
  if (t.lblEuSumma[0] < 0)
    return korjataanko(QStringLiteral(
               "Typen saanti lohkolla ylittää ymp. tuen rajan. Karjanlantaa on liikaa tai "
               "edellisvuoden korjauserä on suurempi kuin N-tarve. Korjaatko lannoitusta."))
               ? -1
               : 0;
  // Each slot is rounded on its own here, so the total can differ slightly from the supply shown
  // in the window.
  int lannoiteN = 0;
  for (int paikka = 0; paikka < 2; ++paikka)
    if (gValittuLannoite[paikka] != 0) lannoiteN += pyoristaYlos(PaikanRavinneLukuna(paikka, 0));
  const double n = lannoiteN + t.mdHiventenN;
  // Leaves one kilogram of slack: with a limit of 100 and 40 from manure, 61 kg of fertilizer N
  // gives -1 and passes, while 62 gives -2 and asks.
  if (gValittuLannoite[0] != 0 && t.tarveEuN + t.lblEuLanta[0] - n < -1 &&
      korjataanko(t.mdHiventenN > 0
                      ? QStringLiteral("Typen saanti lohkolla ylittää ymp. tuen rajan. Lannoitetta "
                                       "ja hiveniä on liikaa. Korjaatko lannoitusta.")
                      : QStringLiteral("Typen saanti lohkolla ylittää ymp. tuen rajan. Lannoitetta "
                                       "on liikaa. Korjaatko lannoitusta.")))
    return -1;
  // Uses the lamp's threshold but without its exemption by crop name, so the question can come up
  // while the lamp is dark.
  if (t.lblSeurVuodenEuP > 10 &&
      korjataanko(QStringLiteral("Seuraavalle vuodelle siirtyy runsas fosforimäärä. ") +
                  (t.kasvi == muutkasvi::Kesanto ? QStringLiteral("Korjaatko suunnitelmaa?")
                                                 : QStringLiteral("Korjaatko lannoitusta?"))))
    return -1;
  return 0;
}

}  // namespace ralvo
