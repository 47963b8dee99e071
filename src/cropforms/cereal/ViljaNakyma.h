// SPDX-License-Identifier: MIT
#pragma once
// The texts of the read-only view of a stored cereal plan.

#include <QString>
#include <array>

#include "plandb/tSiemenSuunnitelma.h"
#include "plandb/tViljaSuunnitelma.h"

namespace ralvo {

struct tViljaNakyma {
  QString lblLohko, lblKasvi, lblEsikasvi, lblLanta, lblKorrenvahvistaja;
  QString lblLannoite1, lblSyysOtsikko, lblLannoite2, lblHivenet;
  QString lblSiemen0, lblSiemen1, lblSatotaso;
  // Need and supply: N, P, K and the autumn plan's spring N (3); limit
  // column N, P and spring N (2), that one shown only for an autumn plan.
  std::array<QString, 4> lblTarve, lblSaanti;
  std::array<QString, 3> lblEuTarve, lblEuSaanti;
  bool euSarake2Nakyvissa = false;
  std::array<QString, 3> lblSeurVuodelle;
  std::array<QString, 2> lblSeurVuodelleEu;
  bool muistilappuOn = false;
};

// The view of the plan; a stored crop, previous crop or fertilizer the
// lists lack shows "-" (the caller gives the notice).
tViljaNakyma ViljanNakyma(const tViljaSuunnitelma& s, const tSiemenSuunnitelma& siemen);

}  // namespace ralvo
