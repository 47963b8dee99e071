// SPDX-License-Identifier: MIT
#include "cropforms/frame/KolmenKerranValinta.h"

#include <algorithm>

#include "cropforms/frame/CropPlanningFrame.h"
#include "plandb/clsColLanta.h"
#include "plandb/tLannoite.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Messages.h"

namespace ralvo {

namespace {

// Carries out the choices made on the fertilizer boxes of a tKolmenKerranRuudukko, and asks the
// user when a choice or a manure entry upsets fertilizers already chosen. Applications are
// numbered k = 1..3 here, while the grid and the slots in gValittuLannoite count from 0. A choice
// sets slot, caption and tick together; a cancel goes through PeruutaLannoituksetKerrasta. The
// recomputations come from the caller in tKerranLaskenta and are called after the slots have
// changed.
const tLannoite* kerranLannoite(int avain) {
  if (avain <= 0 || avain >= int(gLannoitteet.size())) return nullptr;
  return &gLannoitteet[size_t(avain)];
}

void ruksiKiireisena(tKolmenKerranRuudukko& r, int k, bool ruksi) {
  const bool kiireinen = r.kiireinen;
  r.kiireinen = true;
  r.lannoiteRuksi[size_t(k - 1)] = ruksi;
  r.kiireinen = kiireinen;
}

}  // namespace

tKerranLannoitepyynto KerranLannoitepyynto(const tKolmenKerranRuudukko& r, int k) {
  const int i = k - 1;
  tKerranLannoitepyynto p;
  p.n = r.maaraArvo(i, 0);
  p.p = r.maaraArvo(i, 1);
  p.k = r.maaraArvo(i, 2);
  // The limits come from need plus reduction, not from the amount box: need 80 and reduction -30
  // give 50 even when the N box was moved to 70.
  p.nRaja = text::cint(r.tarveArvo(i, 0) + r.vahennysArvo(i, 0));
  p.pRaja = text::cint(r.tarveArvo(i, 1) + r.vahennysArvo(i, 1));
  if (k == 2) p.pRaja = std::min(p.pRaja, 20);
  if (k == 3) p.pRaja = std::min(p.pRaja, 0);
  // The order of the tests decides, since 0/0/0 would also fit the last one. N 5, P 3, K 5 is
  // still Merkitykseton, while P 4 with the same N and K stays Valitse.
  if (p.n < 0)
    p.askel = tKerranValinta::NegatiivinenN;
  else if (p.n <= 0 && p.p <= 0 && p.k <= 0)
    p.askel = tKerranValinta::KaikkiNolla;
  else if (p.n <= 5 && p.k <= 5 && p.p <= 3)
    p.askel = tKerranValinta::Merkitykseton;
  return p;
}

void KertaIlmanLannoitetta(tKolmenKerranRuudukko& r, int k, const QString& otsikko) {
  r.lannoiteOtsikko[size_t(k - 1)] = otsikko;
  TyhjennaLannoitepaikka(k - 1);
  ruksiKiireisena(r, k, true);
}

void KerranLannoiteValittu(tKolmenKerranRuudukko& r, int k, int avain, float kg) {
  gValittuLannoite[size_t(k - 1)] = std::int16_t(avain);
  gValittuLannoiteKg[size_t(k - 1)] = kg;
  r.lannoiteOtsikko[size_t(k - 1)] = KerranLannoitteenOtsikko(avain, kg);
  ruksiKiireisena(r, k, true);
}

bool MyohempiLannoiteValittu(const tKolmenKerranRuudukko& r, int k) {
  for (int j = k + 1; j <= 3; ++j)
    if (r.lannoiteValittuNakyvissa(j - 1)) return true;
  return false;
}

// No is returned both when nothing needed asking and when the user declined; after yes the caller
// has to recompute the reductions.
bool KysyMyohempienPeruutus(tKolmenKerranRuudukko& r, int k, int alkaen) {
  if (k > 2 || !MyohempiLannoiteValittu(r, k)) return false;
  if (!ui::askYes(QStringLiteral("Muutoksen seurauksena voi seuraavien lannoituskertojen "
                                 "ravinnetarve muuttua. Suunnitteletko ne uudelleen?")))
    return false;
  PeruutaLannoituksetKerrasta(r, alkaen);
  return true;
}

void PoistaKerranLannoite(tKolmenKerranRuudukko& r, const tKerranLaskenta& l, int k) {
  r.lannoiteRuksi[size_t(k - 1)] = false;
  if (r.kiireinen) return;
  r.lannoiteOtsikko[size_t(k - 1)] = kEiValittu;
  TyhjennaLannoitepaikka(k - 1);
  // Has to go before the reductions are computed, because KertojenLannoitteet adds slot 3 to the
  // application it belongs to.
  if (r.miTaydennysKerralle == k) PoistaTaydennyslannoite(r);
  // Runs before the question, so the reductions are up to date even if the user declines, and
  // again after a cancel, which has emptied further slots.
  l.vahennykset(k);
  // The cancel starts at the unticked application.
  if (KysyMyohempienPeruutus(r, k, k)) l.vahennykset(k);
  l.saanti();
}

void EiKerranLannoitetta(tKolmenKerranRuudukko& r, const tKerranLaskenta& l, int k) {
  if (r.lannoiteRuksi[size_t(k - 1)]) PoistaKerranLannoite(r, l, k);
  // Still needed when the box was unticked, or when PoistaKerranLannoite stopped early because the
  // grid was busy.
  if (r.miTaydennysKerralle == k) PoistaTaydennyslannoite(r);
  KertaIlmanLannoitetta(r, k);
  l.saanti();
}

// Goes by slots, not ticks. With fertilizer in 1 and 3 and all rows shown it gives 3, so
// application 2 is offered though its slot is empty.
int TaydennykselleKertoja(const tKolmenKerranRuudukko& r) {
  int viimeinen = 0;
  for (int k = 1; k <= 3; ++k)
    if (r.kertaNakyy(k - 1) && gValittuLannoite[size_t(k - 1)] != 0) viimeinen = k;
  return viimeinen;
}

void AsetaTaydennyslannoite(tKolmenKerranRuudukko& r, int k, int avain, float kg) {
  gValittuLannoite[3] = std::int16_t(avain);
  gValittuLannoiteKg[3] = kg;
  r.taydennysRuksi = true;
  r.miTaydennysKerralle = k;
  if (kerranLannoite(avain)) r.taydennysOtsikko = TaydennyksenOtsikko(avain, kg);
  r.lblTaydennysKerta = QString::number(k);
}

bool KerraltaPuuttuuLannoite(const tKolmenKerranRuudukko& r) {
  for (int k = 0; k < 3; ++k)
    if (r.kertaNakyy(k) && !r.lannoiteruudutPiilossa && !r.lannoiteRuksi[size_t(k)]) return true;
  return false;
}

void PuuttuvatIlmanLannoitetta(tKolmenKerranRuudukko& r, bool myosPiilotetut) {
  for (int k = 0; k < 3; ++k) {
    const bool nakyy = r.kertaNakyy(k) && !r.lannoiteruudutPiilossa;
    if ((nakyy || myosPiilotetut) && !r.lannoiteRuksi[size_t(k)])
      KertaIlmanLannoitetta(r, k + 1, QStringLiteral("Ei väkilannoitetta."));
  }
}

tKerranLantapyynto KerranLantapyynto(const tKolmenKerranRuudukko& r, int levityskerta) {
  tKerranLantapyynto p;
  // Autumn shares the row of application 1, but levityskerta keeps its -1. P is not held to 20 or
  // 0 here as it is in KerranLannoitepyynto.
  const int k = levityskerta == -1 ? 1 : levityskerta;
  if (k < 1 || k > 3) return p;
  const int i = k - 1;
  p.levityskerta = std::int16_t(levityskerta);
  p.n = text::cint(r.maaraArvo(i, 0));
  p.p = text::cint(r.maaraArvo(i, 1));
  p.k = text::cint(r.maaraArvo(i, 2));
  p.nRaja = text::cint(r.tarveArvo(i, 0) + r.vahennysArvo(i, 0));
  p.pRaja = text::cint(r.tarveArvo(i, 1) + r.vahennysArvo(i, 1));
  return p;
}

// With a last entry at application 2, i is 1: boxes 2 and 3 are looked at, and a yes cancels from
// 2 on, leaving application 1 alone.
void KysyLannanLisayksenPeruutus(tKolmenKerranRuudukko& r, const tKerranLaskenta& l) {
  const clsLanta* viimeinen = gLannat.HaeLanta(gLannat.LevityskertojenLkm());
  if (!viimeinen) return;
  const int kerta = viimeinen->milleLevityskerralle;
  const int i = kerta == -1 ? 0 : kerta - 1;
  if (i < 0 || i > 2) return;
  if (!r.lannoiteValittuNakyvissa(i) && !MyohempiLannoiteValittu(r, i + 1)) return;
  if (!ui::askYes(QStringLiteral("Lannoitevalinnan perusteet muuttuvat. Peruutatko jo "
                                 "aikaisemmin valitun lannoitteen?")))
    return;
  PeruutaLannoituksetKerrasta(r, i + 1);
  l.vahennykset(i + 1);
}

void KysyLannanPoistonPeruutus(tKolmenKerranRuudukko& r, const tKerranLaskenta& l) {
  if (!r.lannoiteValittuNakyvissa(0) && !MyohempiLannoiteValittu(r, 1)) return;
  if (!ui::askYes(QStringLiteral("Lannan poistaminen muuttaa lannoitevalinnan perusteita. "
                                 "Peruutetaanko lannoitevalinnat?")))
    return;
  PeruutaLannoituksetKerrasta(r, 1);
  l.vahennykset(1);
}

}  // namespace ralvo
