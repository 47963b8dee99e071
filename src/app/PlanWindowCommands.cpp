// SPDX-License-Identifier: MIT
#include "app/PlanWindowCommands.h"

#include <functional>

#include "planwindow/forms/frmLannoitus.h"

namespace ralvo {

// Registers the plan window's button handlers by command name, some with a condition that tells
// whether the hooks they depend on are set. The conditions are evaluated when asked, not here, so
// hooks may be filled after this call.
void kytkeSuunnitelmanKomennot() {
  auto& k = frmLannoitus::kytkennat();
  const auto komento = [&k](const char* nimi, void (frmLannoitus::*kasittelija)(),
                            std::function<bool()> ehto = {}) {
    const QString n = QLatin1String(nimi);
    k.komennot.insert(n, [kasittelija](frmLannoitus& f) { (f.*kasittelija)(); });
    // A command given no condition gets no entry in ehdot, as with cmdPoista.
    if (ehto) k.ehdot.insert(n, std::move(ehto));
  };
  // Refers to the hook set inside k, not to a copy, so the conditions that capture it see later
  // changes and stay valid after this function returns.
  const tKomentojenIkkunat& i = k.ikkunat;
  komento("cmdLannoitusSuunnittele", &frmLannoitus::cmdLannoitusSuunnittele_Click,
          [&i] { return bool(i.mikaKasvi) && bool(i.suunnitteluikkuna); });
  komento("cmdLannoitusMuuta", &frmLannoitus::cmdLannoitusMuuta_Click,
          [&i] { return bool(i.suunnitteluikkuna); });
  komento("cmdLannoitusNayta", &frmLannoitus::cmdLannoitusNayta_click,
          [&i] { return bool(i.naytaSuunnitelma); });
  komento("cmdLannoitusPoista", &frmLannoitus::cmdLannoitusPoista_Click);
  komento("cmdPoista", &frmLannoitus::cmdPoista_Click);
  komento("cmdJaa", &frmLannoitus::cmdJaa_Click, [&i] { return bool(i.jaaLohko); });
  komento("cmdYhdista", &frmLannoitus::cmdYhdista_Click, [&i] { return bool(i.yhdistaLohkot); });
  komento("cmdTase", &frmLannoitus::cmdTase_Click, [&i] { return bool(i.laskeValittujenTase); });
  komento("cmdKierto", &frmLannoitus::cmdKierto_Click, [&i] { return bool(i.avaaKiertoikkuna); });
}

}  // namespace ralvo
