// SPDX-License-Identifier: MIT
#include "app/TulostusHooks.h"

#include "planwindow/PlanWindowState.h"
#include "planwindow/forms/frmLannoitus.h"
#include "records/forms/frmTulostus.h"

namespace ralvo {

// Binds the print button's command name to the printing of the open plan, whose path is read when
// the command runs.
void kytkeTulostus() {
  suunnitelmaikkunanKytkennat().komennot.insert(
      QStringLiteral("cmdPainike_2"), [](frmLannoitus& ikkuna) {
        frmTulostus::TulostaLannoitussuunnitelma(gSuunnitelmaikkuna.pubDBPolku, &ikkuna);
      });
}

}  // namespace ralvo
