// SPDX-License-Identifier: MIT
// The cereal window's sums: the amounts to give and the remaining limits,
// manure values, supply, next-year corrections, the manure-P exception, the
// lamps and the checks on OK.
#include <algorithm>
#include <cmath>

#include "cropforms/cereal/ViljaLannoitteet.h"
#include "cropforms/cereal/ViljaTila.h"
#include "cropforms/frame/CropPlanningFrame.h"
#include "plandb/CropRowLimits.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "plandb/tViljaSuunnitelma.h"
#include "platform/text/Number.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Carries the cereal window's figures from need to warning. LaskeLannanRavinteet brings manure in
// as negative amounts, LaskeTarveYhteensa adds up needs and limits and drops fertilizers chosen
// for the old ones, and LaskeSiirtyvatRavinteet takes the chosen fertilizers off, sets next year's
// amounts and ends in LaskeRavinnesaanti. The order matters, since each step reads what the one
// before left in the state. Manure lives in gLannat and the two fertilizer slots are global; an
// autumn-sown crop uses slot 0 for autumn and slot 1 for spring. The lamps and the check on OK
// read the finished figures.
bool fosforiaLannoitteissa() {
  return PaikallaFosforia(0) || PaikallaFosforia(1);
}

// Cuts a negative amount to zero and records that it did: -5 becomes 0 with nollattu true, 7 stays
// 7 with nollattu false.
void nollaaNegatiivinen(int& arvo, bool& nollattu) {
  nollattu = arvo < 0;
  if (nollattu) arvo = 0;
}

int kokonaisN(int paikka) {
  return pyoristaYlos(PaikanRavinneLukuna(paikka, 0));
}

}  // namespace

// Does nothing unless a first fertilizer is chosen. For an autumn-sown crop that one choice covers
// both slots, so both are emptied. The carry-over is counted last, when the slots no longer hold
// the old nutrients.
void PoistaLannoite1(tViljaTila& t) {
  if (!t.chkLannoite) return;
  t.chkLannoite = false;
  TyhjennaLannoitepaikka(0);
  if (t.syysvilja) TyhjennaLannoitepaikka(1);
  t.lblLannoite = QStringLiteral("-");
  if (!t.esikasviVaihtuu) EnnakoiViljanVarastot();
  LaskeSiirtyvatRavinteet(t);
}

void PoistaLannoite2(tViljaTila& t) {
  if (!t.chk2Lannoite) return;
  t.chk2Lannoite = false;
  TyhjennaLannoitepaikka(1);
  t.lblLannoite2.clear();
  LaskeSiirtyvatRavinteet(t);
}

namespace {

// The parcel's own limit: the table's with the yield level and last year's
// correction.
int omaPRaja(const tViljaTila& t) {
  // A table value of 12, a correction of -2 and a yield addition of 3 give 13.
  return t.lblEuKasvilaji[1] + t.txtEdVuodenEuP + t.lblEuVoimaperaisyys[1];
}

// Last year's correction still applies under the exception, but the yield level adds nothing.
int poikkeuksenPRaja(const tViljaTila& t) {
  return kViljanLannanPPoikkeus + t.txtEdVuodenEuP;
}

// Phosphorus in either fertilizer slot rules the exception out, even while its box is ticked.
bool poikkeusSallittu(const tViljaTila& t) {
  return t.lannanPPoikkeus && !fosforiaLannoitteissa();
}

}  // namespace

// In use means more than allowed: there must be manure P, and the exception's limit must be
// strictly above the parcel's own. With 15 against 18 the parcel keeps its 18 and this is false.
bool LannanPPoikkeusKaytossa(const tViljaTila& t) {
  return poikkeusSallittu(t) && t.lblEuLanta[1] != 0 && poikkeuksenPRaja(t) > omaPRaja(t);
}

bool LannanPPoikkeusHyodyton(const tViljaTila& t) {
  return PoikkeusIlmanVaikutusta(t.lannanPPoikkeus, omaPRaja(t), poikkeuksenPRaja(t));
}

// Answers what the limit is once manure is in, so it does not ask whether any is planned yet.
// LantapyyntoLisaykselle needs that figure before the first spreading exists.
int ViljanPRajaLannalle(const tViljaTila& t) {
  // The exception gives room beyond the parcel's own limit, never takes any.
  return pLimitWithException(omaPRaja(t), poikkeuksenPRaja(t), poikkeusSallittu(t));
}

// Without manure P the parcel's own limit holds, so ticking the exception alone does not raise the
// limit shown.
int ViljanPRaja(const tViljaTila& t) {
  return t.lblEuLanta[1] != 0 ? ViljanPRajaLannalle(t) : omaPRaja(t);
}

namespace {

// lblEuLanta[1] is negative, so lblEuP is the room left after manure: a limit of 15 and 10 kg of
// manure P leave 5.
void asetaPRaja(tViljaTila& t) {
  t.tarveEuP = ViljanPRaja(t);
  t.lblEuP = t.tarveEuP + t.lblEuLanta[1];
}

}  // namespace

void LaskeTarveYhteensa(tViljaTila& t) {
  if (t.kasviVaihtuu || t.eiLasketa) return;
  // Fertilizers were chosen for the old need, so they are removed before it changes. tarkennetaan3
  // spares the first one. The removals call LaskeSiirtyvatRavinteet, which does not call back
  // here, so there is no loop.
  if (!t.tarkennetaan3) PoistaLannoite1(t);
  PoistaLannoite2(t);
  // The spring N of both kinds of crop.
  const int kevatN = t.KasvilajiKg[0] + t.txtEdVuodenEuN + t.EsikasviKg[0] + t.CCCKg +
                     t.MultavuusKg + t.lblVoimaperaisyys[0] + t.lblMyohainenKylvo[0] +
                     t.lblPoutivuus + t.lblSuojaviljanN + t.lblNtarkennus;
  const int kevatEuN =
      t.lblEuKasvilaji[0] + t.txtEdVuodenEuN + t.lblEuVoimaperaisyys[0] + t.lblEuNtarkennus;
  if (!t.syysvilja) {
    t.TotNsyys = 0;
    t.totNollattu[3] = true;
    t.lblEuSyysN = 0;
    t.tarveNsvKevat = t.tarveEuNsvKevat = 0;
    t.tarveEuN = kevatEuN;
    t.tarveN = kevatN;
    t.lblEuN = t.tarveEuN + t.lblEuLanta[0];
    // chkVaihdaYmp makes the support limit the amount to give, in place of the recommended need
    // less manure.
    t.TotN = t.chkVaihdaYmp ? t.lblEuN : t.tarveN + t.LantaKg[0];
    nollaaNegatiivinen(t.TotN, t.totNollattu[0]);
  } else {
    // For an autumn crop tarveN and tarveEuN change meaning to the autumn share, and the spring
    // sums go to the NsvKevat fields. TotN stays the spring amount, and TotNsyys takes the autumn
    // one.
    t.tarveN = t.KasvilajiKg[3] + t.EsikasviKg[3] + t.lblMyohainenKylvo[3];
    t.tarveEuN = t.lblEuKasvilaji[2] + t.lblEuEsikasvi[2];
    t.tarveNsvKevat = kevatN;
    t.tarveEuNsvKevat = kevatEuN;
    t.lblEuSyysN = t.tarveEuN + t.lblEuLanta[2];
    t.lblEuN = t.tarveEuNsvKevat + t.lblEuLanta[0];
    t.TotN = t.tarveNsvKevat + t.LantaKg[0];
    t.TotNsyys = t.tarveN + t.LantaKg[3];
    if (t.chkVaihdaYmp) {
      t.TotN = t.lblEuN;
      t.TotNsyys = t.lblEuSyysN;
    }
    nollaaNegatiivinen(t.TotN, t.totNollattu[0]);
    nollaaNegatiivinen(t.TotNsyys, t.totNollattu[3]);
  }
  t.tarveP = t.KasvilajiKg[1] + t.txtEdVuodenEuP + t.EsikasviKg[1] + t.lblVoimaperaisyys[1];
  asetaPRaja(t);
  // With the exception in use no fertilizer P is to be given, because any P in a slot would end
  // the exception.
  if (t.chkVaihdaYmp)
    t.TotP = t.lblEuP;
  else if (LannanPPoikkeusKaytossa(t))
    t.TotP = 0;
  else
    t.TotP = t.tarveP + t.LantaKg[1];
  nollaaNegatiivinen(t.TotP, t.totNollattu[1]);
  t.tarveK = t.KasvilajiKg[2] + t.txtEdVuodenK + t.EsikasviKg[2] + t.lblVoimaperaisyys[2];
  t.TotK = std::max(0, t.tarveK + t.LantaKg[2]);
  t.totNollattu[2] = false;
  LaskeSiirtyvatRavinteet(t);
}

// Manure goes into the state with its sign turned, so that need plus LantaKg is what remains to be
// given: a need of 20 and 8 kg from manure give 20 + -8 = 12.
void LaskeLannanRavinteet(tViljaTila& t) {
  t.LantaKg[1] = -gLannat.LannanRavinteet(1);
  t.LantaKg[2] = -gLannat.LannanRavinteet(2);
  t.lblEuLanta[1] = -gLannat.LannanEuRavinteet(1);
  if (!t.syysvilja) {
    t.LantaKg[0] = -gLannat.LannanRavinteet(0);
    t.lblEuLanta[0] = -gLannat.LannanEuRavinteet(0);
    return;
  }
  // For an autumn crop spreading -1 is the autumn one and 1 the spring one. The autumn manure's
  // next-year N is added to the spring figure as returned, while the spring spreading's own N is
  // negated.
  t.LantaKg[0] = gLannat.LannanSeurVuodenN(-1) - gLannat.LannanRavinteet(0, 1);
  t.lblEuLanta[0] = gLannat.LannanSeurVuodenEuN(-1) - gLannat.LannanEuRavinteet(0, 1);
  // The autumn spreading counts as the soluble N it leaves for the crop.
  t.LantaKg[3] = -pyoristaYlos(gLannat.LannanRavinteet(0, -1) / 0.75);
  // Dividing by 0.75 makes the deduction larger than the N itself: 15 kg counts as 15 / 0.75 = 20
  // and is stored as -20.
  t.lblEuLanta[2] = -pyoristaYlos(gLannat.LannanEuRavinteet(0, -1) / 0.75);
}

// Supply is fertilizer plus micronutrients minus the negative manure figure: 10 - (-8) = 18. The
// eiLasketa flag is not tested, so the supply can be refreshed while the other sums are held
// still.
void LaskeRavinnesaanti(tViljaTila& t) {
  const double hivenN = t.chkHivenet ? t.hivenet.mdHiventenN : 0;
  const double hivenP = t.chkHivenet ? t.hivenet.mdHiventenP : 0;
  const double hivenK = t.chkHivenet ? t.hivenet.mdHiventenK : 0;
  const double p = PaikanRavinneLukuna(0, 1) + PaikanRavinneLukuna(1, 1) + hivenP;
  const double k = PaikanRavinneLukuna(0, 2) + PaikanRavinneLukuna(1, 2) + hivenK;
  t.lblSaanti[1] = pyoristaNayttoon(p - t.LantaKg[1]);
  t.lblSaanti[2] = pyoristaNayttoon(k - t.LantaKg[2]);
  t.lblEuSaanti[1] = pyoristaNayttoon(p - t.lblEuLanta[1]);
  if (!t.syysvilja) {
    const double n = PaikanRavinneLukuna(0, 0) + PaikanRavinneLukuna(1, 0) + hivenN;
    t.lblSaanti[0] = pyoristaNayttoon(n - t.LantaKg[0]);
    t.lblEuSaanti[0] = pyoristaNayttoon(n - t.lblEuLanta[0]);
    t.lblSaanti[3] = t.lblEuSaanti[2] = 0;
    return;
  }
  // The micronutrients' N counts with the autumn share, beside slot 0. In this state index 0 is
  // the spring N, and the autumn N is at index 3, or 2 in the limit column.
  const double syysN = PaikanRavinneLukuna(0, 0) + hivenN;
  const double kevatN = PaikanRavinneLukuna(1, 0);
  t.lblSaanti[3] = pyoristaNayttoon(syysN - t.LantaKg[3]);
  t.lblSaanti[0] = pyoristaNayttoon(kevatN - t.LantaKg[0]);
  t.lblEuSaanti[2] = pyoristaNayttoon(syysN - t.lblEuLanta[2]);
  t.lblEuSaanti[0] = pyoristaNayttoon(kevatN - t.lblEuLanta[0]);
}

void LaskeSiirtyvatRavinteet(tViljaTila& t) {
  if (t.kasviVaihtuu || t.eiLasketa) return;
  // A fertilizer chosen or the exception's box clicked since the sums moves
  // the limit too.
  asetaPRaja(t);
  // pe starts from the limit already reduced by manure. pr and kr are built anew from the need and
  // the manure, and all three then shrink by what is given.
  double pe = t.lblEuP;
  double pr =
      t.KasvilajiKg[1] + t.txtEdVuodenEuP + t.EsikasviKg[1] + t.LantaKg[1] + t.lblVoimaperaisyys[1];
  double kr =
      t.KasvilajiKg[2] + t.txtEdVuodenK + t.EsikasviKg[2] + t.LantaKg[2] + t.lblVoimaperaisyys[2];
  const auto vahenna = [&](int paikka) {
    pe -= PaikanRavinneLukuna(paikka, 1);
    pr -= PaikanRavinneLukuna(paikka, 1);
    kr -= PaikanRavinneLukuna(paikka, 2);
  };
  // An autumn crop's chkLannoite stands for both slots; otherwise slot 1 counts through
  // chk2Lannoite.
  if (t.chkLannoite) vahenna(0);
  if (t.chkLannoite && t.syysvilja) vahenna(1);
  if (t.chk2Lannoite) vahenna(1);
  if (t.chkHivenet) {
    pe -= t.hivenet.mdHiventenP;
    pr -= t.hivenet.mdHiventenP;
    kr -= t.hivenet.mdHiventenK;
  }
  if (t.kasvi != 0) {
    // What is left turns negative and what was overrun positive: 5 kg unused gives -5, and 7 kg
    // too much gives 7. The lamp and the check on OK look for large positive values.
    t.txtseurVuodenP = pyoristaNayttoon(-(t.chkVaihdaYmp ? pe : pr));
    t.lblSeurVuodenEuP = pyoristaNayttoon(-pe);
    t.txtSeurVuodenK = pyoristaNayttoon(-kr);
  } else {
    t.txtseurVuodenP = t.lblSeurVuodenEuP = t.txtSeurVuodenK = 0;
  }
  // N is carried over from manure alone, so without spreadings both figures are zero whatever
  // fertilizer is chosen.
  if (gLannat.LevityskertojenLkm() == 0) {
    t.txtSeurVuodenN = t.lblSeurVuodenEuN = 0;
  } else {
    const std::int16_t kerta = t.syysvilja ? 1 : 0;
    t.lblSeurVuodenEuN = -gLannat.LannanSeurVuodenEuN(kerta);
    t.txtSeurVuodenN = t.chkVaihdaYmp ? t.lblSeurVuodenEuN : -gLannat.LannanSeurVuodenN(kerta);
  }
  LaskeRavinnesaanti(t);
}

void LaskeViljanSaantiJaSiirtyvat(tViljaTila& t) {
  // LaskeSiirtyvatRavinteet returns at once while kasviVaihtuu or eiLasketa is up, so this
  // separate call keeps the supply current in that case too.
  LaskeRavinnesaanti(t);
  LaskeSiirtyvatRavinteet(t);
}

void PoistaLannatSuunnitelmasta(tViljaTila& t) {
  gLannat.PoistaKaikkiLannat();
  t.lantaPainikkeet = false;
  t.lblLanta = QStringLiteral(" - ");
  // Only the manure figures are renewed here. Needs and limits still hold the old manure until
  // LaskeTarveYhteensa runs.
  LaskeLannanRavinteet(t);
}

QString LannanPPoikkeusPeruttu() {
  return QStringLiteral(
      "Koska lannoite sisältää fosforia, ei lohkolla ei voida käyttää lannan 15kg P poikkeusta.");
}

// Returns -1 when the exception was withdrawn and 0 when nothing changed. The message is shown
// only if manure P is planned, since otherwise the exception had no effect on the limit. The sums
// are not recounted here.
int PeruutaLannanPPoikkeus(tViljaTila& t, bool viesti) {
  if (!t.lannanPPoikkeus || !fosforiaLannoitteissa()) return 0;
  t.lannanPPoikkeus = false;
  if (viesti && t.lblEuLanta[1] != 0) ui::information(LannanPPoikkeusPeruttu());
  return -1;
}

void chkSalli15kgLannanP_Click(tViljaTila& t, bool ruksi) {
  t.lannanPPoikkeus = ruksi;
  if (ruksi && fosforiaLannoitteissa()) {
    ui::information(QStringLiteral(
        "Valittu lannoite sisältää fosforia. Poikkeusta 15kg karjanlannan P:a ei voida käyttää."));
    t.lannanPPoikkeus = false;
  }
  // This recount renews the P limit and keeps the chosen fertilizers, which LaskeTarveYhteensa
  // would remove.
  LaskeSiirtyvatRavinteet(t);
}

void chkSiirtyvaKonNolla_Click(tViljaTila& t, bool ruksi) {
  t.chkSiirtyvaKonNolla = ruksi;
  // Unticking brings back the amount kept in miSiirtynytK, so that field must not be cleared when
  // the box is ticked.
  t.txtEdVuodenK = ruksi ? 0 : t.miSiirtynytK;
  LaskeTarveYhteensa(t);
}

void chkVaihdaYmp_Click(tViljaTila& t, bool ruksi) {
  t.chkVaihdaYmp = ruksi;
  LaskeTarveYhteensa(t);
}

tLantapyynto LantapyyntoLisaykselle(tViljaTila& t, bool syksy) {
  // Called separately because LaskeTarveYhteensa leaves the first fertilizer in place while
  // tarkennetaan3 is set, and P in its slot would keep the manure exception out of the limit
  // below.
  PoistaLannoite1(t);
  LaskeTarveYhteensa(t);
  // The limit the window will show once this manure is in, less the manure
  // P already planned: for an autumn-sown crop too, no yield term of its own.
  const int pRaja = ViljanPRajaLannalle(t);
  tLantapyynto r;
  // The request is what still fits beside the manure already planned: a need of 20 with LantaKg at
  // -8 asks for 12.
  r.p = t.tarveP + t.LantaKg[1];
  r.k = t.tarveK + t.LantaKg[2];
  r.euP = pRaja + t.lblEuLanta[1];
  if (!t.syysvilja) {
    r.n = t.tarveN + t.LantaKg[0];
    r.euN = t.tarveEuN + t.lblEuLanta[0];
  } else if (syksy) {
    r.n = t.tarveN + t.LantaKg[3];
    r.euN = t.tarveEuN + t.lblEuLanta[2];
    // The same numbers select the spreading in LaskeLannanRavinteet, -1 for autumn and 1 for
    // spring, so the two places must agree. A spring crop keeps the default.
    r.levityskerta = -1;
  } else {
    r.n = t.tarveNsvKevat + t.LantaKg[0];
    r.euN = t.tarveEuNsvKevat + t.lblEuLanta[0];
    r.levityskerta = 1;
  }
  return r;
}

void LantaMuuttui(tViljaTila& t) {
  t.lantaPainikkeet = gLannat.LevityskertojenLkm() > 0;
  t.lblLanta = gLannat.LannanCaption();
  // The manure figures must be renewed before the sums that add them, or the needs would be
  // counted with the previous manure.
  LaskeLannanRavinteet(t);
  LaskeTarveYhteensa(t);
}

// ---------------------------------------------------------------- lamps

namespace {

// Gives the one figure that tells PaivitaLamput whether a lamp has to be judged again.
int lampunKatsoma(const tViljaTila& t, int lamppu) {
  switch (lamppu) {
    case LamppuSyysN:
      return t.lblEuSyysN;
    case LamppuN:
      return t.lblEuN;
    case LamppuNsyysSaanti:
      return t.lblEuSaanti[2];
    case LamppuNSaanti:
      return t.lblEuSaanti[0];
    default:
      return t.lblSeurVuodenEuP;
  }
}

void arvioiLamppu(tViljaTila& t, int lamppu) {
  bool& n = t.lamppu[lamppu];
  switch (lamppu) {
    case LamppuSyysN:
      // A negative limit without a crop leaves the lamp as it was.
      if (t.lblEuSyysN >= 0)
        n = false;
      else if (t.kasvi != 0)
        n = true;
      break;
    case LamppuN:
      n = t.lblEuN < 0;
      break;
    case LamppuNsyysSaanti:
      // Taking the negative manure off again restores the full limit. With 100 allowed and 30 from
      // manure, lblEuSyysN is 70 and the comparison is against 70 + 30 = 100, so a supply of 101
      // lights the lamp.
      n = t.lblEuSaanti[2] > t.lblEuSyysN - t.lblEuLanta[2];
      break;
    case LamppuNSaanti:
      n = t.lblEuSaanti[0] != 0 && t.lblEuSaanti[0] > t.lblEuN - t.lblEuLanta[0];
      break;
    default:
      // Exactly 10 kg leaves the lamp dark and 11 lights it, the same bound as in the check on OK.
      n = t.lblSeurVuodenEuP > 10;
      break;
  }
  t.lampunArvo[lamppu] = lampunKatsoma(t, lamppu);
  t.lamppuArvioitu[lamppu] = true;
}

QString saantiViesti(int m, int f, bool hivenet, double hivenN) {
  QString s = QStringLiteral("Typen tarve ylittyy. N-saanti on lannasta") + text::str(m) +
              (hivenet ? QStringLiteral("kg ja lannoitteista+hivenistä")
                       : QStringLiteral("kg ja lannoitteista")) +
              text::str(f) + QStringLiteral("kg, yhteensä") + text::str(m + f) +
              QStringLiteral(" kg.");
  if (hivenet)
    s += QStringLiteral("\nVähennä hiventen vuoksi typentarvetta ") + text::cstr(hivenN) +
         QStringLiteral("kg ja suunnittele lannoitus uudelleen.");
  return s;
}

}  // namespace

// Judges a lamp again only if it has not been judged yet or its watched figure has changed. A
// change in the other inputs alone, such as the crop or the manure figure, is picked up by
// TarkistaKaikkiVaroituslamput.
void PaivitaLamput(tViljaTila& t) {
  for (int i = 0; i < 5; ++i)
    if (!t.lamppuArvioitu[i] || t.lampunArvo[i] != lampunKatsoma(t, i)) arvioiLamppu(t, i);
}

void TarkistaKaikkiVaroituslamput(tViljaTila& t) {
  for (int i = 0; i < 5; ++i) arvioiLamppu(t, i);
}

QString LampunViesti(const tViljaTila& t, tLamppu lamppu) {
  switch (lamppu) {
    case LamppuN:
      return QStringLiteral("Lantaa on liikaa. Typen saanti lannasta on ") +
             text::str(-t.lblEuLanta[0]) + QStringLiteral(" kg.");
    case LamppuSyysN:
      if (gLannat.LevityskertojenLkm() == 0) return {};
      return QStringLiteral("Lantaa on liikaa. Typen saanti on lannasta") +
             text::str(-t.lblEuLanta[2]) + QStringLiteral("kg.");
    case LamppuNSaanti: {
      const int m = -t.lblEuLanta[0];
      // The fertilizer share is the supply less manure: 110 in all with 30 from manure leaves 80,
      // micronutrients included.
      return saantiViesti(m, t.lblEuSaanti[0] - m, t.hivenet.mdHiventenN > 0,
                          t.hivenet.mdHiventenN);
    }
    case LamppuNsyysSaanti: {
      const int m = -t.lblEuLanta[2];
      return saantiViesti(m, t.lblEuSaanti[2] - m, false, 0);
    }
    case LamppuSeurVuodenP:
      return QStringLiteral(
          "Seuraavalle vuodelle siirtyy epäilyttävän suuri P-määrä. Sitä ei mahdollisesti kyetä "
          "vähentämään 3 vuoden tasausjakson aikana.");
  }
  return {};
}

// ---------------------------------------------------------------- OK

int TarkistaEnnenTallennusta(const tViljaTila& t) {
  // A yes means the user goes back to correct the plan, and the function returns -1; a no moves on
  // to the next check, and 0 lets the plan be stored. The question stands last in each condition,
  // so it opens only when the limit is exceeded.
  const auto korjataanko = [](const QString& teksti) {
    return ui::askYes(teksti, ui::Icon::Warning);
  };
  const QString lannoitetta = QStringLiteral(
      "Typen saanti lohkolla ylittää ymp. tuen rajan. Lannoitetta on liikaa. Korjaatko "
      "lannoitusta.");
  if ((t.lblEuN < 0 || t.lblEuSyysN < 0) &&
      korjataanko(QStringLiteral("Typen saanti lohkolla ylittää ymp. tuen rajan. Karjanlantaa on "
                                 "liikaa. Korjaatko lannoitusta.")))
    return -1;
  if (gValittuLannoite[0] != 0 || (gValittuLannoite[1] != 0 && !t.syysvilja)) {
    // The autumn comparison allows 1 kg over: a limit of 100 with 30 from manure passes with 71
    // from fertilizer, as -1 is not below -1, and 72 raises the question. A spring crop compares
    // its rounded supply with the limit directly.
    const bool yli = t.syysvilja ? t.tarveEuN + t.lblEuLanta[2] - kokonaisN(0) < -1
                                 : t.lblEuSaanti[0] > t.tarveEuN;
    if (yli && korjataanko(lannoitetta)) return -1;
  }
  // An autumn crop's spring fertilizer is weighed against the spring limit by itself, with the
  // same 1 kg allowance.
  if (t.syysvilja && gValittuLannoite[1] != 0 &&
      t.tarveEuNsvKevat + t.lblEuLanta[0] - kokonaisN(1) < -1 && korjataanko(lannoitetta))
    return -1;
  if (t.lblSeurVuodenEuP > 10 &&
      korjataanko(QStringLiteral(
          "Seuraavalle vuodelle siirtyy runsas fosforimäärä. Korjaatko lannoitusta?")))
    return -1;
  return 0;
}

}  // namespace ralvo
