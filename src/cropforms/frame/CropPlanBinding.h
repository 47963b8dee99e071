// SPDX-License-Identifier: MIT
#pragma once
// The blocks every crop-plan record shares with its planning window, bound
// once for all four windows: the N refinement (the window's five labels)
// and the trace-element fertilization (the window's public trace variables
// and its "Hivenet" box).

#include <QString>
#include <array>
#include <cstdint>

#include "cropforms/frame/TuntemattomatArvot.h"
#include "plandb/CropPlanBlocks.h"
#include "rules/LANNOITA_hivenet.h"

namespace ralvo {

class CropPlanningWindow;

// lblTarkennuksenTyyppi, lblNtarkennus, lblEuNtarkennus, lblAnalyysi and
// lblNAnalyysinSelite as numbers and text.
struct tTarkennuskentat {
  std::int16_t tyyppi = 0;
  int kg = 0;
  int euKg = 0;
  double analyysi = 0;
  QString selite;

  bool operator==(const tTarkennuskentat&) const = default;
};

void TallennaTarkennus(const tTarkennuskentat& k, NRefinement& r);
tTarkennuskentat TarkennusTietueesta(const NRefinement& r);

// The box and the variables into the record, and back.
void TallennaHivenet(bool ruksi, const TraceFertilization& h, TraceElements& r);
TraceFertilization HivenetTietueesta(const TraceElements& r);

// The view's trace-element line: for B, Cu, Zn, Mn, Mg with a kg other
// than 0 name + kg ("kg. ", the last two "kg."); "Ei valittu" unticked.
QString HivenlannoitusNakymassa(const TraceElements& r);

// The view's seed line from the seed plan (gSiemenSuunnitelma): each named
// variety with its kg/ha; "Ei käytetä" when the plan uses no seed.
QString SiemenNakymassa(std::int16_t siemenenKaytto);

// Last year's corrections, N, P, K and the support rule's N and P, into the
// record, and back.
void TallennaEdVuodenKorjaukset(const std::array<int, 3>& korjaus,
                                const std::array<int, 2>& euKorjaus, CarryOver& r);
void EdVuodenKorjauksetTietueesta(const CarryOver& r, std::array<int, 3>& korjaus,
                                  std::array<int, 2>& euKorjaus);

// The open parcel's number of samples and its P class, which the
// justification texts read.
int LohkonNaytteita();
QString LohkonPLuokka();

// The justification texts of a window's state on the open parcel, written
// into the record and returned for showing.
template <class Tila, class Perustelut>
Perustelut KirjaaPerustelut(Perustelut (*muodosta)(const Tila&, int, const QString&), const Tila& t,
                            CropPlanCommon& r) {
  const Perustelut p = muodosta(t, LohkonNaytteita(), LohkonPLuokka());
  r.txtEuSeliteN = p.n;
  r.txtEuSeliteP = p.p;
  return p;
}

// A stored record as a window can show it: tarkista(record, unknowns) makes
// each value the window has no place for none, and one notice names them.
template <class Suunnitelma, class Tarkista>
Suunnitelma HyvaksytytArvot(Suunnitelma s, Tarkista tarkista) {
  TuntemattomatArvot tuntemattomat;
  tarkista(s, tuntemattomat);
  tuntemattomat.ilmoita();
  return s;
}

// The views' parcel line: the parcel, ";  " and its area in hectares.
QString NakymanLohko();

// The trace variables a planning window holds, and setting them.
TraceFertilization IkkunanHivenet(const CropPlanningWindow& w);
void AsetaIkkunanHivenet(CropPlanningWindow& w, const TraceFertilization& h);

}  // namespace ralvo
