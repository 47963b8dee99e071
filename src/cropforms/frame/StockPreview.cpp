#include "cropforms/frame/StockPreview.h"

#include <algorithm>

#include "cropforms/frame/CropPlanningFrame.h"
#include "plandb/ApplicationBlock.h"
#include "plandb/tLannoite.h"
#include "planwindow/PlanningFlags.h"
#include "rules/Varastot.h"

namespace ralvo {

std::array<tLannoitepaikka, 4> TalletetutPaikat(const ApplicationBlock& b) {
  const auto paikka = [](std::int16_t avain, float kg, std::int16_t ruutu) {
    return ruutu != 0 ? tLannoitepaikka{avain, kg} : tLannoitepaikka{};
  };
  return {paikka(b.lan1Ind, b.lan1Kg, b.lan1ruutu), paikka(b.lan2Ind, b.lan2Kg, b.lan2Ruutu),
          paikka(b.lan3Ind, b.lan3Kg, b.lan3ruutu), paikka(b.lan4Ind, b.lan4Kg, b.lan4ruutu)};
}

void EnnakoiLannoitevarastot(float ala, std::span<const tLannoitepaikka> talletetut, int paikkoja) {
  const int n = int(gLannoitteet.size());
  for (int i = 1; i < n; ++i) {
    tLannoite& l = gLannoitteet[i];
    l.varasto = l.aloitusvarasto - LaskeLannoitteenKaytto(std::int16_t(i));
  }
  const auto lisaa = [&](int avain, float kg) {
    if (avain > 0 && avain < n) gLannoitteet[avain].varasto += kg * ala;
  };
  if (gKorjaustila == 1)
    for (const tLannoitepaikka& p : talletetut) lisaa(p.avain, p.kg);
  for (int i = 0; i < std::min(paikkoja, int(gValittuLannoite.size())); ++i)
    lisaa(gValittuLannoite[i], -gValittuLannoiteKg[i]);
  for (int i = 1; i < n; ++i) {
    tLannoite& l = gLannoitteet[i];
    l.varasto = std::clamp(l.varasto, 0.0f, std::max(0.0f, l.aloitusvarasto));
  }
}

}  // namespace ralvo
