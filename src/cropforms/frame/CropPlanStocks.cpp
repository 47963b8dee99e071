/*
 * Computes the stocks afresh, then adjusts the use in place: stored slots are subtracted and
 * chosen ones added. With 200 kg/ha stored, 300 chosen and 2 ha, use grows by 200 kg.
 */
#include "cropforms/frame/CropPlanStocks.h"

#include <algorithm>

#include "plandb/tLannoite.h"
#include "rules/Varastot.h"

namespace ralvo {

void EnnakoiLannoitevarastot(std::span<const tLannoitteenMaara> tallennettu,
                             std::span<const tLannoitteenMaara> valitut, float ala) {
  LaskeLannoiteVarastot();
  const int n = int(gLannoitteet.size());
  const auto lisaa = [&](const tLannoitteenMaara& m, float merkki) {
    if (m.avain > 0 && m.avain < n) gLannoitteet[m.avain].kaytetty += merkki * m.kgHa * ala;
  };
  for (const auto& m : tallennettu) lisaa(m, -1);
  for (const auto& m : valitut) lisaa(m, 1);
  for (int i = 1; i < n; ++i) {
    tLannoite& l = gLannoitteet[i];
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires: an
    // opening stock of -5 gives 0.
    l.varasto = std::clamp(l.aloitusvarasto - l.kaytetty, 0.0f, std::max(0.0f, l.aloitusvarasto));
  }
}

}  // namespace ralvo
