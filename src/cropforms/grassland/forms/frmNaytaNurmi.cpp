// SPDX-License-Identifier: MIT
#include "cropforms/grassland/forms/frmNaytaNurmi.h"

#include "cropforms/frame/forms/SuunnitelmanNakyma.h"

#include "cropforms/grassland/NurmiTallennus.h"

namespace ralvo {

// Builds a summary of the stored grassland plan that is never refreshed. The constructor does all
// the work: it takes an accepted copy of the global plan, turns it into display texts and hands
// them row by row to a layout helper. The global plan must therefore be in place before the dialog
// is made.
frmNaytaNurmi::frmNaytaNurmi(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNaytaNurmi"));
  // Unknown indexes and keys show as none, with the notice.
  const tNurmiSuunnitelma s = NurmenHyvaksytytArvot(gNurmiSuunnitelma);
  const tNaytaNurmiTekstit v = NaytaNurmiTekstit(s);
  SuunnitelmanNakyma n(this);
  n.kentta(QStringLiteral("Lohko: "), QStringLiteral("lblLohko"), v.lblLohko);
  n.luokkakuvat();
  n.kentta(QStringLiteral("Viljelykasvi:"), QStringLiteral("lblKasvi"), v.lblKasvi);
  n.kentta(QStringLiteral("Tuotantomuoto:"), QStringLiteral("lblTuotantomuoto"),
           v.lblTuotantomuoto);
  n.kentta(QStringLiteral("Lannan käyttö:"), QStringLiteral("lblLanta"), v.lblLanta);
  n.kentta(QStringLiteral("1. lannoituskerta:"), QStringLiteral("lblLannoite1"), v.lblLannoite[0]);
  n.kentta(QStringLiteral("2. lannoituskerta: "), QStringLiteral("lblLannoite2"), v.lblLannoite[1]);
  n.kentta(QStringLiteral("3. lannoituskerta:"), QStringLiteral("lblLannoite3"), v.lblLannoite[2]);
  n.kentta(QStringLiteral("Täydennyslan."), QStringLiteral("lblTaydennyslannoite"),
           v.lblTaydennyslannoite);
  n.kentta(QStringLiteral("Hivenlannoite"), QStringLiteral("lblHivenet"), v.lblHivenet);
  n.kentta(QStringLiteral("Siemen"), QStringLiteral("lblSiemen"), v.lblSiemen);
  n.sarakeotsikot();
  // The arrays go over as bare pointers with no length, so what the helper reads must fit the
  // arrays in v.
  n.luvut(QStringLiteral("Saanti,"), "lblSaanti", v.lblSaanti.data(), "lblEusaanti",
          v.lblEusaanti.data());
  n.luvut(QStringLiteral("Tarve,"), "lblTarve", v.lblTarve.data(), "lblEuTarve",
          v.lblEuTarve.data());
  n.luvut(QStringLiteral("Siirtyvä N, P-, K-tase"), "lblSeurVuodelle", v.lblSeurVuodelle.data(),
          "lblSeurVuodelleEu", v.lblSeurVuodelleEu.data());
  // The flag comes with the texts, the note itself from the accepted copy s.
  n.lopeta(v.muistilappuOn, s.txtMuistilappu);
}

void frmNaytaNurmi::NaytaNurmi(QWidget* omistaja) {
  // The dialog lives on the stack; exec() returns once it is closed, and its controls go with it.
  frmNaytaNurmi nakyma(omistaja);
  nakyma.exec();
}

}  // namespace ralvo
