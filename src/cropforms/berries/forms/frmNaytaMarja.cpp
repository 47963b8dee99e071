// SPDX-License-Identifier: MIT
#include "cropforms/berries/forms/frmNaytaMarja.h"

#include "cropforms/frame/forms/SuunnitelmanNakyma.h"

#include "cropforms/berries/MarjaPerustelut.h"
#include "plandb/tMarjaSuunnitelma.h"

namespace ralvo {

// Shows the stored berry plan as a form that is filled once, in the constructor. The plan's texts
// are first prepared as one set and then handed field by field to a layout helper working on this
// dialog. The static entry keeps the view on the stack, so it lives exactly as long as its modal
// run.
frmNaytaMarja::frmNaytaMarja(QWidget* omistaja) : QDialog(omistaja) {
  setObjectName(QStringLiteral("frmNaytaMarja"));
  const tMarjaSuunnitelma& s = gMarjaSuunnitelma;
  const tNaytaMarjaTekstit v = NaytaMarjaTekstit(s);
  SuunnitelmanNakyma n(this);
  n.kentta(QStringLiteral("Lohko:"), QStringLiteral("lblLohko"), v.lblLohko);
  n.luokkakuvat();
  n.kentta(QStringLiteral("Kasvi:"), QStringLiteral("lblKasvi"), v.lblKasvi);
  n.kentta(QStringLiteral("Laji tai lajike:"), QStringLiteral("lblLajike"), v.lblLajike);
  n.kentta(QStringLiteral("Karjanlanta:"), QStringLiteral("lblLanta"), v.lblLanta);
  // The index is zero-based but captions and object names count from one: k = 0 gives "1.
  // lannoituskerta:" and lblLannoite1.
  for (int k = 0; k < 3; ++k)
    n.kentta(QString::number(k + 1) + QStringLiteral(". lannoituskerta:"),
             QStringLiteral("lblLannoite%1").arg(k + 1), v.lblLannoite[size_t(k)]);
  n.kentta(QStringLiteral("Täydennyslannoite:"), QStringLiteral("lblTaydennyslannoite"),
           v.lblTaydennyslannoite);
  n.kentta(QStringLiteral("Hivenlannoitteet:"), QStringLiteral("lblHivenet"), v.lblHivenet);
  n.kentta(QStringLiteral("Siemen:"), QStringLiteral("lblSiemen"), v.lblSiemen);
  n.sarakeotsikot();
  // Tarve and Saanti pass nullptr in place of a second set of figures; the next-year row is the
  // one that supplies both.
  n.luvut(QStringLiteral("Tarve"), "lblTarve", v.lblTarve.data(), "lblEuTarve", nullptr);
  n.luvut(QStringLiteral("Saanti"), "lblSaanti", v.lblSaanti.data(), "lblEusaanti", nullptr);
  n.luvut(QStringLiteral("Seuraavalle vuodelle"), "lblSeurVuodelle", v.lblSeurVuodelle.data(),
          "lblSeurVuodelleEu", v.lblSeurVuodelleEu.data());
  n.lopeta(v.muistilappuOn, s.txtMuistilappu);
}

void frmNaytaMarja::NaytaMarja(QWidget* omistaja) {
  frmNaytaMarja nakyma(omistaja);
  nakyma.exec();
}

}  // namespace ralvo
