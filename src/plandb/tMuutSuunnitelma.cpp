// SPDX-License-Identifier: MIT
#include "plandb/tMuutSuunnitelma.h"

namespace ralvo {

namespace {

using R = tMuutSuunnitelma;

// The five memory-only fields have no entry.
const PlanColumn<R> kSarakkeet[] = {
    PLAN_CARRY_OVER_COLUMNS,
    PLAN_TRACE_ELEMENT_COLUMNS,
    PLAN_FIELD(sallitutLannoitteet),
    PLAN_FIELD(chkLannoite),
    PLAN_CUT(lanNimi, 30),
    PLAN_FIELD(lanInd),
    PLAN_FIELD(lanKg),
    PLAN_FIELD(chk2Lannoite),
    PLAN_CUT(lan2Nimi, 30),
    PLAN_FIELD(lan2Ind),
    PLAN_FIELD(lan2Kg),
    PLAN_FIELD(saantiLanN),
    PLAN_FIELD(saantiLanP),
    PLAN_FIELD(saantiLanK),
    PLAN_NEGATED(lblLantaN),
    PLAN_NEGATED(lblLantaP),
    PLAN_NEGATED(lblLantaK),
    PLAN_NEGATED(lblEuLantaN),
    PLAN_NEGATED(lblEuLantaP),
    PLAN_FIELD(lstKasvi),
    PLAN_CUT(txtKasvilaji, 50),
    PLAN_FIELD(lstEsikasvi),
    PLAN_CUT(txtEsikasvi, 25),
    PLAN_FIELD(optPerunanSatotaso),
    PLAN_FIELD(captPerunanSatotaso),
    PLAN_FIELD(chkYmpP),
    PLAN_FIELD(chkVaihdaYmp),
    PLAN_FIELD(chkErikoislannoite),
    PLAN_FIELD(txtVapaaN),
    PLAN_FIELD(txtVapaaP),
    PLAN_FIELD(txtVapaaK),
    PLAN_FIELD(txtEuVapaaN),
    PLAN_FIELD(txtEuVapaaP),
    PLAN_FIELD(tarveN),
    PLAN_FIELD(tarveP),
    PLAN_FIELD(tarveK),
    PLAN_FIELD(tarveEuN),
    PLAN_FIELD(tarveEuP),
    PLAN_FIELD(txtSummaN),
    PLAN_FIELD(txtSummaP),
    PLAN_FIELD(txtSummaK),
    PLAN_NEWER(bLannan15kgP, 0),
    PLAN_CROP_PLAN_COLUMNS(keyMuut, 0),
};

}  // namespace

// Ties the plan for other field crops to its stored row and packs the special-fertilizer choices
// into one number. The column table decides which fields are stored, so a new field that must
// survive a save needs an entry there as well as in the struct. The packing function touches no
// plan: its caller has to put the result into chkErikoislannoite.
PLAN_RECORD_ACCESSORS(tMuutSuunnitelma, gMuutSuunnitelma, muutSarakkeet, muutTietue)

std::int16_t erikoislannoitteet(bool peruna, bool juurikas, bool puutarha) {
  // Each box has its own decimal digit, so the sum stays unambiguous: potato and horticultural
  // give 1 + 0 + 100 = 101, no box gives 0, and all three give 111, the highest value.
  return std::int16_t((peruna ? 1 : 0) + (juurikas ? 10 : 0) + (puutarha ? 100 : 0));
}

}  // namespace ralvo
