// SPDX-License-Identifier: MIT
#include "inputs/SampleChart.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Number.h"
#include "rules/basLUOKAT.h"

namespace ralvo {

tPylvas LaskePylvas(float arvo, float alaraja, float ylaraja, int luokka, int c, int x0) {
  tPylvas p;
  // Written as a negated comparison so that NaN also gives no bar.
  if (!(arvo > 0)) return p;
  const float sijainti = LaskeSijaintiLuokassa(arvo, alaraja, ylaraja);
  const int f = static_cast<int>(std::floor(static_cast<double>(sijainti) * c));
  const bool hyva = luokka > 3;
  // With c = 100 and f = 25, class 5 gives 100 + 25 = 125 and class 2 gives 100 + 75 = 175. In the
  // red classes a higher position shortens the bar, since the value is closer to the centre line.
  const int pituus = hyva ? c * (luokka - 4) + f : c * (3 - luokka) + (c - f);
  p.nakyvissa = true;
  p.leveys = std::max(pituus, kPylvaanMinimi);
  // A red bar ends at the centre line even when widened to the minimum.
  p.vasen = hyva ? x0 : x0 - p.leveys;
  p.vari = hyva ? kPylvasVihrea : kPylvasPunainen;
  return p;
}

// The row decides which inputs count: humus matters only for pH and P, the pH value only for Cu
// and B, and Mn and Zn use neither these nor the soil type. The case order must match the chart's
// rows.
QString LuokitteleRivi(int rivi, float arvo, float ph, const QString& maalaji,
                       const QString& multavuus, float& alaraja, float& ylaraja) {
  alaraja = ylaraja = 0;
  switch (rivi) {
    case 0:
      return HaePhLuokka(arvo, maalaji, multavuus, alaraja, ylaraja);
    case 1:
      return HaeCaLuokka(arvo, maalaji, alaraja, ylaraja);
    case 2:
      return HaePLuokka(arvo, maalaji, multavuus, alaraja, ylaraja);
    case 3:
      return HaeKLuokka(arvo, maalaji, alaraja, ylaraja);
    case 4:
      return HaeMgLuokka(arvo, maalaji, alaraja, ylaraja);
    case 5:
      return HaeCuLuokka(arvo, maalaji, ph, alaraja, ylaraja);
    case 6:
      return HaeBLuokka(arvo, maalaji, ph, alaraja, ylaraja);
    case 7:
      return HaeMnLuokka(arvo, alaraja, ylaraja);
    case 8:
      return HaeZnLuokka(arvo, alaraja, ylaraja);
    default:
      return QStringLiteral("-");
  }
}

tPylvas RivinPylvas(int rivi, float arvo, float ph, const QString& maalaji,
                    const QString& multavuus, int c, int x0) {
  // LaskePylvas would refuse such a value too; returning here skips the classification.
  if (!(arvo > 0)) return {};
  float ala = 0, yla = 0;
  const QString luokka = LuokitteleRivi(rivi, arvo, ph, maalaji, multavuus, ala, yla);
  return LaskePylvas(arvo, ala, yla, PalautaLuokanNumero(luokka), c, x0);
}

// "Mm, multamaa" gives "Mm", while "turvemaa" gives an empty text.
QString MultavuudenLyhenne(const QString& multavuus) {
  const qsizetype pilkku = multavuus.indexOf(QLatin1Char(','));
  return pilkku < 0 ? QString() : multavuus.left(pilkku);
}

// Wraps from the last position to the first: 3 of 3 gives 1. With no samples the result is still
// 1, so the caller must check the count before reading.
int SeuraavaNaytepaikka(int paikka, int lkm) {
  return paikka + 1 > lkm ? 1 : paikka + 1;
}

QString NaytepaikanTeksti(int paikka, int lkm) {
  return QStringLiteral("näyte") + text::str(paikka) + QLatin1Char('/') + text::cstr(lkm);
}

}  // namespace ralvo
