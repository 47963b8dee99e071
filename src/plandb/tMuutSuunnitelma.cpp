#include "plandb/tMuutSuunnitelma.h"

namespace ralvo {

namespace {

using R = tMuutSuunnitelma;

// The five memory-only fields have no entry.
const PlanColumn<R> kSarakkeet[] = {
    PLAN_LINK(keyMuut),
    PLAN_LINK(fKeyLohko),
    PLAN_LINK(fKeyLanta),
    PLAN_LINK(fKeySiemen),
    PLAN_FIELD(iNTarkennuksenTyyppi),
    PLAN_FIELD(dNAnalyysi),
    PLAN_FIELD(sNAnalyysinSelite),
    PLAN_FIELD(iNtarkennusKg),
    PLAN_FIELD(iEuNtarkennusKg),
    PLAN_LINK(mikaVuosi),
    PLAN_FIELD(sallitutLannoitteet),
    PLAN_FIELD(chkLannoite),
    PLAN_CUT(lanNimi, 30),
    PLAN_FIELD(lanInd),
    PLAN_FIELD(lanKg),
    PLAN_FIELD(chk2Lannoite),
    PLAN_CUT(lan2Nimi, 30),
    PLAN_FIELD(lan2Ind),
    PLAN_FIELD(lan2Kg),
    PLAN_FIELD(chkHivenet),
    PLAN_CUT(BLanNimi, 25),
    PLAN_FIELD(BLanKg),
    PLAN_CUT(CuLanNimi, 25),
    PLAN_FIELD(CuLanKg),
    PLAN_CUT(ZnLanNimi, 25),
    PLAN_FIELD(ZnLanKg),
    PLAN_CUT(MnLanNimi, 25),
    PLAN_FIELD(MnLanKg),
    PLAN_CUT(MgLanNimi, 25),
    PLAN_FIELD(MgLanKg),
    PLAN_FIELD(saantiLanN),
    PLAN_FIELD(saantiLanP),
    PLAN_FIELD(saantiLanK),
    PLAN_FIELD(lannanKaytto),
    PLAN_NEGATED(lblLantaN),
    PLAN_NEGATED(lblLantaP),
    PLAN_NEGATED(lblLantaK),
    PLAN_NEGATED(lblEuLantaN),
    PLAN_NEGATED(lblEuLantaP),
    PLAN_CUT(lblLanta, 85),
    PLAN_FIELD(alue),
    PLAN_FIELD(maalajiryhma),
    PLAN_FIELD(lstKasvi),
    PLAN_CUT(txtKasvilaji, 50),
    PLAN_FIELD(lstEsikasvi),
    PLAN_CUT(txtEsikasvi, 25),
    PLAN_FIELD(optPerunanSatotaso),
    PLAN_FIELD(captPerunanSatotaso),
    PLAN_FIELD(chkYmpP),
    PLAN_FIELD(chkVaihdaYmp),
    PLAN_FIELD(chkErikoislannoite),
    PLAN_FIELD(siemenenKaytto),
    PLAN_FIELD(txtVapaaN),
    PLAN_FIELD(txtVapaaP),
    PLAN_FIELD(txtVapaaK),
    PLAN_FIELD(txtEuVapaaN),
    PLAN_FIELD(txtEuVapaaP),
    PLAN_NEGATED(txtSeurVuodenN),
    PLAN_NEGATED(txtSeurVuodenP),
    PLAN_NEGATED(txtSeurVuodenK),
    PLAN_NEGATED(lblSeurVuodenEuN),
    PLAN_NEGATED(lblSeurVuodenEuP),
    PLAN_FIELD(txtEdVuodenKorjausN),
    PLAN_FIELD(txtEdVuodenKorjausP),
    PLAN_FIELD(txtEdVuodenKorjausK),
    PLAN_FIELD(txtEdVuodenEuKorjausN),
    PLAN_FIELD(txtEdVuodenEuKorjausP),
    PLAN_FIELD(tarveN),
    PLAN_FIELD(tarveP),
    PLAN_FIELD(tarveK),
    PLAN_FIELD(tarveEuN),
    PLAN_FIELD(tarveEuP),
    PLAN_FIELD(txtSummaN),
    PLAN_FIELD(txtSummaP),
    PLAN_FIELD(txtSummaK),
    PLAN_CUT(txtMuistilappu, 255),
    PLAN_FIELD(txtEuSeliteN),
    PLAN_FIELD(txtEuSeliteP),
    PLAN_NEWER(sKasvinsuojelu, 60),
    PLAN_NEWER(bLannan15kgP, 0),
    PLAN_FIELD(dHiventenN),
    PLAN_FIELD(dHiventenP),
    PLAN_FIELD(dHiventenK),
};

}  // namespace

std::span<const PlanColumn<tMuutSuunnitelma>> muutSarakkeet() {
  return kSarakkeet;
}

PlanRecord& muutTietue() {
  static PlanRecordOf<tMuutSuunnitelma> tietue(gMuutSuunnitelma, kSarakkeet);
  return tietue;
}

std::int16_t erikoislannoitteet(bool peruna, bool juurikas, bool puutarha) {
  return std::int16_t((peruna ? 1 : 0) + (juurikas ? 10 : 0) + (puutarha ? 100 : 0));
}

}  // namespace ralvo
