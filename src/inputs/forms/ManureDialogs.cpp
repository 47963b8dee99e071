// SPDX-License-Identifier: MIT
#include "inputs/forms/ManureDialogs.h"

#include <functional>
#include <utility>

#include "inputs/forms/frmLanta.h"
#include "inputs/forms/frmMikaLevityskerta.h"
#include "inputs/forms/frmNaytaLanta.h"
#include "inputs/forms/frmPoistaLanta.h"
#include "planwindow/PlanWindowHooks.h"

namespace ralvo {

// The answer is not returned by the form's own method but read from its pubKumpiPainike, so the
// read has to follow the call.
std::int16_t AvaaLantalomake(Suunnitteluikkuna ikkuna, double lblN, double lblP, double lblK,
                             double lblEuN, double lblEuP, std::int16_t pPakotettuLevityskerta,
                             QWidget* omistaja) {
  frmLanta& f = frmLanta::lomake(omistaja);
  f.AvaaLantalomake(ikkuna, lblN, lblP, lblK, lblEuN, lblEuP, pPakotettuLevityskerta);
  return f.pubKumpiPainike;
}

// Creates no form here: the static method gets the arguments unchanged, and its number goes back
// to the caller as it is.
std::int16_t MilleLannanlevityskerralle(std::int16_t suurinMahdollinen, Suunnitteluikkuna ikkuna,
                                        bool vbLisaaPerustamisenLevityskerta, QWidget* omistaja) {
  return frmMikaLevityskerta::MilleLannanlevityskerralle(suurinMahdollinen, ikkuna,
                                                         vbLisaaPerustamisenLevityskerta, omistaja);
}

void NaytaLannat(QWidget* omistaja) {
  frmNaytaLanta::NaytaLannat(omistaja);
}

// The meaning of the number is set by frmPoistaLanta; nothing is checked or converted on the way.
std::int16_t NaytaPoistaLanta(QWidget* omistaja) {
  return frmPoistaLanta::NaytaPoistaLanta(omistaja);
}

}  // namespace ralvo
