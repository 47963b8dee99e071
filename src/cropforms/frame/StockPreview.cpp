// SPDX-License-Identifier: MIT
#include "cropforms/frame/StockPreview.h"

#include <algorithm>
#include <vector>

#include "cropforms/frame/CropPlanningFrame.h"
#include "plandb/ApplicationBlock.h"
#include "plandb/tLannoite.h"
#include "planwindow/PlanningFlags.h"
#include "platform/text/Number.h"
#include "rules/Varastot.h"

namespace ralvo {

// Works out what stock of each fertilizer would be left with the present choices, and writes it to
// varasto in gLannoitteet. TalletetutPaikat turns a record's ticked slots into pairs of key and
// kg, which EnnakoiLannoitevarastot can give back before it takes off the present choices.
std::array<tLannoitepaikka, 4> TalletetutPaikat(const ApplicationBlock& b) {
  const auto paikka = [](std::int16_t avain, float kg, std::int16_t ruutu) {
    return ruutu != 0 ? tLannoitepaikka{avain, kg} : tLannoitepaikka{};
  };
  return {paikka(b.lan1Ind, b.lan1Kg, b.lan1ruutu), paikka(b.lan2Ind, b.lan2Kg, b.lan2Ruutu),
          paikka(b.lan3Ind, b.lan3Kg, b.lan3ruutu), paikka(b.lan4Ind, b.lan4Kg, b.lan4ruutu)};
}

void EnnakoiLannoitevarastot(float ala, std::span<const tLannoitepaikka> talletetut, int paikkoja) {
  // Counted as the decimals the stock, area and amounts show: 1000 kg less
  // 1.05 ha at 750 kg/ha is 212.5, where singles give 212.50006 and a
  // rounding one too many.
  const int n = int(gLannoitteet.size());
  std::vector<double> varasto(std::size_t(std::max(n, 0)));
  for (int i = 1; i < n; ++i)
    varasto[std::size_t(i)] = text::shownDecimal(gLannoitteet[i].aloitusvarasto) -
                              text::shownDecimal(LaskeLannoitteenKaytto(std::int16_t(i)));
  const double hehtaarit = text::shownDecimal(ala);
  const auto lisaa = [&](int avain, float kg) {
    if (avain > 0 && avain < n) varasto[std::size_t(avain)] += text::shownDecimal(kg) * hehtaarit;
  };
  // The stored slots are given back so they are not taken off twice: 1000 kg with 200 kg used,
  // that 200 returned and 300 chosen now leaves 700, not 500.
  if (gKorjaustila == 1)
    for (const tLannoitepaikka& p : talletetut) lisaa(p.avain, p.kg);
  for (int i = 0; i < std::min(paikkoja, int(gValittuLannoite.size())); ++i)
    lisaa(gValittuLannoite[i], -gValittuLannoiteKg[i]);
  for (int i = 1; i < n; ++i) {
    tLannoite& l = gLannoitteet[i];
    // Clamped only after the slots are all counted. The inner max keeps the upper bound from
    // falling below 0 for a negative opening stock, which std::clamp does not allow.
    l.varasto = std::clamp(float(text::decimalResult(varasto[std::size_t(i)])), 0.0f,
                           std::max(0.0f, l.aloitusvarasto));
  }
}

}  // namespace ralvo
