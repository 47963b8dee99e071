// SPDX-License-Identifier: MIT
#include "plandb/tNurmiSuunnitelma.h"

namespace ralvo {

namespace {

using R = tNurmiSuunnitelma;

// Ties the grassland plan to its stored row through a table of columns, and composes the text that
// describes the fertilizer of one application. The text function reads no plan; it works from its
// arguments alone.
const PlanColumn<R> kSarakkeet[] = {
    PLAN_FIELD(iNurmiOnMonivuotinen),
    PLAN_NEWER(bLannan20kgP, 0),
    PLAN_NEWER(bLannan30kgP, 0),
    PLAN_NEWER(bRuutuLannanP, 0),
    PLAN_CARRY_OVER_COLUMNS,
    PLAN_FIELD(sallitutLan),
    PLAN_FIELD(KasviList),
    PLAN_FIELD(optTuotantomuoto),
    PLAN_FIELD(korjuukerrat),
    PLAN_FIELD(optIka),
    PLAN_FIELD(iPerustaminenSyksylla),
    PLAN_FIELD(iPerustaminenKesalla),
    PLAN_FIELD(sPerustVuosi),
    PLAN_FIELD(chkYmpP),
    PLAN_FIELD(chkYmpN),
    PLAN_FIELD(chkKorjausYmpMukaan),
    PLAN_CUT(txtKasvilaji, 25),
    PLAN_NEGATED(lantaN),
    PLAN_NEGATED(lantaP),
    PLAN_APPLICATION_COLUMNS,
    PLAN_APPLICATION_TOTAL_COLUMNS,
    PLAN_FIELD(lblEuSaantiYhtN),
    PLAN_FIELD(lblEuSaantiYhtP),
    PLAN_FIELD(lblEuTarveYhtN),
    PLAN_FIELD(lblEuTarveYhtP),
    PLAN_NEWER(bLannan15kgP, 0),
    PLAN_CROP_PLAN_COLUMNS(keyNurmi, 255),
};

}  // namespace

PLAN_RECORD_ACCESSORS(tNurmiSuunnitelma, gNurmiSuunnitelma, nurmiSarakkeet, nurmiTietue)

QString applicationFertilizerText(const QString& nimi, const QString& analyysi, bool valittu,
                                  bool ruutu, bool lisalannoite) {
  // A selected fertilizer takes precedence, so the text for no fertilizer can appear only when
  // nothing is selected.
  if (valittu) {
    // A supplementary fertilizer is named only when ruutu is set, while an ordinary one is named
    // either way.
    if (lisalannoite && !ruutu) return QString();
    return nimi.trimmed() + QStringLiteral("  ") + analyysi;
  }
  // With nothing selected, a supplementary fertilizer gives an empty text even when ruutu is set.
  return ruutu && !lisalannoite ? QStringLiteral("Ei väkilannoitetta") : QString();
}

}  // namespace ralvo
