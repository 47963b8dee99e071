// SPDX-License-Identifier: MIT
#include "cropforms/othercrops/forms/frmNaytaMuut.h"

#include "cropforms/frame/forms/SuunnitelmanNakyma.h"

#include "cropforms/othercrops/MuutTallennus.h"

namespace ralvo {

// Builds the read-only plan dialog in one pass: NaytaMuutTekstit turns the stored plan into
// finished texts, and SuunnitelmanNakyma lays them out as labelled rows, then number columns, then
// the memo. The plan is read only here, so a later change to it does not reach an open view.
frmNaytaMuut::frmNaytaMuut(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNaytaMuut"));
  const tMuutSuunnitelma& s = gMuutSuunnitelma;
  const tNaytaMuutTekstit v = NaytaMuutTekstit(s);
  SuunnitelmanNakyma n(this);
  n.kentta(QStringLiteral("Lohko:"), QStringLiteral("lblLohko"), v.lblLohko);
  n.luokkakuvat();
  n.kentta(QStringLiteral("Kasvi:"), QStringLiteral("lblKasvi"), v.lblKasvi);
  n.kentta(QStringLiteral("Esikasvi:"), QStringLiteral("lblEsikasvi"), v.lblEsikasvi);
  n.kentta(QStringLiteral("Karjanlanta:"), QStringLiteral("lblLanta"), v.lblLanta);
  // Fertilizer texts are taken from index 1 to 3, matching the numbers in the label names.
  n.kentta(QStringLiteral("Lannoite:"), QStringLiteral("lblLannoite_1"), v.lblLannoite[1]);
  n.kentta(QStringLiteral("Täydennyslannoite:"), QStringLiteral("lblLannoite_2"), v.lblLannoite[2]);
  n.kentta(QStringLiteral("Hivenlannoitteet:"), QStringLiteral("lblLannoite_3"), v.lblLannoite[3]);
  n.kentta(QStringLiteral("Siemen:"), QStringLiteral("lblSiemen0"), v.lblSiemen0);
  n.kentta(QString(), QStringLiteral("lblSiemen1"), v.lblSiemen1);
  n.sarakeotsikot();
  // Plain pointers into v are passed, so v has to live until the rows are filled.
  n.luvut(QStringLiteral("Tarve"), "lblTarve", v.lblTarve.data(), "lblEuTarve",
          v.lblEuTarve.data());
  n.luvut(QStringLiteral("Saanti"), "lblSaanti", v.lblSaanti.data(), "lblEusaanti",
          v.lblEusaanti.data());
  n.luvut(QStringLiteral("Seuraavalle vuodelle"), "lblSeurVuodelle", v.lblSeurVuodelle.data(),
          "lblSeurVuodelleEu", v.lblSeurVuodelleEu.data());
  n.lopeta(v.muistilappuOn, s.txtMuistilappu);
}

void frmNaytaMuut::NaytaMuut(QWidget* omistaja) {
  // exec() blocks until the dialog closes, so a local object is enough and needs no delete.
  frmNaytaMuut nakyma(omistaja);
  nakyma.exec();
}

}  // namespace ralvo
