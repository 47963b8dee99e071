// SPDX-License-Identifier: MIT
#include "plandb/tViljaSuunnitelma.h"

#include <cmath>

#include "platform/text/Number.h"

namespace ralvo {

namespace {

using R = tViljaSuunnitelma;

// Ties the fields of the cereal plan to the columns of its table and works out what the chosen
// fertilizers supply. The table below lists the fields under the macro that suits each one, such
// as a cut text, a negated value or a newer column. The nutrient step is separate: it reads the
// kilograms and the autumn flag already in the plan and overwrites the four saantiLan fields. So
// lanKg, syysvilKg and syysvilja must be set before it runs, and it must run again when one of
// them changes.
const PlanColumn<R> kSarakkeet[] = {
    PLAN_TRACE_ELEMENT_COLUMNS,
    PLAN_WHOLE(lanNimi0, kViljanLannoitetekstinPituus),
    PLAN_WHOLE(lanNimi1, kViljanLannoitetekstinPituus),
    PLAN_FIELD(sallitutLan),
    PLAN_FIELD(syysvilja),
    PLAN_FIELD(KasviList),
    PLAN_CUT(txtKasvilaji, 25),
    PLAN_FIELD(suojavilja),
    PLAN_FIELD(Multavuus),
    PLAN_FIELD(Esikasvi),
    PLAN_CUT(txtEsikasvi, 25),
    PLAN_FIELD(poutivuus),
    PLAN_FIELD(myohainenKylvo),
    PLAN_NEGATED(lantaN),
    PLAN_NEGATED(lantaP),
    PLAN_NEGATED(lantaK),
    PLAN_NEGATED(lantaNsvKevat),
    PLAN_FIELD(korrenvahvistaja),
    PLAN_FIELD(voimaperaisyys),
    PLAN_FIELD(TotNsyys),
    PLAN_FIELD(TotN),
    PLAN_FIELD(TotP),
    PLAN_FIELD(TotK),
    PLAN_FIELD(lanRuutu),
    PLAN_FIELD(lan2Ruutu),
    PLAN_FIELD(lanInd),
    PLAN_FIELD(lanKg),
    PLAN_FIELD(syysvilInd),
    PLAN_FIELD(syysvilKg),
    PLAN_FIELD(kasviEuNke),
    PLAN_FIELD(kasviEuNsy),
    PLAN_FIELD(kasviEuP),
    PLAN_FIELD(esikasviEuNke),
    PLAN_FIELD(esikasviEuNsy),
    PLAN_FIELD(multavuusEuN),
    PLAN_FIELD(voimaperaisyysN),
    PLAN_FIELD(voimaperaisyysP),
    PLAN_FIELD(myohKylvoEuN),
    PLAN_FIELD(poutivuusEuN),
    PLAN_NEGATED(lantaEuN),
    PLAN_NEGATED(lantaEuNsvKevat),
    PLAN_NEGATED(lantaEuP),
    PLAN_FIELD(ruutuYmpN),
    PLAN_FIELD(ruutuYmpP),
    PLAN_FIELD(ruutuLajikeN),
    PLAN_CUT(lajikenimi, 20),
    PLAN_FIELD(lajikeN),
    PLAN_FIELD(lajikeYmpN),
    PLAN_FIELD(edVuodenN),
    PLAN_FIELD(edVuodenEuN),
    PLAN_FIELD(edVuodenP),
    PLAN_FIELD(edVuodenEuP),
    PLAN_FIELD(edVuodenK),
    PLAN_FIELD(ruutuYmpEhdonMukaan),
    PLAN_NEGATED(seurVuodenN),
    PLAN_NEGATED(seurVuodenP),
    PLAN_NEGATED(seurVuodenK),
    PLAN_NEGATED(seurVuodenEuN),
    PLAN_NEGATED(seurVuodenEuP),
    PLAN_FIELD(tarveNsvKevat),
    PLAN_FIELD(tarveN),
    PLAN_FIELD(tarveP),
    PLAN_FIELD(tarveK),
    PLAN_FIELD(tarveEuNsvKevat),
    PLAN_FIELD(tarveEuN),
    PLAN_FIELD(tarveEuP),
    PLAN_FIELD(saantiLanN),
    PLAN_FIELD(saantiLanP),
    PLAN_FIELD(saantiLanK),
    PLAN_FIELD(saantiLanNsvKevat),
    PLAN_FIELD(txtVoimaperaisyys),
    PLAN_NEWER(bLannan15kgP, 0),
    PLAN_NEWER(sLajikkeenMaalaji, 20),
    PLAN_NEWER(sLajikkeenAlue, 20),
    PLAN_CROP_PLAN_COLUMNS(keyVilja, 0),
};

// Int(per cent / 100 x kg + 0.5) of the decimals the card and the window
// show, as the window rounds it.
std::int16_t ravinne(float prosentti, float kg) {
  // For example 20 per cent of 212 kg is 42.4 and gives 42, while 213 kg is 42.6 and gives 43.
  return text::cint(
      text::roundFigure(text::shownDecimal(prosentti) / 100 * text::shownDecimal(kg)));
}

}  // namespace

PLAN_RECORD_ACCESSORS(tViljaSuunnitelma, gViljaSuunnitelma, viljaSarakkeet, viljaTietue)

void AsetaLannoitteidenRavinteet(tViljaSuunnitelma& s, const LannoitteenPitoisuudet* lannoite1,
                                 const LannoitteenPitoisuudet* lannoite2) {
  // All four sums start from zero, so a fertilizer that is not chosen leaves nothing behind from
  // an earlier call, and the additions for fertilizer 2 do not pile up when the call is repeated.
  s.saantiLanN = s.saantiLanP = s.saantiLanK = s.saantiLanNsvKevat = 0;
  if (lannoite1) {
    s.saantiLanN = ravinne(lannoite1->N, s.lanKg);
    s.saantiLanP = ravinne(lannoite1->P, s.lanKg);
    s.saantiLanK = ravinne(lannoite1->K, s.lanKg);
  }
  // Each fertilizer is rounded on its own before the sums are made: 10.4 and 10.4 give 10 + 10 =
  // 20, not the 21 of a rounded 20.8.
  if (lannoite2) {
    const std::int16_t n2 = ravinne(lannoite2->N, s.syysvilKg);
    // The N of fertilizer 2 goes to one field only. With 30 from fertilizer 1 and 40 from
    // fertilizer 2, an autumn cereal gets saantiLanN 30 and saantiLanNsvKevat 40; another crop
    // gets 70 and 0.
    if (s.syysvilja != 0)
      s.saantiLanNsvKevat = n2;
    else
      s.saantiLanN = text::cint(s.saantiLanN + n2);
    // P and K have no separate spring field, so both fertilizers are added together for autumn
    // cereals too.
    s.saantiLanP = text::cint(s.saantiLanP + ravinne(lannoite2->P, s.syysvilKg));
    s.saantiLanK = text::cint(s.saantiLanK + ravinne(lannoite2->K, s.syysvilKg));
  }
}

}  // namespace ralvo
