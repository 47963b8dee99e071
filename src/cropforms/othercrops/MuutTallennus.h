// SPDX-License-Identifier: MIT
#pragma once
// The other-crops window's reset for a new plan, its store into the plan
// record on OK, the fill from a stored record, and the texts of the
// read-only view. The record holds manure values and next-year corrections
// with their sign reversed; the binding reverses them here and nowhere else.

#include <QString>
#include <array>

#include "cropforms/othercrops/MuutTila.h"
#include "plandb/tMuutSuunnitelma.h"

namespace ralvo {

// A fresh state for a new plan of gLohko: settings and the window-lifetime
// values kept, the saved mask taken, region and soil group from the plan
// window and the parcel, crop "-" (its manure removed), both slots empty.
void NollaaFrmMuut(tMuutTila& t);
// "Muut kasvit (" parcel ", " growing-parcel id ": " area " ha. )".
QString MuutOtsikko();

// The state's fields, both slots and the memo into the record; the
// justification texts last. No (record untouched) when the memo is too long.
// The trace elements are the window's and bound by the caller.
bool TallennaFrmMuut(const tMuutTila& t, const QString& muistilappu, tMuutSuunnitelma& s);

// Fills the state from a stored record (gLannat and gSiemenSuunnitelma read
// with it). Returns the memo.
QString TaytaFrmMuut(const tMuutSuunnitelma& talletettu, tMuutTila& t);

// Stored values outside their lists (crop, previous crop, region, soil
// group, special-fertilizer code, fertilizer keys) become none, with one
// notice naming them.
tMuutSuunnitelma MuunHyvaksytytArvot(const tMuutSuunnitelma& talletettu);

// The read-only view "Lannoitussuunnitelma".
struct tNaytaMuutTekstit {
  QString lblLohko, lblKasvi, lblEsikasvi, lblLanta;
  std::array<QString, 4> lblLannoite;  // 1, 2, 3 used
  QString lblSiemen0, lblSiemen1;
  std::array<QString, 3> lblSaanti, lblTarve, lblSeurVuodelle;
  std::array<QString, 2> lblEusaanti, lblEuTarve, lblSeurVuodelleEu;
  bool muistilappuOn = false;
};
tNaytaMuutTekstit NaytaMuutTekstit(const tMuutSuunnitelma& s);

}  // namespace ralvo
