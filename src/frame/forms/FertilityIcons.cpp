// SPDX-License-Identifier: MIT
#include "frame/forms/FertilityIcons.h"

#include "frame/forms/Kuvavarasto.h"

namespace ralvo {
namespace {

// Positions outside 0..6 are the no-class picture 7.
int paikka(int i) {
  return i >= 0 && i < 7 ? i : 7;
}

}  // namespace

QPixmap gIkoni(int i) {
  return varastonKuva(QStringLiteral("gIkoni_%1").arg(paikka(i)));
}

QPixmap pikkukuva(int i) {
  return varastonKuva(QStringLiteral("pikkukuva_%1").arg(paikka(i)));
}

QPixmap imgWhiteIcons(int i) {
  if (i < 0 || i > 6) return {};
  return varastonKuva(QStringLiteral("imgWhiteIcons_%1").arg(i));
}

}  // namespace ralvo
