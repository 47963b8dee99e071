// SPDX-License-Identifier: MIT
#include "app/PlanFileHooks.h"

#include "frame/forms/Ohjelma.h"
#include "frame/forms/frmSuunMuutos.h"
#include "frame/forms/frmSuunnitelmanVersio.h"
#include "frame/forms/frmTiedostot.h"
#include "planwindow/PlanOpenChecks.h"

namespace ralvo {

// Fills four of the start window's hooks with plan-file functions: two through lambdas, two by
// storing the function's address. The copy hook turns the string from TeeVarmuuskopio into a yes
// or no, an empty string meaning that no copy was made.
void kytkeTiedostonhoito(tKytkennat& k) {
  k.tallennaNimella = [](const QString& polku) {
    return !frmTiedostot::TeeVarmuuskopio(polku).isEmpty();
  };
  k.muutaSuunnitelmaa = [](const QString& teksti, const QString& polku, std::optional<int> avain) {
    frmSuunMuutos::NaytaSuunMuutos(teksti, polku, avain);
  };
  k.avausHyvaksyy = &AvausHyvaksyy;
  k.teeVersio = &frmSuunnitelmanVersio::TeeVersio;
}

}  // namespace ralvo
