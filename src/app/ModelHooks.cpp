// SPDX-License-Identifier: MIT
#include "app/ModelHooks.h"

#include "commands/forms/frmMallit.h"
#include "cropforms/cereal/forms/Viljat.h"
#include "cropforms/grassland/forms/frmNurmet.h"
#include "cropforms/models/basMallit.h"
#include "cropforms/othercrops/forms/frmMuut.h"
#include "plandb/tLohko.h"
#include "planwindow/PlanWindowHooks.h"

namespace ralvo {
namespace {

// Gives the three crop windows one template handler for the model dialog, and has the plan
// window's hooks drop the models and the dialog. The handler reads the area from gLohko when it
// runs, so the dialog gets the parcel current at that moment.
template <class Ikkuna>
void naytaIkkunanMallit(Ikkuna& ikkuna) {
  frmMallit::NaytaMallit(ikkuna, double(gLohko.Pala));
}

}  // namespace

void kytkeMallit() {
  Viljat::kytkennat().komennot.insert(QStringLiteral("cmdMallit"), naytaIkkunanMallit<Viljat>);
  frmMuut::kytkennat().komennot.insert(QStringLiteral("cmdMallit"), naytaIkkunanMallit<frmMuut>);
  frmNurmet::kytkennat().mallit = naytaIkkunanMallit<frmNurmet>;
  auto& k = suunnitelmaikkunanKytkennat();
  k.poistaKaikkiMallit = PoistaKaikkiMallit;
  // The earlier hook is captured before the slot is overwritten and runs first, so closing steps
  // set by others stay in the chain.
  k.puraIkkunat = [muut = k.puraIkkunat] {
    if (muut) muut();
    frmMallit::pura();
  };
}

}  // namespace ralvo
