#include "plandb/tNurmiSuunnitelma.h"

namespace ralvo {

namespace {

using R = tNurmiSuunnitelma;

const PlanColumn<R> kSarakkeet[] = {
    PLAN_FIELD(iNTarkennuksenTyyppi),
    PLAN_FIELD(dNAnalyysi),
    PLAN_FIELD(sNAnalyysinSelite),
    PLAN_FIELD(iNtarkennusKg),
    PLAN_FIELD(iEuNtarkennusKg),
    PLAN_FIELD(iNurmiOnMonivuotinen),
    PLAN_NEWER(bLannan20kgP, 0),
    PLAN_NEWER(bLannan30kgP, 0),
    PLAN_NEWER(bRuutuLannanP, 0),
    PLAN_LINK(keyNurmi),
    PLAN_LINK(fKeyLohko),
    PLAN_LINK(fKeyLanta),
    PLAN_LINK(fKeySiemen),
    PLAN_LINK(mikaVuosi),
    PLAN_FIELD(sallitutLan),
    PLAN_FIELD(alue),
    PLAN_FIELD(maalajiryhma),
    PLAN_FIELD(KasviList),
    PLAN_FIELD(optTuotantomuoto),
    PLAN_FIELD(korjuukerrat),
    PLAN_FIELD(optIka),
    PLAN_FIELD(iPerustaminenSyksylla),
    PLAN_FIELD(iPerustaminenKesalla),
    PLAN_FIELD(sPerustVuosi),
    PLAN_FIELD(lannanKaytto),
    PLAN_CUT(lblLanta, 85),
    PLAN_FIELD(chkYmpP),
    PLAN_FIELD(chkYmpN),
    PLAN_FIELD(chkKorjausYmpMukaan),
    PLAN_FIELD(siemenenKaytto),
    PLAN_CUT(txtKasvilaji, 25),
    PLAN_NEGATED(lantaN),
    PLAN_NEGATED(lantaP),
    PLAN_NEGATED(lantaK),
    PLAN_NEGATED(lantaEuN),
    PLAN_NEGATED(lantaEuP),
    PLAN_APPLICATION_COLUMNS,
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
    PLAN_FIELD(saantiLanN),
    PLAN_FIELD(saantiLanP),
    PLAN_FIELD(saantiLanK),
    PLAN_FIELD(lblSaantiYhtN),
    PLAN_FIELD(lblSaantiYhtP),
    PLAN_FIELD(lblSaantiYhtK),
    PLAN_FIELD(lblEuSaantiYhtN),
    PLAN_FIELD(lblEuSaantiYhtP),
    PLAN_FIELD(lblTarveYhtN),
    PLAN_FIELD(lblTarveYhtP),
    PLAN_FIELD(lblTarveYhtK),
    PLAN_FIELD(lblEuTarveYhtN),
    PLAN_FIELD(lblEuTarveYhtP),
    PLAN_CUT(txtMuistilappu, 255),
    PLAN_CUT(txtEuSeliteN, 255),
    PLAN_CUT(txtEuSeliteP, 255),
    PLAN_NEWER(sKasvinsuojelu, 60),
    PLAN_NEWER(bLannan15kgP, 0),
    PLAN_FIELD(dHiventenN),
    PLAN_FIELD(dHiventenP),
    PLAN_FIELD(dHiventenK),
};

}  // namespace

std::span<const PlanColumn<tNurmiSuunnitelma>> nurmiSarakkeet() {
  return kSarakkeet;
}

PlanRecord& nurmiTietue() {
  static PlanRecordOf<tNurmiSuunnitelma> tietue(gNurmiSuunnitelma, kSarakkeet);
  return tietue;
}

QString applicationFertilizerText(const QString& nimi, const QString& analyysi, bool valittu,
                                  bool ruutu, bool lisalannoite) {
  if (valittu) {
    if (lisalannoite && !ruutu) return QString();
    return nimi.trimmed() + QStringLiteral("  ") + analyysi;
  }
  return ruutu && !lisalannoite ? QStringLiteral("Ei väkilannoitetta") : QString();
}

}  // namespace ralvo
