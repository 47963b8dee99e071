// SPDX-License-Identifier: MIT
#pragma once
// The cereal window's state copied into its plan record on OK and back
// when a stored plan is opened. The record holds manure values and the
// next-year corrections with their sign reversed; the binding reverses them
// here and nowhere else.

#include "cropforms/cereal/ViljaPerustelut.h"
#include "cropforms/cereal/ViljaTila.h"
#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"

namespace ralvo {

// The state's fields and both fertilizer slots into the record. The texts
// made from the catalogue (fertilizer names, justification, memo) are left
// to the caller.
void TallennaViljaTilaan(const tViljaTila& t, tViljaSuunnitelma& s);

// The record's fields back into the state and the slots, under the tag; the
// remaining support limits are summed again from the filled values.
void TaytaViljaTilasta(const tViljaSuunnitelma& s, tViljaTila& t);

// The remaining support limits lblEuN, lblEuP and lblEuSyysN from the limit
// column as it stands.
void LaskeJaljellaOlevatRajat(tViljaTila& t);

}  // namespace ralvo

namespace ralvo {

// OK: the whole store of the window into the record: the binding, the
// allowed-fertilizer flags, the fertilizer names and nutrients, the manure
// names and note before the memo (the note shortened to fit), and the
// justification texts (current texts from plan version 5 on).
void TallennaFrmViljat(const tViljaTila& t, tViljaSuunnitelma& s);

// Fills the state from a stored plan: the crop choice, the variety N and
// the conditions run under the tag and fetch the needs afresh, then the
// stored values, the captions and the memo (without the manure note); last
// the supply.
void TaytaFrmViljat(const tViljaSuunnitelma& s, tViljaTila& t);

// The seed caption: seed 1 and its kg/ha, then the separator and seed 2
// when named; empty without seed 1.
QString ViljanSiemenTeksti(const tSiemenSuunnitelma& siemen, const QString& erotin);

// A stored crop, previous crop, region or soil group outside its list
// becomes 0 ("-"), and a fertilizer key the catalogue lacks none, with a
// notice naming what was unknown.
tViljaSuunnitelma ViljanHyvaksytytIndeksit(const tViljaSuunnitelma& talletettu);

// What the justification texts read besides the state.
tPerustelunTiedot ViljanPerustelunTiedot(const tViljaTila& t);
// "Perustele": the current texts written into gViljaSuunnitelma at once and
// shown one after the other; without a crop the information to show.
QString PerusteleViljanLannoitus(const tViljaTila& t);

// The captions of the stored fertilizers as the fill writes them.
void ViljanLannoiteotsikot(const tViljaSuunnitelma& s, tViljaTila& t);

}  // namespace ralvo
