// SPDX-License-Identifier: MIT
#pragma once
// The grassland window's fertilizer choice per application, its reset for a
// new plan, the checks and store on OK, the fill from a stored record and
// the texts of the read-only view. The record holds manure values and
// next-year corrections with their sign reversed; the binding reverses them
// here and nowhere else.

#include <QString>
#include <array>

#include "cropforms/companions/Hivenet.h"
#include "cropforms/frame/KolmenKerranValinta.h"
#include "cropforms/grassland/NurmiTila.h"
#include "plandb/tNurmiSuunnitelma.h"
#include "rules/LANNOITA_hivenet.h"

namespace ralvo {

// ---------------------------------------------------------------- choice

using tNurmenValinta = tKerranValinta;
using tNurmenLannoitepyynto = tKerranLannoitepyynto;
tNurmenLannoitepyynto NurmenLannoitepyynto(const tNurmiTila& t, int k);

// Application k gets no fertilizer: ticked, "Ei väkilannoitetta", slot empty.
void NurmenKertaIlmanLannoitetta(tNurmiTila& t, int k);
// Application k got fertilizer avain at kg kg/ha from the choice: its
// caption, the replanning question for later applications, the manure-P
// exception and the reductions from k.
void NurmenLannoiteValittu(tNurmiTila& t, int k, int avain, float kg);
QString NurmenLannoitteenOtsikko(int avain, float kg);

// The applications the supplementary fertilizer is offered for: 1 up to the
// last shown one whose slot holds a fertilizer; 0 when there is none.
int TaydennykselleKertoja(const tNurmiTila& t);
// The supplementary fertilizer avain at kg kg/ha given at application k;
// the rows recomputed from there.
void NurmenTaydennysValittu(tNurmiTila& t, int k, int avain, float kg);
// Removed: the rows rewritten from the application it belonged to, so that
// application 1 does not keep its share.
void NurmenTaydennysPoistettu(tNurmiTila& t);

// ---------------------------------------------------------------- seed and trace elements

struct tSiemenSuunnitelma;

// The seed label: "name, kg kg/ha" of the crop seed, then two blanks and the
// second seed, each only when named.
QString NurmenSiemenTeksti(const tSiemenSuunnitelma& s);
// Ticking "Hivenet" asks first when a shown application's box is unticked
// or application 1's box is hidden: their trace elements cannot be counted.
bool NurmenHivenetKysytaan(const tNurmiTila& t);
// What the fertilizers of applications 1..3 bring of each trace element;
// the supplementary fertilizer is not counted.
HivenetLannoitteista NurmenLannoitteidenHivenet();
// The trace fertilization taken (h the window's after the dialog, or
// emptied when unticked): the box, its label, the N, P and K it brings, and
// the supply.
void NurmenHivenetMuuttui(tNurmiTila& t, bool ruksi, const TraceFertilization& h);

// ---------------------------------------------------------------- reset and store

// "Nurmet (" parcel ", " growing-parcel id ": " area " ha. )".
QString NurmiOtsikko();
// A fresh state for a new plan of gLohko; the plan window's settings kept.
void NollaaFrmNurmet(tNurmiTila& t);

// Applications shown whose box is unticked; OK asks about them.
bool NurmeltaPuuttuuLannoite(const tNurmiTila& t);
// Ticks every shown unticked box as having no fertilizer.
void NurmenPuuttuvatIlmanLannoitetta(tNurmiTila& t);
// The checks on OK: the text of each that applies, in their order (the
// third also turns the window to its first page).
std::array<QString, 4> NurmenTarkistukset(const tNurmiTila& t);

struct tNurmenPerustelut {
  QString n, p;
};
tNurmenPerustelut MuodostaNurmenPerustelut(const tNurmiTila& t, int naytteita,
                                           const QString& pLuokka);

// The state into the record with the memo; no (record untouched) when the
// memo does not fit beside the manure entries. Trace elements are the
// window's and bound by the caller.
bool TallennaFrmNurmet(const tNurmiTila& t, const QString& muistilappu, tNurmiSuunnitelma& s);
// Stored values outside their lists become none, with one notice.
tNurmiSuunnitelma NurmenHyvaksytytArvot(const tNurmiSuunnitelma& talletettu);
// The state from a stored record (gLannat and the seed plan read with it);
// nothing recomputed. Returns the memo.
QString TaytaFrmNurmet(const tNurmiSuunnitelma& talletettu, tNurmiTila& t);

// ---------------------------------------------------------------- view

struct tNaytaNurmiTekstit {
  QString lblLohko, lblKasvi, lblTuotantomuoto, lblLanta, lblTaydennyslannoite;
  std::array<QString, 3> lblLannoite;
  QString lblSiemen, lblHivenet;
  std::array<QString, 3> lblSaanti, lblTarve, lblSeurVuodelle;
  std::array<QString, 2> lblEusaanti, lblEuTarve, lblSeurVuodelleEu;
  bool muistilappuOn = false;
};
// The view of a record whose unknown values were already made none.
tNaytaNurmiTekstit NaytaNurmiTekstit(const tNurmiSuunnitelma& s);

}  // namespace ralvo
