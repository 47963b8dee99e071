// SPDX-License-Identifier: MIT
#pragma once
// The fertilizer of each application of the three-application grid: what a
// tick asks, the states "no fertilizer" and a chosen fertilizer, unticking,
// "Ei", the supplementary fertilizer and the boxes OK ticks. The window
// gives its own recomputations (reductions from an application, supply).

#include <QString>
#include <cstdint>
#include <functional>

#include "cropforms/frame/KolmenKerranRuudukko.h"

namespace ralvo {

struct tKerranLaskenta {
  // The reductions from application k (1..3) on.
  std::function<void(int k)> vahennykset;
  // The supply with the carry-over.
  std::function<void()> saanti;
};

enum class tKerranValinta { NegatiivinenN, KaikkiNolla, Merkitykseton, Valitse };

// What ticking the box of application k (1..3) asks: the row's amounts, the
// N and P limits left (P at most 20 in application 2 and 0 in 3) and which
// step comes first.
struct tKerranLannoitepyynto {
  double n = 0, p = 0, k = 0;
  int nRaja = 0, pRaja = 0;
  tKerranValinta askel = tKerranValinta::Valitse;
};
tKerranLannoitepyynto KerranLannoitepyynto(const tKolmenKerranRuudukko& r, int k);

// Application k gets no fertilizer: ticked with the caption, slot empty.
void KertaIlmanLannoitetta(tKolmenKerranRuudukko& r, int k,
                           const QString& otsikko = kEiVakilannoitetta);
// Application k got fertilizer avain at kg kg/ha: slot, box and caption.
void KerranLannoiteValittu(tKolmenKerranRuudukko& r, int k, int avain, float kg);
// A later application than k (1..3) has its box ticked and shown.
bool MyohempiLannoiteValittu(const tKolmenKerranRuudukko& r, int k);
// Asks whether the later applications are planned again; yes cancels them
// from application `alkaen` on.
bool KysyMyohempienPeruutus(tKolmenKerranRuudukko& r, int k, int alkaen);

// Unticking the box of application k by its handler (nothing more when
// busy): caption, slot, the supplementary fertilizer of k, the reductions
// from k, the question about later applications, the supply.
void PoistaKerranLannoite(tKolmenKerranRuudukko& r, const tKerranLaskenta& l, int k);
// "Ei" of application k: no fertilizer, the box ticked as such.
void EiKerranLannoitetta(tKolmenKerranRuudukko& r, const tKerranLaskenta& l, int k);

// The applications the supplementary fertilizer is offered for: 1 up to the
// last shown one whose slot holds a fertilizer; 0 when there is none.
int TaydennykselleKertoja(const tKolmenKerranRuudukko& r);
// The supplementary fertilizer avain at kg kg/ha given at application k.
void AsetaTaydennyslannoite(tKolmenKerranRuudukko& r, int k, int avain, float kg);

// Shown applications whose box is unticked; OK asks about them.
bool KerraltaPuuttuuLannoite(const tKolmenKerranRuudukko& r);
// Ticks the unticked boxes (only the shown ones, or all) as having no
// fertilizer, "Ei väkilannoitetta.".
void PuuttuvatIlmanLannoitetta(tKolmenKerranRuudukko& r, bool myosPiilotetut = false);

// What the manure use dialog is opened with for one application.
struct tKerranLantapyynto {
  int n = 0, p = 0, k = 0;        // the row's amounts
  int nRaja = 0, pRaja = 0;       // N and P limit left
  std::int16_t levityskerta = 0;  // -1 autumn, 1..3
};
// The amounts and limits of the application an occasion (-1 autumn, 1..3)
// falls on; levityskerta 0 for any other answer.
tKerranLantapyynto KerranLantapyynto(const tKolmenKerranRuudukko& r, int levityskerta);

// After a manure entry was added: when the last entry's application (autumn
// counts as 1) or a later one has a fertilizer, the question; yes cancels
// from that application and recomputes its reductions.
void KysyLannanLisayksenPeruutus(tKolmenKerranRuudukko& r, const tKerranLaskenta& l);
// After a removal: any fertilizer chosen asks; yes cancels them all.
void KysyLannanPoistonPeruutus(tKolmenKerranRuudukko& r, const tKerranLaskenta& l);

}  // namespace ralvo
