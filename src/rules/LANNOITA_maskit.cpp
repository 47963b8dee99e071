// SPDX-License-Identifier: MIT
#include "rules/LANNOITA_maskit.h"

#include <algorithm>

namespace ralvo {

namespace {

// Turns catalogue rows into mask texts and mask texts back into flags. The builders differ only in
// the condition they hand to one template, which skips the placeholder row, so character i - 1
// belongs to key i. A catalogue without real rows gives an empty mask.
template <typename Ehto>
tLannoitemaski maski(std::span<const tLannoite> luettelo, Ehto merkitaan) {
  tLannoitemaski m;
  if (luettelo.size() < 2) return m;
  m.reserve(qsizetype(luettelo.size()) - 1);
  for (const tLannoite& f : luettelo.subspan(1))
    m.append(merkitaan(f) ? QLatin1Char('*') : QLatin1Char(' '));
  return m;
}

// Any value but 0 passes here, while LaskeSallitutLannoitteet counts only -1.
bool sallittu(const tLannoite& f) {
  return f.sallittuLohkolla != 0;
}

}  // namespace

tLannoitemaski MuodostaSallittujenMaski(std::span<const tLannoite> luettelo) {
  return maski(luettelo, sallittu);
}

tLannoitemaski MuodostaVarastoMaski(std::span<const tLannoite> luettelo) {
  return maski(luettelo, [](const tLannoite& f) { return f.varasto > 0; });
}

tLannoitemaski MuodostaYmpEhtoMaski(std::int16_t nRaja, std::int16_t pRaja,
                                    std::span<const tLannoite> luettelo) {
  return maski(luettelo, [nRaja, pRaja](const tLannoite& f) {
    if (!sallittu(f)) return false;
    // With both limits at zero only fertilizers that bring K alone of the three are left.
    if (nRaja == 0 && pRaja == 0) return f.n == 0 && f.p == 0 && f.k != 0;
    if (nRaja == 0) return f.n == 0;
    if (pRaja == 0) return f.p == 0;
    // Fertilizers without N come first: only those with N have a dose that
    // uses up the N limit, and the P it brings must stay within the P limit.
    if (f.n == 0) return true;
    // With an N limit of 100, 20 per cent N and 5 per cent P, the dose is 500 kg and brings 25 kg
    // of P, which fits a P limit of 25.
    const float pSaanti = static_cast<float>(double(nRaja) * 100 / f.n * f.p / 100);
    return float(pRaja) >= pSaanti;
  });
}

void AsetaSallitutMaskista(QStringView maski, std::span<tLannoite> luettelo) {
  // The signed size makes this -1 for an empty catalogue, so the loop does not run.
  const qsizetype m = std::min(maski.size(), qsizetype(luettelo.size()) - 1);
  for (qsizetype i = 1; i <= m; ++i)
    luettelo[size_t(i)].sallittuLohkolla = maski[i - 1] == u' ' ? 0 : -1;
}

std::int16_t LaskeSallitutLannoitteet(std::span<const tLannoite> luettelo) {
  return std::int16_t(std::count_if(luettelo.begin(), luettelo.end(),
                                    [](const tLannoite& f) { return f.sallittuLohkolla == -1; }));
}

}  // namespace ralvo
