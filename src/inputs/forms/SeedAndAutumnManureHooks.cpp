#include "inputs/forms/SeedAndAutumnManureHooks.h"

#include <functional>
#include <utility>

#include "inputs/forms/Siemen.h"
#include "inputs/forms/frmSyyslannat.h"
#include "planwindow/forms/frmLannoitus.h"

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
  auto& k = frmLannoitus::kytkennat();
  lisaa(k.suljeSivuikkunat, &frmSyyslannat::pura);
  lisaa(k.puraIkkunat, &Siemen::pura);
  // However the plan window goes, no notes outlive their plan.
  lisaa(k.puraIkkunat, &frmSyyslannat::pura);
}

}  // namespace ralvo
