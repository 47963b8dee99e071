// SPDX-License-Identifier: MIT
#include "app/SeedAndAutumnManureHooks.h"

#include <functional>
#include <utility>

#include "inputs/forms/Siemen.h"
#include "inputs/forms/frmSyyslannat.h"
#include "planwindow/PlanWindowHooks.h"

namespace ralvo {
namespace {

// Runs what was set before, then the step: other parts hook the same closing.
void lisaa(std::function<void()>& koukku, void (*vaihe)()) {
  koukku = [edellinen = std::move(koukku), vaihe] {
    if (edellinen) edellinen();
    vaihe();
  };
}

}  // namespace

void kytkeSiemenJaSyyslannat() {
  auto& k = suunnitelmaikkunanKytkennat();
  lisaa(k.suljeSivuikkunat, &frmSyyslannat::pura);
  lisaa(k.puraIkkunat, &Siemen::pura);
  // However the plan window goes, no notes outlive their plan.
  lisaa(k.puraIkkunat, &frmSyyslannat::pura);
  // Planning a parcel builds the notes once and highlights last autumn's manure.
  auto& i = k.ikkunat;
  i.syyslantarivitLuettu = [] {
    const frmSyyslannat* f = frmSyyslannat::ladattu();
    return f && f->OnkoSyyslantarivitLuettu();
  };
  // Before a crop window or the memo only the current parcel's notes are
  // wanted: each basic parcel's are read when first asked, the whole list
  // when shown.
  i.muodostaSyyslantarivit = [](const QString& polku, const QString& vuosi) {
    frmSyyslannat::lomake().prepareRows(polku, vuosi);
  };
  i.asetaSyyslantojenVuosi = [](const QString& vuosi) {
    frmSyyslannat::lomake().msSuunnitelluVuosi = vuosi;
  };
  i.syyslannanKorostus = [](const QString& perTunnus, const QString& vuosi) {
    return frmSyyslannat::lomake().OnkoPeruslohkollaLantamerkinta(perTunnus, vuosi);
  };
}

}  // namespace ralvo
