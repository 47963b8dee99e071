#include "inputs/forms/basLUOKAT_kuvakkeet.h"

#include <QLabel>

#include "frame/forms/FertilityIcons.h"
#include "plandb/tLohko.h"
#include "rules/basLUOKAT.h"

namespace ralvo {

void AsetaLuokanKuvake(QLabel* kohde, const QString& luokka, const QColor& taustavari) {
  if (!kohde) return;
  const int paikka = LuokanKuvakepaikka(luokka);
  const bool suuri = taustavari.rgb() == kVaaleanHarmaa.rgb();
  kohde->setPixmap(suuri ? gIkoni(paikka) : pikkukuva(paikka));
  kohde->setProperty(kKuvakepaikka, paikka);
}

void AsetaViljavuuskuvakkeet(const std::array<QLabel*, 7>& imgKuvake) {
  const QString luokat[] = {gLohko.p,  gLohko.k,  gLohko.Cu, gLohko.B,
                            gLohko.Mn, gLohko.Zn, gLohko.Mg};
  for (std::size_t i = 0; i < imgKuvake.size(); ++i)
    AsetaLuokanKuvake(imgKuvake[i], luokat[i], kVaaleanHarmaa);
}

}  // namespace ralvo
