// SPDX-License-Identifier: MIT
#include "app/NewPlanHooks.h"

#include "commands/forms/frmUusiSuunnitelma.h"
#include "frame/RollOverQuestions.h"
#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmKysySiirto.h"
#include "frame/forms/frmMistaLannoiteLuetaan.h"
#include "inputs/forms/frmLantaVaroitus.h"
#include "planwindow/forms/frmLannoitus.h"
#include "planwindow/forms/frmSuunnitteluvuosi.h"

namespace ralvo {

// Fills the new-plan hook and the shared set of question hooks with lambdas that forward to the
// dialogs' static functions, so callers can ask without naming a dialog class. The new-plan hook
// takes its result not from the dialog but from whether a plan window exists afterwards.
void kytkeUusiSuunnitelma(tKytkennat& kytkennat) {
  kytkennat.uusiSuunnitelma = [] {
    frmUusiSuunnitelma::TeeUusiSuunnitelma();
    return frmLannoitus::nykyinen() != nullptr;
  };
  tValintaikkunat& k = valintaikkunat();
  k.minkaVuodenTase = [] { return frmMistaLannoiteLuetaan::MinkaVuodenTase(); };
  k.siirretaankoKartanLiitokset = [] {
    return frmMistaLannoiteLuetaan::SiirretaankoKartanLiitokset();
  };
  k.kysyHistoriasiirrot = [] { return frmKysySiirto::KysyHistoriasiirrot(); };
  k.kysyVuosi = [] { return frmSuunnitteluvuosi::KysyVuosi(); };
  k.naytaVaroitus = [] { frmLantaVaroitus::NaytaVaroitus(); };
}

}  // namespace ralvo
