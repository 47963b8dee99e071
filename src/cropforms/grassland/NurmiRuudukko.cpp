// SPDX-License-Identifier: MIT
// The grassland window's grid: reductions per application, totals and
// support limits, rows in use, cancelling fertilizers and the correction
// boxes.
#include <algorithm>
#include <cmath>

#include "cropforms/frame/CropPlanningFrame.h"
#include "cropforms/frame/KolmenKerranValinta.h"
#include "cropforms/grassland/NurmiTila.h"
#include "plandb/CropRowLimits.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Computes the grassland grid's reductions, need totals and support limits from the tNurmiTila
// given and from the manure and fertilizer choices kept outside it. FRMLaskeRavinteenVahennykset
// handles one nutrient (0 N, 1 P, 2 K) over three applications, and the totals and P limits build
// on tarpeidenSumma. The handlers store the new input in the state before recalculating, because
// the calculations read it from there. Applications count from 1 in the handlers and from 0 in the
// grid's arrays.
int solu(const tNurmiTila& t, int k, int n) {
  return text::cint(t.ruudukko.tarveArvo(k, n));
}

}  // namespace

QString FRMLaskeRavinteenVahennykset(const tNurmiTila& t, int mikaRavinne,
                                     bool vbKaytaPoikkeustaLannanP) {
  tVahennysSyote s;
  s.ravinne = mikaRavinne;
  s.tarve = {solu(t, 0, mikaRavinne), solu(t, 1, mikaRavinne), solu(t, 2, mikaRavinne)};
  // The exception replaces the P needs and is placed whole on the first application: needs 5, 4
  // and 3 with an exception of 20 become 20, 0 and 0.
  if (mikaRavinne == 1 && vbKaytaPoikkeustaLannanP && NurmenPoikkeusKg(t) != 0)
    s.tarve = {NurmenPoikkeusKg(t), 0, 0};
  s.lannoite = KertojenLannoitteet(mikaRavinne, t.ruudukko.miTaydennysKerralle);
  s.lanta = KertojenLannat(mikaRavinne);
  // Potassium takes its correction from txtEdVuodenKorjaus, nitrogen and phosphorus from the
  // support-side corrections.
  s.korjaus =
      mikaRavinne == 2 ? t.txtEdVuodenKorjaus[2] : t.txtEdVuodenEuKorjaus[size_t(mikaRavinne)];
  s.kerta1Annettu = KertaAnnettu(1);
  s.kerta2Annettu = KertaAnnettu(2);
  s.pKolmanteen = Perustetaan(t) && Korjuukerrat(t) == 2;
  return LaskeKolmenKerranVahennykset(s);
}

void LaskeVahennyksetKerrasta(tNurmiTila& t, int k) {
  NaytaVahennykset(t.ruudukko, k - 1, FRMLaskeRavinteenVahennykset(t, 0, false),
                   FRMLaskeRavinteenVahennykset(t, 1, false),
                   FRMLaskeRavinteenVahennykset(t, 2, false));
}

namespace {

// The needs of the applications in use, N, P and K.
std::array<int, 3> tarpeidenSumma(const tNurmiTila& t) {
  const int h = Korjuukerrat(t);
  const bool e = Perustetaan(t);
  // Establishment adds one application after the cuts: one cut uses applications 1 and 2, two cuts
  // use all three. Without it the cuts alone count, and with no cuts nothing does.
  const std::array<bool, 3> mukana{h > 0, h > 1 || (h == 1 && e), h == 3 || (h == 2 && e)};
  std::array<int, 3> summa{};
  for (int k = 0; k < 3; ++k)
    if (mukana[size_t(k)])
      for (int n = 0; n < 3; ++n) summa[size_t(n)] += solu(t, k, n);
  return summa;
}

}  // namespace

bool NurmenPoikkeusSallittu(const tNurmiTila& t) {
  return NurmenPoikkeusKg(t) != 0 &&
         !(PaikallaFosforia(0) || PaikallaFosforia(1) || PaikallaFosforia(2));
}

bool NurmenPoikkeusAsettaaPRajan(const tNurmiTila& t) {
  // Three conditions must hold: manure P is present, the exception is allowed, and it exceeds the
  // needs. Needs of 12 against 20 set the limit, needs of 20 do not.
  return t.lblYmpLanta[1] != 0 && NurmenPoikkeusSallittu(t) &&
         NurmenPoikkeusKg(t) > tarpeidenSumma(t)[1];
}

bool NurmenPoikkeusHyodyton(const tNurmiTila& t) {
  return PoikkeusIlmanVaikutusta(NurmenPoikkeusKg(t) != 0, tarpeidenSumma(t)[1],
                                 NurmenPoikkeusKg(t));
}

int NurmenPRajaLannalle(const tNurmiTila& t) {
  // The exception gives room beyond the needs' own limit, never takes any.
  const int oma = tarpeidenSumma(t)[1];
  // Last year's correction is added after the exception has been weighed, so it shifts the limit
  // with or without one.
  return pLimitWithException(oma, NurmenPoikkeusKg(t), NurmenPoikkeusSallittu(t)) +
         t.txtEdVuodenEuKorjaus[1];
}

int NurmenPRaja(const tNurmiTila& t) {
  // The exception concerns manure P, so without any the limit is just the needs and the
  // correction.
  if (t.lblYmpLanta[1] != 0) return NurmenPRajaLannalle(t);
  return tarpeidenSumma(t)[1] + t.txtEdVuodenEuKorjaus[1];
}

void FRMLaskeTarveYhteensa(tNurmiTila& t, bool laskeEu) {
  const std::array<int, 3> summa = tarpeidenSumma(t);
  const bool kasvi = t.kasvi > 0;
  if (kasvi)
    t.lblTarveYht = {summa[0] + t.txtEdVuodenEuKorjaus[0], summa[1] + t.txtEdVuodenEuKorjaus[1],
                     summa[2] + t.txtEdVuodenKorjaus[2]};
  else
    t.lblTarveYht = {};
  // With laskeEu false the support totals keep their earlier values.
  if (!laskeEu) return;
  if (kasvi) {
    short yhteensa = 0;
    // Called for the total it writes to yhteensa; the returned text is not used.
    NurmenNTeksti(t, yhteensa);
    t.lblEuTarveYht[0] = yhteensa;
  } else {
    t.lblEuTarveYht = {};
  }
  t.lblEuTarveYht[1] = NurmenPRaja(t);
}

int AsetaNakyvatTekstirivit(tNurmiTila& t, int& viNakyvanInd) {
  AsetaNakyvatTekstirivit(t.ruudukko, viNakyvanInd);
  // Rows below the last visible one lose their lamp: index 0 clears lamps 1 and 2, and -1 clears
  // all three. The max keeps an index below -1 from reaching outside the array.
  for (int k = viNakyvanInd + 1; k < 3; ++k) t.lamppuNRaja[size_t(std::max(k, 0))] = false;
  return 0;
}

void PeruutaLannoitukset(tNurmiTila& t, int k) {
  PeruutaLannoituksetKerrasta(t.ruudukko, k);
  LaskeVahennyksetKerrasta(t, k);
}

bool LannoiteValittuNakyvissa(const tNurmiTila& t, int k) {
  return t.ruudukko.lannoiteValittuNakyvissa(k - 1);
}

tKerranLaskenta NurmenLaskenta(tNurmiTila& t) {
  // Both functions hold a reference to t, so the result must not outlive it.
  return {[&t](int k) { LaskeVahennyksetKerrasta(t, k); }, [&t] { FRMLaskeRavinnesaanti(t); }};
}

void PoistaKerranLannoite(tNurmiTila& t, int k) {
  // While eiLasketa is set just the tick is cleared, with no recalculation.
  if (t.eiLasketa) {
    t.ruudukko.lannoiteRuksi[size_t(k - 1)] = false;
    return;
  }
  PoistaKerranLannoite(t.ruudukko, NurmenLaskenta(t), k);
}

void EdVuodenKorjausMuuttui(tNurmiTila& t, int laatikko, int arvo) {
  // The warning only informs; the value is stored all the same.
  if (laatikko == 0 && arvo > 0)
    ui::warning(QStringLiteral("Typen korjauserä voi olla vain minus- merkkinen (siis vähennys)."));
  if (laatikko == 2)
    t.txtEdVuodenKorjaus[2] = arvo;
  else
    t.txtEdVuodenEuKorjaus[size_t(laatikko)] = arvo;
  LaskeVahennyksetKerrasta(t, 1);
  LaskeNurmenTarpeet(t);
}

void chkSiirtyvaKonNolla_Click(tNurmiTila& t, bool ruksi) {
  t.chkSiirtyvaKonNolla = ruksi;
  // Clearing the tick brings back miSiirtynytK, not a number typed into the box in the meantime.
  t.txtEdVuodenKorjaus[2] = ruksi ? 0 : t.miSiirtynytK;
  if (!t.eiLasketa) LaskeVahennyksetKerrasta(t, 1);
}

void chkKorjausYmpMukaan_Click(tNurmiTila& t, bool ruksi) {
  t.chkKorjausYmpMukaan = ruksi;
  // Ticking makes the plain N and P corrections and manure figures equal to the support ones;
  // potassium is left as it is.
  if (ruksi) {
    t.txtEdVuodenKorjaus[0] = t.txtEdVuodenEuKorjaus[0];
    t.txtEdVuodenKorjaus[1] = t.txtEdVuodenEuKorjaus[1];
    t.lblLanta[0] = t.lblYmpLanta[0];
    t.lblLanta[1] = t.lblYmpLanta[1];
  }
  LaskeVahennyksetKerrasta(t, 1);
  LaskeNurmenTarpeet(t);
}

void KerranMaaraMuuttui(tNurmiTila& t, int k) {
  // The totals follow the new amount whatever the answer. The question comes up just when the
  // application shows a chosen fertilizer, and "no" keeps it.
  FRMLaskeTarveYhteensa(t, false);
  if (LannoiteValittuNakyvissa(t, k) && ui::askYes(QStringLiteral("Poistetaanko lannoite?")))
    PoistaKerranLannoite(t, k);
}

void cmdEiLannoitetta_Click(tNurmiTila& t, int k) {
  EiKerranLannoitetta(t.ruudukko, NurmenLaskenta(t), k);
}

}  // namespace ralvo
